#pragma once

#include <cstdint>
#include <functional>

/// The draws of the action data and the interrupts: gravity and attenuation ranges, die and hit-reaction lists and
/// the interrupt roll. They are draws of the battle random source, in the order the callers make them.
namespace ActionRandom {

/// Answers a draw in [start, end).
using Source = std::function<std::int32_t(std::int32_t start, std::int32_t end)>;

/// `start` when end - start <= 1; otherwise a draw in [start, end).
std::int32_t Random(std::int32_t start, std::int32_t end);

/// Draws from `source` until called with none, so that a test sees the exact number and order of draws.
void SetSource(Source source);

} // namespace ActionRandom
