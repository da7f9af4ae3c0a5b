#pragma once

#include <QString>

namespace db {
class Database;
}

namespace core::search {

// The position of the single-book scope in every scope list.
inline constexpr int SingleBookScope = 3;

// The single row of table temp of the scope database names the book of a
// single-book search; a table that lost its row gets one.
void rewriteTemp(db::Database &magal, const QString &bookTable);

} // namespace core::search
