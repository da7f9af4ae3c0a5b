/*
 * Tests the word-index search engine against a small fixture library of book tables, index tables
 * of "@"-separated id lists, and named scopes. Each test builds a WordIndexEngine over a
 * RunControl, a RecordingSink and a ScriptedYieldHost. It runs one request, then checks what the
 * sink received, how the run ended and how often it yielded or waited. Resetting the control and
 * sink between cases matters, because the fixture's run() shares them with every engine it builds.
 * A last group checks that WordList finds the same index rows, in the same order, as an SQL
 * substring query.
 */
#include "AddressSpace.h"
#include "SearchFixture.h"

#include "core/host/YieldHost.h"
#include "core/search/RunControl.h"
#include "core/search/WordIndexEngine.h"
#include "core/search/WordListCache.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace core::search;
using namespace searchtest;
using core::search::NearMode;
using core::search::SearchKind;
using core::search::SearchRequest;

namespace {

// Words and titles shared by the cases; expected hits are built as "title:id" from these, so a
// title here must equal the one the engine lists for its book.
const QString kSalat = QStringLiteral("الصلاة");
const QString kBukhari = QStringLiteral("البخاري");
const QString kMuslim = QStringLiteral("مسلم");
// The title the hits expect for the `quran` book, although addBook gives that book a different
// short name.
const QString kQuran = QStringLiteral("القرآن الكريم");
const QString kSahih = QStringLiteral("صحيح");

// Six small books: two hadith books, `quran` (listed under another short
// name), a book missing from allbooks, a book without an index table and one
// whose index names a record that does not exist.
class EngineTest : public ::testing::Test
{
protected:
    // Index rows map a word to an "@"-separated id list; the order inside a list is the order the
    // ids are expected to be listed in, not id order.
    void SetUp() override
    {
        // Bukhari holds records 1 to 5 and 7, with no 6; only record 2 carries part, page and
        // grading values, which the row-contents test reads back.
        lib.addBook(
            QStringLiteral("bukhari"), kBukhari,
            {rec(1, QStringLiteral("إنما الأعمال بالنيات عن رسول")),
             rec(2, QStringLiteral("قال رسول الله الصلاة في وقتها"), QStringLiteral("1"),
                 QStringLiteral("12"), QStringLiteral("صحيح")),
             rec(3, QStringLiteral("الصلاة خير من النوم")), rec(4, QStringLiteral("رسول الله قال الصلاة")),
             rec(5, QStringLiteral("صلاة الليل مثنى مثنى")), rec(7, QStringLiteral("والصلاة والسلام"))});
        // The id list of kSalat is "@3@2@4", which is why every exact search on it lists bukhari
        // 3, 2, 4 in that order.
        lib.addIndex(QStringLiteral("bukhari"), {{QStringLiteral("إنما"), QStringLiteral("@1")},
                                                 {kSalat, QStringLiteral("@3@2@4")},
                                                 {QStringLiteral("صلاة"), QStringLiteral("@5")},
                                                 {QStringLiteral("والصلاة"), QStringLiteral("@2@7")},
                                                 {QStringLiteral("رسول"), QStringLiteral("@4@2@1")},
                                                 {QStringLiteral("الله"), QStringLiteral("@2@4")},
                                                 {QStringLiteral("قال"), QStringLiteral("@2@4")}});
        lib.addBook(QStringLiteral("muslim"), kMuslim,
                    {rec(10, QStringLiteral("الصلاة عماد الدين")), rec(11, QStringLiteral("من ترك الصلاة"))});
        // "@11@ 10" has a blank before 10 and still lists muslim 10 after 11; the "@99" row names
        // an id with no record.
        lib.addIndex(QStringLiteral("muslim"),
                     {{kSalat, QStringLiteral("@11@ 10")}, {QStringLiteral("رسول"), QStringLiteral("@99")}});
        lib.addBook(QStringLiteral("quran"), QStringLiteral("قرآن"),
                    {rec(1, QStringLiteral("وأقيموا الصلاة وآتوا الزكاة"))});
        lib.addIndex(QStringLiteral("quran"), {{kSalat, QStringLiteral("@1")}});
        // An empty title: the cases expect this book to be listed as "extra", its table name.
        lib.addBook(QStringLiteral("extra"), QString(), {rec(1, QStringLiteral("الصلاة نور"))});
        // "@01" has a leading zero and still finds record 1, per the expected "extra:1".
        lib.addIndex(QStringLiteral("extra"), {{kSalat, QStringLiteral("@01")}});
        // No addIndex call follows, so this book has no index table; it lists nothing but still
        // costs one book yield, as the yield counts show.
        lib.addBook(QStringLiteral("noindex"), QStringLiteral("بلا فهرس"),
                    {rec(1, QStringLiteral("الصلاة"))});

        // The order of books in a scope is the order the books are listed in; noindex sits second
        // and is passed over.
        lib.addScope(QStringLiteral("allx"),
                     {QStringLiteral("bukhari"), QStringLiteral("noindex"), QStringLiteral("muslim"),
                      QStringLiteral("quran"), QStringLiteral("extra")});
        lib.addScope(QStringLiteral("one"), {QStringLiteral("bukhari")});
        // The same book under an upper-case name, used to check that each record is listed once.
        lib.addScope(QStringLiteral("twice"), {QStringLiteral("bukhari"), QStringLiteral("BUKHARI")});
    }

    // A fresh engine per call over the fixture's control and sink, so a caller running several
    // cases resets both first.
    core::search::RunOutcome run(const SearchRequest &r, core::host::YieldHost &host)
    {
        core::search::WordIndexEngine engine(control, sink, host, lib.sources());
        return engine.run(r);
    }

    // "title:id" of every listed row.
    QStringList hits() const
    {
        // Pairs column 6 (title) with column 7 (id) by position, so both columns must have the
        // same length.
        QStringList out;
        const QStringList titles = sink.column(6);
        const QStringList ids = sink.column(7);
        for (int i = 0; i < ids.size(); ++i)
            out << titles[i] + QLatin1Char(':') + ids[i];
        return out;
    }

    Library lib;
    core::search::RunControl control;
    RecordingSink sink;
};

// Field order of SearchRequest as used here: kind, text, scope, key word, second text, near mode;
// phrase cases pass the key word whose index row gives the candidates.
SearchRequest exact(const QString &text, const QString &scope, const QString &key = {})
{
    return {SearchKind::Exact, text, scope, key, {}, NearMode::Any};
}
SearchRequest affixes(const QString &text, const QString &scope, const QString &key = {})
{
    return {SearchKind::Affixes, text, scope, key, {}, NearMode::Any};
}
// Near requests always search the "one" scope, which holds only bukhari.
SearchRequest nearBy(const QString &text, const QString &text2, NearMode mode, const QString &key = {})
{
    return {SearchKind::Near, text, QStringLiteral("one"), key, text2, mode};
}

QString hit(const QString &title, int id)
{
    return title + QLatin1Char(':') + QString::number(id);
}

// Table of requests with the exact ordered hits each must list; every case also checks numbering,
// the run's end and the final control state.
TEST_F(EngineTest, OrderedHitsOfEachSearch)
{
    const QString b = kBukhari;
    const struct
    {
        const char *name;
        SearchRequest request;
        QStringList hits;
    } cases[] = {
        {"exact: books in scope order, ids in list order; quran titled, a book missing from allbooks "
         "titled by its table, a book without index passed over",
         exact(kSalat, QStringLiteral("allx")),
         {hit(b, 3), hit(b, 2), hit(b, 4), hit(kMuslim, 11), hit(kMuslim, 10), hit(kQuran, 1),
          QStringLiteral("extra:1")}},
        {"exact phrase: only records holding the whole phrase",
         exact(QStringLiteral("رسول الله"), QStringLiteral("one"), QStringLiteral("رسول")),
         {hit(b, 4), hit(b, 2)}},
        {"a book listed twice (in another Latin case) lists its records once",
         exact(kSalat, QStringLiteral("twice")),
         {hit(b, 3), hit(b, 2), hit(b, 4)}},
        {"affixes: index rows in table order, each record once",
         affixes(QStringLiteral("صلاة"), QStringLiteral("one")),
         {hit(b, 3), hit(b, 2), hit(b, 4), hit(b, 5), hit(b, 7)}},
        {"affixes: ? is one character",
         affixes(QStringLiteral("ص?اة"), QStringLiteral("one")),
         {hit(b, 3), hit(b, 2), hit(b, 4), hit(b, 5), hit(b, 7)}},
        {"affixes: [list]",
         affixes(QStringLiteral("[وا]لصلاة"), QStringLiteral("one")),
         {hit(b, 3), hit(b, 2), hit(b, 4), hit(b, 7)}},
        {"affixes: an unclosed [ finds nothing", affixes(QStringLiteral("صلا[ة"), QStringLiteral("one")), {}},
        {"affixes: # is a digit", affixes(QStringLiteral("صلاة#"), QStringLiteral("one")), {}},
        {"affixes phrase",
         affixes(QStringLiteral("الله الصلاة"), QStringLiteral("one"), QStringLiteral("صلاة")),
         {hit(b, 2)}},
        {"near any", nearBy(QStringLiteral("رسول"), kSalat, NearMode::Any), {hit(b, 4), hit(b, 2)}},
        {"near before", nearBy(QStringLiteral("رسول"), kSalat, NearMode::Before), {hit(b, 4), hit(b, 2)}},
        {"near next", nearBy(QStringLiteral("رسول"), kSalat, NearMode::Next), {}},
        {"near next, texts swapped", nearBy(kSalat, QStringLiteral("رسول"), NearMode::Next), {hit(b, 2)}},
        {"near phrase",
         nearBy(QStringLiteral("رسول الله"), QStringLiteral("قال"), NearMode::Any, QStringLiteral("رسول")),
         {hit(b, 4)}}, // "قال" of record 2 stands at its start, with no blank before it
        {"a word not in the index", exact(QStringLiteral("زكاة"), QStringLiteral("allx")), {}},
    };
    // Each case gets a new control, sink and host so counts and rows from an earlier case do not
    // carry over.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        const core::search::RunOutcome outcome = run(c.request, host);
        EXPECT_EQ(hits(), c.hits);
        // A run that lists nothing must end as NoResult, otherwise as Listed.
        EXPECT_EQ(outcome.end,
                  c.hits.isEmpty() ? core::search::RunEnd::NoResult : core::search::RunEnd::Listed);
        // Column 1 holds the running row number, 1 to n with no gaps, for every case.
        QStringList numbers;
        for (int i = 1; i <= c.hits.size(); ++i)
            numbers << QString::number(i);
        EXPECT_EQ(sink.column(1), numbers);
        EXPECT_EQ(sink.count, c.hits.size());
        // res_count runs one ahead of the rows listed: for three hits it ends at 4.
        EXPECT_EQ(control.res_count, c.hits.size() + 1);
        // A run that listed rows ends stopped with all three buttons off.
        if (!c.hits.isEmpty()) {
            EXPECT_TRUE(control.stopped);
            EXPECT_EQ(control.buttons(), (core::search::RunButtons{false, false, false}));
        }
    }
}

// A book whose last rowid stands far past its few records, indexed by a
// table whose last rowid does too and whose id lists name ids far past any
// record, is searched as any other: the word list and the book read whole
// take room for the rows their tables hold, never for a rowid or an id
// (checked under a bound on the address space).
TEST_F(EngineTest, FarRowidsAndIdsTakeNoRoomForTheRowsBetween)
{
    // 2^62, used both as a rowid far past the book's three rows and as an id that names no record.
    const qint64 far = qint64(1) << 62;
    lib.addBook(u"far"_s, u"بعيد"_s, {rec(1, u"قال رسول الله الصلاة"_s), rec(2, u"الصلاة نور"_s)});
    // Record 3 is placed at the far rowid, leaving a gap of about 4.6e18 rowids after record 2.
    lib.books->exec(u"INSERT INTO far (rowid, id, hadith) VALUES (?, 3, ?)"_s,
                    {far, u"رسول الله قال الصلاة"_s});
    // kSalat's list mixes real ids with the int64 maximum and an id past the 64-bit range; neither
    // names a record, and the hits 2, 1, 3 keep the list's order.
    lib.addIndex(u"far"_s, {{kSalat, u"@2@9223372036854775807@1@3@99999999999999999999"_s},
                            {u"رسول"_s, u"@3@4611686018427387904@1"_s}});
    // A word-table row at a far rowid naming record 3, which the affixes case must list once even
    // though the kSalat row also names it.
    lib.words->exec(u"INSERT INTO far (rowid, word, place) VALUES (?, ?, '@3')"_s, {far, u"والصلاة"_s});
    lib.addScope(u"farone"_s, {u"far"_s});
    const QString t = u"بعيد"_s;
    const struct
    {
        const char *name;
        SearchRequest request;
        QStringList hits;
    } cases[] = {
        {"exact", exact(kSalat, u"farone"_s), {hit(t, 2), hit(t, 1), hit(t, 3)}},
        {"phrase", exact(u"رسول الله"_s, u"farone"_s, u"رسول"_s), {hit(t, 3), hit(t, 1)}},
        {"affixes", affixes(u"صلاة"_s, u"farone"_s), {hit(t, 2), hit(t, 1), hit(t, 3)}},
        {"near",
         {SearchKind::Near, u"رسول"_s, u"farone"_s, {}, kSalat, NearMode::Any},
         {hit(t, 3), hit(t, 1)}},
    };
    // Runs every case with one setting and returns the hits of each. The setting 1 is the one the
    // whole-book test below uses to read a book whole; 1'000'000 is the one it uses otherwise.
    const auto runAll = [&](qsizetype wholeBookIds) {
        std::vector<QStringList> got;
        for (const auto &c : cases) {
            control = core::search::RunControl();
            sink = RecordingSink();
            core::host::ScriptedYieldHost host;
            core::search::WordIndexEngine engine(control, sink, host, lib.sources());
            engine.setWholeBookIds(wholeBookIds);
            engine.run(c.request);
            got.push_back(hits());
        }
        return got;
    };
    // Both settings must give the listed hits, and, where the address space can be bounded, the
    // same hits again.
    for (const qsizetype wholeBookIds : {qsizetype(1), qsizetype(1'000'000)}) {
        SCOPED_TRACE(wholeBookIds);
        const std::vector<QStringList> got = runAll(wholeBookIds);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(got[i], cases[i].hits) << cases[i].name;
        if (searchtest::kCanBoundAddressSpace) {
            // 32 << 20 is 33,554,432 bytes. A rerun that lists other hits throws instead of
            // returning normally.
            EXPECT_TRUE(searchtest::runsWithin(32 << 20, [&] {
                if (runAll(wholeBookIds) != got)
                    throw std::logic_error("other hits");
            }));
        }
    }
}

// An id list far longer than its book (a damaged index) has the book read
// whole, with room for the rows the book holds, not for the ids listed.
TEST_F(EngineTest, ALongIdListTakesNoRoomPastItsBooksRows)
{
    // Ten million empty entries between "@3" and "1". The expected hits 2, 3, 1 show that empty
    // entries are skipped and the list's order kept.
    constexpr qsizetype kIds = 10'000'000;
    lib.addBook(u"short"_s, u"قصير"_s, {rec(1, u"الصلاة نور"_s), rec(2, u"الصلاة خير"_s)});
    lib.books->exec(u"INSERT INTO short (rowid, id, hadith) VALUES (?, 3, ?)"_s,
                    {qint64(kIds) * 3, u"آخر الصلاة"_s});
    lib.addIndex(u"short"_s, {{kSalat, u"@2@3"_s + QString(kIds, u'@') + u"1"_s}});
    lib.addScope(u"shortone"_s, {u"short"_s});
    const auto search = [&] {
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        run(exact(kSalat, u"shortone"_s), host);
        return hits();
    };
    const QString t = u"قصير"_s;
    EXPECT_EQ(search(), (QStringList{hit(t, 2), hit(t, 3), hit(t, 1)}));
    if (searchtest::kCanBoundAddressSpace) {
        EXPECT_TRUE(searchtest::runsWithin(32 << 20, [&] {
            if (search().size() != 3)
                throw std::logic_error("other hits");
        }));
    }
}

// The near search reads only the records that the index rows of both texts
// name (the second text's by the words it begins) and lists what reading
// every record of the first text lists; a second text that no word begins
// leaves every record to be read.
TEST_F(EngineTest, NearSearchReadsOnlyTheRecordsOfBothTexts)
{
    // reads counts the records the engine read. With رسول naming 4, 2, 1 and kSalat naming 3, 2,
    // 4, only 4 and 2 are in both, hence 2. A second text found in no row reads 0. One starting
    // with a separator reads all 3 of the first text's records.
    const QString b = kBukhari;
    const struct
    {
        const char *name;
        SearchRequest request;
        QStringList hits;
        qint64 reads;
    } cases[] = {
        {"two words", nearBy(u"رسول"_s, kSalat, NearMode::Any), {hit(b, 4), hit(b, 2)}, 2},
        {"a second text that begins a longer word",
         nearBy(u"رسول"_s, u"الصل"_s, NearMode::Any),
         {hit(b, 4), hit(b, 2)},
         2},
        {"a second text of two words", nearBy(u"رسول"_s, u"الله قال"_s, NearMode::Any), {hit(b, 4)}, 2},
        {"a second text in no index row", nearBy(u"رسول"_s, u"زكاة"_s, NearMode::Any), {}, 0},
        {"a second text that begins with a separator", nearBy(u"رسول"_s, u":الصلاة"_s, NearMode::Any), {}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        core::search::WordIndexEngine engine(control, sink, host, lib.sources());
        // The same setting as the id-by-id run in the whole-book test, so recordsRead counts
        // single reads.
        engine.setWholeBookIds(1'000'000);
        engine.run(c.request);
        EXPECT_EQ(hits(), c.hits);
        EXPECT_EQ(engine.recordsRead(), c.reads);
        EXPECT_EQ(host.yields(), 1 + 1 + 3); // a record left unread keeps its yield
    }
}

// A book read whole before its ids are walked lists what it lists read id by
// id: the same rows, numbers and yields, for ids the index names twice, ids
// stored as text or as fractions (which `id = ?` never finds), a repeated id
// (the first record in table order) and an id without record; and for a
// book whose unique ids are not its rowids (each record found by its id,
// not by its place).
TEST_F(EngineTest, ABookReadWholeListsWhatItListsIdById)
{
    // Ids are inserted in the order 3, 1, 2, so each id differs from the rowid it gets; the unique
    // index on id is added afterwards.
    lib.addBook(u"shuffled"_s, u"مقلوب"_s,
                {rec(3, u"قال رسول الله الصلاة"_s, u"3"_s), rec(1, u"رسول الله صلى"_s, u"1"_s),
                 rec(2, u"الصلاة قال"_s, u"2"_s)});
    // Id 4 stored as the float 4.0 and id 9, neither next to a rowid equal to it; the index lists
    // 5, which names no record.
    lib.books->exec(u"INSERT INTO shuffled (id, hadith, part) VALUES (4.0, ?, '4'), (9, ?, '9')"_s,
                    {u"قال رسول الله الصلاة"_s, u"قال رسول الله الصلاة"_s});
    lib.books->exec(u"CREATE UNIQUE INDEX shuffled_id ON shuffled (id)"_s);
    lib.addIndex(u"shuffled"_s, {{kSalat, u"@1@2@3@4@5"_s}, {u"رسول"_s, u"@1@2@3@4@9"_s}});
    // Two records with id 1 (parts "1" and "2") and record 2 without a part; the first id-1 record
    // in table order is the one expected to be found.
    lib.addBook(u"odd"_s, u"غريب"_s,
                {rec(1, u"الصلاة أولا"_s, u"1"_s), rec(2, u"قال رسول الله الصلاة"_s),
                 rec(1, u"الصلاة ثانيا"_s, u"2"_s), rec(7, u"رسول الله صلى"_s)});
    // Ids stored as a whole float, a fraction, numeric text, non-numeric text and NULL. Only 3.0
    // and '5' are expected to be found, per the check after the loop.
    lib.books->exec(
        u"INSERT INTO odd (id, hadith) VALUES (3.0, ?), (4.5, ?), ('5', ?), ('x', ?), (NULL, ?)"_s,
        {QString(kSalat + u" عدد"_s), QString(kSalat + u" كسر"_s), u"قال الصلاة رسول الله"_s, kSalat,
         kSalat});
    // The kSalat list names ids twice, in other forms (" 3", "01") and with no record (4, 6, "x"),
    // so duplicates and misses are compared across both read modes.
    lib.addIndex(
        u"odd"_s,
        {{kSalat, u"@1@2@3@4@5@6@x@ 3@01@2"_s}, {u"رسول"_s, u"@2@5@7@9"_s}, {u"والصلاة"_s, u"@3@1"_s}});
    // Two scopes with the same books: runs use "oddone", and the takhrij call takes "hadith" as
    // its scope argument.
    lib.addScope(u"oddone"_s, {u"odd"_s, u"shuffled"_s, u"bukhari"_s});
    lib.addScope(u"hadith"_s, {u"odd"_s, u"shuffled"_s, u"bukhari"_s});
    const QStringList takhrijKeys{kSalat, u"قال"_s};
    const struct
    {
        const char *name;
        SearchRequest request;
        bool takhrij;
    } cases[] = {
        {"exact", exact(kSalat, u"oddone"_s), false},
        {"phrase", exact(u"رسول الله"_s, u"oddone"_s, u"رسول"_s), false},
        {"affixes", affixes(u"صلاة"_s, u"oddone"_s), false},
        {"near", {SearchKind::Near, u"رسول"_s, u"oddone"_s, {}, kSalat, NearMode::Any}, false},
        {"takhrij", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the run with setting 1'000'000, index 1 the run with setting 1; rows and
        // yields must match exactly.
        std::vector<core::search::ResultRow> rows[2];
        int yields[2] = {0, 0};
        for (const int whole : {0, 1}) {
            core::search::RunControl runControl;
            RecordingSink rowsSink;
            core::host::ScriptedYieldHost host;
            core::search::WordIndexEngine engine(runControl, rowsSink, host, lib.sources());
            engine.setWholeBookIds(whole ? 1 : 1'000'000);
            if (c.takhrij)
                engine.takhrij(takhrijKeys, u"hadith"_s);
            else
                engine.run(c.request);
            rows[whole] = rowsSink.rows;
            yields[whole] = host.yields();
        }
        // Guards against both runs passing by listing nothing.
        EXPECT_FALSE(rows[0].empty());
        EXPECT_EQ(rows[1], rows[0]);
        EXPECT_EQ(yields[1], yields[0]);
    }
    // What `id = ?` finds: the first record of id 1, ids 2, 3 (a whole float) and 5 (text made a number).
    core::search::RunControl runControl;
    RecordingSink rowsSink;
    core::host::ScriptedYieldHost host;
    core::search::WordIndexEngine engine(runControl, rowsSink, host, lib.sources());
    engine.setWholeBookIds(1);
    engine.run(exact(kSalat, u"oddone"_s));
    QStringList oddRows;
    for (const core::search::ResultRow &r : rowsSink.rows) {
        if (r.table == u"odd")
            oddRows << r.id + u':' + r.part;
    }
    // Record 2 has no part, so its entry ends in ":", and so do 3 and 5; "1:1" shows the first
    // id-1 record won over the later one with part "2".
    EXPECT_EQ(oddRows, (QStringList{u"1:1"_s, u"2:"_s, u"3:"_s, u"5:"_s}));

    // Each record by its id: a phrase lists ids 1, 3, 4 (a whole float) and 9, in the index's order.
    for (const int whole : {0, 1}) {
        core::search::RunControl phraseControl;
        RecordingSink phraseSink;
        core::host::ScriptedYieldHost phraseHost;
        core::search::WordIndexEngine phrase(phraseControl, phraseSink, phraseHost, lib.sources());
        phrase.setWholeBookIds(whole ? 1 : 1'000'000);
        // The phrase needs both words in a record. Shuffled record 2 lacks them, so 1, 3, 4 and 9
        // remain. Parts equal to ids show each was fetched by id; record 3 sits at rowid 1.
        phrase.run(exact(u"رسول الله"_s, u"oddone"_s, u"رسول"_s));
        QStringList shuffledRows;
        for (const core::search::ResultRow &r : phraseSink.rows) {
            if (r.table == u"shuffled")
                shuffledRows << r.id + u':' + r.part;
        }
        EXPECT_EQ(shuffledRows, (QStringList{u"1:1"_s, u"3:3"_s, u"4:4"_s, u"9:9"_s})) << whole;
    }
}

// Checks every field of a listed row and that the sink's book list gets bukhari's title once.
TEST_F(EngineTest, RowsCarryTheRecordAndTheBookTable)
{
    core::host::ScriptedYieldHost host;
    run(exact(kSalat, QStringLiteral("one")), host);
    ASSERT_EQ(sink.listed(), 3);
    // The second row is record 2, since the index lists 3, 2, 4; its whole short text is the
    // extract.
    core::search::ResultRow second;
    second.number = 2;
    second.extract = QStringLiteral("قال رسول الله الصلاة في وقتها");
    second.part = u"1"_s;
    second.pag = u"12"_s;
    second.takh = kSahih;
    second.title = kBukhari;
    second.id = u"2"_s;
    second.table = u"bukhari"_s;
    EXPECT_EQ(sink.rows[1], second);
    EXPECT_EQ(sink.books, QStringList{kBukhari});
}

// Yield counts per request kind, with the rule that every row listed so far is already in the sink
// whenever the run yields.
TEST_F(EngineTest, YieldsWhereTheRunPollsAndAppendsBeforeEachYield)
{
    const struct
    {
        const char *name;
        SearchRequest request;
        int yields;
    } cases[] = {
        // Once before the walk, once per book, once per record.
        {"exact", exact(kSalat, QStringLiteral("one")), 1 + 1 + 3},
        {"exact, five books", exact(kSalat, QStringLiteral("allx")), 1 + 5 + 3 + 2 + 1 + 1},
        {"phrase: a yield after every test",
         exact(QStringLiteral("رسول الله"), QStringLiteral("one"), QStringLiteral("رسول")), 1 + 1 + 3},
        // And once per matching index row.
        {"affixes", affixes(QStringLiteral("صلاة"), QStringLiteral("one")), 1 + 1 + 3 + (3 + 1 + 2)},
        {"near", nearBy(QStringLiteral("رسول"), kSalat, NearMode::Any), 1 + 1 + 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        bool appendedBeforeEveryYield = true;
        // Runs at each yield; a single yield with the sink behind res_count - 1 makes the final
        // check fail.
        host.onYield = [&](int) {
            // Everything listed so far is in the grid when the run yields.
            appendedBeforeEveryYield = appendedBeforeEveryYield && sink.listed() == control.res_count - 1;
        };
        run(c.request, host);
        EXPECT_EQ(host.yields(), c.yields);
        // No pause is requested, so the host must never be asked to wait.
        EXPECT_EQ(host.waits(), 0);
        EXPECT_TRUE(appendedBeforeEveryYield);
        EXPECT_EQ(sink.listed(), control.res_count - 1);
    }
}

// Two failures on one host and sink: a words source that throws on open, and a scope name with a
// quote in it. Both must end Failed, yield nothing and list nothing.
TEST_F(EngineTest, FailingSourcesAreReportedByName)
{
    core::host::ScriptedYieldHost host;
    core::books::SearchSources broken = lib.sources();
    // Replaces only the words opener; every other source stays the fixture's.
    broken.openWords = []() -> std::shared_ptr<db::Database> {
        throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("Could not find file."));
    };
    core::search::WordIndexEngine engine(control, sink, host, broken);
    core::search::RunOutcome outcome = engine.Fast_mot(kSalat, QStringLiteral("allx"), {});
    EXPECT_EQ(outcome.end, core::search::RunEnd::Failed);
    // The error text must name the words file, "words.dll", rather than only the thrown message.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("words.dll")));

    core::search::WordIndexEngine engine2(control, sink, host, lib.sources());
    outcome = engine2.Fast_mot(kSalat, QStringLiteral("no'scope"), {});
    EXPECT_EQ(outcome.end, core::search::RunEnd::Failed);
    // The failing scope is reported by its own name, quote included.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("no'scope")));
    EXPECT_EQ(host.yields(), 0);
    EXPECT_TRUE(sink.rows.empty());
}

// Stop, pause, resume and close are injected at chosen yields of one exact run over allx. Each
// case checks the rows, the end, the waits and the stop messages.
TEST_F(EngineTest, StopAndPauseAtThePollPoints)
{
    // Yields of exact "الصلاة" over allx: 1 before the walk, 2 bukhari,
    // 3-5 its records 3, 2, 4; 6 noindex; 7 muslim ...
    enum class Act { None, Stop, Pause, Close, Resume };
    const struct
    {
        const char *name;
        int atYield;
        Act first;
        int atWait; // the wait (counted among the yields) at which `then` happens
        Act then;
        QStringList hits;
        core::search::RunEnd end;
        int waits;
        int stopMessages;
    } cases[] = {
        {"stop in a book's middle: no row after it; the walk ends at the next book",
         4,
         Act::Stop,
         0,
         Act::None,
         {hit(kBukhari, 3)},
         core::search::RunEnd::Listed,
         0,
         1},
        {"stop before the first row", 2, Act::Stop, 0, Act::None, {}, core::search::RunEnd::NoResult, 0, 1},
        {"stop while paused",
         3,
         Act::Pause,
         2,
         Act::Stop,
         {hit(kBukhari, 3)},
         core::search::RunEnd::Listed,
         2,
         1},
        {"close while paused",
         3,
         Act::Pause,
         2,
         Act::Close,
         {hit(kBukhari, 3)},
         core::search::RunEnd::Closed,
         2,
         0},
        {"pause, then resume: the rows go on",
         3,
         Act::Pause,
         3,
         Act::Resume,
         {hit(kBukhari, 3), hit(kBukhari, 2), hit(kBukhari, 4), hit(kMuslim, 11), hit(kMuslim, 10),
          hit(kQuran, 1), QStringLiteral("extra:1")},
         core::search::RunEnd::Listed,
         3,
         0},
        {"close in a book's middle",
         4,
         Act::Close,
         0,
         Act::None,
         {hit(kBukhari, 3)},
         core::search::RunEnd::Closed,
         0,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        int stopMessages = 0;
        QStringList booksAtClose;
        const auto act = [&](Act a) {
            switch (a) {
            case Act::Stop:
                // The callback counts stop messages and checks that stopped and the dstop button
                // are already set when the message comes.
                control.STOP_PRO([&] {
                    ++stopMessages;
                    // The message comes after stopped and before the buttons.
                    EXPECT_TRUE(control.stopped);
                    EXPECT_TRUE(control.buttons().dstop);
                });
                break;
            case Act::Pause:
                control.PAUSE_PRO();
                break;
            case Act::Resume:
                control.RESUME_PRO();
                break;
            case Act::Close:
                control.closeWindow();
                // Snapshot of the sink's books at the close, compared after the run to show
                // nothing was appended later.
                booksAtClose = sink.books;
                break;
            case Act::None:
                break;
            }
        };
        // Keeps `then` to one call: onYield can run again while waits() still equals atWait.
        bool thenDone = false;
        // `first` fires at yield number atYield; `then` fires once the wait count reaches atWait,
        // since waits are counted among the yields.
        host.onYield = [&](int n) {
            if (n == c.atYield)
                act(c.first);
            if (c.atWait > 0 && host.waits() == c.atWait && !thenDone) {
                thenDone = true;
                act(c.then);
            }
        };
        const core::search::RunOutcome outcome = run(exact(kSalat, QStringLiteral("allx")), host);
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(hits(), c.hits);
        EXPECT_EQ(host.waits(), c.waits);
        EXPECT_EQ(stopMessages, c.stopMessages);
        if (c.end == core::search::RunEnd::Closed) {
            EXPECT_EQ(sink.books, booksAtClose); // nothing touched after the close
        } else if (c.end == core::search::RunEnd::Listed && c.stopMessages > 0) {
            EXPECT_EQ(control.buttons(), (core::search::RunButtons{false, false, false}));
            EXPECT_EQ(sink.books, QStringList{kBukhari});
        }
    }
}

// In the "one" scope, yields 3 to 5 belong to records 3, 2 and 4. A pause at 5 is undone at the
// first wait, and the ended run must still clear every button.
TEST_F(EngineTest, APauseInTheLastYieldLeavesNoButtonOnAnEndedRun)
{
    core::host::ScriptedYieldHost host;
    host.onYield = [&](int n) {
        if (n == 5) // the yield before the last record
            control.PAUSE_PRO();
        if (host.waits() == 1)
            control.RESUME_PRO();
    };
    const core::search::RunOutcome outcome = run(exact(kSalat, QStringLiteral("one")), host);
    EXPECT_EQ(outcome.end, core::search::RunEnd::Listed);
    EXPECT_EQ(control.buttons(), (core::search::RunButtons{false, false, false}));
}

// A second engine with its own control, sink and host runs a full search from inside the first
// run's fourth yield.
TEST_F(EngineTest, ANestedRunInASecondWindowLeavesNoDuplicates)
{
    core::search::RunControl control2;
    RecordingSink sink2;
    core::host::ScriptedYieldHost host2;
    core::host::ScriptedYieldHost host;
    bool nested = false;
    host.onYield = [&](int n) {
        if (n == 4 && !nested) {
            nested = true;
            core::search::WordIndexEngine second(control2, sink2, host2, lib.sources());
            EXPECT_EQ(second.Fast_mot(kSalat, QStringLiteral("allx"), {}).end, core::search::RunEnd::Listed);
        }
    };
    run(exact(kSalat, QStringLiteral("allx")), host);
    const QStringList all{hit(kBukhari, 3), hit(kBukhari, 2), hit(kBukhari, 4),         hit(kMuslim, 11),
                          hit(kMuslim, 10), hit(kQuran, 1),   QStringLiteral("extra:1")};
    // The outer run's hits and numbers 1 to 7 are untouched by the nested run, which lists all
    // seven hits itself.
    EXPECT_EQ(hits(), all);
    EXPECT_EQ(sink.column(1), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(sink2.listed(), all.size());
}

// Calls ADDING_PRO directly. It returns true for a record new to this engine and false for one
// already remembered, and the rows reach the sink by flush().
TEST_F(EngineTest, ListingStepListsARecordOncePerEngine)
{
    core::host::ScriptedYieldHost host;
    core::search::WordIndexEngine engine(control, sink, host, lib.sources());
    // The control is started before the listing calls.
    control.start();
    const core::search::WordIndexEngine::Hit h{12, 0};
    // Book "x1" with id 23 and book "x12" with id 3 both count as new, so book and id are kept
    // apart in the remembered key.
    EXPECT_TRUE(engine.ADDING_PRO(QStringLiteral("x1"), QStringLiteral("t"), {23, 0}));
    // "x1" + "23" is not "x12" + "3".
    EXPECT_TRUE(engine.ADDING_PRO(QStringLiteral("x12"), QStringLiteral("t"), {3, 0}));
    EXPECT_TRUE(engine.ADDING_PRO(QStringLiteral("book"), QStringLiteral("t"), h));
    // The same book in upper case with the same hit returns false, so book names compare
    // case-blind.
    EXPECT_FALSE(engine.ADDING_PRO(QStringLiteral("BOOK"), QStringLiteral("t"), h));
    control.stopped = true;
    // After a stop a record is remembered but not listed.
    EXPECT_TRUE(engine.ADDING_PRO(QStringLiteral("book"), QStringLiteral("t"), {13, 0}));
    control.stopped = false;
    // Once unstopped, the same record returns false, because it was remembered during the stop.
    EXPECT_FALSE(engine.ADDING_PRO(QStringLiteral("book"), QStringLiteral("t"), {13, 0}));
    engine.flush();
    EXPECT_EQ(sink.listed(), 3);
    // Three listed rows: x1:23, x12:3 and book:12; res_count ends one ahead at 4.
    EXPECT_EQ(control.res_count, 4);
}

// Each field of a record goes to its own column: a tab or a line break in
// the text stays in the extract and moves no other value.
TEST(EngineRowsTest, ATabOrLineBreakInTheTextStaysInTheExtract)
{
    // 30 alefs, then a tab, so kSalat starts at index 31.
    const QString before = QString(30, u'ا'); // the word stands after position 25
    const QString after = QString(60, u'ب');
    const struct
    {
        const char *name;
        QString hadith;
        QString extract;
    } cases[] = {
        {"a tab before the word, a line break after", u"قال\t"_s + kSalat + u"\nعن"_s,
         u"قال\t"_s + kSalat + u"\nعن"_s},
        {"CR LF before the word, a tab after", u"قال\r\n"_s + kSalat + u"\tعن"_s,
         u"قال\r\n"_s + kSalat + u"\tعن"_s},
        {"in the 50 characters around a later word", before + u'\t' + kSalat + u'\n' + after,
         QString(19, u'ا') + u'\t' + kSalat + u'\n' + QString(23, u'ب')},
    };
    Library lib;
    std::vector<BookRecord> records;
    std::vector<core::search::ResultRow> want;
    QString place;
    for (const auto &c : cases) {
        // Records are numbered 1, 2, 3, and the id list grows to "@1@2@3", so every case is one
        // record under kSalat.
        const qint32 n = static_cast<qint32>(records.size() + 1);
        const QString id = QString::number(n);
        records.push_back(rec(n, c.hadith, u"p"_s + id, u"g"_s + id, u"t"_s + id));
        // Expected row fields in order: number, extract, part, page, grading, title, id, table,
        // then two empty values; part, page and grading carry the record number, so a shifted
        // column shows.
        want.push_back(
            {n, c.extract, u"p"_s + id, u"g"_s + id, u"t"_s + id, u"كتاب"_s, id, u"tabbed"_s, {}, {}});
        place += u'@' + id;
    }
    lib.addBook(u"tabbed"_s, u"كتاب"_s, records);
    lib.addIndex(u"tabbed"_s, {{kSalat, place}});
    lib.addScope(u"one"_s, {u"tabbed"_s});

    core::search::RunControl control;
    RecordingSink sink;
    core::host::ScriptedYieldHost host;
    core::search::WordIndexEngine engine(control, sink, host, lib.sources());
    EXPECT_EQ(engine.Fast_mot(kSalat, u"one"_s, {}).end, core::search::RunEnd::Listed);
    ASSERT_EQ(sink.rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sink.rows[i], want[i]);
    }
}

} // namespace

namespace {

// The word list that serves searches with affixes finds the rows that a
// substring query finds, in the same order, also in a column without index
// or one whose words compare case-blind and repeat.
TEST(WordListTest, FindsWhatTheIndexTableHolds)
{
    // Candidate words include a null, an empty string, a word that is only a prefix, words with
    // the search text inside or doubled, and one with a Latin suffix.
    const QVariantList rows{QStringLiteral("الصلاة"),
                            QStringLiteral("صلاةصلاة"),
                            QVariant(),
                            QString(),
                            QStringLiteral("صلا"),
                            QStringLiteral("والصلاة"),
                            QStringLiteral("ةصلا"),
                            QStringLiteral("صلاةX"),
                            QStringLiteral("صلاة")};
    const struct
    {
        const char *name;
        bool indexed;
        bool exactText;
        bool twice;
    } tables[] = {
        {"indexed, exact", true, true, false},
        {"no index", false, true, false},
        {"case-blind, words stored twice", false, false, true},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.name);
        auto words = db::Database::memory();
        // The word column is 50 long; the fourth and seventh flags are set from `indexed` and
        // `exactText`.
        words->createTable(QStringLiteral("book"), {{QStringLiteral("word"), db::FieldType::Text, 50,
                                                     t.indexed, false, false, t.exactText},
                                                    {QStringLiteral("place"), db::FieldType::Memo}});
        for (int round = 0; round < (t.twice ? 2 : 1); ++round) {
            for (const QVariant &w : rows)
                words->exec(QStringLiteral("INSERT INTO book (word) VALUES (?)"), {w});
        }
        if (t.twice)
            words->exec(QStringLiteral("INSERT INTO book (word) VALUES (?)"), {QStringLiteral("صلاةx")});
        // A far rowid: the list is read whole, with room for the words the table holds.
        words->exec(QStringLiteral("INSERT INTO book (rowid, word) VALUES (300000, ?)"),
                    {QStringLiteral("آخرصلاة")});
        // Each place is "@" plus its rowid, so the compared lists show which rows matched and in
        // what order.
        words->exec(QStringLiteral("UPDATE book SET place = '@' || rowid"));
        // Deleting "صلا" leaves a gap in the rowids that the list must skip.
        words->exec(QStringLiteral("DELETE FROM book WHERE word = ?"),
                    {QStringLiteral("صلا")}); // a gap in the rowids

        const auto list = core::search::WordList::read(*words, QStringLiteral("book"));
        // Texts that match many rows, one letter, a whole word, a span across two words, and
        // nothing at all.
        for (const QString &text : {QStringLiteral("صلاة"), QStringLiteral("ة"), QStringLiteral("الصلاة"),
                                    QStringLiteral("ةص"), QStringLiteral("زكاة")}) {
            SCOPED_TRACE(text.toStdString());
            std::vector<QString> expected;
            // The reference: rows whose word contains the text per instr, in rowid order; null
            // words never match.
            db::Statement st(
                *words, QStringLiteral("SELECT place FROM book WHERE instr(word, ?) > 0 ORDER BY rowid"));
            st.bind(1, text);
            while (st.step())
                expected.push_back(st.text(0));
            EXPECT_EQ(list->placesContaining(*words, QStringLiteral("book"), text), expected);
        }
        // An empty search text finds no words, even though instr with an empty needle would match
        // every row.
        EXPECT_TRUE(list->wordsContaining(QString()).empty());
    }
}

} // namespace
