#pragma once

#include "core/math/vfactor.h"

#include <glm/vec3.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

/// A 3D fixed-point vector in thousandths of a world unit; a direction of unit length has length 1000. Component
/// arithmetic, dot and cross products wrap in 32 bits; squared lengths are 64-bit.
struct VInt3 {
    static constexpr std::int32_t Precision = 1000;
    static constexpr float FloatPrecision = 1000.0f;
    static constexpr float PrecisionFactor = 0.001f;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr VInt3() = default;

    constexpr VInt3(std::int32_t _x, std::int32_t _y, std::int32_t _z) : x(_x), y(_y), z(_z) {}

    /// Each component times 1000 in single precision, rounded with halves away from zero (saturating).
    VInt3(const glm::vec3& v);

    static const VInt3 zero;
    static const VInt3 one;
    static const VInt3 half;
    static const VInt3 forward;
    static const VInt3 up;
    static const VInt3 right;
    static const VInt3 negativeInfinity;

    /// Each component times 0.001 in single precision.
    glm::vec3 vec3() const;

    operator glm::vec3() const { return vec3(); }

    std::int64_t sqrMagnitudeLong() const;
    /// The integer square root of the squared length.
    std::int32_t magnitude() const;

    /// Rescales this vector to length `length` and returns the new value; a zero vector stays zero. The components are
    /// first multiplied by 100 so that short vectors keep their direction.
    VInt3 NormalizeTo(std::int32_t length);

    /// The vector turned about the vertical axis by `radians`, flattened to y = 0 and rescaled to length 1000. This
    /// vector is not changed.
    VInt3 RotateY(const VFactor& radians) const;
    /// The same with the angle in whole degrees.
    VInt3 RotateY(std::int32_t degrees) const;

    static std::int32_t Dot(const VInt3& lhs, const VInt3& rhs);
    /// The cross product with each component divided by 1000 (rounded), so two unit directions give a unit direction.
    static VInt3 Cross(const VInt3& lhs, const VInt3& rhs);

    static VInt3 ProjectOnXZ(const VInt3& value) { return {value.x, 0, value.z}; }

    /// The unsigned angle between the vectors in radians, from the arc-cosine table. A zero vector logs and gives 0.
    static VFactor AngleInt(const VInt3& lhs, const VInt3& rhs);
    /// `to` when it lies within `dt`, otherwise the point `dt` from `from` on the way to it.
    static VInt3 MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt);
    /// `start` turned toward `end` by at most `maxRadians`.
    static VInt3 RotateTowards(const VInt3& start, const VInt3& end, const VFactor& maxRadians);
    /// Turns `start` toward `end` by the fraction `percent` of the angle between them. Meant for directions of length
    /// 1000; opposite vectors shorten the result instead of turning it.
    static VInt3 Slerp(const VInt3& start, const VInt3& end, const VFactor& percent);

    VInt3 operator+(const VInt3& b) const;
    VInt3 operator-(const VInt3& b) const;
    VInt3 operator-() const;
    VInt3 operator*(std::int32_t k) const;
    /// A 64-bit or float factor would be narrowed silently, so it is refused.
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, std::int32_t>)
    VInt3 operator*(T) const = delete;
    /// Each component divided in single precision, then rounded with halves away from zero (saturating).
    VInt3 operator/(float f) const;
    /// Each component times the fraction, rounded (halves away from zero), computed in 64 bits.
    VInt3 operator*(const VFactor& f) const;
    /// Each component times the inverse of the fraction, rounded.
    VInt3 operator/(const VFactor& f) const;

    bool operator==(const VInt3&) const = default;

    /// "x,y,z" in decimal, the form that the XML reads accept.
    std::string ToString() const;
};

inline constexpr VInt3 VInt3::zero{0, 0, 0};
inline constexpr VInt3 VInt3::one{1000, 1000, 1000};
inline constexpr VInt3 VInt3::half{500, 500, 500};
inline constexpr VInt3 VInt3::forward{0, 0, 1000};
inline constexpr VInt3 VInt3::up{0, 1000, 0};
inline constexpr VInt3 VInt3::right{1000, 0, 0};
inline constexpr VInt3 VInt3::negativeInfinity{INT32_MIN, INT32_MIN, INT32_MIN};
