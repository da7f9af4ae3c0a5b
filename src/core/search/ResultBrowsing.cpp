/*
 * Keeps the chosen result of a result window and moves it by double-click or to the next or
 * previous grid row, turning grid rows into result indexes through resultIndexOf. Rows are read
 * through ResultModel::result, which gives nothing for the titles and spacer rows. Each move
 * returns a Step that tells the window to show a record, only select the row, or do nothing.
 * ResultBook keeps the chosen result's book open and turns each db::Error into false or no record.
 */
#include "core/search/ResultBrowsing.h"

#include "core/books/Books.h"
#include "core/search/ResultModel.h"
#include "db/Convert.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "db/Recordset.h"

namespace core::search {

namespace {

// The grid's Rows: the titles, the spacer and the results.
int gridRows(const ResultModel &grid)
{
    // gridRowOf(count) is one past the last result's grid row: with 3 results it gives 5, and the
    // last result sits on row 4.
    return gridRowOf(grid.results());
}

} // namespace

ResultSelection::Step ResultSelection::doubleClick(const ResultModel &grid, int row)
{
    cur_row = row;
    gridRow = row;
    // The titles and the spacer hold nothing.
    const ResultRow chosen = grid.result(resultIndexOf(row)).value_or(ResultRow());
    sel_id = chosen.id;
    sel_table = chosen.table;
    if (m_listing.wordsFromRow) {
        word1 = chosen.word1;
        word2 = chosen.word2;
    }
    sel_ref = chosen.title;
    // A row with an empty table, such as the titles or spacer read as an empty result, is only
    // selected.
    return sel_table.isEmpty() ? Step::Select : Step::Show;
}

ResultSelection::Step ResultSelection::NEXT_PRO(const ResultModel &grid)
{
    // With none chosen, the next move starts from row 1 and so lands on FirstResultRow (1 + 1 =
    // 2).
    if (cur_row == 0)
        cur_row = 1;
    // Stops at the last result row, and on a grid with no results, whose row count equals
    // FirstResultRow.
    if (cur_row == gridRows(grid) - 1 || gridRows(grid) == FirstResultRow)
        return Step::Nothing;
    return moveTo(grid, cur_row + 1);
}

ResultSelection::Step ResultSelection::PREV_PRO(const ResultModel &grid)
{
    // With none chosen, the previous move starts from row 3 and so lands on FirstResultRow (3 - 1
    // = 2).
    if (cur_row == 0)
        cur_row = 3;
    if (gridRows(grid) == FirstResultRow || cur_row == FirstResultRow)
        return Step::Nothing;
    return moveTo(grid, cur_row - 1);
}

ResultSelection::Step ResultSelection::moveTo(const ResultModel &grid, int row)
{
    gridRow = row;
    const std::optional<ResultRow> r = grid.result(resultIndexOf(row));
    sel_id = r ? r->id : QString();
    // A row with no id moves the grid's row but leaves cur_row and the chosen record as they were.
    if (sel_id.isEmpty())
        return Step::Nothing;
    sel_ref = r->title;
    sel_table = r->table;
    // Unlike the double-click, words already set are kept.
    if (m_listing.wordsFromRow) {
        if (word1.isEmpty())
            word1 = r->word1;
        if (word2.isEmpty())
            word2 = r->word2;
    }
    cur_row = row;
    return sel_table.isEmpty() ? Step::Select : Step::Show;
}

RecordDisplay recordDisplay(const ResultListing &listing, const QString &sel_table, const QString &sel_ref,
                            const ShownRecord &record, const QString &word1, const QString &word2)
{
    RecordDisplay d;
    d.id = record.id;
    const QString shown =
        core::books::isQuran(sel_table)
            ? text::quranResultText(record.hadith, record.ketab, record.bab, listing.quranBabCut)
            : record.hadith;
    text::ResultDisplay r = text::renderResult(shown, word1, word2);
    d.text = std::move(r.text);
    d.caret = 1;
    if (!r.word1Hits.isEmpty())
        d.caret = r.word1Hits.first();
    else if (listing.caret == CaretFallback::FirstOfWord2 && !r.word2Hits.isEmpty())
        d.caret = r.word2Hits.first();
    // A found position past the text's end is cut back to its length.
    d.caret = std::min(d.caret, d.text.size());
    d.ref = sel_ref;
    d.num = record.num;
    d.com = text::cleanChainForResult(record.com.value_or(QString()));
    return d;
}

ResultBook::ResultBook() = default;
ResultBook::~ResultBook() = default;

bool ResultBook::open(db::Database &books, const QString &table, const QString &id)
{
    try {
        // The books are never written while the program runs: the open book serves again.
        if (!m_book || !db::equalsLatinCaseBlind(m_table, table)) {
            // The new cursor replaces the open one only once it is built, so a table that fails to
            // open keeps the current book.
            auto book = std::make_unique<core::books::BookCursor>(books, table);
            m_book = std::move(book);
            m_table = table;
        }
        // A record that is gone shows the book from its start, as a reader opened at it does.
        if (!m_book->goToId(id))
            m_book->first();
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

db::Recordset *ResultBook::recordset()
{
    return m_book ? &m_book->rs_book() : nullptr;
}

bool ResultBook::browse(Move move)
{
    if (!m_book || m_book->isEmpty())
        return false;
    try {
        switch (move) {
        case Move::First:
            m_book->first();
            break;
        case Move::Previous:
            m_book->previous();
            break;
        case Move::Next:
            m_book->next();
            break;
        case Move::Last:
            m_book->last();
            break;
        }
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

std::optional<ShownRecord> ResultBook::current() const
{
    if (!m_book || m_book->isEmpty())
        return std::nullopt;
    try {
        return m_book->current();
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

} // namespace core::search
