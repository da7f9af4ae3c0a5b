#pragma once

#include "search/AdvancedScan.h"
#include "search/ResultWindow.h"

namespace search {

// The advanced-search window: a result window in its Form4 design that,
// while it opens, reads the advanced dialog's criteria and scans the books
// of the chosen scope. Without results it closes itself and brings the
// advanced dialog back.
class Form4 final : public ResultWindow, private AdvancedScanView
{
    Q_OBJECT

public:
    explicit Form4(QWidget *parent = nullptr);
    ~Form4() override;

    // The opening: shows itself, lays itself out and runs the whole search;
    // returns when the run has ended or the window was closed.
    void openAndSearch(const shared::AdvancedCriteria &criteria);

private:
    void opening();
    void endOfRun();
    void searchingBook(const QString &shortName) override;
    void appendRow(const AdvancedRow &row) override;
    void countShown(qint32 count) override;
};

// Puts the advanced search into the meeting point with the dialogs: a new
// Form4, kept in gForm4, reading the advanced dialog's controls.
void registerAdvancedSearch();

} // namespace search
