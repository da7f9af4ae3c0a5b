/*
 * Completes typed text from a list: complete() takes the first entry that begins with the text.
 * CompletionState lets Backspace or Delete in a non-empty box suppress completion of the following
 * edit, so deleted characters are not typed back in.
 */
#include "core/dialogs/Completion.h"

#include "db/Fold.h"

namespace core::dialogs {

Completed complete(const QStringList &entries, const QString &text, int caret)
{
    Completed r;
    if (text.isEmpty())
        return r;
    for (const QString &entry : entries) {
        if (!db::startsWithLatinCaseBlind(entry, text))
            continue;
        const int length = static_cast<int>(entry.size());
        // A caret past the entry's end is clamped: caret 7 on a 5-character entry gives start 5
        // and an empty selection.
        const int start = qBound(0, caret, length);
        r.changed = true;
        r.text = entry;
        r.selectionStart = start;
        r.selectionLength = length - start;
        return r;
    }
    return r;
}

void CompletionState::keyDown(bool backspaceOrDelete, bool boxEmpty)
{
    if (backspaceOrDelete && !boxEmpty)
        m_skip = true;
}

Completed CompletionState::edited(const QStringList &entries, const QString &text, int caret)
{
    if (text.isEmpty() || m_skip) {
        m_skip = false;
        return {};
    }
    return complete(entries, text, caret);
}

} // namespace core::dialogs
