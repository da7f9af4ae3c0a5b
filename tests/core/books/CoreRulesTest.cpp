/*
 * Checks rules of the books code that need little or no database. It covers how panelTexts
 * composes the reference, number, takhrij and caption strings from a record, and the Qur'an title
 * special case. It also covers reading short titles from allbooks with lookups that ignore Latin
 * case, and RecordKey equality inside a QSet. Only the BookTitles test opens a database: the
 * in-memory one from fixtureBooks.
 */
#include "core/books/BookFixture.h"
#include "core/books/BookRecord.h"
#include "core/books/Books.h"
#include "core/books/PanelTexts.h"
#include "core/books/RecordKey.h"
#include "db/Database.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PanelTexts, ReferencePartPageNumberAndTakhrij)
{
    struct Case
    {
        const char *name;
        core::books::BookRecord record;
        QString panel2, panel3, panel4, caption;
    };
    const QString R = u"البخاري"_s;
    // Builds a record with only the four fields these cases vary. Every other field keeps its
    // default.
    auto rec = [](QString num, QString part, QString pag, QString takh) {
        core::books::BookRecord r;
        r.num = num;
        r.part = part;
        r.pag = pag;
        r.takh = takh;
        return r;
    };
    const Case cases[] = {
        {"everything", rec(u"12"_s, u"3"_s, u"17"_s, u"صحيح"_s), R + u"   3 \\ 17"_s, u"حديث رقم : 12"_s,
         u"التخريج : صحيح"_s, R + u"   3 \\ 17  - حديث رقم : 12 "_s},
        {"nothing", rec({}, {}, {}, {}), R, {}, {}, R + u"    "_s},
        {"page only", rec({}, {}, u"9"_s, {}), R + u" \\ 9"_s, {}, {}, R + u" \\ 9    "_s},
        {"part only",
         rec(u"1"_s, u"2"_s, {}, {}),
         R + u"   2"_s,
         u"حديث رقم : 1"_s,
         {},
         R + u"   2  - حديث رقم : 1 "_s},
        {"takhrij without number", rec({}, {}, {}, u"حسن"_s), R, {}, u"التخريج : حسن"_s, R + u"    "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const core::books::PanelTexts p = core::books::panelTexts(R, c.record);
        EXPECT_EQ(p.panel2, c.panel2);
        EXPECT_EQ(p.panel3, c.panel3);
        EXPECT_EQ(p.panel4, c.panel4);
        EXPECT_EQ(p.caption, c.caption);
    }
}

TEST(BookTitle, TheQuranKeepsItsOwnName)
{
    // Only the exact lowercase table name quran gets the fixed title. "Quran" keeps the name it
    // was given.
    EXPECT_EQ(core::books::bookTitle(u"quran"_s, u"المصحف الشريف"_s), u"القرآن الكريم"_s);
    EXPECT_EQ(core::books::bookTitle(u"Quran"_s, u"س"_s), u"س"_s);
    EXPECT_EQ(core::books::bookTitle(u"bukhari_s"_s, u"البخاري"_s), u"البخاري"_s);
}

TEST(BookTitles, ShortNamesByTableLatinCaseBlind)
{
    const auto books = fixtureBooks();
    const core::books::BookTitles titles = core::books::BookTitles::read(*books);
    EXPECT_EQ(titles.title(u"kutub"_s), u"الكتب"_s);
    EXPECT_EQ(titles.title(u"KUTUB"_s), u"الكتب"_s);
    EXPECT_EQ(titles.title(u"yatim"_s), u"yatim"_s); // not in allbooks: its table name
    EXPECT_EQ(titles.title(u"quran"_s), u"القرآن الكريم"_s);
    // Passing true takes the title from the Short column as stored, without the Qur'an
    // replacement.
    EXPECT_EQ(titles.title(u"quran"_s, true), u"المصحف الشريف"_s); // the takhrij titles from Short

    // With allbooks dropped, read still succeeds and every title falls back to its table name.
    books->dropTable(u"allbooks"_s);
    EXPECT_EQ(core::books::BookTitles::read(*books).title(u"kutub"_s), u"kutub"_s);
}

TEST(RecordKey, TablesCompareWithoutLatinCase)
{
    // The set holds Bukhari with id 12. A lookup matches only with the same id and a table equal
    // apart from Latin case, so the key's hash must agree with that comparison for QSet to find
    // it.
    QSet<core::books::RecordKey> listed{core::books::RecordKey(u"Bukhari"_s, 12)};
    EXPECT_TRUE(listed.contains(core::books::RecordKey(u"bukhari"_s, 12)));
    EXPECT_FALSE(listed.contains(core::books::RecordKey(u"bukhari"_s, 13)));
    EXPECT_FALSE(listed.contains(core::books::RecordKey(u"muslim"_s, 12)));
}
