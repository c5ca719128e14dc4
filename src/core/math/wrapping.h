#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Two's-complement arithmetic on signed integers: the battle logic relies on results that wrap the same way on
/// every device, so signed overflow is never left to the compiler. Each helper goes through the unsigned type.
template <std::signed_integral T>
constexpr T WrappingAdd(T a, T b)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}

template <std::signed_integral T>
constexpr T WrappingSub(T a, T b)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}

template <std::signed_integral T>
constexpr T WrappingMul(T a, T b)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}

template <std::signed_integral T>
constexpr T WrappingNeg(T a)
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(U{0} - static_cast<U>(a));
}

/// Truncating division that never traps: the minimum divided by -1 wraps to the minimum. The divisor is not 0.
template <std::signed_integral T>
constexpr T WrappingDiv(T a, T b)
{
    return b == T{-1} ? WrappingNeg(a) : static_cast<T>(a / b);
}

/// The low 32 bits of a 64-bit value, as the fixed-point code keeps them.
constexpr std::int32_t Wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

/// A float or double truncated toward zero into 32 bits, saturating at the ends of the range; NaN gives 0.
template <std::floating_point F>
constexpr std::int32_t SaturatingToInt32(F value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= F(2147483648.0)) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= F(-2147483648.0)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}
