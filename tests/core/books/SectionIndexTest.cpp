/*
 * Tests the section index functions against the books from fixtureBooks. bookSections lists a
 * book's distinct ketab headings in the order of their first record. hasSectionLists decides
 * whether a book needs section lists. sectionChapters gives the bab headings of one section, and
 * nobalaIndex reads one section's entries from nobala_f. Each test gets its own database, so
 * tables a test drops or creates never reach the next.
 */
#include "core/books/BookFixture.h"

#include "core/books/SectionIndex.h"
#include "db/Database.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SectionIndexTest : public ::testing::Test
{
protected:
    db::Database &books() { return *m_books; }

    std::shared_ptr<db::Database> m_books = fixtureBooks();
};

} // namespace

TEST_F(SectionIndexTest, SectionsComeInTheOrderOfTheirFirstRecord)
{
    struct Case
    {
        QString table;
        QStringList sections;
        bool lists;
    };
    // kutub's sections come in first-record order (ids 1, 3, 5), not alphabetical order. A book
    // with one section, or with no records, gives no section lists.
    const Case cases[] = {
        {u"kutub"_s, {u"كتاب الإيمان"_s, u"كتاب العلم"_s, u"كتاب 'الأدب'"_s}, true},
        {u"nobala"_s, {u"الصحابة"_s, u"التابعين"_s}, true},
        {u"wahid"_s, {u"باب"_s}, false},
        {u"faregh"_s, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const core::books::BookSections sections = core::books::bookSections(books(), c.table);
        EXPECT_EQ(sections.listed, c.sections);
        EXPECT_EQ(core::books::hasSectionLists(sections), c.lists);
    }
}

TEST_F(SectionIndexTest, BlankHeadingsCountButAreNotListed)
{
    struct Case
    {
        const char *name;
        QVariantList headings; // of the book's records, in order
        QStringList listed;
        bool lists;
    };
    const QVariant null;
    // hasSectionLists is true once two distinct values exist, with NULL and the empty string
    // counted as different values. {NULL, ""} counts two, while NULL alone or one heading repeated
    // counts one. Blank headings are never in the listed names.
    const Case cases[] = {
        {"one heading and missing ones", {u"أ"_s, null, u"أ"_s}, {u"أ"_s}, true},
        {"one heading and empty ones", {u""_s, u"أ"_s}, {u"أ"_s}, true},
        {"missing and empty", {null, u""_s}, {}, true},
        {"missing only", {null, null}, {}, false},
        {"one heading only", {u"أ"_s, u"أ"_s}, {u"أ"_s}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Table t is rebuilt for each case with only id and ketab, and every row has id 1. Only
        // the order of the headings decides the result.
        books().exec(u"DROP TABLE IF EXISTS t"_s);
        books().exec(u"CREATE TABLE t (id INTEGER, ketab TEXT)"_s);
        for (const QVariant &heading : c.headings)
            books().exec(u"INSERT INTO t (id, ketab) VALUES (1, ?)"_s, {heading});
        const core::books::BookSections sections = core::books::bookSections(books(), u"t"_s);
        EXPECT_EQ(sections.listed, c.listed);
        EXPECT_EQ(core::books::hasSectionLists(sections), c.lists);
    }
}

TEST_F(SectionIndexTest, ChaptersOfASectionInTheOrderOfTheirFirstRecord)
{
    struct Case
    {
        QString section;
        QStringList chapters;
    };
    // Section names are matched as plain values. The name with apostrophes finds its chapter, and
    // the quoted SQL-like string finds none.
    const Case cases[] = {
        {u"كتاب الإيمان"_s, {u"باب الأول"_s, u"باب الثاني"_s}},
        {u"كتاب العلم"_s, {u"باب 'السؤال'"_s, u"باب الكتابة"_s}},
        {u"كتاب 'الأدب'"_s, {u"باب السلام"_s}},
        {u"' or 1=1 --"_s, {}},
        {u"لا يوجد"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        EXPECT_EQ(core::books::sectionChapters(books(), u"kutub"_s, c.section), c.chapters);
    }
}

TEST_F(SectionIndexTest, IndexEntriesOfNobalaKeepTheirPartAndPage)
{
    // Entries come in nobala_f's row order within the section, and pag "012" keeps its leading
    // zero as stored. Once nobala_f is dropped, an empty list comes back and nothing is thrown.
    const auto entries = core::books::nobalaIndex(books(), u"الصحابة"_s);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"أبو عبيدة: نسبه"_s);
    EXPECT_EQ(entries[1].part, u"1"_s);
    EXPECT_EQ(entries[1].pag, u"012"_s);
    EXPECT_TRUE(core::books::nobalaIndex(books(), u"لا يوجد"_s).empty());

    books().dropTable(u"nobala_f"_s);
    EXPECT_TRUE(core::books::nobalaIndex(books(), u"الصحابة"_s).empty());
}
