#pragma once

#include <QString>

namespace core::comments {

class CommentStore;

// What the comment editor `comm` writes, without its window: the key of the
// comment being edited and the key a new comment is added under, and the
// rules of its Save.
class CommentEditor final
{
public:
    explicit CommentEditor(CommentStore &store);

    // The key of the existing comment being edited; it counts as set only
    // when the table is not empty and the id not 0.
    void Hold_data(qint32 id, const QString &table);
    // The key a new comment is added under.
    void Hold_data2(qint32 id, const QString &table);
    // The editor's Load: no comment is being edited.
    void reset();
    bool editing() const { return !edit_ref.isEmpty() && edit_id != 0; }

    // An opening for the shown record: its key for a new comment, and for a
    // record whose marker shows a comment that comment's key and text. A
    // comment found gone leaves the editor empty, as for a new one.
    // Returns the text the editor starts with.
    QString open(qint32 id, const QString &table, bool marked);

    enum class Saved {
        Nothing,          // a blank new comment
        Added,            // a new comment, without its outer blanks
        Changed,          // the edited comment, as typed
        Deleted,          // the edited comment made blank
        NoRow,            // the edited comment is gone: nothing written
        AlreadyCommented, // a new comment for a record that has one: nothing written
    };
    // Blank means empty once the blanks (U+0020) at both ends are removed;
    // line breaks and tabs are text. Throws db::Error when a write fails.
    Saved save(const QString &text);

    qint32 edit_id = 0;
    QString edit_ref;
    qint32 new_id = 0;
    QString new_ref;

private:
    CommentStore &m_store;
};

} // namespace core::comments
