#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>

namespace core::books {

// The budget when setting.ini names none: a quarter of the machine's memory
// (`physicalBytes`), from 256 MB to 8 GB; DefaultBudgetMb when it is unknown (0).
std::int64_t defaultBudget(std::int64_t physicalBytes);

// What the searches read once from a library file and keep (a book's texts
// for the advanced search, an index table's words for the search with
// affixes), under one budget: beyond it the least recently used entry is
// dropped. A pass (a scan over many books in order) never pushes out what
// it has used itself: once the budget is full it keeps what is held and
// reads the rest, so that the next pass finds what fits instead of nothing.
// An entry whose file has changed size or time since it was read is released
// with every other entry of that file, and read anew. The library holds one
// for the life of the program and gives it to the searches with their sources.
class TextCache final
{
public:
    // Setting `MB` of section `cache` of setting.ini, in megabytes, where the
    // machine's memory cannot be read.
    static constexpr std::int64_t DefaultBudgetMb = 512;

    TextCache(); // the budget for this machine's memory
    void setBudget(std::int64_t bytes);
    std::int64_t budget() const;
    std::int64_t used() const;
    std::size_t entries() const;
    // How many values were read, not found kept.
    std::int64_t reads() const { return m_reads; }

    // The value kept for (kind, file, table), or the one `read` makes (with
    // its size in bytes) when there is none or the file has changed. A file
    // that does not exist (a database in memory) is read every time. A read
    // that gives up (no value) keeps nothing.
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

    // Open for the length of a scan (no cache: does nothing). While passes
    // are open, an entry any of them has used is not dropped for a new one;
    // a new one that does not fit then is not kept.
    class Pass final
    {
    public:
        explicit Pass(TextCache *cache);
        ~Pass();
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;

    private:
        TextCache *m_cache;
        std::multiset<std::uint64_t>::iterator m_start;
    };

private:
    struct Entry
    {
        QString key;
        QString file;
        std::int64_t fileSize = 0;
        QDateTime changed;
        std::shared_ptr<const void> value;
        std::int64_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    // Drops every entry for which `drop` holds.
    void dropWhere(const std::function<bool(const Entry &)> &drop);
    // After the newest entry came in: the open passes' entries stay.
    void makeRoomForNewest();
    void keepWithinBudget();

    std::list<Entry> m_lru; // most recently used first
    std::map<QString, std::list<Entry>::iterator> m_byKey;
    std::int64_t m_budget;
    std::int64_t m_used = 0;
    std::int64_t m_reads = 0;
    std::uint64_t m_clock = 0;             // counts uses
    std::multiset<std::uint64_t> m_passes; // the clock when each open pass began
};

// Reads the budget from setting.ini (section `cache`, key `MB`): a whole
// number of megabytes from 16 up; any other value gives this machine's default.
std::int64_t budgetFromSetting(const QString &value);

} // namespace core::books
