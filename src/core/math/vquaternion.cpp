/*
 * Builds and combines rotations in integers. Euler takes table sines and cosines of the half
 * angles, multiplies them in 64 bits and scales the sums to thousandths, whereas the Hamilton
 * product works in 32-bit wrapping arithmetic. Nothing here rescales a quaternion to unit length,
 * so rounding losses add up over repeated products.
 */
#include "core/math/vquaternion.h"

#include "core/math/int_math.h"
#include "core/math/wrapping.h"

#include <fmt/format.h>

namespace {

// A half angle in thousandths of a degree to radians: times pi (31416 / 10000) over 180000.
constexpr std::int64_t HalfAngleNom = 31416;
constexpr std::int64_t HalfAngleDen = std::int64_t{2} * 180000 * 10000;
// A product of three table values (each over 10000) to thousandths.
constexpr std::int64_t TripleToThousandths = 1000000000;

struct HalfAngle {
    std::int64_t s;
    std::int64_t c;
};

HalfAngle Half(std::int32_t thousandthsOfDegree)
{
    VFactor s;
    VFactor c;
    IntMath::sincos(s, c, WrappingMul(std::int64_t{thousandthsOfDegree}, HalfAngleNom), HalfAngleDen);
    // Only the numerators are kept, which relies on the table's fixed denominator of 10000;
    // TripleToThousandths accounts for it.
    return {s.nom, c.nom};
}

std::int32_t Thousandths(std::int64_t first, std::int64_t second)
{
    return Wrap32(IntMath::Divide(WrappingAdd(first, second), TripleToThousandths));
}

std::int32_t HamiltonSum(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    return WrappingDiv(WrappingAdd(WrappingAdd(a, b), WrappingAdd(c, d)), VQuaternion::Precision);
}

} // namespace

VQuaternion VQuaternion::Euler(const VInt3& eulerAngles)
{
    // Applied about z, then x, then y: q = qy * qx * qz.
    const HalfAngle ax = Half(eulerAngles.x);
    const HalfAngle ay = Half(eulerAngles.y);
    const HalfAngle az = Half(eulerAngles.z);
    // For 90 degrees about y alone, ay.s and ay.c are about 7071 and the other cosines 10000, so y
    // and w each come to 707100000000 / 1000000000, rounded to 707.
    return {Thousandths(ay.c * ax.s * az.c, ay.s * ax.c * az.s), Thousandths(ay.s * ax.c * az.c, -ay.c * ax.s * az.s),
            Thousandths(ay.c * ax.c * az.s, -ay.s * ax.s * az.c), Thousandths(ay.c * ax.c * az.c, ay.s * ax.s * az.s)};
}

VQuaternion VQuaternion::Multiply(const VQuaternion& l, const VQuaternion& r)
{
    const auto mul = [](std::int32_t a, std::int32_t b) { return WrappingMul(a, b); };
    const auto neg = [](std::int32_t a) { return WrappingNeg(a); };
    // Operand order matters: l * r applies r first, then l. Squaring (0, 707, 0, 707) gives y =
    // 999698 / 1000, truncated to 999, and w = 0.
    return {HamiltonSum(mul(l.w, r.x), mul(l.x, r.w), mul(l.y, r.z), neg(mul(l.z, r.y))),
            HamiltonSum(mul(l.w, r.y), mul(l.y, r.w), mul(l.z, r.x), neg(mul(l.x, r.z))),
            HamiltonSum(mul(l.w, r.z), mul(l.z, r.w), mul(l.x, r.y), neg(mul(l.y, r.x))),
            HamiltonSum(mul(l.w, r.w), neg(mul(l.x, r.x)), neg(mul(l.y, r.y)), neg(mul(l.z, r.z)))};
}

VQuaternion VQuaternion::Multiply(const VQuaternion& q, const VFactor& f)
{
    // Each product uses the integer-by-fraction operator, which rounds, unlike the truncating
    // Hamilton product.
    return {q.x * f, q.y * f, q.z * f, q.w * f};
}

VQuaternion VQuaternion::operator+(const VQuaternion& b) const
{
    return {WrappingAdd(x, b.x), WrappingAdd(y, b.y), WrappingAdd(z, b.z), WrappingAdd(w, b.w)};
}

VQuaternion VQuaternion::operator-(const VQuaternion& b) const
{
    return {WrappingSub(x, b.x), WrappingSub(y, b.y), WrappingSub(z, b.z), WrappingSub(w, b.w)};
}

glm::quat VQuaternion::ToQuaternion() const
{
    // glm's constructor takes w first.
    return {static_cast<float>(w) * PrecisionFactor, static_cast<float>(x) * PrecisionFactor,
            static_cast<float>(y) * PrecisionFactor, static_cast<float>(z) * PrecisionFactor};
}

std::string VQuaternion::ToString() const
{
    return fmt::format("({}, {}, {}, {})", x, y, z, w);
}
