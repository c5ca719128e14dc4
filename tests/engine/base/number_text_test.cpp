/*
 * Pins the conversion between numbers and text from both sides: parsing that returns an empty
 * optional on refusal, printing of the shortest text that still identifies the value, casts that
 * clamp, and rounding on decimal digits. Most tests walk a table of inputs, one row per rule or
 * edge. The integer and float parsers differ in what they take: a comma is refused by the first
 * and skipped by the second.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Blanks may stand around the number but not between sign and digits: " \t42\r\n" gives 42 and "-
// 1" gives nothing. A value out of range is refused, not wrapped or clamped, so 2147483647 reads
// and 2147483648 does not.
TEST(NumberText, ParsesIntegersWithBlanksAndSignOnly)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {" \t42\r\n", 42},
        {"+7", 7},
        {"-7", -7},
        {"0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"7a", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"- 1", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"\xE3\x80\x80"
         "5",
         std::nullopt}, // an ideographic space is not a number blank
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ParseInteger<std::int32_t>(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, IntegerRangesFollowTheType)
{
    EXPECT_EQ(Engine::ParseInteger<std::uint8_t>("255"), 255);
    EXPECT_EQ(Engine::ParseInteger<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(Engine::ParseInteger<std::uint32_t>("4294967295"), 4294967295u);
    // An unsigned type still accepts a minus sign when the value is zero; only a value below zero
    // is out of range.
    EXPECT_EQ(Engine::ParseInteger<std::uint32_t>("-0"), 0u);
    EXPECT_EQ(Engine::ParseInteger<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(Engine::ParseInteger<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Engine::ParseInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Engine::ParseInteger<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
}

// Commas are dropped after the first digit and before the point, whatever the group size: "1,,2"
// reads as 12 and "1," as 1, while ",5" and "1.5,0" are refused. The point needs a digit on at
// least one side, and an exponent mark needs digits after it.
TEST(NumberText, ParsesFloatsWithPointExponentAndGroups)
{
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"+3", 3.0f},
        {"5.", 5.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {"1E+2", 100.0f},
        {"1,000.5", 1000.5f},
        {"1,,2", 12.0f},
        {"1,", 1.0f},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"7a", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"", std::nullopt},
        {"1e39", std::nullopt},
        {"1e-50", 0.0f},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    }
    // 1e39 is past the largest float, about 3.4e38, but fits a double, so the refusal in the table
    // comes from the target type. Too large a value is refused, whereas too small a one becomes
    // zero.
    EXPECT_EQ(Engine::ParseDouble("1e39"), 1e39);
    EXPECT_EQ(Engine::ParseDouble("1e400"), std::nullopt);
    EXPECT_EQ(Engine::ParseDouble("-1e-400"), -0.0);
    EXPECT_EQ(Engine::ParseDouble("0.1"), 0.1);
}

// The layout depends on the magnitude and on the digits needed: 1e7f has eight places but one
// significant digit and prints as 1E+07, while 16777216 needs all eight digits and stays plain.
// For small values the switch lies between 0.0001 and 0.00001.
TEST(NumberText, PrintsShortestFloatsInGeneralLayout)
{
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {-0.0f, "-0"},
        {123456.8f, "123456.8"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };

    for (const auto& c : floats) {
        EXPECT_EQ(Engine::ToText(c.value), c.text);
    }
    EXPECT_EQ(Engine::ToText(0.1), "0.1");
    // The sum is not the double nearest to 0.3, so the text needs 17 digits to tell the two apart.
    EXPECT_EQ(Engine::ToText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Engine::ToText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Engine::ToText(123456789012345.0), "123456789012345");
    // Doubles switch later than floats: fifteen places stay plain above, and the sixteen of 1e15
    // take an exponent.
    EXPECT_EQ(Engine::ToText(1e15), "1E+15");
}

// 2147483520 is 2^31 - 128, the largest float below 2^31, so it must pass through unclamped. NaN
// has no nearer end to clamp to and gives 0.
TEST(NumberText, SaturatingCastTruncatesAndClamps)
{
    const struct {
        float value;
        std::int32_t result;
    } cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {2147483520.0f, 2147483520},
        {3e9f, std::numeric_limits<std::int32_t>::max()},
        {-3e9f, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::nanf(""), 0},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::SaturatingCast<std::int32_t>(c.value), c.result) << c.value;
    }
    EXPECT_EQ(Engine::SaturatingCast<std::uint8_t>(-5.0), 0);
    EXPECT_EQ(Engine::SaturatingCast<std::uint8_t>(300.0), 255);
    EXPECT_EQ(Engine::SaturatingCast<std::int64_t>(1e19), std::numeric_limits<std::int64_t>::max());
}

// The value is 0.DIGITS times ten to the scale. 9.96 begins as 996 with scale 1; keeping two
// digits carries 99 up to 100, the zeros are dropped, and "1" with scale 2 is left, which is 10.
TEST(NumberText, RoundsDigitsHalvesAwayFromZero)
{
    const struct {
        double value;
        int keep;
        const char* digits;
        int scale;
    } cases[] = {
        {2.5, 1, "3", 1},  {0.96, 1, "1", 1},    {9.96, 2, "1", 2}, {0.04, 0, "", 0},
        {0.06, 0, "1", 0}, {123.0, 5, "123", 3}, {0.5, -1, "", 0},
    };

    for (const auto& c : cases) {
        Engine::DecimalDigits digits = Engine::DecimalDigits::Exact(c.value);
        // The count starts at the first nonzero digit, not at the point. With 0 digits kept, 0.06
        // rounds up on its 6 to 0.1, while 0.04 falls to zero, held as no digits and scale 0. A
        // count of -1 clears even 0.5.
        digits.RoundToDigits(c.keep);
        EXPECT_EQ(digits.digits, c.digits) << c.value << " to " << c.keep;
        EXPECT_EQ(digits.scale, c.scale) << c.value << " to " << c.keep;
    }
}
