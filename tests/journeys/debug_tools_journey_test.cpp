#include "core/settings/setting_manager.h"
#include "data/player/user_player.h"
#include "engine/base/files.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "support/log_watch.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Hearth::StateDefine;

/// A journey on an offscreen window, started with the given options on top of the usual ones; skipped without GL
/// when `drawn`.
class DebugToolsJourney : public Testing::Journey {
protected:
    void SetUp() override {}

    bool Launch(bool debugConfig, bool drawn)
    {
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, !drawn);
        options.debugConfig = debugConfig;
        if (!application.Start(options)) {
            Testing::LogWatch::Current().Expect("");
            return false;
        }
        return true;
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            application.Frame();
        }
    }

    void Picture(const std::string& name) { SavePicture("pictures/" + name + ".png"); }
};

// The tester picks offline play before the logo; the next start of the game offers the same choice again.
TEST_F(DebugToolsJourney, OfflineChosenBeforeTheLogoIsOfferedAgainAfterARestart)
{
    ASSERT_TRUE(Launch(true, false));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    ASSERT_TRUE(Tap("Loopback"));
    ASSERT_TRUE(Tap("Offline"));
    ASSERT_TRUE(Tap("Enter the game"));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_LOGIN));
    EXPECT_TRUE(SettingManager::Instance().Local());
    EXPECT_TRUE(UserPlayer::IsOfflineMode());
    application.Stop();

    ASSERT_TRUE(Launch(true, false));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    EXPECT_TRUE(FindText("Offline").has_value());
    EXPECT_FALSE(FindText("Loopback").has_value());
}

// The town's test buttons open the level-up test screen and the test scene, whose tool bar Escape shows.
TEST_F(DebugToolsJourney, TheTownOpensTheLevelUpTestAndTheTestScene)
{
    if (!Launch(false, true)) {
        GTEST_SKIP() << "no GL context here: the pictures are not taken";
    }
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(Tap("Test"));
    ASSERT_TRUE(WaitFor([] { return FindText("Level-up display test").has_value(); }, "the level-up test"));
    ASSERT_TRUE(Tap("Player level-up"));
    Frames(12);
    Picture("debug_level_up_test");
    ASSERT_TRUE(Tap("X"));
    ASSERT_TRUE(WaitFor([] { return !FindText("Level-up display test").has_value(); }, "the test screen to close"));

    ASSERT_TRUE(Tap("Test scene"));
    ASSERT_TRUE(WaitFor([] { return Engine::World::Instance().FindScene("TestScene") != nullptr; }, "the test scene"));
    Frames(3);
    application.Frame([](Engine::Input& input) { input.PressKey(Engine::Keys::Escape); });
    application.Frame([](Engine::Input& input) { input.ReleaseKey(Engine::Keys::Escape); });
    Frames(12);
    Picture("debug_test_scene");
}

} // namespace
