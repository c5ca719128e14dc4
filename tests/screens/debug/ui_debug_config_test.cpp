/*
 * Opens the debug configuration screen on a real template and follows a dropdown choice into the
 * settings, the offline switches and the next game state. Changing the selection writes the
 * preference, while pressing the button applies the position and starts the move to the logo
 * state. Position 0 means offline play, and other positions go in as the server key. Settings,
 * preferences and services are shared across the process, so the fixture prepares them before a
 * screen opens and resets the offline ones afterwards.
 */
#include "core/global/core_reset.h"
#include "core/settings/setting_manager.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "data/player/user_player.h"
#include "data/tables/rows/setting_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/node.h"
#include "net/msg_handler.h"
#include "net/service.h"
#include "screens/debug/ui_debug_config.h"
#include "screens/hud_fixture.h"

#include <filesystem>
#include <regex>

namespace {

using Hearth::StateDefine;
using Hearth::StateTransform;

// The id under which the template is served must be the one OpenScreen asks for.
constexpr int kDebugConfig = 10000;

// The sample's own template, served under the screen's id; the settings are the test file's, which list the
// servers 1 "one" and 2 "two" and make 2 the active one.
class DebugConfigTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The settings must be loaded before a screen opens, because the server list fills its
        // dropdown.
        ASSERT_TRUE(SettingManager::Instance().LoadSetup());
        const std::filesystem::path file =
            std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / "resources" / "UI" / "DebugConfig.prefab";
        const auto text = Engine::Files::Read(file);
        ASSERT_TRUE(text.has_value());
        // The sample's pictures are not packed here.
        const std::regex sprite(R"re(,\s*"sprite": "[^"]*")re");
        // The pattern takes the comma before each sprite entry along with it, so the template
        // remains well formed. The cut text is what gets served; the sample on disk is not
        // changed.
        Templates({{kDebugConfig, std::regex_replace(*text, sprite, "")}});
        // The screen's title and button read the text table.
        folders.WriteTable(CSVText::kSpec, Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" /
                                                               "tables" / "Text.csv")
                                               .value_or(""));
        MakeUIRoot();
        Hearth::StateManager::Instance().Register(StateDefine::STATE_LOGO,
                                                  std::make_shared<Testing::RecordingState>("LOGO"));
    }

    // Offline mode and the offline service are switched off before the base fixture is torn down,
    // since the tests can leave both on.
    void TearDown() override
    {
        UserPlayer::SetOfflineMode(false);
        Service::Instance().SetOffline(nullptr);
        HudTest::TearDown();
        Skyvault::StopGame();
    }

    // Gives null when nothing opened or when the screen is of another type, so callers assert on
    // it before use.
    std::shared_ptr<UIDebugConfig> OpenScreen() { return std::dynamic_pointer_cast<UIDebugConfig>(Open(kDebugConfig)); }

    static void Press(const UIDebugConfig& screen) { screen.mButton->onClick.Fire(); }
};

// With no stored choice the dropdown starts at position 1. Its caption is "two", as positions
// count from 0, yet pressing the button makes 1 the active key, replacing the 2 from the settings.
TEST_F(DebugConfigTest, FirstUseSelectsPositionOneAndGoesOnlineWithKeyOne)
{
    const auto screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->mDropdown);
    EXPECT_EQ(screen->mDropdown->Options(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(screen->mDropdown->Value(), 1);
    EXPECT_FALSE(screen->mDevelModeToggle->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->mAssetBundleToggle->GetNode().ActiveSelf());
    screen->mDropdown->Show();
    std::vector<std::string> shown;
    // The list is shown first so that its item texts exist; the caption comes first in the order,
    // then the items.
    for (const auto& text : screen->mDropdown->GetNode().GetComponentsInChildren<Engine::Text>()) {
        shown.push_back(text->Content());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"two", "one", "two"})) << "the caption, then one item an option";
    screen->mDropdown->Hide();

    Press(*screen);
    EXPECT_FALSE(SettingManager::Instance().Local());
    EXPECT_FALSE(UserPlayer::IsOfflineMode());
    EXPECT_EQ(SettingManager::Instance().CurActiveNetSetting(), 1);
    // The press only asks for the state change; the logo state is still the next one, not yet the
    // current one.
    EXPECT_TRUE(StateTransform::IsTransform());
    EXPECT_EQ(StateTransform::Instance().GetNextState(), StateDefine::STATE_LOGO);
}

// Position 0 is offline play whatever the first entry is, and the choice is kept across a restart.
TEST_F(DebugConfigTest, PositionZeroPlaysOfflineAndIsRememberedAcrossARestart)
{
    const auto screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->mDropdown->SetValue(0);
    // Written at once, before the button: a fresh read of the preference file sees it.
    Engine::PreferenceStore::ResetShared();
    EXPECT_EQ(UIDebugConfig::mDropdownType(), 0);

    screen->Close();
    Frame();
    // A second screen has to read the choice from the preference, because the first was closed and
    // a frame has passed.
    const auto again = OpenScreen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mDropdown->Value(), 0);
    Press(*again);
    EXPECT_TRUE(SettingManager::Instance().Local());
    EXPECT_TRUE(UserPlayer::IsOfflineMode());
    EXPECT_TRUE(Service::Instance().IsOffline());
    // Offline play does not touch the server key, so the one loaded from the settings is still
    // active.
    EXPECT_EQ(SettingManager::Instance().CurActiveNetSetting(), 2) << "the key of setup.xml stays";
    EXPECT_EQ(StateTransform::Instance().GetNextState(), StateDefine::STATE_LOGO);
}

// The button passes the stored position on unchecked: 5 becomes the key although only servers 1
// and 2 are listed. It also has to undo an offline start, both in the settings and in the service.
TEST_F(DebugConfigTest, TheSelectedPositionBecomesTheServerKeyWhetherOrNotAnEntryHasIt)
{
    // A start in offline mode: requests go to the offline server.
    SettingManager::Instance().SetLocal(true);
    UserPlayer::SetOfflineMode(true);
    MsgHandler::Instance().Init();
    ASSERT_TRUE(Service::Instance().IsOffline());
    // Stored before the screen opens, so it is picked up as the remembered choice without the
    // dropdown being touched.
    UIDebugConfig::SetDropdownType(5);
    const auto screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    Press(*screen);
    EXPECT_FALSE(SettingManager::Instance().Local());
    EXPECT_FALSE(Service::Instance().IsOffline()) << "the update check after the logo talks to the chosen server";
    EXPECT_EQ(SettingManager::Instance().CurActiveNetSetting(), 5) << "the position, not an entry's id";
    EXPECT_EQ(UIDebugConfig::mDropdownType(), 5) << "only a change of selection writes the preference";
}

} // namespace
