/*
 * Wraps SQLite's C API. Statement prepares exactly one SQL statement, binds QVariants by their
 * type, steps through rows and reads columns back as Qt values, and turns SQLite failures into
 * thrown Errors through the Database. Transaction and ReadScope each hold a savepoint while they
 * live. Transaction rolls back to and releases its savepoint unless commit ran. ReadScope only
 * releases its savepoint, and when it cannot open one it drops the connection and does nothing.
 */
#include "db/Statement.h"

#include "db/Database.h"
#include "db/Utf8.h"

#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// True when only spaces, tabs, line breaks or semicolons remain up to the terminating NUL; a
// comment in the tail returns false and is checked by the second prepare below.
bool onlyBlanks(const char *at)
{
    for (; *at; ++at) {
        if (*at != ' ' && *at != '\t' && *at != '\n' && *at != '\r' && *at != ';')
            return false;
    }
    return true;
}

} // namespace

Statement::Statement(const Database &db, const QString &sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    // The length counts the NUL that ends the UTF-8 text; tail is left pointing into utf8 just
    // past the first statement.
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()) + 1, &m_stmt,
                           &tail) != SQLITE_OK)
        db.throwLastError();
    // SQLite reports success with no statement when the text holds only blanks or comments.
    if (!m_stmt)
        throw Error(ErrorCode::EngineError, QStringLiteral("The SQL text holds no statement."));
    if (tail && !onlyBlanks(tail)) {
        // A second statement would be silently ignored; comments alone are fine.
        sqlite3_stmt *second = nullptr;
        // The result code is ignored; only whether the rest yields a statement matters, and tail
        // is still valid because utf8 lives until the constructor ends.
        sqlite3_prepare_v2(db.handle(), tail, -1, &second, nullptr);
        if (second) {
            sqlite3_finalize(second);
            // Finalized here because the destructor does not run when the constructor throws.
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw Error(ErrorCode::EngineError,
                        QStringLiteral("The SQL text holds more than one statement."));
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // A null QVariant binds NULL, whatever type it carries.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong: {
            const qulonglong v = value.toULongLong();
            // Values above the largest qint64, such as 2^63, cannot be SQLite integers, so they
            // are bound as doubles and lose precision beyond 2^53.
            rc = v > static_cast<qulonglong>(std::numeric_limits<qint64>::max())
                     ? sqlite3_bind_double(m_stmt, index, static_cast<double>(v))
                     : sqlite3_bind_int64(m_stmt, index, static_cast<qint64>(v));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because bytes is
            // destroyed when this case ends.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(),
                                     static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Any other type is stored as text when it converts to QString; otherwise
            // InvalidArgument names the type.
            if (value.metaType().id() != QMetaType::QString && !value.canConvert<QString>())
                throw Error(ErrorCode::InvalidArgument,
                            QStringLiteral("A value of type %1 cannot be stored.")
                                .arg(QString::fromLatin1(value.metaType().name())));
            // As UTF-8, the databases' own encoding: UTF-16 input would lose a leading
            // U+FEFF, byte-swap a text starting with U+FFFE and turn U+FFFE, U+FFFF into U+FFFD.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(),
                                     static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    // A failed bind, such as an index out of range, is reported through the connection's last
    // error.
    if (rc != SQLITE_OK)
        m_db.throwLastError();
    return *this;
}

Statement &Statement::bindAll(const QVariantList &values)
{
    // List element i binds to parameter i + 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any result other than a row or done, such as busy or a constraint failure, is raised from
    // the connection's last error.
    m_db.throwLastError();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    const void *name = sqlite3_column_name16(m_stmt, column);
    return name ? QString::fromUtf16(static_cast<const char16_t *>(name)) : QString();
}

QVariant Statement::value(int column) const
{
    // The switch uses the storage class of this row's value, not the declared column type; NULL
    // falls to the default and gives a null QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        // The blob pointer is read before its byte count, and both are copied into a QByteArray
        // because SQLite's buffer lasts only until the next step.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

QString Statement::text(int column) const
{
    // Read as stored (UTF-8), so that every character comes back as it went in.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL value yields a null pointer and a null QString, which stays distinct from empty text.
    if (!data)
        return QString();
    return textFromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView Statement::utf8(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return {};
    // No copy is made; the view points into SQLite's own buffer.
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

qint64 Statement::integer(int column) const
{
    // SQLite converts whatever is stored to a 64-bit integer; NULL reads as 0.
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool Statement::isInteger(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

Transaction::Transaction(Database &db) : m_db(db)
{
    // Every Transaction uses the same savepoint name, so nested ones stack and the name always
    // refers to the innermost.
    m_db.exec(QStringLiteral("SAVEPOINT _dl_tx"));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // A failure that ended the whole transaction already leaves nothing to undo.
    sqlite3_exec(m_db.handle(), "ROLLBACK TO _dl_tx; RELEASE _dl_tx", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    // m_done is set only after RELEASE succeeds; if exec throws, the destructor still rolls back.
    m_db.exec(QStringLiteral("RELEASE _dl_tx"));
    m_done = true;
}

ReadScope::ReadScope(std::shared_ptr<Database> db) : m_db(std::move(db))
{
    // On failure the pointer is cleared so that the destructor releases nothing, and reads go on
    // without the savepoint.
    if (m_db && sqlite3_exec(m_db->handle(), "SAVEPOINT _dl_read", nullptr, nullptr, nullptr) != SQLITE_OK)
        m_db.reset();
}

ReadScope::~ReadScope()
{
    if (m_db)
        sqlite3_exec(m_db->handle(), "RELEASE _dl_read", nullptr, nullptr, nullptr);
}

} // namespace db
