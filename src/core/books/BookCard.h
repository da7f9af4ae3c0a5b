#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace core::books {

// The rows of the book card `Form2`: allbooks in the table's own order, the
// current row being the book shown. Nothing is written.
class BookCard final
{
public:
    // Opens rs_card at the first row; throws db::Error without allbooks.
    explicit BookCard(db::Database &books);
    ~BookCard();
    BookCard(const BookCard &) = delete;
    BookCard &operator=(const BookCard &) = delete;

    // The ten fields the card shows, in its order, and their labels.
    static const QStringList &fields();
    static const QStringList &labels();

    // To the first row whose `secret` is `name` (Latin case-blind); a name
    // no row holds leaves the row current before, without a message.
    void goto_book(const QString &name);
    // "الكتاب السابق" moves to the next row, stopping at the last; "الكتاب
    // التالي" to the previous one, stopping at the first.
    void nextRow();
    void previousRow();

    // The fields of the current row as text, a missing value or field as
    // empty text; all empty when allbooks has no row.
    QStringList view() const;
    // The current row's book table name (empty without a row).
    QString secret() const;

private:
    std::unique_ptr<db::Recordset> rs_card;
};

} // namespace core::books
