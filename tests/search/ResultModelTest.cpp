/*
 * Tests ResultModel, the grid model built from a result window design. The model always starts
 * with two fixed rows: row 0 holds the column titles and row 1 is empty, so results begin at row
 * 2. Appended tab-separated rows are readable through cell(), rows() and results() at once. The Qt
 * view count rowCount() only grows when pending rows are committed, either by commitPending or
 * later by event processing. QAbstractItemModelTester in Fatal mode aborts on any inconsistent
 * model signal along the way.
 */
#include "search/ResultModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace search;

namespace {

TEST(ResultModelTest, RowsFollowTheGridsNumbering)
{
    ResultModel grid(resultWindowDesign(ResultVariant::Fast));
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("الـنـص"));
    EXPECT_EQ(grid.cell(0, 6), QStringLiteral("المــرجــع"));
    EXPECT_EQ(grid.cell(1, 2), QString());

    // Each value follows a tab, so the leading tab leaves column 0 empty. For example, "\t1\tنص
    // أول\t\t12" puts "1" in column 1, the text in column 2, an empty value in column 3 and "12"
    // in column 4.
    grid.appendRows({QStringLiteral("\t1\tنص أول\t\t12\t\tالبخاري\t305\tbukhari"),
                     QStringLiteral("\t2\tنص ثان\t3\t4\tصحيح\tمسلم\t7\tmuslim")});
    grid.appendRow(QStringLiteral("\t3\tنص"));
    // 2 fixed rows plus 3 results give 5 rows.
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.results(), 3);
    EXPECT_EQ(grid.cell(4, 2), QStringLiteral("نص")); // the grid has it before the views
    // The appended rows are still pending, so the views see only the 2 fixed rows until
    // commitPending.
    EXPECT_EQ(grid.rowCount(), 2);
    grid.commitPending();
    EXPECT_EQ(grid.rowCount(), 5);

    const struct
    {
        int row;
        int column;
        QString text;
    } cells[] = {
        {2, 0, {}},
        {2, 1, QStringLiteral("1")},
        {2, 2, QStringLiteral("نص أول")},
        {2, 3, {}}, // an empty value keeps its tab
        {2, 4, QStringLiteral("12")},
        {2, 6, QStringLiteral("البخاري")},
        {2, 7, QStringLiteral("305")},
        {2, 8, QStringLiteral("bukhari")},
        {3, 5, QStringLiteral("صحيح")},
        {3, 8, QStringLiteral("muslim")},
        {4, 2, QStringLiteral("نص")},
        {4, 3, {}}, // fewer values than columns
        {4, 8, {}},
        {5, 1, {}}, // past the last row
        {2, 9, {}}, // past the last column
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(grid.cell(c.row, c.column), c.text);
        if (c.row < grid.rows() && c.column < grid.columnCount()) {
            EXPECT_EQ(grid.data(grid.index(c.row, c.column)).toString(), c.text);
        }
    }
    // rowText returns the row's original line unchanged.
    EXPECT_EQ(grid.rowText(3), QStringLiteral("\t2\tنص ثان\t3\t4\tصحيح\tمسلم\t7\tmuslim"));
    EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), QStringLiteral("الـنـص"));
}

TEST(ResultModelTest, ValuesBeyondTheLastColumnAreDropped)
{
    ResultModel fast(resultWindowDesign(ResultVariant::Fast));
    ResultModel saved(resultWindowDesign(ResultVariant::Sfile));
    // The row has 11 values with blanks of one space. Fast keeps the first 9 values and drops the
    // rest. Sfile's 11 columns keep all of them, and a blank stays a space rather than becoming
    // empty.
    const QString row = QStringLiteral("\t1\tنص\t \t \t \tمسلم\t7\tmuslim\tقال\tصلى");
    fast.appendRow(row);
    saved.appendRow(row);
    EXPECT_EQ(fast.cell(2, 8), QStringLiteral("muslim"));
    EXPECT_EQ(saved.columnCount(), 11);
    EXPECT_EQ(saved.cell(2, 3), QStringLiteral(" "));
    EXPECT_EQ(saved.cell(2, 9), QStringLiteral("قال"));
    EXPECT_EQ(saved.cell(2, 10), QStringLiteral("صلى"));
}

TEST(ResultModelTest, AlignmentsOfTitlesAndColumns)
{
    ResultModel grid(resultWindowDesign(ResultVariant::Form4));
    grid.appendRow(QStringLiteral("\t1\tنص\t1\t2\t3\tt\t4\tb"));
    grid.commitPending();
    const auto alignment = [&](int row, int column) {
        return grid.data(grid.index(row, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // In the title row, columns 1 to 6 are centred. In a result row, only the text column (2) is
    // leading and vertically centred.
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(alignment(0, c), Qt::Alignment(Qt::AlignCenter));
        EXPECT_EQ(alignment(2, c),
                  c == 2 ? (Qt::AlignLeading | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
    }
}

TEST(ResultModelTest, ViewsLearnOfAppendedRowsInOneInsertionEach)
{
    ResultModel grid(resultWindowDesign(ResultVariant::Fast));
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::pair<int, int>> insertions;
    QObject::connect(&grid, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) { insertions.emplace_back(first, last); });
    int appended = 0;
    // Round r appends r rows, so 0 + 1 + … + 29 = 435 rows in all. Round 0 appends nothing and
    // causes no insertion, which leaves 29 insertions.
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < round; ++i) {
            ++appended;
            grid.appendRow(QStringLiteral("\t%1\tنص\t\t\t\tكتاب\t%1\tbook").arg(appended));
        }
        // Events handled a little later take every row appended meanwhile.
        QElapsedTimer waited;
        waited.start();
        // Events are processed for up to 5 s until the view count reaches appended + 2, which
        // shows that the model commits pending rows without a commitPending call.
        while (grid.rowCount() != appended + 2 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(grid.rowCount(), appended + 2);
    }
    EXPECT_EQ(insertions.size(), 29u);
    // The last round appends 29 rows, so the last insertion spans rows 435 + 2 − 29 = 408 to 436.
    EXPECT_EQ(insertions.back(), std::make_pair(appended + 2 - 29, appended + 1));
    EXPECT_EQ(grid.cell(grid.rows() - 1, 1), QString::number(appended));
    grid.commitPending(); // nothing pending: no insertion
    EXPECT_EQ(insertions.size(), 29u);
}

} // namespace
