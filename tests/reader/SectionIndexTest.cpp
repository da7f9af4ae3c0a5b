/*
 * Checks the reader's section index helpers against the test books in the book database of
 * shared::module1. The helpers give the sections of a book, tell whether it needs section lists,
 * give the chapters of one section, and give the nobala index entries with their part and page.
 * Each case runs inside SCOPED_TRACE, so a failure names its table or section.
 */
#include "ReaderFixture.h"

#include "db/Database.h"
#include "frame/shared/Module1.h"
#include "reader/SectionIndex.h"

using namespace Qt::StringLiterals;

namespace {

class SectionIndexTest : public ReaderTest
{
protected:
    // Returns a reference, so a later call sees a table dropped earlier in the same test.
    db::Database &books() { return *shared::module1().db_books; }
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
    // In these cases only books with two or more sections get lists. One section (wahid) and none
    // (faregh) both give false.
    const Case cases[] = {
        {u"kutub"_s, {u"كتاب الإيمان"_s, u"كتاب العلم"_s, u"كتاب 'الأدب'"_s}, true},
        {u"nobala"_s, {u"الصحابة"_s, u"التابعين"_s}, true},
        {u"wahid"_s, {u"باب"_s}, false},
        {u"faregh"_s, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const QStringList sections = reader::bookSections(books(), c.table);
        EXPECT_EQ(sections, c.sections);
        // hasSectionLists is fed the list just read, so it is checked against the same sections as
        // the line above.
        EXPECT_EQ(reader::hasSectionLists(sections), c.lists);
    }
}

TEST_F(SectionIndexTest, ChaptersOfASectionInTheOrderOfTheirFirstRecord)
{
    struct Case
    {
        QString section;
        QStringList chapters;
    };
    // Names holding quotes are found whole. A name of a quote and SQL text must match nothing, not
    // every row, and so must an absent name.
    const Case cases[] = {
        {u"كتاب الإيمان"_s, {u"باب الأول"_s, u"باب الثاني"_s}},
        {u"كتاب العلم"_s, {u"باب 'السؤال'"_s, u"باب الكتابة"_s}},
        {u"كتاب 'الأدب'"_s, {u"باب السلام"_s}},
        {u"' or 1=1 --"_s, {}},
        {u"لا يوجد"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        EXPECT_EQ(reader::sectionChapters(books(), u"kutub"_s, c.section), c.chapters);
    }
}

TEST_F(SectionIndexTest, IndexEntriesOfNobalaKeepTheirPartAndPage)
{
    const auto entries = reader::nobalaIndex(books(), u"الصحابة"_s);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"أبو عبيدة: نسبه"_s);
    // The second entry keeps its page as stored, with the leading zero.
    EXPECT_EQ(entries[1].part, u"1"_s);
    EXPECT_EQ(entries[1].pag, u"012"_s);
    EXPECT_TRUE(reader::nobalaIndex(books(), u"لا يوجد"_s).empty());

    // With the index table dropped, nobalaIndex returns an empty list rather than failing.
    books().dropTable(u"nobala_f"_s);
    EXPECT_TRUE(reader::nobalaIndex(books(), u"الصحابة"_s).empty());
}
