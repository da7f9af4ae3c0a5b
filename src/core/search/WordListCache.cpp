#include "core/search/WordListCache.h"

#include "core/search/TextCache.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>

namespace search {

std::shared_ptr<const WordList> WordList::read(const db::Database &words, const QString &table)
{
    auto list = std::make_shared<WordList>();
    db::Statement st(words, QStringLiteral("SELECT rowid, word FROM ") + db::quoteIdentifier(table) +
                                QStringLiteral(" ORDER BY rowid"));
    while (st.step()) {
        list->m_rowids.push_back(st.integer(0));
        list->m_starts.push_back(list->m_buffer.size());
        list->m_buffer += st.text(1); // NULL reads as empty: it holds nothing
        list->m_buffer += QChar(u'\0');
    }
    list->m_buffer.squeeze();
    return list;
}

std::vector<qint64> WordList::rowsContaining(QStringView text) const
{
    std::vector<qint64> rows;
    if (text.isEmpty() || text.contains(QChar(u'\0')))
        return rows;
    const QStringView all(m_buffer);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = all.indexOf(text, from);
        if (at < 0)
            break;
        // The word the hit stands in; a hit never spans the separator.
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), at);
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
    return 2 * m_buffer.size() + static_cast<std::int64_t>(m_starts.size() * sizeof(qsizetype)) +
           static_cast<std::int64_t>(m_rowids.size() * sizeof(qint64));
}

std::shared_ptr<const WordList> cachedWordList(const db::Database &words, const QString &table)
{
    return TextCache::instance().get<WordList>(
        QStringLiteral("words"), words.path(), table,
        [&]() -> std::pair<std::shared_ptr<const WordList>, std::int64_t> {
            std::shared_ptr<const WordList> list = WordList::read(words, table);
            return {list, list->bytes()};
        });
}

} // namespace search
