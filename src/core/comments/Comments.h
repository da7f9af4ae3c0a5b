#pragma once

#include "core/books/BookRecord.h"
#include "text/Markup.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace core::books {
class BookTitles;
}

namespace core::comments {

// One row of table `one` of comm.mdb: the commented record's id and book
// table, and the comment.
struct Comment
{
    qint64 idcom = 0;
    QString myrefcom;
    QString comcom;
    friend bool operator==(const Comment &, const Comment &) = default;
};

// The user's comments. A record has at most one; its key is the book table
// (Latin case-blind, as the old engine compared it) and the record id. An
// old file may hold two rows of one key: the first one in table order is
// the comment. Every write is one statement, so a crash never leaves half
// of one. Failures throw db::Error.
class CommentStore final
{
public:
    explicit CommentStore(db::Database &comm);

    std::optional<Comment> find(const QString &table, qint64 id) const;
    // Adds the comment of a record that has none; false, writing nothing,
    // when the record has one already.
    bool add(const QString &table, qint64 id, const QString &text);
    // Replaces the text of a record's comment; false when it has none.
    bool change(const QString &table, qint64 id, const QString &text);
    // Deletes a record's comment; false when it has none.
    bool remove(const QString &table, qint64 id);
    // Every comment, in table order.
    std::vector<Comment> all() const;

private:
    db::Database &m_db;
};

// A comment as the comments list shows it, with its book's reference:
// "القرآن الكريم" for `quran`, else the short name of the book's allbooks
// row, empty for a book allbooks does not list.
struct ListedComment
{
    Comment comment;
    QString reference;
};

std::vector<ListedComment> listComments(const CommentStore &store, const core::books::BookTitles &titles);

// The record a comment belongs to, read for the comments list.
struct CommentedRecord
{
    enum class State { Found, NotABook, Missing };
    State state = State::Missing;
    core::books::BookRecord record; // when found
};

// A table name read from comm.mdb is read only when it names a book of the
// library; the id is bound. Without a book database: NotABook.
CommentedRecord readCommentedRecord(db::Database *books, const QString &table, qint64 id);

// The record pane of the comments list: "نص الكتاب : ", a line break, the
// chain, a blank and the text with their markers handled, the heading in
// blue; for a record that cannot be read a notice under the same heading.
text::RichText commentedRecordPane(const CommentedRecord &r);

// The comments list's notices for a comment whose record cannot be shown.
QString notABookNotice();
QString missingRecordNotice();

} // namespace core::comments
