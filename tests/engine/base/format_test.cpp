/*
 * Compares formatted text, character for character, with what composite format strings should
 * give. Tables of format, argument and text run through ExpectCases and cover value kinds,
 * one-letter numeric formats and custom digit patterns, while layout and errors are checked with
 * direct calls to Format. Enum names come from a registry that must be filled before a name can be
 * printed or looked up.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The gap at 1 and the fixed 32-bit type let tests cast unnamed values such as 7 or -4 with
// defined results.
enum class Mood : std::int32_t { Calm = 0, Angry = 2 };

struct Case {
    const char* format;
    Engine::FormatArg arg;
    const char* text;
};

// Temporaries in the braced list, such as a std::string argument, live until the call ends, so
// they are still valid while each row is formatted.
void ExpectCases(std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        const std::array<Engine::FormatArg, 1> args{c.arg};
        EXPECT_EQ(Engine::FormatComposite(c.format, args), c.text) << c.format;
    }
}

} // namespace

TEST(Format, PlaceholdersBracesAndAlignment)
{
    EXPECT_EQ(Engine::Format("{1}{0}", "a", "b"), "ba");
    EXPECT_EQ(Engine::Format("{0}/{1} ({0})", 3, 10), "3/10 (3)");
    // A doubled brace stands for one literal brace, so in {{{0}}} the third opening brace starts
    // the placeholder.
    EXPECT_EQ(Engine::Format("{{{0}}} {{}}", 7), "{7} {}");
    EXPECT_EQ(Engine::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Engine::Format("[{0,-5}]", 42), "[42   ]");
    // Spaces are accepted after the index and around the width, but not before the index: "{ 0}"
    // is among the malformed formats below.
    EXPECT_EQ(Engine::Format("[{0 , -3 :00}]", 5), "[05 ]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(Engine::Format("[{0,2}]", "abcd"), "[abcd]");
    // The width counts characters, not bytes: two characters of three UTF-8 bytes each get two
    // spaces to reach 4.
    EXPECT_EQ(Engine::Format("[{0,-4}]", "\xE4\xB8\xAD\xE6\x96\x87"), "[\xE4\xB8\xAD\xE6\x96\x87  ]");
    EXPECT_EQ(Engine::Format("{0:D2}. {1,-6}=", 3, "Name"), "03. Name  =");
    EXPECT_EQ(Engine::Format("no placeholders"), "no placeholders");
}

TEST(Format, ValuesOfEachKind)
{
    // Registered first, since the rows below expect Angry by name. The unnamed value 7 falls back
    // to its number.
    Engine::EnumNames::Register<Mood>({{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}});
    // Floating values print the short digits of their own type: 0.1f gives 0.1, with no trace of
    // widening to double. A text argument ignores a numeric format.
    ExpectCases({
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0}", 'x', "x"},
        {"{0}", Engine::FormatArg(), ""},
        {"{0}", std::string("text"), "text"},
        {"{0:00}", "text", "text"},
        {"{0}", -12, "-12"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0}", std::int8_t(-3), "-3"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f, "1"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", Mood::Angry, "Angry"},
        {"{0}", static_cast<Mood>(7), "7"},
        {"{0:D}", Mood::Angry, "2"},
        {"{0:X}", Mood::Angry, "00000002"},
    });
    EXPECT_EQ(Engine::EnumNames::Name(Mood::Calm), "Calm");
    EXPECT_EQ(Engine::EnumNames::Name(static_cast<Mood>(-4)), "-4");
    EXPECT_EQ(Engine::EnumNames::Value<Mood>("Angry"), Mood::Angry);
    // Lookup by name is case-sensitive and gives nullopt for an unknown name.
    EXPECT_EQ(Engine::EnumNames::Value<Mood>("angry"), std::nullopt);
}

TEST(Format, StandardNumericFormats)
{
    // F rounds the exact binary value, so 1.005, stored slightly lower, gives 1.00. X takes its
    // width for negatives from the argument's type: -1 is FF as int8 and eight digits as int. D
    // counts digits without the sign.
    ExpectCases({
        {"{0:D3}", 7, "007"},
        {"{0:D3}", -7, "-007"},
        {"{0:D2}", 123, "123"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int64_t(-1), "FFFFFFFFFFFFFFFF"},
        {"{0:X}", std::int8_t(-1), "FF"},
        {"{0:F1}", 2.25, "2.3"},   // an exact half goes away from zero
        {"{0:F1}", 2.35, "2.4"},   // 2.35000000000000008882
        {"{0:F2}", 1.005, "1.00"}, // 1.00499999999999989342
        {"{0:F2}", 0.125f, "0.13"},
        {"{0:F2}", -0.001, "-0.00"},
        {"{0:F}", 1.5, "1.50"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F1}", 5, "5.0"},
        {"{0:N2}", 1234567.891, "1,234,567.89"},
        {"{0:N0}", -1234.5, "-1,235"},
        {"{0:N1}", 999.96, "1,000.0"},
        {"{0:E2}", 12345.0, "1.23E+004"},
        {"{0:e3}", 0.0, "0.000e+000"},
        {"{0:E}", -0.00012, "-1.200000E-004"},
        {"{0:P1}", 0.1234, "12.3 %"},
        {"{0:P0}", 1, "100 %"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:G}", 1000, "1000"},
        {"{0:G3}", 0.0001234, "0.000123"},
        {"{0:R}", 0.1f, "0.1"},
        {"{0:G}", 2.5f, "2.5"},
        {"{0:F2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
    });
}

TEST(Format, CustomNumericFormats)
{
    // Custom patterns first round to fifteen digits, so 1.005 gives 1.01 here but 1.00 under F2. A
    // trailing comma divides by 1000 (1234567 to 1235), and % multiplies by 100. The section is
    // chosen after rounding: 0.2 becomes 0 and takes the zero section. Surplus digits go in at the
    // first placeholder, so 12345 in (00)-00 gives (123)-45.
    ExpectCases({
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 5.5f, "06"},
        {"{0:00}", -4.5, "-05"},
        {"{0:00}", -0.4, "00"},
        {"{0:00}", 99.6f, "100"},
        {"{0:0.00}", 2.345, "2.35"}, // fifteen digits first: 2.34500000000000
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 0.5, "0.50"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:#}", 0, ""},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", -1234, "-1,234"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:0,}", 1234567, "1235"},
        {"{0:0%}", 0.125, "13%"},
        {"{0:(00)-00}", 12345, "(123)-45"},
        {"{0:0;(0);zero}", 5, "5"},
        {"{0:0;(0);zero}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0;(0);zero}", 0.2, "zero"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:0.0}", 0.05f, "0.1"},
        {"{0:0.00E+00}", 12345, "1.23E+04"},
        {"{0:00.0e0}", 12345, "12.3e3"},
        {"{0:0.0E-0}", 0.00012, "1.2E-4"},
        {"{0:0.0E+0}", 0, "0.0E+0"},
        {"{0:#.##E0}", 1.5, "1.5E0"},
        {"{0:0E}", 5, "5E"}, // an E without zeros is a literal
    });
}

TEST(Format, MalformedFormatsAndMissingArgumentsRaise)
{
    const char* malformed[] = {"{",     "}",     "a}b",  "{0",    "{x}",       "{-1}",   "{0,}",   "{0,x}",
                               "{0:D2", "{0:{}", "{ 0}", "{0:Q}", "{0:D1000}", "{0}{2}", "{0:'ab}"};
    for (const char* format : malformed) {
        // Two arguments are passed, so {0}{2} fails for its index and the others for their syntax,
        // format letter or precision.
        EXPECT_THROW(Engine::Format(format, 5, 6), Engine::FormatError) << format;
    }
    EXPECT_THROW(Engine::Format("{0}"), Engine::FormatError);
    // The format must also suit the kind of value: D and X refuse floating values, R refuses an
    // integer, and N2 refuses an enum.
    EXPECT_THROW(Engine::Format("{0:D}", 1.5), Engine::FormatError);
    EXPECT_THROW(Engine::Format("{0:X}", 1.5f), Engine::FormatError);
    EXPECT_THROW(Engine::Format("{0:R}", 5), Engine::FormatError);
    EXPECT_THROW(Engine::Format("{0:N2}", Mood::Calm), Engine::FormatError);
}
