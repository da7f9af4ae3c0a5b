#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>

namespace searchtest {

// AddressSanitizer reserves terabytes of address space at start: no bound
// on it can be set there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCanBoundAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kCanBoundAddressSpace = false;
#else
inline constexpr bool kCanBoundAddressSpace = true;
#endif
#else
inline constexpr bool kCanBoundAddressSpace = true;
#endif

// Runs `work` in a child process whose address space may grow by at most
// `room` bytes past what it holds at the start: a reservation beyond that
// fails there at once (std::bad_alloc), whether or not its pages are ever
// touched. Returns whether the work ended without an exception.
inline bool runsWithin(std::int64_t room, const std::function<void()> &work)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        long pages = 0;
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0)
            _exit(3);
        const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + room);
        const rlimit bound{limit, limit};
        if (setrlimit(RLIMIT_AS, &bound) != 0)
            _exit(3);
        try {
            work();
        } catch (const std::bad_alloc &) {
            _exit(1);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace searchtest
