#pragma once

#include "core/books/BookCursor.h"
#include "core/books/BookRecord.h"
#include "core/search/ResultListing.h"
#include "text/Markup.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace core::search {

class ResultModel;

// The chosen result of a result window and the moves between results: the
// double-click, NEXT_PRO and PREV_PRO. Rows use the grid's numbering.
class ResultSelection final
{
public:
    QString sel_id;
    QString sel_table;
    QString sel_ref;
    QString word1;
    QString word2;
    int cur_row = 0;  // 0 while none has been chosen
    int gridRow = -1; // the grid's current row as the moves set it; -1 untouched

    explicit ResultSelection(const ResultListing &listing) : m_listing(listing) {}

    // What the window does after a move.
    enum class Step {
        Nothing, // nothing happened (the grid's current row may have moved)
        Select,  // the chosen row is shown selected; no record to show
        Show,    // the record named by sel_table and sel_id is shown, the row selected
    };
    Step doubleClick(const ResultModel &grid, int row);
    Step NEXT_PRO(const ResultModel &grid);
    Step PREV_PRO(const ResultModel &grid);

private:
    Step moveTo(const ResultModel &grid, int row);
    const ResultListing &m_listing;
};

using ShownRecord = core::books::BookRecord;

// Everything datashaow puts into the window's boxes.
struct RecordDisplay
{
    text::RichText text; // cleaned, search texts in red
    qsizetype caret = 1;
    QString id;
    QString num;
    QString ref;
    QString com;
};
RecordDisplay recordDisplay(const ResultListing &listing, const QString &sel_table, const QString &sel_ref,
                            const ShownRecord &record, const QString &word1, const QString &word2);

// rs_book: the chosen result's book, positioned on the shown record.
class ResultBook final
{
public:
    ResultBook();
    ~ResultBook();
    ResultBook(const ResultBook &) = delete;
    ResultBook &operator=(const ResultBook &) = delete;

    bool isOpen() const { return m_book != nullptr; }
    // Opens `table` (reusing the open book when it is the same) and moves to
    // the first record whose id is `id`, or to the book's first record when
    // no record has it. A table that cannot be opened leaves the book as it
    // was and returns false.
    bool open(db::Database &books, const QString &table, const QString &id);
    // The book's recordset on the shown record; nullptr before a book was opened.
    db::Recordset *recordset();
    // The moves of Toolbar2; false before a book was opened or on an error.
    enum class Move { First, Previous, Next, Last };
    bool browse(Move move);
    std::optional<ShownRecord> current() const;

private:
    std::unique_ptr<core::books::BookCursor> m_book;
    QString m_table;
};

} // namespace core::search
