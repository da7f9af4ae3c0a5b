#pragma once

class QTextCursor;
class QTextEdit;
class QWidget;

namespace core {
struct ReaderFont;
}
namespace text {
class RichText;
}

namespace shared {

// Inserts the text at the cursor as plain text, each run in its colour; the
// book text is never read as markup.
void insertColoured(QTextCursor &cursor, const text::RichText &shown);

// Gives a text pane the reader font (name, size, bold, italic); a window
// keeps the font it was created with.
void applyReaderFont(QWidget *pane, const core::ReaderFont &font);

// Puts the box's selection on the clipboard, or all its text when nothing is
// selected (the caret then stands after the first character).
void copy_text(QTextEdit *box);

} // namespace shared
