#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint2.h"
#include "core/math/vint3.h"

#include <cstdint>

/// Integer helpers of the fixed-point arithmetic. Every function is pure and gives the same result on every device.
/// A zero divisor logs an error and gives 0; the minimum integer divided by -1 wraps.
class IntMath {
public:
    /// a / b rounded to the nearest integer, halves away from zero: 7 / 2 = 4, -7 / 2 = -4.
    static std::int32_t Divide(std::int32_t a, std::int32_t b);
    static std::int64_t Divide(std::int64_t a, std::int64_t b);
    /// The 32- and 64-bit forms round the same way but wrap differently, so a call must name one of them.
    template <typename A, typename B>
    static void Divide(A, B) = delete;
    /// Each component c gives Divide(c * m, b) in 64 bits, kept to its low 32 bits.
    static VInt3 Divide(const VInt3& a, std::int64_t m, std::int64_t b);
    static VInt2 Divide(const VInt2& a, std::int64_t m, std::int64_t b);

    static std::int64_t Clamp(std::int64_t a, std::int64_t min, std::int64_t max);
    /// floor(sqrt(a)) computed exactly bit by bit; 0 for a of 0 or less.
    static std::int32_t Sqrt(std::int64_t a);

    /// Sine and cosine of nom/den radians from the lookup table, over 10000.
    static VFactor sin(std::int64_t nom, std::int64_t den);
    static VFactor cos(std::int64_t nom, std::int64_t den);
    static void sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den);
    /// The arc cosine of nom/den in radians 0..pi, over 10000; cosines beyond -1..1 clamp.
    static VFactor acos(std::int64_t nom, std::int64_t den);
    /// The angle of (x, y) in radians -pi..pi, over 10000.
    static VFactor atan2(std::int32_t y, std::int32_t x);

    /// b when a > b, else a.
    static VFactor Min(const VFactor& a, const VFactor& b) { return a > b ? b : a; }

    /// Local to world with axes of length 1000: point.x * axisX + point.y * axisY + point.z * axisZ, over 1000, plus
    /// `trans` (32-bit products and sums).
    static VInt3 Transform(const VInt3& point, const VInt3& axisX, const VInt3& axisY, const VInt3& axisZ,
                           const VInt3& trans);
    /// The same with up as the y axis, `forward` as z and their cross product as x.
    static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans);
    /// Scales the point uniformly by `scale.x` (thousandths) first, then transforms in 64 bits. The y and z of `scale`
    /// are not read: stored content relies on the uniform scale.
    static VInt3 Transform(const VInt3& point, const VInt3& axisX, const VInt3& axisY, const VInt3& axisZ,
                           const VInt3& trans, const VInt3& scale);
    static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale);

    /// The roots of a t^2 + b t + c = 0. 4a and 4ac are rounded to integers and the root of the discriminant is taken
    /// in hundredths, so the roots are approximate; a negative discriminant counts as 0.
    static void ResolveQuadraticEquation(const VFactor& a, const VFactor& b, const VFactor& c, VFactor& root1,
                                         VFactor& root2);
};
