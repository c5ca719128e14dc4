/*
 * Lays out short texts with the real default font and checks the lines and glyph quads that come
 * out. Each test fills a TextSettings through the fixture, passes it to a TextGenerator and reads
 * back its lines, quads and counts, or calls the static preferred-size functions. Expected
 * positions are indices of decoded code points, not bytes, so several tests decode the same text
 * next to the generator. The fixture skips a test when the font file is absent, because line
 * widths depend on real glyph metrics.
 */
#include "engine/base/utf8.h"
#include "engine/canvas/ui_texture.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using Engine::TextGenerator;
using Engine::TextSettings;

constexpr const char* FontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Covers U+4E00 to U+9FFF only. Full-width punctuation such as U+3002 or U+FF0C falls outside it,
// so a text with such marks needs the explicit sets used further down.
bool IsCjk(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

class TextGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test sees a
        // null font.
        if (!std::filesystem::exists(FontPath)) {
            GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
        }
        font = Engine::Font::Default();
        ASSERT_TRUE(font);
    }

    // The box starts at the origin, and whatever is not set here keeps the defaults of
    // TextSettings. Tests that need truncation or a scale factor change the returned copy.
    TextSettings Settings(float width, float height, float size = 20.0f) const
    {
        TextSettings settings;
        settings.font = font;
        settings.fontSize = size;
        settings.rect = {0.0f, 0.0f, width, height};
        return settings;
    }

    std::shared_ptr<Engine::Font> font;
};

TEST_F(TextGeneratorTest, EnglishBreaksBetweenWordsAndChineseBetweenCharactersInOneParagraph)
{
    const std::string text = "The quick brown fox 敏捷的棕色狐狸跳过了那只懒狗 jumps over the lazy dog";
    const std::u32string chars = Engine::Utf8::Decode(text);
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(text, Settings(150.0f, 1000.0f)));

    const auto& lines = generator.Lines();
    ASSERT_GT(lines.size(), 3u);
    bool brokeInsideChinese = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].width, 150.0f + 0.01f) << "line " << i;
        // The start index can be used on the decoded text directly because this text holds no
        // tags.
        const auto start = static_cast<std::size_t>(lines[i].startCharIdx);
        if (i == 0) {
            EXPECT_EQ(start, 0u);
            continue;
        }
        // Reading start - 1 relies on the first line having been left by the continue above, since
        // its start of 0 would wrap around.
        const char32_t before = chars[start - 1];
        const char32_t first = chars[start];
        // A line starts after a space or next to a Chinese character, never inside an English word.
        EXPECT_TRUE(before == U' ' || IsCjk(before) || IsCjk(first)) << "line " << i << " starts at " << start;
        // The check on line starts would also pass if the Chinese run were only broken at its
        // ends, so one break with Chinese on both sides is required too.
        brokeInsideChinese = brokeInsideChinese || (IsCjk(before) && IsCjk(first));
        // Y grows upwards, so each further line has a smaller top.
        EXPECT_LT(lines[i].topY, lines[i - 1].topY);
    }
    EXPECT_TRUE(brokeInsideChinese);
    // One quad per character, and every character shows.
    EXPECT_EQ(generator.Quads().size(), chars.size());
    EXPECT_EQ(generator.VisibleCount(), static_cast<int>(chars.size()));
}

TEST_F(TextGeneratorTest, AtAnyWidthPunctuationStaysWithItsWordsAndNoLineOverflows)
{
    // Closing marks never start a line and opening marks never end one; a word wider than the box is cut inside.
    const std::string text = "他说：「今天天气很好，我们去公园吧！」（好的。）Supercalifragilistic 完了。";
    const std::u32string chars = Engine::Utf8::Decode(text);
    const std::u32string closing = U"，。！？：；」）、";
    const std::u32string opening = U"「（";
    // From a width that holds three characters, the longest run that may not be broken.
    for (float width = 65.0f; width <= 300.0f; width += 15.0f) {
        TextGenerator generator;
        ASSERT_TRUE(generator.Populate(text, Settings(width, 2000.0f)));
        const auto& lines = generator.Lines();
        ASSERT_FALSE(lines.empty());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].width, width + 0.01f) << "width " << width << ", line " << i;
            const auto start = static_cast<std::size_t>(lines[i].startCharIdx);
            if (i > 0) {
                EXPECT_EQ(closing.find(chars[start]), std::u32string::npos) << "width " << width << ", line " << i;
                EXPECT_EQ(opening.find(chars[start - 1]), std::u32string::npos) << "width " << width << ", line " << i;
            }
        }
        // Wrapping neither adds nor drops quads, so the count is the same at every width.
        EXPECT_EQ(generator.Quads().size(), chars.size()) << "width " << width;
    }
}

TEST_F(TextGeneratorTest, LinesListTheirFirstCharacterAndBreaksAreNotVisible)
{
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("line one\nline two\n\nend", Settings(1000.0f, 1000.0f)));
    const auto& lines = generator.Lines();
    ASSERT_EQ(lines.size(), 4u);
    // "line one" and its break fill indices 0 to 8, so the next line starts at 9. The second break
    // is at 17, the empty line holds only the break at 18, and "end" starts at 19.
    const int starts[] = {0, 9, 18, 19};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].startCharIdx, starts[i]) << i;
    }
    // Breaks get quads too: 19 shown characters and 3 breaks make 22 quads, and 22 * 4 = 88
    // vertices. Only the visible count leaves the breaks out.
    EXPECT_EQ(generator.Quads().size(), 22u);
    EXPECT_EQ(generator.VisibleCount(), 19);
    EXPECT_EQ(generator.VertexCount(), 88);
}

TEST_F(TextGeneratorTest, TagsColourAndSizeTheirSpansAndMalformedOnesShowAsText)
{
    // A valid tag takes no characters, while a malformed one counts in full: "</color>x" gives 8 +
    // 1 = 9. In the nested case the closing tag returns to the outer red. The literal with invalid
    // bytes is split because a "c" right after \xfe would be read as another hex digit.
    const struct {
        const char* text;
        std::size_t characters;
        glm::u8vec4 firstColor;
        glm::u8vec4 lastColor;
    } cases[] = {
        {"<color=#ff0000>ab</color>c", 3, {255, 0, 0, 255}, {255, 255, 255, 255}},
        {"<color=#00ff0080>open to the end", 15, {0, 255, 0, 128}, {0, 255, 0, 128}},
        {"<color=red><color=#0000ff>b</color>r", 2, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"<color=#ff0000", 14, {255, 255, 255, 255}, {255, 255, 255, 255}}, // no closing bracket
        {"</color>x", 9, {255, 255, 255, 255}, {255, 255, 255, 255}},       // closes nothing
        {"<color=#12>x", 12, {255, 255, 255, 255}, {255, 255, 255, 255}},   // not a colour
        {"<b>x</b>", 8, {255, 255, 255, 255}, {255, 255, 255, 255}},        // not a tag of ours
        {"ab\xff\xfe"
         "c",
         5,
         {255, 255, 255, 255},
         {255, 255, 255, 255}}, // invalid bytes, one character each
    };

    for (const auto& c : cases) {
        TextGenerator generator;
        ASSERT_TRUE(generator.Populate(c.text, Settings(1000.0f, 100.0f)));
        ASSERT_EQ(generator.Quads().size(), c.characters) << c.text;
        EXPECT_EQ(generator.Quads().front().color, c.firstColor) << c.text;
        EXPECT_EQ(generator.Quads().back().color, c.lastColor) << c.text;
    }

    // The second H falls back to the default size of Settings, so the expected ratio is 40 / 20 =
    // 2.
    TextGenerator sized;
    ASSERT_TRUE(sized.Populate("<size=40>H</size>H", Settings(1000.0f, 100.0f)));
    const auto& quads = sized.Quads();
    ASSERT_EQ(quads.size(), 2u);
    const float big = quads[0].max.y - quads[0].min.y;
    const float small = quads[1].max.y - quads[1].min.y;
    EXPECT_NEAR(big / small, 2.0f, 0.2f);
}

TEST_F(TextGeneratorTest, GlyphsAreRasterisedAtThePixelSizeTheyShowAt)
{
    TextSettings settings = Settings(1000.0f, 100.0f);
    TextGenerator one;
    one.Populate("H", settings);
    settings.scaleFactor = 2.0f;
    TextGenerator two;
    two.Populate("H", settings);
    const auto size = [](const Engine::GlyphQuad& q) { return q.max - q.min; };
    // The same size in canvas units, from a bitmap twice as large.
    EXPECT_NEAR(size(two.Quads()[0]).y, size(one.Quads()[0]).y, 1.0f);
    // UVs are fractions of the atlas, so the span times the atlas height gives the glyph's height
    // in texels.
    const float texelsOne = (one.Quads()[0].uvMax.y - one.Quads()[0].uvMin.y) * font->Atlas()->Height();
    const float texelsTwo = (two.Quads()[0].uvMax.y - two.Quads()[0].uvMin.y) * font->Atlas()->Height();
    EXPECT_NEAR(texelsTwo / texelsOne, 2.0f, 0.25f);
}

TEST_F(TextGeneratorTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight)
{
    // The box is only 10 wide, yet the result must equal the line laid out in a box of 10000, so
    // the preferred width ignores the box.
    const float width = TextGenerator::PreferredWidth("hello world", Settings(10.0f, 10.0f));
    TextGenerator unwrapped;
    unwrapped.Populate("hello world", Settings(10000.0f, 10.0f));
    EXPECT_FLOAT_EQ(width, unwrapped.Lines()[0].width);
    // Wrapped at that width, two copies take two lines.
    const TextSettings settings = Settings(width + 1.0f, 10.0f);
    const float oneLine = TextGenerator::PreferredHeight("hello", settings);
    EXPECT_GT(oneLine, 20.0f);
    EXPECT_NEAR(TextGenerator::PreferredHeight("hello world hello world", settings), 2.0f * oneLine, 0.01f);
}

TEST_F(TextGeneratorTest, AMegabyteOfHostileTextLaysOutWithoutHanging)
{
    std::string text;
    // Combines an unclosed colour tag, a UTF-8 lead byte without its continuation and a size tag
    // without its bracket, so open colour spans pile up with every copy.
    const std::string piece = "word 汉字 <color=#ff0000>red \xc3( <size=30 ";
    while (text.size() < (1u << 20)) {
        text += piece;
    }
    const auto started = std::chrono::steady_clock::now();
    TextGenerator truncated;
    TextSettings box = Settings(600.0f, 400.0f);
    box.truncate = true;
    ASSERT_TRUE(truncated.Populate(text, box));
    EXPECT_LE(truncated.ContentSize().y, 400.0f);
    EXPECT_GT(truncated.Lines().size(), 5u);

    TextGenerator whole;
    ASSERT_TRUE(whole.Populate(text, Settings(600.0f, 400.0f)));
    // Each piece's colour tag opens (and never closes); everything else, the broken size tag included, shows.
    const std::size_t pieces = text.size() / piece.size();
    EXPECT_EQ(whole.Quads().size(), Engine::Utf8::CodePointCount(text) - pieces * 15);
    EXPECT_GT(whole.Lines().size(), 1000u);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The time is recorded as a test property, and no assertion limits it.
    RecordProperty("seconds", std::to_string(seconds));
}

} // namespace
