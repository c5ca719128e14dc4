#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

/// An exact fraction of two 64-bit integers, the fixed-point form of ratios and of angles in radians. It is not kept in
/// lowest terms and its denominator may be negative or even 0: comparisons account for the sign, and products wrap
/// modulo 2^64 like every other fixed-point product.
struct VFactor {
    std::int64_t nom = 0;
    std::int64_t den = 1;

    constexpr VFactor() = default;

    constexpr VFactor(std::int64_t n, std::int64_t d) : nom(n), den(d) {}

    static const VFactor zero;
    static const VFactor one;
    static const VFactor pi;
    static const VFactor twoPi;

    /// nom / den rounded to the nearest integer, halves away from zero, kept to 32 bits.
    std::int32_t roundInt() const;
    /// The floor of nom / den computed in single precision.
    std::int32_t integer() const;
    /// nom / den in double precision, then narrowed to float.
    float single() const;

    bool IsZero() const { return nom == 0; }

    /// Both answer by the signs; a zero denominator is logged first.
    bool IsPositive() const;
    bool IsNegative() const;

    VFactor Abs() const;

    VFactor Inverse() const { return {den, nom}; }

    /// This fraction divided by the signed greatest common divisor of its terms; -3/6 gives 1/-2.
    VFactor FractionReduction() const;

    VFactor operator-() const;

    VFactor operator+(const VFactor& b) const;
    VFactor operator-(const VFactor& b) const;
    VFactor operator*(const VFactor& b) const;
    VFactor operator/(const VFactor& b) const;

    /// With a 64-bit integer: not reduced. `a / n` multiplies the denominator.
    VFactor operator+(std::int64_t n) const;
    VFactor operator-(std::int64_t n) const;
    VFactor operator*(std::int64_t n) const;
    VFactor operator/(std::int64_t n) const;

    bool operator==(const VFactor& b) const;
    bool operator<(const VFactor& b) const;
    bool operator>(const VFactor& b) const;
    bool operator<=(const VFactor& b) const;
    bool operator>=(const VFactor& b) const;

    bool operator==(std::int64_t n) const;
    bool operator<(std::int64_t n) const;
    bool operator>(std::int64_t n) const;
    bool operator<=(std::int64_t n) const;
    bool operator>=(std::int64_t n) const;
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};

/// n * den - nom over den.
VFactor operator-(std::int64_t n, const VFactor& a);

/// A 32-bit integer scaled by the fraction: i * nom / den rounded, kept to 32 bits. A 64-bit left operand would be
/// narrowed silently, so it is refused: write `a * n` for a fraction result.
std::int32_t operator*(std::int32_t i, const VFactor& a);

template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, std::int32_t>)
std::int32_t operator*(T, const VFactor&) = delete;
