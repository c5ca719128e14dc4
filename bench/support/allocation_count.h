#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace Bench {

/// Heap allocations through operator new since the program started, so that a benchmark can show that its steady
/// state allocates nothing. Always 0 in sanitizer builds, which replace operator new themselves.
std::uint64_t AllocationCount();

/// Shows the allocations since `before` (an `AllocationCount` taken once the steady state was reached) as the
/// counter `name`, per unit of work: each iteration, or each of `units` when given. A count of 0 before means
/// nothing is counted in this build, and no work done means nothing to divide by: the run is labelled so instead.
void ReportAllocations(benchmark::State& state, std::uint64_t before, const std::string& name, std::int64_t units = -1);

} // namespace Bench
