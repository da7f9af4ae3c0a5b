/*
 * Keeps read values in a most-recently-used list, with a key map pointing into it, and counts
 * their bytes against a budget. get looks up by kind, absolute path and table. It reuses an entry
 * only while the file's size and modification time match; otherwise it drops every entry of that
 * file and stores the fresh read at the front, and keepWithinBudget then evicts from the back. The
 * map's iterators stay valid because std::list never moves its nodes. dropWhere, clear and
 * eviction each erase from the map and the list together, so the two always agree.
 */
#include "core/TextCache.h"

#include <QFileInfo>

namespace core {

void TextCache::setBudget(std::int64_t bytes)
{
    m_budget = bytes;
    keepWithinBudget();
}

std::int64_t TextCache::budget() const
{
    return m_budget;
}

std::int64_t TextCache::used() const
{
    return m_used;
}

std::size_t TextCache::entries() const
{
    return m_lru.size();
}

std::shared_ptr<const void> TextCache::get(const QString &kind, const QString &file, const QString &table,
                                           const std::function<Made()> &read)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return read().value;
    const QString path = info.absoluteFilePath();
    // Newline separators keep the three parts apart, so kind "a", file "/x" and table "t" give
    // "a\n/x\nt".
    const QString key = kind + QChar(u'\n') + path + QChar(u'\n') + table;
    if (const auto it = m_byKey.find(key); it != m_byKey.end()) {
        const Entry &e = *it->second;
        if (e.fileSize == info.size() && e.changed == info.lastModified()) {
            // splice moves the node to the front without invalidating the iterator stored in
            // m_byKey.
            m_lru.splice(m_lru.begin(), m_lru, it->second);
            return e.value;
        }
        // The file changed: nothing read from it before holds.
        dropWhere([&path](const Entry &old) { return old.file == path; });
    }
    Made made = read();
    m_lru.push_front(Entry{key, path, info.size(), info.lastModified(), made.value, made.bytes});
    // The key is always absent here: a matching entry has returned, and a stale one was dropped
    // with its file.
    m_byKey[key] = m_lru.begin();
    m_used += made.bytes;
    // Eviction runs after insertion and stops at one entry, so the value just read is never the
    // one removed.
    keepWithinBudget();
    return made.value;
}

void TextCache::clear(const QString &kind)
{
    const QString prefix = kind + QChar(u'\n');
    dropWhere([&](const Entry &e) { return kind.isEmpty() || e.key.startsWith(prefix); });
}

void TextCache::dropWhere(const std::function<bool(const Entry &)> &drop)
{
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        if (drop(*it)) {
            m_used -= it->bytes;
            m_byKey.erase(it->key);
            it = m_lru.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::keepWithinBudget()
{
    // The newest entry stays even alone beyond the budget: the search that
    // asked for it holds it anyway, and reading it again would gain nothing.
    while (m_used > m_budget && m_lru.size() > 1) {
        const Entry &last = m_lru.back();
        m_used -= last.bytes;
        m_byKey.erase(last.key);
        m_lru.pop_back();
    }
}

std::int64_t budgetFromSetting(const QString &value)
{
    bool ok = false;
    const qlonglong mb = value.trimmed().toLongLong(&ok);
    // Example: " 8" trims to 8, which is below 16, so the default 512 MB (536870912 bytes) is
    // returned; "64" gives 67108864. The upper limit of 1048576 MB keeps the product well inside
    // int64.
    if (!ok || mb < 16 || mb > 1024 * 1024)
        return TextCache::DefaultBudgetMb * 1024 * 1024;
    return static_cast<std::int64_t>(mb) * 1024 * 1024;
}

} // namespace core
