#pragma once

#include "ui/DesignLayout.h"

#include <QString>
#include <QStringView>

#include <vector>

// The reader's fixed design: its toolbars and buttons, the boxes' tooltips
// and placeholders, the texts of its messages and the geometry of its
// controls in twips on the 800 x 600 screen.
namespace reader {

struct ButtonDesign
{
    QString key;
    QString caption; // empty: the button shows no caption
    QString tooltip; // empty: the button shows no tooltip
};

struct ToolbarDesign
{
    QString name;
    std::vector<ButtonDesign> buttons; // in their order on the bar
};

// Every toolbar of the reader: the five cool-bar bands first, in band order,
// then the go buttons of the boxes and lists.
const std::vector<ToolbarDesign> &readerToolbars();
const ToolbarDesign *readerToolbar(QStringView name);
// The cool bar's bands, in order.
const std::vector<QString> &coolBarBands();

// Keys of the toolbar buttons.
namespace keys {
inline constexpr QStringView CopyChain = u"in_s";
inline constexpr QStringView CopyText = u"in_m";
inline constexpr QStringView Search = u"isearch";
inline constexpr QStringView Print = u"iprint";
inline constexpr QStringView BookCard = u"ibetaka";
inline constexpr QStringView Takhrij = u"etakh";
inline constexpr QStringView Last = u"ilast";
inline constexpr QStringView Next = u"inext";
inline constexpr QStringView Previous = u"iprev";
inline constexpr QStringView First = u"ifirst";
inline constexpr QStringView Close = u"iclose";
inline constexpr QStringView Go = u"Igo";
inline constexpr QStringView MarkWord = u"had_search";
} // namespace keys

// Placeholders of the boxes and the chapter list.
QString numberPlaceholder();  // go2
QString partPlaceholder();    // partee
QString pagePlaceholder();    // pagee
QString chapterPlaceholder(); // bab_combo while no section is chosen

// Tooltips of the boxes and lists.
QString listTooltip();     // ketab_combo, bab_combo
QString numberTooltip();   // go2
QString partTooltip();     // partee
QString pageTooltip();     // pagee
QString markWordTooltip(); // Hadith_search

// Caption of the hidden frame holding `ref` and `num`, and of the marker.
QString frame4Caption();
QString talCaption();

// The messages of the reader.
struct MessageText
{
    QString text;
    QString title;
};
MessageText noOtherWithNumber(); // go2 on the shown number, no further record
MessageText noSuchNumber();      // go2 on a number no record has
MessageText colouringOff();      // in-text search while colouring is off
MessageText emptyWord();         // in-text search with nothing typed
MessageText notABook();          // a table that is not a book of the library

// Geometry of the design, in twips.
namespace design {
inline constexpr double WindowWidth = 11760;
inline constexpr double WindowHeight = 6855;
// The text pane, the header picture and the chain pane: with a chain the
// text pane ends where the picture begins, without one where the chain ends.
inline constexpr double PaneLeft = 60;
inline constexpr double PaneWidth = WindowWidth - 120;
inline constexpr double HadithTop = 1320;
inline constexpr double HadithHeightWithChain = 3015;
inline constexpr double HadithHeightAlone = 5415;
inline constexpr double ImageTop = HadithTop + HadithHeightWithChain;
inline constexpr double ComTop = 4920;
inline constexpr double ComHeight = 1815;
inline constexpr double ControlFontSize = 10;
} // namespace design

struct ControlGeometry
{
    QString name;
    ui::DesignRect rect;
};

// Where each visible control of the window stands (the cool bar's bands
// stand inside the cool bar).
const std::vector<ControlGeometry> &readerGeometry();
ui::DesignRect geometryOf(QStringView name);

} // namespace reader
