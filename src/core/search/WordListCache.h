#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace core::books {
class TextCache;
}

namespace db {
class Database;
}

namespace core::search {

// The words of one index table, held in one buffer so that a search with
// affixes finds every word holding a text with one scan instead of one query
// per book that reads every word. Only for texts without pattern characters
// and Latin letters, where "contains" is an exact substring test. The words
// stay in their stored UTF-8: a substring of valid text is found there
// exactly where it is found in UTF-16, and reading is three times faster.
//
// The list holds the words alone, read from the index on the word column
// where there is one (a fraction of the table, whose rows also hold every
// place list), into memory asked for at once: each fresh page touched one
// by one costs a fault, more than reading the page. The rows of the words
// found are looked up again by word.
class WordList final
{
public:
    // Reads the table's words (throws db::Error).
    static std::shared_ptr<const WordList> read(const db::Database &words, const QString &table);

    // The words that contain `text` (not empty), each as often as it is
    // stored, in the list's order (not the table's); views into the list.
    std::vector<QByteArrayView> wordsContaining(QStringView text) const;
    // The place lists of the rows of `table` whose word contains `text`, in
    // table order (throws db::Error).
    std::vector<QString> placesContaining(const db::Database &words, const QString &table,
                                          QStringView text) const;
    qsizetype size() const { return m_count; }
    // What it holds, as the cache counts it.
    std::int64_t bytes() const { return static_cast<std::int64_t>(m_capacity); }

private:
    void reserve(std::size_t bytes);
    void resize(std::size_t bytes); // the capacity, at least the size
    void append(QByteArrayView word);

    std::unique_ptr<char[]> m_data; // the words, each followed by a zero byte
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    qsizetype m_count = 0;
};

// The word list of a table of a word-index file, kept in the searches'
// cache while the file keeps its size and time of change. Without a cache,
// and for a database in memory, it is read every time.
std::shared_ptr<const WordList> cachedWordList(core::books::TextCache *cache, const db::Database &words,
                                               const QString &table);

} // namespace core::search
