/*
 * Draws random numbers from the one generator that Engine::Random::Main() gives, so each draw here
 * advances the same shared sequence.
 */
#include "core/utility/g_utility.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"

#include <cmath>

std::int32_t GUtility::Random(std::int32_t min, std::int32_t max)
{
    if (max < min) {
        Debug::LogError("");
        return min;
    }
    return Engine::Random::Main().Range(min, max);
}

std::int32_t GUtility::RandomInt(float rate)
{
    // The fraction of `rate` acts as the chance of one more: with 0.25, a draw of 0.875 sums to
    // 1.125 and gives 1, while 0.5 gives 0.
    const float draw = Engine::Random::Main().Value() + rate;
    return Engine::SaturatingCast<std::int32_t>(std::trunc(draw));
}

std::optional<std::vector<std::int32_t>> GUtility::GetNumberArrayFromRange(std::int32_t min, std::int32_t max,
                                                                           std::int32_t count)
{
    // Counted in 64 bits, as the full 32-bit range has more values than an int32 can hold.
    const std::int64_t size = std::int64_t(max) - std::int64_t(min) + 1;
    if (max < min || size < count || count < 0) {
        return std::nullopt;
    }
    std::vector<std::int32_t> pool;
    pool.reserve(static_cast<std::size_t>(size));
    for (std::int64_t value = min; value <= max; ++value) {
        pool.push_back(static_cast<std::int32_t>(value));
    }
    std::vector<std::int32_t> picked;
    picked.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto index = Engine::Random::Main().Range(std::int64_t(0), static_cast<std::int64_t>(pool.size()));
        picked.push_back(pool[static_cast<std::size_t>(index)]);
        // Removing the picked value keeps the picks distinct.
        pool.erase(pool.begin() + index);
    }
    return picked;
}
