/*
 * Checks the components that swap a label's text, a picture or a number font for the current
 * language. Text is looked up by key in a source set by the fixture, while pictures and fonts are
 * found by adding the language's name to the authored one. In the authored language, ZH_Hans,
 * nothing is replaced, so tests that change the language put that one back. The tools act when
 * their node becomes active or in its first frame, so keys, sprites and fonts have to be in place
 * before then.
 */
#include "assets/asset.h"
#include "assets/asset_fixture.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "ui/widgets/language_components.h"
#include "widget_frames.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// The Text table holds id 7 only; the language is restored afterwards.
struct Languages {
    Languages()
    {
        LanguageManager::Instance().SetTextSource([](std::int32_t id) -> std::optional<std::string> {
            if (id == 7) {
                return "Start";
            }
            return std::nullopt;
        });
    }

    // The destructor body runs before the world member is destroyed, so the language is put back
    // while the world still exists.
    ~Languages() { SettingManager::Instance().SetLanguage(ELanguageType::ZH_Hans); }

    Testing::WidgetWorld world;
};

// The node stays inactive until the key is set, because the tool reads its key on activation. The
// content "authored" is a marker: if it is still there afterwards, the tool left the text alone.
template <typename Tool>
Handle<Engine::Text> TextWithKey(int key)
{
    auto node = Node::Create("Label");
    node->SetActive(false);
    node->AddComponent<Engine::RectTransform>();
    auto text = node->AddComponent<Engine::Text>();
    text->SetContent("authored");
    node->AddComponent<Tool>()->key = key;
    node->SetActive(true);
    return text;
}

TEST(LanguageComponents, TextKeysSetTheTableTextWhenCreated)
{
    Languages languages;
    EXPECT_EQ(TextWithKey<UITextKey>(7)->Content(), "Start");
    // Keys of 0 and below mean no key, and the authored text stays. A positive key that the table
    // lacks, such as 9, is still looked up: it empties the text and logs the id, which has to be
    // announced to the log watch beforehand.
    EXPECT_EQ(TextWithKey<UITextKey>(0)->Content(), "authored");
    EXPECT_EQ(TextWithKey<UITextLanguageTool>(7)->Content(), "Start");
    EXPECT_EQ(TextWithKey<UITextLanguageTool>(-3)->Content(), "authored");
    Testing::LogWatch::Current().Expect("id:9");
    EXPECT_EQ(TextWithKey<UITextKey>(9)->Content(), "") << "a key missing from the table";
}

TEST(LanguageComponents, LocalisedNamesCarryTheLanguageButNotForTheAuthoredOne)
{
    Languages languages;
    // An empty name stands for no replacement, which is the answer in the authored language.
    EXPECT_EQ(UIImageLanguageTool::LocalisedTexturePath("card_frame"), "");
    EXPECT_EQ(UIImageFontLanguageTool::LocalisedFontPath("damage"), "");

    const struct {
        ELanguageType language;
        const char* texture;
        const char* font;
    } cases[] = {
        {ELanguageType::English, "card_frame_English", "UI/Font/Number/damage_English"},
        {ELanguageType::Japanese, "card_frame_Japanese", "UI/Font/Number/damage_Japanese"},
        {ELanguageType::ZH_Hant, "card_frame_ZH_Hant", "UI/Font/Number/damage_ZH_Hant"},
    };

    for (const auto& c : cases) {
        // The names are built from the current language at the time of the call, so no node or
        // frame is needed. The font name also gets its resource folder, the texture name only the
        // suffix.
        SettingManager::Instance().SetLanguage(c.language);
        EXPECT_EQ(UIImageLanguageTool::LocalisedTexturePath("card_frame"), c.texture);
        EXPECT_EQ(UIImageFontLanguageTool::LocalisedFontPath("damage"), c.font);
    }
}

TEST(LanguageComponents, TheAuthoredLanguageKeepsThePicture)
{
    Languages languages;
    auto node = Node::Create("Banner");
    node->SetActive(false);
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<Engine::Image>();
    const auto sprite = Engine::Sprite::WholeTexture(std::make_shared<Engine::UiTexture>("banner", 4, 4));
    image->SetSprite(sprite);
    node->AddComponent<UIImageLanguageTool>();
    node->SetActive(true);
    EXPECT_EQ(image->SpriteImage(), sprite);
}

TEST(LanguageComponents, ALocalisedPictureKeepsItsRowsTheRightWayUp)
{
    // A 1 x 2 picture, red on top of blue, as a PNG file's bytes.
    Testing::TempFolder folder;
    // The rows of a FrameImage run top down, four bytes a pixel, so the red pixel comes first here
    // and last in the sprite's texture.
    const Engine::FrameImage picture{.width = 1, .height = 2, .rgba = {255, 0, 0, 255, 0, 0, 255, 255}};
    ASSERT_TRUE(Engine::SavePng(picture, folder.Path() / "banner_English.png"));
    const auto bytes = Engine::Files::Read(folder.Path() / "banner_English.png");
    ASSERT_TRUE(bytes);
    const Hearth::AssetManager::ImageAsset asset("banner_English", *bytes);
    // The sprite takes the name passed in, not the asset's name with the language suffix.
    const auto sprite = UIImageLanguageTool::SpriteFromAsset(asset, "banner");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "banner");
    EXPECT_EQ(sprite->rect.Size(), glm::vec2(1, 2));
    // UI pixels run bottom up: blue first.
    const auto& pixels = sprite->texture->Pixels();
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.end()),
              (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
}

} // namespace

namespace {

/// Number fonts as packaged resources: "UI/Font/Number/Damage_English.fontsettings" cut from "UI/Font/Atlas".
class NumberFonts : public Testing::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // The tables, the atlas and the font description are all written before Init, so the asset
        // manager starts with them in place.
        WriteTables(PackagedBundles(), {}, {});
        std::filesystem::create_directories(content / "Resources" / "UI" / "Font" / "Number");
        ASSERT_TRUE(Engine::SavePng(Engine::FrameImage{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)},
                                    content / "Resources" / "UI" / "Font" / "Atlas.png"));
        Write(content / "Resources" / "UI" / "Font" / "Number" / "Damage_English.fontsettings",
              R"({"image": "UI/Font/Atlas", "glyphs": {"1": [0, 0, 4, 8]}})");
        Assets().Init();
    }

    void TearDown() override
    {
        SettingManager::Instance().SetLanguage(ELanguageType::ZH_Hans);
        AssetFixture::TearDown();
    }

    /// A text drawn with the authored number font "Damage", localised by the tool before its first frame.
    static std::shared_ptr<const Engine::PictureFont> ShownFont(ELanguageType language)
    {
        // The language is set before the tool exists, and the tool is added after the text has its
        // font, since the authored font's name "Damage" is what the language is added to. The
        // frame then lets the tool do its work.
        SettingManager::Instance().SetLanguage(language);
        auto authored = std::make_shared<Engine::PictureFont>();
        authored->SetName("Damage");
        const auto node = Node::Create("Number");
        node->AddComponent<Engine::RectTransform>();
        const auto text = node->AddComponent<Engine::Text>();
        text->SetPictureFont(authored);
        node->AddComponent<UIImageFontLanguageTool>();
        Frame();
        return text->GetPictureFont();
    }
};

TEST_F(NumberFonts, ATextTakesTheNumberFontOfItsLanguageWhenThereIsOne)
{
    // Only the English font file was written. Japanese therefore shows the fallback: with no font
    // of its own, the text keeps the authored one.
    const struct {
        ELanguageType language;
        const char* shown;
    } cases[] = {
        {ELanguageType::ZH_Hans, "Damage"},
        {ELanguageType::English, "Damage_English"},
        {ELanguageType::Japanese, "Damage"},
    };

    for (const auto& c : cases) {
        const auto font = ShownFont(c.language);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Name(), c.shown) << static_cast<int>(c.language);
    }
    // Finding a glyph shows that the font's description was really loaded, since the authored font
    // was given a name but no glyphs.
    EXPECT_NE(ShownFont(ELanguageType::English)->Find(U'1'), nullptr);
}

} // namespace
