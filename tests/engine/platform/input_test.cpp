/*
 * Feeds key, mouse, finger and window events into the input state and checks what a game would
 * read in each frame. BeginFrame opens a frame: it drops the edges and notices of the last one and
 * moves the touches on, so events must come after it and reads after them. The left mouse button
 * is also reported as a touch, next to the real fingers. A touch shows one phase per frame, so an
 * end that comes too early is held back until the next frame.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
namespace Keys = Engine::Keys;
using Engine::MouseButton;
using Engine::TouchPhase;

// The three readings of a key compared as one value, so that a failure shows them together.
struct KeyState {
    bool down, held, up;

    friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState Read(const Input& input, int code)
{
    return {input.KeyDown(code), input.Key(code), input.KeyUp(code)};
}

// Lets GoogleTest print the readings in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, const KeyState& s)
{
    return out << "down " << s.down << " held " << s.held << " up " << s.up;
}

TEST(Input, KeyEdgesLastOneFrame)
{
    enum class Event { None, Press, Release, PressAndRelease, Repeat };

    // The state carries over from row to row, so the order matters. A repeat while the key is held
    // gives no second down edge, and a press and release within one frame shows both edges
    // although the key is no longer held.
    const struct {
        Event event;
        KeyState after;
    } frames[] = {
        {Event::None, {false, false, false}},          {Event::Press, {true, true, false}},
        {Event::None, {false, true, false}},           {Event::Repeat, {false, true, false}},
        {Event::Release, {false, false, true}},        {Event::None, {false, false, false}},
        {Event::PressAndRelease, {true, false, true}}, {Event::None, {false, false, false}},
    };

    Input input;
    int frame = 0;
    for (const auto& f : frames) {
        input.BeginFrame();
        // A repeat arrives through the same call as a press; what sets it apart is that the key is
        // already held.
        if (f.event == Event::Press || f.event == Event::PressAndRelease || f.event == Event::Repeat) {
            input.PressKey('w');
        }
        if (f.event == Event::Release || f.event == Event::PressAndRelease) {
            input.ReleaseKey('w');
        }
        EXPECT_EQ(Read(input, 'w'), f.after) << "frame " << frame;
        EXPECT_EQ(Read(input, 'a'), (KeyState{false, false, false})) << "frame " << frame;
        ++frame;
    }
}

TEST(Input, TheLeftButtonIsTouchZero)
{
    Input input;
    input.BeginFrame();
    input.PressMouse(MouseButton::Left, {10, 20});
    input.MoveMouse({12, 22});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    // A touch that begins and moves in one frame reports its beginning, at the latest position.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(12, 22));
    EXPECT_TRUE(input.MouseButtonDown(MouseButton::Left));

    // With no new event the touch goes from Began to Stationary, and the button keeps its held
    // state but loses its down edge.
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.MouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Left));
    input.MoveMouse({30, 40});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);

    input.BeginFrame();
    // The release brings its own position, and the ended touch takes it over from the last move.
    input.ReleaseMouse(MouseButton::Left, {31, 41});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(31, 41));
    EXPECT_TRUE(input.MouseButtonUp(MouseButton::Left));

    // An ended touch stays readable for the rest of its frame and is gone after the next
    // BeginFrame.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // Moving without the button is no touch.
    input.MoveMouse({5, 5});
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 5));
}

TEST(Input, ATapPressedAndLiftedInOneFrameBeginsThenEndsInTheNext)
{
    // A quick click on a slow frame: both events arrive in one pump.
    Input input;
    input.BeginFrame();
    input.PressMouse(MouseButton::Left, {10, 20});
    input.ReleaseMouse(MouseButton::Left, {11, 21});
    input.FingerDown(3, {50, 50});
    input.FingerUp(3, {52, 52});
    ASSERT_EQ(input.TouchCount(), 2);
    // The lifts are already known here, yet both touches still report Began, so code that waits
    // for a beginning does not miss the tap.
    for (const Engine::Touch& touch : input.Touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Began) << "finger " << touch.fingerId;
    }
    // The position is already that of the release, even though the end is not reported yet.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(11, 21));
    // The mouse button has no such delay: both of its edges show in the same frame, as with a key.
    EXPECT_TRUE(input.MouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.MouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.MouseButtonHeld(MouseButton::Left));

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // BeginFrame itself delivers the ends it held back, with no further event.
    for (const Engine::Touch& touch : input.Touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Ended) << "finger " << touch.fingerId;
    }
    // Moving the mouse after the release is no touch.
    input.MoveMouse({40, 40});
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(11, 21));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, ASecondTapOfTheSameFingerInOneFrameBeginsInTheNext)
{
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {10, 10});
    input.FingerUp(1, {10, 10});
    // The first tap of this finger has not reported its end, so the second waits for the next
    // frame. The move that follows belongs to the waiting tap, which is why it begins at (25, 25)
    // and the first one stays at (10, 10).
    input.FingerDown(1, {20, 20});
    input.FingerMove(1, {25, 25});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(10, 10)) << "the first tap keeps where it was";

    input.BeginFrame();
    // For one frame the list holds two touches with the same finger id: the old one ending and the
    // new one beginning.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[1].position, glm::vec2(25, 25));
    // The second tap is lifted in the frame it began, so its end is held back once more and comes
    // a frame later at (26, 26).
    input.FingerUp(1, {26, 26});
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(26, 26));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, OtherButtonsAndFingersKeepTheirOwnState)
{
    Input input;
    input.BeginFrame();
    input.PressMouse(MouseButton::Right, {1, 1});
    input.FingerDown(1, {100, 100});
    input.FingerDown(2, {200, 200});
    input.PressMouse(MouseButton::Left, {3, 3});
    // Four presses make three touches, because the right button does not count as one. The list is
    // in order of arrival, so the mouse's finger 0 comes last.
    ASSERT_EQ(input.TouchCount(), 3);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[2].fingerId, 0);
    EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Right));

    input.BeginFrame();
    input.FingerUp(1, {101, 101});
    input.FingerMove(2, {210, 210});
    // Finger 7 never went down. Its move must neither create a touch nor disturb the others.
    input.FingerMove(7, {0, 0});
    input.ReleaseMouse(MouseButton::Right, {1, 1});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[2].phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.MouseButtonUp(MouseButton::Right));
    EXPECT_TRUE(input.MouseButtonHeld(MouseButton::Left));

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Once finger 1 is gone, finger 2 moves up to index 0. Follow a touch by its finger id, since
    // its index can change between frames.
    EXPECT_EQ(input.Touches()[0].fingerId, 2);
}

TEST(Input, FrameNoticesClearButAQuitRequestStays)
{
    Input input;
    input.BeginFrame();
    input.Scroll({0, 1});
    input.Scroll({0.5f, 2});
    input.AddText("a");
    input.AddText("é中");
    input.NotifyResize({800, 600});
    input.NotifyFocus(false);
    input.RequestQuit();
    // Scrolling adds up within a frame: 0 + 0.5 across and 1 + 2 down the other axis. Typed text
    // is joined in the same way.
    EXPECT_EQ(input.Wheel(), glm::vec2(0.5f, 3));
    EXPECT_EQ(input.Text(), "aé中");
    EXPECT_EQ(input.Resized(), glm::ivec2(800, 600));
    // The result is optional: false means that the focus was lost in this frame, while no value
    // means that nothing changed.
    EXPECT_EQ(input.FocusChanged(), false);

    input.BeginFrame();
    EXPECT_EQ(input.Wheel(), glm::vec2(0));
    EXPECT_EQ(input.Text(), "");
    EXPECT_EQ(input.Resized(), std::nullopt);
    EXPECT_EQ(input.FocusChanged(), std::nullopt);
    EXPECT_TRUE(input.QuitRequested());
}

TEST(Input, LosingTheFocusReleasesWhatIsHeld)
{
    Input input;
    input.BeginFrame();
    input.PressKey(Keys::F1);
    input.PressMouse(MouseButton::Left, {10, 10});
    input.PressMouse(MouseButton::Right, {10, 10});
    input.FingerDown(1, {50, 50});
    // A new frame clears the down edges and lets the first touches get past Began, so they can end
    // at once when the focus goes.
    input.BeginFrame();
    input.FingerDown(2, {70, 70}); // began in this very frame

    // No release events are sent here. The loss of focus alone must let go of the key, both
    // buttons and the fingers.
    input.NotifyFocus(false);
    EXPECT_FALSE(input.Key(Keys::F1));
    EXPECT_TRUE(input.KeyUp(Keys::F1));
    EXPECT_FALSE(input.MouseButtonHeld(MouseButton::Left));
    EXPECT_TRUE(input.MouseButtonUp(MouseButton::Right));
    ASSERT_EQ(input.TouchCount(), 3);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended) << "the mouse's finger";
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[2].phase, TouchPhase::Began) << "a touch reports its beginning first";

    input.BeginFrame();
    // The two touches that ended last frame are gone; the one left is finger 2, whose end was held
    // back.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // Gaining the focus releases nothing.
    input.PressKey(Keys::F1);
    input.NotifyFocus(true);
    EXPECT_TRUE(input.Key(Keys::F1));
}

} // namespace
