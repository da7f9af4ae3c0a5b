/*
 * Holds a table's or a query's rows in memory as a cursor in the DAO manner, with a position, an
 * edit buffer and finds. query() reads any SQL and is read-only because it has no table name.
 * table() reads the rowid (under an alias) and every column, with an optional filter and order.
 * tableOnDemand() reads only the rowids and fetches a whole row, or one column for every row, the
 * first time it is needed. Moves, finds and edits share m_pos and m_deleted: after Delete the
 * position already names the next row. Update writes the fields that were assigned, inside a
 * transaction, and reads the stored row back.
 */
#include "db/Recordset.h"

#include "db/Convert.h"
#include "db/Database.h"
#include "db/Fold.h"
#include "db/Statement.h"

#include <algorithm>

namespace db {

namespace {

// The rowid's alias in the table() and fetch() queries. load() drops this first column from
// m_fields, so values line up with the field names.
const QString kRowIdColumn = QStringLiteral("_dl_rowid");

Error noCurrentRecord()
{
    return Error(ErrorCode::NoCurrentRecord, QStringLiteral("No current record."));
}

// Bool counts as a number, and also as a whole number in isIntegerType.
bool isNumberType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(const QVariant &v)
{
    return isNumberType(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float;
}

std::optional<double> asNumber(const QVariant &v)
{
    if (isNumberType(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::QString)
        return toNumber(v.toString());
    return std::nullopt;
}

// Null never equals anything, not even Null. Two whole numbers compare as 64-bit integers. Int 3
// and double 3.0 both go through doubles and are equal. A number against a text is compared as
// numbers only when the text converts. Everything else compares as Latin case-blind text, so "Ali"
// equals "ALI".
bool criterionEquals(const QVariant &stored, const QVariant &wanted)
{
    if (stored.isNull() || wanted.isNull())
        return false;
    if (isNumberType(stored) || isNumberType(wanted)) {
        if (isIntegerType(stored) && isIntegerType(wanted))
            return stored.toLongLong() == wanted.toLongLong();
        const std::optional<double> a = asNumber(stored);
        const std::optional<double> b = asNumber(wanted);
        if (a && b)
            return *a == *b;
    }
    return equalsLatinCaseBlind(stored.toString(), wanted.toString());
}

} // namespace

// Reads with wholeColumn set, so a find over an on-demand recordset loads the column for every row
// in one pass rather than row by row.
QVariant Recordset::Row::value(const QString &field) const
{
    return m_rs.cell(static_cast<std::size_t>(m_index), m_rs.requireField(field), true);
}

QString Recordset::Row::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QStringLiteral("") : v.toString();
}

std::unique_ptr<Recordset> Recordset::query(Database &db, const QString &sql, const QVariantList &binds)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_db = &db;
    // This is empty when the Database is not owned by a shared_ptr. The caller must then keep the
    // database alive for the recordset's whole life.
    rs->m_keepAlive = db.weak_from_this().lock();
    rs->m_sql = sql;
    rs->m_binds = binds;
    rs->load();
    return rs;
}

std::unique_ptr<Recordset> Recordset::table(Database &db, const QString &table, const QString &where,
                                            const QVariantList &binds, const QString &orderBy)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_db = &db;
    rs->m_keepAlive = db.weak_from_this().lock();
    // Throws TableNotFound for an unknown name. Otherwise it gives the stored spelling that later
    // queries quote.
    rs->m_table = db.resolveTable(table);
    QString sql = QStringLiteral("SELECT rowid AS ") + kRowIdColumn + QStringLiteral(", * FROM ") +
                  quoteIdentifier(rs->m_table);
    // The filter is appended as given; its "?" marks take binds when load() runs the statement.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Without an order given, rows come in rowid order.
    sql += QStringLiteral(" ORDER BY ") + (orderBy.trimmed().isEmpty() ? kRowIdColumn : orderBy);
    rs->m_sql = sql;
    rs->m_binds = binds;
    rs->load();
    return rs;
}

std::unique_ptr<Recordset> Recordset::tableOnDemand(Database &db, const QString &table)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_db = &db;
    rs->m_keepAlive = db.weak_from_this().lock();
    rs->m_table = db.resolveTable(table);
    rs->m_sql = QStringLiteral("SELECT rowid AS ") + kRowIdColumn + QStringLiteral(", * FROM ") +
                quoteIdentifier(rs->m_table) + QStringLiteral(" ORDER BY ") + kRowIdColumn;
    // No filter or binds here: load() takes the loadRowIds path, and the SQL above is only stored.
    rs->m_onDemand = true;
    rs->load();
    return rs;
}

Recordset::~Recordset() = default;

// Afterwards every row is incomplete with no values, no column counts as read, and each column's
// index test is unknown (-1).
void Recordset::loadRowIds()
{
    {
        // The column names without reading a row.
        Statement names(*m_db, QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_table) +
                                   QStringLiteral(" LIMIT 0"));
        m_fields.clear();
        for (int c = 0; c < names.columnCount(); ++c)
            m_fields.append(names.columnName(c));
    }
    m_rows.clear();
    m_columnRead.assign(static_cast<std::size_t>(m_fields.size()), false);
    m_wholeNumberIndex.assign(static_cast<std::size_t>(m_fields.size()), -1);
    // Without an order SQLite reads the rowids from the smallest index when
    // the table has one (a book's id index) instead of walking every row's
    // text; sorted here into the table's order.
    std::vector<qint64> rowids;
    Statement st(*m_db, QStringLiteral("SELECT rowid FROM ") + quoteIdentifier(m_table));
    while (st.step())
        rowids.push_back(st.integer(0));
    // readColumns' merge and findIndexed's binary search rely on rows in ascending rowid order.
    std::sort(rowids.begin(), rowids.end());
    m_rows.reserve(rowids.size());
    for (const qint64 rowid : rowids) {
        Data row;
        row.rowid = rowid;
        row.complete = false;
        m_rows.push_back(std::move(row));
    }
}

// Replaces any columns read earlier with the fetched row. Throws RecordDeleted when the row is
// gone from the file.
void Recordset::readRow(std::size_t row) const
{
    Data &data = m_rows[row];
    if (data.complete)
        return;
    data.values = fetch(data.rowid).values;
    data.complete = true;
}

// On an on-demand recordset, a single read (wholeColumn false) fetches the whole row, while a read
// for a find loads that column for every row.
const QVariant &Recordset::cell(std::size_t row, int column, bool wholeColumn) const
{
    Data &data = m_rows[row];
    const auto c = static_cast<std::size_t>(column);
    if (data.complete || (m_onDemand && m_columnRead[c]))
        return data.values[column];
    if (!wholeColumn) {
        readRow(row);
        return data.values[column];
    }
    readColumns({m_fields.at(column)});
    return data.values[column];
}

// Does nothing unless the recordset is on demand. Columns already read, and names repeated in the
// list, are skipped.
void Recordset::readColumns(const QStringList &fields) const
{
    if (!m_onDemand)
        return;
    std::vector<int> columns;
    QString list;
    for (const QString &field : fields) {
        const int c = requireField(field);
        if (m_columnRead[static_cast<std::size_t>(c)] ||
            std::find(columns.begin(), columns.end(), c) != columns.end())
            continue;
        columns.push_back(c);
        list += QStringLiteral(", ") + quoteIdentifier(m_fields.at(c));
    }
    if (columns.empty())
        return;
    // One pass in rowid order, matched to the rows by rowid (rows added
    // through this recordset are complete already).
    Statement st(*m_db, QStringLiteral("SELECT rowid") + list + QStringLiteral(" FROM ") +
                            quoteIdentifier(m_table) + QStringLiteral(" ORDER BY rowid"));
    const int width = static_cast<int>(m_fields.size());
    std::size_t at = 0;
    while (at < m_rows.size() && st.step()) {
        const qint64 rowid = st.integer(0);
        // Both sides are in rowid order, so `at` only moves forward. Rows of the file that this
        // recordset does not hold are stepped over.
        while (at < m_rows.size() && m_rows[at].rowid < rowid)
            ++at;
        // A complete row already holds what the file stored, and it is left as it is.
        if (at == m_rows.size() || m_rows[at].rowid != rowid || m_rows[at].complete)
            continue;
        Data &row = m_rows[at];
        if (row.values.size() != width)
            row.values.resize(width);
        for (std::size_t i = 0; i < columns.size(); ++i)
            row.values[columns[i]] = st.value(static_cast<int>(i) + 1);
    }
    // Rows the pass did not reach, such as ones since deleted from the file, are given full width,
    // so the column reads as null for them rather than out of range.
    for (Data &row : m_rows) {
        if (!row.complete && row.values.size() != width)
            row.values.resize(width);
    }
    for (const int c : columns)
        m_columnRead[static_cast<std::size_t>(c)] = true;
}

bool Recordset::isColumnRead(const QString &field) const
{
    const int c = fieldIndex(field);
    return c >= 0 && m_onDemand && m_columnRead[static_cast<std::size_t>(c)];
}

// Caches its answer per column: -1 not yet known, 0 no, 1 yes. The declared type must contain
// "INT", as in "INTEGER" or "BIGINT", and a non-partial index must lead with this field.
bool Recordset::hasWholeNumberIndex(int column) const
{
    signed char &known = m_wholeNumberIndex[static_cast<std::size_t>(column)];
    if (known < 0) {
        // A column declared as whole numbers stores every numeric text as a
        // number, so the index's "=" finds what the criterion's number
        // comparison finds. A partial index does not hold every row.
        const QString &field = m_fields.at(column);
        Statement type(*m_db, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"));
        type.bind(1, m_table).bind(2, field);
        const bool wholeNumbers =
            type.step() && type.text(0).contains(QStringLiteral("INT"), Qt::CaseInsensitive);
        bool indexed = false;
        if (wholeNumbers) {
            Statement list(*m_db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"));
            list.bind(1, m_table);
            while (!indexed && list.step()) {
                // Each index on the list is asked for its first column (seqno 0).
                Statement lead(*m_db,
                               QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"));
                lead.bind(1, list.text(0));
                indexed = lead.step() && equalsLatinCaseBlind(lead.text(0), field);
            }
        }
        known = indexed ? 1 : 0;
    }
    return known == 1;
}

// nullopt means the caller scans the rows instead. Only an on-demand recordset with a whole-number
// criterion on an indexed column it has not yet read takes this path.
std::optional<bool> Recordset::findIndexed(const Criterion &c, int start, int step)
{
    // Worth it only while the column is unread: once read, the rows in memory answer.
    if (!m_onDemand || !isIntegerType(c.value))
        return std::nullopt;
    const int column = requireField(c.field);
    if (m_columnRead[static_cast<std::size_t>(column)] || !hasWholeNumberIndex(column))
        return std::nullopt;
    std::vector<int> positions;
    Statement st(*m_db, QStringLiteral("SELECT rowid FROM ") + quoteIdentifier(m_table) +
                            QStringLiteral(" WHERE ") + quoteIdentifier(m_fields.at(column)) +
                            QStringLiteral(" = ?"));
    st.bind(1, c.value.toLongLong());
    while (st.step()) {
        const qint64 rowid = st.integer(0);
        auto at = std::lower_bound(m_rows.begin(), m_rows.end(), rowid,
                                   [](const Data &row, qint64 id) { return row.rowid < id; });
        // Rows added through AddNew are appended at the end and may break the rowid order, so a
        // row the binary search misses is sought one by one.
        if (at == m_rows.end() || at->rowid != rowid)
            at = std::find_if(m_rows.begin(), m_rows.end(),
                              [&](const Data &row) { return row.rowid == rowid; });
        // A row added to the file since the opening is not among this recordset's rows.
        if (at != m_rows.end())
            positions.push_back(static_cast<int>(at - m_rows.begin()));
    }
    // Example: matching positions {2, 5, 9}. A forward find from 6 gives 9. A backward find from 6
    // gives 5.
    std::sort(positions.begin(), positions.end());
    int found = -1;
    if (step > 0) {
        const auto it = std::lower_bound(positions.begin(), positions.end(), start);
        if (it != positions.end())
            found = *it;
    } else {
        const auto it = std::upper_bound(positions.begin(), positions.end(), start);
        if (it != positions.begin())
            found = *std::prev(it);
    }
    // Like findFrom, it drops any edit in progress before moving.
    cancelEdit();
    if (found < 0) {
        // As a find that reads the rows: the current record stays where it was.
        m_noMatch = true;
        return false;
    }
    m_pos = found;
    m_deleted = false;
    m_noMatch = false;
    return true;
}

// Otherwise it runs the SQL with its binds and reads every row at once. For a table() recordset,
// column 0 is the rowid alias and is not a field.
void Recordset::load()
{
    if (m_onDemand) {
        loadRowIds();
        m_pos = 0;
        m_deleted = false;
        m_noMatch = false;
        cancelEdit();
        return;
    }
    Statement st(*m_db, m_sql);
    st.bindAll(m_binds);
    const int first = m_table.isEmpty() ? 0 : 1;
    const int count = st.columnCount();
    m_fields.clear();
    for (int c = first; c < count; ++c)
        m_fields.append(st.columnName(c));
    m_rows.clear();
    while (st.step()) {
        Data row;
        // Rows of a query() recordset carry rowid 0. requireWritable refuses to write them anyway,
        // since m_table is empty.
        row.rowid = first ? st.integer(0) : 0;
        row.values.reserve(count - first);
        for (int c = first; c < count; ++c)
            row.values.append(st.value(c));
        m_rows.push_back(std::move(row));
    }
    m_pos = 0;
    m_deleted = false;
    m_noMatch = false;
    cancelEdit();
}

// Uses the same column layout as table(), so the values line up with m_fields.
Recordset::Data Recordset::fetch(qint64 rowid) const
{
    Statement st(*m_db, QStringLiteral("SELECT rowid AS ") + kRowIdColumn + QStringLiteral(", * FROM ") +
                            quoteIdentifier(m_table) + QStringLiteral(" WHERE rowid = ?"));
    st.bind(1, rowid);
    if (!st.step())
        throw Error(ErrorCode::RecordDeleted, QStringLiteral("Record is deleted."));
    Data row;
    row.rowid = st.integer(0);
    for (int c = 1; c < st.columnCount(); ++c)
        row.values.append(st.value(c));
    return row;
}

// A Latin case-blind match. The first one found wins, and -1 means no such field.
int Recordset::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (equalsLatinCaseBlind(m_fields.at(i), field))
            return i;
    }
    return -1;
}

int Recordset::requireField(const QString &field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error(ErrorCode::FieldNotFound,
                    QStringLiteral("Item not found in this collection: '%1'.").arg(field));
    return index;
}

bool Recordset::hasField(const QString &field) const
{
    return fieldIndex(field) >= 0;
}

// A deleted record is reported before any check of the position.
void Recordset::requireCurrent() const
{
    if (m_deleted)
        throw Error(ErrorCode::RecordDeleted, QStringLiteral("Record is deleted."));
    if (m_pos < 0 || m_pos >= static_cast<int>(m_rows.size()))
        throw noCurrentRecord();
}

void Recordset::requireWritable() const
{
    if (m_table.isEmpty())
        throw Error(ErrorCode::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

void Recordset::cancelEdit()
{
    m_mode = EditMode::None;
    m_buffer.clear();
    m_assigned.clear();
}

// After the last row is deleted, m_pos equals the size but m_deleted keeps Eof false until
// MoveNext.
bool Recordset::Eof() const
{
    return m_rows.empty() || (!m_deleted && m_pos >= static_cast<int>(m_rows.size()));
}

bool Recordset::Bof() const
{
    return m_rows.empty() || (!m_deleted && m_pos < 0);
}

int Recordset::RecordCount() const
{
    return static_cast<int>(m_rows.size());
}

void Recordset::MoveFirst()
{
    if (m_rows.empty())
        throw noCurrentRecord();
    cancelEdit();
    m_pos = 0;
    m_deleted = false;
}

void Recordset::MoveLast()
{
    if (m_rows.empty())
        throw noCurrentRecord();
    cancelEdit();
    m_pos = static_cast<int>(m_rows.size()) - 1;
    m_deleted = false;
}

void Recordset::MoveNext()
{
    // Moving on from the last row sets m_pos to the size, which is Eof. A further MoveNext throws.
    if (m_rows.empty() || (!m_deleted && m_pos >= static_cast<int>(m_rows.size())))
        throw noCurrentRecord();
    cancelEdit();
    // After Delete the position already names the row that followed the deleted one.
    if (m_deleted)
        m_deleted = false;
    else
        ++m_pos;
}

void Recordset::MovePrevious()
{
    // After Delete this lands on the row before the deleted one.
    if (m_rows.empty() || (!m_deleted && m_pos < 0))
        throw noCurrentRecord();
    cancelEdit();
    m_deleted = false;
    --m_pos;
}

int Recordset::AbsolutePosition() const
{
    if (m_deleted || m_pos < 0 || m_pos >= static_cast<int>(m_rows.size()))
        return -1;
    return m_pos;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 0 || position >= static_cast<int>(m_rows.size()))
        throw Error(ErrorCode::InvalidArgument,
                    QStringLiteral("Invalid argument: position %1.").arg(position));
    cancelEdit();
    m_pos = position;
    m_deleted = false;
}

// The row is found by rowid, since positions shift after Delete. Gives -1 once that row is gone.
int Recordset::LastModified() const
{
    if (!m_lastModified)
        return -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].rowid == *m_lastModified)
            return static_cast<int>(i);
    }
    return -1;
}

// A start outside 0..size-1 tests nothing and ends as no match.
bool Recordset::findFrom(int start, int step, const Predicate &match)
{
    cancelEdit();
    const int size = static_cast<int>(m_rows.size());
    for (int i = start; i >= 0 && i < size; i += step) {
        if (match(Row(*this, i))) {
            m_pos = i;
            m_deleted = false;
            m_noMatch = false;
            return true;
        }
    }
    // DAO leaves the current record where it was when nothing matches.
    m_noMatch = true;
    return false;
}

// Example: at row 3, the next find starts at 4. After deleting row 3 it starts at 3, the row that
// moved up. From before the first row it starts at 0.
int Recordset::nextStart() const
{
    return m_deleted ? m_pos : (m_pos < 0 ? 0 : m_pos + 1);
}

int Recordset::previousStart() const
{
    const int size = static_cast<int>(m_rows.size());
    // From past the end, a backward find starts at the last row.
    return m_deleted ? m_pos - 1 : (m_pos >= size ? size - 1 : m_pos - 1);
}

bool Recordset::FindFirst(const Predicate &match)
{
    return findFrom(0, 1, match);
}

bool Recordset::FindLast(const Predicate &match)
{
    return findFrom(static_cast<int>(m_rows.size()) - 1, -1, match);
}

bool Recordset::FindNext(const Predicate &match)
{
    return findFrom(nextStart(), 1, match);
}

bool Recordset::FindPrevious(const Predicate &match)
{
    return findFrom(previousStart(), -1, match);
}

// The field is looked up once, so an unknown name throws FieldNotFound before any row is read.
Recordset::Predicate Recordset::toPredicate(const Criterion &c) const
{
    const int index = requireField(c.field);
    const QVariant wanted = c.value;
    return [index, wanted](const Row &row) {
        return criterionEquals(row.m_rs.cell(static_cast<std::size_t>(row.m_index), index, true), wanted);
    };
}

bool Recordset::FindFirst(const Criterion &c)
{
    // The indexed shortcut is tried first. A nullopt falls through to the row scan.
    if (const std::optional<bool> found = findIndexed(c, 0, 1))
        return *found;
    return FindFirst(toPredicate(c));
}

bool Recordset::FindNext(const Criterion &c)
{
    if (const std::optional<bool> found = findIndexed(c, nextStart(), 1))
        return *found;
    return FindNext(toPredicate(c));
}

bool Recordset::FindPrevious(const Criterion &c)
{
    if (const std::optional<bool> found = findIndexed(c, previousStart(), -1))
        return *found;
    return FindPrevious(toPredicate(c));
}

bool Recordset::FindLast(const Criterion &c)
{
    if (const std::optional<bool> found = findIndexed(c, static_cast<int>(m_rows.size()) - 1, -1))
        return *found;
    return FindLast(toPredicate(c));
}

// During AddNew or Edit the buffer answers, even without a current record. Fields not assigned
// after AddNew read as null.
QVariant Recordset::value(const QString &field) const
{
    const int index = requireField(field);
    if (m_mode != EditMode::None)
        return m_buffer[index];
    requireCurrent();
    return cell(static_cast<std::size_t>(m_pos), index, false);
}

QString Recordset::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QStringLiteral("") : v.toString();
}

qint64 Recordset::rowId() const
{
    requireCurrent();
    return m_rows[static_cast<std::size_t>(m_pos)].rowid;
}

void Recordset::AddNew()
{
    // m_assigned records which fields are set, so Update writes only those and the table's
    // defaults fill the rest.
    requireWritable();
    cancelEdit();
    m_mode = EditMode::AddNew;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_assigned.assign(static_cast<std::size_t>(m_fields.size()), false);
}

void Recordset::Edit()
{
    requireWritable();
    requireCurrent();
    cancelEdit();
    m_mode = EditMode::Edit;
    // For an on-demand recordset, the whole row is read first so that the buffer holds every
    // field.
    readRow(static_cast<std::size_t>(m_pos));
    m_buffer = m_rows[static_cast<std::size_t>(m_pos)].values;
    m_assigned.assign(static_cast<std::size_t>(m_fields.size()), false);
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    if (m_mode == EditMode::None)
        throw Error(ErrorCode::UpdateWithoutEdit,
                    QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int index = requireField(field);
    m_buffer[index] = value;
    m_assigned[static_cast<std::size_t>(index)] = true;
}

void Recordset::Update()
{
    if (m_mode == EditMode::None)
        throw Error(ErrorCode::UpdateWithoutEdit,
                    QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    QStringList columns;
    QVariantList binds;
    // Only fields given through setValue are written. The others keep what the file holds.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_assigned[static_cast<std::size_t>(i)]) {
            columns.append(quoteIdentifier(m_fields.at(i)));
            binds.append(m_buffer[i]);
        }
    }
    const QString table = quoteIdentifier(m_table);
    if (m_mode == EditMode::AddNew) {
        QString sql;
        // With no fields assigned, a row of defaults alone is inserted.
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // The insert is committed only after the stored row has been read back.
        Transaction tx(*m_db);
        m_db->exec(sql, binds);
        // Read back what the table stored (defaults, counter, converted types).
        Data row = fetch(m_db->lastInsertRowId());
        tx.commit();
        // Decided before the new row is added. Example: with 3 rows and the position at 3 (Eof),
        // the position becomes 4, the new size.
        const bool atEnd = !m_deleted && m_pos >= static_cast<int>(m_rows.size());
        m_lastModified = row.rowid;
        m_rows.push_back(std::move(row));
        // The current record stays where it was, so a recordset at its end stays there.
        if (atEnd)
            m_pos = static_cast<int>(m_rows.size());
    } else {
        Data &current = m_rows[static_cast<std::size_t>(m_pos)];
        // An Edit with no field assigned writes nothing, but it still sets LastModified.
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString &c : std::as_const(columns))
                sets.append(c + QStringLiteral(" = ?"));
            // The rowid goes last, for the WHERE's "?".
            binds.append(current.rowid);
            Transaction tx(*m_db);
            m_db->exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                           sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                       binds);
            Data row = fetch(current.rowid);
            tx.commit();
            current = std::move(row);
        }
        m_lastModified = current.rowid;
    }
    cancelEdit();
}

void Recordset::CancelUpdate()
{
    if (m_mode == EditMode::None)
        throw Error(ErrorCode::UpdateWithoutEdit,
                    QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    cancelEdit();
}

// Removes the row from the file and from memory without moving m_pos, which now names the
// following row. m_deleted stands for the missing current record.
void Recordset::Delete()
{
    requireWritable();
    requireCurrent();
    cancelEdit();
    const auto at = m_rows.begin() + m_pos;
    m_db->exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(m_table) + QStringLiteral(" WHERE rowid = ?"),
               {at->rowid});
    m_rows.erase(at);
    m_deleted = true;
}

// Reads everything again and returns to the first row, dropping any edit in progress.
void Recordset::Requery()
{
    load();
}

} // namespace db
