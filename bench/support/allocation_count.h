#pragma once

#include <cstdint>

namespace Bench {

/// Heap allocations through operator new since the program started, so that a benchmark can show that its steady
/// state allocates nothing. Always 0 in sanitizer builds, which replace operator new themselves.
std::uint64_t AllocationCount();

} // namespace Bench
