/*
 * Turns numbers, enumerations and text into strings under two families of format: one letter with
 * an optional precision, or a custom pattern of placeholders. FormatComposite cuts each
 * placeholder out of the text and hands its format to FormatArg::ToText, which branches on the
 * kind of argument; Pad then aligns the result. Numbers enter through IntegerText or FloatingText,
 * and those not finished there go on to NumberText, which picks StandardText or CustomNumberText.
 * Both read DecimalDigits as 0.d1d2d3 times ten to the power scale, so 123.45 is "12345" with
 * scale 3. Rounding comes before layout.
 */
#include "engine/base/format.h"

#include "engine/base/number_text.h"
#include "engine/base/utf8.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Placeholder indices and widths beyond these are malformed rather than meant.
constexpr int MaxIndex = 1'000'000;
constexpr int MaxWidth = 1'000'000;
constexpr int MaxPrecision = 999;

// Custom formats first round floats to these many significant digits, so that "0.00" of 2.345 gives 2.35.
constexpr int FloatCustomDigits = 7;
constexpr int DoubleCustomDigits = 15;

[[noreturn]] void Fail(std::string_view why)
{
    throw FormatError("Malformed format: " + std::string(why));
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Standard {
    char letter; // upper case
    // Also carries the case of the format letter: HexText reads it to choose between "ff" and
    // "FF".
    char exponentLetter;
    int precision; // -1 when not given
};

// A standard format is one letter and an optional precision; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format)
{
    // "0.00" and "#" start with no letter and so are custom. "E+00" is custom too, because '+' is
    // not a digit, while "E2" is standard.
    if (format.empty() || !IsAsciiLetter(format.front())) {
        return std::nullopt;
    }
    const std::string_view digits = format.substr(1);
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int precision = -1;
    if (!digits.empty()) {
        precision = 0;
        for (const char c : digits) {
            precision = precision * 10 + (c - '0');
            // Checked after every digit, so the value never passes 9999 before it is refused and a
            // long run of digits cannot overflow the int.
            if (precision > MaxPrecision) {
                Fail("precision beyond 999");
            }
        }
    }
    const char exponentLetter = format.front() >= 'a' ? 'e' : 'E';
    return Standard{Upper(format.front()), exponentLetter, precision};
}

void InsertGroups(std::string& integerText)
{
    // Works from the right so that an insertion never shifts a position still to come: "1234567"
    // becomes "1234,567" and then "1,234,567". Stopping at 0 keeps "123" free of a leading comma.
    for (auto at = static_cast<std::ptrdiff_t>(integerText.size()) - 3; at > 0; at -= 3) {
        integerText.insert(static_cast<std::size_t>(at), 1, ',');
    }
}

// Digits of an already rounded number with a fixed count of decimals.
std::string FixedText(const DecimalDigits& number, int decimals, bool grouping)
{
    std::string integerText;
    if (number.scale <= 0) {
        integerText = "0";
    } else {
        const auto length = static_cast<std::size_t>(number.scale);
        integerText = number.digits.substr(0, length);
        // Digits may stop before the point does: "12" with scale 4 is 1200, so two zeros are
        // added.
        integerText.append(length - integerText.size(), '0');
    }
    if (grouping) {
        InsertGroups(integerText);
    }
    if (decimals > 0) {
        integerText += '.';
        for (int i = 0; i < decimals; ++i) {
            // The index of a decimal counts from the first stored digit and may be negative. For
            // 0.05, which is "5" with scale -1, the indices are -1 and 0, giving '0' and then '5'.
            const int index = number.scale + i;
            const bool present = index >= 0 && index < static_cast<int>(number.digits.size());
            integerText += present ? number.digits[static_cast<std::size_t>(index)] : '0';
        }
    }
    return integerText;
}

std::string ScientificText(const DecimalDigits& number, int decimals, char exponentLetter)
{
    std::string text(1, number.IsZero() ? '0' : number.digits.front());
    if (decimals > 0) {
        text += '.';
        for (int i = 1; i <= decimals; ++i) {
            text += i < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)] : '0';
        }
    }
    // The scale counts digits before the point, and one of them stays in front, hence the minus
    // one. Zero has no leading digit to measure from, so its exponent is fixed at 0.
    const int exponent = number.IsZero() ? 0 : number.scale - 1;
    text += exponentLetter;
    text += exponent < 0 ? '-' : '+';
    std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    // The exponent has at least three digits here, unlike in custom formats, where the zeros of
    // the spec set the minimum.
    if (exponentDigits.size() < 3) {
        text.append(3 - exponentDigits.size(), '0');
    }
    return text + exponentDigits;
}

// The number as the source of digits for formats with a precision: exact for integers and floats alike.
struct Number {
    DecimalDigits exact;
    bool isInteger = false;
    bool isFloat = false; // single precision
    // The original value, kept beside the exact digits because G without a precision, and R, pass
    // it to ToText instead of laying out the digits.
    double floating = 0.0;
};

std::string StandardText(const Number& number, const Standard& spec)
{
    DecimalDigits digits = number.exact;
    // Read before any rounding, so F, N, P and E keep the minus of a value that rounds to zero:
    // -0.001 under F2 reads -0.00. Custom formats drop it in CustomText.
    std::string sign = digits.negative ? "-" : "";
    switch (spec.letter) {
    case 'F':
    case 'N': {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        // Digits to keep are those before the point plus the decimals: 123.456 under F2 has scale
        // 3, so five digits stay and 123.46 comes out.
        digits.RoundToDigits(digits.scale + decimals);
        return sign + FixedText(digits, decimals, spec.letter == 'N');
    }
    case 'P': {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        if (!digits.IsZero()) {
            // Multiplying by 100 only moves the point, so no precision is lost. It must come
            // before the rounding, which counts from the new point: 0.1234 under P1 gets scale 2,
            // keeps three digits and reads "12.3 %".
            digits.scale += 2;
        }
        digits.RoundToDigits(digits.scale + decimals);
        return sign + FixedText(digits, decimals, true) + " %";
    }
    case 'E': {
        const int decimals = spec.precision < 0 ? 6 : spec.precision;
        digits.RoundToDigits(decimals + 1);
        return sign + ScientificText(digits, decimals, spec.exponentLetter);
    }
    case 'G':
    case 'R': {
        if (spec.letter == 'R' && number.isInteger) {
            Fail("R is for floating-point numbers");
        }
        // G0 behaves like G, and R ignores its precision. Only a G with a positive precision
        // rounds below.
        if (spec.precision <= 0 || spec.letter == 'R') {
            if (number.isInteger) {
                // Every digit of an integer shows: its scale is its digit count.
                return sign + digits.GeneralLayout(digits.scale, spec.exponentLetter);
            }
            // No sign is added, because the value given to ToText still carries its own. The
            // narrowing cast restores the single-precision value, so that the float overload is
            // the one chosen.
            return number.isFloat ? ToText(static_cast<float>(number.floating)) : ToText(number.floating);
        }
        digits.RoundToDigits(spec.precision);
        return sign + digits.GeneralLayout(spec.precision, spec.exponentLetter);
    }
    default:
        Fail(std::string("unknown standard format ") + spec.letter);
    }
}

// What ReadSection learns from one section before any digit is written; rounding and layout both
// depend on it. The text is a view into the caller's format, so it must not outlive that string.
struct CustomSection {
    std::string_view text;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minimumIntegerDigits = 0;
    int minimumFractionDigits = 0;
    // A power of ten added to the scale of the number: plus 2 for each '%', minus 3 for each comma
    // right before the point.
    int scaleAdjust = 0;
    bool grouping = false;
    // An exponent spec ("E+00") makes the section scientific.
    bool scientific = false;
};

// An exponent spec: "E" or "e", an optional sign, and at least one "0".
struct ExponentSpec {
    char letter;
    char sign; // '+', '-' or 0
    int zeros;
};

// Cuts at each ';' that is neither quoted nor escaped, and returns at least one section, possibly
// empty. This is also where unclosed quotes are refused, which WalkSection relies on.
std::vector<std::string_view> SplitSections(std::string_view format)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c == '\\') {
            // Steps over the escaped character, so that an escaped ';' does not split and an
            // escaped quote does not open a literal.
            ++at;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, at + 1);
            if (close == std::string_view::npos) {
                Fail("unterminated quote");
            }
            at = close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, at - start));
            start = at + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// On entry the position is at the letter. On success it moves to the last zero, because the loop
// in WalkSection then steps past it; for "E+00" at 0 it ends at 3. Without a zero it stays put,
// and the letter is treated as ordinary text.
std::optional<ExponentSpec> ReadExponent(std::string_view text, std::size_t& at)
{
    std::size_t next = at + 1;
    char sign = 0;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
        sign = text[next];
        ++next;
    }
    int zeros = 0;
    while (next < text.size() && text[next] == '0') {
        ++zeros;
        ++next;
    }
    if (zeros == 0) {
        return std::nullopt;
    }
    // Built before the position moves, since it reads the letter through it.
    const ExponentSpec spec{text[at], sign, zeros};
    at = next - 1;
    return spec;
}

// Walks the literal-aware characters of a section, calling `visit(c)` for placeholders and symbols, `exponent(spec)`
// for an exponent spec and `literal(text)` for quoted or escaped text.
template <typename Visit, typename Exponent, typename Literal>
void WalkSection(std::string_view text, Visit visit, Exponent exponent, Literal literal)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == 'E' || c == 'e') {
            if (const std::optional<ExponentSpec> spec = ReadExponent(text, at)) {
                exponent(*spec);
                continue;
            }
            visit(c);
        } else if (c == '\\') {
            if (at + 1 < text.size()) {
                literal(text.substr(at + 1, 1));
                ++at;
            }
        } else if (c == '\'' || c == '"') {
            // The closing quote is taken for granted: SplitSections has already thrown if there
            // was none. Run on unchecked text, a missing quote would set the position to npos, and
            // the loop would wrap round to the start.
            const std::size_t close = text.find(c, at + 1);
            literal(text.substr(at + 1, close - at - 1));
            at = close;
        } else {
            visit(c);
        }
    }
}

// Positions are counted in placeholders, not characters. "#,##0.00" has its comma at 1, its point
// at 4 and zeros at 3, 4 and 5, which gives four integer and two fraction placeholders, a minimum
// of one integer digit and two decimals, and grouping.
CustomSection ReadSection(std::string_view text)
{
    CustomSection section;
    section.text = text;
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = -1;
    int lastZero = -1;
    int thousandPos = -1;
    int thousandCount = 0;
    WalkSection(
        text,
        [&](char c) {
            switch (c) {
            case '0':
                if (firstZero < 0) {
                    firstZero = digitCount;
                }
                lastZero = digitCount;
                ++digitCount;
                break;
            case '#':
                ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // Commas between placeholders group the digits; commas right before the point divide by 1000.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // A second comma with no placeholder in between extends the same run.
                        // Otherwise the earlier run had placeholders after it, so it meant
                        // grouping, and a new run starts here.
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        section.grouping = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                section.scaleAdjust += 2;
                break;
            default:
                break;
            }
        },
        [&](const ExponentSpec&) { section.scientific = true; }, [](std::string_view) {});
    if (decimalPos < 0) {
        // Without a point the integer part ends after the last placeholder, so the commas at the
        // end of "0,," count as being right before the point.
        decimalPos = digitCount;
    }
    if (thousandPos >= 0) {
        if (thousandPos == decimalPos) {
            // Two such commas give -6: 1234567 under "0,," drops from scale 7 to 1 and shows as 1.
            section.scaleAdjust -= thousandCount * 3;
        } else {
            section.grouping = true;
        }
    }
    section.integerPlaceholders = decimalPos;
    section.fractionPlaceholders = digitCount - decimalPos;
    // Each placeholder from the first '0' to the point must show a digit, even a '#': "0#" demands
    // two. In the fraction, the last '0' sets the minimum in the same way, so "0.0#" demands one
    // decimal.
    section.minimumIntegerDigits = (firstZero >= 0 && firstZero < decimalPos) ? decimalPos - firstZero : 0;
    section.minimumFractionDigits = lastZero >= decimalPos ? lastZero - decimalPos + 1 : 0;
    return section;
}

DecimalDigits RoundForSection(DecimalDigits digits, const CustomSection& section)
{
    if (!digits.IsZero()) {
        // The shift for '%' and commas comes first, so that the rounding lands on the last digit
        // shown. 0.1234 under "0.0%" moves to scale 2, keeps three digits and shows 12.3%.
        digits.scale += section.scaleAdjust;
        const int placeholders = section.integerPlaceholders + section.fractionPlaceholders;
        // A scientific section shows as many digits as it has placeholders, whatever the size of
        // the number.
        digits.RoundToDigits(section.scientific ? placeholders : digits.scale + section.fractionPlaceholders);
    }
    return digits;
}

// Lays out digits that RoundForSection has already rounded for this same section. The parts before
// and after the point are built as plain strings first, then the section is walked a second time
// to merge them with its literals.
std::string CustomText(DecimalDigits digits, const CustomSection& section, bool writeSign)
{
    // Scientific notation moves the point to just after the integer placeholders.
    int exponent = 0;
    if (section.scientific && !digits.IsZero()) {
        // 12345 under "0.00E+00" arrives as "123" with scale 5; with one integer placeholder the
        // exponent is 4, and the text is 1.23E+04.
        exponent = digits.scale - section.integerPlaceholders;
        digits.scale = section.integerPlaceholders;
    }
    std::string integerText;
    // A number below 1 leaves the integer text empty, so 0.5 under "#.##" reads .5; only a '0'
    // placeholder brings zeros, through the minimum below.
    if (digits.scale > 0) {
        const auto length = static_cast<std::size_t>(digits.scale);
        integerText = digits.digits.substr(0, length);
        integerText.append(length - integerText.size(), '0');
    }
    if (static_cast<int>(integerText.size()) < section.minimumIntegerDigits) {
        integerText.insert(0, static_cast<std::size_t>(section.minimumIntegerDigits) - integerText.size(), '0');
    }
    std::string fractionText;
    if (!digits.IsZero()) {
        // Zeros between the point and the first digit: 0.05 has scale -1, so "0" goes in front of
        // "5".
        fractionText.assign(static_cast<std::size_t>(std::max(0, -digits.scale)), '0');
        if (digits.scale < static_cast<int>(digits.digits.size())) {
            fractionText += digits.digits.substr(static_cast<std::size_t>(std::max(0, digits.scale)));
        }
    }

    std::string out = (writeSign && digits.negative && !digits.IsZero()) ? "-" : "";
    std::size_t integerNext = 0;
    int integerSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    const auto emitIntegerDigits = [&](std::size_t count) {
        for (std::size_t i = 0; i < count && integerNext < integerText.size(); ++i) {
            out += integerText[integerNext++];
            // Commas depend on the digits still to come, not on where the comma stood in the
            // format, so grouping stays right when literals stand between placeholders.
            const std::size_t remaining = integerText.size() - integerNext;
            if (section.grouping && remaining > 0 && remaining % 3 == 0) {
                out += ',';
            }
        }
    };
    WalkSection(
        section.text,
        [&](char c) {
            if ((c == '0' || c == '#') && !afterPoint) {
                const auto placeholdersLeft = static_cast<std::size_t>(section.integerPlaceholders - integerSeen);
                const std::size_t remaining = integerText.size() - integerNext;
                // The first placeholder takes all surplus digits, and the others take one each.
                // 12345 under "#,##0" has five digits for four places, so the first writes "12,"
                // and the rest write 345. With fewer digits than places, the leading placeholders
                // write nothing: 7 appears only at the last one.
                if (integerSeen == 0 && remaining > placeholdersLeft) {
                    emitIntegerDigits(remaining - placeholdersLeft + 1);
                } else if (remaining >= placeholdersLeft) {
                    emitIntegerDigits(1);
                }
                ++integerSeen;
            } else if (c == '0' || c == '#') {
                const auto index = static_cast<std::size_t>(fractionSeen);
                if (index < fractionText.size()) {
                    out += fractionText[index];
                } else if (fractionSeen < section.minimumFractionDigits) {
                    out += '0';
                }
                ++fractionSeen;
            } else if (c == '.') {
                if (!afterPoint) {
                    afterPoint = true;
                    // A format without integer placeholders still shows the integer part before its point.
                    if (section.integerPlaceholders == 0) {
                        emitIntegerDigits(integerText.size());
                    }
                    // The point is left out when no decimal follows it: 5 under "0.##" reads 5.
                    if (section.minimumFractionDigits > 0 || !fractionText.empty()) {
                        out += '.';
                    }
                }
            } else if (c != ',') {
                out += c;
            }
        },
        [&](const ExponentSpec& spec) {
            out += spec.letter;
            // A negative exponent shows its minus under any spec; the plus appears only when the
            // spec asks for it.
            if (exponent < 0) {
                out += '-';
            } else if (spec.sign == '+') {
                out += '+';
            }
            std::string exponentText = std::to_string(exponent < 0 ? -exponent : exponent);
            if (static_cast<int>(exponentText.size()) < spec.zeros) {
                exponentText.insert(0, static_cast<std::size_t>(spec.zeros) - exponentText.size(), '0');
            }
            out += exponentText;
        },
        [&](std::string_view literal) { out += literal; });
    return out;
}

// The sections stand for positive, negative and zero values. An empty or absent second or third
// section falls back to the first.
std::string CustomNumberText(DecimalDigits digits, std::string_view format)
{
    const std::vector<std::string_view> sections = SplitSections(format);
    const bool negative = digits.negative && !digits.IsZero();
    std::size_t chosen = 0;
    if (digits.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        chosen = 2;
    } else if (negative && sections.size() >= 2 && !sections[1].empty()) {
        chosen = 1;
    }
    CustomSection section = ReadSection(sections[chosen]);
    DecimalDigits rounded = RoundForSection(digits, section);
    // A value may become zero only through rounding: 0.01 under "0.0;(0.0);none" ends up as
    // "none". The third section then starts again from the unrounded digits, since its own shift
    // and placeholders may differ.
    if (rounded.IsZero() && chosen != 2 && sections.size() >= 3 && !sections[2].empty()) {
        chosen = 2;
        section = ReadSection(sections[2]);
        rounded = RoundForSection(digits, section);
    }
    // Only the first section gets an automatic minus. The second supplies its own marks, so -5
    // under "0;(0)" reads (5).
    return CustomText(rounded, section, chosen == 0);
}

std::string NumberText(const Number& number, std::string_view format)
{
    if (format.empty()) {
        return StandardText(number, Standard{'G', 'E', -1});
    }
    if (const std::optional<Standard> spec = ParseStandard(format)) {
        // IntegerText deals with D and X before it calls this, so only floating-point values are
        // refused here.
        if (spec->letter == 'D' || spec->letter == 'X') {
            Fail(std::string(1, spec->letter) + " is for integers");
        }
        return StandardText(number, *spec);
    }
    DecimalDigits digits = number.exact;
    if (!number.isInteger) {
        digits.RoundToDigits(number.isFloat ? FloatCustomDigits : DoubleCustomDigits);
    }
    return CustomNumberText(std::move(digits), format);
}

std::string HexText(std::uint64_t bits, unsigned width, const Standard& spec)
{
    // Signed values arrive sign-extended to 64 bits, so an 8-bit -1 has to be cut down to ff. A
    // width of 64 skips the mask, because shifting a 64-bit value by 64 is undefined.
    if (width < 64) {
        bits &= (std::uint64_t(1) << width) - 1;
    }
    std::array<char, 20> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
    std::string text(buffer.data(), end);
    if (spec.letter == 'X' && spec.exponentLetter == 'E') {
        for (char& c : text) {
            c = Upper(c);
        }
    }
    // Pads to the precision but never cuts: 255 under X4 reads 00FF. A missing precision is -1 and
    // adds nothing.
    if (static_cast<int>(text.size()) < spec.precision) {
        text.insert(0, static_cast<std::size_t>(spec.precision) - text.size(), '0');
    }
    return text;
}

// Takes the value twice: the magnitude with its sign for decimal text, and the raw bits for
// hexadecimal, where a negative number has no minus.
std::string IntegerText(bool negative, std::uint64_t magnitude, std::uint64_t bits, unsigned width,
                        std::string_view format)
{
    if (format.empty()) {
        return negative ? "-" + std::to_string(magnitude) : std::to_string(magnitude);
    }
    const std::optional<Standard> spec = ParseStandard(format);
    if (spec && spec->letter == 'X') {
        return HexText(bits, width, *spec);
    }
    if (spec && spec->letter == 'D') {
        std::string digits = std::to_string(magnitude);
        // The precision counts digits without the sign, so -5 under D3 reads -005.
        if (static_cast<int>(digits.size()) < spec->precision) {
            digits.insert(0, static_cast<std::size_t>(spec->precision) - digits.size(), '0');
        }
        return negative ? "-" + digits : digits;
    }
    Number number;
    number.exact = DecimalDigits::FromInteger(negative, magnitude);
    number.isInteger = true;
    return NumberText(number, format);
}

std::string SignedText(std::int64_t value, unsigned width, std::string_view format)
{
    const bool negative = value < 0;
    // The magnitude of the minimum does not fit the signed type.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return IntegerText(negative, magnitude, static_cast<std::uint64_t>(value), width, format);
}

// NaN and the infinities have no decimal digits, so they return before the conversion and the
// format is not even parsed for them.
std::string FloatingText(double value, bool isFloat, std::string_view format)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (format.empty()) {
        return isFloat ? ToText(static_cast<float>(value)) : ToText(value);
    }
    Number number;
    number.exact = DecimalDigits::Exact(value);
    // The sign bit, unlike a comparison with zero, also catches negative zero, so -0.0 under F1
    // reads -0.0.
    number.exact.negative = std::signbit(value);
    number.isFloat = isFloat;
    number.floating = value;
    return NumberText(number, format);
}

// Widths count characters, not bytes, so that columns of Chinese names line up.
void Pad(std::string& out, const std::string& text, int width)
{
    const auto length = static_cast<int>(Utf8::CodePointCount(text));
    const int magnitude = width < 0 ? -width : width;
    // Text longer than the width is kept whole. A positive width puts the spaces in front, a
    // negative one behind.
    const auto padding = static_cast<std::size_t>(std::max(0, magnitude - length));
    if (width > 0) {
        out.append(padding, ' ');
    }
    out += text;
    if (width < 0) {
        out.append(padding, ' ');
    }
}

} // namespace

// Booleans, text and empty arguments ignore the format. Numbers and enumerations throw FormatError
// when the format does not suit them.
std::string FormatArg::ToText(std::string_view format) const
{
    switch (mKind) {
    case Kind::Nothing:
        return {};
    case Kind::Bool:
        return mSigned != 0 ? "True" : "False";
    case Kind::Text:
        return mText;
    case Kind::Signed:
        return SignedText(mSigned, mBits, format);
    case Kind::Unsigned:
        return IntegerText(false, mUnsigned, mUnsigned, mBits, format);
    case Kind::Float:
        return FloatingText(mDouble, true, format);
    case Kind::Double:
        return FloatingText(mDouble, false, format);
    case Kind::Enum: {
        const std::optional<Standard> spec = ParseStandard(format);
        // The '?' stands for a custom format and matches no case below, so it ends in the failure.
        // It also means that X can only come from a parsed spec, which makes reading the precision
        // there valid.
        const char letter = spec ? spec->letter : (format.empty() ? 'G' : '?');
        if (letter == 'G' || letter == 'F') {
            // A value without a name falls back to its number.
            if (const auto name = mEnumName(mSigned)) {
                return std::string(*name);
            }
            return SignedText(mSigned, mBits, {});
        }
        if (letter == 'X' && spec->precision < 0) {
            // Enumerations print every hex digit of their width.
            return SignedText(mSigned, mBits, std::string(format) + std::to_string(mBits / 4));
        }
        if (letter == 'D' || letter == 'X') {
            return SignedText(mSigned, mBits, format);
        }
        Fail("enumerations take G, F, D or X");
    }
    }
    return {};
}

// Copies text through and replaces items of the form {index,width:format}, as in "{0,-8:F2}"; the
// width and the format are optional. Arguments may be used repeatedly, in any order, or not at
// all.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t at = 0;
    const auto atEnd = [&] { return at >= format.size(); };
    const auto skipSpaces = [&] {
        while (!atEnd() && format[at] == ' ') {
            ++at;
        }
    };
    const auto readNumber = [&](int limit) {
        if (atEnd() || format[at] < '0' || format[at] > '9') {
            Fail("a placeholder needs a number");
        }
        int value = 0;
        while (!atEnd() && format[at] >= '0' && format[at] <= '9') {
            value = value * 10 + (format[at] - '0');
            // The limit itself is refused. Testing at each digit keeps the value far from
            // overflowing, however long the number is.
            if (value >= limit) {
                Fail("placeholder number too large");
            }
            ++at;
        }
        return value;
    };
    while (!atEnd()) {
        const char c = format[at++];
        if (c == '}') {
            // The position is already past the brace just read, so this looks at the next
            // character: "}}" writes one brace, and a lone one is an error.
            if (atEnd() || format[at] != '}') {
                Fail("unmatched '}'");
            }
            out += '}';
            ++at;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (!atEnd() && format[at] == '{') {
            out += '{';
            ++at;
            continue;
        }
        // Spaces are skipped after the index and around the width, but not before the index, so "{
        // 0}" fails here.
        const int index = readNumber(MaxIndex);
        skipSpaces();
        int width = 0;
        if (!atEnd() && format[at] == ',') {
            ++at;
            skipSpaces();
            const bool left = !atEnd() && format[at] == '-';
            if (left) {
                ++at;
            }
            width = readNumber(MaxWidth);
            width = left ? -width : width;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (!atEnd() && format[at] == ':') {
            const std::size_t start = ++at;
            // The first '}' ends the format, even inside quotes, so a custom format cannot contain
            // that brace. Spaces after the colon belong to the format.
            while (!atEnd() && format[at] != '}') {
                if (format[at] == '{') {
                    Fail("'{' inside a placeholder's format");
                }
                ++at;
            }
            itemFormat = format.substr(start, at - start);
        }
        if (atEnd() || format[at] != '}') {
            Fail("unterminated placeholder");
        }
        ++at;
        // Checked once the placeholder has parsed completely, so a malformed one is reported as
        // such even when its index is also out of range.
        if (index >= static_cast<int>(args.size())) {
            throw FormatError("Format names argument " + std::to_string(index) + " of " + std::to_string(args.size()));
        }
        Pad(out, args[static_cast<std::size_t>(index)].ToText(itemFormat), width);
    }
    return out;
}

} // namespace Engine
