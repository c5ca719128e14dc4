/*
 * Checks a seeded generator for repeatable output and for the ends of its ranges. A static process
 * seed feeds both the named streams and Main(), so the stream test sets it before it builds a
 * stream or draws from Main(). Integer ranges leave out their upper end, while float ranges
 * include both. The range tests use fixed seeds and so see the same draws on each run.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(Random, SeedGivesTheSameSequenceEverywhere)
{
    // Worked out separately from the published xoshiro256** and splitmix64 definitions.
    Engine::Random raw(12345);
    EXPECT_EQ(raw.NextBits(), 0xbe6a36374160d49bULL);
    EXPECT_EQ(raw.NextBits(), 0x214aaa0637a688c6ULL);
    EXPECT_EQ(raw.NextBits(), 0xf69d16de9954d388ULL);

    // A fresh generator, so that the three raw draws above do not shift this sequence. Range(-5,
    // 10) has fifteen possible values, -5 to 9.
    Engine::Random ranged(12345);
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(ranged.Range(-5, 10));
    }
    EXPECT_EQ(draws, (std::vector<std::int32_t>{6, -4, 9, -5, 3, -5, -3, -1}));
}

// Moves the caller's generator on by four draws, so a second call on it gives the next four unless
// it was seeded again in between.
std::vector<std::uint64_t> FirstBits(Engine::Random& random)
{
    std::vector<std::uint64_t> bits;
    for (int i = 0; i < 4; ++i) {
        bits.push_back(random.NextBits());
    }
    return bits;
}

TEST(Random, StreamsDeriveFromTheProcessSeed)
{
    Engine::Random::SetProcessSeed(42);
    Engine::Random battle("battle");
    Engine::Random battleAgain("battle");
    Engine::Random effects("effects");
    const auto first = FirstBits(battle);
    EXPECT_EQ(first, FirstBits(battleAgain));
    EXPECT_NE(first, FirstBits(effects));
    const auto mainRun = FirstBits(Engine::Random::Main());

    Engine::Random::SetProcessSeed(43);
    Engine::Random otherSeed("battle");
    EXPECT_NE(first, FirstBits(otherSeed));

    Engine::Random::SetProcessSeed(42);
    EXPECT_EQ(Engine::Random::ProcessSeed(), 42u);
    // Main() had already been drawn from, so getting the same four values again shows that setting
    // the process seed restarts it.
    EXPECT_EQ(FirstBits(Engine::Random::Main()), mainRun);
}

TEST(Random, IntegersAreHalfOpenAndAnEmptyRangeGivesTheMinimum)
{
    constexpr auto Low = std::numeric_limits<std::int32_t>::min();
    constexpr auto High = std::numeric_limits<std::int32_t>::max();

    // {High - 1, High} holds a single value, which is both the first and the last. {Low, High} is
    // the widest range the type can express.
    const struct {
        std::int32_t min, max;
    } ranges[] = {{0, 3}, {-2, 2}, {Low, High}, {High - 1, High}};

    Engine::Random random(7);
    for (const auto& r : ranges) {
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t value = random.Range(r.min, r.max);
            ASSERT_GE(value, r.min);
            ASSERT_LT(value, r.max);
            sawMin |= value == r.min;
            sawLast |= value == r.max - 1;
        }
        // The subtraction is done in 64 bits because High - Low overflows 32. Only the narrow
        // ranges must show both ends; 2000 draws from the widest would hardly hit either.
        if (static_cast<std::int64_t>(r.max) - r.min < 10) {
            EXPECT_TRUE(sawMin && sawLast) << r.min << ".." << r.max;
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range counts as empty too, and gives its first argument, not the smaller of the
    // two.
    EXPECT_EQ(random.Range(5, 3), 5);

    constexpr auto Low64 = std::numeric_limits<std::int64_t>::min();
    constexpr auto High64 = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < 100; ++i) {
        EXPECT_LT(random.Range(Low64, High64), High64);
    }
}

TEST(Random, FloatsAreClosedInEitherOrder)
{
    Engine::Random random(9);

    const struct {
        float min, max;
    } ranges[] = {{0.0f, 1.0f}, {-3.0f, 5.5f}, {3.0f, 1.0f}, {2.0f, 2.0f}};

    for (const auto& r : ranges) {
        // The pair {3, 1} comes in reverse, so the bounds are sorted before the check.
        const float low = std::min(r.min, r.max);
        const float high = std::max(r.min, r.max);
        for (int i = 0; i < 1000; ++i) {
            const float value = random.Range(r.min, r.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    float smallest = 1.0f;
    float largest = 0.0f;
    // About 20 of the 20000 draws are to be expected in the lowest thousandth and as many in the
    // highest, enough to see that the values reach towards both ends.
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    EXPECT_LT(smallest, 0.001f);
    EXPECT_GT(largest, 0.999f);
    EXPECT_LE(largest, 1.0f);
}

} // namespace
