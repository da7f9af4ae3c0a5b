#pragma once

#include <QHash>
#include <QString>

namespace core::books {

// A record of the library: its book table and its id. Book tables are
// named without regard to Latin case, as the old engine compared them.
class RecordKey final
{
public:
    RecordKey(const QString &table, qint64 id);

    const QString &table() const { return m_table; } // Latin letters folded
    qint64 id() const { return m_id; }

    friend bool operator==(const RecordKey &, const RecordKey &) = default;
    friend size_t qHash(const RecordKey &key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, key.m_table, key.m_id);
    }

private:
    QString m_table;
    qint64 m_id = 0;
};

} // namespace core::books
