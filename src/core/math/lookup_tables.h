#pragma once

#include <array>
#include <cstdint>

/// Sine and cosine of 4096 steps of a full turn, times 10000. Built once in double precision on first use.
class SinCosLookupTable {
public:
    static constexpr std::int32_t BITS = 12;
    static constexpr std::int32_t MASK = (1 << BITS) - 1;
    static constexpr std::int32_t COUNT = MASK + 1;
    static constexpr std::int32_t FACTOR = 10000;
    static constexpr std::int64_t NOM_MUL = std::int64_t{FACTOR} * COUNT;

    using Table = std::array<std::int32_t, COUNT>;

    static const Table& sin_table();
    static const Table& cos_table();

    /// The table index of nom/den radians; any angle wraps into the table. A zero denominator logs and gives 0.
    static std::int32_t getIndex(std::int64_t nom, std::int64_t den);
};

/// Arc cosine of (i - 512) / 512 for i in 0..1024, times 10000: entry 0 is pi, entry 1024 is 0.
class AcosLookupTable {
public:
    static constexpr std::int32_t COUNT = 1024;
    static constexpr std::int32_t HALF_COUNT = COUNT / 2;

    using Table = std::array<std::int32_t, COUNT + 1>;

    static const Table& table();
};

/// atan2(y, x) times 10000 for x and y in 0..127, at entry y * 128 + x.
class Atan2LookupTable {
public:
    static constexpr std::int32_t BITS = 7;
    static constexpr std::int32_t BITS2 = 2 * BITS;
    static constexpr std::int32_t MASK = (1 << BITS2) - 1;
    static constexpr std::int32_t COUNT = MASK + 1;
    static constexpr std::int32_t DIM = 1 << BITS;

    using Table = std::array<std::int32_t, COUNT>;

    static const Table& table();
};
