#include "core/dialogs/ScopeStore.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using core::dialogs::NewScopeName;
using core::dialogs::ScopeEntry;
using core::dialogs::ScopeStore;
using core::dialogs::UserScope;

namespace {

// A scope database as shipped, in memory: main numbered by the database
// with its built-in rows, sub, temp, hadith and two built-in scope tables.
class ScopeStoreTest : public testing::Test
{
protected:
    void SetUp() override { build(true); }

    void build(bool numberedMain)
    {
        db = db::Database::memory();
        db::FieldDef id{u"id"_s, db::FieldType::Long};
        id.autoIncrement = numberedMain;
        db->createTable(u"main"_s, {id, {u"main"_s}, {u"tablee"_s}});
        db::FieldDef name{u"Name"_s};
        name.unique = true;
        db->createTable(u"sub"_s, {name, {u"MyRef"_s, db::FieldType::Text, 50}});
        for (const auto &[n, ref] :
             std::vector<std::pair<QString, QString>>{{u"مختصر البخاري"_s, u"bukhari_s"_s},
                                                      {u"مختصر مسلم"_s, u"muslim_s"_s},
                                                      {u"الأدب المفرد"_s, u"adab_m"_s},
                                                      {u"المصحف الشريف"_s, u"quran"_s}})
            db->exec(u"INSERT INTO sub (Name, MyRef) VALUES (?, ?)"_s, {n, ref});
        table(u"temp"_s, {u"bukhari_s"_s}, u"Name"_s);
        table(u"hadith"_s, {u"bukhari_s"_s, u"muslim_s"_s}, u"Name"_s);
        table(u"all_books"_s, {u"bukhari_s"_s, u"muslim_s"_s, u"adab_m"_s, u"quran"_s});
        table(u"sahihain"_s, {u"bukhari_s"_s, u"muslim_s"_s});
        const QStringList builtIn = {u"all_books"_s, u"all_books"_s, u"all_books"_s, u"temp"_s,
                                     u"sahihain"_s};
        for (int i = 0; i < builtIn.size(); ++i)
            db->exec(u"INSERT INTO main (id, main, tablee) VALUES (?, ?, ?)"_s,
                     {i + 1, u"مجال %1"_s.arg(i + 1), builtIn.at(i)});
        db->exec(u"INSERT INTO main (id, main, tablee) VALUES (9, 'التاسع', 'sahihain')"_s);
        store = std::make_unique<ScopeStore>(db);
    }
    void table(const QString &name, const QStringList &books, const QString &field = u"name"_s)
    {
        db->createTable(name, {{field, db::FieldType::Text, 50}});
        for (const QString &b : books)
            db->exec(u"INSERT INTO "_s + db::quoteIdentifier(name) + u" (name) VALUES (?)"_s, {b});
    }
    QStringList rows(const QString &name) const
    {
        QStringList out;
        db::Statement st(*db, u"SELECT name FROM "_s + db::quoteIdentifier(name) + u" ORDER BY rowid"_s);
        while (st.step())
            out << st.text(0);
        return out;
    }
    int mainRows() const
    {
        db::Statement st(*db, u"SELECT count(*) FROM main"_s);
        st.step();
        return static_cast<int>(st.integer(0));
    }
    QStringList names() const
    {
        QStringList out;
        for (const UserScope &s : store->scopes())
            out << s.name;
        return out;
    }
    static QStringList tablesOf(const std::vector<ScopeEntry> &entries)
    {
        QStringList out;
        for (const ScopeEntry &e : entries)
            out << e.table;
        return out;
    }
    static QStringList namesOf(const std::vector<ScopeEntry> &entries)
    {
        QStringList out;
        for (const ScopeEntry &e : entries)
            out << e.name;
        return out;
    }
    // Everything a write could change, to show that a refused one changed nothing.
    QString snapshot() const
    {
        QStringList out = db->tables();
        db::Statement st(*db, u"SELECT rowid, id, main, tablee FROM main ORDER BY rowid"_s);
        while (st.step())
            out << st.text(0) + u'|' + st.text(1) + u'|' + st.text(2) + u'|' + st.text(3);
        for (const QString &t : db->tables()) {
            if (t != u"main" && t != u"sub")
                out << t + u':' + rows(t).join(u',');
        }
        return out.join(u'\n');
    }

    std::shared_ptr<db::Database> db;
    std::unique_ptr<ScopeStore> store;
};

int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::Error &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(ScopeStoreTest, NamesAcceptedOrRefusedWithTheTableTheyGet)
{
    table(u"مجالي"_s, {u"quran"_s});
    table(u"أ_ب"_s, {u"quran"_s});
    struct Case
    {
        QString name;
        NewScopeName expected;
        QString table;
    };
    const std::vector<Case> cases = {
        {u"صحيح البخاري"_s, NewScopeName::Valid, u"صحيح_البخاري"_s},
        {u"كتب  مختارة ٢"_s, NewScopeName::Valid, u"كتب__مختارة_٢"_s}, // every blank, Arabic-Indic digit
        {u"الأَحَادِيثُ الصَّحِيحَة"_s, NewScopeName::Valid, u"الأَحَادِيثُ_الصَّحِيحَة"_s},
        {u"المـــجال"_s, NewScopeName::Valid, u"المـــجال"_s}, // tatweel
        {u"مجال-1 (أ)"_s, NewScopeName::Valid, u"مجال-1_(أ)"_s},
        {u" مجال "_s, NewScopeName::Valid, u"_مجال_"_s},
        {u"Sahih2"_s, NewScopeName::Valid, u"Sahih2"_s},
        {QString(64, u'ب'), NewScopeName::Valid, QString(64, u'ب')},
        // Exact clashes: the name-taken message.
        {u"مجالي"_s, NewScopeName::Taken, u"مجالي"_s},
        {u"أ ب"_s, NewScopeName::Taken, u"أ_ب"_s},
        {u"sahihain"_s, NewScopeName::Taken, u"sahihain"_s},
        {u"main"_s, NewScopeName::Taken, u"main"_s},
        {u"sub"_s, NewScopeName::Taken, u"sub"_s},
        {u"temp"_s, NewScopeName::Taken, u"temp"_s},
        {u"hadith"_s, NewScopeName::Taken, u"hadith"_s},
        // Latin case only: the database would refuse the table.
        {u"SAHIHAIN"_s, NewScopeName::Invalid, u"SAHIHAIN"_s},
        {u"Main"_s, NewScopeName::Invalid, u"Main"_s},
        // Names the scope tables cannot take.
        {u"مجال'1"_s, NewScopeName::Invalid, u"مجال'1"_s},
        {u"مجال\"1"_s, NewScopeName::Invalid, u"مجال\"1"_s},
        {u"مجال`1"_s, NewScopeName::Invalid, u"مجال`1"_s},
        {u"مجال [1]"_s, NewScopeName::Invalid, u"مجال_[1]"_s},
        {u"مجال\t1"_s, NewScopeName::Invalid, u"مجال\t1"_s},
        {u"مجال\u200F1"_s, NewScopeName::Invalid, u"مجال\u200F1"_s}, // right-to-left mark
        {u"مجال\u00A01"_s, NewScopeName::Invalid, u"مجال\u00A01"_s}, // no-break space
        {u"مجال\u20281"_s, NewScopeName::Invalid, u"مجال\u20281"_s}, // line separator
        {u"مجال.1"_s, NewScopeName::Invalid, u"مجال.1"_s},
        {u"مجال!1"_s, NewScopeName::Invalid, u"مجال!1"_s},
        {u"sqlite_x"_s, NewScopeName::Invalid, u"sqlite_x"_s},
        {u"SQLite_x"_s, NewScopeName::Invalid, u"SQLite_x"_s},
        {u"_dl_x"_s, NewScopeName::Invalid, u"_dl_x"_s},
        {u"   "_s, NewScopeName::Invalid, u"___"_s},
        {QString(), NewScopeName::Invalid, QString()},
        {QString(65, u'ب'), NewScopeName::Invalid, QString(65, u'ب')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ScopeStore::tableNameOf(c.name), c.table);
        EXPECT_EQ(store->checkNewName(c.name), c.expected);
        if (c.expected == NewScopeName::Valid)
            continue;
        // Refused names are refused by the write itself too, and nothing is written.
        const QString before = snapshot();
        EXPECT_NE(errorNumber([&] { store->create(c.name, {u"quran"_s}); }), 0);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ScopeStoreTest, Lifecycle)
{
    EXPECT_TRUE(store->scopes().empty()); // the built-in scopes are never listed

    // Create: the table with its books in the order given, and the main row.
    const UserScope made = store->create(u"كتب مختارة"_s, {u"muslim_s"_s, u"bukhari_s"_s});
    EXPECT_EQ(made.table, u"كتب_مختارة"_s);
    EXPECT_EQ(made.id, 10);
    EXPECT_EQ(db->fields(made.table), QStringList{u"name"_s});
    EXPECT_EQ(rows(made.table), (QStringList{u"muslim_s"_s, u"bukhari_s"_s}));
    // A second scope from the same books under another name.
    store->create(u"الثاني"_s, {u"muslim_s"_s, u"bukhari_s"_s});

    // Show: in order of id, the name with its blanks, the books by display name.
    const std::vector<UserScope> scopes = store->scopes();
    ASSERT_EQ(scopes.size(), 2u);
    EXPECT_EQ(names(), (QStringList{u"كتب مختارة"_s, u"الثاني"_s}));
    EXPECT_EQ(scopes[1].id, 11);
    const UserScope scope = scopes[0];
    EXPECT_EQ(scope.table, u"كتب_مختارة"_s);
    EXPECT_EQ(namesOf(store->entries(scope)), (QStringList{u"مختصر مسلم"_s, u"مختصر البخاري"_s}));

    // Add: a book already in the scope refuses the whole add.
    QString before = snapshot();
    EXPECT_EQ(errorNumber([&] {
                  store->addBooks(scope, {u"quran"_s, u"BUKHARI_S"_s});
              }),
              db::ErrorCode::DuplicateKey);
    EXPECT_EQ(errorNumber([&] {
                  store->addBooks(scope, {u"quran"_s, u"quran"_s});
              }),
              db::ErrorCode::DuplicateKey);
    EXPECT_EQ(snapshot(), before);
    store->addBooks(scope, {u"quran"_s, u"adab_m"_s});
    EXPECT_EQ(namesOf(store->entries(scope)),
              (QStringList{u"مختصر مسلم"_s, u"مختصر البخاري"_s, u"المصحف الشريف"_s, u"الأدب المفرد"_s}));

    // Remove, by the row's own key, down to the last book, which stays.
    for (int left = 4; left > 1; --left) {
        const std::vector<ScopeEntry> entries = store->entries(scope);
        ASSERT_EQ(static_cast<int>(entries.size()), left);
        EXPECT_TRUE(store->removeEntry(scope, entries[1].rowid));
    }
    const std::vector<ScopeEntry> last = store->entries(scope);
    ASSERT_EQ(last.size(), 1u);
    before = snapshot();
    EXPECT_EQ(errorNumber([&] { store->removeEntry(scope, last[0].rowid); }), db::ErrorCode::InvalidArgument);
    EXPECT_FALSE(store->removeEntry(scope, last[0].rowid + 100)); // a row that is gone
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rows(scope.table), QStringList{u"muslim_s"_s});

    // Delete: the table and the row, nothing of the other scope.
    EXPECT_TRUE(store->remove(scope));
    EXPECT_FALSE(db->tableExists(scope.table));
    EXPECT_EQ(names(), QStringList{u"الثاني"_s});
    EXPECT_TRUE(db->tableExists(u"الثاني"_s));
    EXPECT_FALSE(store->remove(scope));
    EXPECT_EQ(errorNumber([&] { store->addBooks(scope, {u"quran"_s}); }), db::ErrorCode::NoCurrentRecord);
    // The name is free again.
    EXPECT_EQ(store->checkNewName(u"كتب مختارة"_s), NewScopeName::Valid);
}

TEST_F(ScopeStoreTest, AFailureMidWayLeavesNothingWritten)
{
    const UserScope kept = store->create(u"قائم"_s, {u"quran"_s, u"muslim_s"_s});
    struct Case
    {
        const char *trigger;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        // The main row is the save's last step: its table and books go with it.
        {"BEFORE INSERT ON main",
         [&] {
             store->create(u"جديد جدا"_s, {u"quran"_s, u"muslim_s"_s});
         }},
        // The drop of the table is undone with the row's delete.
        {"BEFORE DELETE ON main", [&] { store->remove(kept); }},
        {"BEFORE INSERT ON \"قائم\"",
         [&] {
             store->addBooks(kept, {u"adab_m"_s, u"bukhari_s"_s});
         }},
        {"BEFORE DELETE ON \"قائم\"", [&] { store->removeEntry(kept, store->entries(kept).front().rowid); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trigger);
        db->exec(u"CREATE TRIGGER fail "_s + QString::fromUtf8(c.trigger) +
                 u" BEGIN SELECT RAISE(ABORT, 'injected'); END"_s);
        const QString before = snapshot();
        EXPECT_NE(errorNumber(c.write), 0);
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(db->inTransaction());
        db->exec(u"DROP TRIGGER fail"_s);
    }
    EXPECT_FALSE(db->tableExists(u"جديد_جدا"_s));
}

TEST_F(ScopeStoreTest, BooksMissingFromSubAndRepeatedRows)
{
    // A scope of an older file: a book sub does not list, a book twice, and
    // an apostrophe in its name that the old lookups could not take.
    table(u"قديم'1"_s, {u"lost_book"_s, u"quran"_s, u"QURAN"_s});
    db->exec(u"INSERT INTO main (main, tablee) VALUES (?, ?)"_s, {u"قديم'1"_s, u"قديم'1"_s});
    const std::vector<UserScope> scopes = store->scopes();
    ASSERT_EQ(scopes.size(), 1u);
    const std::vector<ScopeEntry> entries = store->entries(scopes[0]);
    EXPECT_EQ(namesOf(entries), (QStringList{u"lost_book"_s, u"المصحف الشريف"_s, u"المصحف الشريف"_s}));
    // Removing the second of two equal books removes that row, not the first.
    EXPECT_TRUE(store->removeEntry(scopes[0], entries[2].rowid));
    EXPECT_EQ(tablesOf(store->entries(scopes[0])), (QStringList{u"lost_book"_s, u"quran"_s}));
    EXPECT_TRUE(store->remove(scopes[0]));
    EXPECT_FALSE(db->tableExists(u"قديم'1"_s));
    EXPECT_TRUE(store->scopes().empty());
}

TEST_F(ScopeStoreTest, TheLibrarysScopesAreNeverTouched)
{
    // A user row naming a built-in scope's table, and one whose table is gone.
    db->exec(u"INSERT INTO main (main, tablee) VALUES ('يشارك', 'sahihain')"_s);
    db->exec(u"INSERT INTO main (main, tablee) VALUES ('بلا جدول', 'no_such_table')"_s);
    const std::vector<UserScope> scopes = store->scopes();
    ASSERT_EQ(scopes.size(), 2u);
    const QString before = snapshot();
    EXPECT_EQ(errorNumber([&] { store->addBooks(scopes[0], {u"adab_m"_s}); }), db::ErrorCode::ReadOnly);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(store->entries(scopes[1]).empty());
    EXPECT_EQ(errorNumber([&] { store->addBooks(scopes[1], {u"adab_m"_s}); }), db::ErrorCode::TableNotFound);

    EXPECT_TRUE(store->remove(scopes[0]));
    EXPECT_TRUE(store->remove(scopes[1]));
    EXPECT_EQ(rows(u"sahihain"_s), (QStringList{u"bukhari_s"_s, u"muslim_s"_s}));

    // A built-in row is refused even when asked for by its key.
    UserScope builtIn;
    builtIn.rowid = 5;
    builtIn.name = u"مجال 5"_s;
    EXPECT_EQ(errorNumber([&] { store->remove(builtIn); }), db::ErrorCode::ReadOnly);
    EXPECT_EQ(errorNumber([&] { store->removeEntry(builtIn, 1); }), db::ErrorCode::ReadOnly);
    EXPECT_EQ(mainRows(), 6);
}

TEST_F(ScopeStoreTest, NewRowsGetAnIdAboveTheBuiltInOnes)
{
    // A main table whose id the database does not number.
    build(false);
    const UserScope first = store->create(u"أول"_s, {u"quran"_s});
    const UserScope second = store->create(u"ثان"_s, {u"quran"_s});
    EXPECT_EQ(first.id, 10);
    EXPECT_EQ(second.id, 11);
    EXPECT_EQ(names(), (QStringList{u"أول"_s, u"ثان"_s}));
}

TEST_F(ScopeStoreTest, AScopeJustSearchedCanBeDeleted)
{
    const UserScope scope = store->create(u"بحثت فيه"_s, {u"quran"_s, u"muslim_s"_s});
    // As a search reads it, its rows still held.
    auto searched = db::Recordset::table(*db, scope.table);
    searched->MoveFirst();
    EXPECT_EQ(searched->text(u"Name"_s), u"quran"_s);
    EXPECT_TRUE(store->remove(scope));
    EXPECT_FALSE(db->tableExists(scope.table));
}
