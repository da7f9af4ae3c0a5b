#pragma once

#include "core/books/BookRecord.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

// A book as a window reads it: its recordset `rs_book` over the book table in
// the table's own order, whose current record is the record shown, and the
// moves a reader or a result window makes through it. Every criterion is a bound value,
// never text put together from input. A search that finds nothing leaves
// the current record where it was.
namespace core::books {

// What going to a hadith number found.
enum class NumberMove {
    Ignored,           // not a number: nothing happens, no message
    Found,             // a record was found and is current
    NoOtherWithNumber, // the shown number asked again and no later record has it
    NoSuchNumber,      // no record of the book has the number
};

class BookCursor final
{
public:
    // Opens "every record of `table`" on `books`; throws db::Error when the
    // table does not exist. The first record is current.
    BookCursor(db::Database &books, const QString &table);
    ~BookCursor();
    BookCursor(const BookCursor &) = delete;
    BookCursor &operator=(const BookCursor &) = delete;

    db::Recordset &rs_book() { return *m_rs; }
    bool isEmpty() const;
    // The current record; all empty (chain included, not missing) for an empty book.
    BookRecord current() const;
    // 0-based position of the current record (-1 for an empty book).
    int position() const;

    // Moves by record, clamped at both ends; an empty book does not move.
    void first();
    void last();
    void next();
    void previous();

    // The first record whose id is `id`; an id that is not a whole number
    // finds nothing. Returns whether one was found.
    bool goToId(const QVariant &id);

    // The hadith-number box: `typed` as typed, `shownNum` the shown record's
    // number. The same text (exactly) looks further on from the shown record,
    // any other text from the start of the book.
    NumberMove goToNumber(const QString &typed, const QString &shownNum);

    // Part and page boxes as typed; an empty box is left out of the
    // criterion, blanks around a value are dropped. Returns false when both
    // are empty (nothing was looked for).
    bool goToPartPage(const QString &partBox, const QString &pageBox);

    // Section and chapter as chosen; with a chapter both must match, with
    // none the section's first record. Returns false without a section.
    bool goToSection(const QString &section, const QString &chapter);

    // An index entry of `nobala`: part and page as the index writes them,
    // each compared by its leading number ("012" finds page "12").
    bool goToIndexEntry(const QString &part, const QString &pag);

    // Reads now what the first find would read (the columns the finds
    // test), so that a find made later answers at once. A read that fails is
    // left to that find, which reports it.
    void prepareFinds();

private:
    std::unique_ptr<db::Recordset> m_rs;
};

// The leading number of a text written back as plain decimal: "012" -> "12", "x" -> "0".
QString leadingNumberText(const QString &text);
} // namespace core::books
