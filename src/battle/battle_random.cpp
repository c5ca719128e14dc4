/*
 * Draws all gameplay randomness from one process-wide 64-bit Mersenne Twister, or from an
 * installed source. The float range and both chance rolls reduce to Random, which takes one number
 * from NextDouble. A range at most one wide, or a chance that is certain, takes none.
 */
#include "battle/battle_random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

struct RandomState {
    std::mt19937_64 generator;
    std::int32_t seed = 0;
    BattleRandom::Source source;

    // The tick seed is not stored, so Seed() returns 0 until SetRandom is called.
    RandomState()
    {
        const auto ticks =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        generator.seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(ticks)));
    }
};

RandomState& State()
{
    static RandomState state;
    return state;
}

/// A uniform double in [0, 1): the top 53 bits of one 64-bit draw, so 1 is never reached.
double NextDouble()
{
    RandomState& state = State();
    if (state.source) {
        return state.source();
    }
    return static_cast<double>(state.generator() >> 11) * 0x1.0p-53;
}

} // namespace

std::int32_t BattleRandom::Random(std::int32_t start, std::int32_t end)
{
    if (end < start) {
        return start;
    }
    // Widened first, because end - start can exceed 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(end) - start;
    if (span <= 1) {
        return start;
    }
    // Truncation keeps end out: for 5 to 8, a draw of 0.99 gives 2.97, cut to 2, so 7.
    const auto offset = static_cast<std::int64_t>(NextDouble() * static_cast<double>(span));
    return static_cast<std::int32_t>(start + offset);
}

float BattleRandom::RandomFloat(float start, float end)
{
    const auto low = static_cast<std::int32_t>(start * 10000.0f);
    const auto high = static_cast<std::int32_t>(end * 10000.0f);
    return static_cast<float>(Random(low, high)) * 0.0001f;
}

// A chance of 0 or less fails but still uses a draw.
bool BattleRandom::IsRandomSuccessIn100(std::int32_t chance)
{
    if (chance > 99) {
        return true;
    }
    return Random(0, 100) < chance;
}

bool BattleRandom::IsRandomSuccessIn10000(std::int32_t chance)
{
    if (chance > 9999) {
        return true;
    }
    return Random(0, 10000) < chance;
}

// An installed source stays in place and keeps supplying the numbers.
void BattleRandom::SetRandom(std::int32_t seed)
{
    RandomState& state = State();
    state.generator.seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    state.seed = seed;
}

std::int32_t BattleRandom::Seed()
{
    return State().seed;
}

void BattleRandom::SetSource(Source source)
{
    State().source = std::move(source);
}
