/*
 * Computes rounded quotients, square roots, trigonometry and point transforms with integers at the
 * point of use. The rounding Divide carries much of it: the transforms, the acos and atan2 lookups
 * and the quadratic solver scale values up, combine them and divide to return to their own unit.
 * Trigonometric results are read from lookup tables and returned as fractions over 10000. Sums and
 * products that may overflow go through the wrapping helpers instead of plain signed operators,
 * whose overflow would be undefined.
 */
#include "core/math/int_math.h"

#include "core/debug.h"
#include "core/math/lookup_tables.h"
#include "core/math/wrapping.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Half the divisor, truncated, is added in the direction of the quotient's sign before the truncating division.
template <typename T>
T RoundedDivide(T a, T b)
{
    if (b == 0) {
        Debug::LogError("IntMath.Divide: divisor is zero ({} / 0)", a);
        return 0;
    }
    // Half carries the sign of the divisor, which is why the choice below compares both signs. For
    // 7 / -2 half is -1, the signs differ, and 7 - (-1) = 8 gives -4; for -7 / -2 the signs agree
    // and -7 + (-1) = -8 gives 4.
    const T half = b / 2;
    const bool sameSign = (a < 0) == (b < 0);
    const T biased = sameSign ? WrappingAdd(a, half) : WrappingSub(a, half);
    return WrappingDiv(biased, b);
}

// Thousandths of scale times thousandths of the axes.
constexpr std::int64_t ScaledAxisPrecision = 1000000;
// The discriminant is scaled by the square of RootScale, so its integer root comes out in
// hundredths. Change the two together.
constexpr std::int64_t DiscriminantScale = 10000;
constexpr std::int64_t RootScale = 100;
// Minus pi in ten-thousandths, the unit of the table entries it is added to.
constexpr std::int32_t Atan2Offset = -31416;
constexpr std::int32_t TableFactor = 10000;

std::int32_t ScaledAxisSum(std::int64_t px, std::int64_t py, std::int64_t pz, std::int32_t ax, std::int32_t ay,
                           std::int32_t az)
{
    // The axis parts are widened so that this sum is formed in 64 bits. Dividing once at the end
    // removes the point scale and the axis length together and rounds a single time: 2000 scaled
    // by 1000 along an axis of 1000 comes back as 2000.
    const std::int64_t sum =
        WrappingAdd(WrappingAdd(WrappingMul(px, std::int64_t{ax}), WrappingMul(py, std::int64_t{ay})),
                    WrappingMul(pz, std::int64_t{az}));
    return Wrap32(IntMath::Divide(sum, ScaledAxisPrecision));
}

std::int32_t AxisSum(const VInt3& p, std::int32_t ax, std::int32_t ay, std::int32_t az)
{
    // Products and sum stay in 32 bits, so a coordinate beyond 2,147,483 along an axis part of
    // 1000 wraps. The scaled form goes through ScaledAxisSum and can differ for such points.
    const std::int32_t sum = WrappingAdd(WrappingAdd(WrappingMul(p.x, ax), WrappingMul(p.y, ay)), WrappingMul(p.z, az));
    return IntMath::Divide(sum, VInt3::Precision);
}

} // namespace

std::int32_t IntMath::Divide(std::int32_t a, std::int32_t b)
{
    return RoundedDivide(a, b);
}

std::int64_t IntMath::Divide(std::int64_t a, std::int64_t b)
{
    return RoundedDivide(a, b);
}

VInt3 IntMath::Divide(const VInt3& a, std::int64_t m, std::int64_t b)
{
    // The product is formed in 64 bits before dividing, so a ratio m / b below 1 keeps its
    // precision: 5 * 3 / 10 rounds 1.5 to 2.
    return {Wrap32(Divide(WrappingMul(std::int64_t{a.x}, m), b)), Wrap32(Divide(WrappingMul(std::int64_t{a.y}, m), b)),
            Wrap32(Divide(WrappingMul(std::int64_t{a.z}, m), b))};
}

VInt2 IntMath::Divide(const VInt2& a, std::int64_t m, std::int64_t b)
{
    return {Wrap32(Divide(WrappingMul(std::int64_t{a.x}, m), b)), Wrap32(Divide(WrappingMul(std::int64_t{a.y}, m), b))};
}

std::int64_t IntMath::Clamp(std::int64_t a, std::int64_t min, std::int64_t max)
{
    if (a < min) {
        return min;
    }
    if (a > max) {
        return max;
    }
    return a;
}

std::int32_t IntMath::Sqrt(std::int64_t a)
{
    if (a <= 0) {
        return 0;
    }
    // Two bits of the argument and one bit of the result per step.
    const int steps = a <= 0xFFFFFFFFLL ? 16 : 32;
    std::uint64_t rest = static_cast<std::uint64_t>(a);
    std::uint64_t root = 0;
    // Starts at the highest power of four the argument can hold, 2^30 or 2^62. Starting lower
    // would lose the leading bits of the root.
    std::uint64_t bit = std::uint64_t{1} << (2 * steps - 2);
    while (bit != 0) {
        const std::uint64_t trial = root + bit;
        // Subtracts the trial when it fits, which sets one bit of the root. For 10, bit 4 leaves
        // rest 6 and root 4, then bit 1 tries 5 and leaves rest 1 and root 3.
        if (rest >= trial) {
            rest -= trial;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    // Roots of arguments beyond 2^62 pass 31 bits and wrap like the rest of the 32-bit arithmetic.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(root));
}

VFactor IntMath::sin(std::int64_t nom, std::int64_t den)
{
    const std::int32_t index = SinCosLookupTable::getIndex(nom, den);
    return {SinCosLookupTable::sin_table()[static_cast<std::size_t>(index)], SinCosLookupTable::FACTOR};
}

VFactor IntMath::cos(std::int64_t nom, std::int64_t den)
{
    const std::int32_t index = SinCosLookupTable::getIndex(nom, den);
    return {SinCosLookupTable::cos_table()[static_cast<std::size_t>(index)], SinCosLookupTable::FACTOR};
}

void IntMath::sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den)
{
    // One index serves both tables, so the pair belongs to the same step of the turn and the angle
    // is reduced once.
    const auto index = static_cast<std::size_t>(SinCosLookupTable::getIndex(nom, den));
    s = VFactor(SinCosLookupTable::sin_table()[index], SinCosLookupTable::FACTOR);
    c = VFactor(SinCosLookupTable::cos_table()[index], SinCosLookupTable::FACTOR);
}

VFactor IntMath::acos(std::int64_t nom, std::int64_t den)
{
    if (den == 0) {
        Debug::LogError("IntMath.acos: denominator is zero ({} / 0)", nom);
        return {0, TableFactor};
    }
    const std::int64_t half = AcosLookupTable::HALF_COUNT;
    // Maps the cosine to the nearest of 512 steps on each side of zero: 1/2 gives offset 256 and
    // index 768, whose entry is 10472, or 60 degrees.
    const std::int64_t offset = Divide(WrappingMul(half, nom), den);
    // COUNT itself is a valid index, since the table has COUNT + 1 entries; it is the entry for a
    // cosine of 1.
    const std::int64_t index = Clamp(WrappingAdd(offset, half), 0, AcosLookupTable::COUNT);
    return {AcosLookupTable::table()[static_cast<std::size_t>(index)], TableFactor};
}

VFactor IntMath::atan2(std::int32_t y, std::int32_t x)
{
    if (x == 0 && y == 0) {
        Debug::LogError("IntMath.atan2: the vector (0, 0) has no angle");
        return {0, TableFactor};
    }
    // Widened so that the magnitude of the minimum integer is representable.
    std::int64_t wideX = x;
    const std::int64_t ay = std::abs(std::int64_t{y});
    std::int64_t sign = y < 0 ? -1 : 1;
    std::int64_t offset = 0;
    // The table covers only the quarter where x and y are not negative. A negative x is mirrored
    // into it, and the offset and flipped sign undo the mirroring in the return: (-1, 1) reads
    // 7854 and gives (7854 - 31416) * -1 = 23562, or 135 degrees.
    if (wideX < 0) {
        wideX = -wideX;
        sign = -sign;
        offset = Atan2Offset;
    }
    // Not zero, because (0, 0) has returned above. Dividing by the larger magnitude puts that
    // coordinate at 127 and the other at 0..127, so the index stays in the table while the ratio
    // is kept to the nearest step.
    const std::int64_t m = std::max(wideX, ay);
    const std::int64_t last = Atan2LookupTable::DIM - 1;
    const std::int64_t xi = Divide(last * wideX, m);
    const std::int64_t yi = Divide(last * ay, m);
    const std::int64_t entry = Atan2LookupTable::table()[static_cast<std::size_t>(yi * Atan2LookupTable::DIM + xi)];
    return {(entry + offset) * sign, TableFactor};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axisX, const VInt3& axisY, const VInt3& axisZ,
                         const VInt3& trans)
{
    return {WrappingAdd(AxisSum(point, axisX.x, axisY.x, axisZ.x), trans.x),
            WrappingAdd(AxisSum(point, axisX.y, axisY.y, axisZ.y), trans.y),
            WrappingAdd(AxisSum(point, axisX.z, axisY.z, axisZ.z), trans.z)};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans)
{
    return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans);
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axisX, const VInt3& axisY, const VInt3& axisZ,
                         const VInt3& trans, const VInt3& scale)
{
    const std::int64_t px = WrappingMul(point.x, scale.x);
    const std::int64_t py = WrappingMul(point.y, scale.x);
    const std::int64_t pz = WrappingMul(point.z, scale.x);
    return {WrappingAdd(ScaledAxisSum(px, py, pz, axisX.x, axisY.x, axisZ.x), trans.x),
            WrappingAdd(ScaledAxisSum(px, py, pz, axisX.y, axisY.y, axisZ.y), trans.y),
            WrappingAdd(ScaledAxisSum(px, py, pz, axisX.z, axisY.z, axisZ.z), trans.z)};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale)
{
    return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans, scale);
}

void IntMath::ResolveQuadraticEquation(const VFactor& a, const VFactor& b, const VFactor& c, VFactor& root1,
                                       VFactor& root2)
{
    // For t^2 - 3t + 2 the square is 9 and 4ac is 8, so the scaled discriminant is 10000, its root
    // 100 and q = 1. The roots are then (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1.
    const VFactor bb = b * b;
    const std::int64_t k1 = Divide(WrappingMul(std::int64_t{4}, a.nom), a.den);
    const std::int64_t k2 = Divide(WrappingMul(k1, c.nom), c.den);
    const VFactor d4 = (bb - k2) * DiscriminantScale;
    const std::int64_t r = Divide(d4.nom, d4.den);
    const VFactor q(Sqrt(r), RootScale);
    // The plus sign goes to root1, so root1 is the larger root for a positive a and the smaller
    // for a negative a.
    root1 = ((-b + q) / a) / std::int64_t{2};
    root2 = ((-b - q) / a) / std::int64_t{2};
}
