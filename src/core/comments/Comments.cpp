/*
 * Reads and writes the rows of table `one` in comm.mdb, and prepares the comments list: each
 * comment with its book's reference, and the commented record read from the library or a notice in
 * its place. kKeyRow picks a record's row as the first rowid matching the id and the table
 * case-blind. find, change and remove therefore act on the same row even when an old file holds
 * duplicates. Each write reads changes() to report whether exactly one row was touched.
 */
#include "core/comments/Comments.h"

#include "core/books/Books.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"

namespace core::comments {

namespace {

// The first row of a record's key, in table order.
const QString kKeyRow = QStringLiteral(
    "(SELECT rowid FROM one WHERE idcom = ?1 AND myrefcom = ?2 COLLATE NOCASE ORDER BY rowid LIMIT 1)");

// The heading over a notice shown in place of a record.
const QString kHeading = QStringLiteral("نص الكتاب : ");

} // namespace

CommentStore::CommentStore(db::Database &comm) : m_db(comm) {}

std::optional<Comment> CommentStore::find(const QString &table, qint64 id) const
{
    // The parameters ?1 and ?2 in kKeyRow are numbered, so the same binds serve the subquery
    // wherever it is appended.
    db::Statement st(m_db,
                     QStringLiteral("SELECT idcom, myrefcom, comcom FROM one WHERE rowid = ") + kKeyRow);
    st.bind(1, id).bind(2, table);
    if (!st.step())
        return std::nullopt;
    return Comment{st.integer(0), st.text(1), st.text(2)};
}

bool CommentStore::add(const QString &table, qint64 id, const QString &text)
{
    // The test and the insertion are one statement: no second comment, ever.
    db::Statement st(m_db, QStringLiteral("INSERT INTO one (idcom, myrefcom, comcom) SELECT ?1, ?2, ?3 "
                                          "WHERE NOT EXISTS (SELECT 1 FROM one WHERE idcom = ?1 AND "
                                          "myrefcom = ?2 COLLATE NOCASE)"));
    st.bind(1, id).bind(2, table).bind(3, text);
    st.step();
    // One changed row means the comment was inserted; zero means the NOT EXISTS test found an
    // existing comment.
    return m_db.changes() == 1;
}

bool CommentStore::change(const QString &table, qint64 id, const QString &text)
{
    db::Statement st(m_db, QStringLiteral("UPDATE one SET comcom = ?3 WHERE rowid = ") + kKeyRow);
    st.bind(1, id).bind(2, table).bind(3, text);
    st.step();
    // The subquery yields at most one rowid, so changes() is 0 or 1.
    return m_db.changes() == 1;
}

bool CommentStore::remove(const QString &table, qint64 id)
{
    db::Statement st(m_db, QStringLiteral("DELETE FROM one WHERE rowid = ") + kKeyRow);
    st.bind(1, id).bind(2, table);
    st.step();
    return m_db.changes() == 1;
}

std::vector<Comment> CommentStore::all() const
{
    std::vector<Comment> comments;
    db::Statement st(m_db, QStringLiteral("SELECT idcom, myrefcom, comcom FROM one ORDER BY rowid"));
    while (st.step())
        comments.push_back({st.integer(0), st.text(1), st.text(2)});
    return comments;
}

std::vector<ListedComment> listComments(const CommentStore &store, const core::books::BookTitles &titles)
{
    std::vector<ListedComment> rows;
    // all() returns a temporary whose lifetime the loop extends, and the non-const reference lets
    // each comment be moved into rows.
    for (Comment &c : store.all()) {
        QString reference = core::books::isQuran(c.myrefcom) ? core::books::QuranTitle.toString()
                                                             : titles.shortName(c.myrefcom);
        rows.push_back({std::move(c), std::move(reference)});
    }
    return rows;
}

CommentedRecord readCommentedRecord(db::Database *books, const QString &table, qint64 id)
{
    CommentedRecord r;
    // A null database, or a table that is not a library book, stops here before the name reaches
    // any query.
    if (!books || !core::books::isLibraryBook(*books, table)) {
        r.state = CommentedRecord::State::NotABook;
        return r;
    }
    const auto rs = db::Recordset::table(*books, table, QStringLiteral("id = ?"), {id});
    // No row has that id.
    if (rs->RecordCount() == 0) {
        r.state = CommentedRecord::State::Missing;
        return r;
    }
    r.state = CommentedRecord::State::Found;
    r.record = core::books::readBookRecord(*rs);
    return r;
}

QString notABookNotice()
{
    return QStringLiteral("الكتاب الذي علق عليه هذا التعليق غير موجود في المكتبة ، يمكنك حذف التعليق");
}

QString missingRecordNotice()
{
    return QStringLiteral("النص الذي علق عليه هذا التعليق غير موجود في الكتاب ، يمكنك حذف التعليق");
}

text::RichText commentedRecordPane(const CommentedRecord &r)
{
    if (r.state == CommentedRecord::State::Found)
        return text::commentsRecordPane(r.record.com.value_or(QString()), r.record.hadith);
    const QString notice =
        r.state == CommentedRecord::State::NotABook ? notABookNotice() : missingRecordNotice();
    text::RichText pane(kHeading + u'\n' + notice);
    // The length is the colon's index plus one, so the blue covers the heading through its colon
    // but not the trailing blank.
    pane.setColour(0, kHeading.indexOf(u':') + 1, text::colours::Blue);
    return pane;
}

} // namespace core::comments
