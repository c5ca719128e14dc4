/*
 * Reads numbers from text and writes them back without using the locale. Float parsing first
 * rewrites the text into a plain form and then hands it to `from_chars`, while integers are read
 * as an unsigned magnitude with the sign applied last. For output, a number becomes a
 * `DecimalDigits`, whose value is 0.digits times ten to the power of `scale`, with trailing zeros
 * removed and zero held as no digits. Rounding and layout work on those decimal digits rather than
 * on the binary value, and callers round before they lay out.
 */
#include "engine/base/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine {
namespace {

constexpr bool IsBlank(char c)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Rewrites a float text into the plain form that from_chars reads: sign, digits, ".", digits, "e", exponent; group
// separators dropped, a missing integer part written as "0".
std::optional<std::string> NormaliseFloatText(std::string_view text)
{
    text = TrimBlanks(text);
    std::string plain;
    plain.reserve(text.size() + 1);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        // A plus sign is skipped, not copied, because `from_chars` refuses a leading one.
        if (text[at] == '-') {
            plain += '-';
        }
        ++at;
    }
    bool integerDigits = false;
    // A comma counts as a separator only after a digit, and group sizes are not checked: "1,2,3"
    // reads as 123, while ",5" is refused.
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && integerDigits))) {
        if (text[at] != ',') {
            plain += text[at];
            integerDigits = true;
        }
        ++at;
    }
    if (!integerDigits) {
        plain += '0';
    }
    bool fractionDigits = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        plain += '.';
        while (at < text.size() && IsDigit(text[at])) {
            plain += text[at];
            fractionDigits = true;
            ++at;
        }
        if (!fractionDigits) {
            // Takes the point back off when no digit follows it, so "5." becomes "5".
            plain.pop_back();
        }
    }
    // At least one digit is needed on either side of the point; this refuses the empty text, a
    // lone sign, "." and also words such as "NaN".
    if (!integerDigits && !fractionDigits) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent >= text.size() || !IsDigit(text[exponent])) {
            return std::nullopt;
        }
        plain += 'e';
        // Copies the exponent with its sign, since `from_chars` accepts a plus there. The loop
        // below then makes sure that nothing but digits follows.
        plain.append(text.substr(at + 1));
        at = text.size();
        for (std::size_t i = exponent; i < text.size(); ++i) {
            if (!IsDigit(text[i])) {
                return std::nullopt;
            }
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return plain;
}

template <typename F>
std::optional<F> ParseFloating(std::string_view text)
{
    const std::optional<std::string> plain = NormaliseFloatText(text);
    if (!plain) {
        return std::nullopt;
    }
    const char* first = plain->data();
    const char* last = first + plain->size();
    F value{};
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The value is left unset in this case, so the text is read again as a double to tell a tiny
    // number from a huge one. For a float, "1e-50" fits a double and is narrowed to 0, while
    // "1e39" is above 1 and gives nothing.
    if (error == std::errc::result_out_of_range) {
        // from_chars reports both overflow and underflow; only the first is a failure.
        double wide = 0.0;
        const auto [wideEnd, wideError] = std::from_chars(first, last, wide, std::chars_format::general);
        if (wideError == std::errc::result_out_of_range) {
            // Too far out even for a double: small when no integer digit is set or the exponent is negative.
            const std::string_view mantissa = std::string_view(*plain).substr(0, plain->find_first_of(".e"));
            // For example "1e-400" counts as tiny because of its "e-" and gives 0, while "1e400"
            // gives nothing.
            const bool tiny =
                mantissa.find_first_of("123456789") == std::string_view::npos || plain->find("e-") != std::string::npos;
            if (!tiny) {
                return std::nullopt;
            }
            // Underflow keeps the sign, so "-1e-400" gives negative zero.
            return plain->front() == '-' ? -F(0) : F(0);
        }
        if (wideError != std::errc() || wideEnd != last || std::fabs(wide) > 1.0) {
            return std::nullopt;
        }
        return static_cast<F>(wide);
    }
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// Parses the digits of scientific text "d.ddde+XX" (or "de+XX") into digits and scale.
DecimalDigits FromScientific(bool negative, std::string_view text)
{
    DecimalDigits result;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (IsDigit(c)) {
            result.digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // `from_chars` reads a minus sign for an integer but not a plus, so "+02" has to lose its sign
    // first.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    // Zero has no digits left after the trimming and is returned in its default form, without its
    // sign.
    if (result.digits.empty()) {
        return {};
    }
    result.negative = negative;
    // Scientific text has one digit before the point and `scale` counts from in front of the first
    // digit, hence the one more: "1.25e+02" gives digits "125" and scale 3, that is 0.125 times
    // 1000.
    result.scale = exponent + 1;
    return result;
}

// Without a precision, `to_chars` gives the fewest digits that read back as the same value of type
// F. The type matters: 0.1f gives "1", but widened to double it would give "10000000149011612".
// The value must be finite, which `ShortestText` sees to before it gets here.
template <typename F>
DecimalDigits ShortestDigits(F value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::signbit(value),
                          std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

template <typename F>
std::string ShortestText(F value, int maxDigits)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const DecimalDigits digits = DecimalDigits::Shortest(value);
    // The limit grows with the digits, so a number whose digits reach up to the units stays plain:
    // 12345678.0f has 8 digits and prints in full, while 10000000.0f has one digit and scale 8,
    // above 7, and prints as "1E+07".
    const int significant = std::max(static_cast<int>(digits.digits.size()), maxDigits);
    // The sign comes from the value itself because the layout does not write one and zero digits
    // carry none; negative zero therefore prints as "-0".
    std::string text = std::signbit(value) ? "-" : "";
    return text + digits.GeneralLayout(significant, 'E');
}

} // namespace

template <typename T>
    requires std::integral<T> && (!std::same_as<T, bool>)
std::optional<T> ParseInteger(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the sign directly, so "+ 5" and a lone "-" give nothing.
    if (text.empty() || !IsDigit(text.front())) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The whole text must be used up. Unlike the float reader this one takes no group separators,
    // so "1,000" is refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!negative) {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(magnitude);
    }
    // "-0" is accepted for unsigned types too, which is why this comes before they refuse negative
    // numbers.
    if (magnitude == 0) {
        return T(0);
    }
    if constexpr (std::is_unsigned_v<T>) {
        return std::nullopt;
    } else {
        // The magnitude of the minimum is one more than the maximum.
        const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
        if (magnitude > limit) {
            return std::nullopt;
        }
        // Negating one less and then subtracting 1 avoids overflow at the minimum: for int8,
        // magnitude 128 becomes -127 - 1 = -128. For int64, the magnitude of the minimum would not
        // fit the signed type at all.
        return static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    }
}

// The template body is visible only in this source, so other sources can link only the types
// instantiated here; a new integer type needs its own line.
template std::optional<std::int8_t> ParseInteger<std::int8_t>(std::string_view);
template std::optional<std::uint8_t> ParseInteger<std::uint8_t>(std::string_view);
template std::optional<std::int16_t> ParseInteger<std::int16_t>(std::string_view);
template std::optional<std::uint16_t> ParseInteger<std::uint16_t>(std::string_view);
template std::optional<std::int32_t> ParseInteger<std::int32_t>(std::string_view);
template std::optional<std::uint32_t> ParseInteger<std::uint32_t>(std::string_view);
template std::optional<std::int64_t> ParseInteger<std::int64_t>(std::string_view);
template std::optional<std::uint64_t> ParseInteger<std::uint64_t>(std::string_view);

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseFloating<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseFloating<double>(text);
}

// General formatting keeps plain digits up to 7 significant positions for floats and 15 for doubles, or as many as
// the shortest form needs.
std::string ToText(float value)
{
    return ShortestText(value, 7);
}

std::string ToText(double value)
{
    return ShortestText(value, 15);
}

DecimalDigits DecimalDigits::FromInteger(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0) {
        return {};
    }
    std::array<char, 24> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    DecimalDigits result;
    result.negative = negative;
    result.digits.assign(buffer.data(), end);
    // The scale is taken before the zeros are dropped, so it still counts every integer digit:
    // 1200 gives digits "12" and scale 4. The loop stops in time because the first digit of a
    // nonzero number is not 0.
    result.scale = static_cast<int>(result.digits.size());
    while (result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

DecimalDigits DecimalDigits::Exact(double value)
{
    if (value == 0.0) {
        return {};
    }
    // 767 significant digits hold the exact expansion of any double, subnormals included.
    constexpr int exactPrecision = 767;
    // The 16 extra characters leave room for the leading digit, the point and an exponent such as
    // "e-324".
    std::string buffer(exactPrecision + 16, '\0');
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                            std::chars_format::scientific, exactPrecision);
    return FromScientific(std::signbit(value),
                          std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

DecimalDigits DecimalDigits::Shortest(float value)
{
    return ShortestDigits(value);
}

DecimalDigits DecimalDigits::Shortest(double value)
{
    return ShortestDigits(value);
}

// Keeps the first `count` digits and rounds by the first one dropped. The sign is held apart and
// left as it was, so halves move away from zero.
void DecimalDigits::RoundToDigits(int count)
{
    if (count >= static_cast<int>(digits.size())) {
        return;
    }
    if (count < 0) {
        digits.clear();
        scale = 0;
        return;
    }
    // With a count of 0 the first digit decides: 0.7 has digits "7" and scale 0, and rounds up to
    // "1" with scale 1, which is 1.
    const bool roundUp = digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        int at = count - 1;
        // The carry drops nines rather than turning them into zeros, since trailing zeros are not
        // stored: "1996" cut to 3 digits becomes "2" with the same scale.
        while (at >= 0 && digits[static_cast<std::size_t>(at)] == '9') {
            digits.pop_back();
            --at;
        }
        if (at < 0) {
            // The digits were all nines, or none were kept, so the number gains a place: 99.9 to 2
            // digits goes from scale 2 to digits "1" and scale 3, which is 100.
            digits = "1";
            ++scale;
        } else {
            ++digits[static_cast<std::size_t>(at)];
        }
    }
    // Cutting can expose zeros even without rounding up, as when "1003" is cut to "100" and must
    // become "1".
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.empty()) {
        scale = 0;
    }
}

// Lays out the digits without a sign, which the caller adds. `maxDigits` only chooses between the
// plain and the scientific form; it does not shorten the digits.
std::string DecimalDigits::GeneralLayout(int maxDigits, char exponentLetter) const
{
    std::string text;
    if (digits.empty()) {
        return "0";
    }
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05".
    const bool scientific = scale > maxDigits || scale < -3;
    const int pointAt = scientific ? 1 : scale;
    if (pointAt <= 0) {
        text = "0.";
        // A scale below zero is the number of zeros after the point: 0.05 has digits "5" and scale
        // -1, giving "0.0" and then "5".
        text.append(static_cast<std::size_t>(-pointAt), '0');
        text += digits;
    } else {
        const auto integerLength = static_cast<std::size_t>(pointAt);
        text = digits.substr(0, integerLength);
        if (text.size() < integerLength) {
            // Puts back the trailing zeros that the digits do not store: "12" with scale 4 becomes
            // "1200".
            text.append(integerLength - text.size(), '0');
        }
        if (digits.size() > integerLength) {
            text += '.';
            text += digits.substr(integerLength);
        }
    }
    if (scientific) {
        // The scientific form puts the point after the first digit, one place further than the
        // scale assumes, so the exponent is one less.
        const int exponent = scale - 1;
        text += exponentLetter;
        text += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            // The exponent has at least two digits, as in "E+07"; longer ones are written as they
            // are.
            text += '0';
        }
        text += std::to_string(magnitude);
    }
    return text;
}

} // namespace Engine
