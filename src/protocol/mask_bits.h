#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Protocol {

/// Whether bit `bit` of a server mask is set; a bit outside the mask's width reads as clear. The mask is read
/// unsigned, so the top bit (guide 63 of an int64 mask, objective 31 of an int32 one), which is the sign on the wire,
/// behaves like any other.
template <std::signed_integral Mask>
constexpr bool HasBit(Mask mask, int bit)
{
    using Bits = std::make_unsigned_t<Mask>;
    if (bit < 0 || bit >= static_cast<int>(sizeof(Mask) * 8)) {
        return false;
    }
    return ((static_cast<Bits>(mask) >> bit) & Bits{1}) != 0;
}

/// The mask with bit `bit` set or cleared; a bit outside the mask's width leaves it unchanged.
template <std::signed_integral Mask>
constexpr Mask WithBit(Mask mask, int bit, bool set)
{
    using Bits = std::make_unsigned_t<Mask>;
    if (bit < 0 || bit >= static_cast<int>(sizeof(Mask) * 8)) {
        return mask;
    }
    const Bits one = Bits{1} << bit;
    const Bits bits = set ? (static_cast<Bits>(mask) | one) : (static_cast<Bits>(mask) & ~one);
    return static_cast<Mask>(bits);
}

/// Server seconds (an int32 on the wire) in milliseconds, widened before the product so that it cannot overflow.
constexpr std::int64_t SecondsToMilliseconds(std::int32_t seconds)
{
    return static_cast<std::int64_t>(seconds) * 1000;
}

} // namespace Protocol
