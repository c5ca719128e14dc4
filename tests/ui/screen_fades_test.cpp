/*
 * Checks the screens that cover the view: the transition overlay run by the screen manager, the
 * black mask driven by commands, and the curtain. Tests start a fade, step it with Run and read
 * the alpha, the playing flag and whether the screen has closed. Fading in ends opaque and leaves
 * the screen up, while fading out the overlay or hiding the curtain closes it. The clock is shared
 * between tests, so TearDown puts its settings back.
 */
#include "app/states/stage_state.h"
#include "battle/stage_base.h"
#include "core/state/fade_screen.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "message_screens_fixture.h"
#include "support/log_watch.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_transition_fade.h"

namespace {

using Testing::LogWatch;

constexpr int kBlackMask = static_cast<int>(eUIType::UI_BlackMask);
constexpr int kCurtain = static_cast<int>(eUIType::Curtain);

class Fades : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        const std::string mask = R"({"name": "Mask", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 1]}]})";
        const std::string bg = R"({"name": "Bg", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 1]}, {"type": "TweenUIAlpha", "includeChildren": false}]})";
        SampleTemplates(
            {{kBlackMask, Screen("BlackMask", "UIBlackMask",
                                 R"(, "bindObjectList": [{"tag": "MaskImage", "path": "Mask"}])", "[" + mask + "]")},
             {kCurtain, Screen("Curtain", "UICurtain", R"(, "bindObjectList": [{"tag": "bgTween", "path": "Bg"}])",
                               "[" + bg + "]")}});
    }

    // Injected frame time and time scale belong to the main clock, not to the fixture. Left as
    // they are, a scale of 0 would carry over into the next test.
    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::Clock::Main().SetTimeScale(1.0f);
        MessageScreenTest::TearDown();
    }

    /// Frames of `dt` seconds (screen time and clock time alike) for `seconds`.
    static void Run(float seconds, float dt = 0.1f)
    {
        Engine::Clock::Main().SetInjectedFrameTime(dt);
        // The slack of 1e-4 keeps rounding in the summed float from adding a frame: Run(0.5f)
        // makes five frames of 0.1 s, not six.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Frame(dt);
        }
    }

    // Null when no overlay is up, and also when the manager's fade screen is of another type.
    static std::shared_ptr<UITransitionFade> FadeScreen()
    {
        return std::dynamic_pointer_cast<UITransitionFade>(Manager().TransitionFadeScreen());
    }
};

TEST_F(Fades, AFadeInEndsOpaqueOnUnscaledTimeAndStaysUp)
{
    // With scaled time standing still, the fade can finish only if it runs on unscaled time.
    Engine::Clock::Main().SetTimeScale(0.0f);
    Manager().FadeIn({1, 1, 1, 0.5f}, 0.5f, 1, false, 0);
    const auto fade = FadeScreen();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->OverlayColour(), glm::vec4(1, 1, 1, 0)) << "the colour's alpha is not used";
    EXPECT_TRUE(Manager().IsFadeInOutPlaying());
    Run(0.6f);
    EXPECT_EQ(fade->OverlayColour(), glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(Manager().IsFadeInOutPlaying());
    EXPECT_FALSE(fade->IsClose());
}

TEST_F(Fades, AFadeOutClosesTheOverlayAndANewFadeKillsTheRunningOne)
{
    Manager().FadeOut({0, 0, 0, 1}, 1.0f, 1, false, 0);
    const auto first = FadeScreen();
    Run(0.5f);
    EXPECT_NEAR(first->OverlayColour().w, 0.5f, 0.05f);
    Manager().FadeIn({0, 0, 0, 1}, 1.0f, 1, false, 0);
    EXPECT_EQ(FadeScreen(), first) << "the one overlay takes the new fade";
    // The killed fade-out had 0.5 s left. After 0.7 s it would have completed and closed the
    // overlay, while the new fade-in still has 0.3 s to go.
    Run(0.7f);
    EXPECT_FALSE(first->IsClose()) << "the killed fade-out never completes";
    Run(0.4f);
    EXPECT_EQ(first->OverlayColour().w, 1.0f);

    Manager().FadeOut({0, 0, 0, 1}, 0.3f, 1, false, 0);
    Run(0.4f);
    EXPECT_TRUE(first->IsClose());
    EXPECT_EQ(Manager().TransitionFadeScreen(), nullptr);
    EXPECT_FALSE(Manager().IsFadeInOutPlaying());
}

TEST_F(Fades, TheFirstStageBeforeItsOpeningAnimationSkipsTheFadeOut)
{
    const auto player = std::make_shared<UserPlayer>();
    UserPlayer::SetMyUserPlayer(player);
    const auto stage = std::make_shared<StageData>();
    Hearth::StageState::SetStageData(stage);

    // The fade-out is skipped when both conditions hold: the stage is 1 and its opening animation
    // has not been seen. The other two rows each break one of them and must fade normally.
    struct Case {
        std::int32_t stageId;
        bool seen;
        bool closesAtOnce;
    } cases[] = {{1, false, true}, {1, true, false}, {2, false, false}};

    for (const Case& c : cases) {
        stage->StageId = c.stageId;
        player->SetHasLookOpenAnim(c.seen);
        // A fade-in of no length puts up an opaque overlay at once, which gives the fade-out
        // something to close. The run of 1.1 s at the end of the loop closes it in each case, so
        // the next one starts without an overlay.
        Manager().FadeIn({0, 0, 0, 1}, 0.0f, 1, false, 0);
        const auto fade = FadeScreen();
        Manager().FadeOut({0, 0, 0, 1}, 1.0f, 1, false, 0);
        EXPECT_EQ(fade->IsClose(), c.closesAtOnce) << "stage " << c.stageId << " seen " << c.seen;
        EXPECT_EQ(Manager().IsFadeInOutPlaying(), !c.closesAtOnce);
        Run(1.1f);
        EXPECT_TRUE(fade->IsClose());
    }
}

TEST_F(Fades, AStopInsideTheFirstStageLeavesTheNextRunsFadeOutToPlay)
{
    const auto stage = std::make_shared<StageData>();
    stage->StageId = 1;
    Hearth::StageState::SetStageData(stage);
    // The game stops and starts again; its player has not seen the opening animation.
    TearDown();
    // The fixture is restarted within the test. If stage 1 set above outlived the restart, the
    // unseen animation would make the fade-out below close at once.
    SetUp();
    UserPlayer::SetMyUserPlayer(std::make_shared<UserPlayer>());
    Manager().FadeIn({0, 0, 0, 1}, 0.0f, 1, false, 0);
    const auto fade = FadeScreen();
    Manager().FadeOut({0, 0, 0, 1}, 1.0f, 1, false, 0);
    EXPECT_FALSE(fade->IsClose()) << "no stage is being entered";
    Run(1.1f);
    EXPECT_TRUE(fade->IsClose());
}

TEST_F(Fades, AFadeOfNoLengthEndsAtOnce)
{
    Manager().FadeIn({0, 0, 0, 1}, 0.0f, 1, false, 0);
    EXPECT_FALSE(Manager().IsFadeInOutPlaying());
    EXPECT_EQ(FadeScreen()->OverlayColour().w, 1.0f);
    const auto fade = FadeScreen();
    Manager().FadeOut({0, 0, 0, 1}, 0.0f, 1, false, 0);
    EXPECT_TRUE(fade->IsClose());
    EXPECT_FALSE(Manager().IsFadeInOutPlaying());
}

TEST_F(Fades, TransitionsFadeThroughTheScreenManager)
{
    // From here on the test speaks to the core's FadeScreen interface, and UIFadeScreen passes the
    // calls on to the screen manager.
    Hearth::FadeScreen::Install(std::make_unique<UIFadeScreen>());
    Hearth::FadeScreen::Current().Fade({true, {0, 0, 0, 1}, 0.2f, 1, false, 0});
    EXPECT_NE(FadeScreen(), nullptr);
    EXPECT_TRUE(Hearth::FadeScreen::Current().IsFadeInOutPlaying());
    Run(0.3f);
    EXPECT_FALSE(Hearth::FadeScreen::Current().IsFadeInOutPlaying());
    Hearth::FadeScreen::Current().CleanFadeInOut();
    EXPECT_EQ(Manager().TransitionFadeScreen(), nullptr);
}

TEST_F(Fades, TheBlackMaskFadesByItsCommandAndRefusesOthers)
{
    const auto mask = std::dynamic_pointer_cast<UIBlackMask>(Open(kBlackMask));
    ASSERT_NE(mask, nullptr);
    // The data is a command followed by its length in seconds. Starting a fade sets the first
    // alpha right away, 0 for fading in, before any frame has run.
    mask->SetUIData({Engine::Value("MaskFadeIn"), Engine::Value(0.5f)});
    EXPECT_EQ(mask->m_image->Color().w, 0.0f);
    Run(0.4f);
    EXPECT_FALSE(mask->IsPlayOver());
    Run(0.1f);
    EXPECT_TRUE(mask->IsPlayOver());
    EXPECT_EQ(mask->m_image->Color().w, 1.0f);

    mask->SetUIData({Engine::Value("MaskFadeOut"), Engine::Value(0.5f)});
    EXPECT_EQ(mask->m_image->Color().w, 1.0f);
    EXPECT_FALSE(mask->IsPlayOver());
    // Sent while the fade-out is still playing, the new command takes over and jumps to its end.
    mask->SetUIData({Engine::Value("MaskFadeIn"), Engine::Value(0.0f)});
    EXPECT_TRUE(mask->IsPlayOver()) << "a fade of no length is over at once";
    EXPECT_EQ(mask->m_image->Color().w, 1.0f);

    mask->SetUIData({Engine::Value("MaskFadeOut"), Engine::Value(std::int32_t{1})});
    // Half of the one-second fade-out has passed, so the alpha is 0.5. If the integer were not
    // taken as seconds, the value would be different.
    Run(0.5f);
    EXPECT_NEAR(mask->m_image->Color().w, 0.5f, 1e-4f) << "a script's whole number of seconds is a duration";

    // Three kinds of bad input: a missing length and an unknown command are logged, while a length
    // that is text throws. None of them closes the mask.
    LogWatch::Current().Expect("参数不正确！");
    mask->SetUIData({Engine::Value("MaskFadeIn")});
    LogWatch::Current().Expect("错误的指令，请检查代码！指令是：Fade");
    mask->SetUIData({Engine::Value("Fade"), Engine::Value(1.0f)});
    EXPECT_THROW(mask->SetUIData({Engine::Value("MaskFadeIn"), Engine::Value("slow")}), Engine::BadValueAccess);
    EXPECT_FALSE(mask->IsClose());
}

TEST_F(Fades, TheCurtainStaysAfterShowingAndClosesAfterHiding)
{
    const auto curtain = std::dynamic_pointer_cast<UICurtain>(Open(kCurtain));
    ASSERT_NE(curtain, nullptr);
    // Fetched while the curtain is open, since the test reads the alpha through it later.
    const auto image = curtain->bgTween->GetNode().GetComponent<Engine::Image>();
    curtain->SetAlpha(true, 1.0f);
    Run(1.2f);
    EXPECT_FALSE(curtain->IsClose());
    EXPECT_FLOAT_EQ(image->Color().w, 1.0f);
    curtain->SetAlpha(false, 1.0f);
    // Halfway through hiding the curtain must still be there; it closes once the full second has
    // passed, here after 1.2 s.
    Run(0.5f);
    EXPECT_FALSE(curtain->IsClose());
    Run(0.7f);
    EXPECT_TRUE(curtain->IsClose());
}

} // namespace
