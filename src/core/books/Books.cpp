/*
 * Names the library's books: the Qur'an by a fixed title, and the others by the Short column of
 * allbooks, looked up under a Latin-folded table name. isLibraryBook confirms the table and its
 * allbooks row with a bound query.
 */
#include "core/books/Books.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "db/Statement.h"

namespace core::books {

bool isQuran(const QString &table)
{
    return table == QuranTable;
}

QString bookTitle(const QString &table, const QString &shortName)
{
    return isQuran(table) ? QuranTitle.toString() : shortName;
}

bool isLibraryBook(db::Database &books, const QString &table)
{
    // Both tables are checked first, so the query below never runs against a library lacking
    // allbooks.
    if (table.isEmpty() || !books.tableExists(table) || !books.tableExists(QStringLiteral("allbooks")))
        return false;
    db::Statement st(books, QStringLiteral("SELECT COUNT(*) FROM allbooks WHERE secret = ?"));
    st.bind(1, table);
    // COUNT always returns one row, so the count decides; secret is compared with SQL's plain
    // equality here, not folded.
    return st.step() && st.integer(0) > 0;
}

QString notABookText()
{
    return QStringLiteral("الكتاب المطلوب غير موجود في قائمة كتب المكتبة");
}

BookTitles BookTitles::read(db::Database &books)
{
    BookTitles titles;
    try {
        db::Statement st(books, QStringLiteral("SELECT secret, Short FROM allbooks ORDER BY rowid"));
        while (st.step()) {
            const QString folded = db::foldLatin(st.text(0));
            // Ordering by rowid and keeping the first insertion lets the earliest row win when two
            // secrets fold alike, such as "Abc" and "abc".
            if (!titles.m_short.contains(folded))
                titles.m_short.insert(folded, st.text(1));
        }
    } catch (const db::Error &) {
        // Rows read before the failure are discarded too, so titles never come from a partial
        // read.
        titles.m_short.clear(); // every book is titled by its table name
    }
    return titles;
}

QString BookTitles::title(const QString &table, bool fromShortOnly) const
{
    if (!fromShortOnly && isQuran(table))
        return QuranTitle.toString();
    // Folding the table the same way makes the lookup Latin case-blind; an unlisted table is
    // returned as its own title.
    const auto it = m_short.constFind(db::foldLatin(table));
    return it == m_short.cend() ? table : it.value();
}

QString BookTitles::shortName(const QString &table) const
{
    return m_short.value(db::foldLatin(table));
}

} // namespace core::books
