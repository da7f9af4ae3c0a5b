#pragma once

#include "core/search/SearchTypes.h"
#include "search/ResultWindow.h"

namespace search {

// The advanced-search window: a result window in its Form4 design that,
// while it opens, scans the books of the chosen scope against the advanced
// dialog's criteria. Without results it closes itself and asks for the
// advanced dialog again.
class Form4 final : public ResultWindow
{
    Q_OBJECT

public:
    Form4(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~Form4() override;

    // The opening: shows itself, lays itself out and runs the whole search;
    // returns when the run has ended or the window was closed.
    void openAndSearch(const core::search::AdvancedCriteria &criteria);

Q_SIGNALS:
    // The run listed rows: the advanced dialog is hidden and its texts emptied.
    void listed();
    // The run listed nothing: the advanced dialog, shown again with its criteria.
    void dialogRequested(core::search::DialogKind kind);
};

} // namespace search
