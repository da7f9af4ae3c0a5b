#pragma once

#include "db/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Database;

// A field = value test as criteria use it ("idcom = 7", "num = '12'"): when
// either side is a number and the other converts to one they compare as
// numbers; otherwise as texts, Latin case-blind (Arabic exactly). NULL
// matches nothing.
struct Criterion
{
    QString field;
    QVariant value;
};

// The rows of a query held in memory, moved through the way DAO recordsets
// are: Eof/Bof, Move*, Find* with NoMatch keeping the position, and
// AddNew/Edit/Update/Delete of the current row by its rowid.
// (DAO's EOF and BOF are spelled Eof and Bof: EOF is a C macro.)
class Recordset final
{
public:
    class Row
    {
    public:
        Row(const Recordset &rs, int index) : m_rs(rs), m_index(index) {}
        QVariant value(const QString &field) const;
        QString text(const QString &field) const; // NULL reads as empty text
    private:
        friend class Recordset;
        const Recordset &m_rs;
        int m_index;
    };
    using Predicate = std::function<bool(const Row &)>;

    // Read-only rows of a constant SELECT with bound values.
    static std::unique_ptr<Recordset> query(Database &db, const QString &sql, const QVariantList &binds = {});
    // Updatable rows of one table (the name must name an existing table; it is
    // quoted), optionally filtered and ordered by constant SQL with bound values.
    // Without orderBy the rows come in table order (insertion order).
    static std::unique_ptr<Recordset> table(Database &db, const QString &table, const QString &where = {},
                                            const QVariantList &binds = {}, const QString &orderBy = {});
    // Every row of one table in table order, read when needed: opening reads
    // the rowids alone, the current row is read by its rowid when a value of
    // it is asked for, and a find reads only the columns it tests, once. A
    // large book opens at once whatever its size; it reads and moves like table().
    static std::unique_ptr<Recordset> tableOnDemand(Database &db, const QString &table);
    // On demand: reads these columns of every row now, in one pass (finds
    // that test several columns then pay one pass). Nothing for other recordsets.
    void readColumns(const QStringList &fields) const;
    // On demand: whether every row's value of `field` has been read.
    bool isColumnRead(const QString &field) const;

    ~Recordset();

    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // 0-based position of the current row; -1 before the first or after the last.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    bool FindFirst(const Predicate &match);
    bool FindNext(const Predicate &match);
    bool FindPrevious(const Predicate &match);
    bool FindLast(const Predicate &match);
    bool FindFirst(const Criterion &c);
    bool FindNext(const Criterion &c);
    bool FindPrevious(const Criterion &c);
    bool FindLast(const Criterion &c);
    bool NoMatch() const { return m_noMatch; }
    // Position of the row last added or changed through this recordset (-1 when
    // none or deleted): with setAbsolutePosition, DAO's Bookmark = LastModified.
    int LastModified() const;

    QStringList fields() const { return m_fields; }
    bool hasField(const QString &field) const;
    // Values of the current row (of the edit buffer during AddNew/Edit); reading
    // with no current row throws NoCurrentRecord, after Delete RecordDeleted.
    QVariant value(const QString &field) const;
    QString text(const QString &field) const;
    qint64 rowId() const;

    // Only recordsets of a table can change rows (else ReadOnly). Moves and
    // finds discard a pending AddNew/Edit, as DAO does.
    void AddNew();
    void Edit();
    void setValue(const QString &field, const QVariant &value);
    void Update();
    void CancelUpdate();
    void Delete();
    void Requery();

private:
    Recordset() = default;
    void load();
    void loadRowIds();
    // The value of a row's column, read first when this recordset reads on demand:
    // the whole row for the current record, the whole column for a find.
    const QVariant &cell(std::size_t row, int column, bool wholeColumn) const;
    void readRow(std::size_t row) const;
    int fieldIndex(const QString &field) const;
    int requireField(const QString &field) const;
    void requireCurrent() const;
    void requireWritable() const;
    void cancelEdit();
    bool findFrom(int start, int step, const Predicate &match);
    Predicate toPredicate(const Criterion &c) const;
    // Finds as findFrom does, with the rows the criterion's index names;
    // none when no index can answer it (nothing was moved then).
    std::optional<bool> findIndexed(const Criterion &c, int start, int step);
    int nextStart() const;
    int previousStart() const;
    bool hasWholeNumberIndex(int column) const;

    enum class EditMode { None, Edit, AddNew };

    Database *m_db = nullptr;
    std::shared_ptr<Database> m_keepAlive; // set when the connection is shared
    QString m_table;                       // empty for read-only queries
    QString m_sql;
    QVariantList m_binds;
    QStringList m_fields;
    struct Data
    {
        qint64 rowid = 0;
        QVector<QVariant> values;
        bool complete = true; // every value read (on demand: read by its rowid)
    };
    // Mutable: a recordset reading on demand fills values in as they are asked for.
    mutable std::vector<Data> m_rows;
    bool m_onDemand = false;
    mutable std::vector<bool> m_columnRead; // on demand: columns read for every row
    // On demand: per column, unknown (-1), or whether an index over whole numbers leads with it.
    mutable std::vector<signed char> m_wholeNumberIndex;
    int m_pos = 0;          // index into m_rows; -1 = BOF, size() = EOF
    bool m_deleted = false; // the current row was deleted
    bool m_noMatch = false;
    EditMode m_mode = EditMode::None;
    QVector<QVariant> m_buffer;
    std::vector<bool> m_assigned;         // fields given a value since AddNew/Edit
    std::optional<qint64> m_lastModified; // rowid
    Data fetch(qint64 rowid) const;
};

} // namespace db
