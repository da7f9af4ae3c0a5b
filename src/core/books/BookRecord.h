#pragma once

#include <QString>

#include <optional>

namespace db {
class Recordset;
}

namespace core::books {

// One record of a book table as the windows show it. A field the table lacks
// reads as empty text; a NULL reads as empty, but for the chain, which the
// reader hides when it is missing.
struct BookRecord
{
    QString id;
    QString num;
    QString part;
    QString pag;
    QString ketab;
    QString bab;
    QString takh;
    QString hadith;
    std::optional<QString> com;
};

// The current record of `rs`; throws db::Error when there is none.
BookRecord readBookRecord(const db::Recordset &rs);

} // namespace core::books
