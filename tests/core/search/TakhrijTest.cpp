/*
 * Checks how takhrij picks key words from a selected text and how WordIndexEngine::takhrij lists
 * the records that hold them. The key tests feed takhrijKeys, takhrijCleaned, lineBreaksAsBlanks
 * and takhrijStart with tables of cases. The run tests build a small library in SetUp. Each run
 * then builds a fresh engine over the fixture's RunControl and RecordingSink and a scripted yield
 * host, and reads the sink afterwards.
 */
#include "SearchFixture.h"

#include "core/host/YieldHost.h"
#include "core/search/RunControl.h"
#include "core/search/Takhrij.h"
#include "core/search/WordIndexEngine.h"
#include "core/search/WordIndexRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace core::search;
using namespace searchtest;

namespace {

// Padding that pushes a marker across the 100-character window: 95 blanks put a five-letter marker
// at characters 96 to 100, while 100 blanks start it at 101.
QString blanks(int n)
{
    return QString(n, u' ');
}

// After a marker: the formula, then three key words.
const QString kTail = u"مالك صلى الله عليه وسلم يقول المؤمن مرآة"_s;

// level caps the number of keys, and the scan stops once that many are found. A selection with too
// few usable words returns fewer keys, down to none. A word is kept only when it is longer than
// three characters and is not a stop word, so the three-letter words are passed over.
TEST(TakhrijKeysTest, KeyWordsOfASelection)
{
    // Five diacritics that cleaning removes, so in the case that prepends them the marker still
    // ends at character 100 of the cleaned text.
    const QString diacritics = u"\u064E\u064F\u0650\u0652\u0651"_s;
    const struct
    {
        const char *name;
        QString selection;
        int level;
        QStringList keys;
    } cases[] = {
        {"حدثنا in the first 100 characters: the scan starts at the formula, whose words are stop words",
         u"حدثنا مالك عن نافع عن ابن عمر أن رسول الله صلى الله عليه وسلم قال: إنما الأعمال بالنيات"_s,
         3,
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s}},
        {"\" ثنا \" with a blank on each side",
         u"قال ثنا مالك عن نافع عن النبي صلى الله عليه وسلم يقول المؤمن مرآة أخيه"_s,
         3,
         {u"يقول"_s, u"المؤمن"_s, u"مرآة"_s}},
        {"\"ثنا\" without a blank before it is no marker",
         u"ثنا مالك عن نافع"_s + blanks(100) + u"صلى الله عليه وسلم يقول المؤمن"_s,
         3,
         {u"مالك"_s, u"نافع"_s, u"يقول"_s}},
        {"\"صلى الله\" in the first 100 characters",
         u"سمعت أبا هريرة يقول قال رسول الله صلى الله عليه وسلم: الدين النصيحة"_s,
         2,
         {u"الدين"_s, u"النصيحة"_s}},
        {"a marker beyond the first 100 characters: the scan starts at 1",
         blanks(100) + u"حدثنا "_s + kTail,
         3,
         {u"حدثنا"_s, u"مالك"_s, u"يقول"_s}},
        {"a marker ending at character 100",
         blanks(95) + u"حدثنا "_s + kTail,
         3,
         {u"يقول"_s, u"المؤمن"_s, u"مرآة"_s}},
        {"a marker starting at character 101",
         blanks(100) + u"حدثنا "_s + kTail,
         3,
         {u"حدثنا"_s, u"مالك"_s, u"يقول"_s}},
        {"the first 100 characters are taken after the cleaning",
         diacritics + blanks(95) + u"حدثنا "_s + kTail,
         3,
         {u"يقول"_s, u"المؤمن"_s, u"مرآة"_s}},
        {"\" رضي الله عنه \" while the start is still 1",
         u"عن عمر بن الخطاب رضي الله عنه قال سمعت رسول الله صلى الله عليه وسلم يقول إنما الأعمال"_s,
         3,
         {u"يقول"_s, u"إنما"_s, u"الأعمال"_s}},
        {"زرنوق",
         u"حكى زرنوق"_s + blanks(100) + u"صلى الله عليه وسلم يقول المؤمن"_s,
         2,
         {u"يقول"_s, u"المؤمن"_s}},
        {"قيدار سلوم",
         u"عن قيدار سلوم"_s + blanks(100) + u"صلى الله عليه وسلم يقول المؤمن"_s,
         2,
         {u"يقول"_s, u"المؤمن"_s}},
        {"a marker but no \"صلى الله\" anywhere: the scan starts at 1, not at 0",
         u"حدثنا مالك عن نافع عن ابن عمر قال الدين النصيحة"_s,
         3,
         {u"حدثنا"_s, u"مالك"_s, u"نافع"_s}},
        {"the 16 stop words",
         u"النبي رسول ضعيف صحيح متواتر حديث دراسته موضوع مقطوع مرسل فقال وقال الله عليه وسلم الحياء "
         u"شعبة الإيمان"_s,
         3,
         {u"الحياء"_s, u"شعبة"_s, u"الإيمان"_s}},
        {"more than 3 characters", u"ابن عمر قال يوما خيركم"_s, 2, {u"يوما"_s, u"خيركم"_s}},
        {"diacritics go from the selection",
         u"إنما الأعمالُ بالنِّيات"_s,
         3,
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s}},
        {"the 16 marks go, in words and between them",
         u"(إنما) [الأعمال]: بالنيات؟ وإنما، لكل امرئ? ما نوى"_s,
         5,
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s, u"وإنما"_s, u"امرئ"_s}},
        {"a full stop stays: \"وسلم.\" is no stop word",
         u"صلى الله عليه وسلم. يقول الحق"_s,
         2,
         {u"وسلم."_s, u"يقول"_s}},
        {"the last word, with no blank after it", u"يقول المؤمن"_s, 2, {u"يقول"_s, u"المؤمن"_s}},
        {"level 5 with two key words", u"قال يقول المؤمن"_s, 5, {u"يقول"_s, u"المؤمن"_s}},
        {"the level ends the scan", u"إنما الأعمال بالنيات وإنما"_s, 2, {u"إنما"_s, u"الأعمال"_s}},
        {"too few: one long word", u"بالنيات"_s, 3, {u"بالنيات"_s}},
        {"too few: short and stop words only", u"من قال لا إله إلا الله دخل"_s, 2, {}},
        {"blanks only separate: leading and repeated blanks give empty words",
         u"   إنما    الأعمال  "_s,
         2,
         {u"إنما"_s, u"الأعمال"_s}},
        {"a tab is no separator", u"إنما\tالأعمال بالنيات"_s, 2, {u"إنما\tالأعمال"_s, u"بالنيات"_s}},
        {"a selection across line breaks",
         u"إنما\u2029الأعمال\u2028بالنيات\nوإنما"_s,
         4,
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s, u"وإنما"_s}},
    };
    // All cases run inside one test, so SCOPED_TRACE tags each failure with its case name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::search::takhrijKeys(c.selection, c.level), c.keys);
    }
}

// The 16 marks here are three comma and question signs, eight diacritics, four brackets and a
// colon; the full stop, hyphen and exclamation mark are kept.
TEST(TakhrijKeysTest, CleaningAndStartPosition)
{
    // The 16 marks go; other punctuation stays; two blanks are appended.
    EXPECT_EQ(
        core::search::takhrijCleaned(u"،?؟\u064E\u0651\u064B\u064F\u064C\u0650\u064D\u0652)([]:أ.-ب!"_s),
        u"أ.-ب!  "_s);
    // A null string still gets the two appended blanks.
    EXPECT_EQ(core::search::takhrijCleaned(QString()), u"  "_s);
    // Paragraph separator, line separator, newline and carriage return each become one blank. The
    // tab is kept, which is why the tab case above stays one word.
    EXPECT_EQ(core::search::lineBreaksAsBlanks(u"أ\u2029ب\u2028ج\nد\re\tf"_s), u"أ ب ج د e\tf"_s);

    // Starts are 1-based. With a marker in the first 100 characters, the scan starts where "صلى
    // الله" begins, even past character 100. In the first row, حدثنا, a blank, four letters and a
    // blank fill 11 characters, giving 12. In the fourth row, 17 characters of text plus 100
    // blanks give 118. With no marker, or a marker but no "صلى الله", the start is 1.
    const struct
    {
        QString cleaned;
        qsizetype start;
    } starts[] = {
        {u"حدثنا مالك صلى الله عليه  "_s, 12},
        {u"صلى الله  "_s, 1},
        {u"حدثنا مالك  "_s, 1},
        {u"قال رضي الله عنه "_s + blanks(100) + u"صلى الله  "_s, 118},
        {u"قال رضي الله عنهما"_s + blanks(100) + u"صلى الله  "_s, 1}, // " رضي الله عنه " needs its blanks
        {u"إنما الأعمال  "_s, 1},
    };
    for (const auto &s : starts) {
        SCOPED_TRACE(s.cleaned.toStdString());
        EXPECT_EQ(core::search::takhrijStart(s.cleaned), s.start);
    }
}

// A takhrij over a small library: key word 1 through the index, the other
// key words in the stored text.
class TakhrijRunTest : public ::testing::Test
{
protected:
    // The hadith scope walks six tables in this order. bukhari mixes matching and failing records.
    // noindex has a book but no index. quran is a plain indexed book. extra has no allbooks row,
    // so it is listed under its table name. muslim's index names an id with no record, and nobook
    // has an index but no book table.
    void SetUp() override
    {
        lib.addBook(u"bukhari"_s, u"البخاري"_s,
                    {rec(1, u"إنما الأعمال بالنيات وإنما لكل امرئ"_s, u"1"_s, u"2"_s, u"صحيح"_s),
                     rec(2, u"إنما الأعمال بالنِّيات"_s), rec(3, u"إنما قال بالنيات"_s),
                     rec(4, u"عن عبد'الله الأعمال"_s), rec(5, kLong)});
        // In bukhari, record 2 fails the text test on its diacritic and record 3 lacks الأعمال.
        // Record 4 is reached only through the apostrophe word.
        lib.addIndex(u"bukhari"_s, {{u"إنما"_s, u"@1@2@3@5"_s}, {u"عبد'الله"_s, u"@4"_s}});
        lib.addBook(u"noindex"_s, u"بلا فهرس"_s, {rec(1, u"إنما الأعمال بالنيات"_s)});
        lib.addBook(u"quran"_s, u"المصحف"_s, {rec(1, u"إنما الأعمال بالنيات"_s)});
        lib.addIndex(u"quran"_s, {{u"إنما"_s, u"@1"_s}});
        lib.addBook(u"extra"_s, QString(), {rec(7, u"إنما الأعمال بالنيات"_s)});
        lib.addIndex(u"extra"_s, {{u"إنما"_s, u"@7"_s}});
        lib.addBook(u"muslim"_s, u"مسلم"_s, {rec(10, u"قال إنما الأعمال بالنيات"_s)});
        lib.addIndex(u"muslim"_s, {{u"إنما"_s, u"@99@10"_s}}); // 99 cannot be read
        lib.addIndex(u"nobook"_s, {{u"إنما"_s, u"@1"_s}});     // an index without its book
        lib.addScope(u"hadith"_s,
                     {u"bukhari"_s, u"noindex"_s, u"quran"_s, u"extra"_s, u"nobook"_s, u"muslim"_s});
    }

    // A new engine is built for each call, so only control, sink and host carry state from one run
    // to the next.
    core::search::RunOutcome run(const QStringList &keys, core::host::YieldHost &host,
                                 const QString &scope = u"hadith"_s)
    {
        core::search::WordIndexEngine engine(control, sink, host, lib.sources());
        return engine.takhrij(keys, scope);
    }

    // "title:id" of every listed row.
    QStringList hits() const
    {
        QStringList out;
        // Pairing by index works because column() returns one entry per row, in the same order for
        // both columns.
        const QStringList titles = sink.column(6);
        const QStringList ids = sink.column(7);
        for (int i = 0; i < ids.size(); ++i)
            out << titles[i] + u':' + ids[i];
        return out;
    }

    // Record 5 of bukhari holds all five key words of the five-key case, which is why it is listed
    // there beside record 1.
    const QString kLong = u"حدثنا عبد الله بن يوسف قال أخبرنا مالك عن يحيى بن سعيد عن محمد بن إبراهيم "
                          u"عن علقمة عن عمر إنما الأعمال بالنيات وإنما لكل امرئ ما نوى"_s;
    Library lib;
    core::search::RunControl control;
    RecordingSink sink;
};

TEST_F(TakhrijRunTest, ListsTheRecordsHoldingEveryKeyWord)
{
    const struct
    {
        const char *name;
        QStringList keys;
        QStringList hits;
    } cases[] = {
        {"three key words: a diacritic in the stored text does not match; titles from Short, quran "
         "included; a book missing from allbooks by its table; books without index or table and an "
         "unreadable record passed over",
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s},
         {u"البخاري:1"_s, u"البخاري:5"_s, u"المصحف:1"_s, u"extra:7"_s, u"مسلم:10"_s}},
        {"level 5 with two key words: key word 2 alone in the text",
         {u"إنما"_s, u"الأعمال"_s},
         {u"البخاري:1"_s, u"البخاري:2"_s, u"البخاري:5"_s, u"المصحف:1"_s, u"extra:7"_s, u"مسلم:10"_s}},
        {"five key words",
         {u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s, u"وإنما"_s, u"امرئ"_s},
         {u"البخاري:1"_s, u"البخاري:5"_s}},
        {"key word 1 with an apostrophe is looked up like any other",
         {u"عبد'الله"_s, u"الأعمال"_s},
         {u"البخاري:4"_s}},
        {"key word 1 compared exactly in the index", {u"انما"_s, u"الأعمال"_s}, {}},
    };
    // Expected hits follow the scope's book order, then the order of places in each index entry.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Control and sink are reset for each case, so counts and rows from an earlier case cannot
        // leak into the next.
        control = core::search::RunControl();
        sink = RecordingSink();
        core::host::ScriptedYieldHost host;
        const core::search::RunOutcome outcome = run(c.keys, host);
        EXPECT_EQ(hits(), c.hits);
        EXPECT_EQ(outcome.end,
                  c.hits.isEmpty() ? core::search::RunEnd::NoResult : core::search::RunEnd::Listed);
        // res_count ends one above the number of listed rows, e.g. 6 after the five hits of the
        // first case.
        EXPECT_EQ(control.res_count, c.hits.size() + 1);
    }
}

TEST_F(TakhrijRunTest, RowsCarryNoSearchWordAndTheRunYieldsAfterEveryTest)
{
    core::host::ScriptedYieldHost host;
    bool appendedBeforeEveryYield = true;
    // Runs at each yield: every row counted so far must already be in the sink, one fewer than
    // res_count.
    host.onYield = [&](int) {
        appendedBeforeEveryYield = appendedBeforeEveryYield && sink.listed() == control.res_count - 1;
    };
    ASSERT_EQ(run({u"إنما"_s, u"الأعمال"_s, u"بالنيات"_s}, host).end, core::search::RunEnd::Listed);
    // Once before the walk, once per book, once after each record read (99 is
    // an id of the list too).
    EXPECT_EQ(host.yields(), 1 + 6 + 4 + 1 + 1 + 2);
    EXPECT_TRUE(appendedBeforeEveryYield);
    ASSERT_EQ(sink.listed(), 5);
    // The extract is the text's opening even where key word 1 stands after position 25.
    EXPECT_EQ(sink.rows[1].extract, kLong.left(100));
    EXPECT_EQ(sink.rows[0].extract, u"إنما الأعمال بالنيات وإنما لكل امرئ"_s);
    EXPECT_EQ(sink.rows[0].takh, u"صحيح"_s);
    EXPECT_EQ(sink.rows[0].table, u"bukhari"_s);
    EXPECT_TRUE(sink.rows[0].word1.isEmpty());
    EXPECT_TRUE(sink.rows[0].word2.isEmpty());
    // Only books with both a table and an index are reported as searched: noindex and nobook are
    // absent, and extra appears under its table name.
    EXPECT_EQ(sink.books, (QStringList{u"البخاري"_s, u"المصحف"_s, u"extra"_s, u"مسلم"_s}));
    // The run leaves the control marked stopped once it ends.
    EXPECT_TRUE(control.stopped);
}

// Both failures happen before any yield or row, so the host and sink shared by the two runs stay
// empty.
TEST_F(TakhrijRunTest, AMissingScopeOrWordIndexIsNamed)
{
    core::host::ScriptedYieldHost host;
    core::search::RunOutcome outcome = run({u"إنما"_s, u"الأعمال"_s}, host, u"gone"_s);
    EXPECT_EQ(outcome.end, core::search::RunEnd::Failed);
    EXPECT_TRUE(outcome.error.contains(u"gone"_s));

    core::books::SearchSources broken = lib.sources();
    // An openWords that returns a null pointer makes the word index fail to open.
    broken.openWords = [] { return std::shared_ptr<db::Database>(); };
    core::search::WordIndexEngine engine(control, sink, host, broken);
    outcome = engine.takhrij({u"إنما"_s, u"الأعمال"_s}, u"hadith"_s);
    EXPECT_EQ(outcome.end, core::search::RunEnd::Failed);
    EXPECT_TRUE(outcome.error.contains(u"words.dll"_s));
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(host.yields(), 0);
}

} // namespace
