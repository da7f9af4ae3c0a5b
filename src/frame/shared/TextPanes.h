#pragma once

class QTextCursor;
class QWidget;

namespace text {
class RichText;
}

namespace shared {

// Inserts the text at the cursor as plain text, each run in its colour; the
// book text is never read as markup.
void insertColoured(QTextCursor &cursor, const text::RichText &shown);

// Gives a text pane the reader font of the settings (name, size, bold,
// italic); a window keeps the font it was created with.
void applyReaderFont(QWidget *pane);

} // namespace shared
