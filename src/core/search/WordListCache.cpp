#include "core/search/WordListCache.h"

#include "core/TextCache.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace search {

std::shared_ptr<const WordList> WordList::read(const db::Database &words, const QString &table)
{
    auto list = std::make_shared<WordList>();
    db::Statement st(words, QStringLiteral("SELECT rowid, word FROM ") + db::quoteIdentifier(table) +
                                QStringLiteral(" ORDER BY rowid"));
    while (st.step()) {
        if (list->m_buffer.size() >= std::numeric_limits<std::uint32_t>::max() - 65536)
            throw db::Error(db::ErrorCode::EngineError,
                            QStringLiteral("The word list of %1 is too large.").arg(table));
        list->m_rowids.push_back(st.integer(0));
        list->m_starts.push_back(static_cast<std::uint32_t>(list->m_buffer.size()));
        const QByteArrayView word = st.utf8(1); // NULL reads as empty: it holds nothing
        list->m_buffer.append(word.data(), static_cast<size_t>(word.size()));
        list->m_buffer.push_back('\0');
    }
    list->m_buffer.shrink_to_fit();
    list->m_starts.shrink_to_fit();
    list->m_rowids.shrink_to_fit();
    return list;
}

std::vector<qint64> WordList::rowsContaining(QStringView text) const
{
    std::vector<qint64> rows;
    if (text.isEmpty() || text.contains(QChar(u'\0')))
        return rows;
    const QByteArray needle = text.toUtf8();
    const char *base = m_buffer.data();
    const size_t size = m_buffer.size();
    size_t from = 0;
    for (;;) {
        // memmem, not string_view::find: every Arabic letter's first byte is
        // 0xD8 or 0xD9, so a search that starts from the first byte stops at
        // nearly every letter.
        const void *found =
            memmem(base + from, size - from, needle.constData(), static_cast<size_t>(needle.size()));
        if (!found)
            break;
        const auto at = static_cast<size_t>(static_cast<const char *>(found) - base);
        // The word the hit stands in; a hit never spans the separator.
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<std::uint32_t>(at));
        const auto word = static_cast<size_t>(it - m_starts.begin()) - 1;
        rows.push_back(m_rowids[word]);
        if (word + 1 >= m_starts.size())
            break;
        from = m_starts[word + 1]; // each word once
    }
    return rows;
}

std::int64_t WordList::bytes() const
{
    return static_cast<std::int64_t>(m_buffer.size()) +
           static_cast<std::int64_t>(m_starts.size() * sizeof(std::uint32_t)) +
           static_cast<std::int64_t>(m_rowids.size() * sizeof(qint64));
}

std::shared_ptr<const WordList> cachedWordList(core::TextCache *cache, const db::Database &words,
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

} // namespace search
