/*
 * Steps a loading agent through showing, fading and closing its screen on a driven clock, and
 * judges it by overlay alpha, frames per fade and the messages the screen recorded. Both screens
 * are built from the same groups and bindings, so what differs between the tests comes from the
 * loading type and the flag given to CreateLoadingUI. A test creates the screen first, then starts
 * a fade, then steps frames until the agent reports it over. The journal, the main script and the
 * clock are shared beyond one test, so the fixture resets them.
 */
#include "core/global/global.h"
#include "engine/animation/clip_player.h"
#include "engine/base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "map/loading_ui_agent.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Seconds per step. The expected frame counts depend on it: 8 frames stand for about 0.8 s.
constexpr float kFrame = 0.1f;

class Host : public Engine::Component {};

/// The story and battle loading screens, recording the messages they get, stepped at 0.1 s frames.
class LoadingScreens : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Engine::Clock::Main().SetDriven(kFrame);
        // These node names recur as the paths in the bind list and as the paths the tests pass to
        // Alpha, so a rename must reach all three.
        const std::string groups = R"([{"name": "Fade", "components": [{"type": "CanvasGroup"}]},
                                       {"name": "AnimFade", "components": [{"type": "CanvasGroup"}]},
                                       {"name": "Anim", "components": [{"type": "ClipPlayer"}]}])";
        const std::string binds = R"(, "bindObjectList": [{"tag": "FadeMask", "path": "Fade"},
                                                           {"tag": "FadeMaskForAnim", "path": "AnimFade"},
                                                           {"tag": "EffectAnimator", "path": "Anim"}])";
        Templates({{static_cast<int>(eUIType::Loading), Screen("Story", "RecordingScreen", binds, groups)},
                   {static_cast<int>(eUIType::Loading_Battle), Screen("Battle", "RecordingScreen", binds, groups)}});
        MakeUIRoot();
        Global::SetMainScript(Engine::Node::Create("main")->AddComponent<Host>());
        // Journaled searches the whole journal, so an entry left by an earlier test could satisfy
        // a check or break the EXPECT_FALSE of the battle test.
        Testing::RecordingScreen::Journal().clear();
    }

    void TearDown() override
    {
        Global::SetMainScript({});
        Engine::Clock::Main().SetDriven(0.0);
        ScreenTest::TearDown();
    }

    // Needs a created screen and a path to a node with a CanvasGroup, since no link of the chain
    // is checked for null.
    static float Alpha(const LoadingUIAgent& agent, const char* path)
    {
        return agent.LoadingUI()->GetUIObject()->Find(path)->GetComponent<Engine::CanvasGroup>()->Alpha();
    }

    /// Frames until the agent's fade is over, at most `limit`; how many it took.
    static int FramesUntilOver(const LoadingUIAgent& agent, int limit = 40)
    {
        // The fade is asked before each step, so one already over gives 0. One that never ends
        // gives the limit, 40 frames or 4 s, and fails the expected count instead of hanging the
        // test.
        int frames = 0;
        while (!agent.IsFadeEffectOver() && frames < limit) {
            Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    static bool Journaled(const std::string& entry)
    {
        const auto& journal = Testing::RecordingScreen::Journal();
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
};

} // namespace

TEST_F(LoadingScreens, StoryScreenShowsAtLeastItsFixedTimeAndFadesOutOfBlackAndBack)
{
    LoadingUIAgent agent(nullptr, 7, LoadingUIAgent::LoadingType::Drama);
    EXPECT_EQ(agent.LoadingUI(), nullptr) << "nothing without a stage manager";
    agent.CreateLoadingUI(LoadingUIAgent::LoadingType::Drama, false);
    ASSERT_NE(agent.LoadingUI(), nullptr);
    EXPECT_EQ(agent.LoadingUI()->SelfUIType(), static_cast<int>(eUIType::Loading));
    EXPECT_FLOAT_EQ(agent.IsLoadingUiFixedTime(), 1.5f);
    EXPECT_TRUE(Journaled("Message:3:20400"));

    // Hidden first, so that the IsShow check below says something about MaskFadeIn.
    agent.Hide();
    agent.MaskFadeIn(false);
    EXPECT_TRUE(agent.LoadingUI()->IsShow());
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 1.0f);
    EXPECT_EQ(FramesUntilOver(agent), 8);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 0.0f);

    agent.SetProcessPercent(70);
    EXPECT_EQ(agent.ProcessPercent(), 70);
    EXPECT_TRUE(Journaled("Message:1:20400"));

    agent.MaskFadeOut(false);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 0.0f);
    EXPECT_EQ(FramesUntilOver(agent), 8);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(agent, "AnimFade"), 1.0f);
    agent.CloseLoadingUI();
    EXPECT_TRUE(agent.LoadingUI()->IsClose());
}

TEST_F(LoadingScreens, TheOpeningAnimationFadesItsOwnOverlay)
{
    LoadingUIAgent agent(nullptr, 7, LoadingUIAgent::LoadingType::Drama);
    // With the flag true the fade runs on AnimFade and in the opposite direction: in goes from 0
    // to 1, out from 1 to 0, each in 10 frames, while Fade reads 1.
    agent.CreateLoadingUI(LoadingUIAgent::LoadingType::Drama, true);
    agent.MaskFadeIn(false);
    EXPECT_FLOAT_EQ(Alpha(agent, "AnimFade"), 0.0f);
    EXPECT_EQ(FramesUntilOver(agent), 10);
    EXPECT_FLOAT_EQ(Alpha(agent, "AnimFade"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 1.0f);
    agent.MaskFadeOut(false);
    EXPECT_EQ(FramesUntilOver(agent), 10);
    EXPECT_FLOAT_EQ(Alpha(agent, "AnimFade"), 0.0f);
}

TEST_F(LoadingScreens, BattleScreenHasNoFixedTimeAndItsFadeInIsATimedWait)
{
    LoadingUIAgent agent(nullptr, 7, LoadingUIAgent::LoadingType::Battle);
    agent.CreateLoadingUI(LoadingUIAgent::LoadingType::Battle, false);
    ASSERT_NE(agent.LoadingUI(), nullptr);
    EXPECT_EQ(agent.LoadingUI()->SelfUIType(), static_cast<int>(eUIType::Loading_Battle));
    EXPECT_FLOAT_EQ(agent.IsLoadingUiFixedTime(), 0.0f);
    EXPECT_FALSE(Journaled("Message:3:20399"));

    agent.MaskFadeIn(false);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 1.0f);
    // Alpha is 1 before and after, so only the frame count shows the wait: 12 or 13 frames, about
    // 1.2 to 1.3 s.
    const int frames = FramesUntilOver(agent);
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    EXPECT_FLOAT_EQ(Alpha(agent, "Fade"), 1.0f);
}
