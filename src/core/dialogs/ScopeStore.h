#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace core::dialogs {

// A book that can be put in a scope: a row of table sub.
struct ScopeBook
{
    QString name;  // the display name (sub.Name)
    QString table; // the book table name (sub.MyRef)
};

// A scope of the user: a row of table main with an id above 9.
struct UserScope
{
    qint64 rowid = 0;
    qint64 id = 0;
    QString name;  // main.main, as the user typed it
    QString table; // main.tablee
};

// One row of a scope's table: the book it names, shown by its display name,
// or by its table name when sub lists no such book.
struct ScopeEntry
{
    qint64 rowid = 0;
    QString table;
    QString name;
};

enum class NewScopeName {
    Valid,
    Taken,   // a table of exactly that name exists
    Invalid, // a name the scope tables cannot take
};

// The user's search scopes in magal.mdb: each is a row of main (id above 9)
// and a table of its own with one field `name`, one row per book. The
// built-in scopes (id up to 9) and their tables are never touched. Every
// write runs in one transaction: it is done whole or not at all.
class ScopeStore final
{
public:
    static constexpr qint64 LastBuiltInId = 9;
    static constexpr int NameFieldSize = 50;

    explicit ScopeStore(std::shared_ptr<db::Database> magal);
    ~ScopeStore();
    ScopeStore(const ScopeStore &) = delete;
    ScopeStore &operator=(const ScopeStore &) = delete;

    // The table a scope of this name gets: every blank becomes "_".
    static QString tableNameOf(const QString &name);
    // Whether a new scope may take this name. Taken only for a table of
    // exactly the table name; a clash in Latin case only, quotes, brackets,
    // control, format and separator characters (blanks aside), names of
    // blanks only and every name the database refuses are Invalid.
    NewScopeName checkNewName(const QString &name) const;

    // The books of sub, in order of Name.
    std::vector<ScopeBook> books() const;
    // The user's scopes, in order of id.
    std::vector<UserScope> scopes() const;
    // The rows of a scope's table in the order they were added; empty when
    // the table is missing.
    std::vector<ScopeEntry> entries(const UserScope &scope) const;

    // A new scope of these book tables, in this order. Throws db::Error
    // (nothing written) for a name checkNewName does not take as Valid, no
    // book, or a failure of the database.
    UserScope create(const QString &name, const QStringList &bookTables);
    // Appends books to a scope. Throws db::Error (nothing written) when a
    // book is in the scope already, for a missing table or a failure.
    void addBooks(const UserScope &scope, const QStringList &bookTables);
    // Removes one row of a scope's table. Throws db::Error (nothing written)
    // when that would leave the scope without a book. False when the row is gone.
    bool removeEntry(const UserScope &scope, qint64 rowid);
    // Deletes the scope's row of main and drops its table when it exists and
    // no other scope names it. False when the row is gone.
    bool remove(const UserScope &scope);

private:
    QString scopeTable(const UserScope &scope) const;
    // A table no write of a user scope may touch: a reserved one, one a
    // built-in scope names, and with namedByAnyOther one any other scope names.
    bool isProtected(const QString &table, qint64 rowid, bool namedByAnyOther) const;

    std::shared_ptr<db::Database> m_db;
};

} // namespace core::dialogs
