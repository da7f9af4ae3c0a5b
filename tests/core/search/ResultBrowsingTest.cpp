/*
 * Checks how a result grid, the selection that walks it and the record viewer work together. fill
 * puts numbered rows into a ResultModel, and ResultSelection steps through them with NEXT_PRO,
 * PREV_PRO and doubleClick. recordDisplay turns a ShownRecord into cleaned, red-marked text for
 * one ResultListing variant, and ResultBook opens a book's records by table and id and browses
 * them. Selection rows are grid rows, so in these tests result n sits at grid row n + 1: row 2
 * holds result 1, whose id is 101. The Fast, Form4 and Sfile listings are compared wherever their
 * behaviour differs.
 */
#include "SearchFixture.h"

#include "core/search/ResultBrowsing.h"
#include "core/search/ResultModel.h"
#include "db/Database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace core::search;
using Step = core::search::ResultSelection::Step;

namespace {

// Appends results numbered 1 to results, each with id 100 + i, table "book" and the search words
// w<i> and v<i>, so a shown row can be identified by its id; a second call numbers from 1 again.
void fill(core::search::ResultModel &grid, int results)
{
    for (int i = 1; i <= results; ++i) {
        const QString n = QString::number(i);
        grid.appendRow(
            {i, u"نص"_s, {}, {}, {}, u"كتاب"_s, QString::number(100 + i), u"book"_s, u'w' + n, u'v' + n});
    }
}

TEST(ResultBrowsingTest, NextAndPreviousAtTheEnds)
{
    enum class Op { Next, Prev, Click };
    const struct
    {
        const char *name;
        int results;
        std::vector<std::pair<Op, int>> ops; // a click names its row
        std::vector<int> shown;              // cur_row after each op; 0 marks "nothing happened"
    } cases[] = {
        {"nothing listed", 0, {{Op::Next, 0}, {Op::Prev, 0}}, {0, 0}},
        {"first next shows row 2", 5, {{Op::Next, 0}}, {2}},
        {"first previous shows row 2", 5, {{Op::Prev, 0}}, {2}},
        {"one result: once, then nothing", 1, {{Op::Next, 0}, {Op::Next, 0}, {Op::Prev, 0}}, {2, 0, 0}},
        {"one result, previous first", 1, {{Op::Prev, 0}, {Op::Prev, 0}, {Op::Next, 0}}, {2, 0, 0}},
        {"after row 7, next shows 8", 10, {{Op::Click, 7}, {Op::Next, 0}}, {7, 8}},
        {"after row 7, previous shows 6", 10, {{Op::Click, 7}, {Op::Prev, 0}}, {7, 6}},
        {"on the last row next does nothing", 3, {{Op::Click, 4}, {Op::Next, 0}, {Op::Prev, 0}}, {4, 0, 3}},
        {"on row 2 previous does nothing", 3, {{Op::Click, 2}, {Op::Prev, 0}, {Op::Next, 0}}, {2, 0, 3}},
    };
    // Each case gets a fresh grid and selection, so cur_row starts from its initial value every
    // time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
        fill(grid, c.results);
        core::search::ResultSelection sel(resultListing(core::search::ResultVariant::Fast));
        std::vector<int> shown;
        for (const auto &[op, row] : c.ops) {
            // Kept to check that a step showing nothing leaves cur_row where it was; a step from
            // the initial 0 is not constrained.
            const int before = sel.cur_row;
            Step s = Step::Nothing;
            if (op == Op::Next)
                s = sel.NEXT_PRO(grid);
            else if (op == Op::Prev)
                s = sel.PREV_PRO(grid);
            else
                s = sel.doubleClick(grid, row);
            // Only Show records the row; Nothing and Select both record 0.
            shown.push_back(s == Step::Show ? sel.cur_row : 0);
            if (s == Step::Show) {
                // Grid row cur_row holds result cur_row - 1, whose id fill set to 100 + that
                // number: after clicking row 7 the id is "106".
                EXPECT_EQ(sel.sel_id, QString::number(100 + sel.cur_row - 1));
            } else if (op != Op::Click) {
                EXPECT_TRUE(sel.cur_row == before || before == 0);
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ResultBrowsingTest, RowsAddedLaterAreReachedAndEmptyCellsStop)
{
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
    core::search::ResultSelection sel(resultListing(core::search::ResultVariant::Fast));
    fill(grid, 1);
    EXPECT_EQ(sel.NEXT_PRO(grid), Step::Show);
    EXPECT_EQ(sel.NEXT_PRO(grid), Step::Nothing);
    // The second fill appends one more result, numbered 1 again; the selection that found nothing
    // past row 2 now reaches row 3 without being reset.
    fill(grid, 1);
    EXPECT_EQ(sel.NEXT_PRO(grid), Step::Show);
    EXPECT_EQ(sel.cur_row, 3);

    // A row without its id: nothing more happens; without its table: the row is only selected.
    grid.appendRow({3, u"نص"_s, {}, {}, {}, {}, {}, {}, {}, {}});
    grid.appendRow({4, u"نص"_s, {}, {}, {}, u"كتاب"_s, u"9"_s, {}, {}, {}});
    // Grid row 4 holds the row with no id, so the step stops there: cur_row stays 3 and sel_id
    // becomes empty instead of keeping "101".
    EXPECT_EQ(sel.NEXT_PRO(grid), Step::Nothing);
    EXPECT_EQ(sel.cur_row, 3);
    EXPECT_EQ(sel.sel_id, QString());
    // Grid row 5 holds the row with an id but no table: a click moves cur_row to it and selects
    // it, but does not show it.
    EXPECT_EQ(sel.doubleClick(grid, 5), Step::Select);
    EXPECT_EQ(sel.cur_row, 5);
}

TEST(ResultBrowsingTest, TheViewerTakesTheSearchTextsFromTheRows)
{
    for (const core::search::ResultVariant v :
         {core::search::ResultVariant::Fast, core::search::ResultVariant::Sfile}) {
        const core::search::ResultListing &d = resultListing(v);
        SCOPED_TRACE(v == core::search::ResultVariant::Sfile ? "Sfile" : "Fast");
        core::search::ResultModel grid(d);
        fill(grid, 4);
        core::search::ResultSelection sel(d);
        sel.NEXT_PRO(grid);
        // Only the Sfile listing hands the rows' search words to the selection; with Fast they
        // stay empty, while title and table are copied for both.
        const bool viewer = v == core::search::ResultVariant::Sfile;
        EXPECT_EQ(sel.word1, viewer ? QStringLiteral("w1") : QString());
        sel.NEXT_PRO(grid); // only while empty
        // The second step shows result 2, yet word2 keeps v1 from the first step because it was
        // already set.
        EXPECT_EQ(sel.word2, viewer ? QStringLiteral("v1") : QString());
        sel.doubleClick(grid, 5); // always
        // The click on grid row 5 overwrites word1 with result 4's w4.
        EXPECT_EQ(sel.word1, viewer ? QStringLiteral("w4") : QString());
        EXPECT_EQ(sel.sel_ref, QStringLiteral("كتاب"));
        EXPECT_EQ(sel.sel_table, QStringLiteral("book"));
    }
}

TEST(ResultBrowsingTest, RecordDisplayCleansAndMarks)
{
    const QString salat = QStringLiteral("الصلاة");
    const struct
    {
        const char *name;
        core::search::ResultVariant variant;
        QString table;
        QString hadith;
        QString word1, word2;
        QString text;
        std::vector<qsizetype> red; // first position of each red run
        qsizetype caret;
    } cases[] = {
        {"markers removed, = kept",
         core::search::ResultVariant::Fast,
         u"b"_s,
         QStringLiteral("#أ$ب%ج@د^ه<و>ز&ح+ط=ي"),
         {},
         {},
         QStringLiteral("أبجدهوزحط=ي"),
         {},
         1},
        {"twice with a blank between: both",
         core::search::ResultVariant::Fast,
         u"b"_s,
         salat + QStringLiteral(" ") + salat,
         salat,
         {},
         salat + QStringLiteral(" ") + salat,
         {0, 7},
         0},
        {"adjacent: only the first",
         core::search::ResultVariant::Fast,
         u"b"_s,
         QStringLiteral("x") + salat + salat,
         salat,
         {},
         QStringLiteral("x") + salat + salat,
         {1},
         1},
        {"word1 absent, word2 present: Fast keeps the caret at 1",
         core::search::ResultVariant::Fast,
         u"b"_s,
         QStringLiteral("قال النبي الصلاة"),
         QStringLiteral("زكاة"),
         salat,
         QStringLiteral("قال النبي الصلاة"),
         {10},
         1},
        {"the same in Form4: caret at word2",
         core::search::ResultVariant::Form4,
         u"b"_s,
         QStringLiteral("قال النبي الصلاة"),
         QStringLiteral("زكاة"),
         salat,
         QStringLiteral("قال النبي الصلاة"),
         {10},
         10},
        {"the same in Sfile",
         core::search::ResultVariant::Sfile,
         u"b"_s,
         QStringLiteral("قال النبي الصلاة"),
         QStringLiteral("زكاة"),
         salat,
         QStringLiteral("قال النبي الصلاة"),
         {10},
         10},
        {"both empty",
         core::search::ResultVariant::Form4,
         u"b"_s,
         QStringLiteral("قال"),
         {},
         {},
         QStringLiteral("قال"),
         {},
         1},
        {"a marker inside the word: found after cleaning",
         core::search::ResultVariant::Fast,
         u"b"_s,
         QStringLiteral("ال&صلا&ة"),
         salat,
         {},
         salat,
         {0},
         0},
    };
    // In "قال النبي الصلاة" the word starts at 10 (three letters, a blank, five letters, a blank).
    // That position is the red run for every variant and the caret in Form4 and Sfile; Fast leaves
    // the caret at 1 because word1 is missing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::search::ShownRecord r;
        r.hadith = c.hadith;
        const core::search::RecordDisplay d =
            recordDisplay(resultListing(c.variant), c.table, QStringLiteral("ref"), r, c.word1, c.word2);
        // Markers # $ % @ ^ < > & + are removed and = is kept, and positions count in the cleaned
        // text, so in "ال&صلا&ة" the word is found at 0.
        EXPECT_EQ(d.text.text(), c.text);
        std::vector<qsizetype> red;
        // Every run must be red; only the start of each run is compared, so run lengths are not
        // pinned.
        for (const text::ColourRun &run : d.text.colourRuns()) {
            EXPECT_EQ(run.colour, text::colours::Red);
            red.push_back(run.start);
        }
        EXPECT_EQ(red, c.red);
        // When word1 is found the caret equals its first red run; when no word is found it is 1,
        // not 0.
        EXPECT_EQ(d.caret, c.caret);
        EXPECT_EQ(d.ref, QStringLiteral("ref"));
    }
}

TEST(ResultBrowsingTest, QuranRecordsAndTheChain)
{
    core::search::ShownRecord r;
    r.hadith = QStringLiteral("الحمد لله");
    r.ketab = QStringLiteral("الفاتحة");
    r.bab = QStringLiteral("آية 2 - مكية -ختام");
    r.com = QStringLiteral("#حدثنا$ فلان% عن@ فلان");
    r.num = QStringLiteral("2");
    r.id = QStringLiteral("2");
    // Every quran case starts with the hadith, two line breaks, the ketab and " - ", followed by a
    // part of bab.
    const QString head = QStringLiteral("الحمد لله\n\nالفاتحة - ");
    const struct
    {
        core::search::ResultVariant variant;
        QString table;
        QString bab;
        QString text;
    } cases[] = {
        {core::search::ResultVariant::Fast, QStringLiteral("quran"), r.bab, head + QStringLiteral("آية 2 ")},
        {core::search::ResultVariant::Sfile, QStringLiteral("quran"), QStringLiteral("آية 2 -مكية - ختام"),
         head + QStringLiteral("آية 2 ")},
        {core::search::ResultVariant::Fast, QStringLiteral("quran"), QStringLiteral("آية 2 -مكية - ختام"),
         head + QStringLiteral("آية 2 -مكية ")},
        {core::search::ResultVariant::Form4, QStringLiteral("quran"), QStringLiteral("بلا فاصل"), head},
        {core::search::ResultVariant::Form4, QStringLiteral("quran"), QString(),
         head}, // a NULL bab counts as empty
        {core::search::ResultVariant::Fast, QStringLiteral("Quran"), r.bab, r.hadith}, // compared exactly
    };
    // How much of bab follows depends on the variant. In these cases Fast keeps bab up to the
    // first hyphen followed by a blank, so "آية 2 -مكية - ختام" gives "آية 2 -مكية ". Sfile keeps
    // it up to the first hyphen, and in Form4 a bab with no hyphen, or a NULL one, adds nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        core::search::ShownRecord q = r;
        q.bab = c.bab;
        const core::search::RecordDisplay d =
            recordDisplay(resultListing(c.variant), c.table, QStringLiteral("t"), q, {}, {});
        EXPECT_EQ(d.text.text(), c.text);
        // com loses its markers for every variant, even for the "Quran" table, whose text is the
        // bare hadith.
        EXPECT_EQ(d.com, QStringLiteral("حدثنا فلان عن فلان"));
        EXPECT_EQ(d.num, QStringLiteral("2"));
        EXPECT_EQ(d.id, QStringLiteral("2"));
    }
}

TEST(ResultBrowsingTest, ResultBookOpensAndBrowses)
{
    searchtest::Library lib;
    lib.addBook(QStringLiteral("book"), QStringLiteral("كتاب"),
                {searchtest::rec(5, QStringLiteral("أ")), searchtest::rec(6, QStringLiteral("ب")),
                 searchtest::rec(9, QStringLiteral("ج"))});
    lib.addBook(QStringLiteral("other"), QStringLiteral("آخر"), {searchtest::rec(1, QStringLiteral("د"))});
    using Move = core::search::ResultBook::Move;
    core::search::ResultBook rs;
    // Reports "none" while nothing is open, so an empty viewer and a shown record can be told
    // apart in one comparison.
    const auto shownId = [&] { return rs.current() ? rs.current()->id : QStringLiteral("none"); };
    EXPECT_FALSE(rs.isOpen());
    // Browsing before any open fails and shows nothing.
    EXPECT_FALSE(rs.browse(Move::Next)); // before any result
    EXPECT_EQ(shownId(), QStringLiteral("none"));

    // Records 5, 6 and 9 exist; opening at 6 shows it, and the moves below then walk these ids,
    // clamping at both ends.
    ASSERT_TRUE(rs.open(*lib.books, QStringLiteral("book"), QStringLiteral("6")));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(shownId(), QStringLiteral("6"));
    const struct
    {
        Move move;
        const char *id;
    } moves[] = {
        {Move::Next, "9"},  {Move::Next, "9"},     // past the end: the last again
        {Move::First, "5"}, {Move::Previous, "5"}, // past the beginning: the first again
        {Move::Last, "9"},  {Move::Previous, "6"},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.id);
        EXPECT_TRUE(rs.browse(m.move));
        EXPECT_EQ(shownId(), QString::fromLatin1(m.id));
    }
    // A book that no longer exists leaves the shown record as it is.
    EXPECT_FALSE(rs.open(*lib.books, QStringLiteral("gone"), QStringLiteral("1")));
    // A failed open keeps the previous record on show.
    EXPECT_EQ(shownId(), QStringLiteral("6"));
    // A record that no longer exists shows its book from the start, as a reader opened at it would.
    EXPECT_TRUE(rs.open(*lib.books, QStringLiteral("book"), QStringLiteral("7")));
    // Id 7 lies between 6 and 9 but is not found, so the book opens at its first record, 5.
    EXPECT_EQ(shownId(), QStringLiteral("5"));
    // The other book has only record 1: id 2 falls back to it, and opening it again after book
    // record 6 shows it again, so switching books replaces the record.
    EXPECT_TRUE(rs.open(*lib.books, QStringLiteral("other"), QStringLiteral("2")));
    EXPECT_EQ(rs.current()->hadith, QStringLiteral("د"));
    EXPECT_TRUE(rs.open(*lib.books, QStringLiteral("book"), QStringLiteral("6")));
    EXPECT_TRUE(rs.open(*lib.books, QStringLiteral("other"), QStringLiteral("1")));
    EXPECT_EQ(rs.current()->hadith, QStringLiteral("د"));
    // The table name matches in any case and the id " 09" is read as 9, unlike recordDisplay's
    // table check, which is exact.
    EXPECT_TRUE(rs.open(*lib.books, QStringLiteral("BOOK"), QStringLiteral(" 09")));
    EXPECT_EQ(shownId(), QStringLiteral("9"));
}

} // namespace
