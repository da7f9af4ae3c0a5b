#pragma once

class QLineEdit;
class QTextEdit;

namespace ui {

// An empty text has no direction of its own: Qt then places the caret by the
// keyboard's direction, at the left edge, and the first Arabic letter typed
// jumps to the right. These make a field the user writes Arabic in start its
// caret on the right and keep its text at the right edge.

// A line edit (or an editable combo box's line edit).
void rightToLeftField(QLineEdit *box);
// A text pane: every paragraph reads right to left, one that starts with a
// Latin letter as well, as the panes that show the text later do.
void rightToLeftField(QTextEdit *pane);

} // namespace ui
