#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Asks the system for every page of a block just allocated, in one call,
// before it is written: touched one page at a time, each fresh page costs a
// fault of its own, which on some virtual machines costs more than filling
// the page. Harmless for pages already there; does nothing where the system
// cannot do it.
void prefault(void *data, std::size_t bytes);

// Asks that the whole large pages inside a block that will grow big be
// given as large pages: on a machine where each fresh page is slow to come,
// one large page is far cheaper than 512 small ones. A hint only.
void preferLargePages(void *data, std::size_t bytes);

// This machine's memory in bytes; 0 when it cannot be read.
std::int64_t physicalMemory();

} // namespace platform
