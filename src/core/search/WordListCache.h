#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {
class TextCache;
}

namespace db {
class Database;
}

namespace search {

// The words of one index table in table order, held in one buffer so that a
// search with affixes finds every word holding a text with one scan instead
// of one query per book that reads every word. Only for texts without
// pattern characters and Latin letters, where "contains" is an exact
// substring test; the hits and their order are those of the table. The
// words stay in their stored UTF-8: a substring of valid text is found
// there exactly where it is found in UTF-16, and reading is three times faster.
class WordList final
{
public:
    // Reads the table's words (throws db::Error).
    static std::shared_ptr<const WordList> read(const db::Database &words, const QString &table);

    // The rowids of the rows whose word contains `text` (not empty), in table order.
    std::vector<qint64> rowsContaining(QStringView text) const;
    qsizetype size() const { return static_cast<qsizetype>(m_rowids.size()); }
    // What it holds, as the cache counts it.
    std::int64_t bytes() const;

private:
    std::string m_buffer;                // the words, each followed by a zero byte
    std::vector<std::uint32_t> m_starts; // where each word starts in the buffer
    std::vector<qint64> m_rowids;
};

// The word list of a table of a word-index file, kept in the searches'
// cache while the file keeps its size and time of change. Without a cache,
// and for a database in memory, it is read every time.
std::shared_ptr<const WordList> cachedWordList(core::TextCache *cache, const db::Database &words,
                                               const QString &table);

} // namespace search
