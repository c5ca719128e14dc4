/*
 * Implements vector arithmetic on integers, leaving rounded division, square roots and table
 * trigonometry to IntMath; floats enter through the glm conversions and the division by a float.
 * Angles travel as VFactor radians: RotateTowards turns the result of AngleInt into a share of the
 * full angle, and Slerp applies that share. NormalizeTo changes its own object, so the other
 * methods call it on local vectors.
 */
#include "core/math/vint3.h"

#include "core/math/int_math.h"
#include "core/math/qx_game_math.h"
#include "core/math/wrapping.h"

#include <fmt/format.h>

namespace {

constexpr std::int32_t NormalizeBoost = 100;
// Together these are 3.1416 / 180 in whole numbers: 90 degrees becomes 2827440 / 1800000, or
// 1.5708 radians.
constexpr std::int64_t DegreesToRadiansNom = 31416;
constexpr std::int64_t DegreesToRadiansDen = 1800000;

} // namespace

VInt3::VInt3(const glm::vec3& v)
    : x(QXGame_Math::RoundToInt(v.x * FloatPrecision)),
      y(QXGame_Math::RoundToInt(v.y * FloatPrecision)),
      z(QXGame_Math::RoundToInt(v.z * FloatPrecision))
{}

glm::vec3 VInt3::vec3() const
{
    return {static_cast<float>(x) * PrecisionFactor, static_cast<float>(y) * PrecisionFactor,
            static_cast<float>(z) * PrecisionFactor};
}

std::int64_t VInt3::sqrMagnitudeLong() const
{
    // Widening comes before squaring, since a component above 46340 already has a square beyond 32
    // bits.
    const std::int64_t wx = x;
    const std::int64_t wy = y;
    const std::int64_t wz = z;
    return WrappingAdd(WrappingAdd(wx * wx, wy * wy), wz * wz);
}

std::int32_t VInt3::magnitude() const
{
    return IntMath::Sqrt(sqrMagnitudeLong());
}

VInt3 VInt3::NormalizeTo(std::int32_t length)
{
    const VInt3 boosted = *this * NormalizeBoost;
    const std::int64_t squared = boosted.sqrMagnitudeLong();
    // A zero length would become the divisor below, so the vector is returned as it is.
    if (squared == 0) {
        return *this;
    }
    *this = IntMath::Divide(boosted, length, std::int64_t{IntMath::Sqrt(squared)});
    return *this;
}

VInt3 VInt3::RotateY(const VFactor& radians) const
{
    VFactor s;
    VFactor c;
    IntMath::sincos(s, c, radians.nom, radians.den);
    // Each product is rounded to an integer on its own, and dropping y can shorten the vector,
    // hence the rescaling that follows. A quarter turn takes forward (0, 0, 1000) to right (1000,
    // 0, 0).
    VInt3 turned(WrappingAdd(x * c, z * s), 0, WrappingSub(z * c, x * s));
    return turned.NormalizeTo(Precision);
}

VInt3 VInt3::RotateY(std::int32_t degrees) const
{
    return RotateY(VFactor(WrappingMul(std::int64_t{degrees}, DegreesToRadiansNom), DegreesToRadiansDen));
}

std::int32_t VInt3::Dot(const VInt3& lhs, const VInt3& rhs)
{
    // Two directions of length 1000 give at most about 1000000, well inside 32 bits; the result is
    // in millionths, not thousandths.
    return WrappingAdd(WrappingAdd(WrappingMul(lhs.x, rhs.x), WrappingMul(lhs.y, rhs.y)), WrappingMul(lhs.z, rhs.z));
}

VInt3 VInt3::Cross(const VInt3& lhs, const VInt3& rhs)
{
    // The difference is formed in 32 bits before the division. For up x forward the x term is
    // (1000 * 1000 - 0) / 1000 = 1000, which is right.
    const auto term = [](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        return IntMath::Divide(WrappingSub(WrappingMul(a, b), WrappingMul(c, d)), Precision);
    };
    return {term(lhs.y, rhs.z, lhs.z, rhs.y), term(lhs.z, rhs.x, lhs.x, rhs.z), term(lhs.x, rhs.y, lhs.y, rhs.x)};
}

VFactor VInt3::AngleInt(const VInt3& lhs, const VInt3& rhs)
{
    const std::int64_t dot = Dot(lhs, rhs);
    const std::int64_t prod = WrappingMul(lhs.magnitude(), rhs.magnitude());
    return IntMath::acos(dot, prod);
}

VInt3 VInt3::MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt)
{
    VInt3 d = to - from;
    // Comparing squares avoids a root. The test is strict, so a target exactly dt away is returned
    // itself, without rounding from NormalizeTo.
    if (d.sqrMagnitudeLong() > std::int64_t{WrappingMul(dt, dt)}) {
        return from + d.NormalizeTo(dt);
    }
    return to;
}

VInt3 VInt3::RotateTowards(const VInt3& start, const VInt3& end, const VFactor& maxRadians)
{
    const VFactor angle = AngleInt(start, end);
    // Leaving here keeps the zero angle out of the division below.
    if (angle == VFactor::zero) {
        return end;
    }
    // The cap at one prevents overshooting, and Slerp then returns end exactly.
    const VFactor percent = IntMath::Min(maxRadians / angle, VFactor::one);
    return Slerp(start, end, percent);
}

VInt3 VInt3::Slerp(const VInt3& start, const VInt3& end, const VFactor& percent)
{
    if (percent == VFactor::zero) {
        return start;
    }
    if (percent == VFactor::one) {
        return end;
    }
    const std::int64_t dot = Dot(start, end);
    const std::int64_t prod = WrappingMul(start.magnitude(), end.magnitude());
    const VFactor theta = IntMath::acos(dot, prod);
    const VFactor t = theta * percent;
    // With lengths of 1000, dot / prod is the cosine and this is the part of end that lies along
    // start. What remains is perpendicular to start, so start * cos(t) + across * sin(t) sweeps
    // the arc. Halfway from forward to right gives about (707, 0, 707).
    const VInt3 alongStart = IntMath::Divide(start, dot, prod);
    VInt3 across = end - alongStart;
    across.NormalizeTo(Precision);
    VFactor s;
    VFactor c;
    IntMath::sincos(s, c, t.nom, t.den);
    return IntMath::Divide(start, c.nom, c.den) + IntMath::Divide(across, s.nom, s.den);
}

VInt3 VInt3::operator+(const VInt3& b) const
{
    return {WrappingAdd(x, b.x), WrappingAdd(y, b.y), WrappingAdd(z, b.z)};
}

VInt3 VInt3::operator-(const VInt3& b) const
{
    return {WrappingSub(x, b.x), WrappingSub(y, b.y), WrappingSub(z, b.z)};
}

VInt3 VInt3::operator-() const
{
    return {WrappingNeg(x), WrappingNeg(y), WrappingNeg(z)};
}

VInt3 VInt3::operator*(std::int32_t k) const
{
    return {WrappingMul(x, k), WrappingMul(y, k), WrappingMul(z, k)};
}

VInt3 VInt3::operator/(float f) const
{
    const auto component = [f](std::int32_t c) {
        // A zero f gives an infinity, which saturates, or NaN for a zero component, which becomes
        // 0.
        const float quotient = static_cast<float>(c) / f;
        return QXGame_Math::RoundToInt(static_cast<double>(quotient));
    };
    return {component(x), component(y), component(z)};
}

VInt3 VInt3::operator*(const VFactor& f) const
{
    return IntMath::Divide(*this, f.nom, f.den);
}

VInt3 VInt3::operator/(const VFactor& f) const
{
    return IntMath::Divide(*this, f.den, f.nom);
}

std::string VInt3::ToString() const
{
    return fmt::format("{},{},{}", x, y, z);
}
