#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace Engine {

class Input;
class X11ErrorGuard;

struct WindowOptions {
    std::string title = "Skyvault";
    /// The drawable size asked for; the window manager may give another, which `DrawableSize` reports.
    glm::ivec2 size{1334, 750};
    /// Creates no window, no GL context and starts no SDL video at all; the size is then the screen size reported.
    bool headless = false;
    bool vsync = false;
};

/// What the GL context offers, read once when it was made.
struct GraphicsInfo {
    std::string vendor;
    std::string renderer;
    std::string version;
    std::vector<std::string> extensions;
    /// Dedicated video memory in MB where the driver tells it.
    std::optional<int> memoryMb;

    bool HasExtension(std::string_view name) const;
};

/// Pixels in RGBA, 8 bits a channel, top row first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Writes the image as a PNG file; false with the reason in `error` when it cannot.
bool SavePng(const FrameImage& image, const std::filesystem::path& file, std::string* error = nullptr);

/// Reads "WxH" (as in `--size 1280x720`): two positive integers; nothing for anything else.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

/// A resizable SDL window with an OpenGL ES 3.0 context current on the calling thread, or, when headless, nothing
/// but a size. With no display and no SDL_VIDEODRIVER set, the window is made offscreen (Mesa's software renderer
/// serves then). Main thread only.
class Window {
public:
    /// The window, or nothing with `error` saying why: "no OpenGL ES 3.0 context: ..." when SDL or the driver
    /// cannot make one. A headless window never fails.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);

    /// The window opened last, until it closes; null before and after. The game has one.
    static Window* Main();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Headless() const { return mWindow == nullptr; }

    /// True once the window is gone from under the game: another program destroyed it or broke its connection to
    /// the display. It then swaps and reads nothing, and `PumpEvents` turns the loss into a quit request.
    bool Lost() const;

    /// The size in pixels that drawing covers, which is the screen size the game sees.
    glm::ivec2 DrawableSize() const;

    /// Feeds every pending window event to `input`: keys, mouse (the left button also as finger 0), fingers, wheel,
    /// text, resize, focus and the close button as a quit request. Call `input.BeginFrame()` before it each frame.
    /// A headless window has no events. A lost window logs why, once, and asks to quit.
    void PumpEvents(Input& input);

    /// Shows the frame drawn since the last swap.
    void Swap();

    void SetVsync(bool on);

    /// Fills the display at its own resolution, or goes back to a window of the size it had; the drawable size
    /// follows. A headless window only records the state. A refusal of the video driver is logged and changes
    /// nothing.
    void SetFullscreen(bool on);

    bool Fullscreen() const { return mFullscreen; }

    /// The pixels drawn since the last `Swap` (call it after drawing and before swapping), or an empty image when
    /// headless or lost.
    FrameImage ReadPixels() const;

    /// What the context offers; nothing when headless.
    const GraphicsInfo* Graphics() const { return mGraphics ? &*mGraphics : nullptr; }

private:
    Window() = default;

    /// Logs the display errors met since the last call and, once the window is lost, why (a single time); a lost
    /// window asks `input` to quit. True when lost.
    bool ReportLoss(Input& input);

    bool mVideoStarted = false;
    bool mFullscreen = false;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    glm::ivec2 mHeadlessSize{0};
    std::optional<GraphicsInfo> mGraphics;
    // Turns the display's errors about this window into `Lost` rather than an exit in the middle of a frame.
    std::unique_ptr<X11ErrorGuard> mErrorGuard;
    bool mLossReported = false;
    // SDL's ids of the fingers on the screen; a finger's id in `Input` is its index here plus one.
    std::vector<std::optional<std::int64_t>> mFingers;
};

} // namespace Engine
