#include "core/search/ResultSetStore.h"

#include "core/host/YieldHost.h"
#include "db/Convert.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "db/Statement.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace core::search {

namespace {

// The engine's own tables stood beside the sets under this prefix; it is
// compared exactly, case and all.
const QString kSystemPrefix = QStringLiteral("MSys");
const QString kEnginePrefix = QStringLiteral("sqlite_");

std::vector<db::FieldDef> setFields()
{
    // Texts are stored and compared exactly: "012" and " " come back as written.
    const auto text = [](const char *name, int size = 0) {
        db::FieldDef f{QString::fromLatin1(name), db::FieldType::Text, size};
        f.exactText = true;
        return f;
    };
    return {
        {QStringLiteral("order"), db::FieldType::Integer},
        text("hadith", 255),
        text("part"),
        text("pag"),
        text("takh"),
        text("refnam"),
        {QStringLiteral("id"), db::FieldType::Long},
        text("myref"),
        text("qw1"),
        text("qw2"),
    };
}

QVariant valueOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Where a save gathers its rows: a table of the connection's temporary
// database, gone with the connection.
const QString kStaging = QStringLiteral("temp.zumrek_saving");
// The set's columns with the affinities and collations setFields gives
// them: a copy between two such tables moves the stored records as they
// are, without reading their values.
const QString kStagingColumns =
    QStringLiteral("\"order\" INTEGER, hadith TEXT, part TEXT, pag TEXT, takh TEXT, refnam TEXT, id INTEGER, "
                   "myref TEXT, qw1 TEXT, qw2 TEXT");

} // namespace

RowPace::RowPace(core::host::YieldHost &host, std::function<void(qsizetype)> progress,
                 std::function<bool()> goOn)
    : m_host(&host), m_progress(std::move(progress)), m_goOn(std::move(goOn))
{
}

bool RowPace::yieldAfter(qsizetype done) const
{
    if (!m_host)
        return true;
    if (m_progress)
        m_progress(done);
    m_host->yield();
    return !m_goOn || m_goOn();
}

ResultSetStore::ResultSetStore(const QString &path, const QString &password)
{
    // Only a missing file is created; an existing one is never replaced, whatever its state.
    if (!QFileInfo::exists(path)) {
        try {
            CreatDB(path, password);
        } catch (const db::Error &e) {
            // A folder the program may not write in: the file is at fault, not the name.
            if (e.number() != db::ErrorCode::EngineError)
                throw;
            throw db::Error(core::host::FailureNumber::FileAccess, e.description());
        }
    }
    // An empty file would open as an empty database without a password.
    db::refuseEmpty(path);
    m_db = db::Database::open(path, password);
}

ResultSetStore::~ResultSetStore() = default;

void ResultSetStore::CreatDB(const QString &path, const QString &password)
{
    // Created with its password and released; no table yet.
    db::Database::create(path, password);
}

bool ResultSetStore::isListedName(const QString &table)
{
    return !table.startsWith(kSystemPrefix) && !db::startsWithLatinCaseBlind(table, kEnginePrefix);
}

QStringList ResultSetStore::names() const
{
    // The data layer lists tables in the order they were created.
    QStringList out;
    for (const QString &t : m_db->tables()) {
        if (isListedName(t))
            out.append(t);
    }
    return out;
}

SetName ResultSetStore::checkName(const QString &name) const
{
    if (name.isEmpty())
        return SetName::Invalid;
    // Tables, indexes and views share one name space, compared Latin case-blind:
    // only a table of exactly this name is taken, any other clash is refused.
    db::Statement st(*m_db,
                     QStringLiteral("SELECT type, name FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    st.bind(1, name);
    bool clash = false;
    while (st.step()) {
        if (st.text(0) == u"table" && st.text(1) == name)
            return SetName::Taken;
        clash = true;
    }
    if (clash)
        return SetName::Invalid;

    if (!db::Database::isPlainUserName(name) || name.startsWith(kSystemPrefix))
        return SetName::Invalid;
    return db::Database::isValidNewTableName(name) ? SetName::Valid : SetName::Invalid;
}

QString ResultSetStore::storedExtract(const QString &extract)
{
    if (extract.size() <= ExtractLength)
        return extract;
    // Never half a character written as a surrogate pair.
    qsizetype length = ExtractLength;
    if (extract.at(length - 1).isHighSurrogate())
        --length;
    return extract.left(length);
}

QString ResultSetStore::storedBlankable(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

void ResultSetStore::refuseUnlessValid(const QString &name) const
{
    switch (checkName(name)) {
    case SetName::Valid:
        return;
    case SetName::Taken:
        throw db::Error(db::ErrorCode::TableExists, QStringLiteral("Table '%1' already exists.").arg(name));
    case SetName::Invalid:
        throw db::Error(db::ErrorCode::InvalidName, QStringLiteral("'%1' is not a valid name.").arg(name));
    }
}

void ResultSetStore::save(const QString &name, qsizetype count, const RowSource &source, const QString &word1,
                          const QString &word2, const RowPace &pace)
{
    refuseUnlessValid(name);

    // Left by an earlier save of this connection; otherwise the table goes
    // with the connection, which costs less than dropping it.
    m_db->exec(QStringLiteral("DROP TABLE IF EXISTS ") + kStaging);
    m_db->exec(QStringLiteral("CREATE TABLE ") + kStaging + QStringLiteral(" (") + kStagingColumns +
               QLatin1Char(')'));
    const QVariant qw1 = valueOrNull(word1);
    const QVariant qw2 = valueOrNull(word2);
    {
        db::Statement insert(*m_db, QStringLiteral("INSERT INTO ") + kStaging +
                                        QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        qsizetype done = 0;
        while (done < count) {
            // Only the temporary database is written: result.mdb stays unlocked while the host yields.
            db::Transaction part(*m_db);
            for (const qsizetype end = std::min(count, done + RowPace::Rows); done < end; ++done) {
                const ResultRow row = source(done);
                const std::optional<qint64> id = db::wholeNumber(row.id.trimmed());
                if (!id)
                    throw db::Error(
                        db::ErrorCode::TypeMismatch,
                        QStringLiteral("The result %1 names no record: '%2'.").arg(row.number).arg(row.id));
                insert.reset();
                insert.bind(1, qint64(row.number))
                    .bind(2, storedExtract(row.extract))
                    .bind(3, storedBlankable(row.part))
                    .bind(4, storedBlankable(row.pag))
                    .bind(5, storedBlankable(row.takh))
                    .bind(6, row.title)
                    .bind(7, *id)
                    .bind(8, row.table)
                    .bind(9, qw1)
                    .bind(10, qw2);
                insert.step();
            }
            insert.reset();
            part.commit();
            pace.yieldAfter(done);
        }
    }

    db::Transaction tr(*m_db);
    // Another save may have taken the name while the rows were read.
    refuseUnlessValid(name);
    m_db->createTable(name, setFields());
    m_db->exec(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(name) +
               QStringLiteral(" SELECT * FROM ") + kStaging);
    tr.commit();
}

void ResultSetStore::save(const QString &name, const std::vector<ResultRow> &rows, const QString &word1,
                          const QString &word2)
{
    save(
        name, static_cast<qsizetype>(rows.size()), [&rows](qsizetype i) { return rows[size_t(i)]; }, word1,
        word2);
}

QString ResultSetStore::listedTable(const QString &name) const
{
    for (const QString &t : names()) {
        if (t == name)
            return t;
    }
    throw db::Error(db::ErrorCode::TableNotFound,
                    QStringLiteral("Cannot find the input table or query '%1'.").arg(name));
}

std::optional<std::vector<ResultRow>> ResultSetStore::load(const QString &name, const RowPace &pace) const
{
    const QString table = listedTable(name);
    std::vector<ResultRow> rows;
    db::Statement st(
        *m_db, QStringLiteral("SELECT \"order\", hadith, part, pag, takh, refnam, id, myref, qw1, "
                              "qw2, rowid FROM ") +
                   db::quoteIdentifier(table) + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?"));
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        st.reset();
        st.bind(1, after).bind(2, RowPace::Rows);
        qsizetype read = 0;
        while (st.step()) {
            ResultRow row;
            const qint64 order = st.isNull(0) ? 0 : st.integer(0);
            row.number =
                order < std::numeric_limits<qint32>::min() || order > std::numeric_limits<qint32>::max()
                    ? 0
                    : static_cast<qint32>(order);
            row.extract = st.text(1);
            row.part = st.text(2);
            row.pag = st.text(3);
            row.takh = st.text(4);
            row.title = st.text(5);
            row.id = st.text(6);
            row.table = st.text(7);
            row.word1 = st.text(8);
            row.word2 = st.text(9);
            after = st.integer(10);
            rows.push_back(std::move(row));
            ++read;
        }
        // No read stays open on the file while the host yields.
        st.reset();
        if (read < RowPace::Rows)
            return rows;
        if (!pace.yieldAfter(static_cast<qsizetype>(rows.size())))
            return std::nullopt;
    }
}

std::vector<ResultRow> ResultSetStore::load(const QString &name) const
{
    return *load(name, RowPace());
}

void ResultSetStore::remove(const QString &name)
{
    m_db->dropTable(listedTable(name));
}

core::host::Message resultSetFailure()
{
    core::host::Message m;
    m.text = QStringLiteral("هناك خطأ في اسم الملف ، أو استعمال خاطيء للبرنامج ، لا يمكن الاستمرار");
    m.title = QStringLiteral("خطأ");
    m.icon = core::host::Icon::Critical;
    return m;
}

} // namespace core::search
