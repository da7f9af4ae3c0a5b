/*
 * Manages the user's search scopes in the scope database: each scope is a row of main that points
 * to its own one-column table of book tables. Reads are plain queries. Each write opens a
 * db::Transaction and re-reads the main row by rowid, so a stale UserScope throws or returns
 * false, and only then commits. isProtected guards reserved tables and the tables of built-in
 * scopes; for a drop it also guards tables another scope still names. Display names of books come
 * from sub, matched to scope rows by folded table name.
 */
#include "core/dialogs/ScopeStore.h"

#include "db/Database.h"
#include "db/Fold.h"
#include "db/Statement.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

namespace core::dialogs {

namespace {

// Tables of the scope database that no user scope may write or drop.
const QStringList kReservedTables = {QStringLiteral("main"), QStringLiteral("sub"), QStringLiteral("temp"),
                                     QStringLiteral("hadith")};

// Builds the error thrown when a scope's row of main has vanished since the scope was listed.
db::Error notFound(const QString &what)
{
    return db::Error(db::ErrorCode::NoCurrentRecord,
                     QStringLiteral("The scope '%1' no longer exists.").arg(what));
}

// The row of main as it is stored now, or nothing when it is gone.
struct MainRow
{
    qint64 id = 0;
    QString table;
};

// Looks the row up by rowid; a NULL id reads as 0, which scopeTable and remove treat as built-in
// since 0 <= LastBuiltInId.
std::optional<MainRow> mainRow(const db::Database &db, qint64 rowid)
{
    db::Statement st(db, QStringLiteral("SELECT id, tablee FROM \"main\" WHERE rowid = ?"));
    st.bind(1, rowid);
    if (!st.step())
        return std::nullopt;
    return MainRow{st.isNull(0) ? 0 : st.integer(0), st.text(1)};
}

QString folded(const QString &s)
{
    return db::foldLatin(s);
}

} // namespace

ScopeStore::ScopeStore(std::shared_ptr<db::Database> magal) : m_db(std::move(magal))
{
    // A store without a database fails at construction rather than at first use.
    if (!m_db)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The scope database is not open."));
}

ScopeStore::~ScopeStore() = default;

QString ScopeStore::tableNameOf(const QString &name)
{
    QString t = name;
    // "My Books" becomes "My_Books"; other characters pass unchanged and are judged by
    // checkNewName.
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return t;
}

NewScopeName ScopeStore::checkNewName(const QString &name) const
{
    if (!db::Database::isPlainUserName(name))
        return NewScopeName::Invalid;
    const QString table = tableNameOf(name);
    if (!db::Database::isValidNewTableName(table))
        return NewScopeName::Invalid;
    // Tables, indexes and views share one name space, compared Latin case-blind.
    db::Statement st(*m_db,
                     QStringLiteral("SELECT type, name FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    st.bind(1, table);
    NewScopeName result = NewScopeName::Valid;
    // With NOCASE, "books" also matches a table "Books" or an index "books". Only a table of
    // exactly the same name gives Taken; any other hit makes the name Invalid, though a later
    // exact table row still returns Taken.
    while (st.step()) {
        if (st.text(0) == u"table" && st.text(1) == table)
            return NewScopeName::Taken;
        result = NewScopeName::Invalid;
    }
    return result;
}

std::vector<ScopeBook> ScopeStore::books() const
{
    std::vector<ScopeBook> out;
    db::Statement st(*m_db, QStringLiteral("SELECT Name, MyRef FROM sub ORDER BY Name"));
    while (st.step())
        out.push_back({st.text(0), st.text(1)});
    return out;
}

std::vector<UserScope> ScopeStore::scopes() const
{
    std::vector<UserScope> out;
    db::Statement st(*m_db, QStringLiteral("SELECT rowid, id, \"main\", tablee FROM \"main\" WHERE id > ? "
                                           "ORDER BY id, rowid"));
    st.bind(1, LastBuiltInId);
    while (st.step())
        out.push_back({st.integer(0), st.integer(1), st.text(2), st.text(3)});
    return out;
}

std::vector<ScopeEntry> ScopeStore::entries(const UserScope &scope) const
{
    std::vector<ScopeEntry> out;
    const std::optional<MainRow> row = mainRow(*m_db, scope.rowid);
    // The table name comes from the stored row, not from the caller's copy, which may be stale.
    if (!row || row->table.isEmpty() || !m_db->tableExists(row->table))
        return out;

    // The first sub row of a book table names it, as a find on MyRef would.
    QHash<QString, QString> names;
    for (const ScopeBook &b : books()) {
        const QString key = folded(b.table);
        // Books arrive in Name order, so when two sub rows fold to the same table, the
        // alphabetically first name is kept.
        if (!names.contains(key))
            names.insert(key, b.name);
    }
    db::Statement st(*m_db, QStringLiteral("SELECT rowid, name FROM ") +
                                db::quoteIdentifier(m_db->resolveTable(row->table)) +
                                QStringLiteral(" ORDER BY rowid"));
    while (st.step()) {
        const QString table = st.text(1);
        // The lookup uses the folded name, so a row naming a table in other Latin case still shows
        // sub's display name.
        out.push_back({st.integer(0), table, names.value(folded(table), table)});
    }
    return out;
}

QString ScopeStore::scopeTable(const UserScope &scope) const
{
    const std::optional<MainRow> row = mainRow(*m_db, scope.rowid);
    if (!row)
        throw notFound(scope.name);
    // Refuses a built-in id, and also a user row pointing at a reserved or built-in table; other
    // user scopes sharing the table do not block writes here.
    if (row->id <= LastBuiltInId || isProtected(row->table, scope.rowid, false))
        throw db::Error(
            db::ErrorCode::ReadOnly,
            QStringLiteral("The scope '%1' belongs to the library and cannot be changed.").arg(scope.name));
    return m_db->resolveTable(row->table);
}

bool ScopeStore::isProtected(const QString &table, qint64 rowid, bool namedByAnyOther) const
{
    for (const QString &reserved : kReservedTables) {
        if (db::equalsLatinCaseBlind(reserved, table))
            return true;
    }
    // A built-in scope's table; for a drop also one that another scope still names.
    db::Statement st(*m_db, QStringLiteral("SELECT count(*) FROM \"main\" WHERE tablee = ? COLLATE NOCASE "
                                           "AND rowid <> ? AND (? OR id <= ?)"));
    // Parameter 3 switches the OR: 1 counts every other row naming the table, 0 only built-in
    // ones; the scope's own row is excluded by rowid.
    st.bind(1, table).bind(2, rowid).bind(3, namedByAnyOther ? 1 : 0).bind(4, LastBuiltInId);
    return st.step() && st.integer(0) > 0;
}

UserScope ScopeStore::create(const QString &name, const QStringList &bookTables)
{
    switch (checkNewName(name)) {
    case NewScopeName::Valid:
        break;
    case NewScopeName::Taken:
        throw db::Error(db::ErrorCode::TableExists, QStringLiteral("Table '%1' already exists.").arg(name));
    case NewScopeName::Invalid:
        throw db::Error(db::ErrorCode::InvalidName, QStringLiteral("'%1' is not a valid name.").arg(name));
    }
    if (bookTables.isEmpty())
        throw db::Error(db::ErrorCode::InvalidArgument, QStringLiteral("A scope needs at least one book."));

    const QString table = tableNameOf(name);
    db::Transaction tr(*m_db);
    // Created inside the transaction, so a failure in the inserts below leaves neither the table
    // nor its rows.
    m_db->createTable(table, {{QStringLiteral("name"), db::FieldType::Text, NameFieldSize}});
    db::Statement insert(*m_db, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                                    QStringLiteral(" (name) VALUES (?)"));
    for (const QString &book : bookTables) {
        // reset lets the one prepared insert be bound and run again for each book.
        insert.reset();
        insert.bind(1, book);
        insert.step();
    }
    m_db->exec(QStringLiteral("INSERT INTO \"main\" (\"main\", tablee) VALUES (?, ?)"), {name, table});
    const qint64 rowid = m_db->lastInsertRowId();
    // The database numbers the row; a table that does not (or numbers it
    // among the built-in ones) would hide the scope from every list.
    qint64 id = 0;
    {
        db::Statement st(*m_db, QStringLiteral("SELECT id FROM \"main\" WHERE rowid = ?"));
        st.bind(1, rowid);
        if (st.step() && !st.isNull(0))
            id = st.integer(0);
    }
    // For example, if the id column gives NULL or 3: with other ids 2, 9 and 12 the row gets
    // max(12, 9) + 1 = 13; with only built-in ids it gets 10.
    if (id <= LastBuiltInId) {
        db::Statement next(*m_db, QStringLiteral("SELECT max(coalesce(max(id), 0), ?) + 1 FROM \"main\" "
                                                 "WHERE rowid <> ?"));
        next.bind(1, LastBuiltInId).bind(2, rowid);
        next.step();
        id = next.integer(0);
        m_db->exec(QStringLiteral("UPDATE \"main\" SET id = ? WHERE rowid = ?"), {id, rowid});
    }
    tr.commit();
    return {rowid, id, name, table};
}

void ScopeStore::addBooks(const UserScope &scope, const QStringList &bookTables)
{
    if (bookTables.isEmpty())
        throw db::Error(db::ErrorCode::InvalidArgument, QStringLiteral("No book to add."));
    db::Transaction tr(*m_db);
    // Throws for a vanished or library scope before anything is written.
    const QString table = scopeTable(scope);
    QSet<QString> present;
    for (const ScopeEntry &e : entries(scope))
        present.insert(folded(e.table));
    for (const QString &book : bookTables) {
        const QString key = folded(book);
        // Each book is checked against the scope's rows and against earlier books of the same
        // list, all through foldLatin, so a book repeated in the list throws too.
        if (present.contains(key))
            throw db::Error(db::ErrorCode::DuplicateKey,
                            QStringLiteral("The book '%1' is in the scope already.").arg(book));
        present.insert(key);
    }
    db::Statement insert(*m_db, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                                    QStringLiteral(" (name) VALUES (?)"));
    for (const QString &book : bookTables) {
        insert.reset();
        insert.bind(1, book);
        insert.step();
    }
    tr.commit();
}

bool ScopeStore::removeEntry(const UserScope &scope, qint64 rowid)
{
    db::Transaction tr(*m_db);
    const QString quoted = db::quoteIdentifier(scopeTable(scope));
    qint64 count = 0;
    bool present = false;
    {
        // One scan gives both the row count and whether the requested row exists.
        db::Statement st(*m_db, QStringLiteral("SELECT count(*), sum(rowid = ?) FROM ") + quoted);
        st.bind(1, rowid);
        st.step();
        count = st.integer(0);
        present = st.integer(1) > 0;
    }
    if (!present)
        return false;
    // Checked only after the row is found, so removing a vanished row from a one-book scope
    // returns false rather than throwing.
    if (count <= 1)
        throw db::Error(db::ErrorCode::InvalidArgument, QStringLiteral("A scope keeps at least one book."));
    m_db->exec(QStringLiteral("DELETE FROM ") + quoted + QStringLiteral(" WHERE rowid = ?"), {rowid});
    tr.commit();
    return true;
}

bool ScopeStore::remove(const UserScope &scope)
{
    db::Transaction tr(*m_db);
    const std::optional<MainRow> row = mainRow(*m_db, scope.rowid);
    if (!row)
        return false;
    if (row->id <= LastBuiltInId)
        throw db::Error(
            db::ErrorCode::ReadOnly,
            QStringLiteral("The scope '%1' belongs to the library and cannot be deleted.").arg(scope.name));
    // With namedByAnyOther true, a table shared with another scope is kept and only this row goes;
    // a missing table still lets the row be deleted.
    if (!row->table.isEmpty() && m_db->tableExists(row->table) && !isProtected(row->table, scope.rowid, true))
        m_db->dropTable(row->table);
    m_db->exec(QStringLiteral("DELETE FROM \"main\" WHERE rowid = ?"), {scope.rowid});
    tr.commit();
    return true;
}

} // namespace core::dialogs
