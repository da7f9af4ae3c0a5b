/*
 * Reads a book's sections, a section's chapters and the nobala index from the library database,
 * each through a statement with bound values. Table names cannot be bound, so each is resolved and
 * quoted as an identifier before it goes into the SQL.
 */
#include "core/books/SectionIndex.h"

#include "db/Database.h"
#include "db/Statement.h"

namespace core::books {

namespace {

// Collects column 0 of every row and skips nulls; the binds are applied in order.
QStringList firstColumn(db::Database &books, const QString &sql, const QVariantList &binds)
{
    QStringList out;
    db::Statement st(books, sql);
    st.bindAll(binds);
    while (st.step()) {
        if (!st.isNull(0))
            out.append(st.text(0));
    }
    return out;
}

} // namespace

BookSections bookSections(db::Database &books, const QString &table)
{
    const QString t = db::quoteIdentifier(books.resolveTable(table));
    db::Statement st(books, QStringLiteral("SELECT ketab FROM ") + t +
                                QStringLiteral(" GROUP BY ketab ORDER BY MIN(rowid)"));
    BookSections sections;
    while (st.step()) {
        // Every group counts, even a null or empty heading, so count can exceed listed.size(): the
        // sections "A", "" and "B" give count 3 and two listed.
        ++sections.count;
        if (!st.isNull(0) && !st.text(0).isEmpty())
            sections.listed.append(st.text(0));
    }
    return sections;
}

QStringList sectionChapters(db::Database &books, const QString &table, const QString &section)
{
    const QString t = db::quoteIdentifier(books.resolveTable(table));
    return firstColumn(books,
                       QStringLiteral("SELECT bab FROM ") + t +
                           QStringLiteral(" WHERE ketab = ? AND bab IS NOT NULL AND bab <> '' GROUP BY bab "
                                          "ORDER BY MIN(rowid)"),
                       {section});
}

std::vector<NobalaEntry> nobalaIndex(db::Database &books, const QString &section)
{
    std::vector<NobalaEntry> out;
    // Checked first, so that no statement is built on a missing table.
    if (!books.tableExists(QStringLiteral("nobala_f")))
        return out;
    const QString t = db::quoteIdentifier(books.resolveTable(QStringLiteral("nobala_f")));
    db::Statement st(books, QStringLiteral("SELECT Name, part, pag FROM ") + t +
                                QStringLiteral(" WHERE fahras = ? ORDER BY rowid"));
    st.bind(1, section);
    while (st.step())
        out.push_back({st.text(0), st.text(1), st.text(2)});
    return out;
}

} // namespace core::books
