#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

#include <vector>

// The one design of the three result windows: the word-index engine window
// `Fast`, the advanced-search window `Form4` and the saved-results viewer
// `Sfile`. Everything in which they differ is a field here, so that each
// window is the same code reading its own description.
namespace core::search {

enum class ResultVariant { Fast, Form4, Sfile };

// Where loadimg finds the decoration bitmaps img/res2.bmp and img/res7.bmp.
enum class BitmapBase { ProgramFolder, CurrentFolder };

// What closing the window does beyond clear_status and releasing it (the
// main window, told of the closing, forgets it as its last of a kind).
enum class ClosingRule {
    SetsRunMembers,         // running 1, stopped, closing
    ReleasesSingleInstance, // no run; the single viewer instance is released
};

// Where the caret goes after highlighting when word1 does not occur.
enum class CaretFallback { StaysAtOne, FirstOfWord2 };

// How the copy buttons copy: the shared copy_text, or the same steps carried
// out by the window (which also puts the caret at position 1 after copying all).
enum class CopyMethod { SharedCopyText, OwnSteps };

// How the window opens (the rest of its opening is shared).
enum class OpeningRule {
    HidesDialogsNotShown, // hides the fast and near dialogs; shown by its run
    ShowsItselfThenRuns,  // shows itself, then runs the whole search while opening
    ViewerOpening,        // the viewer's own opening (the chooser fills it)
};

struct ColumnDesign
{
    int widthTwips = 0;      // 0 hides the column
    QString title;           // row 0; none for columns 0 and 7 on
    Qt::Alignment alignment; // cells of rows 2 on; empty: as designed (left, centred vertically)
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
    ResultVariant variant = ResultVariant::Fast;
    QString className;   // "Fast", "Form4", "Sfile"
    QString caption;     // the window's caption
    QString mainCaption; // the main window's caption at opening and activation
    OpeningRule opening = OpeningRule::HidesDialogsNotShown;
    std::vector<ColumnDesign> columns; // 9, or 11 for the viewer
    bool wordsFromRow =
        false; // word1/word2 from columns 9 and 10 (double-click always; next/previous while empty)
    BitmapBase bitmaps = BitmapBase::ProgramFolder;
    ClosingRule closing = ClosingRule::SetsRunMembers;
    CaretFallback caret = CaretFallback::StaysAtOne;
    QString quranBabCut; // " - " or " -": how much of `bab` a quran record shows
    CopyMethod copy = CopyMethod::SharedCopyText;
    std::vector<ToolbarDesign> toolbars; // Toolbar1 to Toolbar5, buttons in order
    bool runControl = true;
    bool fitsCoolBar = true;    // the viewer does not fit its cool bar
    bool setsStatusFont = true; // panel 5 visible and the status bar's font size 10 at opening
    int statusFontSize = 10;

    const ToolbarDesign *toolbar(QStringView name) const;
    const ButtonDesign *button(QStringView key) const; // in any toolbar
    int columnCount() const { return static_cast<int>(columns.size()); }
};

const ResultWindowDesign &resultWindowDesign(ResultVariant variant);

// The grid's rows as the windows count them: the titles, a spacer 10 twips
// high, then the results.
inline constexpr int TitlesRow = 0;
inline constexpr int SpacerRow = 1;
inline constexpr int FirstResultRow = 2;
// A result's grid row from its index among the results (the model's row), and back.
inline constexpr int gridRowOf(int resultIndex)
{
    return resultIndex + FirstResultRow;
}
inline constexpr int resultIndexOf(int gridRow)
{
    return gridRow - FirstResultRow;
}
inline constexpr int SpacerRowTwips = 10;
// Columns the windows read from a row.
inline constexpr int ColumnNumber = 1;
inline constexpr int ColumnExtract = 2;
inline constexpr int ColumnPart = 3;
inline constexpr int ColumnPag = 4;
inline constexpr int ColumnTakh = 5;
inline constexpr int ColumnTitle = 6;
inline constexpr int ColumnId = 7;
inline constexpr int ColumnTable = 8;
inline constexpr int ColumnWord1 = 9;
inline constexpr int ColumnWord2 = 10;

// The comment marker's caption (four leading blanks).
QString commentMarkerCaption();

} // namespace core::search
