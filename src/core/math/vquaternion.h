#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint3.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

/// A fixed-point rotation with components in thousandths; the identity is (0, 0, 0, 1000).
struct VQuaternion {
    static constexpr std::int32_t Precision = 1000;
    static constexpr float FloatPrecision = 1000.0f;
    static constexpr float PrecisionFactor = 0.001f;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t w = 0;

    constexpr VQuaternion() = default;

    constexpr VQuaternion(std::int32_t _x, std::int32_t _y, std::int32_t _z, std::int32_t _w)
        : x(_x), y(_y), z(_z), w(_w)
    {}

    static const VQuaternion identity;

    /// The rotation for Euler angles in thousandths of a degree, applied about z, then x, then y, with sines and
    /// cosines from the lookup table.
    static VQuaternion Euler(const VInt3& eulerAngles);

    /// The Hamilton product, each component truncated toward zero to thousandths.
    static VQuaternion Multiply(const VQuaternion& lhs, const VQuaternion& rhs);
    /// Each component times the fraction, rounded (halves away from zero).
    static VQuaternion Multiply(const VQuaternion& q, const VFactor& f);

    VQuaternion operator+(const VQuaternion& b) const;
    VQuaternion operator-(const VQuaternion& b) const;

    VQuaternion operator*(const VQuaternion& b) const { return Multiply(*this, b); }

    VQuaternion operator*(const VFactor& f) const { return Multiply(*this, f); }

    bool operator==(const VQuaternion&) const = default;

    /// Each component times 0.001 in single precision.
    glm::quat ToQuaternion() const;
    /// "(x, y, z, w)".
    std::string ToString() const;
};

inline constexpr VQuaternion VQuaternion::identity{0, 0, 0, 1000};

inline VQuaternion operator*(const VFactor& f, const VQuaternion& q)
{
    return VQuaternion::Multiply(q, f);
}
