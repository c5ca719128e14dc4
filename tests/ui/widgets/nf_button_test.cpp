/*
 * Drives a button with simulated mouse input and checks its hold and end-of-press notices, press
 * scaling, click sound and pointer handlers. Mouse events are queued on the shared input, then a
 * step runs one world frame of 0.1 s that handles them. The press handler records the frame number
 * with the kind of notice, so a test states its expectation as text such as "4:hold". Input and
 * clock outlive a test, so the teardown puts them back.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/platform/input.h"
#include "support/log_watch.h"
#include "ui/widgets/nf_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::MouseButton;

/// A 200 x 100 button in the middle of the screen, driven by the mouse through the input and a real frame each
/// step, 0.1 s a frame.
class NFButtonTest : public Testing::CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // A fixed frame time makes the frame numbers and scales below exact, whatever the speed of
        // the machine.
        Engine::Clock::Main().SetInjectedFrameTime(0.1);
        auto node = Panel("button", root, {0, 0}, {200, 100});
        button = node->AddComponent<NFButton>();
        button->AddOnPress(NFButton::PressEvetnDelegate::Slot::FromClosure(
            [this](Engine::PointerEventData* data, NFButton& pressed, bool held) {
                EXPECT_EQ(&pressed, button.Get());
                EXPECT_EQ(data == nullptr, held) << "the hold carries no event data, the end of a press does";
                presses.push_back(std::to_string(frame) + (held ? ":hold" : ":end"));
            }));
        Update();
    }

    // The mouse is released away from the button, since a test may stop with it still down. The
    // injected time and the time scale are put back as well, because the main clock is shared with
    // other tests.
    void TearDown() override
    {
        Engine::Input::Main().BeginFrame();
        Engine::Input::Main().ReleaseMouse(MouseButton::Left, At({0, 400}));
        Engine::Input::Main().BeginFrame();
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::Clock::Main().SetTimeScale(1.0f);
        CanvasTest::TearDown();
    }

    // The counter goes up first, so a notice sent during the frame carries that frame's number.
    // BeginFrame comes last: the press or release made before the step must still be visible while
    // the world frame runs.
    void Step()
    {
        ++frame;
        Engine::World::Instance().RunFrame();
        Engine::Input::Main().BeginFrame();
    }

    void PressAt(glm::vec2 point)
    {
        Engine::Input::Main().PressMouse(MouseButton::Left, At(point));
        Step();
    }

    void MoveTo(glm::vec2 point)
    {
        Engine::Input::Main().MoveMouse(At(point));
        Step();
    }

    void ReleaseAt(glm::vec2 point)
    {
        Engine::Input::Main().ReleaseMouse(MouseButton::Left, At(point));
        Step();
    }

    void Hold(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    float Scale() const { return button->GetNode().LocalScale().x; }

    Engine::Handle<NFButton> button;
    std::vector<std::string> presses;
    int frame = 0;
};

TEST_F(NFButtonTest, HoldingNotifiesOnceAtTheHoldTimeAndTheReleaseEndsThePress)
{
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    PressAt({0, 0}); // frame 1: 0.1 s pressed
    Hold(6);         // 0.4 s is the first reading at or past 0.33 s, in frame 4
    // The press takes frame 1 and the hold frames 2 to 7, so the release falls in frame 8.
    ReleaseAt({0, 0});
    EXPECT_EQ(presses, (std::vector<std::string>{"4:hold", "8:end"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(NFButtonTest, ATapShorterThanTheHoldOnlyEndsThePress)
{
    PressAt({0, 0});
    Hold(1);
    ReleaseAt({0, 0});
    EXPECT_EQ(presses, (std::vector<std::string>{"3:end"}));
}

TEST_F(NFButtonTest, AtTimeScaleZeroNoHoldComesButThePressEffectRunsOnRealTime)
{
    Engine::Clock::Main().SetTimeScale(0.0f);
    PressAt({0, 0});
    // The effect shrinks the button from 1 to 0.95 in 0.2 s, so one frame of 0.1 s brings it
    // halfway, to 0.975. The hold timer runs on scaled time and stays at zero, however many frames
    // pass.
    EXPECT_NEAR(Scale(), 0.975f, 1e-5f);
    Hold(1);
    EXPECT_FLOAT_EQ(Scale(), 0.95f) << "0.2 s of real time";
    Hold(10);
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(button->IsPressing());
    ReleaseAt({0, 0});
    EXPECT_EQ(presses, (std::vector<std::string>{"13:end"}));
}

TEST_F(NFButtonTest, LeavingTheButtonDropsAPressBeforeItsHoldAndEndsAHeldOne)
{
    // With one held frame the pointer leaves in frame 3, at 0.3 s, short of the 0.33 s hold. With
    // four it leaves in frame 6 and the mouse is released in frame 7, so the cancel setting
    // decides which of the two ends the press.
    const struct {
        const char* name;
        int heldFrames;
        bool cancelOnExit;
        std::vector<std::string> expected;
    } cases[] = {
        {"left early", 1, true, {}},
        {"left early, no cancel", 1, false, {}},
        {"left after the hold", 4, true, {"4:hold", "6:end"}},
        {"left after the hold, no cancel", 4, false, {"4:hold", "7:end"}},
    };

    for (const auto& c : cases) {
        presses.clear();
        frame = 0;
        button->SetIsCanclePressWhenPointerExit(c.cancelOnExit);
        PressAt({0, 0});
        Hold(c.heldFrames);
        MoveTo({0, 300});
        ReleaseAt({0, 300});
        EXPECT_EQ(presses, c.expected) << c.name;
        // Three more frames, 0.3 s, let the 0.2 s return effect finish before the next case
        // presses again.
        Hold(3);
    }
}

TEST_F(NFButtonTest, APressDropsSilentlyWhenTheButtonIsDisabledOrMadeInert)
{
    PressAt({0, 0});
    button->SetEnabled(false);
    Hold(5);
    // The mouse is still down, but enabling the button does not bring the dropped press back: five
    // more frames, 0.5 s, would otherwise be enough for a hold.
    button->SetEnabled(true);
    Hold(5);
    EXPECT_TRUE(presses.empty()) << "no hold without a finger on the button";
    ReleaseAt({0, 0});
    EXPECT_TRUE(presses.empty());

    PressAt({0, 0});
    button->SetInteractable(false);
    Hold(5);
    button->SetInteractable(true);
    Hold(5);
    ReleaseAt({0, 0});
    EXPECT_TRUE(presses.empty());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(NFButtonTest, ReleasingDuringThePressEffectReturnsFromWhereItStandsInTwoTenths)
{
    PressAt({0, 0});
    EXPECT_NEAR(Scale(), 0.975f, 1e-5f);
    // The time is fixed and not scaled to the distance: 0.025 is left to cover, and half of it is
    // done after 0.1 s.
    ReleaseAt({0, 0}); // the return starts from 0.975 and still takes 0.2 s
    EXPECT_NEAR(Scale(), 0.9875f, 1e-5f);
    Hold(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(NFButtonTest, TheClickSoundIsAskedForAtEachReleaseOrOnlyTheFirst)
{
    // The sound table of this test has no row 7, so each request shows as the sound manager's complaint.
    Testing::LogWatch::Current().Expect("[7]");
    Testing::LogWatch::Current().Expect("key 7");
    button->SetUseClickSound(true);
    button->SetClickSoundAssetID(7);
    PressAt({0, 0});
    ReleaseAt({0, 300}); // released off the button: no click, but the sound belongs to the release
    PressAt({0, 0});
    ReleaseAt({0, 0});
    EXPECT_EQ(Testing::LogWatch::Current().Count("[7]"), 2);

    // The option is turned on after two sounds, and those earlier ones count, so this release asks
    // for none.
    button->SetIsEffectOnlyOnce(true);
    PressAt({0, 0});
    ReleaseAt({0, 0});
    EXPECT_EQ(Testing::LogWatch::Current().Count("[7]"), 2) << "it has played once already";
    EXPECT_TRUE(button->HasPlayClickSound());
}

TEST_F(NFButtonTest, PointerHandlersHearTheButtonOnlyWhileItIsInteractable)
{
    std::vector<std::string> heard;
    const auto record = [&](const char* name) {
        return NFButton::PointerEventDelegate::Slot::FromClosure(
            [&heard, name](Engine::PointerEventData&, NFButton&) { heard.emplace_back(name); });
    };
    const auto enter = record("enter");
    button->AddOnPointerEnter(enter);
    // The same slot is added twice but heard once, so repeated handlers are not stacked.
    button->AddOnPointerEnter(enter);
    button->AddOnPointerDown(record("down"));
    button->AddOnPoinwerUp(record("up"));
    button->AddOnPointerExit(record("exit"));
    // An empty slot is accepted and must not disturb the exit handler added before it.
    button->AddOnPointerExit({});
    // The pointer arrives and presses in one frame, and enter is reported before down.
    PressAt({0, 0});
    ReleaseAt({0, 0});
    MoveTo({0, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    heard.clear();
    button->SetInteractable(false);
    PressAt({0, 0});
    ReleaseAt({0, 0});
    MoveTo({0, 300});
    EXPECT_TRUE(heard.empty());
}

} // namespace
