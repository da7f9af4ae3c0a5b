#include "core/search/WordListCache.h"

#include "core/books/TextCache.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "platform/FreshMemory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace core::search {

namespace {

// The bytes reserved for a word before the words are read: an Arabic word of
// five letters and its zero byte; a longer list grows.
constexpr std::size_t kBytesPerWord = 12;

} // namespace

std::shared_ptr<const WordList> WordList::read(const db::Database &words, const QString &table)
{
    auto list = std::make_shared<WordList>();
    const QString from = QStringLiteral(" FROM ") + db::quoteIdentifier(table);
    qint64 rows = 0;
    {
        // The rows the table holds (a walk of the index the words are then
        // read from), never its highest rowid, which may stand far past them.
        db::Statement count(words, QStringLiteral("SELECT count(*)") + from);
        if (count.step())
            rows = std::max<qint64>(count.integer(0), 0);
    }
    list->reserve(static_cast<std::size_t>(rows) * kBytesPerWord + 1);
    // Where the column has an index SQLite reads the words from it. A NULL
    // word reads as empty: it holds nothing.
    db::Statement st(words, QStringLiteral("SELECT word") + from);
    while (st.step())
        list->append(st.utf8(0));
    // Words shorter than reckoned give back what they did not use.
    if (list->m_capacity > 2 * list->m_size + 65536)
        list->resize(list->m_size);
    return list;
}

void WordList::reserve(std::size_t bytes)
{
    if (bytes > m_capacity)
        resize(bytes);
}

void WordList::resize(std::size_t bytes)
{
    auto data = std::make_unique_for_overwrite<char[]>(bytes);
    platform::prefault(data.get(), bytes);
    if (m_size > 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = bytes;
}

void WordList::append(QByteArrayView word)
{
    const auto n = static_cast<std::size_t>(word.size());
    if (m_size + n + 1 > m_capacity)
        reserve(std::max({m_capacity * 2, m_size + n + 1, std::size_t(4096)}));
    if (n > 0)
        std::memcpy(m_data.get() + m_size, word.data(), n);
    m_size += n;
    m_data[m_size++] = '\0';
    ++m_count;
}

std::vector<QByteArrayView> WordList::wordsContaining(QStringView text) const
{
    std::vector<QByteArrayView> found;
    if (text.isEmpty() || text.contains(QChar(u'\0')))
        return found;
    const QByteArray needle = text.toUtf8();
    const char *base = m_data.get();
    const char *end = base + m_size;
    const char *from = base; // always the start of a word
    while (from < end) {
        // memmem, not string_view::find: every Arabic letter's first byte is
        // 0xD8 or 0xD9, so a search that starts from the first byte stops at
        // nearly every letter.
        const void *hit = memmem(from, static_cast<size_t>(end - from), needle.constData(),
                                 static_cast<size_t>(needle.size()));
        if (!hit)
            break;
        // The word the hit stands in (a hit never spans the separator), each word once.
        const char *at = static_cast<const char *>(hit);
        const char *wordStart = at;
        while (wordStart > from && wordStart[-1] != '\0')
            --wordStart;
        const auto *wordEnd = static_cast<const char *>(memchr(at, '\0', static_cast<size_t>(end - at)));
        found.emplace_back(wordStart, wordEnd - wordStart);
        from = wordEnd + 1;
    }
    return found;
}

std::vector<QString> WordList::placesContaining(const db::Database &words, const QString &table,
                                                QStringView text) const
{
    const std::vector<QByteArrayView> found = wordsContaining(text);
    std::vector<std::pair<qint64, QString>> rows;
    // The rows of the words found, a few hundred words to a query, each by
    // the index on the word column where there is one.
    constexpr size_t kChunk = 256;
    for (size_t first = 0; first < found.size(); first += kChunk) {
        const size_t n = std::min(kChunk, found.size() - first);
        db::Statement st(words, QStringLiteral("SELECT rowid, place FROM ") + db::quoteIdentifier(table) +
                                    QStringLiteral(" WHERE word IN (?") +
                                    QStringLiteral(", ?").repeated(static_cast<qsizetype>(n - 1)) +
                                    QStringLiteral(")"));
        for (size_t i = 0; i < n; ++i)
            st.bind(static_cast<int>(i + 1), QString::fromUtf8(found[first + i]));
        while (st.step())
            rows.emplace_back(st.integer(0), st.text(1));
    }
    // A row found by two queries (its word stored twice) counts once.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto &a, const auto &b) { return a.first == b.first; }),
               rows.end());
    std::vector<QString> places;
    places.reserve(rows.size());
    for (auto &row : rows)
        places.push_back(std::move(row.second));
    return places;
}

std::shared_ptr<const WordList> cachedWordList(core::books::TextCache *cache, const db::Database &words,
                                               const QString &table)
{
    if (!cache)
        return WordList::read(words, table);
    return cache->get<WordList>(QStringLiteral("words"), words.path(), table,
                                [&]() -> std::pair<std::shared_ptr<const WordList>, std::int64_t> {
                                    std::shared_ptr<const WordList> list = WordList::read(words, table);
                                    return {list, list->bytes()};
                                });
}

} // namespace core::search
