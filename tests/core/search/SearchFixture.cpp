/*
 * Builds the in-memory library and the recording sink that the search tests run against. Library
 * creates three separate in-memory databases in its constructor. addBook, addIndex and addScope
 * each create one table and fill it, and sources() hands the databases to an engine.
 * RecordingSink::column and PrintTo both read row texts through ResultModel::columnText, so
 * expectations and failure messages see the same cell texts the model gives.
 */
#include "SearchFixture.h"

#include "core/search/ResultModel.h"
#include "db/Database.h"
#include "db/Statement.h"

namespace core::search {

// Prints columns ColumnNumber through ColumnWord2 in order, joined with " | ", so a failing row
// shows the same texts a grid cell would.
void PrintTo(const ResultRow &row, std::ostream *os)
{
    QStringList columns;
    for (int c = ColumnNumber; c <= ColumnWord2; ++c)
        columns << ResultModel::columnText(row, c);
    *os << columns.join(QStringLiteral(" | ")).toStdString();
}

} // namespace core::search

namespace searchtest {

// allbooks is created once here, so that addBook can add one row to it for each book that has a
// short name.
Library::Library()
    : books(db::Database::memory()), words(db::Database::memory()), magal(db::Database::memory())
{
    books->createTable(QStringLiteral("allbooks"), {{QStringLiteral("type")},
                                                    {QStringLiteral("secret")},
                                                    {QStringLiteral("Short")},
                                                    {QStringLiteral("order_id"), db::FieldType::Long}});
}

void Library::addBook(const QString &table, const QString &shortName, const std::vector<BookRecord> &records)
{
    // Columns other than id, hadith and com take the data layer's default field type.
    books->createTable(table, {{QStringLiteral("id"), db::FieldType::Long},
                               {QStringLiteral("hadith"), db::FieldType::Memo},
                               {QStringLiteral("com"), db::FieldType::Memo},
                               {QStringLiteral("num")},
                               {QStringLiteral("part")},
                               {QStringLiteral("pag")},
                               {QStringLiteral("ketab")},
                               {QStringLiteral("bab")},
                               {QStringLiteral("takh")}});
    for (const BookRecord &r : records) {
        // Values bind in the statement's column order. With nullBab set, bab is stored as SQL null
        // rather than as the record's bab text.
        books->exec(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                        QStringLiteral(" (id, hadith, com, num, part, pag, ketab, bab, takh) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.id, r.hadith, r.com, r.num, r.part, r.pag, r.ketab,
                     r.nullBab ? QVariant() : QVariant(r.bab), r.takh});
    }
    // Without a short name a book gets no allbooks row. Each row added here has type 'h', order_id
    // 1 and the table name in secret.
    if (!shortName.isEmpty())
        books->exec(
            QStringLiteral("INSERT INTO allbooks (type, secret, Short, order_id) VALUES ('h', ?, ?, 1)"),
            {table, shortName});
}

void Library::addIndex(const QString &table, const std::vector<IndexRow> &rows)
{
    words->createTable(table, {{QStringLiteral("word"), db::FieldType::Text, 50, false, true},
                               {QStringLiteral("place"), db::FieldType::Memo}});
    for (const IndexRow &r : rows)
        words->exec(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                        QStringLiteral(" (word, place) VALUES (?, ?)"),
                    {r.word, r.place});
}

void Library::addScope(const QString &table, const QStringList &bookTables)
{
    // One Name row for each book table, inserted in the order given.
    magal->createTable(table, {{QStringLiteral("Name")}});
    for (const QString &b : bookTables)
        magal->exec(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                        QStringLiteral(" (Name) VALUES (?)"),
                    {b});
}

core::books::SearchSources Library::sources() const
{
    core::books::SearchSources s;
    s.books = books;
    s.magal = magal;
    // The lambda keeps its own copy of the pointer, so each call returns the same word database. A
    // test can replace openWords to make opening the index fail.
    s.openWords = [w = words] { return w; };
    return s;
}

QStringList RecordingSink::column(int c) const
{
    // One entry per recorded row, in arrival order, so entry i of two columns belongs to the same
    // row.
    QStringList out;
    for (const core::search::ResultRow &r : rows)
        out << core::search::ResultModel::columnText(r, c);
    return out;
}

} // namespace searchtest
