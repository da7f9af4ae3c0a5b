#pragma once

#include "db/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;

// A field = value test as the Parts' criteria use it ("idcom = 7",
// "num = '12'"): numbers compare as numbers, texts Latin case-blind.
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

    QStringList fields() const { return m_fields; }
    bool hasField(const QString &field) const;
    // Values of the current row; reading with no current row throws NoCurrentRecord.
    QVariant value(const QString &field) const;
    QString text(const QString &field) const;
    qint64 rowId() const;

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
    int fieldIndex(const QString &field) const;
    void requireCurrent() const;
    bool findFrom(int start, int step, const Predicate &match);
    static Predicate toPredicate(const Criterion &c);

    enum class EditMode { None, Edit, AddNew };

    Database *m_db = nullptr;
    QString m_table; // empty for read-only queries
    QString m_sql;
    QVariantList m_binds;
    QStringList m_fields;
    struct Data
    {
        qint64 rowid = 0;
        QVector<QVariant> values;
    };
    std::vector<Data> m_rows;
    int m_pos = 0;          // index into m_rows; -1 = BOF, size() = EOF
    bool m_deleted = false; // the current row was deleted
    bool m_noMatch = false;
    EditMode m_mode = EditMode::None;
    QVector<QVariant> m_buffer;
};

} // namespace db
