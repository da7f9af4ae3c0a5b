#pragma once

#include "core/search/ResultListing.h"

#include <QString>
#include <QStringView>

#include <vector>

// The one design of the three result windows: the word-index engine window
// `Fast`, the advanced-search window `Form4` and the saved-results viewer
// `Sfile`. Everything in which they differ is a field here, so that each
// window is the same code reading its own description; how each lists its
// results is its core listing.
namespace search {

// Where loadimg finds the decoration bitmaps img/res2.bmp and img/res7.bmp.
enum class BitmapBase { ProgramFolder, CurrentFolder };

// What closing the window does beyond clear_status and releasing it (the
// main window, told of the closing, forgets it as its last of a kind).
enum class ClosingRule {
    SetsRunMembers,         // running 1, stopped, closing
    ReleasesSingleInstance, // no run; the single viewer instance is released
};

// How the copy buttons copy: the shared copy_text, or the same steps carried
// out by the window (which also puts the caret at position 1 after copying all).
enum class CopyMethod { SharedCopyText, OwnSteps };

// How the window opens (the rest of its opening is shared).
enum class OpeningRule {
    HidesDialogsNotShown, // hides the fast and near dialogs; shown by its run
    ShowsItselfThenRuns,  // shows itself, then runs the whole search while opening
    ViewerOpening,        // the viewer's own opening (the chooser fills it)
};

struct ButtonDesign
{
    QString key;
    QString caption; // Toolbar4's buttons show icons only
    QString tooltip;
};

struct ToolbarDesign
{
    QString name; // "Toolbar1" ...
    std::vector<ButtonDesign> buttons;
};

struct ResultWindowDesign
{
    explicit ResultWindowDesign(const core::search::ResultListing &listed) : listing(listed) {}

    const core::search::ResultListing &listing; // the grid's columns and the browsing rules
    QString className;                          // "Fast", "Form4", "Sfile"
    QString caption;                            // the window's caption
    QString mainCaption;                        // the main window's caption at opening and activation
    OpeningRule opening = OpeningRule::HidesDialogsNotShown;
    BitmapBase bitmaps = BitmapBase::ProgramFolder;
    ClosingRule closing = ClosingRule::SetsRunMembers;
    CopyMethod copy = CopyMethod::SharedCopyText;
    std::vector<ToolbarDesign> toolbars; // Toolbar1 to Toolbar5, buttons in order
    bool runControl = true;
    bool fitsCoolBar = true;    // the viewer does not fit its cool bar
    bool setsStatusFont = true; // panel 5 visible and the status bar's font size 10 at opening
    int statusFontSize = 10;

    const ToolbarDesign *toolbar(QStringView name) const;
    const ButtonDesign *button(QStringView key) const; // in any toolbar
};

const ResultWindowDesign &resultWindowDesign(core::search::ResultVariant variant);

// The comment marker's caption (four leading blanks).
QString commentMarkerCaption();

} // namespace search
