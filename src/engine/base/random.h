#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// A seeded random generator with its own algorithm (xoshiro256**), so that one seed gives one sequence with every
/// compiler and library. Generators made from a stream name derive their seed from the process seed, so that
/// `--seed N` repeats a whole run.
class Random {
public:
    /// A generator seeded with `seed` alone.
    explicit Random(std::uint64_t seed);
    /// A generator for the named stream, seeded from the process seed; equal names give equal sequences.
    explicit Random(std::string_view stream);

    /// Sets the seed every stream derives from, and reseeds `Main`. Without a call it is drawn from the system once.
    static void SetProcessSeed(std::uint64_t seed);
    static std::uint64_t ProcessSeed();

    /// The process's general-purpose generator (stream "main").
    static Random& Main();

    void Reseed(std::uint64_t seed);

    /// The next 64 raw bits.
    std::uint64_t NextBits();

    /// A whole number in [min, max); `min` when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    std::int64_t Range(std::int64_t min, std::int64_t max);

    /// A number in the closed range [min, max] (either order), in single precision.
    float Range(float min, float max);

    /// A number in [0, 1], both ends included.
    float Value();

private:
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t mState[4];
};

} // namespace Engine
