/*
 * Tests the Recordset cursor over an in-memory database. It covers moves, finds by predicate or by
 * Criterion, the Bof, Eof and NoMatch flags, AddNew, Edit, Update and Delete, Requery, read-only
 * queries, and finds answered by an index. Every test is parameterised on a bool, so the same
 * expectations run once on a recordset opened with Recordset::table and once on one opened with
 * Recordset::tableOnDemand. SetUp rebuilds the five-row book table before each test, so changes
 * never leak between tests. Within one test, changes made through one recordset are seen by
 * recordsets opened later, and several tests rely on that.
 */
#include "db/Recordset.h"
#include "DbTestUtil.h"
#include "db/Database.h"

#include <gtest/gtest.h>

using namespace db;
using dbtest::errorOf;
using namespace Qt::StringLiterals;

namespace {

// Every case runs twice: on rows read up front and on a table read on demand
// (rowids at opening, rows and columns when asked for), which must act alike.
class RecordsetTest : public ::testing::TestWithParam<bool>
{
protected:
    // Row 2 holds a NULL txt and row 3 an empty one, for the NULL tests. Row 4 has the
    // numeric-looking num '012' and an Arabic txt, for the text, number and diacritic criteria.
    // The id column is the one the index tests treat as indexed, unlike the id of the plain table
    // made there.
    void SetUp() override
    {
        // A fresh in-memory database for every test, so inserts, deletes and indexes made by one
        // test are gone in the next.
        db = Database::memory();
        db->createTable(u"book"_s, {{u"id"_s, FieldType::Long, 0, false, true},
                                    {u"num"_s, FieldType::Text, 10},
                                    {u"txt"_s, FieldType::Memo}});
        const QVariantList rows[] = {
            {1, u"1"_s, u"one"_s},  {2, u"2"_s, QVariant()},
            {3, u"3"_s, u""_s},     {4, u"012"_s, u"صلى الله عليه وسلم"_s},
            {5, u"5"_s, u"Five"_s},
        };
        for (const QVariantList &r : rows)
            db->exec(u"INSERT INTO book (id, num, txt) VALUES (?, ?, ?)"_s, r);
    }

    // Only an unfiltered open follows the parameter. A filtered open always goes through
    // Recordset::table, so filtered cases check the up-front path in both runs.
    std::unique_ptr<Recordset> open(const QString &where = {}, const QVariantList &binds = {})
    {
        if (where.isEmpty())
            return openTable(u"book"_s);
        return Recordset::table(*db, u"book"_s, where, binds);
    }
    std::unique_ptr<Recordset> openTable(const QString &table)
    {
        // The parameter true selects tableOnDemand; INSTANTIATE_TEST_SUITE_P names that run
        // OnDemand.
        return GetParam() ? Recordset::tableOnDemand(*db, table) : Recordset::table(*db, table);
    }

    // Reading a field with no current row raises NoCurrentRecord, which is how cases with id 0 are
    // checked.
    static QVariant currentId(const Recordset &rs) { return rs.value(u"id"_s); }

    std::unique_ptr<Database> db;
};

// One scripted action on a freshly opened recordset, and the state expected after it. The flags
// default to false, and only the cases written with designated initializers set them.
struct MoveCase
{
    const char *name;
    std::function<void(Recordset &)> act;
    int id; // id of the current row; 0 when there is none
    bool eof = false;
    bool bof = false;
    bool noMatch = false;
};

} // namespace

TEST_P(RecordsetTest, MovesAndFinds)
{
    using R = Recordset;
    // Builds a row predicate for FindFirst and the other finds; it reads id through Row::value, so
    // it works in either loading mode.
    const auto idIs = [](int id) {
        return [id](const R::Row &row) { return row.value(u"id"_s).toInt() == id; };
    };
    const auto idBelow = [](int id) {
        return [id](const R::Row &row) { return row.value(u"id"_s).toInt() < id; };
    };
    // The rows are ids 1 to 5 in that order, and a fresh recordset starts on id 1. Each expected
    // id below follows from walking those positions.
    const std::vector<MoveCase> cases = {
        {"open: first row current", [](R &) {}, 1},
        {"MoveLast", [](R &rs) { rs.MoveLast(); }, 5},
        {.name = "MoveNext from last: EOF",
         .act =
             [](R &rs) {
                 rs.MoveLast();
                 rs.MoveNext();
             },
         .id = 0,
         .eof = true,
         .bof = false},
        {"MovePrevious from EOF: last",
         [](R &rs) {
             rs.MoveLast();
             rs.MoveNext();
             rs.MovePrevious();
         },
         5},
        {.name = "MovePrevious from first: BOF",
         .act = [](R &rs) { rs.MovePrevious(); },
         .id = 0,
         .eof = false,
         .bof = true},
        {"MoveNext from BOF: first",
         [](R &rs) {
             rs.MovePrevious();
             rs.MoveNext();
         },
         1},
        {"MoveFirst from EOF",
         [](R &rs) {
             rs.MoveLast();
             rs.MoveNext();
             rs.MoveFirst();
         },
         1},
        {"setAbsolutePosition", [](R &rs) { rs.setAbsolutePosition(2); }, 3},
        {"FindFirst", [&](R &rs) { rs.FindFirst(idIs(3)); }, 3},
        {.name = "FindNext without match keeps the row",
         .act =
             [&](R &rs) {
                 // FindFirst lands on id 3 at position 2. FindNext looks only at positions 3 and 4
                 // (ids 4 and 5), finds no 3, sets NoMatch and leaves the row on 3.
                 rs.FindFirst(idIs(3));
                 rs.FindNext(idIs(3));
             },
         .id = 3,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {.name = "FindFirst without match keeps the row",
         .act =
             [&](R &rs) {
                 rs.MoveLast();
                 // A failed FindFirst leaves the cursor where it was, here on the last row, rather
                 // than moving to the first.
                 rs.FindFirst(idIs(99));
             },
         .id = 5,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {"FindLast", [&](R &rs) { rs.FindLast(idBelow(3)); }, 2},
        {"FindPrevious",
         [&](R &rs) {
             // FindLast scanning back from id 5 stops at id 2, the last id below 3. FindPrevious
             // then looks before it and finds id 1.
             rs.FindLast(idBelow(3));
             rs.FindPrevious(idBelow(3));
         },
         1},
        {.name = "FindPrevious without match keeps the row",
         .act =
             [&](R &rs) {
                 // From id 1 there is nothing before it, so FindPrevious fails and the cursor
                 // stays on 1.
                 rs.FindFirst(idBelow(3));
                 rs.FindPrevious(idBelow(3));
             },
         .id = 1,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {"FindNext from BOF searches from the first",
         [&](R &rs) {
             // At BOF, FindNext starts its scan at position 0, so id 1 itself can match.
             rs.MovePrevious();
             rs.FindNext(idBelow(3));
         },
         1},
        {.name = "FindNext at EOF finds nothing",
         .act =
             [&](R &rs) {
                 // At EOF nothing lies after the cursor. The find fails and the cursor stays at
                 // EOF, with no current row.
                 rs.MoveLast();
                 rs.MoveNext();
                 rs.FindNext(idBelow(3));
             },
         .id = 0,
         .eof = true,
         .bof = false,
         .noMatch = true},
        {"FindPrevious at EOF searches from the last",
         [&](R &rs) {
             // At EOF, FindPrevious scans from the last row backwards: ids 5, 4 and 3 fail and id
             // 2 matches.
             rs.MoveLast();
             rs.MoveNext();
             rs.FindPrevious(idBelow(3));
         },
         2},
        {"a match clears NoMatch",
         [&](R &rs) {
             rs.FindFirst(idIs(99));
             rs.FindFirst(idIs(2));
         },
         2},
        // Criteria: numbers as numbers, texts as texts, Latin case-blind, field names case-blind.
        {"criterion number",
         [](R &rs) {
             // A number criterion against the Long id column.
             rs.FindFirst(Criterion{u"id"_s, 4});
         },
         4},
        {"criterion number as text",
         [](R &rs) {
             // The field name is matched case-blind, and the text "4" compared with a number
             // column matches id 4.
             rs.FindFirst(Criterion{u"ID"_s, u"4"_s});
         },
         4},
        {.name = "criterion text compares as text",
         .act =
             [](R &rs) {
                 rs.MoveLast();
                 // The text "12" is compared as text, so it does not equal '012'. MoveLast first
                 // shows the failed find did not move the cursor off id 5.
                 rs.FindFirst(Criterion{u"num"_s, u"12"_s});
             },
         .id = 5,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {"criterion text against a number",
         [](R &rs) {
             // The number 12 against the text column num compares numerically, so only '012' (row
             // 4) matches; '1', '2', '3' and '5' do not.
             rs.FindFirst(Criterion{u"num"_s, 12});
         },
         4},
        {"criterion Latin case-blind",
         [](R &rs) {
             rs.FindFirst(Criterion{u"txt"_s, u"FIVE"_s});
         },
         5},
        {"criterion Arabic exact",
         [](R &rs) {
             rs.FindFirst(Criterion{u"txt"_s, u"صلى الله عليه وسلم"_s});
         },
         4},
        {.name = "criterion Arabic diacritics count",
         .act =
             [](R &rs) {
                 // An added diacritic on the first letter makes the texts differ. The cursor stays
                 // on id 1, where the recordset opened.
                 rs.FindFirst(Criterion{u"txt"_s, u"صَلى الله عليه وسلم"_s});
             },
         .id = 1,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {"criterion empty text finds the empty, not the NULL",
         [](R &rs) {
             // The empty text matches row 3 only; row 2's NULL txt does not equal it.
             rs.FindFirst(Criterion{u"txt"_s, u""_s});
         },
         3},
        {.name = "criterion NULL matches nothing",
         .act =
             [](R &rs) {
                 // A NULL criterion matches no row, not even row 2, whose txt is NULL.
                 rs.FindFirst(Criterion{u"txt"_s, QVariant()});
             },
         .id = 1,
         .eof = false,
         .bof = false,
         .noMatch = true},
        {"FindNext criterion",
         [](R &rs) {
             // FindNext starts after the current row (id 1), so it reaches id 5 with num '5'.
             rs.FindNext(Criterion{u"num"_s, u"5"_s});
         },
         5},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own recordset, so the actions of earlier cases do not carry over.
        auto rs = open();
        c.act(*rs);
        EXPECT_EQ(rs->Eof(), c.eof);
        EXPECT_EQ(rs->Bof(), c.bof);
        EXPECT_EQ(rs->NoMatch(), c.noMatch);
        // An id of 0 means the case expects no current row, so reading id must fail.
        if (c.id)
            EXPECT_EQ(currentId(*rs).toInt(), c.id);
        else
            EXPECT_EQ(errorOf([&] { currentId(*rs); }), ErrorCode::NoCurrentRecord);
    }
}

// Stepping one place past either end is allowed and only sets EOF or BOF; a second step beyond
// that is an error. Valid positions are 0 to 4 for five rows, so 5 is rejected as an argument.
// Unknown field names fail in value() and in a criterion alike.
TEST_P(RecordsetTest, MovesPastTheEndsAreErrors)
{
    auto rs = open();
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(5); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(errorOf([&] { rs->value(u"nope"_s); }), ErrorCode::FieldNotFound);
    EXPECT_EQ(errorOf([&] { rs->FindFirst(Criterion{u"nope"_s, 1}); }), ErrorCode::FieldNotFound);
}

TEST_P(RecordsetTest, EmptyRecordset)
{
    // No id is above 100, so the recordset is empty from the start: both flags are set and the
    // position is -1.
    auto rs = open(u"id > ?"_s, {100});
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    for (const auto &move : std::vector<std::function<void()>>{
             [&] { rs->MoveFirst(); }, [&] { rs->MoveLast(); }, [&] { rs->MoveNext(); },
             [&] { rs->MovePrevious(); }, [&] { rs->value(u"id"_s); }, [&] { rs->Edit(); },
             [&] { rs->Delete(); }})
        EXPECT_EQ(errorOf(move), ErrorCode::NoCurrentRecord);
    // On an empty recordset a find does not throw; it returns false and sets NoMatch.
    EXPECT_FALSE(rs->FindFirst(Criterion{u"id"_s, 1}));
    EXPECT_TRUE(rs->NoMatch());
    // The field list comes from the table even when no row was read.
    EXPECT_EQ(rs->fields(), (QStringList{u"id"_s, u"num"_s, u"txt"_s}));
}

TEST_P(RecordsetTest, NullIsKeptApartFromEmptyText)
{
    // Row 2 has a NULL txt and row 3 an empty one; value() keeps them apart while text() turns
    // NULL into "".
    auto rs = open();
    rs->FindFirst(Criterion{u"id"_s, 2});
    EXPECT_TRUE(rs->value(u"txt"_s).isNull());
    EXPECT_EQ(rs->text(u"txt"_s), u""_s);
    rs->FindFirst(Criterion{u"id"_s, 3});
    EXPECT_FALSE(rs->value(u"txt"_s).isNull());
    EXPECT_EQ(rs->value(u"txt"_s).toString(), u""_s);

    // Both survive a round trip through AddNew.
    rs->AddNew();
    rs->setValue(u"id"_s, 10);
    // An invalid QVariant is stored as NULL. A default QString is stored as empty text, and the
    // checks after Requery confirm that txt is not NULL.
    rs->setValue(u"num"_s, QVariant());
    rs->setValue(u"txt"_s, QString());
    rs->Update();
    // Requery reloads from the table, so the values checked come from storage and not from the
    // edit buffer.
    rs->Requery();
    ASSERT_TRUE(rs->FindFirst(Criterion{u"id"_s, 10}));
    EXPECT_TRUE(rs->value(u"num"_s).isNull());
    EXPECT_FALSE(rs->value(u"txt"_s).isNull());
}

TEST_P(RecordsetTest, AddedRowJoinsAndCurrentRowStays)
{
    // Only ids 4 and 5 pass the filter; MoveNext puts the cursor on 5.
    auto rs = open(u"id >= ?"_s, {4});
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveNext();
    rs->AddNew();
    EXPECT_TRUE(rs->value(u"id"_s).isNull()); // the new row's buffer
    rs->setValue(u"ID"_s, 1);                 // outside the filter, still joins
    rs->setValue(u"txt"_s, u"added"_s);
    rs->Update();
    // After Update the cursor is back on the row that was current before AddNew, not on the added
    // row.
    EXPECT_EQ(currentId(*rs).toInt(), 5);
    EXPECT_EQ(rs->RecordCount(), 3);
    // The added row is appended at position 2, after the two filtered rows, even though its id 1
    // falls outside the filter.
    EXPECT_EQ(rs->LastModified(), 2);
    EXPECT_TRUE(rs->FindFirst(Criterion{u"txt"_s, u"added"_s}));
    EXPECT_EQ(currentId(*rs).toInt(), 1);

    // At EOF the recordset stays at EOF.
    rs->MoveLast();
    rs->MoveNext();
    rs->AddNew();
    rs->setValue(u"id"_s, 7);
    rs->Update();
    EXPECT_TRUE(rs->Eof());
    rs->MovePrevious();
    // MovePrevious from EOF reaches the row just appended, which confirms appends go to the end.
    EXPECT_EQ(currentId(*rs).toInt(), 7);

    // A row with no value set takes the table's defaults (NULL here).
    rs->AddNew();
    rs->Update();
    // The rows are now 4, 5, 1, 7 and the default row, so there are five.
    EXPECT_EQ(rs->RecordCount(), 5);
    // LastModified is a position, so it can be passed straight to setAbsolutePosition to reach the
    // row added last.
    rs->setAbsolutePosition(rs->LastModified());
    EXPECT_TRUE(rs->value(u"id"_s).isNull());

    // Values come back as stored: a numeric text in a number field is a number.
    rs->AddNew();
    rs->setValue(u"id"_s, u"42"_s);
    rs->Update();
    rs->setAbsolutePosition(rs->LastModified());
    // The text '42' bound into the Long column is stored as a number and read back as a 64-bit
    // integer.
    EXPECT_EQ(rs->value(u"id"_s).metaType().id(), QMetaType::LongLong);
}

TEST_P(RecordsetTest, EditAndDeleteActOnTheRowNotOnItsValues)
{
    // The three rows have identical values and no key. Editing or deleting by value would hit all
    // three, so only acting on the row itself passes.
    db->createTable(u"twins"_s, {{u"a"_s, FieldType::Text}, {u"b"_s, FieldType::Text}});
    for (int i = 0; i < 3; ++i)
        db->exec(u"INSERT INTO twins (a, b) VALUES ('x', 'y')"_s);

    // The table name is matched case-blind.
    auto rs = openTable(u"TWINS"_s);
    rs->MoveNext();
    rs->Edit();
    rs->setValue(u"a"_s, u"changed"_s);
    EXPECT_EQ(rs->value(u"a"_s).toString(), u"changed"_s);
    rs->Update();
    EXPECT_EQ(rs->value(u"a"_s).toString(), u"changed"_s);

    rs->MoveFirst();
    rs->Delete();
    // The deleted row stays current but cannot be read. Neither EOF nor BOF is set, and the count
    // drops at once.
    EXPECT_EQ(errorOf([&] { rs->value(u"a"_s); }), ErrorCode::RecordDeleted);
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveNext(); // to the row after the deleted one
    EXPECT_EQ(rs->value(u"a"_s).toString(), u"changed"_s);

    // A recordset opened after the changes shows what reached the table. The edited second row now
    // comes first, and the third is untouched.
    auto fresh = openTable(u"twins"_s);
    ASSERT_EQ(fresh->RecordCount(), 2);
    EXPECT_EQ(fresh->value(u"a"_s).toString(), u"changed"_s);
    fresh->MoveNext();
    EXPECT_EQ(fresh->value(u"a"_s).toString(), u"x"_s);
}

TEST_P(RecordsetTest, DeleteThenMove)
{
    {
        // The four blocks share the database, so their deletions add up: ids 5, 3 and 1 go in turn
        // before the last block.
        auto rs = open();
        rs->MoveLast();
        rs->Delete();
        rs->MoveNext();
        EXPECT_TRUE(rs->Eof());
        rs->MovePrevious();
        // MovePrevious from EOF skips the deleted id 5 and lands on 4.
        EXPECT_EQ(currentId(*rs).toInt(), 4);
    }
    {
        auto rs = open();
        // Position 2 is id 3. After deleting it, MovePrevious reaches id 2, and a find no longer
        // sees id 3.
        rs->setAbsolutePosition(2);
        rs->Delete();
        rs->MovePrevious();
        EXPECT_EQ(currentId(*rs).toInt(), 2);
        EXPECT_FALSE(rs->FindFirst(Criterion{u"id"_s, 3}));
    }
    {
        // FindNext after Delete starts at the row that followed.
        auto rs = open();
        rs->Delete();
        EXPECT_TRUE(rs->FindNext([](const Recordset::Row &) { return true; }));
        EXPECT_EQ(currentId(*rs).toInt(), 2);
    }
    {
        // Deleting the only row leaves an empty recordset (ids 5, 3 and 1 are gone already).
        auto rs = open(u"id = ?"_s, {2});
        // Only id 2 passes the filter; deleting it leaves both EOF and BOF set.
        rs->Delete();
        EXPECT_TRUE(rs->Eof());
        EXPECT_TRUE(rs->Bof());
        // Of the five rows only id 4 remains in the table.
        EXPECT_EQ(open()->RecordCount(), 1);
    }
}

TEST_P(RecordsetTest, EditStateRules)
{
    auto rs = open();
    // Update, CancelUpdate and setValue all need a prior Edit or AddNew.
    const int noEdit = ErrorCode::UpdateWithoutEdit;
    EXPECT_EQ(errorOf([&] { rs->Update(); }), noEdit);
    EXPECT_EQ(errorOf([&] { rs->CancelUpdate(); }), noEdit);
    EXPECT_EQ(errorOf([&] { rs->setValue(u"txt"_s, 1); }), noEdit);

    rs->Edit();
    rs->setValue(u"txt"_s, u"gone"_s);
    // CancelUpdate drops the buffered change, and the stored value shows again.
    rs->CancelUpdate();
    EXPECT_EQ(rs->text(u"txt"_s), u"one"_s);

    // A move discards a pending edit.
    rs->Edit();
    rs->setValue(u"txt"_s, u"gone"_s);
    rs->MoveNext();
    EXPECT_EQ(errorOf([&] { rs->Update(); }), noEdit);
    // Requery returns to the first row, so the check reads id 1's txt, which the discarded edit
    // never reached.
    rs->Requery();
    EXPECT_EQ(rs->text(u"txt"_s), u"one"_s);

    // A failed Update keeps the edit so it can be mended or cancelled.
    db->exec(u"CREATE UNIQUE INDEX one_num ON book (num)"_s);
    rs->Edit();
    rs->setValue(u"num"_s, u"5"_s);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), ErrorCode::DuplicateKey);
    // After the failed Update the edit is still pending, so setValue works without a new Edit, and
    // '6' is free.
    rs->setValue(u"num"_s, u"6"_s);
    rs->Update();
    EXPECT_EQ(rs->text(u"num"_s), u"6"_s);
}

TEST_P(RecordsetTest, RequeryReloadsAndMovesToTheFirstRow)
{
    auto rs = open();
    rs->MoveLast();
    // The insert goes round the recordset. Its count does not change until Requery, which also
    // moves the cursor from the last row to the first.
    db->exec(u"INSERT INTO book (id) VALUES (6)"_s);
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 6);
    EXPECT_EQ(currentId(*rs).toInt(), 1);
}

TEST_P(RecordsetTest, OrderAndQueries)
{
    // The fifth argument orders the rows, so id 5 comes first.
    auto ordered = Recordset::table(*db, u"book"_s, {}, {}, u"id DESC"_s);
    EXPECT_EQ(currentId(*ordered).toInt(), 5);

    auto q = Recordset::query(
        *db, u"SELECT num, count(*) AS n FROM book WHERE id < ? GROUP BY num ORDER BY num"_s, {3});
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->fields(), (QStringList{u"num"_s, u"n"_s}));
    // Field names come from the SELECT aliases and are looked up case-blind.
    EXPECT_EQ(q->value(u"N"_s).toInt(), 1);
    EXPECT_TRUE(q->FindFirst(Criterion{u"num"_s, u"2"_s}));
    // A recordset over an arbitrary query refuses every write with ReadOnly.
    for (const auto &write :
         std::vector<std::function<void()>>{[&] { q->AddNew(); }, [&] { q->Edit(); }, [&] { q->Delete(); }})
        EXPECT_EQ(errorOf(write), ErrorCode::ReadOnly);
}

TEST_P(RecordsetTest, UnknownTableIsRefused)
{
    // Only names of tables that exist and are listed are accepted. A name carrying a second
    // statement, _dl_meta and SQLite's schema table are all refused.
    EXPECT_EQ(errorOf([&] { Recordset::table(*db, u"nope"_s); }), ErrorCode::TableNotFound);
    EXPECT_EQ(errorOf([&] { Recordset::tableOnDemand(*db, u"nope"_s); }), ErrorCode::TableNotFound);
    EXPECT_EQ(errorOf([&] { Recordset::table(*db, u"book; DROP TABLE book"_s); }), ErrorCode::TableNotFound);
    EXPECT_EQ(errorOf([&] { Recordset::table(*db, u"_dl_meta"_s); }), ErrorCode::TableNotFound);
    EXPECT_EQ(errorOf([&] { Recordset::table(*db, u"sqlite_master"_s); }), ErrorCode::TableNotFound);
    // The refused name ran no statement: book is still there.
    EXPECT_TRUE(db->tableExists(u"book"_s));
}

TEST_P(RecordsetTest, AutoIncrementCounter)
{
    // The sixth flag on id makes the ids counted up by the table, so the two AddNew calls that
    // never set id get 1 and 2.
    db->createTable(u"main"_s,
                    {{u"id"_s, FieldType::Long, 0, false, false, true}, {u"main"_s, FieldType::Text, 50}});
    auto rs = openTable(u"main"_s);
    for (const QString &name : {u"a"_s, u"b"_s}) {
        rs->AddNew();
        rs->setValue(u"main"_s, name);
        rs->Update();
    }
    rs->MoveLast();
    EXPECT_EQ(rs->value(u"id"_s).toInt(), 2);
    // rowId() reports the row's own id; it is not one of the listed fields.
    EXPECT_EQ(rs->rowId(), 2);
    EXPECT_EQ(rs->fields(), (QStringList{u"id"_s, u"main"_s}));
}

// false runs the up-front path and true the on-demand path; the lambda names each run.
INSTANTIATE_TEST_SUITE_P(Loading, RecordsetTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? std::string("OnDemand") : std::string("UpFront");
                         });

// Columns read for every row and rows read by rowid mix: each value is the stored one.
TEST_P(RecordsetTest, ColumnsReadAheadKeepEveryValue)
{
    auto rs = open();
    // The same column named twice, in different case, is accepted.
    rs->readColumns({u"num"_s, u"NUM"_s});
    // The number 12 compared with num finds '012' at id 4, using the column read ahead.
    ASSERT_TRUE(rs->FindFirst(Criterion{u"num"_s, 12}));
    EXPECT_EQ(rs->value(u"id"_s).toInt(), 4);
    EXPECT_EQ(rs->text(u"txt"_s), u"صلى الله عليه وسلم"_s);
    // The change goes to the table round the recordset, between reads.
    db->exec(u"UPDATE book SET txt = 'later' WHERE id = 5"_s);
    rs->MoveNext();
    EXPECT_EQ(rs->text(u"num"_s), u"5"_s);
    ASSERT_TRUE(rs->FindFirst([](const Recordset::Row &row) { return row.text(u"txt"_s) == u"one"_s; }));
    EXPECT_EQ(rs->value(u"id"_s).toInt(), 1);
    // Only the on-demand path checks readColumns names; up front errorOf reports 0, meaning
    // nothing was thrown.
    EXPECT_EQ(errorOf([&] { rs->readColumns({u"nope"_s}); }), GetParam() ? ErrorCode::FieldNotFound : 0);
}

// A criterion on an indexed column of whole numbers is answered by the index
// without reading the column, and finds what a find reading the column
// finds; a find that matches nothing keeps the current row.
TEST_P(RecordsetTest, FindsByAnIndexAsByReadingTheColumn)
{
    // The ids by position are now 1, 2, 3, 4, 5, 3, so id 3 appears at positions 2 and 5.
    db->exec(u"INSERT INTO book (id, num, txt) VALUES (3, '33', 'again')"_s); // position 5
    db->createTable(u"plain"_s, {{u"id"_s, FieldType::Long}, {u"num"_s, FieldType::Text, 10}});
    // plain has ids 1, 3 and 3 and no index on id.
    for (const int id : {1, 3, 3})
        db->exec(u"INSERT INTO plain (id, num) VALUES (?, ?)"_s, {id, QString::number(id)});
    struct Case
    {
        const char *name;
        std::function<bool(Recordset &)> find;
        bool found;
        int position;
    };
    // The cases run in order on one recordset, and each find starts from where the last one left
    // the cursor. FindNext for 3 from position 3 jumps to the duplicate at 5, and one more finds
    // nothing. FindPrevious from 5 finds 2, and from 2 nothing earlier.
    const Case cases[] = {
        {"the first record",
         [](Recordset &rs) {
             return rs.FindFirst(Criterion{u"id"_s, 1});
         },
         true, 0},
        {"first",
         [](Recordset &rs) {
             return rs.FindFirst(Criterion{u"id"_s, 3});
         },
         true, 2},
        {"next, the record just after",
         [](Recordset &rs) {
             return rs.FindNext(Criterion{u"id"_s, 4});
         },
         true, 3},
        {"next",
         [](Recordset &rs) {
             return rs.FindNext(Criterion{u"id"_s, 3});
         },
         true, 5},
        {"next past the last",
         [](Recordset &rs) {
             return rs.FindNext(Criterion{u"id"_s, 3});
         },
         false, 5},
        {"previous",
         [](Recordset &rs) {
             return rs.FindPrevious(Criterion{u"id"_s, 3});
         },
         true, 2},
        {"previous before the first",
         [](Recordset &rs) {
             // A qint64 criterion is treated like the int ones.
             return rs.FindPrevious(Criterion{u"ID"_s, qint64(3)});
         },
         false, 2},
        {"missing",
         [](Recordset &rs) {
             return rs.FindFirst(Criterion{u"id"_s, 99});
         },
         false, 2},
        {"last",
         [](Recordset &rs) {
             return rs.FindLast(Criterion{u"id"_s, 3});
         },
         true, 5},
        {"another",
         [](Recordset &rs) {
             return rs.FindFirst(Criterion{u"id"_s, 4});
         },
         true, 3},
    };
    auto rs = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.find(*rs), c.found);
        EXPECT_EQ(rs->NoMatch(), !c.found);
        EXPECT_EQ(rs->AbsolutePosition(), c.position);
    }
    EXPECT_EQ(rs->value(u"id"_s).toInt(), 4);
    // Reading one row's id through value() does not count as reading the column.
    EXPECT_FALSE(rs->isColumnRead(u"id"_s));
    // A text criterion compares as the old engine did: the column is read.
    EXPECT_TRUE(rs->FindFirst(Criterion{u"id"_s, u"5"_s}));
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    // The text criterion '5' finds position 4. isColumnRead then equals the parameter: true on
    // demand, false up front.
    EXPECT_EQ(rs->isColumnRead(u"id"_s), GetParam());

    // Without an index the column is read, with the same answers.
    auto plain = openTable(u"plain"_s);
    // The ids are 1, 3 and 3, so the last 3 is at position 2. The failed find for 2 leaves the
    // cursor there.
    EXPECT_TRUE(plain->FindLast(Criterion{u"id"_s, 3}));
    EXPECT_EQ(plain->AbsolutePosition(), 2);
    EXPECT_FALSE(plain->FindFirst(Criterion{u"id"_s, 2}));
    EXPECT_EQ(plain->AbsolutePosition(), 2);
    EXPECT_EQ(plain->isColumnRead(u"id"_s), GetParam());
}

// An index answers a number criterion only over a column declared for whole
// numbers: in one without a type, or of texts, a number stored as text is
// no whole number to the index, and the column is read to find it.
TEST_P(RecordsetTest, AnIndexOverTextsLeavesTheFindToTheColumn)
{
    const struct
    {
        const char *type;
        QString stored;
    } cases[] = {{"", u"7"_s}, {"TEXT", u"07"_s}, {"VARCHAR(10)", u"7.0"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Each case builds the table again, with its own column type.
        db->exec(u"DROP TABLE IF EXISTS typed"_s);
        db->exec(u"CREATE TABLE typed (id %1, txt TEXT)"_s.arg(QLatin1StringView(c.type)));
        db->exec(u"CREATE INDEX typed_id ON typed (id)"_s);
        // Row 0 holds a non-number, row 1 the case's text, and row 2 the number 8.
        db->exec(u"INSERT INTO typed (id, txt) VALUES ('x', 'a'), (?, 'b'), (8, 'c')"_s, {c.stored});
        auto rs = openTable(u"typed"_s);
        // The number criterion 7 must match the text in row 1 when compared numerically.
        EXPECT_TRUE(rs->FindFirst(Criterion{u"id"_s, 7}));
        EXPECT_EQ(rs->AbsolutePosition(), 1);
        EXPECT_EQ(rs->text(u"txt"_s), u"b"_s);
        EXPECT_TRUE(rs->FindLast(Criterion{u"id"_s, 8}));
        EXPECT_EQ(rs->AbsolutePosition(), 2);
    }
}
