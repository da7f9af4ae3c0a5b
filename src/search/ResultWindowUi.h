#pragma once

#include "search/ResultGrid.h"
#include "search/ResultWindowDesign.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolBar;
class QWidget;

namespace ui {
class DesignLayout;
class Picture;
} // namespace ui

namespace core::search {
class ResultModel;
}

namespace search {

// The result window's toolbar buttons, each under its design key; a button
// the window's design leaves out stays nullptr (the viewer has no run
// buttons and no save).
struct ResultActions
{
    QAction *in_s = nullptr; // copy the chain
    QAction *in_m = nullptr; // copy the text
    QAction *ilast = nullptr;
    QAction *inext = nullptr;
    QAction *iprev = nullptr;
    QAction *ifirst = nullptr;
    QAction *ietakh = nullptr;
    QAction *ifull = nullptr;
    QAction *iclose = nullptr;
    QAction *dstop = nullptr;
    QAction *dresume = nullptr;
    QAction *dpause = nullptr;
    QAction *dnext = nullptr;
    QAction *dprev = nullptr;
    QAction *isearch = nullptr;
    QAction *isave = nullptr;
    QAction *iprint = nullptr;
    QAction *ibetaka = nullptr;
};

// The controls of a result window, built from its design and declared with
// their designed geometry. Controls carry the design's names as object names
// and toolbar buttons their keys, so tests and the windows find them by name.
struct ResultWindowUi
{
    QWidget *Dbback = nullptr;
    QWidget *CoolBar1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QToolBar *Toolbar3 = nullptr;
    QToolBar *Toolbar4 = nullptr;
    QToolBar *Toolbar5 = nullptr;
    ResultGrid *Flexg = nullptr;
    QTextEdit *hadith = nullptr;
    QTextEdit *com = nullptr;
    QLineEdit *ref = nullptr;
    QLineEdit *id = nullptr;
    QLineEdit *num = nullptr;
    QLabel *Tal = nullptr;
    ui::Picture *Image2 = nullptr;
    ui::Picture *Image7 = nullptr;
    ResultActions actions;
    std::unique_ptr<ui::DesignLayout> layout;

    ResultWindowUi();
    ~ResultWindowUi();

    // Builds every control as a child of window; the grid shows model.
    void build(QWidget *window, const ResultWindowDesign &design, core::search::ResultModel *model);
    // Column widths, the spacer row's height and the titles (Grid_titles).
    void gridTitles(const ResultWindowDesign &design) const;

    // The designed size of the window, twips.
    static constexpr double WidthTwips = 11880;
    static constexpr double HeightTwips = 7650;
    // The left column (images and record boxes), then the grid and the panes.
    static constexpr double SideTwips = 2200;
    static constexpr double GridLeftTwips = 60 + SideTwips + 60;
    static constexpr double GridWidthTwips = WidthTwips - GridLeftTwips - 60;

private:
    QToolBar *makeToolbar(QWidget *parent, const ToolbarDesign &t, bool iconsOnly);
};

} // namespace search
