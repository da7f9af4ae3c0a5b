#pragma once

#include <cstddef>

namespace platform {

// Asks the system for every page of a block just allocated, in one call,
// before it is written: touched one page at a time, each fresh page costs a
// fault of its own, which on some virtual machines costs more than filling
// the page. Harmless for pages already there; does nothing where the system
// cannot do it.
void prefault(void *data, std::size_t bytes);

} // namespace platform
