/*
 * Does fraction arithmetic on 64-bit terms through the wrapping helpers, so that overflow has a
 * defined result. Operations on two fractions cross-multiply and then pass through
 * FractionReduction, which keeps the terms small for the next step, while the forms that take an
 * integer leave their result unreduced. Comparisons also cross-multiply instead of dividing, and
 * reverse the ordering where the sign of a denominator requires it.
 */
#include "core/math/vfactor.h"

#include "core/debug.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"

#include <cmath>

namespace {

std::int64_t Mul(std::int64_t a, std::int64_t b)
{
    return WrappingMul(a, b);
}

// The sense of an ordering flips when exactly one denominator is positive, as cross-multiplying by it would.
bool SameSense(const VFactor& a, const VFactor& b)
{
    return (a.den > 0) == (b.den > 0);
}

} // namespace

std::int32_t VFactor::roundInt() const
{
    return Wrap32(IntMath::Divide(nom, den));
}

// The floor goes toward minus infinity: -7/2 gives -3.5 and then -4. A zero denominator yields an
// infinity, which saturates, or NaN for 0/0, which becomes 0.
std::int32_t VFactor::integer() const
{
    const float quotient = static_cast<float>(nom) / static_cast<float>(den);
    return SaturatingToInt32(std::floor(quotient));
}

float VFactor::single() const
{
    return static_cast<float>(static_cast<double>(nom) / static_cast<double>(den));
}

bool VFactor::IsPositive() const
{
    if (den == 0) {
        Debug::LogError("VFactor(IsPositive): denominator is zero !");
    }
    return nom != 0 && (nom > 0) == (den > 0);
}

bool VFactor::IsNegative() const
{
    if (den == 0) {
        Debug::LogError("VFactor(IsNegative): denominator is zero !");
    }
    return nom != 0 && (nom > 0) != (den > 0);
}

VFactor VFactor::Abs() const
{
    return {nom < 0 ? WrappingNeg(nom) : nom, den < 0 ? WrappingNeg(den) : den};
}

VFactor VFactor::FractionReduction() const
{
    // Euclid with truncating remainders keeps the sign of the last non-zero value, so the reduced denominator may
    // turn negative; the comparisons allow for that, and results must match fraction for fraction on every device.
    std::int64_t first = nom;
    std::int64_t second = den;
    while (second != 0) {
        // A divisor of -1 is answered directly because the minimum 64-bit value % -1 overflows.
        // For -3/6 the pairs run (-3, 6), (6, -3), (-3, 0), which leaves -3 as the divisor.
        const std::int64_t rest = second == -1 ? 0 : first % second;
        first = second;
        second = rest;
    }
    // Only 0/0 ends with 0 here: 0/5 leaves 5 and reduces to 0/1, and 5/0 leaves 5 and reduces to
    // 1/0. The early return keeps the divisions below from dividing by zero.
    if (first == 0) {
        Debug::LogError("VFactor: cannot reduce 0/0");
        return {0, 0};
    }
    return {WrappingDiv(nom, first), WrappingDiv(den, first)};
}

VFactor VFactor::operator-() const
{
    return {WrappingNeg(nom), den};
}

VFactor VFactor::operator+(const VFactor& b) const
{
    return VFactor(WrappingAdd(Mul(nom, b.den), Mul(b.nom, den)), Mul(den, b.den)).FractionReduction();
}

VFactor VFactor::operator-(const VFactor& b) const
{
    return VFactor(WrappingSub(Mul(nom, b.den), Mul(b.nom, den)), Mul(den, b.den)).FractionReduction();
}

VFactor VFactor::operator*(const VFactor& b) const
{
    return VFactor(Mul(nom, b.nom), Mul(den, b.den)).FractionReduction();
}

VFactor VFactor::operator/(const VFactor& b) const
{
    return VFactor(Mul(nom, b.den), Mul(den, b.nom)).FractionReduction();
}

VFactor VFactor::operator+(std::int64_t n) const
{
    // n is brought over the existing denominator, so 1/2 + 3 becomes 7/2 and den keeps its sign.
    return {WrappingAdd(nom, Mul(n, den)), den};
}

VFactor VFactor::operator-(std::int64_t n) const
{
    return {WrappingSub(nom, Mul(n, den)), den};
}

VFactor VFactor::operator*(std::int64_t n) const
{
    return {Mul(nom, n), den};
}

VFactor VFactor::operator/(std::int64_t n) const
{
    return {nom, Mul(den, n)};
}

bool VFactor::operator==(const VFactor& b) const
{
    return Mul(nom, b.den) == Mul(b.nom, den);
}

bool VFactor::operator<(const VFactor& b) const
{
    const std::int64_t lhs = Mul(nom, b.den);
    const std::int64_t rhs = Mul(b.nom, den);
    // For 1/-2 < 1/3 the products are 3 and -2; the denominators differ in sign, so the test
    // becomes 3 > -2 and is true.
    return SameSense(*this, b) ? lhs < rhs : lhs > rhs;
}

bool VFactor::operator>(const VFactor& b) const
{
    const std::int64_t lhs = Mul(nom, b.den);
    const std::int64_t rhs = Mul(b.nom, den);
    return SameSense(*this, b) ? lhs > rhs : lhs < rhs;
}

bool VFactor::operator<=(const VFactor& b) const
{
    const std::int64_t lhs = Mul(nom, b.den);
    const std::int64_t rhs = Mul(b.nom, den);
    return SameSense(*this, b) ? lhs <= rhs : lhs >= rhs;
}

bool VFactor::operator>=(const VFactor& b) const
{
    const std::int64_t lhs = Mul(nom, b.den);
    const std::int64_t rhs = Mul(b.nom, den);
    return SameSense(*this, b) ? lhs >= rhs : lhs <= rhs;
}

bool VFactor::operator==(std::int64_t n) const
{
    return nom == Mul(n, den);
}

bool VFactor::operator<(std::int64_t n) const
{
    const std::int64_t rhs = Mul(n, den);
    // n counts as n/1, so den alone decides the sense; a den of 0 takes the flipped branch.
    return den > 0 ? nom < rhs : nom > rhs;
}

bool VFactor::operator>(std::int64_t n) const
{
    const std::int64_t rhs = Mul(n, den);
    return den > 0 ? nom > rhs : nom < rhs;
}

bool VFactor::operator<=(std::int64_t n) const
{
    const std::int64_t rhs = Mul(n, den);
    return den > 0 ? nom <= rhs : nom >= rhs;
}

bool VFactor::operator>=(std::int64_t n) const
{
    const std::int64_t rhs = Mul(n, den);
    return den > 0 ? nom >= rhs : nom <= rhs;
}

VFactor operator-(std::int64_t n, const VFactor& a)
{
    return {WrappingSub(WrappingMul(n, a.den), a.nom), a.den};
}

std::int32_t operator*(std::int32_t i, const VFactor& a)
{
    // i is widened first so that the product is formed in 64 bits; only the rounded quotient is
    // cut to 32.
    return Wrap32(IntMath::Divide(WrappingMul(std::int64_t{i}, a.nom), a.den));
}
