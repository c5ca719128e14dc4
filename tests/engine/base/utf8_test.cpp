/*
 * Pins down the UTF-8 helpers with byte-level strings: validation, counting, conversion, cutting,
 * trimming, splitting and loading from raw bytes. Each test builds its own input, so there is no
 * shared state or order between them. Two rules run through the expectations: positions and counts
 * are in code points except in CutToBytes, and an invalid byte counts as one unit instead of
 * ending the scan.
 */
#include "engine/base/utf8.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// "中文" and the ideographic space U+3000.
constexpr const char* Chinese = "\xE4\xB8\xAD\xE6\x96\x87";
constexpr const char* IdeographicSpace = "\xE3\x80\x80";

} // namespace

TEST(Utf8, DecodesAndRejectsInvalidSequences)
{
    const struct {
        std::string text;
        bool valid;
        // A broken sequence counts as many as it has bytes: the surrogate's three bytes give 3,
        // not 1.
        std::size_t count;
    } cases[] = {
        {"abc", true, 3},
        {Chinese, true, 2},
        {"\xF0\x9F\x98\x80", true, 1}, // beyond the basic plane
        {"a\xFF"
         "b",
         false, 3},
        {"\xC0\xAF", false, 2},         // overlong "/"
        {"\xED\xA0\x80", false, 3},     // a surrogate
        {"\xE4\xB8", false, 2},         // cut short
        {"\xF4\x90\x80\x80", false, 4}, // beyond U+10FFFF
        {"", true, 0},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Utf8::IsValid(c.text), c.valid) << c.text;
        EXPECT_EQ(Engine::Utf8::CodePointCount(c.text), c.count) << c.text;
    }
    EXPECT_EQ(Engine::Utf8::Decode(Chinese), U"中文");
    EXPECT_EQ(Engine::Utf8::ReplaceInvalid("a\xFF"
                                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Engine::Utf8::Encode(U"中\U0001F600"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Utf8, CutsOnlyAtCharacterBoundaries)
{
    // Eight bytes, four characters: a at 0, the two ideographs at 1 and 4, b at 7. Substring
    // counts characters, so start 9 lies past the end and gives an empty string.
    const std::string text = std::string("a") + Chinese + "b";
    EXPECT_EQ(Engine::Utf8::Substring(text, 1, 2), std::string("\xE4\xB8\xAD\xE6\x96\x87"));
    EXPECT_EQ(Engine::Utf8::Substring(text, 2), std::string("\xE6\x96\x87") + "b");
    EXPECT_EQ(Engine::Utf8::Substring(text, 9, 1), "");
    EXPECT_EQ(Engine::Utf8::Substring(text, 0, 0), "");

    const struct {
        std::size_t maxBytes;
        // A cut inside a character falls back to its first byte: limit 6 lands in the second
        // ideograph, which starts at 4, so 4 bytes stay.
        std::size_t kept;
    } cuts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {6, 4}, {7, 7}, {8, 8}, {100, 8}};

    for (const auto& c : cuts) {
        EXPECT_EQ(Engine::Utf8::CutToBytes(text, c.maxBytes).size(), c.kept) << c.maxBytes;
    }
}

TEST(Utf8, TrimsUnicodeBlanks)
{
    const std::string padded = std::string(IdeographicSpace) + " \t" + Chinese + "\xC2\xA0" + IdeographicSpace;
    EXPECT_EQ(Engine::Utf8::Trim(padded), Chinese);
    EXPECT_EQ(Engine::Utf8::TrimStart(padded), std::string(Chinese) + "\xC2\xA0" + IdeographicSpace);
    EXPECT_EQ(Engine::Utf8::Trim(std::string(IdeographicSpace) + IdeographicSpace), "");
    // A zero-width space is not White_Space, and an invalid byte is kept.
    EXPECT_EQ(Engine::Utf8::Trim("\xE2\x80\x8B"
                                 "a"),
              "\xE2\x80\x8B"
              "a");
    EXPECT_EQ(Engine::Utf8::Trim(" \xFF "), "\xFF");
    EXPECT_TRUE(Engine::Utf8::IsBlank(std::string("\r\n") + IdeographicSpace));
    EXPECT_FALSE(Engine::Utf8::IsBlank("\xE2\x80\x8B"));
    EXPECT_TRUE(Engine::Utf8::IsBlank(""));
}

TEST(Utf8, SplitsAtAnySeparatorKeepingEmptyParts)
{
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(Engine::Utf8::Split("1,,2,", ","), (Parts{"1", "", "2", ""}));
    EXPECT_EQ(Engine::Utf8::Split("a|b;c", "|;"), (Parts{"a", "b", "c"}));
    // The full-width comma is three bytes but one separator; splitting at its bytes would leave
    // empty parts between a and b.
    EXPECT_EQ(Engine::Utf8::Split(std::string("a") + "\xEF\xBC\x8C" + "b", "\xEF\xBC\x8C"), (Parts{"a", "b"}));
    EXPECT_EQ(Engine::Utf8::Split("", ","), (Parts{""}));
}

TEST(Utf8, BytesLoseOnlyALeadingMarkLongerThanItself)
{
    const std::array<std::uint8_t, 4> marked{0xEF, 0xBB, 0xBF, 'x'};
    const std::array<std::uint8_t, 3> markOnly{0xEF, 0xBB, 0xBF};
    // 0x80 is a continuation byte with no lead byte, so it comes out as U+FFFD.
    const std::array<std::uint8_t, 2> invalid{'a', 0x80};
    EXPECT_EQ(Engine::Utf8::FromBytes(marked), "x");
    EXPECT_EQ(Engine::Utf8::FromBytes(markOnly), "\xEF\xBB\xBF");
    EXPECT_EQ(Engine::Utf8::FromBytes(invalid), "a\xEF\xBF\xBD");
}
