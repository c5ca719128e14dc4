/*
 * Turns window events into a per-frame picture of keys, mouse buttons and touches. `BeginFrame`
 * comes first, then the event calls, then the game's reads; an edge fed before `BeginFrame` is
 * cleared by it. The left mouse button also drives a touch, and taps too quick for one frame are
 * spread over later ones through `endsNextFrame` and `mLaterPresses`. Nothing here locks, so
 * feeding and reading belong on one thread.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <utility>

namespace Engine {

Input& Input::Main()
{
    static Input input;
    return input;
}

namespace {

constexpr int kMouseFinger = 0;

} // namespace

void Input::BeginFrame()
{
    mKeysDown.clear();
    mKeysUp.clear();
    for (ButtonState& button : mButtons) {
        button.down = false;
        button.up = false;
    }
    mWheel = glm::vec2(0.0f);
    mText.clear();
    mResized.reset();
    mFocusChanged.reset();
    // Ended touches go before the loop below marks new ones. The other way round, a quick tap
    // would be erased before anyone saw its end.
    std::erase_if(mTouches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : mTouches) {
        touch.phase = touch.endsNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
        touch.endsNextFrame = false;
    }
    // Taps that came while the same finger's tap of the last frame was still to end; one more tap of the same
    // finger waits again.
    const std::vector<LaterPress> later = std::exchange(mLaterPresses, {});
    for (const LaterPress& press : later) {
        FingerDown(press.fingerId, press.position);
        if (press.lifted) {
            FingerUp(press.fingerId, press.position);
        }
    }
}

void Input::Reset()
{
    *this = Input();
}

void Input::PressKey(int code)
{
    // A key already held (auto-repeat) does not go down again.
    if (mKeysHeld.insert(code).second) {
        mKeysDown.insert(code);
    }
}

void Input::ReleaseKey(int code)
{
    // A release of a key that is not held makes no edge, so a real release that arrives after a
    // focus loss is not reported twice.
    if (mKeysHeld.erase(code) > 0) {
        mKeysUp.insert(code);
    }
}

void Input::MoveMouse(glm::vec2 position)
{
    mMousePosition = position;
    // Only a drag with the left button moves the finger; plain hovering makes no touch.
    if (mButtons[Index(MouseButton::Left)].held) {
        FingerMove(kMouseFinger, position);
    }
}

void Input::PressMouse(MouseButton button, glm::vec2 position)
{
    mMousePosition = position;
    ButtonState& state = mButtons[Index(button)];
    // A repeated press makes no second edge and no second touch, but the position above is still
    // taken.
    if (state.held) {
        return;
    }
    state.held = true;
    state.down = true;
    if (button == MouseButton::Left) {
        FingerDown(kMouseFinger, position);
    }
}

void Input::ReleaseMouse(MouseButton button, glm::vec2 position)
{
    mMousePosition = position;
    ButtonState& state = mButtons[Index(button)];
    if (!state.held) {
        return;
    }
    state.held = false;
    state.up = true;
    if (button == MouseButton::Left) {
        FingerUp(kMouseFinger, position);
    }
}

void Input::Scroll(glm::vec2 amount)
{
    mWheel += amount;
}

Touch* Input::FindTouch(int fingerId)
{
    const auto it = std::find_if(mTouches.begin(), mTouches.end(), [fingerId](const Touch& touch) {
        // Ended touches are passed over, so a finger that presses again in the frame it lifted
        // gets a new touch. The list can then hold two entries with the same id, one ended and one
        // begun.
        return touch.fingerId == fingerId && touch.phase != TouchPhase::Ended;
    });
    return it == mTouches.end() ? nullptr : &*it;
}

Input::LaterPress* Input::FindLaterPress(int fingerId)
{
    const auto it = std::find_if(mLaterPresses.rbegin(), mLaterPresses.rend(), [fingerId](const LaterPress& press) {
        return press.fingerId == fingerId && !press.lifted;
    });
    return it == mLaterPresses.rend() ? nullptr : &*it;
}

void Input::FingerDown(int fingerId, glm::vec2 position)
{
    if (Touch* touch = FindTouch(fingerId)) {
        if (touch->endsNextFrame) {
            mLaterPresses.push_back({fingerId, position, false});
        } else {
            // A second press without a lift between only moves the touch; its phase stays as it
            // is.
            touch->position = position;
        }
        return;
    }
    mTouches.push_back({fingerId, position, TouchPhase::Began});
}

void Input::FingerMove(int fingerId, glm::vec2 position)
{
    // A waiting press is asked first: the finger's visible touch has already been lifted, and
    // moving it would shift a finished tap.
    if (LaterPress* press = FindLaterPress(fingerId)) {
        press->position = position;
        return;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    // A touch that began in this frame reports that first.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void Input::FingerUp(int fingerId, glm::vec2 position)
{
    // The lift belongs to the waiting press if there is one; `BeginFrame` then replays both the
    // press and the lift.
    if (LaterPress* press = FindLaterPress(fingerId)) {
        press->position = position;
        press->lifted = true;
        return;
    }
    if (Touch* touch = FindTouch(fingerId)) {
        touch->position = position;
        if (touch->phase == TouchPhase::Began) {
            touch->endsNextFrame = true;
        } else {
            // A touch that began in an earlier frame can end at once, since its beginning has been
            // reported.
            touch->phase = TouchPhase::Ended;
        }
    }
}

void Input::AddText(std::string_view utf8)
{
    mText.append(utf8);
}

void Input::RequestQuit()
{
    mQuitRequested = true;
}

void Input::NotifyResize(glm::ivec2 drawableSize)
{
    mResized = drawableSize;
}

void Input::NotifyFocus(bool focused)
{
    mFocusChanged = focused;
    if (focused) {
        return;
    }
    // Releases that happen while another window has the focus never reach this one: what is held now is let go,
    // or a stick or a key would stay held until the same button or key is pressed again here.
    const std::vector<int> keys(mKeysHeld.begin(), mKeysHeld.end());
    for (const int code : keys) {
        ReleaseKey(code);
    }
    for (std::size_t button = 0; button < mButtons.size(); ++button) {
        // Buttons not held are ignored there. Releasing the left one also lifts finger 0, and the
        // loop below leaves that touch in the same state.
        ReleaseMouse(static_cast<MouseButton>(button), mMousePosition);
    }
    for (Touch& touch : mTouches) {
        if (touch.phase == TouchPhase::Began) {
            touch.endsNextFrame = true;
        } else {
            touch.phase = TouchPhase::Ended;
        }
    }
    for (LaterPress& press : mLaterPresses) {
        // Marked rather than dropped, so the next `BeginFrame` still reports the tap but leaves no
        // finger held.
        press.lifted = true;
    }
}

} // namespace Engine
