/*
 * Exercises the db layer (Database, Statement, Recordset, Transaction, ReadScope, Workspace and
 * Connections) against in-memory databases and real files in a temporary folder. The fixture
 * closes every shared connection after each test, and count() runs a SELECT count(*) on a table
 * given in any case. Failures are compared by ErrorCode through errorOf. The tests cover table and
 * field naming, field types, binding, exact text round trips, nested transactions, damaged and odd
 * files, read-only opening, passwords, workgroup accounts and shared connections per file.
 */
#include "db/Database.h"
#include "DbTestUtil.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;
using dbtest::errorOf;
using namespace Qt::StringLiterals;

namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    // Connections holds open databases shared per file. Closing them all keeps one test's files
    // from staying open into the next.
    void TearDown() override { Connections::closeAll(); }
    // Every file lives in the temporary folder, which QTemporaryDir removes with its contents when
    // the fixture is destroyed.
    QString file(const QString &name) const { return dir.filePath(name); }

    static qint64 count(const Database &db, const QString &table)
    {
        // resolveTable maps a name in any case to the stored spelling, and quoteIdentifier quotes
        // it, so names with blanks or quote marks work in the SQL.
        Statement st(db, u"SELECT count(*) FROM "_s + quoteIdentifier(db.resolveTable(table)));
        // step() moves to the single result row, and integer(0) reads the count from it.
        st.step();
        return st.integer(0);
    }

    QTemporaryDir dir;
};

// Overwrites size bytes from offset with random bytes. ReadWrite does not truncate, so bytes
// before the offset stay as they were. ASSERT_TRUE returns early from this void function if the
// open fails.
void writeRandomBytes(const QString &path, qint64 offset, qint64 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Qt::Uninitialized skips zero-filling, since the loop sets every byte.
    QByteArray noise(size, Qt::Uninitialized);
    for (char &b : noise)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    f.seek(offset);
    f.write(noise);
}

} // namespace

// Tables are listed in creation order, not sorted, and looked up case-blind. The internal tables
// (_dl_meta, sqlite_master, sqlite_sequence) are hidden and act as absent, like a name that never
// existed.
TEST_F(DatabaseTest, TablesListInCreationOrderAndHideTheirOwn)
{
    auto db = Database::create(file(u"a.mdb"_s));
    db->createTable(u"zeta"_s, {{u"x"_s, FieldType::Text}});
    db->createTable(u"Alpha"_s, {{u"id"_s, FieldType::Long, 0, false, false, true}}); // makes sqlite_sequence
    db->createTable(u"كتب"_s, {{u"x"_s, FieldType::Text, 0, true}});
    EXPECT_EQ(db->tables(), (QStringList{u"zeta"_s, u"Alpha"_s, u"كتب"_s}));
    EXPECT_TRUE(db->tableExists(u"ALPHA"_s));
    EXPECT_EQ(db->resolveTable(u"alpha"_s), u"Alpha"_s);
    EXPECT_EQ(db->fields(u"ZETA"_s), QStringList{u"x"_s});
    for (const QString &hidden : {u"_dl_meta"_s, u"sqlite_master"_s, u"sqlite_sequence"_s, u"nope"_s}) {
        SCOPED_TRACE(hidden.toStdString());
        EXPECT_FALSE(db->tableExists(hidden));
        EXPECT_EQ(errorOf([&] { db->resolveTable(hidden); }), ErrorCode::TableNotFound);
        EXPECT_EQ(errorOf([&] { db->dropTable(hidden); }), ErrorCode::TableNotFound);
    }
    db->dropTable(u"ZETA"_s);
    // compact after dropping a table keeps the remaining tables in creation order.
    db->compact();
    EXPECT_EQ(db->tables(), (QStringList{u"Alpha"_s, u"كتب"_s}));
}

TEST_F(DatabaseTest, OddNamesAreQuoted)
{
    // memory() gives a database with no file.
    auto db = Database::memory();
    const QString odd = u"a b'c\"d"_s;
    ASSERT_TRUE(Database::isValidNewTableName(odd));
    db->createTable(odd, {{u"n'a\"me"_s, FieldType::Text, 0, false, true}});
    db->exec(u"INSERT INTO "_s + quoteIdentifier(odd) + u" VALUES (?)"_s, {u"v"_s});
    EXPECT_EQ(db->tables(), QStringList{odd});
    // Table and field names are found case-blind even when they contain quote marks.
    auto rs = Recordset::table(*db, u"A B'C\"D"_s);
    EXPECT_EQ(rs->text(u"N'A\"ME"_s), u"v"_s);
    // Edits and saves the current row, then deletes it, so the table ends empty.
    rs->Edit();
    rs->setValue(u"n'a\"me"_s, u"w"_s);
    rs->Update();
    rs->Delete();
    EXPECT_EQ(count(*db, odd), 0);
    db->dropTable(odd);
    EXPECT_TRUE(db->tables().isEmpty());
}

TEST_F(DatabaseTest, NewTableNameRules)
{
    // The table implies these rules. A name has at most 64 characters and no leading blank, though
    // a trailing blank is allowed. It has no dot, "!", backquote, square brackets, tab, newline or
    // NUL. The prefixes sqlite_ and _dl_ are reserved in any case, while "sqlitex" passes because
    // it lacks the underscore.
    const std::vector<std::pair<QString, bool>> names = {
        {u"one"_s, true},        {u"a b'c\"d"_s, true},       {u"trailing "_s, true},
        {u"كتب_الحديث"_s, true}, {QString(64, u'x'), true},   {u"sqlitex"_s, true},
        {u""_s, false},          {u" lead"_s, false},         {QString(65, u'x'), false},
        {u"a.b"_s, false},       {u"a!b"_s, false},           {u"a`b"_s, false},
        {u"a[b"_s, false},       {u"a]b"_s, false},           {u"a\tb"_s, false},
        {u"a\nb"_s, false},      {QString(u"a\0b"_s), false}, {u"sqlite_x"_s, false},
        {u"SQLite_x"_s, false},  {u"_dl_x"_s, false},         {u"_DL_meta"_s, false},
    };
    auto db = Database::memory();
    for (const auto &[name, valid] : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Database::isValidNewTableName(name), valid);
        // Each valid name is really created, which is why "ONE" below collides with "one".
        const int error = errorOf([&] { db->createTable(name, {{u"x"_s, FieldType::Text}}); });
        EXPECT_EQ(error, valid ? 0 : ErrorCode::InvalidName);
    }
    EXPECT_EQ(errorOf([&] {
                  db->createTable(u"ONE"_s, {{u"x"_s, FieldType::Text}});
              }),
              ErrorCode::TableExists);
    // A table needs at least one field; an empty list is InvalidArgument, not InvalidName.
    EXPECT_EQ(errorOf([&] { db->createTable(u"f1"_s, {}); }), ErrorCode::InvalidArgument);
    // rowid, OID and _rowid_ are refused like empty or dotted field names.
    for (const QString &field : {u"rowid"_s, u"OID"_s, u"_rowid_"_s, u""_s, u"a.b"_s})
        EXPECT_EQ(errorOf([&] {
                      db->createTable(u"f2"_s, {{field, FieldType::Text}});
                  }),
                  ErrorCode::InvalidName)
            << field.toStdString();
    // Field names that differ only in case count as duplicates.
    EXPECT_EQ(errorOf([&] {
                  db->createTable(u"f3"_s, {{u"x"_s, FieldType::Text}, {u"X"_s, FieldType::Long}});
              }),
              ErrorCode::InvalidName);
    // A refused createTable leaves no table behind.
    EXPECT_FALSE(db->tableExists(u"f2"_s));
}

TEST_F(DatabaseTest, FieldTypesAndIndexes)
{
    auto db = Database::memory();
    db->createTable(u"t"_s, {{u"i"_s, FieldType::Integer},
                             {u"d"_s, FieldType::Double},
                             {u"name"_s, FieldType::Text, 50, true},
                             {u"word"_s, FieldType::Text, 0, true, false, false, true}});
    db->exec(u"INSERT INTO t VALUES (?, ?, ?, ?)"_s, {u"7"_s, 1.5, u"abc"_s, u"w"_s});
    // A unique text is case-blind like the old engine's, unless exact.
    EXPECT_EQ(errorOf([&] { db->exec(u"INSERT INTO t (name) VALUES (?)"_s, {u"ABC"_s}); }),
              ErrorCode::DuplicateKey);
    // "W" is accepted beside the stored "w", so the unique index on word compares exactly, unlike
    // the one on name.
    db->exec(u"INSERT INTO t (name, word) VALUES (?, ?)"_s, {u"other"_s, u"W"_s});
    // The filter binds "ABC" and still finds the row holding "abc", so the comparison on name is
    // case-blind too.
    auto rs = Recordset::table(*db, u"t"_s, u"name = ?"_s, {u"ABC"_s});
    ASSERT_EQ(rs->RecordCount(), 1);
    // An Integer field reads back as a 64-bit integer, not as the bound text "7".
    EXPECT_EQ(rs->value(u"i"_s).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(rs->value(u"d"_s).toDouble(), 1.5);
}

TEST_F(DatabaseTest, StatementBindsAndReadsBack)
{
    auto db = Database::memory();
    // bindAll binds the seven placeholders in order. The last one sits inside typeof to show what
    // storage class a null QString takes.
    Statement st(*db, u"SELECT ?, ?, ?, ?, ?, ?, typeof(?)"_s);
    st.bindAll({QVariant(), true, qint64(1) << 40, 2.5, u"قال ' \" %"_s, QByteArray("\0b", 2), QString()});
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.isNull(0));
    EXPECT_FALSE(st.value(0).isValid());
    // true binds as the integer 1, and 1 << 40 survives beyond 32 bits.
    EXPECT_EQ(st.value(1).toLongLong(), 1);
    EXPECT_EQ(st.value(2).toLongLong(), qint64(1) << 40);
    EXPECT_EQ(st.value(3).toDouble(), 2.5);
    EXPECT_EQ(st.text(4), u"قال ' \" %"_s);
    // A byte array with an embedded NUL comes back whole.
    EXPECT_EQ(st.value(5).toByteArray(), QByteArray("\0b", 2));
    EXPECT_EQ(st.text(6), u"text"_s); // a null QString is empty text; NULL is an invalid QVariant
    EXPECT_FALSE(st.step());
    // An unnamed column is named by its expression text, here the bare placeholder.
    EXPECT_EQ(st.columnName(4), u"?"_s);

    // A Statement holds one SQL statement. A second statement and a syntax error both give
    // EngineError, while a trailing comment after the first statement is allowed.
    EXPECT_EQ(errorOf([&] { Statement two(*db, u"SELECT 1; SELECT 2"_s); }), ErrorCode::EngineError);
    EXPECT_EQ(errorOf([&] { Statement bad(*db, u"SELEC 1"_s); }), ErrorCode::EngineError);
    Statement comment(*db, u"SELECT 1; -- trailing note"_s);
    // Index 9 lies beyond the seven placeholders, so binding it fails.
    EXPECT_EQ(errorOf([&] { st.bind(9, 1); }), ErrorCode::EngineError);
    // exec runs several statements at once. changes() reports the last one's single row, and
    // lastInsertRowId is the second row's id, 2.
    db->exec(u"CREATE TABLE x (a); INSERT INTO x VALUES (1); INSERT INTO x VALUES (2);"_s);
    EXPECT_EQ(db->changes(), 1);
    EXPECT_EQ(db->lastInsertRowId(), 2);
}

// length() counts code points, the size of toUcs4. The emoji therefore counts once although it
// takes two UTF-16 units.
TEST_F(DatabaseTest, EveryCharacterComesBackAsStored)
{
    // Byte-order marks and non-characters at the start or inside a text, through a
    // bound value, a stored row and the pattern function alike.
    const QString cases[] = {
        u"\uFEFFقال"_s,     u"\uFFFEabc"_s,    u"a\uFFFEb\uFFFFc"_s, u"\uFFFF"_s,
        u"بسم\uFEFFالله"_s, u"\uFEFF\uFEFF"_s, u"ﷺ \U0001F600"_s,
    };
    auto db = Database::memory();
    db->exec(u"CREATE TABLE t (v TEXT)"_s);
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        Statement echo(*db, u"SELECT ?, length(?)"_s);
        echo.bindAll({text, text});
        ASSERT_TRUE(echo.step());
        EXPECT_EQ(echo.text(0), text);
        EXPECT_EQ(echo.integer(1), text.toUcs4().size());

        db->exec(u"DELETE FROM t"_s);
        db->exec(u"INSERT INTO t VALUES (?)"_s, QVariantList{text});
        // The stored row must be found both by equality and by jetlike. The pattern drops the
        // first character and wraps the rest in "*", so it also works when the text starts with a
        // byte-order mark.
        Statement stored(*db, u"SELECT v FROM t WHERE v = ? AND jetlike(v, ?)"_s);
        stored.bindAll({text, QString(u"*"_s + text.mid(1) + u"*"_s)});
        ASSERT_TRUE(stored.step());
        EXPECT_EQ(stored.text(0), text);
    }
}

// A Transaction destroyed without commit rolls back what ran inside it.
TEST_F(DatabaseTest, TransactionsRollBackUnlessCommitted)
{
    auto db = Database::create(file(u"t.mdb"_s));
    db->createTable(u"t"_s, {{u"x"_s, FieldType::Long}});
    {
        Transaction tx(*db);
        db->exec(u"INSERT INTO t VALUES (1)"_s);
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(*db, u"t"_s), 0);
    {
        Transaction outer(*db);
        db->exec(u"INSERT INTO t VALUES (1)"_s);
        {
            Transaction inner(*db);
            db->exec(u"INSERT INTO t VALUES (2)"_s);
        }
        // The count of 1 after this commit shows that the uncommitted inner scope undid only its
        // own row, 2, while the outer row, 1, was kept.
        outer.commit();
    }
    EXPECT_EQ(count(*db, u"t"_s), 1);
    try {
        Transaction tx(*db);
        db->exec(u"INSERT INTO t VALUES (3)"_s);
        // This insert throws before commit(). Unwinding destroys tx, which rolls back row 3, so
        // the count stays 1.
        db->exec(u"INSERT INTO nowhere VALUES (3)"_s);
        tx.commit();
    } catch (const Error &) {
    }
    EXPECT_EQ(count(*db, u"t"_s), 1);
    EXPECT_FALSE(db->inTransaction());
}

// A read scope holds one transaction while it lives, nests in a caller's
// and in another scope, and leaves what was written inside it in place.
TEST_F(DatabaseTest, ReadScopesHoldATransactionWhileTheyLive)
{
    // ReadScope takes the shared pointer and, as the test shows, opens a transaction that lasts
    // while it lives.
    const std::shared_ptr<Database> db = Database::create(file(u"r.mdb"_s));
    db->createTable(u"t"_s, {{u"x"_s, FieldType::Long}});
    {
        const ReadScope outer(db);
        EXPECT_TRUE(db->inTransaction());
        {
            const ReadScope inner(db);
            EXPECT_EQ(count(*db, u"t"_s), 0);
        }
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_FALSE(db->inTransaction());
    {
        Transaction tx(*db);
        {
            // Inside a caller's transaction, the read scope ends without undoing the insert. tx
            // stays open and its commit keeps the row.
            const ReadScope reading(db);
            db->exec(u"INSERT INTO t VALUES (1)"_s);
        }
        EXPECT_TRUE(db->inTransaction());
        tx.commit();
    }
    EXPECT_EQ(count(*db, u"t"_s), 1);
    // A null database is accepted without a throw.
    EXPECT_NO_THROW(ReadScope(nullptr));
}

TEST_F(DatabaseTest, FilesThatAreMissingExistingOrDamaged)
{
    // A missing file and a folder path both give FileNotFound. create() refuses an existing file
    // with DatabaseExists, and a missing folder gives EngineError.
    EXPECT_EQ(errorOf([&] { Database::open(file(u"missing.mdb"_s)); }), ErrorCode::FileNotFound);
    EXPECT_EQ(errorOf([&] { Database::open(dir.path()); }), ErrorCode::FileNotFound);
    Database::create(file(u"x.mdb"_s));
    EXPECT_EQ(errorOf([&] { Database::create(file(u"x.mdb"_s)); }), ErrorCode::DatabaseExists);
    EXPECT_EQ(errorOf([&] { Database::create(file(u"no/such/folder.mdb"_s)); }), ErrorCode::EngineError);

    // Random bytes, and a text file.
    {
        // Makes an empty noise.mdb, then fills its first 8192 bytes with random bytes.
        QFile f(file(u"noise.mdb"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    writeRandomBytes(file(u"noise.mdb"_s), 0, 8192);
    QFile text(file(u"text.mdb"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("[Font]\nName=x\n");
    text.close();
    for (const QString &name : {u"noise.mdb"_s, u"text.mdb"_s}) {
        // Starts from number 0, so a file that opens without throwing fails the check below.
        Error error(0, {});
        try {
            Database::open(file(name));
        } catch (const Error &e) {
            error = e;
        }
        EXPECT_EQ(error.number(), ErrorCode::NotADatabase) << name.toStdString();
        // The error description must name the file that failed.
        EXPECT_TRUE(error.description().contains(name)) << error.description().toStdString();
    }

    // A database whose pages after the first are destroyed fails as damaged, not as a crash.
    {
        auto db = Database::create(file(u"broken.mdb"_s));
        db->createTable(u"t"_s, {{u"x"_s, FieldType::Memo}});
        Transaction tx(*db);
        // 200 rows of 200 characters make the file large enough to have bytes past the first 4096
        // to destroy.
        for (int i = 0; i < 200; ++i)
            db->exec(u"INSERT INTO t VALUES (?)"_s,
                     {QString(200, QLatin1Char(static_cast<char>('a' + i % 26)))});
        tx.commit();
    }
    const qint64 size = QFileInfo(file(u"broken.mdb"_s)).size();
    // Keeps the first 4096 bytes and replaces everything after them.
    writeRandomBytes(file(u"broken.mdb"_s), 4096, size - 4096);
    // The error may come from open() or from reading the table; both run inside the lambda.
    const int error = errorOf([&] {
        auto db = Database::open(file(u"broken.mdb"_s));
        auto rs = Recordset::table(*db, u"t"_s);
    });
    EXPECT_EQ(error, ErrorCode::NotADatabase);

    // An empty file is an empty database to SQLite; a half-made file can be repaired.
    QFile empty(file(u"empty.mdb"_s));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(Database::open(file(u"empty.mdb"_s))->tables().isEmpty());
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesWrites)
{
    Database::create(file(u"r.mdb"_s))->createTable(u"t"_s, {{u"x"_s, FieldType::Long}});
    // The third argument opens the file read-only, and the empty braces pass no password.
    auto db = Database::open(file(u"r.mdb"_s), {}, true);
    EXPECT_EQ(errorOf([&] { db->exec(u"INSERT INTO t VALUES (1)"_s); }), ErrorCode::ReadOnly);
}

TEST_F(DatabaseTest, Passwords)
{
    const QString password = u"Vex~ص.pum"_s;
    Database::create(file(u"p.mdb"_s), password)->createTable(u"t"_s, {{u"x"_s, FieldType::Long}});
    EXPECT_TRUE(Database::open(file(u"p.mdb"_s), password)->hasPassword());
    // The wrong passwords are empty text, a change of case, an added trailing blank and an
    // unrelated word, so the comparison is exact.
    for (const QString &wrong : {u""_s, u"vex~ص.pum"_s, u"Vex~ص.pum "_s, u"other"_s}) {
        SCOPED_TRACE(wrong.toStdString());
        try {
            Database::open(file(u"p.mdb"_s), wrong);
            ADD_FAILURE() << "opened with a wrong password";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorCode::InvalidPassword);
            // The description must not repeat a wrong, non-empty password.
            EXPECT_FALSE(e.description().contains(wrong) && !wrong.isEmpty());
        }
    }
    // Only a salted hash is stored.
    QFile raw(file(u"p.mdb"_s));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Neither the UTF-8 nor the UTF-16 form of the password appears anywhere in the file bytes.
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    EXPECT_FALSE(
        bytes.contains(QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2)));

    // Changing it: the old one must match.
    {
        auto db = Database::open(file(u"p.mdb"_s), password);
        // setPassword checks the old password before storing the new one.
        EXPECT_EQ(errorOf([&] { db->setPassword(u"wrong"_s, u"new"_s); }), ErrorCode::InvalidPassword);
        db->setPassword(password, u"new"_s);
        EXPECT_TRUE(db->passwordMatches(u"new"_s));
    }
    // After the change, only the new password opens the file.
    EXPECT_EQ(errorOf([&] { Database::open(file(u"p.mdb"_s), password); }), ErrorCode::InvalidPassword);
    EXPECT_EQ(count(*Database::open(file(u"p.mdb"_s), u"new"_s), u"t"_s), 0);

    // A file without a password opens with any; setting one starts from the empty password.
    auto plain = Database::create(file(u"plain.mdb"_s));
    EXPECT_FALSE(plain->hasPassword());
    EXPECT_NO_THROW(Database::open(file(u"plain.mdb"_s), u"anything"_s));
    // When no password is set, the old password must be given as empty.
    EXPECT_EQ(errorOf([&] { plain->setPassword(u"x"_s, u"ZR~~!"_s); }), ErrorCode::InvalidPassword);
    plain->setPassword({}, u"ZR~~!"_s);
    EXPECT_EQ(errorOf([&] { Database::open(file(u"plain.mdb"_s), u"anything"_s); }),
              ErrorCode::InvalidPassword);
    // An empty new password removes the password, so any password opens the file again.
    plain->setPassword(u"ZR~~!"_s, {});
    EXPECT_NO_THROW(Database::open(file(u"plain.mdb"_s), u"anything"_s));
}

TEST_F(DatabaseTest, WorkgroupAccounts)
{
    const QString workgroup = file(u"book2.dll"_s);
    // A workspace needs an existing workgroup file, made first by createWorkgroup, which refuses
    // to overwrite an existing one.
    EXPECT_EQ(errorOf([&] { Workspace::create(workgroup, u"tamu"_s, u"kelvap"_s); }),
              ErrorCode::FileNotFound);
    Workspace::createWorkgroup(workgroup, u"tamu"_s, u"kelvap"_s);
    EXPECT_EQ(errorOf([&] { Workspace::createWorkgroup(workgroup, u"x"_s, u"y"_s); }),
              ErrorCode::DatabaseExists);

    EXPECT_EQ(Workspace::create(workgroup, u"tamu"_s, u"kelvap"_s)->user(), u"tamu"_s);
    // Passwords are exact, while user names are not. An unknown user, a wrong password or an empty
    // account all give InvalidAccount.
    EXPECT_NO_THROW(Workspace::create(workgroup, u"TAMU"_s, u"kelvap"_s)); // user names are case-blind
    for (const auto &[user, password] : std::vector<std::pair<QString, QString>>{
             {u"tamu"_s, u"KELVAP"_s}, {u"tamu"_s, u""_s}, {u"other"_s, u"kelvap"_s}, {u""_s, u""_s}}) {
        SCOPED_TRACE(QString(user + u"/"_s + password).toStdString());
        EXPECT_EQ(errorOf([&] { Workspace::create(workgroup, user, password); }), ErrorCode::InvalidAccount);
    }
    // A database of another kind is no workgroup file.
    Database::create(file(u"other.mdb"_s));
    // A plain database used as a workgroup gives InvalidAccount, not a file error.
    EXPECT_EQ(errorOf([&] { Workspace::create(file(u"other.mdb"_s), u"tamu"_s, u"kelvap"_s); }),
              ErrorCode::InvalidAccount);

    // Databases open through the workspace's shared connections.
    Database::create(file(u"zumrek.dll"_s), u"pw"_s);
    auto ws = Workspace::create(workgroup, u"tamu"_s, u"kelvap"_s);
    auto db = ws->openDatabase(file(u"zumrek.dll"_s), u"pw"_s);
    // openDatabase hands back the same shared object as Connections::open for that file, and it
    // still checks the password exactly.
    EXPECT_EQ(db, Connections::open(file(u"zumrek.dll"_s), u"pw"_s));
    EXPECT_EQ(errorOf([&] { ws->openDatabase(file(u"zumrek.dll"_s), u"PW"_s); }), ErrorCode::InvalidPassword);
}

TEST_F(DatabaseTest, ConnectionsAreSharedPerFile)
{
    // create() registers the new database as open, and a second create() for the same file gives
    // DatabaseExists.
    auto created = Connections::create(file(u"c.mdb"_s), u"pw"_s);
    EXPECT_TRUE(Connections::isOpen(file(u"c.mdb"_s)));
    EXPECT_EQ(errorOf([&] { Connections::create(file(u"c.mdb"_s)); }), ErrorCode::DatabaseExists);
    // A path spelled with "." and ".." resolves to the same file and so to the same shared object.
    auto same = Connections::open(dir.path() + u"/./sub/../c.mdb"_s, u"pw"_s);
    EXPECT_EQ(same, created);
    EXPECT_EQ(errorOf([&] { Connections::open(file(u"c.mdb"_s), u"wrong"_s); }), ErrorCode::InvalidPassword);
    EXPECT_EQ(errorOf([&] { Connections::open(file(u"none.mdb"_s)); }), ErrorCode::FileNotFound);

    // A symbolic link names the same file.
    ASSERT_TRUE(QFile::link(file(u"c.mdb"_s), file(u"link.mdb"_s)));
    EXPECT_EQ(Connections::open(file(u"link.mdb"_s), u"pw"_s), created);

    // close() drops the file from the registry, so the next open builds a new object. The old
    // object, still held by created, keeps working.
    Connections::close(file(u"c.mdb"_s));
    EXPECT_FALSE(Connections::isOpen(file(u"c.mdb"_s)));
    auto reopened = Connections::open(file(u"c.mdb"_s), u"pw"_s);
    EXPECT_NE(reopened, created);
    // A connection still held elsewhere stays usable after close.
    EXPECT_NO_THROW(created->tables());
    Connections::closeAll();
    EXPECT_FALSE(Connections::isOpen(file(u"c.mdb"_s)));
}

// The recordset keeps its connection alive after the caller's pointer is reset and every shared
// connection is closed. It can still add a row, save it and requery.
TEST_F(DatabaseTest, RecordsetKeepsItsSharedConnection)
{
    auto db = Connections::create(file(u"k.mdb"_s));
    db->createTable(u"t"_s, {{u"x"_s, FieldType::Long}});
    auto rs = Recordset::table(*db, u"t"_s);
    db.reset();
    Connections::closeAll();
    rs->AddNew();
    rs->setValue(u"x"_s, 1);
    rs->Update();
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 1);
}
