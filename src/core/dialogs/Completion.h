#pragma once

#include <QString>
#include <QStringList>

namespace core::dialogs {

// The completion of typed text from a box's list: the first entry from the
// top that begins with the text (Latin letters case-blind) replaces it, and
// the entry's characters after the caret are selected, so typing on replaces them.
struct Completed
{
    bool changed = false;
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
};
Completed complete(const QStringList &entries, const QString &text, int caret);

// One per dialog: Backspace or Delete in a non-empty box makes the next
// change of any completing box stay as typed.
class CompletionState final
{
public:
    // A key going down in a completing box; backspaceOrDelete for those two keys.
    void keyDown(bool backspaceOrDelete, bool boxEmpty);
    // A change the user typed; returns what to show (changed = false: leave it).
    Completed edited(const QStringList &entries, const QString &text, int caret);
    bool skipNext() const { return m_skip; }

private:
    bool m_skip = false;
};

} // namespace core::dialogs
