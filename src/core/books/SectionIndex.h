#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
}

// The section and chapter lists of a book. Sections and chapters come in
// the order of each one's first record in the book (its smallest rowid, the
// table's own order). Values are always bound: a section or chapter holding
// an apostrophe is listed and found like any other. A missing or empty
// section or chapter is not listed (it could not be chosen meaningfully).
namespace core::books {

// The sections of book table `table` (which must exist): every distinct
// value counts, a missing or empty heading too, but only the headings with
// text are listed (a blank one could not be chosen).
struct BookSections
{
    QStringList listed;
    int count = 0;
};
BookSections bookSections(db::Database &books, const QString &table);

// The section lists are filled only for a book with two or more sections.
inline bool hasSectionLists(const BookSections &sections)
{
    return sections.count >= 2;
}

// The distinct chapters of `section` in book table `table`; an unknown section gives none.
QStringList sectionChapters(db::Database &books, const QString &table, const QString &section);

// One row of the index table of the book `nobala` (`nobala_f`).
struct NobalaEntry
{
    QString name;
    QString part;
    QString pag;
};

// The index entries of a section of `nobala`, in the table's order. A
// library without the index table gives none.
std::vector<NobalaEntry> nobalaIndex(db::Database &books, const QString &section);

// The book whose chapter list comes from its index table (exact name).
inline bool isNobala(const QString &table)
{
    return table == u"nobala";
}

} // namespace core::books
