/*
 * Checks accounts against a workgroup database and keeps one shared database connection per file.
 * The workgroup file holds a _dl_accounts table of names with hex-encoded salts and salted
 * password hashes. create() scans that table to admit a user, and createWorkgroup() writes the
 * first account inside a transaction, deleting the file again if any step fails. Connections holds
 * a process-wide map from a normalised path to its connection, so open() hands back the existing
 * connection after a password check and create() refuses a path already in the map. Closing only
 * drops the map's reference.
 */
#include "db/Workspace.h"

#include "db/Database.h"
#include "db/Fold.h"
#include "db/Secret.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace db {

namespace {

Error invalidAccount()
{
    return Error(ErrorCode::InvalidAccount, QStringLiteral("Not a valid account name or password."));
}

// True when the workgroup database has an accounts table; any row from sqlite_master means it
// exists.
bool hasAccountsTable(const Database &db)
{
    Statement st(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_dl_accounts'"));
    return st.step();
}

} // namespace

std::unique_ptr<Workspace> Workspace::create(const QString &workgroupPath, const QString &user,
                                             const QString &password)
{
    const std::unique_ptr<Database> system = Database::open(workgroupPath, {}, true);
    if (!hasAccountsTable(*system))
        throw invalidAccount();
    Statement st(*system, QStringLiteral("SELECT name, salt, hash FROM _dl_accounts"));
    bool valid = false;
    // The loop reads every row without stopping at a match, so the outcome depends only on whether
    // some row matches both name and password.
    while (st.step()) {
        // User names compare case-blind, passwords exactly.
        if (equalsLatinCaseBlind(st.text(0), user) &&
            secret::sameHash(secret::hash(QByteArray::fromHex(st.text(1).toLatin1()), password),
                             QByteArray::fromHex(st.text(2).toLatin1())))
            valid = true;
    }
    if (!valid)
        throw invalidAccount();
    std::unique_ptr<Workspace> ws(new Workspace);
    ws->m_user = user;
    return ws;
}

void Workspace::createWorkgroup(const QString &workgroupPath, const QString &user, const QString &password)
{
    if (user.trimmed().isEmpty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("An account needs a user name."));
    std::unique_ptr<Database> system = Database::create(workgroupPath);
    try {
        Transaction tx(*system);
        system->exec(QStringLiteral("CREATE TABLE _dl_accounts (name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
                                    "salt TEXT NOT NULL, hash TEXT NOT NULL)"));
        const QByteArray salt = secret::newSalt();
        system->exec(QStringLiteral("INSERT INTO _dl_accounts (name, salt, hash) VALUES (?, ?, ?)"),
                     {user, QString::fromLatin1(salt.toHex()),
                      QString::fromLatin1(secret::hash(salt, password).toHex())});
        tx.commit();
    } catch (...) {
        // The path is read before the connection is reset, so the file is closed before it is
        // removed, and the original error is then rethrown.
        const QString made = system->path();
        system.reset();
        QFile::remove(made);
        throw;
    }
}

std::shared_ptr<Database> Workspace::openDatabase(const QString &path, const QString &password)
{
    return Connections::open(path, password);
}

namespace Connections {

namespace {

std::map<QString, std::shared_ptr<Database>> &registry()
{
    static std::map<QString, std::shared_ptr<Database>> open;
    return open;
}

// One key per file, however the path was spelled.
QString keyOf(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist yet, so such a file is keyed by
    // its cleaned absolute path instead.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

std::shared_ptr<Database> open(const QString &path, const QString &password)
{
    auto &open = registry();
    const auto it = open.find(keyOf(path));
    if (it != open.end()) {
        // A later open of the same file must still present a password the cached connection
        // accepts.
        if (!it->second->passwordMatches(password))
            throw Error(ErrorCode::InvalidPassword, QStringLiteral("Not a valid password."));
        return it->second;
    }
    std::shared_ptr<Database> db = Database::open(path, password);
    open.emplace(keyOf(path), db);
    return db;
}

std::shared_ptr<Database> create(const QString &path, const QString &password)
{
    auto &open = registry();
    if (open.count(keyOf(path)))
        throw Error(ErrorCode::DatabaseExists,
                    QStringLiteral("Database '%1' already exists.").arg(QFileInfo(path).fileName()));
    std::shared_ptr<Database> db = Database::create(path, password);
    open.emplace(keyOf(path), db);
    return db;
}

bool isOpen(const QString &path)
{
    return registry().count(keyOf(path)) > 0;
}

void close(const QString &path)
{
    // Only the map's reference goes; other shared_ptr holders keep the connection open until they
    // release it.
    registry().erase(keyOf(path));
}

void closeAll()
{
    registry().clear();
}

} // namespace Connections

} // namespace db
