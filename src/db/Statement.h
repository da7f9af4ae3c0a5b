#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3_stmt;

namespace db {

class Database;

// A prepared statement: prepared in the constructor, finalized in the destructor.
// Every value from data or input is bound, never spliced into the text.
class Statement final
{
public:
    Statement(const Database &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // 1-based like SQLite; a null QVariant binds NULL.
    Statement &bind(int index, const QVariant &value);
    Statement &bindAll(const QVariantList &values);

    // Advances to the next row; false at the end. Throws on error.
    bool step();
    // Back to before the first row; the bound values stay.
    void reset();
    void clearBindings();

    int columnCount() const;
    QString columnName(int column) const;
    // NULL comes back as a null QVariant, distinct from empty text.
    QVariant value(int column) const;
    QString text(int column) const;
    // The text as stored, without conversion; valid until the next step or reset.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // Whether the value is stored as a whole number (not as text or a floating value).
    bool isInteger(int column) const;

private:
    const Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Rolls back in its destructor unless committed. Transactions nest (each is
// a savepoint), so a helper may open one inside its caller's.
class Transaction final
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Holds one read transaction while it lives, so that a long series of
// reads takes the file's lock and checks the file once rather than at every
// read. Where none can be had the reads still work, only slower. Scopes nest
// (each is a savepoint), as the work that holds them does.
class ReadScope final
{
public:
    explicit ReadScope(std::shared_ptr<Database> db);
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    std::shared_ptr<Database> m_db;
};

} // namespace db
