/*
 * Passes Linux memory hints for a block and reads the machine's memory size; without the needed
 * calls or flags each function does nothing or returns 0. Both hints shrink the block inward to
 * whole pages and ignore madvise's result.
 */
#include "platform/FreshMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

void prefault(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!data || page == 0)
        return;
    // Only the whole pages inside the block: the pages at its ends may hold other blocks.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    // With 4096-byte pages, data at 0x1010 and 0x3000 bytes: begin rounds up to 0x2000, and end
    // 0x4010 rounds down to 0x4000, so one page is asked for.
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin,
                MADV_POPULATE_WRITE); // older kernels refuse: no harm
#else
    (void)data;
    (void)bytes;
#endif
}

void preferLargePages(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Large = 2 * 1024 * 1024;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + Large - 1) & ~(Large - 1);
    const std::uintptr_t end = (begin + bytes) & ~(Large - 1);
    if (data && end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

std::int64_t physicalMemory()
{
#if defined(__linux__)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Multiplied in 64 bits, so a large memory does not overflow a 32-bit long.
    return static_cast<std::int64_t>(pages) * pageSize;
#else
    return 0;
#endif
}

} // namespace platform
