/*
 * Pins down the byte layout of the enciphering: a permutation of the outer blocks followed by an
 * XOR with the first byte of the key. Further tests cover changing the key, the bundle prefix, the
 * byte dump and the log. The key is shared static state, so a test that changes it must put the
 * default back.
 */
#include "assets/encrypt_tool.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// 'p', the first byte of the key, is 0x70.
constexpr char Mask = 0x70;

// XOR with the same byte undoes itself, so this strips the mask and leaves just the permutation to
// compare.
std::string Unmasked(const std::string& bytes)
{
    std::string plain = bytes;
    for (char& c : plain) {
        c = static_cast<char>(c ^ Mask);
    }
    return plain;
}

} // namespace

TEST(EncryptTool, ReversesTheOuterThirdsAndMasksEveryByte)
{
    // A block is a third of the length, rounded down, and the last block starts at twice that. For
    // "0123456" it is 7 / 3 = 2: places 0-1 and 4-5 are reversed, 2-3 stay, and so does the
    // leftover 6, giving "1023546". Below six characters a block is at most one long and nothing
    // moves.
    const struct {
        std::string input, permuted;
    } cases[] = {
        {"", ""},         {"a", "a"},           {"ab", "ab"},           {"abc", "abc"},
        {"abcd", "abcd"}, {"abcdef", "bacdfe"}, {"0123456", "1023546"}, {"012345678", "210345876"},
    };

    for (const auto& c : cases) {
        const std::string out = Hearth::EncryptTool::Encrypt(c.input, "");
        EXPECT_EQ(Unmasked(out), c.permuted) << c.input;
        EXPECT_EQ(Hearth::EncryptTool::Decrypt(out, ""), c.input) << c.input;
    }
}

TEST(EncryptTool, TheKeyIsASettingAndOnlyItsFirstByteCounts)
{
    const std::string plain = "0123456";
    const std::string withDefault = Hearth::EncryptTool::Encrypt(plain, "");
    // Starts with the same 'p' as the default key, so the output must not change.
    Hearth::EncryptTool::SetKey("pzzzzzzzzzzzzzzz");
    EXPECT_EQ(Hearth::EncryptTool::Encrypt(plain, ""), withDefault);
    Hearth::EncryptTool::SetKey("A");
    EXPECT_NE(Hearth::EncryptTool::Encrypt(plain, ""), withDefault);
    EXPECT_EQ(Hearth::EncryptTool::Decrypt(Hearth::EncryptTool::Encrypt(plain, ""), ""), plain);
    Hearth::EncryptTool::SetKey(std::string(Hearth::EncryptTool::DefaultKey));
}

TEST(EncryptTool, TheBundlePrefixerOnlyGoesOneWay)
{
    // The length 6 is given because the prefix starts with a zero byte, which would otherwise end
    // the string.
    EXPECT_EQ(Hearth::EncryptTool::ABEncrypt("zip", ""), std::string("\x00\x09\x08zip", 6));
    Hearth::ABEncrypt prefixer;
    EXPECT_THROW(prefixer.Decrypt("x", ""), std::logic_error);
}

TEST(EncryptTool, DumpsListTheEndsOfLongArrays)
{
    const std::string bytes49(49, '\x05');
    const std::string bytes50(50, '\x05');
    // The dump puts one bar after each byte it lists, so counting bars counts the listed bytes.
    auto bars = [](const std::string& text) { return std::count(text.begin(), text.end(), '|'); };
    EXPECT_EQ(bars(Hearth::EncryptTool::GetStrByByteList(bytes49, false, false)), 49);
    EXPECT_EQ(bars(Hearth::EncryptTool::GetStrByByteList(bytes50, false, false)), 50);
    std::string mixed(60, '\x01');
    // The odd byte sits in the middle of 60, the part that a shortened dump leaves out.
    mixed[30] = '\x09';
    EXPECT_EQ(Hearth::EncryptTool::GetStrByByteList(mixed, false, false).find("9|"), std::string::npos);
    EXPECT_NE(Hearth::EncryptTool::GetStrByByteList(mixed, true, false).find("9|"), std::string::npos);
    // With the last flag set, bytes are written in binary without leading zeros: 5 is 101 and 2 is
    // 10.
    EXPECT_EQ(Hearth::EncryptTool::GetStrByByteList("\x05\x02", false, true), "长度：2\n101|10|");
}

TEST(EncryptTool, TheLogKeepsWhatItWrites)
{
    Testing::LogWatch::Current().Expect("cipher note");
    // An empty message adds nothing, not even a line break, as the final text shows.
    Hearth::EncryptTool::Log("");
    Hearth::EncryptTool::Log("cipher note");
    EXPECT_EQ(Hearth::EncryptTool::LogText(), "cipher note\n");
}
