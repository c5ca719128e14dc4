#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

/// Key codes of `Input`. Printable keys are their lower-case ASCII codes ('w', '1', ' '), so a key is named by its
/// character; the rest follow.
namespace Keys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
inline constexpr int Up = 256;
inline constexpr int Down = 257;
inline constexpr int Left = 258;
inline constexpr int Right = 259;
inline constexpr int Insert = 260;
inline constexpr int Home = 261;
inline constexpr int End = 262;
inline constexpr int PageUp = 263;
inline constexpr int PageDown = 264;
inline constexpr int LeftShift = 265;
inline constexpr int RightShift = 266;
inline constexpr int LeftControl = 267;
inline constexpr int RightControl = 268;
inline constexpr int LeftAlt = 269;
inline constexpr int RightAlt = 270;
/// F1 to F12 are F1 + 0 to F1 + 11.
inline constexpr int F1 = 280;
} // namespace Keys

enum class MouseButton : std::uint8_t { Left, Right, Middle };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

/// One finger on the screen. The left mouse button is finger 0; real fingers count from 1.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
    /// Lifted in the frame it began: it reports Began now and Ended in the next frame, so a quick tap is not lost.
    /// The same finger pressing again in that frame begins a new touch in the next one.
    bool endsNextFrame = false;
};

/// The input of one frame. The window's event pump feeds it; tests feed it through the same calls.
///
/// Positions are in pixels of the drawable with the origin at the bottom-left pixel and y upward, as the camera's
/// screen-to-world ray expects: the top-left pixel of a 1334x750 screen is (0, 749).
///
/// "Down" and "Up" are edges of the frame: they hold from the event until the next `BeginFrame`. A key pressed and
/// released within one frame reads as down and up in that frame, and not as held.
class Input {
public:
    /// The input the program's window feeds and the game reads.
    static Input& Main();

    /// Starts a frame: forgets this frame's edges, the wheel, the text and the resize and focus notices, drops
    /// ended touches and marks the others stationary. Held keys and buttons stay held. The quit request stays.
    void BeginFrame();
    /// Forgets everything, the quit request, held keys and buttons and touches included: a new run of the game
    /// begins with what its own window reports.
    void Reset();

    void PressKey(int code);
    void ReleaseKey(int code);
    void MoveMouse(glm::vec2 position);
    void PressMouse(MouseButton button, glm::vec2 position);
    void ReleaseMouse(MouseButton button, glm::vec2 position);
    /// Positive y scrolls away from the user (up), positive x to the right; several events in a frame add up.
    void Scroll(glm::vec2 amount);
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);
    /// Typed text (UTF-8) for text fields, appended in order.
    void AddText(std::string_view utf8);
    void RequestQuit();
    void NotifyResize(glm::ivec2 drawableSize);
    /// Losing the focus releases every held key, button and finger, in this frame.
    void NotifyFocus(bool focused);

    /// Pressed in this frame.
    bool KeyDown(int code) const { return mKeysDown.contains(code); }

    /// Held now.
    bool Key(int code) const { return mKeysHeld.contains(code); }

    /// Released in this frame.
    bool KeyUp(int code) const { return mKeysUp.contains(code); }

    bool MouseButtonDown(MouseButton button) const { return mButtons[Index(button)].down; }

    bool MouseButtonHeld(MouseButton button) const { return mButtons[Index(button)].held; }

    bool MouseButtonUp(MouseButton button) const { return mButtons[Index(button)].up; }

    glm::vec2 MousePosition() const { return mMousePosition; }

    glm::vec2 Wheel() const { return mWheel; }

    /// The touches of this frame in the order they began, ended ones included.
    const std::vector<Touch>& Touches() const { return mTouches; }

    int TouchCount() const { return static_cast<int>(mTouches.size()); }

    const std::string& Text() const { return mText; }

    /// True from the window's close button (or `RequestQuit`) on; a frame does not clear it.
    bool QuitRequested() const { return mQuitRequested; }

    /// The new drawable size when the window changed size in this frame.
    std::optional<glm::ivec2> Resized() const { return mResized; }

    /// True when the window gained the focus in this frame, false when it lost it.
    std::optional<bool> FocusChanged() const { return mFocusChanged; }

private:
    struct ButtonState {
        bool down = false;
        bool held = false;
        bool up = false;
    };

    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

    /// A press of a finger that was already pressed and lifted in this frame, kept for the next frame so that
    /// each tap still reports its own beginning and end.
    struct LaterPress {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        bool lifted = false;
    };

    Touch* FindTouch(int fingerId);
    /// The latest later press of a finger that is not lifted yet, or null.
    LaterPress* FindLaterPress(int fingerId);

    std::unordered_set<int> mKeysDown;
    std::unordered_set<int> mKeysHeld;
    std::unordered_set<int> mKeysUp;
    std::array<ButtonState, 3> mButtons{};
    glm::vec2 mMousePosition{0.0f};
    glm::vec2 mWheel{0.0f};
    std::vector<Touch> mTouches;
    std::vector<LaterPress> mLaterPresses;
    std::string mText;
    bool mQuitRequested = false;
    std::optional<glm::ivec2> mResized;
    std::optional<bool> mFocusChanged;
};

} // namespace Engine
