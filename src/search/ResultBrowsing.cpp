/*
 * Keeps the result window's browsing apart from its widgets. ResultSelection tracks the chosen
 * grid row and steps through the results, answering with a Step: Show when the row names a table,
 * Select when it names none, Nothing when there is no move. panelTexts and recordDisplay turn a
 * read record into the status panels and the marked text. BookCursor keeps one book table open,
 * finds a record by id and moves to the first, previous, next or last record.
 */
#include "search/ResultBrowsing.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "db/Recordset.h"
#include "search/ResultModel.h"

namespace search {

ResultSelection::Step ResultSelection::doubleClick(const ResultModel &grid, int row)
{
    // Both row fields take the clicked row, so the next and previous steps start from it.
    cur_row = row;
    gridRow = row;
    sel_id = grid.cell(row, ColumnId);
    sel_table = grid.cell(row, ColumnTable);
    // Here the row's words always replace the current ones; moveTo fills only words that are still
    // empty.
    if (m_design.wordsFromRow) {
        word1 = grid.cell(row, ColumnWord1);
        word2 = grid.cell(row, ColumnWord2);
    }
    sel_ref = grid.cell(row, ColumnTitle);
    return sel_table.isEmpty() ? Step::Select : Step::Show;
}

ResultSelection::Step ResultSelection::NEXT_PRO(const ResultModel &grid)
{
    // cur_row 0 means no row is chosen yet; 1 makes the step land on row 2, the first result.
    if (cur_row == 0)
        cur_row = 1;
    // Nothing on the last row or when nothing is listed: with rows() 5 (results in rows 2 to 4)
    // and cur_row 4, 4 == 5 - 1.
    if (cur_row == grid.rows() - 1 || grid.rows() == FirstResultRow)
        return Step::Nothing;
    return moveTo(grid, cur_row + 1);
}

ResultSelection::Step ResultSelection::PREV_PRO(const ResultModel &grid)
{
    // With no row chosen, 3 makes the step land on row 2, the first result.
    if (cur_row == 0)
        cur_row = 3;
    if (grid.rows() == FirstResultRow || cur_row == FirstResultRow)
        return Step::Nothing;
    return moveTo(grid, cur_row - 1);
}

ResultSelection::Step ResultSelection::moveTo(const ResultModel &grid, int row)
{
    gridRow = row;
    sel_id = grid.cell(row, ColumnId);
    // A row without an id ends the step before cur_row moves, so the next step starts from the
    // same place.
    if (sel_id.isEmpty())
        return Step::Nothing;
    sel_ref = grid.cell(row, ColumnTitle);
    sel_table = grid.cell(row, ColumnTable);
    if (m_design.wordsFromRow) {
        if (word1.isEmpty())
            word1 = grid.cell(row, ColumnWord1);
        if (word2.isEmpty())
            word2 = grid.cell(row, ColumnWord2);
    }
    cur_row = row;
    return sel_table.isEmpty() ? Step::Select : Step::Show;
}

PanelTexts panelTexts(const QString &sel_ref, const ShownRecord &record)
{
    PanelTexts p;
    p.panel2 = sel_ref;
    if (!record.part.isEmpty())
        p.panel2 += QStringLiteral("   ") + record.part;
    if (!record.pag.isEmpty())
        p.panel2 += QStringLiteral(" \\ ") + record.pag;
    if (!record.takh.isEmpty())
        p.panel4 = QStringLiteral("التخريج : ") + record.takh;
    if (!record.num.isEmpty())
        p.panel3 = QStringLiteral("حديث رقم : ") + record.num;
    return p;
}

RecordDisplay recordDisplay(const ResultWindowDesign &design, const QString &sel_table,
                            const QString &sel_ref, const ShownRecord &record, const QString &word1,
                            const QString &word2)
{
    RecordDisplay d;
    d.id = record.id;
    // Quran records are rebuilt from the verse, ketab and bab with the design's quranBabCut; other
    // tables show the stored hadith text.
    const QString shown = sel_table == u"quran" ? text::quranResultText(record.hadith, record.ketab,
                                                                        record.bab, design.quranBabCut)
                                                : record.hadith;
    text::ResultDisplay r = text::renderResult(shown, word1, word2);
    d.text = std::move(r.text);
    // The caret goes to the first hit of word1; without one, a FirstOfWord2 design uses word2's
    // first hit, and otherwise it stays at 1. It is then clipped to the text length, so an empty
    // text puts it at 0.
    d.caret = 1;
    if (!r.word1Hits.isEmpty())
        d.caret = r.word1Hits.first();
    else if (design.caret == CaretFallback::FirstOfWord2 && !r.word2Hits.isEmpty())
        d.caret = r.word2Hits.first();
    d.caret = std::min(d.caret, d.text.size());
    d.ref = sel_ref;
    d.num = record.num;
    // A missing com is cleaned as an empty string.
    d.com = text::cleanChainForResult(record.com.value_or(QString()));
    return d;
}

BookCursor::BookCursor() = default;
BookCursor::~BookCursor() = default;

bool BookCursor::open(db::Database &books, const QString &table, const QString &id)
{
    try {
        std::unique_ptr<db::Recordset> rs;
        // target is the open recordset when the table name matches, ignoring Latin case, and
        // otherwise a new one, which is kept only if the id is found.
        db::Recordset *target = m_rs.get();
        // The books are never written while the program runs: the open book serves again.
        if (!m_rs || !db::equalsLatinCaseBlind(m_table, table)) {
            rs = db::Recordset::table(books, table);
            target = rs.get();
        }
        // No match leaves the open book where it stood.
        if (!target->FindFirst(db::Criterion{QStringLiteral("id"), db::val(id)}))
            return false;
        // Only a successful find replaces the open book, so a failed open leaves browse on the
        // previous table.
        if (rs) {
            m_rs = std::move(rs);
            m_table = table;
        }
        return true;
    } catch (const db::Error &) {
        // A read error counts as a failed open, and m_rs and m_table stay as they were.
        return false;
    }
}

bool BookCursor::browse(const QString &key)
{
    if (!m_rs)
        return false;
    try {
        if (key == u"ifirst") {
            m_rs->MoveFirst();
        } else if (key == u"iprev") {
            // Stepping before the first record or past the last comes back to it, so the cursor
            // stays on the table's end record.
            m_rs->MovePrevious();
            if (m_rs->Bof())
                m_rs->MoveFirst();
        } else if (key == u"inext") {
            m_rs->MoveNext();
            if (m_rs->Eof())
                m_rs->MoveLast();
        } else if (key == u"ilast") {
            m_rs->MoveLast();
        } else {
            // An unknown key leaves the cursor where it is.
            return false;
        }
        // True only when the cursor ends on a record.
        return !m_rs->Eof() && !m_rs->Bof();
    } catch (const db::Error &) {
        return false;
    }
}

std::optional<ShownRecord> BookCursor::current() const
{
    // No record before any open, at Bof or Eof, or when reading fails.
    if (!m_rs || m_rs->Eof() || m_rs->Bof())
        return std::nullopt;
    try {
        return shared::readBookRecord(*m_rs);
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

} // namespace search
