#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Number texts free of the locale. Blanks are the ASCII ones (space, tab, line feed, vertical tab, form feed, carriage
// return), as data files and servers write them.

/// An integer text: optional blanks, an optional "+" or "-", decimal digits, optional blanks. Nothing else is
/// accepted; a value outside `T` is a failure. "-0" is zero also for unsigned types.
template <typename T>
    requires std::integral<T> && (!std::same_as<T, bool>)
std::optional<T> ParseInteger(std::string_view text);

/// A float text: like an integer text, plus a "." decimal point, an exponent ("e" or "E", optional sign, digits) and
/// "," group separators among the integer digits, which are ignored ("1,000.5" is 1000.5). A value too large for the
/// type is a failure; one too small becomes zero. No "inf", "nan" or hexadecimal forms.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The shortest text that reads back to the same value, laid out as general formatting does: plain digits while the
/// decimal exponent is small ("0.1", "1", "123456.8", "0.0001"), otherwise scientific ("1E+15", "1E-05"). Special
/// values are "NaN", "Infinity" and "-Infinity".
std::string ToText(float value);
std::string ToText(double value);

/// Converts to an integer by truncating toward zero; values beyond the type's range give its nearest bound, NaN gives
/// 0.
template <std::integral T, std::floating_point F>
constexpr T SaturatingCast(F value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // The bounds as floats: the upper one rounds up to a power of two, so ">=" catches every value beyond it.
    constexpr F upper = static_cast<F>(std::numeric_limits<T>::max());
    constexpr F lower = static_cast<F>(std::numeric_limits<T>::min());
    if (value >= upper) {
        return std::numeric_limits<T>::max();
    }
    if (value <= lower) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

/// The decimal digits of a number, as formatting works on them: value = 0.d1d2d3... x 10^scale, with no leading or
/// trailing zero digits. Zero has no digits and scale 0.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;

    static DecimalDigits FromInteger(bool negative, std::uint64_t magnitude);
    /// The exact decimal expansion of the value (every double has a finite one). The value must be finite.
    static DecimalDigits Exact(double value);
    /// The fewest digits that read back to the same value. The value must be finite.
    static DecimalDigits Shortest(float value);
    static DecimalDigits Shortest(double value);

    bool IsZero() const { return digits.empty(); }

    /// Keeps the first `count` digits, rounding halves away from zero; a count of 0 or less keeps none (a value of
    /// at least half of the next digit position becomes 1 of it).
    void RoundToDigits(int count);

    /// General layout with at most `maxDigits` significant digits before it turns scientific: plain when
    /// -3 <= exponent position <= maxDigits, otherwise "d.dddE+dd" with the given exponent letter. No sign is written.
    std::string GeneralLayout(int maxDigits, char exponentLetter) const;
};

} // namespace Engine
