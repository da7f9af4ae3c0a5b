#pragma once

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QLineEdit;
class QString;
class QTextEdit;
class QWidget;

namespace core::layout {
struct ReaderFont;
}
namespace text {
class RichText;
}

namespace ui {

// Shows `shown` in a text pane as plain text (never read as markup) in
// right-aligned, right-to-left paragraphs, a little clear of the border; the
// colours are drawn over the text (the pane's extra selections), so a colour
// that starts or ends inside a word keeps the word's joined letters, and what
// is copied is the text alone. The caret is left at the start.
void showColoured(QTextEdit *pane, const text::RichText &shown);

// Fills a box the program shows a value in, showing the start of a text too
// long for it (a line edit otherwise scrolls to the end it writes).
void showText(QLineEdit *box, const QString &text);

// Gives a text pane the reader font (name, size, bold, italic); a window
// keeps the font it was created with.
void applyReaderFont(QWidget *pane, const core::layout::ReaderFont &font);

// Puts a text on the clipboard in place of what was there.
void putOnClipboard(const QString &text);

// Puts the box's selection on the clipboard, or all its text when nothing is
// selected (the caret then stands after the first character).
void copy_text(QTextEdit *box);

// Gives a drop-down list rows as tall as the Arabic text they show: the
// style measures a row by the first font alone, and the Arabic letters come
// from a taller fallback font.
void roomyRows(QComboBox *box);
// The same for a list box, its text a little clear of the list's border.
void roomyRows(QAbstractItemView *list);

// A grid's column titles in a header whose lower margin is the old grid's
// spacer row below the titles, `spacerTwips` high.
QHeaderView *titleHeader(QWidget *grid, double spacerTwips);

} // namespace ui
