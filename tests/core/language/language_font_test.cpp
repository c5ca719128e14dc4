/*
 * Checks two separate decisions: whether a language loads the language font, made in Init, and
 * whether a text takes it, made in SetTextFont from the language set at that moment. The fixture
 * copies a system font into the packaged resources so that the manager can load it by resource
 * path. Both managers are process-wide, so the teardown puts language and path back.
 */
#include "assets/asset_fixture.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/text/font.h"

#include <gtest/gtest.h>

namespace {

// Read from the machine; where it is absent, the tests are skipped and do not fail.
constexpr const char* SystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// The language font as a packaged resource "Font/Body.ttf", with an empty bundle table before it.
class LanguageFont : public Testing::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        const auto bytes = Engine::Files::Read(SystemFont);
        if (!bytes) {
            // This returns from SetUp, and the test body is not run. TearDown still is, so it has
            // to cope with tables and font that were not written.
            GTEST_SKIP() << "the system font is not installed";
        }
        WriteTables(PackagedBundles(), {}, {});
        Write(content / "Resources" / "Font" / "Body.ttf", *bytes);
        // Comes after the table and the font file are written, so that both are in place when the
        // assets start.
        Assets().Init();
    }

    void TearDown() override
    {
        // Path and language are set before Init, which applies them; this drops the test's font
        // while the asset fixture is still up.
        LanguageManager::Instance().SetLanguageFontPath({});
        SettingManager::Instance().SetLanguage(ELanguageType::ZH_Hans);
        LanguageManager::Instance().Init();
        AssetFixture::TearDown();
    }

    // Language and path must both be set before Init, as Init decides from them whether to load.
    // The result tells whether a font is held, not whether a text would use it.
    static bool LoadsFontFor(ELanguageType language, std::string path)
    {
        SettingManager::Instance().SetLanguage(language);
        LanguageManager::Instance().SetLanguageFontPath(std::move(path));
        LanguageManager::Instance().Init();
        return LanguageManager::Instance().HasLanguageFont();
    }
};

TEST_F(LanguageFont, EveryLanguageButTheAuthoredOneLoadsTheFontAndOnlyJapaneseTextTakesIt)
{
    // English shows the two decisions apart: the font is loaded, yet the text keeps the default
    // one. The path is given without the ".ttf" of the file.
    const struct {
        ELanguageType language;
        const char* path;
        bool loaded;
        bool taken;
    } cases[] = {
        {ELanguageType::ZH_Hans, "Font/Body", false, false},
        {ELanguageType::English, "Font/Body", true, false},
        {ELanguageType::Japanese, "Font/Body", true, true},
        {ELanguageType::Japanese, "", false, false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(LoadsFontFor(c.language, c.path), c.loaded) << static_cast<int>(c.language) << " " << c.path;
        const auto node = Engine::Node::Create("Label");
        const auto text = node->AddComponent<Engine::Text>();
        LanguageManager::Instance().SetTextFont(*text);
        // A font other than the default one can only have come from SetTextFont, as the text was
        // just created.
        EXPECT_EQ(text->GetFont() != Engine::Font::Default(), c.taken) << static_cast<int>(c.language);
    }
}

TEST_F(LanguageFont, AChangeOfLanguageDecidesAtOnceWhetherTextTakesTheFont)
{
    const struct {
        ELanguageType loadedFor;
        ELanguageType changedTo;
        bool taken;
    } cases[] = {
        {ELanguageType::English, ELanguageType::Japanese, true},
        {ELanguageType::Japanese, ELanguageType::ZH_Hans, false},
    };

    // The language changes and the reload has not run yet: the font loaded before is still there.
    for (const auto& c : cases) {
        // Without a loaded font the check below would prove nothing, so a failure here ends the
        // test.
        ASSERT_TRUE(LoadsFontFor(c.loadedFor, "Font/Body"));
        // Init is not called after this. With English loaded and Japanese set, the text takes the
        // font at once; with Japanese loaded and ZH_Hans set, it does not, though the font is
        // still held.
        SettingManager::Instance().SetLanguage(c.changedTo);
        const auto node = Engine::Node::Create("Label");
        const auto text = node->AddComponent<Engine::Text>();
        LanguageManager::Instance().SetTextFont(*text);
        EXPECT_EQ(text->GetFont() != Engine::Font::Default(), c.taken) << static_cast<int>(c.changedTo);
    }
}

} // namespace
