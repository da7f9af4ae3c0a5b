#include "core/books/BookFixture.h"

#include "core/books/BookCursor.h"
#include "core/books/Books.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::books::BookCursor;
using core::books::NumberMove;

namespace {

class BookCursorTest : public ::testing::Test
{
protected:
    BookCursor cursor(const QString &table) { return BookCursor(*books, table); }

    std::shared_ptr<db::Database> books = fixtureBooks();
};

QString idOf(const BookCursor &c)
{
    return c.current().id;
}

} // namespace

TEST_F(BookCursorTest, MovesByRecordStopAtBothEnds)
{
    BookCursor c = cursor(u"kutub"_s);
    EXPECT_EQ(idOf(c), u"1"_s);
    const std::vector<std::pair<void (BookCursor::*)(), const char *>> steps{
        {&BookCursor::previous, "1"}, {&BookCursor::next, "2"},     {&BookCursor::last, "6"},
        {&BookCursor::next, "6"},     {&BookCursor::previous, "5"}, {&BookCursor::first, "1"},
    };
    for (const auto &[move, expected] : steps) {
        (c.*move)();
        EXPECT_EQ(idOf(c), QString::fromLatin1(expected));
    }
}

TEST_F(BookCursorTest, EmptyBookHasNoRecordAndDoesNotMove)
{
    BookCursor c = cursor(u"faregh"_s);
    EXPECT_TRUE(c.isEmpty());
    c.next();
    c.last();
    c.previous();
    EXPECT_EQ(idOf(c), QString());
    EXPECT_TRUE(c.current().com.has_value()); // shown as an empty chain, not a missing one
    EXPECT_FALSE(c.goToId(1));
    EXPECT_EQ(c.goToNumber(u"1"_s, QString()), NumberMove::NoSuchNumber);
    EXPECT_TRUE(c.goToPartPage(u"1"_s, QString()));
}

TEST_F(BookCursorTest, MissingTableFailsWithTheEnginesNumber)
{
    try {
        cursor(u"nosuch"_s);
        FAIL() << "opened a missing table";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrorCode::TableNotFound);
    }
}

TEST_F(BookCursorTest, GoesToAnIdOnlyWhenItIsAWholeNumberOfARecord)
{
    struct Case
    {
        QVariant id;
        bool found;
        const char *shown;
    };
    const Case cases[] = {
        {4, true, "4"},           {u"5"_s, true, "5"},    {u" 3 "_s, true, "3"}, {u"003"_s, true, "3"},
        {99, false, "2"},         {u"2.5"_s, false, "2"}, {u"x"_s, false, "2"},  {u"4 or 1=1"_s, false, "2"},
        {QVariant(), false, "2"}, {u""_s, false, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString());
        BookCursor b = cursor(u"kutub"_s);
        b.next(); // a failed search keeps the record that was current
        EXPECT_EQ(b.goToId(c.id), c.found);
        EXPECT_EQ(idOf(b), QString::fromLatin1(c.shown));
        // Found through the book's id index: the id column is not read.
        EXPECT_FALSE(b.rs_book().isColumnRead(u"id"_s));
    }
}

TEST_F(BookCursorTest, HadithNumberWalksThroughRecordsSharingIt)
{
    // Records 2, 3 and 5 carry number "2"; 6 has none.
    BookCursor c = cursor(u"kutub"_s);
    struct Step
    {
        QString typed;
        NumberMove move;
        const char *shown;
    };
    const Step steps[] = {
        {u"abc"_s, NumberMove::Ignored, "1"},
        {u""_s, NumberMove::Ignored, "1"},
        {u"2"_s, NumberMove::Found, "2"}, // another number: from the start
        {u"2"_s, NumberMove::Found, "3"}, // the shown number: further on
        {u"2"_s, NumberMove::Found, "5"},
        {u"2"_s, NumberMove::NoOtherWithNumber, "5"}, // no wrap-around
        {u" 2"_s, NumberMove::Found, "2"},            // not exactly the shown text: from the start
        {u"77"_s, NumberMove::NoSuchNumber, "2"},
        {u"3 "_s, NumberMove::Found, "4"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        EXPECT_EQ(c.goToNumber(s.typed, c.current().num), s.move);
        EXPECT_EQ(idOf(c), QString::fromLatin1(s.shown));
    }
}

TEST_F(BookCursorTest, PartAndPageUseWhatIsTypedAndKeepTheRecordWhenNothingMatches)
{
    struct Case
    {
        QString part;
        QString page;
        bool searched;
        const char *shown;
    };
    const Case cases[] = {
        {u"2"_s, u""_s, true, "3"},       // first record of part 2
        {u""_s, u"6"_s, true, "2"},       // first page 6 in any part
        {u"2"_s, u"6"_s, true, "3"},      // that page of that part
        {u" 2 "_s, u" 7"_s, true, "4"},   // blanks around are dropped
        {u"2'"_s, u""_s, true, "5"},      // an apostrophe is a character like any other
        {u"جزء"_s, u"صفحة"_s, true, "1"}, // placeholders match nothing
        {u"9"_s, u"9"_s, true, "1"},      {u""_s, u""_s, false, "1"},
    };
    // Finds prepared ahead (as a reader prepares them while its first record
    // is read) answer as finds that read their columns themselves.
    for (const bool prepared : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QString(c.part + u'/' + c.page).toStdString() + (prepared ? " prepared" : ""));
            BookCursor b = cursor(u"kutub"_s);
            if (prepared)
                b.prepareFinds();
            EXPECT_EQ(b.goToPartPage(c.part, c.page), c.searched);
            EXPECT_EQ(idOf(b), QString::fromLatin1(c.shown));
        }
    }
}

TEST_F(BookCursorTest, SectionAndChapterAndIndexEntry)
{
    struct Case
    {
        QString section;
        QString chapter;
        bool searched;
        const char *shown;
    };
    const Case cases[] = {
        {u"كتاب العلم"_s, u""_s, true, "3"},
        {u"كتاب الإيمان"_s, u"باب الأول"_s, true, "1"},
        {u"كتاب العلم"_s, u"باب الكتابة"_s, true, "6"},
        {u"كتاب العلم"_s, u"باب 'السؤال'"_s, true, "3"},
        {u"كتاب 'الأدب'"_s, u""_s, true, "5"},
        {u"كتاب العلم"_s, u"باب الأول"_s, true, "2"}, // no such pair: stays
        {u""_s, u"باب الأول"_s, false, "2"},
    };
    for (const bool prepared : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QString(c.section + u'/' + c.chapter).toStdString() + (prepared ? " prepared" : ""));
            BookCursor b = cursor(u"kutub"_s);
            if (prepared)
                b.prepareFinds();
            b.next();
            EXPECT_EQ(b.goToSection(c.section, c.chapter), c.searched);
            EXPECT_EQ(idOf(b), QString::fromLatin1(c.shown));
        }
    }

    // A preparation that cannot read leaves the failure to the find, which reports it.
    BookCursor gone = cursor(u"kutub"_s);
    books->exec(u"DROP TABLE kutub"_s);
    EXPECT_NO_THROW(gone.prepareFinds());
    EXPECT_THROW(gone.goToSection(u"كتاب العلم"_s, {}), db::Error);

    BookCursor n = cursor(u"nobala"_s);
    EXPECT_TRUE(n.goToIndexEntry(u"1"_s, u"012"_s)); // "012" is page 12
    EXPECT_EQ(idOf(n), u"2"_s);
    EXPECT_FALSE(n.goToIndexEntry(u"9"_s, u"x"_s));
    EXPECT_EQ(idOf(n), u"2"_s);
}

TEST(LeadingNumber, WrittenBackAsPlainDecimal)
{
    const std::pair<const char *, const char *> cases[] = {
        {"012", "12"}, {" 7", "7"}, {"x", "0"}, {"", "0"}, {"3a", "3"}, {"1.5", "1.5"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(core::books::leadingNumberText(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(BookCursorTest, OnlyTablesListedInAllbooksAreBooks)
{
    db::Database &db = *books;
    EXPECT_TRUE(core::books::isLibraryBook(db, u"kutub"_s));
    EXPECT_FALSE(core::books::isLibraryBook(db, u"yatim"_s));  // a table, but no book
    EXPECT_FALSE(core::books::isLibraryBook(db, u"nosuch"_s)); // listed nowhere
    EXPECT_FALSE(core::books::isLibraryBook(db, u""_s));
    EXPECT_FALSE(core::books::isLibraryBook(db, u"kutub' --"_s));
}
