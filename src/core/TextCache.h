#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>

namespace core {

// What the searches read once from a library file and keep (a book's texts
// for the advanced search, an index table's words for the search with
// affixes), under one budget: beyond it the least recently used entry is
// dropped. An entry whose file has changed size or time since it was read
// is released with every other entry of that file, and read anew. The
// library holds one for the life of the program and gives it to the
// searches with their sources.
class TextCache final
{
public:
    // Setting `MB` of section `cache` of setting.ini, in megabytes.
    static constexpr std::int64_t DefaultBudgetMb = 512;

    void setBudget(std::int64_t bytes);
    std::int64_t budget() const;
    std::int64_t used() const;
    std::size_t entries() const;

    // The value kept for (kind, file, table), or the one `read` makes (with
    // its size in bytes) when there is none or the file has changed. A file
    // that does not exist (a database in memory) is read every time.
    struct Made
    {
        std::shared_ptr<const void> value;
        std::int64_t bytes = 0;
    };
    std::shared_ptr<const void> get(const QString &kind, const QString &file, const QString &table,
                                    const std::function<Made()> &read);

    template <typename T>
    std::shared_ptr<const T>
    get(const QString &kind, const QString &file, const QString &table,
        const std::function<std::pair<std::shared_ptr<const T>, std::int64_t>()> &read)
    {
        return std::static_pointer_cast<const T>(get(kind, file, table, [&read] {
            auto [value, bytes] = read();
            return Made{std::move(value), bytes};
        }));
    }

    // Drops every entry (of one kind when given).
    void clear(const QString &kind = {});

private:
    struct Entry
    {
        QString key;
        QString file;
        std::int64_t fileSize = 0;
        QDateTime changed;
        std::shared_ptr<const void> value;
        std::int64_t bytes = 0;
    };
    // Drops every entry for which `drop` holds.
    void dropWhere(const std::function<bool(const Entry &)> &drop);
    void keepWithinBudget();

    std::list<Entry> m_lru; // most recently used first
    std::map<QString, std::list<Entry>::iterator> m_byKey;
    std::int64_t m_budget = DefaultBudgetMb * 1024 * 1024;
    std::int64_t m_used = 0;
};

// Reads the budget from setting.ini (section `cache`, key `MB`): a whole
// number of megabytes from 16 up; any other value keeps the default.
std::int64_t budgetFromSetting(const QString &value);

} // namespace core
