#include "core/books/TextCache.h"

#include "platform/FreshMemory.h"

#include <QFileInfo>

#include <algorithm>

namespace core::books {

namespace {

constexpr std::int64_t MB = 1024 * 1024;

} // namespace

std::int64_t defaultBudget(std::int64_t physicalBytes)
{
    if (physicalBytes <= 0)
        return TextCache::DefaultBudgetMb * MB;
    return std::clamp<std::int64_t>(physicalBytes / 4, 256 * MB, 8192 * MB);
}

TextCache::TextCache() : m_budget(defaultBudget(platform::physicalMemory())) {}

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
    if (file.isEmpty() || !info.exists()) {
        ++m_reads;
        return read().value;
    }
    const QString path = info.absoluteFilePath();
    const QString key = kind + QChar(u'\n') + path + QChar(u'\n') + table;
    if (const auto it = m_byKey.find(key); it != m_byKey.end()) {
        Entry &e = *it->second;
        if (e.fileSize == info.size() && e.changed == info.lastModified()) {
            e.lastUse = ++m_clock;
            m_lru.splice(m_lru.begin(), m_lru, it->second);
            return e.value;
        }
        // The file changed: nothing read from it before holds.
        dropWhere([&path](const Entry &old) { return old.file == path; });
    }
    ++m_reads;
    Made made = read();
    if (!made.value)
        return {};
    m_lru.push_front(Entry{key, path, info.size(), info.lastModified(), made.value, made.bytes, ++m_clock});
    m_byKey[key] = m_lru.begin();
    m_used += made.bytes;
    makeRoomForNewest();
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

void TextCache::makeRoomForNewest()
{
    if (m_passes.empty()) {
        keepWithinBudget();
        return;
    }
    // The open passes' entries are the most recently used, at the front.
    // Of the others the most recently used goes first: a pass that walks
    // the books in the order of the last one has not yet come to the least
    // recently used, and would need each again just after it went.
    const std::uint64_t passBegan = *m_passes.begin();
    auto old =
        std::find_if(m_lru.begin(), m_lru.end(), [&](const Entry &e) { return e.lastUse < passBegan; });
    while (m_used > m_budget && old != m_lru.end()) {
        m_used -= old->bytes;
        m_byKey.erase(old->key);
        old = m_lru.erase(old);
    }
    if (m_used > m_budget && m_lru.size() > 1) {
        // Dropping what the pass holds would only make it read that instead
        // next time: the newest is the one not kept.
        const Entry &newest = m_lru.front();
        m_used -= newest.bytes;
        m_byKey.erase(newest.key);
        m_lru.pop_front();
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

TextCache::Pass::Pass(TextCache *cache) : m_cache(cache)
{
    if (m_cache)
        m_start = m_cache->m_passes.insert(m_cache->m_clock + 1);
}

TextCache::Pass::~Pass()
{
    if (m_cache)
        m_cache->m_passes.erase(m_start);
}

std::int64_t budgetFromSetting(const QString &value)
{
    bool ok = false;
    const qlonglong mb = value.trimmed().toLongLong(&ok);
    if (!ok || mb < 16 || mb > 1024 * 1024)
        return defaultBudget(platform::physicalMemory());
    return static_cast<std::int64_t>(mb) * MB;
}

} // namespace core::books
