/*
 * Checks the advanced scan. ScanCriteria is read from dialog settings and validated. BookMatcher's
 * in-memory matching is compared row by row with referenceScan, first on a small Latin-text table
 * and then on every book of the sample library. A whole AdvancedScan run over a scope is checked
 * through FakeView and a scripted yield host: rows in scope order and numbered across books, the
 * temp scope rewrite, a book named twice, a missing book or scope, and stopping, pausing, resuming
 * and closing at yield points.
 */
#include "search/AdvancedScan.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "frame/shared/Module1.h"
#include "frame/shared/YieldHost.h"
#include "search/RunControl.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

using search::AdvancedRow;
using search::ScanCriteria;
using search::ScanOperator;

namespace {

// Builds dialog settings from the arguments; exact defaults to false, so most cases test the
// trimming, affix-allowing mode.
shared::AdvancedCriteria dialog(const QString &t1, const QString &t2, const QString &grade, bool either,
                                bool both, bool exact = false)
{
    shared::AdvancedCriteria c;
    c.txt1 = t1;
    c.txt2 = t2;
    c.atakh = grade;
    c.either = either;
    c.both = both;
    c.exact = exact;
    return c;
}

TEST(ScanCriteria, ReadFromTheDialog)
{
    struct Case
    {
        shared::AdvancedCriteria in;
        QString word1;
        QString word2;
        QString takh;
        ScanOperator op;
    };
    // Worked cases: " الله " without exact becomes "الله" and with exact keeps its padding; three
    // blanks become two blanks with exact and nothing without; the grade " صحيح " is trimmed;
    // either and both together give Or.
    const std::vector<Case> cases = {
        {dialog(" الله ", "", "", true, false, false), "الله", "", "", ScanOperator::Or},
        {dialog(" الله ", "", "", true, false, true), " الله ", "", "", ScanOperator::Or}, // exact: padded
        {dialog("   ", "", "", true, false, true), "  ", "", "",
         ScanOperator::Or}, // blanks, exact: two blanks
        {dialog("   ", "", "", true, false, false), "", "", "", ScanOperator::Or}, // blanks, affixes: none
        {dialog("a", "b", " صحيح ", false, true), "a", "b", "صحيح", ScanOperator::And},
        {dialog("a", "", "", false, false), "a", "", "", ScanOperator::None},
        {dialog("a", "", "", true, true), "a", "", "", ScanOperator::Or}, // "or" looked at first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.txt1.toStdString());
        const ScanCriteria s = ScanCriteria::fromDialog(c.in);
        EXPECT_EQ(s.word1, c.word1);
        EXPECT_EQ(s.word2, c.word2);
        EXPECT_EQ(s.takh, c.takh);
        EXPECT_EQ(s.op, c.op);
    }
}

TEST(ScanCriteria, ValidQueries)
{
    struct Case
    {
        ScanCriteria c;
        bool valid;
    };
    // One criterion is valid with no operator; two texts with None are not; no criteria at all are
    // invalid even with an operator.
    const std::vector<Case> cases = {
        {{"a", "", "", ScanOperator::None}, true}, // one criterion needs no operator
        {{"", "", "g", ScanOperator::And}, true},  {{"a", "b", "", ScanOperator::None}, false},
        {{"a", "b", "g", ScanOperator::Or}, true}, {{"", "", "", ScanOperator::Or}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.c.valid(), c.valid) << c.c.word1.toStdString() << c.c.word2.toStdString();
}

// Returns the number of rows compared.
size_t expectSameRows(const std::vector<AdvancedRow> &got, const std::vector<AdvancedRow> &want)
{
    EXPECT_EQ(got.size(), want.size());
    // On a size mismatch the lines are not compared and 0 is returned, so a broken case adds
    // nothing to the callers' hit counts.
    if (got.size() != want.size())
        return 0;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Rows are compared through line(), so every field that line() includes must agree.
        EXPECT_EQ(got[i].line(), want[i].line());
    }
    return got.size();
}

// The in-memory scan's rows for one book, numbered from 1 like the reference.
std::vector<AdvancedRow> memoryScan(const search::BookTexts &book, const QString &table,
                                    const ScanCriteria &c)
{
    std::vector<AdvancedRow> rows;
    search::BookMatcher matcher(c);
    for (const int r : matcher.matches(book)) {
        AdvancedRow row;
        // Numbers run from 1 within this one book, as referenceScan numbers them.
        row.number = QString::number(rows.size() + 1);
        // The extract is the first 100 characters of the record text, the length the rows are
        // compared with.
        row.extract = book.textPrefix(r, 100);
        row.part = book.part.at(r);
        row.pag = book.pag.at(r);
        row.takh = book.takh.at(r);
        row.id = book.id.at(r);
        row.table = table;
        rows.push_back(row);
    }
    return rows;
}

// A small book with what the sample library lacks: Latin letters in both
// cases, a NULL text, a grade in another case, an apostrophe.
std::unique_ptr<db::Database> latinBook()
{
    auto db = db::Database::memory();
    db->createTable(QStringLiteral("b"), {{QStringLiteral("id"), db::FieldType::Long},
                                          {QStringLiteral("hadith"), db::FieldType::Memo},
                                          {QStringLiteral("takh"), db::FieldType::Text, 50},
                                          {QStringLiteral("part"), db::FieldType::Text, 10},
                                          {QStringLiteral("pag"), db::FieldType::Text, 10}});
    // Record 3 has a NULL text and record 5 an empty one; record 2 has NULL part and page; record
    // 5 has a NULL grade; the grades differ only in case across records 1, 2, 3 and 6.
    const std::vector<QVariantList> rows = {
        {1, QStringLiteral("Allah akbar قال"), QStringLiteral("Sahih"), QStringLiteral("1"),
         QStringLiteral("2")},
        {2, QStringLiteral("ALLAH is one"), QStringLiteral("sahih"), QVariant(), QVariant()},
        {3, QVariant(), QStringLiteral("sahih"), QStringLiteral("1"), QStringLiteral("3")},
        {4, QStringLiteral("Mo'min 12 ſalat"), QStringLiteral("hasan's"), QStringLiteral("2"),
         QStringLiteral("1")},
        {5, QString(), QVariant(), QStringLiteral("2"), QStringLiteral("4")},
        {6, QStringLiteral("*star* and [bracket] and ?"), QStringLiteral("SAHIH"), QStringLiteral("3"),
         QString()},
    };
    for (const QVariantList &r : rows)
        db->exec(QStringLiteral("insert into b (id, hadith, takh, part, pag) values (?, ?, ?, ?, ?)"), r);
    return db;
}

TEST(BookMatcher, EqualsThePlainQueryOnLatinText)
{
    auto db = latinBook();
    const auto book = search::BookTexts::load(*db, QStringLiteral("b"));
    const std::vector<ScanCriteria> cases = {
        {"allah", "", "", ScanOperator::Or},       {"ALLAH", "one", "", ScanOperator::And},
        {"salat", "", "", ScanOperator::Or}, // long s folds to s
        {"", "", "SAHIH", ScanOperator::Or},       {"allah", "", "sahih", ScanOperator::And},
        {"mo'min", "", "", ScanOperator::Or},      {"", "", "hasan's", ScanOperator::Or},
        {"#", "", "", ScanOperator::Or},           {"[*]star", "", "", ScanOperator::Or},
        {"[[]bracket]", "", "", ScanOperator::Or}, {"a?l", "", "", ScanOperator::Or},
        {"*", "", "", ScanOperator::Or}, // every text, the empty one too, not NULL
        {"[!a-z]", "", "", ScanOperator::Or},      {"[]", "", "", ScanOperator::Or},
    };
    std::vector<size_t> hits;
    // Each case's compared row count goes into hits, so the final check fails if both scans
    // returned nothing.
    for (const ScanCriteria &c : cases) {
        SCOPED_TRACE(QString(c.word1 + QStringLiteral(" | ") + c.takh).toStdString());
        hits.push_back(expectSameRows(memoryScan(*book, QStringLiteral("b"), c),
                                      search::referenceScan(*db, QStringLiteral("b"), QString(), c)));
    }
    // Not a comparison of nothing with nothing.
    EXPECT_EQ(hits, (std::vector<size_t>{2, 1, 1, 4, 2, 1, 1, 1, 1, 1, 2, 5, 4, 5}));
}

// The unclosed bracket makes the pattern invalid: the matcher reports it and the reference query
// throws db::Error.
TEST(BookMatcher, AnInvalidPatternFailsEveryBook)
{
    auto db = latinBook();
    const ScanCriteria c{"[abc", "", "sahih", ScanOperator::Or};
    EXPECT_FALSE(search::BookMatcher(c).valid());
    EXPECT_THROW(search::referenceScan(*db, QStringLiteral("b"), QString(), c), db::Error);
}

class LibraryTest : public testing::Test
{
protected:
    // Module state and the book text cache are reset before the fresh program folder is made and
    // the database opened, so texts loaded by an earlier test never carry over.
    void SetUp() override
    {
        shared::resetModule1();
        search::BookTextCache::instance().clear();
        m_folder = std::make_unique<TempProgramFolder>();
        shared::open_database();
        m_lists = shared::load_magal();
    }
    void TearDown() override
    {
        // The cache is cleared again before the folder is removed.
        search::BookTextCache::instance().clear();
        shared::resetModule1();
        m_folder.reset();
    }
    db::Database &books() { return *shared::module1().db_books; }
    db::Database &magal() { return *shared::module1().db_magal; }
    QStringList scopeBooks(const QString &scope)
    {
        // The scope name is quoted because tests pass names of their own, including one with no
        // table.
        db::Statement rows(magal(), QStringLiteral("select Name from ") + db::quoteIdentifier(scope) +
                                        QStringLiteral(" order by rowid"));
        QStringList out;
        while (rows.step())
            out << rows.text(0);
        return out;
    }
    QString shortName(const QString &table)
    {
        // quran has a fixed title; any other table takes its allbooks Short name and falls back to
        // the table name when there is no row, as the odd_scope case expects for `extra`.
        if (table == u"quran")
            return QStringLiteral("القرآن الكريم");
        db::Statement st(books(), QStringLiteral("select Short from allbooks where secret = ?"));
        st.bind(1, table);
        return st.step() ? st.text(0) : table;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    shared::MagalLists m_lists;
};

TEST_F(LibraryTest, EveryBookMatchesThePlainQuery)
{
    const std::vector<ScanCriteria> cases = {
        {"الله", "", "", ScanOperator::Or},     {"الله", "رسول", "", ScanOperator::And},
        {"الله", "رسول", "", ScanOperator::Or}, {" الله ", " رسول ", "", ScanOperator::And}, // exact words
        {"", "", "صحيح", ScanOperator::Or}, // not "صحيح لغيره"
        {"قال", "", "صحيح", ScanOperator::And}, {"قال", "", "حسن", ScanOperator::Or},
        {"صلى*وسلم", "", "", ScanOperator::Or}, {"ال?ه", "", "", ScanOperator::Or},
        {"#", "", "", ScanOperator::Or},        {"[بت]ال", "", "", ScanOperator::Or},
        {"'", "", "", ScanOperator::Or},        {"مرحبا'", "", "صحيح", ScanOperator::Or},
        {"  ", "", "", ScanOperator::Or},       {"نص لا يوجد في أي كتاب", "", "", ScanOperator::Or},
        {"a", "", "", ScanOperator::Or},
    };
    // Rows are summed per case over every book of the all_books scope.
    std::vector<size_t> hits(cases.size());
    for (const QString &table : scopeBooks(QStringLiteral("all_books"))) {
        const auto book = search::BookTexts::load(books(), table);
        for (size_t i = 0; i < cases.size(); ++i) {
            const ScanCriteria &c = cases[i];
            SCOPED_TRACE(QString(table + QStringLiteral(": ") + c.word1 + u'|' + c.word2 + u'|' + c.takh)
                             .toStdString());
            hits[i] += expectSameRows(memoryScan(*book, table, c),
                                      search::referenceScan(books(), table, QString(), c));
        }
    }
    // The texts, grades and patterns above the apostrophe all occur in the sample library.
    for (size_t i = 0; i < 11; ++i)
        EXPECT_GT(hits[i], 0u) << i;
}

// Records each book announced, each listed row and each count shown, in order.
class FakeView final : public search::AdvancedScanView
{
public:
    void searchingBook(const QString &shortName) override { books << shortName; }
    void appendRow(const AdvancedRow &row) override { rows.push_back(row); }
    void countShown(qint32 count) override { counts.push_back(count); }

    QStringList books;
    std::vector<AdvancedRow> rows;
    std::vector<qint32> counts;
};

struct ScanRun
{
    search::RunControl control;
    shared::ScriptedYieldHost host;
    FakeView view;
    // Declared last, because members are built in declaration order and the scan is given control,
    // host and view, which must already exist.
    search::AdvancedScan scan{control, host, view};

    search::AdvancedScan::Outcome go(shared::AdvancedCriteria c)
    {
        // The control is started before each run, since a run reacts to its stop, pause and close
        // state.
        control.start();
        return scan.run(c);
    }
};

shared::AdvancedCriteria inScope(shared::AdvancedCriteria c, int index, const QString &table, int book = -1,
                                 const QString &bookTable = {})
{
    // A book index of -1 with an empty book table means the whole scope is searched.
    c.scopeIndex = index;
    c.scopeTable = table;
    c.bookIndex = book;
    c.bookTable = bookTable;
    return c;
}

TEST_F(LibraryTest, RunListsEveryBookOfTheScopeInOrder)
{
    ScanRun run;
    const auto criteria =
        inScope(dialog(QStringLiteral("الله"), QString(), QStringLiteral("صحيح"), true, false), 0,
                QStringLiteral("all_books"));
    const auto outcome = run.go(criteria);
    EXPECT_TRUE(outcome.completed);

    // The expected list joins referenceScan for each table in scope order, renumbered from 1
    // across books, as one run lists them.
    std::vector<AdvancedRow> want;
    const QStringList tables = scopeBooks(QStringLiteral("all_books"));
    for (const QString &table : tables) {
        for (AdvancedRow r :
             search::referenceScan(books(), table, shortName(table), ScanCriteria::fromDialog(criteria))) {
            r.number = QString::number(want.size() + 1);
            want.push_back(r);
        }
    }
    ASSERT_FALSE(want.empty());
    expectSameRows(run.view.rows, want);
    // res_count ends one above the number of listed rows, here and in the stop cases.
    EXPECT_EQ(run.control.res_count, int(want.size()) + 1);
    // Two yields a book (before and after its query) and one a listed row.
    EXPECT_EQ(run.host.yields(), 2 * tables.size() + int(want.size()));
    EXPECT_TRUE(run.view.books.contains(QStringLiteral("القرآن الكريم")));
    EXPECT_EQ(run.view.counts.back(), int(want.size()));
}

TEST_F(LibraryTest, SingleBookScopeRewritesTemp)
{
    ScanRun run;
    const int muslim = int(m_lists.bookTables.indexOf(QStringLiteral("muslim_s")));
    ASSERT_GE(muslim, 0);
    // Scope index 3 with table temp and a chosen book: the run writes that one book into temp
    // first, then searches only it.
    run.go(inScope(dialog(QStringLiteral("لا يوجد هذا النص"), QString(), QString(), true, false), 3,
                   QStringLiteral("temp"), muslim, QStringLiteral("muslim_s")));
    EXPECT_EQ(scopeBooks(QStringLiteral("temp")), QStringList{QStringLiteral("muslim_s")});
    // The book is still announced even though the text matches nothing.
    EXPECT_EQ(run.view.books, QStringList{shortName(QStringLiteral("muslim_s"))});
    EXPECT_TRUE(run.view.rows.empty());
}

TEST_F(LibraryTest, ABookNamedTwiceIsListedTwice)
{
    // A scope listing `arbaeen` twice.
    magal().createTable(QStringLiteral("twice"), {{QStringLiteral("Name"), db::FieldType::Text, 50}});
    for (int i = 0; i < 2; ++i)
        magal().exec(QStringLiteral("insert into twice (Name) values (?)"), {QStringLiteral("arbaeen")});
    ScanRun run;
    run.go(inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 5,
                   QStringLiteral("twice")));
    const auto once = search::referenceScan(books(), QStringLiteral("arbaeen"), QString(),
                                            ScanCriteria{"", "", "صحيح", ScanOperator::Or});
    ASSERT_FALSE(once.empty());
    // The book is scanned once per listing: the second copy starts at index once.size() with the
    // first row again, and numbering carries on to 2 × once.size().
    ASSERT_EQ(run.view.rows.size(), 2 * once.size());
    EXPECT_EQ(run.view.rows[once.size()].id, once.front().id);
    EXPECT_EQ(run.view.rows.back().number, QString::number(2 * once.size()));
}

TEST_F(LibraryTest, UnusableScopesEndTheRun)
{
    magal().createTable(QStringLiteral("empty_scope"), {{QStringLiteral("Name"), db::FieldType::Text, 50}});
    // A book the book list lacks is titled by its table name; a missing book table lists nothing.
    books().createTable(QStringLiteral("extra"), {{QStringLiteral("id"), db::FieldType::Long},
                                                  {QStringLiteral("hadith"), db::FieldType::Memo},
                                                  {QStringLiteral("takh"), db::FieldType::Text, 50},
                                                  {QStringLiteral("part"), db::FieldType::Text, 10},
                                                  {QStringLiteral("pag"), db::FieldType::Text, 10}});
    books().exec(QStringLiteral("insert into extra (id, hadith, takh) values (1, 'text', ?)"),
                 {QStringLiteral("صحيح")});
    magal().createTable(QStringLiteral("odd_scope"), {{QStringLiteral("Name"), db::FieldType::Text, 50}});
    for (const QString &name : {QStringLiteral("no_such_book"), QStringLiteral("extra")})
        magal().exec(QStringLiteral("insert into odd_scope (Name) values (?)"), {name});

    struct Case
    {
        QString scope;
        bool completed;
        int rows;
    };
    // An empty scope and a missing scope end the run uncompleted with an error; a scope with one
    // missing book and one book absent from allbooks completes with the single row of `extra`.
    const std::vector<Case> cases = {
        {QStringLiteral("empty_scope"), false, 0},
        {QStringLiteral("no_such_scope"), false, 0},
        {QStringLiteral("odd_scope"), true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        ScanRun run;
        const auto outcome =
            run.go(inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 5, c.scope));
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(int(run.view.rows.size()), c.rows);
        if (c.completed)
            EXPECT_EQ(run.view.rows.front().shortName, QStringLiteral("extra"));
        else
            EXPECT_FALSE(outcome.error.isEmpty());
    }
}

TEST_F(LibraryTest, PollPoints)
{
    const auto criteria = inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 1,
                                  QStringLiteral("hadith_books"));
    // A full run gives the baseline row count; more than 3 rows are needed so that stopping after
    // two really cuts the run short.
    ScanRun full;
    full.go(criteria);
    const int all = int(full.view.rows.size());
    const int booksInScope = int(scopeBooks(QStringLiteral("hadith_books")).size());
    ASSERT_GT(all, 3);

    {
        SCOPED_TRACE("stop before the first row");
        ScanRun run;
        // Stopping at the first yield lists nothing; each book then passes one yield, so the yield
        // count equals the number of books.
        run.host.onYield = [&](int n) {
            if (n == 1)
                run.control.STOP_PRO({});
        };
        run.go(criteria);
        EXPECT_TRUE(run.view.rows.empty());
        EXPECT_TRUE(run.view.books.isEmpty()); // the remaining books are passed over
        EXPECT_EQ(run.host.yields(), booksInScope);
        EXPECT_EQ(run.control.res_count, 1);
    }
    {
        SCOPED_TRACE("stop after two rows");
        ScanRun run;
        // Stops as soon as two rows are listed: exactly 2 rows, res_count 3.
        run.host.onYield = [&](int) {
            if (run.view.rows.size() == 2)
                run.control.STOP_PRO({});
        };
        run.go(criteria);
        EXPECT_EQ(run.view.rows.size(), 2u);
        EXPECT_EQ(run.control.res_count, 3);
    }
    {
        SCOPED_TRACE("pause and resume");
        ScanRun run;
        // Pauses at the third yield and resumes once the host has waited twice, after which every
        // row is still listed.
        run.host.onYield = [&](int n) {
            if (n == 3)
                run.control.PAUSE_PRO();
            if (run.host.waits() == 2)
                run.control.RESUME_PRO();
        };
        run.go(criteria);
        EXPECT_EQ(run.host.waits(), 2);
        EXPECT_EQ(int(run.view.rows.size()), all);
    }
    {
        SCOPED_TRACE("window closed while paused");
        ScanRun run;
        // Closing during the pause sets closing and ends the run before all rows are listed.
        run.host.onYield = [&](int n) {
            if (n == 3)
                run.control.PAUSE_PRO();
            if (run.host.waits() == 1)
                run.control.closeWindow();
        };
        run.go(criteria);
        EXPECT_TRUE(run.control.closing);
        EXPECT_LT(int(run.view.rows.size()), all);
    }
}

} // namespace
