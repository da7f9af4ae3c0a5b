/*
 * Tests the comments layer over an in-memory table one. CommentStore finds, adds, changes and
 * removes one comment per record key, made of book table and id. CommentEditor turns an opened
 * record and typed text into a Saved outcome. listComments and readCommentedRecord pair comments
 * with their book's title and record text, and BookCard steps through allbooks rows. The helpers
 * build the table with the library's own function and read back every row in table order. This
 * lets each test check that only the intended row changed.
 */
#include "core/comments/Comments.h"
#include "core/books/BookCard.h"
#include "core/books/BookFixture.h"
#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/comments/CommentEditor.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using core::comments::Comment;
using core::comments::CommentEditor;
using Saved = core::comments::CommentEditor::Saved;

namespace {

// Table `one` as the start-up creates it, in memory.
std::unique_ptr<db::Database> commentsDb()
{
    auto db = db::Database::memory();
    core::books::createCommentsTable(*db);
    return db;
}

// Inserts bypass the store, so tests can set up rows the store would refuse, such as two comments
// with one key.
void insert(db::Database &db, qint64 id, const QString &table, const QString &text)
{
    db.exec(u"insert into one (idcom, myrefcom, comcom) values (?, ?, ?)"_s, {id, table, text});
}

std::vector<Comment> rows(db::Database &db)
{
    return core::comments::CommentStore(db).all();
}

// Writes that reach the table fail; reading still works.
void failWrites(db::Database &db)
{
    // One BEFORE trigger per write statement aborts through RAISE. Every write the store makes
    // then fails inside the engine, while SELECT still works.
    for (const char *op : {"INSERT", "UPDATE", "DELETE"})
        db.exec(u"CREATE TRIGGER refuse_"_s + QString::fromLatin1(op) + u" BEFORE "_s +
                QString::fromLatin1(op) + u" ON one BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
}

} // namespace

TEST(CommentStore, OneCommentPerRecordFoundByItsKey)
{
    auto db = commentsDb();
    insert(*db, 7, u"bukhari_s"_s, u"أ"_s);
    insert(*db, 7, u"muslim_s"_s, u"ب"_s);
    insert(*db, 8, u"bukhari_s"_s, u"ج"_s);
    core::comments::CommentStore store(*db);

    // find compares the table without Latin case and the id exactly. A missing id or book gives an
    // empty optional.
    EXPECT_EQ(store.find(u"bukhari_s"_s, 7), (Comment{7, u"bukhari_s"_s, u"أ"_s}));
    EXPECT_EQ(store.find(u"BUKHARI_S"_s, 7)->comcom, u"أ"_s); // book tables are Latin case-blind
    EXPECT_FALSE(store.find(u"bukhari_s"_s, 9));
    EXPECT_FALSE(store.find(u"nobala"_s, 7));

    // A record with a comment gets no second one, in any spelling of its book.
    EXPECT_FALSE(store.add(u"bukhari_s"_s, 7, u"ثان"_s));
    // A key already present under any Latin spelling makes add return false, without throwing.
    EXPECT_FALSE(store.add(u"Bukhari_S"_s, 7, u"ثان"_s));
    EXPECT_TRUE(store.add(u"bukhari_s"_s, 9, u"د"_s));

    // change stores the text as given, blanks included, and returns false when no row has the key.
    // remove returns false the second time because the row is gone.
    EXPECT_TRUE(store.change(u"bukhari_s"_s, 7, u"  جديد "_s));
    EXPECT_FALSE(store.change(u"bukhari_s"_s, 10, u"x"_s));
    EXPECT_TRUE(store.remove(u"bukhari_s"_s, 8));
    EXPECT_FALSE(store.remove(u"bukhari_s"_s, 8));

    // The comments of other records and books are untouched, in table order.
    EXPECT_EQ(rows(*db), (std::vector<Comment>{{7, u"bukhari_s"_s, u"  جديد "_s},
                                               {7, u"muslim_s"_s, u"ب"_s},
                                               {9, u"bukhari_s"_s, u"د"_s}}));
}

TEST(CommentStore, AnOldFileWithTwoRowsOfOneKeyChangesTheFirst)
{
    // Two rows with one key can only arrive through direct inserts. find, change and remove all
    // act on the first row in table order and leave the second alone.
    auto db = commentsDb();
    insert(*db, 3, u"adab_m"_s, u"الأول"_s);
    insert(*db, 3, u"adab_m"_s, u"الثاني"_s);
    core::comments::CommentStore store(*db);
    EXPECT_EQ(store.find(u"adab_m"_s, 3)->comcom, u"الأول"_s);
    EXPECT_TRUE(store.change(u"adab_m"_s, 3, u"معدل"_s));
    EXPECT_EQ(rows(*db)[0].comcom, u"معدل"_s);
    EXPECT_EQ(rows(*db)[1].comcom, u"الثاني"_s);
    EXPECT_TRUE(store.remove(u"adab_m"_s, 3));
    EXPECT_EQ(rows(*db), (std::vector<Comment>{{3, u"adab_m"_s, u"الثاني"_s}}));
}

TEST(CommentStore, KeysFromDataAreBoundNeverSpliced)
{
    auto db = commentsDb();
    // The SQL-like value must be bound, not spliced. It matches nothing, and once added it is
    // stored and found as literal text.
    const QString odd = u"x' or '1'='1"_s;
    insert(*db, 1, u"kutub"_s, u"أ"_s);
    core::comments::CommentStore store(*db);
    EXPECT_FALSE(store.find(odd, 1));
    EXPECT_FALSE(store.remove(odd, 1));
    EXPECT_TRUE(store.add(odd, 1, u"ب"_s));
    EXPECT_EQ(store.find(odd, 1)->myrefcom, odd);
    EXPECT_EQ(rows(*db).size(), 2u);
}

TEST(CommentStore, AFailedWriteThrowsAndChangesNothing)
{
    auto db = commentsDb();
    insert(*db, 1, u"kutub"_s, u"أ"_s);
    // Each write throws db::Error, and the table keeps only the row inserted before the triggers.
    failWrites(*db);
    core::comments::CommentStore store(*db);
    EXPECT_THROW(store.add(u"kutub"_s, 2, u"ب"_s), db::Error);
    EXPECT_THROW(store.change(u"kutub"_s, 1, u"ب"_s), db::Error);
    EXPECT_THROW(store.remove(u"kutub"_s, 1), db::Error);
    EXPECT_EQ(rows(*db), (std::vector<Comment>{{1, u"kutub"_s, u"أ"_s}}));
}

// The editor's Save for the shown record (kutub, 2), with a comment of
// another record of the book and one of the same id in another book.
TEST(CommentEditor, SaveRules)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored; // the record's comment before
        bool marked;                   // what the marker showed at the opening
        QString typed;
        Saved saved;
        std::optional<QString> after; // the record's comment after
    };
    // Without an edit key, typed text loses spaces at its ends and is added, and spaces alone save
    // nothing. With a key, text is stored as typed, and blanks or empty text delete. A line break
    // counts as text either way. When the marker disagrees with the table, the table decides: an
    // existing but unmarked comment blocks a second one, and a marked record without one gets it
    // added.
    const Case cases[] = {
        {"none, empty", {}, false, u""_s, Saved::Nothing, {}},
        {"none, blanks", {}, false, u"   "_s, Saved::Nothing, {}},
        {"none, text in blanks", {}, false, u"  x  "_s, Saved::Added, u"x"_s},
        {"none, a line break", {}, false, u"\n"_s, Saved::Added, u"\n"_s},
        {"none, tabs stay", {}, false, u" \tx\t "_s, Saved::Added, u"\tx\t"_s},
        {"comment, new text as typed", u"قديم"_s, true, u"  جديد  "_s, Saved::Changed, u"  جديد  "_s},
        {"comment, blanks delete", u"قديم"_s, true, u"    "_s, Saved::Deleted, {}},
        {"comment, emptied", u"قديم"_s, true, u""_s, Saved::Deleted, {}},
        {"comment, a line break", u"قديم"_s, true, u"\n"_s, Saved::Changed, u"\n"_s},
        {"stale black marker", u"قديم"_s, false, u"ثان"_s, Saved::AlreadyCommented, u"قديم"_s},
        {"stale red marker", {}, true, u"جديد"_s, Saved::Added, u"جديد"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto db = commentsDb();
        // Each case also holds a comment on kutub record 5 and one on wahid record 2, which are
        // checked afterwards to stay untouched.
        insert(*db, 5, u"kutub"_s, u"غيره"_s);
        if (c.stored)
            insert(*db, 2, u"kutub"_s, *c.stored);
        insert(*db, 2, u"wahid"_s, u"كتاب آخر"_s);
        core::comments::CommentStore store(*db);
        CommentEditor editor(store);

        // The stored text is shown, and editing() is true, only when the marker was set and a
        // comment exists. new_id and new_ref take the opened record in every case.
        const QString shown = editor.open(2, u"kutub"_s, c.marked);
        EXPECT_EQ(shown, c.marked && c.stored ? *c.stored : QString());
        EXPECT_EQ(editor.editing(), c.marked && c.stored.has_value());
        EXPECT_EQ(editor.new_id, 2);
        EXPECT_EQ(editor.new_ref, u"kutub"_s);
        EXPECT_EQ(editor.save(c.typed), c.saved);

        const std::optional<Comment> after = store.find(u"kutub"_s, 2);
        EXPECT_EQ(after.has_value(), c.after.has_value());
        if (after && c.after) {
            EXPECT_EQ(after->comcom, *c.after);
        }
        EXPECT_EQ(store.find(u"kutub"_s, 5)->comcom, u"غيره"_s);
        EXPECT_EQ(store.find(u"wahid"_s, 2)->comcom, u"كتاب آخر"_s);
        // Two neighbouring rows plus at most one for (kutub, 2), so no save leaves a second
        // comment on the shown record.
        EXPECT_EQ(rows(*db).size(), 2u + (after ? 1u : 0u)); // never a second comment
    }
}

TEST(CommentEditor, EveryOpeningStartsWithoutAnEditKey)
{
    auto db = commentsDb();
    insert(*db, 2, u"kutub"_s, u"أ"_s);
    core::comments::CommentStore store(*db);
    CommentEditor editor(store);
    // Opening a marked record that has a comment sets edit_id and edit_ref to that record.
    editor.open(2, u"kutub"_s, true);
    EXPECT_TRUE(editor.editing());
    EXPECT_EQ(editor.edit_id, 2);
    EXPECT_EQ(editor.edit_ref, u"kutub"_s);

    // Opening again without the marker clears that key. Save then adds a comment to record 3 and
    // leaves record 2's comment as it was.
    editor.open(3, u"kutub"_s, false);
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(editor.save(u"ب"_s), Saved::Added);
    EXPECT_EQ(store.find(u"kutub"_s, 2)->comcom, u"أ"_s);
    EXPECT_EQ(store.find(u"kutub"_s, 3)->comcom, u"ب"_s);

    // The key counts as set only with a table and an id other than 0.
    editor.reset();
    // After reset, an id of 0 or an empty table alone each leave editing() false.
    for (const auto &[id, table] : {std::pair{0, u"kutub"_s}, std::pair{2, QString()}}) {
        editor.Hold_data(id, table);
        EXPECT_FALSE(editor.editing());
    }
}

TEST(CommentsList, RowsTakeTheirBooksReference)
{
    auto db = commentsDb();
    insert(*db, 1, u"kutub"_s, u"أ"_s);
    insert(*db, 1, u"yatim"_s, u"ب"_s); // a table allbooks does not list
    insert(*db, 1, u"quran"_s, u"ج"_s);
    insert(*db, 2, u"WAHID"_s, u"د"_s);
    insert(*db, 3, u"Quran"_s, u"هـ"_s); // only "quran" exactly is the Qur'an
    const core::comments::CommentStore store(*db);
    const auto books = fixtureBooks();
    // Rows come out in table order, each with a reference from the book titles. yatim, which
    // allbooks lacks, gets an empty reference, and quran gets the fixed Qur'an title. WAHID gets
    // wahid's title. Quran gets the Short name, since only the exact name quran is replaced. The
    // comment keeps its table spelled as stored.
    const std::vector<core::comments::ListedComment> listed =
        core::comments::listComments(store, core::books::BookTitles::read(*books));
    ASSERT_EQ(listed.size(), 5u);
    const QString references[] = {u"الكتب"_s, QString(), u"القرآن الكريم"_s, u"الواحد"_s, u"المصحف الشريف"_s};
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].reference, references[i]);
    }
    EXPECT_EQ(listed[3].comment, (Comment{2, u"WAHID"_s, u"د"_s}));
}

TEST(CommentsList, TheRecordPane)
{
    const auto books = fixtureBooks();
    struct Case
    {
        const char *name;
        QString table;
        qint64 id;
        core::comments::CommentedRecord::State state;
        QString pane;
    };
    using State = core::comments::CommentedRecord::State;
    const QString heading = u"نص الكتاب : "_s;
    // The pane is the heading, a newline, com, a space and the hadith. Record 1 shows # turned
    // into a line break and $ dropped, and record 2 shows the & and ^ marks dropped. A missing
    // record, or a table that is not a listed book, gives a notice instead.
    const Case cases[] = {
        {"chain and markers", u"kutub"_s, 2, State::Found, heading + u"\n نص أحمر و أزرق"_s},
        {"line breaks", u"kutub"_s, 1, State::Found, heading + u"\nحدثنا مالك أول\nثانثالث"_s},
        {"Latin case of the table", u"KUTUB"_s, 3, State::Found,
         heading + u"\n العلم نور والعلم حياة وفي العلم شفاء"_s},
        {"missing record", u"kutub"_s, 99, State::Missing,
         heading + u"\n"_s + core::comments::missingRecordNotice()},
        {"table not in allbooks", u"yatim"_s, 1, State::NotABook,
         heading + u"\n"_s + core::comments::notABookNotice()},
        {"no such table", u"x' or '1'='1"_s, 1, State::NotABook,
         heading + u"\n"_s + core::comments::notABookNotice()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const core::comments::CommentedRecord r =
            core::comments::readCommentedRecord(books.get(), c.table, c.id);
        EXPECT_EQ(r.state, c.state);
        const text::RichText pane = core::comments::commentedRecordPane(r);
        EXPECT_EQ(pane.text(), c.pane);
        // The heading up to its colon is blue, the rest in the pane's colour.
        EXPECT_EQ(pane.colourAt(0), text::colours::Blue);
        EXPECT_EQ(pane.colourAt(heading.indexOf(u':')), text::colours::Blue);
        EXPECT_EQ(pane.colourAt(heading.size()), text::colours::Default);
    }
    // With no database, readCommentedRecord still answers, with NotABook.
    EXPECT_EQ(core::comments::readCommentedRecord(nullptr, u"kutub"_s, 1).state, State::NotABook);
}

namespace {

// allbooks with the card's fields: a full row, a row of NULLs and numbers,
// and a last row.
std::unique_ptr<db::Database> cardBooks()
{
    auto db = db::Database::memory();
    // allbooks here holds type, secret and then the ten BookCard fields, twelve columns in all,
    // matching the twelve placeholders below.
    std::vector<db::FieldDef> fields{{u"type"_s, db::FieldType::Text, 1},
                                     {u"secret"_s, db::FieldType::Text, 50}};
    for (const QString &f : core::books::BookCard::fields())
        fields.push_back({f, db::FieldType::Text});
    db->createTable(u"allbooks"_s, fields);
    const QString insert = u"insert into allbooks values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    db->exec(insert, {u"h"_s, u"bukhari_s"_s, u"مختصر البخاري"_s, u"البخاري"_s, u"194"_s, u"256"_s, u"2"_s,
                      u"دمشق"_s, u"دار الزمركي"_s, u"2"_s, u"1420"_s, u"لجنة"_s});
    const QVariant null;
    // This row mixes NULLs, an empty string and integers, so the test can check that view turns
    // each into text or an empty string.
    db->exec(insert,
             {u"m"_s, u"quran"_s, u"القرآن الكريم"_s, null, null, null, 1, u""_s, null, null, 1419, null});
    db->exec(insert, {u"h"_s, u"adab_m"_s, u"الأدب المفرد"_s, u"البخاري"_s, null, null, null, null, null,
                      null, null, null});
    return db;
}

} // namespace

TEST(BookCard, FieldsOfTheChosenBook)
{
    auto db = cardBooks();
    core::books::BookCard card(*db);
    // fields and labels are parallel lists, ten entries each.
    ASSERT_EQ(core::books::BookCard::fields().size(), 10);
    ASSERT_EQ(core::books::BookCard::labels().size(), 10);
    EXPECT_EQ(card.secret(), u"bukhari_s"_s); // opened at the first row

    card.goto_book(u"quran"_s);
    // NULL and the empty string both show as empty, and the integers 1 and 1419 show as their
    // digits.
    EXPECT_EQ(card.view(), (QStringList{u"القرآن الكريم"_s, {}, {}, {}, u"1"_s, {}, {}, {}, u"1419"_s, {}}));
    // goto_book matches secret without Latin case, and secret() returns the row's stored spelling.
    card.goto_book(u"ADAB_M"_s);
    EXPECT_EQ(card.secret(), u"adab_m"_s);
    card.goto_book(u"bukhari_s"_s);
    EXPECT_EQ(card.view(), (QStringList{u"مختصر البخاري"_s, u"البخاري"_s, u"194"_s, u"256"_s, u"2"_s,
                                        u"دمشق"_s, u"دار الزمركي"_s, u"2"_s, u"1420"_s, u"لجنة"_s}));

    // An unknown name keeps the row current before: the first one, on a new card.
    core::books::BookCard fresh(*db);
    // A name that matches nothing, here a quoted SQL-like one, leaves the card on its current row,
    // which is the first row on a new card.
    fresh.goto_book(u"nothing' or '1'='1"_s);
    EXPECT_EQ(fresh.secret(), u"bukhari_s"_s);
}

TEST(BookCard, TheButtonsMovesAndTheirEnds)
{
    auto db = cardBooks();
    struct Case
    {
        const char *name;
        const char *from;
        bool next; // "الكتاب السابق" (true) or "الكتاب التالي"
        const char *to;
    };
    // nextRow steps to the following row and previousRow to the row before. Each stays put at its
    // end of the table instead of wrapping.
    const Case cases[] = {
        {"previous-captioned goes to the following row", "bukhari_s", true, "quran"},
        {"and again", "quran", true, "adab_m"},
        {"stays on the last row", "adab_m", true, "adab_m"},
        {"next-captioned goes to the row before", "adab_m", false, "quran"},
        {"stays on the first row", "bukhari_s", false, "bukhari_s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::books::BookCard card(*db);
        card.goto_book(QString::fromLatin1(c.from));
        if (c.next)
            card.nextRow();
        else
            card.previousRow();
        EXPECT_EQ(card.secret(), QString::fromLatin1(c.to));
    }

    // A book list without rows shows empty fields and does not move.
    auto empty = db::Database::memory();
    // This allbooks has only a secret column and no rows. goto_book and both moves change nothing,
    // and view still returns ten empty strings.
    empty->createTable(u"allbooks"_s, {{u"secret"_s, db::FieldType::Text, 50}});
    core::books::BookCard none(*empty);
    none.goto_book(u"x"_s);
    none.nextRow();
    none.previousRow();
    EXPECT_EQ(none.view(), QStringList(10, QString()));
}
