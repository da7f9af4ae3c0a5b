#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace db {
class Database;
}

// The books of the library as the windows name them.
namespace core::books {

// The Qur'an's table and the title it is shown under, whatever allbooks holds.
inline constexpr QStringView QuranTable = u"quran";
inline constexpr QStringView QuranTitle = u"القرآن الكريم";

// Exact comparison, as every window of the old program made it.
bool isQuran(const QString &table);

// The title a book is shown under: the Qur'an always by its own name,
// every other book by its short name.
QString bookTitle(const QString &table, const QString &shortName);

// Whether `table` is a book of the library: a row of `allbooks` names it
// and the table exists. A stale name (an old comment or saved set) is not.
bool isLibraryBook(db::Database &books, const QString &table);
// What a window says when it is asked to show such a table.
QString notABookText();

// The titles of the books of allbooks (`Short` by `secret`, Latin case-blind,
// the first row of a name winning), for the rows a search lists.
class BookTitles final
{
public:
    BookTitles() = default;
    // Reads allbooks; a library without it gives no title (never throws).
    static BookTitles read(db::Database &books);

    // The Qur'an by its own name unless fromShortOnly; a book allbooks lacks
    // by its table name.
    QString title(const QString &table, bool fromShortOnly = false) const;
    // The short name of the book's row, empty when allbooks does not list it.
    QString shortName(const QString &table) const;

private:
    QHash<QString, QString> m_short; // folded table -> Short
};

} // namespace core::books
