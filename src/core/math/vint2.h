#pragma once

#include "core/math/vfactor.h"

#include <cstdint>

/// A 2D fixed-point vector in thousandths of a world unit. Component arithmetic wraps in 32 bits.
struct VInt2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr VInt2() = default;

    constexpr VInt2(std::int32_t _x, std::int32_t _y) : x(_x), y(_y) {}

    static const VInt2 zero;

    bool operator==(const VInt2&) const = default;

    /// Each component times the fraction, rounded (halves away from zero).
    VInt2 operator*(const VFactor& f) const;
    /// Each component times the inverse of the fraction, rounded.
    VInt2 operator/(const VFactor& f) const;
};

inline constexpr VInt2 VInt2::zero{0, 0};
