/*
 * Tests the advanced search from criteria up to whole runs. ScanCriteria is checked as read from
 * the dialog and for validity. The in-memory BookMatcher over loaded BookTexts is compared row for
 * row with referenceScan's query on small books and on every book of the sample library. Whole
 * AdvancedScan runs go through ScanRun, whose RecordingSink keeps the listed rows and whose
 * ScriptedYieldHost counts yields and lets a test pause, stop or close at a chosen yield.
 * LibraryTest opens the sample library inside a temporary program folder, while the
 * AdvancedScanRows tests build small libraries of their own with searchtest::Library.
 */
#include "AddressSpace.h"
#include "SearchFixture.h"

#include "core/books/Library.h"
#include "core/books/TextCache.h"
#include "core/host/YieldHost.h"
#include "core/search/AdvancedScan.h"
#include "core/search/RunControl.h"
#include "core/search/Scope.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using core::search::ResultRow;
using core::search::RunEnd;
using core::search::ScanCriteria;
using core::search::ScanOperator;

namespace {

// Fills AdvancedCriteria the way the dialog would: two words, a grade (atakh), the either/both
// operator flags and the exact flag. The scope fields keep their defaults, and inScope sets them.
core::search::AdvancedCriteria dialog(const QString &t1, const QString &t2, const QString &grade, bool either,
                                      bool both, bool exact = false)
{
    core::search::AdvancedCriteria c;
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
    // One dialog input and the word1, word2, takh and operator that ScanCriteria::fromDialog is
    // expected to read from it.
    struct Case
    {
        core::search::AdvancedCriteria in;
        QString word1;
        QString word2;
        QString takh;
        ScanOperator op;
    };
    // Example: " الله " without exact is trimmed to "الله", and with exact it is kept as typed.
    // Three blanks with exact are expected as two blanks, and without exact as nothing. The grade
    // " صحيح " is trimmed. When both either and both are set, the operator comes out as Or.
    const std::vector<Case> cases = {
        {dialog(u" الله "_s, {}, {}, true, false, false), u"الله"_s, {}, {}, ScanOperator::Or},
        {dialog(u" الله "_s, {}, {}, true, false, true),
         u" الله "_s,
         {},
         {},
         ScanOperator::Or}, // exact: padded
        {dialog(u"   "_s, {}, {}, true, false, true),
         u"  "_s,
         {},
         {},
         ScanOperator::Or}, // blanks, exact: two blanks
        {dialog(u"   "_s, {}, {}, true, false, false), {}, {}, {}, ScanOperator::Or}, // blanks, affixes: none
        {dialog(u"a"_s, u"b"_s, u" صحيح "_s, false, true), u"a"_s, u"b"_s, u"صحيح"_s, ScanOperator::And},
        {dialog(u"a"_s, {}, {}, false, false), u"a"_s, {}, {}, ScanOperator::None},
        {dialog(u"a"_s, {}, {}, true, true), u"a"_s, {}, {}, ScanOperator::Or}, // "or" looked at first
    };
    for (const Case &c : cases) {
        // The first word labels each failure, since the cases are otherwise told apart only by
        // their order.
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
    // A single criterion is valid with any operator. Two criteria need And or Or. A query with no
    // word and no grade is invalid whatever its operator.
    const std::vector<Case> cases = {
        {{u"a"_s, {}, {}, ScanOperator::None}, true}, // one criterion needs no operator
        {{{}, {}, u"g"_s, ScanOperator::And}, true},        {{u"a"_s, u"b"_s, {}, ScanOperator::None}, false},
        {{u"a"_s, u"b"_s, u"g"_s, ScanOperator::Or}, true}, {{{}, {}, {}, ScanOperator::Or}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.c.valid(), c.valid) << c.c.word1.toStdString() << c.c.word2.toStdString();
}

// Returns the number of rows compared.
size_t expectSameRows(const std::vector<ResultRow> &got, const std::vector<ResultRow> &want)
{
    EXPECT_EQ(got.size(), want.size());
    // When the sizes differ, the loop below could index past the shorter vector, so nothing is
    // compared and 0 is returned. A mismatched case then adds nothing to a caller's hit count.
    if (got.size() != want.size())
        return 0;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i], want[i]);
    }
    return got.size();
}

// The in-memory scan's rows for one book, numbered from 1 like the reference.
// The other columns are read by rowid, as the listed rows read them.
std::vector<ResultRow> memoryScan(db::Database &db, const core::search::BookTexts &book, const QString &table,
                                  const ScanCriteria &c)
{
    std::vector<ResultRow> rows;
    core::search::BookMatcher matcher(c);
    // Prepared once and reset for each match. The table name goes through resolveTable and
    // quoteIdentifier so that it can stand in the SQL text.
    db::Statement columns(db, u"select id, part, pag from "_s + db::quoteIdentifier(db.resolveTable(table)) +
                                  u" where rowid = ?"_s);
    // Each r is an index into the book's loaded texts. book.rowids maps it back to the table row.
    for (const int r : matcher.matches(book)) {
        ResultRow row;
        // Rows are numbered from 1 in match order, the same numbering the reference scan uses.
        row.number = static_cast<qint32>(rows.size() + 1);
        row.extract = book.textPrefix(r, 100);
        // The statement must be reset before it is rebound and stepped for the next rowid.
        columns.reset();
        columns.bind(1, QVariant::fromValue<qlonglong>(book.rowids[size_t(r)]));
        // Every matched rowid must still exist in the table; otherwise the column reads below
        // would be meaningless.
        EXPECT_TRUE(columns.step());
        row.id = columns.text(0);
        row.part = columns.text(1);
        row.pag = columns.text(2);
        row.takh = book.takhOf(r);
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
    // Row 3 has a NULL text while row 5 has an empty one. Row 5 has a NULL grade, and row 2 has
    // NULL part and pag. Row 6 holds the literal characters that the patterns' bracket cases
    // escape.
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
    const auto book = core::search::BookTexts::load(*db, QStringLiteral("b"));
    // The expected counts follow from latinBook's rows. "allah" finds rows 1 and 2 in either case,
    // which gives 2. The grade "SAHIH" finds rows 1, 2, 3 and 6, which gives 4. "*" finds every
    // text except the NULL one, so it gives 5 and counts the empty text.
    const std::vector<ScanCriteria> cases = {
        {u"allah"_s, {}, {}, ScanOperator::Or},       {u"ALLAH"_s, u"one"_s, {}, ScanOperator::And},
        {u"salat"_s, {}, {}, ScanOperator::Or}, // long s folds to s
        {{}, {}, u"SAHIH"_s, ScanOperator::Or},       {u"allah"_s, {}, u"sahih"_s, ScanOperator::And},
        {u"mo'min"_s, {}, {}, ScanOperator::Or},      {{}, {}, u"hasan's"_s, ScanOperator::Or},
        {u"#"_s, {}, {}, ScanOperator::Or},           {u"[*]star"_s, {}, {}, ScanOperator::Or},
        {u"[[]bracket]"_s, {}, {}, ScanOperator::Or}, {u"a?l"_s, {}, {}, ScanOperator::Or},
        {u"*"_s, {}, {}, ScanOperator::Or}, // every text, the empty one too, not NULL
        {u"[!a-z]"_s, {}, {}, ScanOperator::Or},      {u"[]"_s, {}, {}, ScanOperator::Or},
        {u"قال\uFEFF"_s, {}, {}, ScanOperator::Or}, // as typed: no text holds it
    };
    // Each case's compared row count is kept and checked against fixed numbers after the loop.
    // That way a case where both scans return nothing cannot pass unnoticed.
    std::vector<size_t> hits;
    for (const ScanCriteria &c : cases) {
        SCOPED_TRACE(QString(c.word1 + QStringLiteral(" | ") + c.takh).toStdString());
        hits.push_back(expectSameRows(memoryScan(*db, *book, QStringLiteral("b"), c),
                                      core::search::referenceScan(*db, QStringLiteral("b"), QString(), c)));
    }
    // Not a comparison of nothing with nothing.
    EXPECT_EQ(hits, (std::vector<size_t>{2, 1, 1, 4, 2, 1, 1, 1, 1, 1, 2, 5, 4, 5, 0}));
}

// The texts are searched many places at a time: a word found at every
// place of a text, at its end and at the block's end, and a word cut short.
TEST(BookMatcher, FindsAWordAtEveryPlace)
{
    auto db = db::Database::memory();
    db->createTable(u"b"_s, {{u"id"_s, db::FieldType::Long},
                             {u"hadith"_s, db::FieldType::Memo},
                             {u"takh"_s, db::FieldType::Text, 50},
                             {u"part"_s, db::FieldType::Text, 10},
                             {u"pag"_s, db::FieldType::Text, 10}});
    const QString word = u"الزهد"_s;
    std::vector<int> want;
    int row = 0;
    // Inserts one text with id equal to its row counter and returns that id. The post-increment
    // makes ids run 0, 1, 2, and so on.
    const auto add = [&](const QString &text) {
        db->exec(u"insert into b (id, hadith) values (?, ?)"_s, {QVariant(row), QVariant(text)});
        return row++;
    };
    // Filler lengths 0 to 39 put the word at every offset. For each filler, four rows are wanted
    // and two near-misses are not: 40 × 6 = 240 rows, 160 of them wanted.
    for (int before = 0; before < 40; ++before) {
        const QString filler(before, u'ب');
        // The word ends the text, or is followed by one letter, by 20 letters, or by a blank and a
        // Latin letter.
        for (const QString &after : {QString(), u"ب"_s, QString(20, u'ب'), u" a"_s})
            want.push_back(add(filler + word + after));
        // Its first and last letters in place, not the middle; then the word cut short.
        add(filler + u"البهد"_s);
        add(filler + u"الزه"_s);
    }
    // The book is loaded afresh for each word. Only counts are compared for the short words; the
    // full word's ids are also checked in row order.
    for (const QString &w : {word, u"a"_s, u"ab"_s, u"د"_s}) {
        SCOPED_TRACE(w.toStdString());
        const auto book = core::search::BookTexts::load(*db, u"b"_s);
        const ScanCriteria c{w, {}, {}, ScanOperator::Or};
        const std::vector<ResultRow> got = memoryScan(*db, *book, u"b"_s, c);
        EXPECT_EQ(got.size(), core::search::referenceScan(*db, u"b"_s, QString(), c).size());
        if (w == word) {
            std::vector<int> ids;
            for (const ResultRow &r : got)
                ids.push_back(r.id.toInt());
            EXPECT_EQ(ids, want);
        }
    }
}

// "[abc" has no closing bracket. The matcher reports itself invalid and the reference query throws
// db::Error, even though a grade is also given with Or.
TEST(BookMatcher, AnInvalidPatternFailsEveryBook)
{
    auto db = latinBook();
    const ScanCriteria c{u"[abc"_s, {}, u"sahih"_s, ScanOperator::Or};
    EXPECT_FALSE(core::search::BookMatcher(c).valid());
    EXPECT_THROW(core::search::referenceScan(*db, QStringLiteral("b"), QString(), c), db::Error);
}

class LibraryTest : public testing::Test
{
protected:
    // The folder is created before the library so that the library's databases open inside it.
    // TearDown releases them in the reverse order.
    void SetUp() override
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_library = std::make_unique<core::books::Library>();
        m_library->open_database();
        m_lists = m_library->load_magal();
    }
    void TearDown() override
    {
        m_library.reset();
        m_folder.reset();
    }
    db::Database &books() { return *m_library->db_books; }
    db::Database &magal() { return *m_library->db_magal; }
    core::books::SearchSources sources() const { return m_library->searchSources(); }
    // Reads the Name column of a scope table in rowid order. The run tests expect a scan to visit
    // a scope's books in this same order.
    QStringList scopeBooks(const QString &scope)
    {
        db::Statement rows(magal(), QStringLiteral("select Name from ") + db::quoteIdentifier(scope) +
                                        QStringLiteral(" order by rowid"));
        QStringList out;
        while (rows.step())
            out << rows.text(0);
        return out;
    }
    // Gives the title a run lists for a book. The Quran table has a fixed title; any other table
    // uses the Short column of allbooks, or its own name when allbooks has no row for it.
    QString shortName(const QString &table)
    {
        if (table == u"quran")
            return QStringLiteral("القرآن الكريم");
        db::Statement st(books(), QStringLiteral("select Short from allbooks where secret = ?"));
        st.bind(1, table);
        return st.step() ? st.text(0) : table;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<core::books::Library> m_library;
    core::books::MagalLists m_lists;
};
TEST_F(LibraryTest, EveryBookMatchesThePlainQuery)
{
    const std::vector<ScanCriteria> cases = {
        {u"الله"_s, {}, {}, ScanOperator::Or},
        {u"الله"_s, u"رسول"_s, {}, ScanOperator::And},
        {u"الله"_s, u"رسول"_s, {}, ScanOperator::Or},
        {u" الله "_s, u" رسول "_s, {}, ScanOperator::And}, // exact words
        {{}, {}, u"صحيح"_s, ScanOperator::Or},             // not "صحيح لغيره"
        {u"قال"_s, {}, u"صحيح"_s, ScanOperator::And},
        {u"قال"_s, {}, u"حسن"_s, ScanOperator::Or},
        {u"صلى*وسلم"_s, {}, {}, ScanOperator::Or},
        {u"ال?ه"_s, {}, {}, ScanOperator::Or},
        {u"#"_s, {}, {}, ScanOperator::Or},
        {u"[بت]ال"_s, {}, {}, ScanOperator::Or},
        {u"'"_s, {}, {}, ScanOperator::Or},
        {u"مرحبا'"_s, {}, u"صحيح"_s, ScanOperator::Or},
        {u"  "_s, {}, {}, ScanOperator::Or},
        {u"نص لا يوجد في أي كتاب"_s, {}, {}, ScanOperator::Or},
        {u"a"_s, {}, {}, ScanOperator::Or},
    };
    // Hits are summed across every book of all_books. Only the first 11 cases must find something
    // somewhere, because the later patterns may match nothing in the sample library.
    std::vector<size_t> hits(cases.size());
    for (const QString &table : scopeBooks(QStringLiteral("all_books"))) {
        const auto book = core::search::BookTexts::load(books(), table);
        for (size_t i = 0; i < cases.size(); ++i) {
            const ScanCriteria &c = cases[i];
            SCOPED_TRACE(QString(table + QStringLiteral(": ") + c.word1 + u'|' + c.word2 + u'|' + c.takh)
                             .toStdString());
            hits[i] += expectSameRows(memoryScan(books(), *book, table, c),
                                      core::search::referenceScan(books(), table, QString(), c));
        }
    }
    // The texts, grades and patterns above the apostrophe all occur in the sample library.
    for (size_t i = 0; i < 11; ++i)
        EXPECT_GT(hits[i], 0u) << i;
}

// One advanced search and what it handed to its window.
struct ScanRun
{
    // Members are built in declaration order, so control, host and sink exist before scan takes
    // them. Moving scan above them would hand it unbuilt objects.
    explicit ScanRun(core::books::SearchSources sources) : scan(control, sink, host, std::move(sources)) {}

    core::search::RunControl control;
    core::host::ScriptedYieldHost host;
    searchtest::RecordingSink sink;
    core::search::AdvancedScan scan;

    core::search::RunOutcome go(const core::search::AdvancedCriteria &c) { return scan.run(c); }
    // The scan hands each row over on its own, with its number.
    bool eachRowAlone() const
    {
        // True when every batch the sink received held one row, and also when there were no
        // batches.
        return std::all_of(sink.batches.begin(), sink.batches.end(), [](int n) { return n == 1; });
    }
};

// Copies the criteria and sets the scope. The default book -1 and empty bookTable serve scopes
// that name no single book.
core::search::AdvancedCriteria inScope(core::search::AdvancedCriteria c, int index, const QString &table,
                                       int book = -1, const QString &bookTable = {})
{
    c.scopeIndex = index;
    c.scopeTable = table;
    c.bookIndex = book;
    c.bookTable = bookTable;
    return c;
}

TEST_F(LibraryTest, RunListsEveryBookOfTheScopeInOrder)
{
    ScanRun run(sources());
    const auto criteria =
        inScope(dialog(QStringLiteral("الله"), QString(), QStringLiteral("صحيح"), true, false), 0,
                QStringLiteral("all_books"));
    const core::search::RunOutcome outcome = run.go(criteria);
    EXPECT_EQ(outcome.end, RunEnd::Listed);
    EXPECT_EQ(run.control.buttons(), (core::search::RunButtons{false, false, false}));

    // The expected rows are each book's reference rows, titled by shortName, in scope order and
    // renumbered without a break.
    std::vector<ResultRow> want;
    const QStringList tables = scopeBooks(QStringLiteral("all_books"));
    for (const QString &table : tables) {
        for (ResultRow r : core::search::referenceScan(books(), table, shortName(table),
                                                       ScanCriteria::fromDialog(criteria))) {
            r.number = static_cast<qint32>(want.size() + 1);
            want.push_back(r);
        }
    }
    ASSERT_FALSE(want.empty());
    expectSameRows(run.sink.rows, want);
    // res_count is expected to be one more than the rows listed. Yields are expected at two per
    // book plus one per row: with 10 books and 50 rows, that is 70.
    EXPECT_EQ(run.control.res_count, int(want.size()) + 1);
    // Two yields a book (before and after its query) and one a listed row.
    EXPECT_EQ(run.host.yields(), 2 * tables.size() + int(want.size()));
    EXPECT_TRUE(run.sink.books.contains(QStringLiteral("القرآن الكريم")));
    EXPECT_TRUE(run.eachRowAlone());
    EXPECT_EQ(run.sink.count, int(want.size()));
}

TEST_F(LibraryTest, SingleBookScopeRewritesTemp)
{
    ScanRun run(sources());
    // The single-book scope takes the book's index in bookTables and its table name. The run is
    // expected to rewrite magal's temp scope to hold just that book.
    const int muslim = int(m_lists.bookTables.indexOf(QStringLiteral("muslim_s")));
    ASSERT_GE(muslim, 0);
    const core::search::RunOutcome outcome = run.go(
        inScope(dialog(QStringLiteral("لا يوجد هذا النص"), QString(), QString(), true, false),
                core::search::SingleBookScope, QStringLiteral("temp"), muslim, QStringLiteral("muslim_s")));
    EXPECT_EQ(outcome.end, RunEnd::NoResult);
    EXPECT_EQ(scopeBooks(QStringLiteral("temp")), QStringList{QStringLiteral("muslim_s")});
    EXPECT_EQ(run.sink.books, QStringList{shortName(QStringLiteral("muslim_s"))});
    EXPECT_TRUE(run.sink.rows.empty());
}

TEST_F(LibraryTest, ABookNamedTwiceIsListedTwice)
{
    // A scope naming arbaeen twice must list that book's rows twice. The numbering continues, and
    // the second copy begins at index once.size() with the first id again.
    magal().createTable(QStringLiteral("twice"), {{QStringLiteral("Name"), db::FieldType::Text, 50}});
    for (int i = 0; i < 2; ++i)
        magal().exec(QStringLiteral("insert into twice (Name) values (?)"), {QStringLiteral("arbaeen")});
    ScanRun run(sources());
    run.go(inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 5,
                   QStringLiteral("twice")));
    const auto once = core::search::referenceScan(books(), QStringLiteral("arbaeen"), QString(),
                                                  ScanCriteria{{}, {}, u"صحيح"_s, ScanOperator::Or});
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(run.sink.rows.size(), 2 * once.size());
    EXPECT_EQ(run.sink.rows[once.size()].id, once.front().id);
    EXPECT_EQ(run.sink.rows.back().number, static_cast<qint32>(2 * once.size()));
}

TEST_F(LibraryTest, UnusableScopesEndTheRun)
{
    // empty_scope has no books and no_such_scope has no table; both are expected to fail with an
    // error message. odd_scope names a missing book, which lists nothing, and then extra, whose
    // one row is titled by its table name.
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
        RunEnd end;
        int rows;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("empty_scope"), RunEnd::Failed, 0},
        {QStringLiteral("no_such_scope"), RunEnd::Failed, 0},
        {QStringLiteral("odd_scope"), RunEnd::Listed, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        ScanRun run(sources());
        const core::search::RunOutcome outcome =
            run.go(inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 5, c.scope));
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(int(run.sink.rows.size()), c.rows);
        if (c.end == RunEnd::Listed)
            EXPECT_EQ(run.sink.rows.front().title, QStringLiteral("extra"));
        else
            EXPECT_FALSE(outcome.error.isEmpty());
    }
}

TEST_F(LibraryTest, PollPoints)
{
    const auto criteria = inScope(dialog(QString(), QString(), QStringLiteral("صحيح"), true, false), 1,
                                  QStringLiteral("hadith_books"));
    ScanRun full(sources());
    full.go(criteria);
    // The unbroken run's row count, against which the paused and closed runs are measured.
    const int all = full.sink.listed();
    const int booksInScope = int(scopeBooks(QStringLiteral("hadith_books")).size());
    ASSERT_GT(all, 3);

    {
        SCOPED_TRACE("stop before the first row");
        ScanRun run(sources());
        // Stopping at the first yield leaves no rows and no books. One yield per book in scope is
        // still expected, and res_count stays 1.
        run.host.onYield = [&](int n) {
            if (n == 1)
                run.control.STOP_PRO({});
        };
        EXPECT_EQ(run.go(criteria).end, RunEnd::NoResult);
        EXPECT_TRUE(run.sink.rows.empty());
        EXPECT_TRUE(run.sink.books.isEmpty()); // the remaining books are passed over
        EXPECT_EQ(run.host.yields(), booksInScope);
        EXPECT_EQ(run.control.res_count, 1);
    }
    {
        SCOPED_TRACE("stop after two rows");
        ScanRun run(sources());
        // Stopping once two rows are listed still ends as Listed, with res_count 3, one past the
        // rows.
        run.host.onYield = [&](int) {
            if (run.sink.listed() == 2)
                run.control.STOP_PRO({});
        };
        EXPECT_EQ(run.go(criteria).end, RunEnd::Listed);
        EXPECT_EQ(run.sink.listed(), 2);
        EXPECT_EQ(run.control.res_count, 3);
    }
    {
        SCOPED_TRACE("pause and resume");
        ScanRun run(sources());
        // Pauses at the third yield and resumes at the second wait. All rows are still listed.
        run.host.onYield = [&](int n) {
            if (n == 3)
                run.control.PAUSE_PRO();
            if (run.host.waits() == 2)
                run.control.RESUME_PRO();
        };
        run.go(criteria);
        EXPECT_EQ(run.host.waits(), 2);
        EXPECT_EQ(run.sink.listed(), all);
    }
    {
        SCOPED_TRACE("window closed while paused");
        ScanRun run(sources());
        // Closing the window during the first wait ends the run as Closed with fewer rows than a
        // full run.
        run.host.onYield = [&](int n) {
            if (n == 3)
                run.control.PAUSE_PRO();
            if (run.host.waits() == 1)
                run.control.closeWindow();
        };
        EXPECT_EQ(run.go(criteria).end, RunEnd::Closed);
        EXPECT_TRUE(run.control.closing);
        EXPECT_LT(run.sink.listed(), all);
    }
}

// Texts beyond the cache: a search reads again from the file only what the
// one before could not keep, about half of them with half the budget.
TEST_F(LibraryTest, HalfTheBudgetSavesHalfTheReads)
{
    const QStringList tables = scopeBooks(u"all_books"_s);
    std::int64_t total = 0;
    std::int64_t largest = 0;
    for (const QString &table : tables) {
        const std::int64_t bytes = core::search::BookTexts::load(books(), table)->bytes();
        total += bytes;
        largest = std::max(largest, bytes);
    }
    // With every book under a quarter of the total, half the budget must hold several books, so
    // the counts below say something.
    ASSERT_LT(largest, total / 4); // else half the budget says little
    core::books::TextCache &cache = *m_library->textCache;
    cache.setBudget(total / 2);

    const auto criteria = inScope(dialog(u"الله"_s, {}, {}, true, false), 0, u"all_books"_s);
    // Counts the cache reads made by one full run over all_books.
    const auto booksReadByARun = [&] {
        const std::int64_t before = cache.reads();
        ScanRun run(sources());
        EXPECT_EQ(run.go(criteria).end, RunEnd::Listed);
        return cache.reads() - before;
    };
    // The first run finds nothing cached, so it reads every table once.
    EXPECT_EQ(booksReadByARun(), tables.size());
    // What the first run keeps, the next ones find; they read the rest, and keep it no more.
    const std::int64_t held = cache.used();
    // The cache fills up to the budget and stops when the next book no longer fits, and that book
    // is at most largest. Example: with a budget of 100 and largest 20, held lies above 80 and at
    // most 100.
    EXPECT_GT(held, total / 2 - largest);
    EXPECT_LE(held, total / 2);
    // Later runs read only the books not held, and what the cache holds is expected not to change.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(booksReadByARun(), tables.size() - qsizetype(cache.entries()));
        EXPECT_EQ(cache.used(), held);
    }
}

// Each field of a record goes to its own column: a tab or a line break in
// the text stays in the extract and moves no other value.
TEST(AdvancedScanRows, ATabOrLineBreakInTheTextStaysInTheExtract)
{
    const QString word = u"الصلاة"_s;
    // In the third case, 30 alefs, a tab, the six-letter word and a line break make 38 characters.
    // The extract's first 100 therefore end with 62 of the 100 bā letters that follow.
    const QString before = QString(30, u'ا');
    const QString after = QString(100, u'ب');
    const struct
    {
        const char *name;
        QString hadith;
        QString extract;
    } cases[] = {
        {"a tab before the word, a line break after", u"قال\t"_s + word + u"\nعن"_s,
         u"قال\t"_s + word + u"\nعن"_s},
        {"CR LF before the word, a tab after", u"قال\r\n"_s + word + u"\tعن"_s,
         u"قال\r\n"_s + word + u"\tعن"_s},
        {"in the first 100 characters of a long text", before + u'\t' + word + u'\n' + after,
         before + u'\t' + word + u'\n' + QString(62, u'ب')},
    };
    searchtest::Library lib;
    std::vector<searchtest::BookRecord> records;
    std::vector<ResultRow> want;
    for (const auto &c : cases) {
        const qint32 n = static_cast<qint32>(records.size() + 1);
        const QString id = QString::number(n);
        // Part, pag and grade each get a value tied to the record number. A value moved into
        // another column would then show up as a mismatch.
        records.push_back(searchtest::rec(n, c.hadith, u"p"_s + id, u"g"_s + id, u"t"_s + id));
        want.push_back(
            {n, c.extract, u"p"_s + id, u"g"_s + id, u"t"_s + id, u"كتاب"_s, id, u"tabbed"_s, {}, {}});
    }
    lib.addBook(u"tabbed"_s, u"كتاب"_s, records);
    lib.addScope(u"one"_s, {u"tabbed"_s});

    ScanRun run(lib.sources());
    const core::search::RunOutcome outcome = run.go(inScope(dialog(word, {}, {}, true, false), 0, u"one"_s));
    EXPECT_EQ(outcome.end, RunEnd::Listed);
    ASSERT_EQ(run.sink.rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(run.sink.rows[i], want[i]);
    }
}

// A book whose last rowid stands far past its few records is searched as
// any other: the texts' lists take room for the records the table holds,
// never for its highest rowid (checked under a bound on the address space).
TEST(AdvancedScanRows, AFarLastRowidTakesNoRoomForTheRowsBetween)
{
    // Two far rowids, 2^40 and 2^62, are placed after three dense records.
    for (const qint64 last : {qint64(1) << 40, qint64(1) << 62}) {
        SCOPED_TRACE(last);
        searchtest::Library lib;
        lib.addBook(u"far"_s, u"بعيد"_s,
                    {searchtest::rec(1, u"قال الصلاة"_s), searchtest::rec(2, u"الزكاة"_s),
                     searchtest::rec(3, u"الصلاة نور"_s)});
        // The explicit rowid puts record 4 far past the others.
        lib.books->exec(u"INSERT INTO far (rowid, id, hadith) VALUES (?, 4, ?)"_s, {last, u"آخر الصلاة"_s});
        lib.addScope(u"one"_s, {u"far"_s});
        const auto criteria = inScope(dialog(u"الصلاة"_s, {}, {}, true, false), 0, u"one"_s);
        const auto listedIds = [&] {
            ScanRun run(lib.sources());
            run.go(criteria);
            return run.sink.column(7);
        };

        // Records 1, 3 and 4 hold the word; record 2 does not.
        EXPECT_EQ(listedIds(), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
        const auto book = core::search::BookTexts::load(*lib.books, u"far"_s);
        ASSERT_TRUE(book);
        // rowids holds one entry per record, so text(3) is the fourth record's text, not the row
        // at its rowid.
        EXPECT_EQ(book->rowids, (std::vector<qint64>{1, 2, 3, last}));
        EXPECT_EQ(book->text(3), u"آخر الصلاة"_s);
        if (searchtest::kCanBoundAddressSpace) {
            // 64 << 20 is 64 MiB of room. A list sized by a rowid of 2^40 would need far more, so
            // its reservation would fail with bad_alloc and the child would exit nonzero. A wrong
            // row count throws logic_error, which also makes the child exit nonzero.
            EXPECT_TRUE(searchtest::runsWithin(64 << 20, [&] {
                if (listedIds().size() != 3)
                    throw std::logic_error("not listed");
            }));
        }
    }
}

// A long book answers pause, stop and closing while it is read and scanned:
// the scan yields on the way, about once per million bytes read and once per
// million characters tested, inside one long text too.
TEST(AdvancedScanRows, ALongBookYieldsOnTheWay)
{
    // 4 + 996 = 1,000 characters. At 2,000 bytes each, 3,000 rows make 6,000,000 bytes, which
    // matches the six read yields expected.
    const QString row = u"قال "_s + QString(996, u'ز');       // 2,000 bytes with its NUL
    const QString record = QString(5'000'000, u'ز') + u"ق"_s; // one text of 10 MB, read at once
    const struct Case
    {
        const char *name;
        std::vector<QString> texts;
        QString word;
        qsizetype readYields;  // on the way through the texts' bytes
        qsizetype matchYields; // on the way through the pattern's tests
        int stopAtYield;       // 0: never
    } cases[] = {
        {"many texts, run to its end", std::vector<QString>(3000, row), u"ق*ز"_s, 6, 3, 0},
        {"many texts, stopped while read", std::vector<QString>(3000, row), u"ق*ز"_s, 6, 3, 2},
        {"many texts, stopped while matched", std::vector<QString>(3000, row), u"ق*ز"_s, 6, 3, 1 + 6 + 1},
        {"one long text, run to its end", {record}, u"ز*ق"_s, 1, 4, 0},
        {"one long text, stopped inside it", {record}, u"ز*ق"_s, 1, 4, 1 + 1 + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        searchtest::Library lib;
        std::vector<searchtest::BookRecord> records;
        for (const QString &text : c.texts)
            records.push_back(searchtest::rec(int(records.size()) + 1, text));
        lib.addBook(u"long"_s, u"طويل"_s, records);
        lib.addScope(u"one"_s, {u"long"_s});

        ScanRun run(lib.sources());
        // Sets stopped directly instead of calling STOP_PRO, so the run must notice the flag at
        // its own poll points.
        run.host.onYield = [&](int n) {
            if (n == c.stopAtYield)
                run.control.stopped = true;
        };
        run.go(inScope(dialog(c.word, {}, {}, true, false), 0, u"one"_s)); // tested text by text
        // Every text matches its pattern. A full run therefore lists all of them, and a stopped
        // run is expected to list none.
        const qsizetype listed = c.stopAtYield == 0 ? qsizetype(c.texts.size()) : 0;
        EXPECT_EQ(static_cast<qsizetype>(run.sink.rows.size()), listed);
        // A full run allows one spare yield. Many texts: 2 + 3,000 + 6 + 3 gives 3,011 to 3,012;
        // the long text gives 2 + 1 + 1 + 4 = 8 to 9.
        if (c.stopAtYield == 0) {
            // One yield before the book and one after its query, one a listed row, and the ones on the way.
            EXPECT_GE(run.host.yields(), 2 + listed + c.readYields + c.matchYields);
            EXPECT_LE(run.host.yields(), 2 + listed + c.readYields + c.matchYields + 1);
        } else {
            // A stopped run yields once more after the stop, after the book's query.
            EXPECT_EQ(run.host.yields(),
                      c.stopAtYield + 1); // the stop on the way, then after the book's query
        }
    }
}

} // namespace
