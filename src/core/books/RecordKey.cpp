#include "core/books/RecordKey.h"

#include "db/Fold.h"

namespace core::books {

// Folds the table's Latin case once, so keys compare case-blind.
RecordKey::RecordKey(const QString &table, qint64 id) : m_table(db::foldLatin(table)), m_id(id) {}

} // namespace core::books
