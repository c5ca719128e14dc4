/*
 * Loads picture fonts by asset id from JSON descriptions and a real PNG atlas, and checks the
 * sprites they give or the error they log. The fixture registers two ids and writes the atlas, but
 * no description; each test writes its own through WriteFont before it loads. Since loaded fonts
 * stay in the scene's cache, a test that needs a fresh read has to call DoExitScene first.
 */
#include "asset_fixture.h"
#include "assets/picture_font.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/platform/window.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

constexpr int kFont = 150001;

class PictureFonts : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets({{kFont, "UI_Font", "Digits", ".font"}, {kFont + 1, "UI_Font", "Broken", ".font"}});
        const Engine::FrameImage pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
        // The tables list no bundles and no assets, so the fonts and the atlas come from the loose
        // files under content/Resources.
        WriteTables(PackagedBundles(), {}, {});
        std::filesystem::create_directories(content / "Resources" / "UI" / "Font");
        ASSERT_TRUE(Engine::SavePng(pixels, content / "Resources" / "UI" / "Font" / "Atlas.png"));
        Assets().Init();
    }

    void WriteFont(std::string_view name, std::string_view json)
    {
        Write(content / "Resources" / "UI" / "Font" / (std::string(name) + ".font"), json);
    }
};

TEST_F(PictureFonts, EachCharacterDrawsItsCellOfTheAtlasCountedUpFromTheBottom)
{
    WriteFont("Digits", R"({"image": "UI/Font/Atlas", "glyphs": {"0": [0, 0, 4, 8], "+": [4, 2, 2, 6],
                           "载": [6, 0, 2, 3]}})");
    const auto font = LoadPictureFont(kFont);
    ASSERT_NE(font, nullptr);

    struct Case {
        char32_t character;
        Engine::Rect rect;
    };

    // Cells are given from the top row; an 8-pixel-high atlas puts a cell at y, h at 8 - y - h from the bottom.
    for (const Case& c : {Case{U'0', {0, 0, 4, 8}}, Case{U'+', {4, 0, 2, 6}}, Case{U'载', {6, 5, 2, 3}}}) {
        const auto sprite = font->Find(c.character);
        ASSERT_NE(sprite, nullptr) << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(sprite->rect.x, c.rect.x);
        EXPECT_EQ(sprite->rect.y, c.rect.y);
        EXPECT_EQ(sprite->rect.width, c.rect.width);
        EXPECT_EQ(sprite->rect.height, c.rect.height);
        EXPECT_EQ(sprite->texture, font->Texture());
    }
    // A character the description lacks gives null, not a substitute glyph.
    EXPECT_EQ(font->Find(U'1'), nullptr);
    ASSERT_NE(font->Texture(), nullptr);
    EXPECT_EQ(font->Texture()->Width(), 8);

    // The cached asset gives the same font; once the scene's cache is emptied a new one is made.
    EXPECT_EQ(LoadPictureFont(kFont), font);
    Assets().DoExitScene();
    const auto again = LoadPictureFont(kFont);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, font);
}

TEST_F(PictureFonts, DescriptionsThatDoNotFitTheirAtlasAreRefused)
{
    struct Case {
        const char* json;
        const char* error;
    };

    // The refusals go from unreadable text to missing keys, bad glyphs and a missing image. A key
    // of two characters, three numbers, a zero width and a negative x are all bad glyphs. On the 8
    // by 8 atlas, x 6 with width 4 ends at 10 and y 4 with height 5 ends at 9, so both reach
    // outside.
    const Case cases[] = {
        {"not json", "Picture font 150002 does not read"},
        {R"({"glyphs": {}})", "Picture font 150002 names no image and glyphs"},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"12": [0, 0, 4, 8]}})", "bad glyph \"12\""},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"1": [0, 0, 4]}})", "bad glyph \"1\""},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"1": [0, 0, 0, 8]}})", "bad glyph \"1\""},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"1": [-1, 0, 4, 8]}})", "bad glyph \"1\""},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"1": [6, 0, 4, 8]}})", "glyph 1 reaches outside its image"},
        {R"({"image": "UI/Font/Atlas", "glyphs": {"1": [0, 4, 4, 5]}})", "glyph 1 reaches outside its image"},
        {R"({"image": "UI/Font/Missing", "glyphs": {"1": [0, 0, 4, 8]}})", "has no image UI/Font/Missing"},
    };
    for (const Case& c : cases) {
        // The cases share one id, so the cache is emptied before each to have the rewritten
        // description read again.
        Assets().DoExitScene();
        WriteFont("Broken", c.json);
        Testing::LogWatch::Current().Expect(c.error);
        EXPECT_EQ(LoadPictureFont(kFont + 1), nullptr) << c.json;
    }
}

} // namespace
