#pragma once

#include "db/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

enum class FieldType { Integer, Long, Double, Text, Memo };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters, for Text; 0 = unlimited
    bool unique = false;
    bool indexed = false;
    bool autoIncrement = false; // the table's own counter (becomes the rowid)
    // Texts compare ASCII case-blind in =, ORDER BY and unique indexes, as the
    // old engine compared them; set for a text that must compare exactly.
    bool exactText = false;
};

// One open SQLite file. Not copyable; closed in the destructor.
// Opened through Connections, which keeps one per file for the life of the program.
// Recordsets over a shared connection keep it alive.
class Database final : public std::enable_shared_from_this<Database>
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Creates a new file (fails when one exists). A non-empty password is
    // recorded as a salted hash; the file is not encrypted.
    static std::unique_ptr<Database> create(const QString &path, const QString &password = {});
    // Opens an existing file; a password that does not match the recorded one fails.
    static std::unique_ptr<Database> open(const QString &path, const QString &password = {},
                                          bool readOnly = false);
    // A private in-memory database, for work tables and tests.
    static std::unique_ptr<Database> memory();

    const QString &path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // Replaces the recorded password (DAO's NewPassword); the old one must match
    // (empty when none is recorded). An empty new password removes the record.
    void setPassword(const QString &oldPassword, const QString &newPassword);
    bool hasPassword() const;
    // True when the file records no password (any password opens it, as the
    // old engine ignored one given for an unprotected file) or this one.
    bool passwordMatches(const QString &password) const;

    // Tables of the user, in creation order; the engine's and this layer's own are hidden.
    QStringList tables() const;
    bool tableExists(const QString &name) const; // Latin case-blind
    // The stored spelling of an existing table; throws TableNotFound otherwise.
    QString resolveTable(const QString &name) const;
    QStringList fields(const QString &table) const;

    // A name given by data or input may create a table only when it passes these rules.
    static bool isValidNewTableName(const QString &name);
    // A name the user types for what is stored as a table: not blank, and free of
    // quotes, brackets and invisible characters (a blank is allowed).
    static bool isPlainUserName(const QString &name);
    void createTable(const QString &name, const std::vector<FieldDef> &fields);
    void dropTable(const QString &name);
    void compact(); // VACUUM in place

    // Runs constant SQL text with bound values (no rows expected). Without
    // values the text may hold several statements.
    void exec(const QString &sql, const QVariantList &binds = {});
    qint64 lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

    [[noreturn]] void throwLastError(const QString &context = {}) const;

    // Rules for the field names of a new table (not empty, no "rowid").
    static bool isValidFieldName(const QString &name);

private:
    Database() = default;
    void init();
    void checkReadable();
    QString meta(const QString &key) const;
    void setMeta(const QString &key, const QString &value);

    sqlite3 *m_db = nullptr;
    QString m_path;
};

// Quotes a name as an SQL identifier ("a""b").
QString quoteIdentifier(const QString &name);

// An empty file would open as an empty database: its tables "missing", every
// word "not found". Throws Error(NotADatabase) naming it as damaged instead;
// a missing file passes (the open tells it).
void refuseEmpty(const QString &path);

} // namespace db
