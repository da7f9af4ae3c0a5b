/*
 * Wraps one SQLite connection as the program's database. create, open and memory each make a
 * connection and run init, which sets extended codes, the busy wait, registerJetLike's function
 * and a delete journal. The _dl_meta table holds the format and the salted password hash, read
 * through meta and written through setMeta. Table listing hides the engine's and this code's own
 * tables, and names are checked against the old engine's rules before any table is made. Failures
 * become an Error through throwLastError, which maps SQLite result codes onto the program's error
 * codes.
 */
#include "db/Database.h"

#include "db/Fold.h"
#include "db/JetPattern.h"
#include "db/Secret.h"
#include "db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

// Key-value table of format and password keys; its "_dl_" prefix keeps it out of tables().
const QString kMetaTable = QStringLiteral("_dl_meta");
const QString kOwnPrefix = QStringLiteral("_dl_");
const QString kEnginePrefix = QStringLiteral("sqlite_");
const QString kSaltKey = QStringLiteral("password.salt");
const QString kHashKey = QStringLiteral("password.hash");
constexpr int kMaxNameLength = 64;
// How long, in milliseconds, a statement waits on another connection's lock before failing as
// busy.
constexpr int kBusyTimeoutMs = 2000;
// Every connection lives and dies on the one thread that opened it, so
// SQLite's per-connection locks only cost time (a tenth of a long search).
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

// Used by isPlainUserName on each code point. A plain space is let through before the category
// test, which would otherwise refuse it as Separator_Space; other spaces, control and format
// characters, surrogates and unassigned code points are refused.
bool isRefusedNameCharacter(char32_t c)
{
    // Quotes and brackets would break every place that writes the name into a query.
    switch (c) {
    case U'\'':
    case U'"':
    case U'`':
    case U'[':
    case U']':
        return true;
    case U' ':
        return false;
    default:
        break;
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

Error notADatabase(const QString &path)
{
    // Only the file's name, not its folder, appears in the message.
    return Error(ErrorCode::NotADatabase,
                 QStringLiteral("Cannot open database '%1'. It may not be a database that this program "
                                "recognizes, or the file may be corrupt.")
                     .arg(QFileInfo(path).fileName()));
}

Error invalidPassword()
{
    return Error(ErrorCode::InvalidPassword, QStringLiteral("Not a valid password."));
}

Error invalidName(const QString &name)
{
    return Error(ErrorCode::InvalidName,
                 QStringLiteral("'%1' is not a valid name. Make sure that it does not include invalid "
                                "characters or punctuation and that it is not too long.")
                     .arg(name));
}

// The old engine's rules for object names, shared by tables and fields.
bool isValidObjectName(const QString &name)
{
    // Length is counted in UTF-16 units; an empty name or one that starts with a space is refused.
    if (name.isEmpty() || name.size() > kMaxNameLength || name.front() == QLatin1Char(' '))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'.' || u == u'!' || u == u'`' || u == u'[' || u == u']')
            return false;
    }
    // Names starting with "_dl_" in any Latin case stay reserved for this code's own tables and
    // indexes.
    return !startsWithLatinCaseBlind(name, kOwnPrefix);
}

// Integer and Long map to INTEGER and Double to REAL; sized Text becomes TEXT(size), Memo or
// unsized Text plain TEXT, and non-exact text compares with NOCASE: Text of size 50 gives
// "TEXT(50) COLLATE NOCASE".
QString columnType(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Integer:
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Double:
        return QStringLiteral("REAL");
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    QString type = (f.type == FieldType::Text && f.size > 0) ? QStringLiteral("TEXT(%1)").arg(f.size)
                                                             : QStringLiteral("TEXT");
    if (!f.exactText)
        type += QStringLiteral(" COLLATE NOCASE");
    return type;
}

} // namespace

Database::~Database()
{
    // sqlite3_close_v2 closes now or, with statements still open, once the last one is finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Makes a new file: refuses an existing one, claims the name, opens it, and writes the meta table
// with format "1" and, for a non-empty password, a fresh salt and its hash, both in hex.
std::unique_ptr<Database> Database::create(const QString &path, const QString &password)
{
    const QFileInfo info(path);
    const Error exists(ErrorCode::DatabaseExists,
                       QStringLiteral("Database '%1' already exists.").arg(info.fileName()));
    // Checked first so an existing file gets DatabaseExists before any attempt to open it.
    if (info.exists())
        throw exists;
    // Claim the name atomically, so a file that appears meanwhile is never taken over.
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // The claim failed because a file appeared in between, so it is reported as existing.
        if (QFileInfo::exists(path))
            throw exists;
        // A link to nothing is refused with "File exists", which would puzzle the user.
        const QString why = QFileInfo(path).isSymLink()
                                ? QStringLiteral("it is a link to a file that does not exist")
                                : claim.errorString();
        throw Error(ErrorCode::EngineError,
                    QStringLiteral("Cannot create file '%1': %2").arg(info.fileName(), why));
    }
    claim.close();

    std::unique_ptr<Database> db(new Database);
    db->m_path = QFileInfo(path).absoluteFilePath();
    try {
        // Opened without SQLITE_OPEN_CREATE: the empty file just claimed is the one SQLite fills.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db->m_db, SQLITE_OPEN_READWRITE | kOneThread,
                            nullptr) != SQLITE_OK)
            db->throwLastError();
        db->init();
        Transaction tx(*db);
        db->exec(QStringLiteral("CREATE TABLE _dl_meta (key TEXT PRIMARY KEY NOT NULL, value TEXT)"));
        db->setMeta(QStringLiteral("format"), QStringLiteral("1"));
        if (!password.isEmpty()) {
            const QByteArray salt = secret::newSalt();
            db->setMeta(kSaltKey, QString::fromLatin1(salt.toHex()));
            db->setMeta(kHashKey, QString::fromLatin1(secret::hash(salt, password).toHex()));
        }
        // The meta table and its keys are committed together, only after all of them were written.
        tx.commit();
    } catch (...) {
        // Leave no half-made file behind; the name was free before.
        const QString made = db->m_path;
        // The connection is closed before the journal and the file are removed.
        db.reset();
        QFile::remove(made + QStringLiteral("-journal"));
        QFile::remove(made);
        throw;
    }
    return db;
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &password, bool readOnly)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw Error(ErrorCode::FileNotFound,
                    QStringLiteral("Could not find file '%1'.").arg(info.fileName()));
    std::unique_ptr<Database> db(new Database);
    db->m_path = info.absoluteFilePath();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | kOneThread;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db->m_db, flags, nullptr) != SQLITE_OK)
        db->throwLastError();
    sqlite3_extended_result_codes(db->m_db, 1);
    sqlite3_busy_timeout(db->m_db, kBusyTimeoutMs);
    db->checkReadable();
    db->init();
    // A file without a stored hash accepts any password.
    if (!db->passwordMatches(password))
        throw invalidPassword();
    return db;
}

std::unique_ptr<Database> Database::memory()
{
    std::unique_ptr<Database> db(new Database);
    db->m_path = QStringLiteral(":memory:");
    if (sqlite3_open_v2(":memory:", &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread,
                        nullptr) != SQLITE_OK)
        db->throwLastError();
    db->init();
    return db;
}

void Database::checkReadable()
{
    // The header is read on the first statement: a file of another kind fails here.
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    // rc holds the prepare failure or the step result, whichever came last.
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    // Extended codes are on, so the low byte gives the primary code: a file of another kind or a
    // damaged one gives NotADatabase, any other failure the engine's message.
    const int primary = sqlite3_extended_errcode(m_db) & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        throw notADatabase(m_path);
    throwLastError();
}

void Database::init()
{
    // The same settings open makes, so create and memory connections get them too.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    registerJetLike(m_db);
    // A rollback journal keeps every database a single file beside the program.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

QString Database::meta(const QString &key) const
{
    // Without the meta table every key reads as a null string instead of failing.
    Statement exists(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    exists.bind(1, kMetaTable);
    if (!exists.step())
        return {};
    Statement st(*this, QStringLiteral("SELECT value FROM _dl_meta WHERE key = ?"));
    st.bind(1, key);
    return st.step() ? st.text(0) : QString();
}

void Database::setMeta(const QString &key, const QString &value)
{
    // The table is made on first write, so a file without one gains it when a key is set.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS _dl_meta (key TEXT PRIMARY KEY NOT NULL, value TEXT)"));
    // A null value removes the key; an empty but non-null one is stored as empty.
    if (value.isNull())
        exec(QStringLiteral("DELETE FROM _dl_meta WHERE key = ?"), {key});
    else
        exec(QStringLiteral("INSERT OR REPLACE INTO _dl_meta (key, value) VALUES (?, ?)"), {key, value});
}

bool Database::hasPassword() const
{
    return !meta(kHashKey).isEmpty();
}

// No stored hash means no password, so any input matches; otherwise the hex salt and hash are
// decoded and the hash of the input compared with secret::sameHash.
bool Database::passwordMatches(const QString &password) const
{
    const QString stored = meta(kHashKey);
    if (stored.isEmpty())
        return true;
    const QByteArray salt = QByteArray::fromHex(meta(kSaltKey).toLatin1());
    return secret::sameHash(secret::hash(salt, password), QByteArray::fromHex(stored.toLatin1()));
}

void Database::setPassword(const QString &oldPassword, const QString &newPassword)
{
    // With a password set the old one must match; without one the old one must be empty.
    if (hasPassword() ? !passwordMatches(oldPassword) : !oldPassword.isEmpty())
        throw invalidPassword();
    Transaction tx(*this);
    // An empty new password removes both keys, after which hasPassword is false and any password
    // opens the file.
    if (newPassword.isEmpty()) {
        setMeta(kSaltKey, QString());
        setMeta(kHashKey, QString());
    } else {
        const QByteArray salt = secret::newSalt();
        setMeta(kSaltKey, QString::fromLatin1(salt.toHex()));
        setMeta(kHashKey, QString::fromLatin1(secret::hash(salt, newPassword).toHex()));
    }
    tx.commit();
}

QStringList Database::tables() const
{
    QStringList out;
    // Rows of sqlite_master in rowid order, so tables come in the order the file lists them.
    Statement st(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (st.step()) {
        const QString name = st.text(0);
        // Engine tables ("sqlite_") and this code's own ("_dl_") are left out in any Latin case.
        if (!startsWithLatinCaseBlind(name, kEnginePrefix) && !startsWithLatinCaseBlind(name, kOwnPrefix))
            out.append(name);
    }
    return out;
}

bool Database::tableExists(const QString &name) const
{
    // Lists every table on each call, so a name matches here exactly when resolveTable would find
    // it.
    const QStringList all = tables();
    return std::any_of(all.begin(), all.end(),
                       [&](const QString &t) { return equalsLatinCaseBlind(t, name); });
}

// Returns the name as stored, for queries that need its exact spelling: "books" finds "Books".
QString Database::resolveTable(const QString &name) const
{
    for (const QString &t : tables()) {
        if (equalsLatinCaseBlind(t, name))
            return t;
    }
    throw Error(ErrorCode::TableNotFound,
                QStringLiteral("Cannot find the input table or query '%1'.").arg(name));
}

QStringList Database::fields(const QString &table) const
{
    const QString stored = resolveTable(table);
    QStringList out;
    Statement st(*this, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    st.bind(1, stored);
    while (st.step())
        out.append(st.text(0));
    return out;
}

bool Database::isValidNewTableName(const QString &name)
{
    // New tables also may not start with "sqlite_", which the engine keeps for itself.
    return isValidObjectName(name) && !startsWithLatinCaseBlind(name, kEnginePrefix);
}

bool Database::isPlainUserName(const QString &name)
{
    // Invalid UTF-16, such as a lone surrogate, or a blank name is refused before the code points
    // are checked.
    if (!name.isValidUtf16() || name.trimmed().isEmpty())
        return false;
    const QList<uint> letters = name.toUcs4();
    return std::none_of(letters.begin(), letters.end(), [](uint c) { return isRefusedNameCharacter(c); });
}

bool Database::isValidFieldName(const QString &name)
{
    // rowid and its spellings would hide the row key the recordsets edit by.
    static const QStringList reserved = {QStringLiteral("rowid"), QStringLiteral("oid"),
                                         QStringLiteral("_rowid_")};
    return isValidObjectName(name) && std::none_of(reserved.begin(), reserved.end(), [&](const QString &r) {
               return equalsLatinCaseBlind(r, name);
           });
}

// Checks the name, that no table of that name exists and that fields are given, then validates
// every field and builds all SQL before anything is written, so a bad field leaves the file
// untouched.
void Database::createTable(const QString &name, const std::vector<FieldDef> &fields)
{
    if (!isValidNewTableName(name))
        throw invalidName(name);
    if (tableExists(name))
        throw Error(ErrorCode::TableExists, QStringLiteral("Table '%1' already exists.").arg(name));
    if (fields.empty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("Table '%1' has no fields.").arg(name));

    QStringList columns;
    QStringList indexes;
    int counters = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        if (!isValidFieldName(f.name))
            throw invalidName(f.name);
        // Each field name is compared with the ones before it, blind to Latin case.
        for (std::size_t j = 0; j < i; ++j) {
            if (equalsLatinCaseBlind(fields[j].name, f.name))
                throw Error(ErrorCode::InvalidName,
                            QStringLiteral("Field '%1' is defined more than once.").arg(f.name));
        }
        if (f.autoIncrement) {
            if (++counters > 1)
                throw Error(ErrorCode::InvalidArgument,
                            QStringLiteral("Table '%1' can have only one counter field.").arg(name));
            // The one counter field becomes SQLite's rowid alias; its unique and indexed flags are
            // not read, as the loop moves on.
            columns.append(quoteIdentifier(f.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
            continue;
        }
        columns.append(quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f));
        if (f.unique || f.indexed) {
            // "." cannot occur in a table name, so this index name is unique in the file.
            const QString index = kOwnPrefix + QStringLiteral("ix_") + name + QLatin1Char('.') + f.name;
            indexes.append(
                (f.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) +
                quoteIdentifier(index) + QStringLiteral(" ON ") + quoteIdentifier(name) +
                QStringLiteral(" (") + quoteIdentifier(f.name) + QLatin1Char(')'));
        }
    }
    // The table and its indexes are created together and committed after the last index.
    Transaction tx(*this);
    exec(QStringLiteral("CREATE TABLE ") + quoteIdentifier(name) + QStringLiteral(" (") +
         columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const QString &sql : std::as_const(indexes))
        exec(sql);
    tx.commit();
}

void Database::dropTable(const QString &name)
{
    // Resolved first, so any Latin case of the name drops the stored table, or TableNotFound is
    // thrown.
    exec(QStringLiteral("DROP TABLE ") + quoteIdentifier(resolveTable(name)));
}

void Database::compact()
{
    exec(QStringLiteral("VACUUM"));
}

// With binds the SQL runs through one Statement stepped until it ends; without them the text may
// hold several statements, each prepared from where the last ended and stepped to completion, rows
// discarded.
void Database::exec(const QString &sql, const QVariantList &binds)
{
    if (!binds.isEmpty()) {
        Statement st(*this, sql);
        st.bindAll(binds);
        while (st.step()) {
        }
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char *at = utf8.constData();
    const char *const end = at + utf8.size();
    while (at < end) {
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        // A statement that fails to prepare stops the run; the statements before it in the text
        // have already run.
        if (sqlite3_prepare_v2(m_db, at, static_cast<int>(end - at), &stmt, &tail) != SQLITE_OK)
            throwLastError();
        if (!stmt) // only blanks or comments remain
            break;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // Take the message before finalizing, which may replace it.
            try {
                throwLastError();
            } catch (...) {
                sqlite3_finalize(stmt);
                throw;
            }
        }
        sqlite3_finalize(stmt);
        // tail points just past the statement that ran, where the next one starts.
        at = tail;
    }
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

bool Database::inTransaction() const
{
    // SQLite leaves autocommit mode while a transaction is open, so 0 means one is open.
    return sqlite3_get_autocommit(m_db) == 0;
}

void Database::throwLastError(const QString &context) const
{
    // A null handle means SQLite could not allocate the connection itself.
    if (!m_db)
        throw Error(ErrorCode::EngineError, QStringLiteral("Out of memory."));
    const int code = sqlite3_extended_errcode(m_db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString text = context.isEmpty() ? message : context + QStringLiteral(": ") + message;
    // The low byte is the primary code: NotADatabase for another kind of file or damage, ReadOnly
    // for a write that cannot be made, keeping the engine's text.
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw notADatabase(m_path);
    case SQLITE_READONLY:
        throw Error(ErrorCode::ReadOnly,
                    QStringLiteral("Cannot update. Database or object is read-only. (%1)").arg(text));
    default:
        break;
    }
    // Only unique and primary-key violations become DuplicateKey; other constraint failures fall
    // through to EngineError.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw Error(
            ErrorCode::DuplicateKey,
            QStringLiteral("The changes were not successful because they would create duplicate values "
                           "in the index or primary key. (%1)")
                .arg(text));
    // The pattern function's errors are recognised by the start of their message.
    if (message.startsWith(badPatternPrefix()))
        throw Error(ErrorCode::BadPattern, message);
    throw Error(ErrorCode::EngineError, text);
}

QString quoteIdentifier(const QString &name)
{
    // Double quotes inside are doubled: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// SQLite would open a zero-byte file as a new empty database; this refuses it instead, while a
// missing path passes.
void refuseEmpty(const QString &path)
{
    const QFileInfo file(path);
    if (file.isFile() && file.size() == 0)
        throw Error(ErrorCode::NotADatabase,
                    QStringLiteral("The file '%1' is damaged: it is empty.").arg(file.fileName()));
}

} // namespace db
