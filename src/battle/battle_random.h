#pragma once

#include <cstdint>
#include <functional>

/// The one random source of gameplay: hit and crit chances, buff chances, random targets and offsets, random tree
/// conditions and interrupts. Cosmetic choices use the engine's general random numbers instead.
///
/// The generator is made on first use, seeded from the millisecond tick count, and lives for the process; it is
/// never reseeded between stages. Main thread only.
class BattleRandom {
public:
    /// A replacement source of uniform numbers in [0, 1), for tests that script the draws.
    using Source = std::function<double()>;

    /// `start` when end < start; otherwise an integer in [start, end) (`start` when end - start <= 1).
    static std::int32_t Random(std::int32_t start, std::int32_t end);
    /// `Random`(start x 10000, end x 10000) x 0.0001, both bounds truncated.
    static float RandomFloat(float start, float end);
    /// True when chance > 99, else Random(0, 100) < chance.
    static bool IsRandomSuccessIn100(std::int32_t chance);
    /// True when chance > 9999, else Random(0, 10000) < chance.
    static bool IsRandomSuccessIn10000(std::int32_t chance);
    /// Replaces the generator by one seeded with `seed`.
    static void SetRandom(std::int32_t seed);
    static std::int32_t Seed();

    /// Draws from `source` instead of the generator until called with none. Every draw of the generator goes
    /// through the source, so a test sees the exact number and order of draws.
    static void SetSource(Source source);
};
