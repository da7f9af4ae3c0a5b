/*
 * Tests ResultModel, the Qt item model behind a result grid. Rows are appended either as full
 * ResultRows or as ListedRows whose texts a RowTexts source supplies on demand, and they stay
 * pending until commitPending or a later event announces them to views. Each column is answered
 * from the row's own field; text() and result() read pending rows too, while rowCount() and data()
 * follow what views have been told. The ResultListing variant fixes the column count (9 for Fast,
 * 11 for Sfile), the headers and the alignments. QAbstractItemModelTester checks the model's
 * contract where it is attached.
 */
#include "core/search/ResultModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iterator>

using namespace Qt::StringLiterals;
using namespace core::search;

namespace {

// Builds a row with both search words left empty.
core::search::ResultRow result(qint32 number, const QString &extract, const QString &part, const QString &pag,
                               const QString &takh, const QString &title, const QString &id,
                               const QString &table)
{
    return {number, extract, part, pag, takh, title, id, table, {}, {}};
}

TEST(ResultModelTest, ColumnsOfARowInTheGridsOrder)
{
    core::search::ResultRow r = result(3, u"نص"_s, {}, u"12"_s, {}, u"البخاري"_s, u"305"_s, u"bukhari"_s);
    r.word1 = u"قال"_s;
    r.word2 = u"صلى"_s;
    // Column 0 is empty, columns 1 to 8 are number, extract, part, pag, takh, title, id and table,
    // columns 9 and 10 hold the two words, and column 11 lies past them all.
    const QString columns[] = {{},           u"3"_s,   u"نص"_s,      {},       u"12"_s,  {},
                               u"البخاري"_s, u"305"_s, u"bukhari"_s, u"قال"_s, u"صلى"_s, {}};
    for (int c = 0; c < int(std::size(columns)); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(core::search::ResultModel::columnText(r, c), columns[c]);
    }
}

TEST(ResultModelTest, RowsCountFromTheFirstResult)
{
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
    // Fatal mode aborts the test as soon as a change breaks the model contract.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid.results(), 0);
    EXPECT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), u"الـنـص"_s);
    EXPECT_EQ(grid.headerData(6, Qt::Horizontal).toString(), u"المــرجــع"_s);
    // Asking for a cell while there are no rows gives an empty text, not a failure.
    EXPECT_EQ(grid.text(0, 2), QString());

    const core::search::ResultRow first =
        result(1, u"نص أول"_s, {}, u"12"_s, {}, u"البخاري"_s, u"305"_s, u"bukhari"_s);
    const core::search::ResultRow second =
        result(2, u"نص ثان"_s, u"3"_s, u"4"_s, u"صحيح"_s, u"مسلم"_s, u"7"_s, u"muslim"_s);
    grid.appendRows({first, second});
    grid.appendRow(result(3, u"نص"_s, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(grid.results(), 3);
    EXPECT_EQ(grid.text(2, 2), u"نص"_s); // the grid has it before the views
    // Appended rows wait as pending: results() and text() already count them, but views see none
    // until commitPending.
    EXPECT_EQ(grid.rowCount(), 0);
    grid.commitPending();
    EXPECT_EQ(grid.rowCount(), 3);

    const struct
    {
        int row;
        int column;
        QString text;
    } cells[] = {
        {0, 0, {}},        {0, 1, u"1"_s},       {0, 2, u"نص أول"_s}, {0, 3, {}}, // an empty field
        {0, 4, u"12"_s},   {0, 6, u"البخاري"_s}, {0, 7, u"305"_s},    {0, 8, u"bukhari"_s},
        {1, 5, u"صحيح"_s}, {1, 8, u"muslim"_s},  {2, 2, u"نص"_s},     {2, 3, {}},
        {2, 8, {}},        {3, 1, {}}, // past the last row
        {-1, 1, {}},                   // before the first row
        {0, 9, {}},                    // past the last column
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(grid.text(c.row, c.column), c.text);
        // index() is only valid inside the announced rows and columns, so data() is compared only
        // there.
        if (c.row >= 0 && c.row < grid.results() && c.column < grid.columnCount()) {
            EXPECT_EQ(grid.data(grid.index(c.row, c.column)).toString(), c.text);
        }
    }
    // No result before the first row nor past the last.
    EXPECT_FALSE(grid.result(-1));
    EXPECT_FALSE(grid.result(3));
    ASSERT_TRUE(grid.result(1));
    EXPECT_EQ(*grid.result(1), second);
    // The windows' grid rows: the titles, the spacer, then the results.
    EXPECT_EQ(core::search::gridRowOf(0), core::search::FirstResultRow);
    EXPECT_EQ(core::search::resultIndexOf(core::search::FirstResultRow + 2), 2);
}

// Each column is answered from its own field, so a tab or a line break in a
// text cannot move the values after it into other columns.
TEST(ResultModelTest, ATabOrLineBreakStaysInItsField)
{
    const core::search::ResultRow r =
        result(7, u"قال\tرسول\nالله\r\nالصلاة"_s, u"1\t2"_s, u"12"_s, u"صحيح\u2028لغيره"_s,
               u"صحيح\u2029البخاري"_s, u"305"_s, u"bukhari"_s);
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
    grid.appendRow(r);
    grid.commitPending();
    ASSERT_EQ(grid.rowCount(), 1);
    ASSERT_EQ(grid.columnCount(), 9);
    const struct
    {
        int column;
        QString stored;
        QString shown; // a cell shows one line
    } columns[] = {
        {core::search::ColumnNumber, u"7"_s, u"7"_s},
        {core::search::ColumnExtract, r.extract, u"قال رسول الله  الصلاة"_s},
        {core::search::ColumnPart, r.part, u"1 2"_s},
        {core::search::ColumnPag, r.pag, r.pag},
        {core::search::ColumnTakh, r.takh, u"صحيح لغيره"_s},
        {core::search::ColumnTitle, r.title, u"صحيح البخاري"_s},
        {core::search::ColumnId, r.id, r.id},
        {core::search::ColumnTable, r.table, r.table},
    };
    for (const auto &c : columns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(grid.text(0, c.column), c.stored);
        EXPECT_EQ(core::search::ResultModel::columnText(*grid.result(0), c.column), c.stored);
        // data() turns each tab or line-break character into one blank, so "\r\n" gives two blanks
        // between words and U+2028 and U+2029 also become blanks; text() and columnText keep the
        // stored value.
        EXPECT_EQ(grid.data(grid.index(0, c.column)).toString(), c.shown);
    }
    EXPECT_EQ(*grid.result(0), r);
}

// Listed rows hold no texts: the grid reads a row's texts from its source
// when a cell is asked for, keeps the last few hundred, and answers every row
// right however the views jump through a long list.
TEST(ResultModelTest, ListedRowsReadTheirTextsWhenAskedInAnyOrder)
{
    // Counts every read so the test can tell when the grid goes to the source; reads is mutable
    // because texts() is const.
    class Counting final : public core::search::RowTexts
    {
    public:
        core::search::ResultRow texts(const core::search::ListedRow &row) const override
        {
            ++reads;
            return {row.number,
                    u"نص "_s + QString::number(row.record),
                    {},
                    {},
                    {},
                    u"كتاب"_s,
                    QString::number(row.record),
                    u"book"_s,
                    {},
                    {}};
        }
        mutable int reads = 0;
    };
    const auto source = std::make_shared<const Counting>();
    constexpr int kRows = 1000;
    std::vector<core::search::ListedRow> listed;
    for (int i = 0; i < kRows; ++i)
        listed.push_back({source, 5000 + i, i + 1});
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
    grid.appendListed(std::move(listed));
    EXPECT_EQ(source->reads, 0);
    // Reading the last pending row's id costs one read; reads was checked just before, so
    // appendListed alone read nothing.
    EXPECT_EQ(grid.text(grid.results() - 1, core::search::ColumnId), u"5999"_s); // pending rows too
    grid.commitPending();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.data(grid.index(7, core::search::ColumnExtract)).toString(), u"نص 5007"_s);
    // The two reads are row 999 above and row 7, whose three data() calls are served from the kept
    // texts after the first.
    EXPECT_EQ(source->reads, 2); // each drawn row once while it stays in view
    // A result's number is the listed row's own: the number column reads no record.
    EXPECT_EQ(grid.data(grid.index(500, core::search::ColumnNumber)).toString(), u"501"_s);
    // The number is stored in the listed row itself, so asking for it leaves reads at 2.
    EXPECT_EQ(source->reads, 2);
    // Revisits rows far apart and back again; each answer must match its own record whether or not
    // its texts are still kept.
    for (const int row : {0, 999, 256, 512, 0, 744, 1, 998, 257}) {
        SCOPED_TRACE(row);
        const std::optional<core::search::ResultRow> r = grid.result(row);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->number, row + 1);
        EXPECT_EQ(r->id, QString::number(5000 + row));
        EXPECT_EQ(grid.text(row, core::search::ColumnNumber), QString::number(row + 1));
        EXPECT_EQ(grid.listedAt(row)->record, 5000 + row);
    }
    // listedAt gives null outside the rows rather than a neighbouring row.
    EXPECT_EQ(grid.listedAt(-1), nullptr);
    EXPECT_EQ(grid.listedAt(grid.results()), nullptr);
}

TEST(ResultModelTest, ValuesBeyondTheLastColumnAreDropped)
{
    core::search::ResultModel fast(core::search::resultListing(core::search::ResultVariant::Fast));
    core::search::ResultModel saved(core::search::resultListing(core::search::ResultVariant::Sfile));
    core::search::ResultRow row = result(1, u"نص"_s, u" "_s, u" "_s, u" "_s, u"مسلم"_s, u"7"_s, u"muslim"_s);
    row.word1 = u"قال"_s;
    row.word2 = u"صلى"_s;
    fast.appendRow(row);
    saved.appendRow(row);
    EXPECT_EQ(fast.text(0, 8), u"muslim"_s);
    // The Fast listing has 9 columns, so the row's word1 at column 9 is not answered; Sfile's 11
    // columns show both words, and blank " " fields stay as stored.
    EXPECT_EQ(fast.text(0, 9), QString());
    EXPECT_EQ(saved.columnCount(), 11);
    EXPECT_EQ(saved.text(0, 3), u" "_s);
    EXPECT_EQ(saved.text(0, 9), u"قال"_s);
    EXPECT_EQ(saved.text(0, 10), u"صلى"_s);
}

TEST(ResultModelTest, AlignmentsOfTitlesAndColumns)
{
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Form4));
    grid.appendRow(result(1, u"نص"_s, u"1"_s, u"2"_s, u"3"_s, u"t"_s, u"4"_s, u"b"_s));
    grid.commitPending();
    // In Form4, headers 1 to 6 are centred, and so are the cells, except the extract in column 2,
    // which aligns to the leading edge and is vertically centred.
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::Alignment(Qt::AlignCenter));
        EXPECT_EQ(grid.data(grid.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  c == 2 ? (Qt::AlignLeading | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
    }
}

TEST(ResultModelTest, ViewsLearnOfAppendedRowsInOneInsertionEach)
{
    core::search::ResultModel grid(core::search::resultListing(core::search::ResultVariant::Fast));
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::pair<int, int>> insertions;
    QObject::connect(&grid, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) { insertions.emplace_back(first, last); });
    int appended = 0;
    // Round r appends r rows, so round 0 adds none and gives no insertion, leaving 29 signals for
    // 30 rounds.
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < round; ++i) {
            ++appended;
            const QString n = QString::number(appended);
            grid.appendRow(result(appended, u"نص"_s, {}, {}, {}, u"كتاب"_s, n, u"book"_s));
        }
        // Events handled a little later take every row appended meanwhile.
        QElapsedTimer waited;
        waited.start();
        // Waits up to five seconds for the deferred announcement, handling events in slices of at
        // most 5 ms.
        while (grid.rowCount() != appended && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(grid.rowCount(), appended);
    }
    EXPECT_EQ(insertions.size(), 29u);
    // By the last round 1 + 2 + ... + 29 = 435 rows exist, and that round's 29 rows arrive as one
    // insertion of rows 406 to 434.
    EXPECT_EQ(insertions.back(), std::make_pair(appended - 29, appended - 1));
    // Column 1 of the last row is its number, 435.
    EXPECT_EQ(grid.text(grid.results() - 1, 1), QString::number(appended));
    grid.commitPending(); // nothing pending: no insertion
    EXPECT_EQ(insertions.size(), 29u);
}

} // namespace
