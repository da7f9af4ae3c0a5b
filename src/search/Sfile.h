#pragma once

#include "search/ResultWindow.h"

#include <vector>

namespace search {

// The saved-results viewer: a result window in its Sfile design (eleven
// columns, the set's two search texts hidden in columns 9 and 10, no run,
// no save button) that shows one saved set. There is one at a time: the
// main window keeps it and replaces it by a new one for each set loaded.
class Sfile final : public ResultWindow
{
    Q_OBJECT

public:
    Sfile(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~Sfile() override;

    // The opening: shows itself, lets pending events run once (the window
    // may be closed meanwhile: see isClosed()), then the background, the
    // fitting, the captions, the fonts and the grid's titles. Panel 5 and
    // the status bar's font are left alone.
    void openViewer();
    // The rows of the set, appended once after the opening.
    void fill(std::vector<core::search::ResultRow> rows);

    // The panels procedure, as the viewer names it.
    void PANELS_CAPTIONS() { Pan_caption(); }
};

} // namespace search
