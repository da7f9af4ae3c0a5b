/*
 * Holds two keys for the comment editor: the key a new comment goes under, set by open, and the
 * key of the stored comment being edited, taken from the store. Save then sends the text to add,
 * change or remove on the CommentStore. open must come first, because save reads both keys.
 */
#include "core/comments/CommentEditor.h"

#include "core/comments/Comments.h"
#include "text/Blanks.h"

namespace core::comments {

CommentEditor::CommentEditor(CommentStore &store) : m_store(store) {}

void CommentEditor::Hold_data(qint32 id, const QString &table)
{
    edit_id = id;
    edit_ref = table;
}

void CommentEditor::Hold_data2(qint32 id, const QString &table)
{
    new_id = id;
    new_ref = table;
}

void CommentEditor::reset()
{
    edit_id = 0;
    edit_ref.clear();
}

QString CommentEditor::open(qint32 id, const QString &table, bool marked)
{
    Hold_data2(id, table);
    // reset runs after Hold_data2, so every opening starts as a new comment until a stored one is
    // found.
    reset();
    if (!marked)
        return {};
    const std::optional<Comment> c = m_store.find(table, id);
    if (!c)
        return {};
    Hold_data(static_cast<qint32>(c->idcom), c->myrefcom);
    return c->comcom;
}

CommentEditor::Saved CommentEditor::save(const QString &text)
{
    const QString trimmed = text::trimBlanks(text);
    if (editing()) {
        if (!trimmed.isEmpty())
            return m_store.change(edit_ref, edit_id, text) ? Saved::Changed : Saved::NoRow;
        return m_store.remove(edit_ref, edit_id) ? Saved::Deleted : Saved::NoRow;
    }
    if (trimmed.isEmpty())
        return Saved::Nothing;
    return m_store.add(new_ref, new_id, trimmed) ? Saved::Added : Saved::AlreadyCommented;
}

} // namespace core::comments
