#pragma once

#include "Library.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace libbuilder {

// The word index of one book: every word the tokeniser cuts from field
// hadith, with the ids of the records that hold it.
// Row order: by first occurrence, walking the records in table order and the
// words of each record from its start. Each id list is ascending, each id once.
class WordIndex final
{
public:
    struct Entry
    {
        QString word;
        std::vector<qint64> ids;
    };

    static std::shared_ptr<const WordIndex> build(const std::vector<Record> &records);

    const std::vector<Entry> &entries() const { return m_entries; }
    // The stored id list: "@" before each id, e.g. "@12@305@1187".
    static QString place(const Entry &entry);

private:
    std::vector<Entry> m_entries;
};

} // namespace libbuilder
