#pragma once

#include <string_view>

struct ImFont;

namespace Engine {

/// The immediate-mode layer that debug overlays draw with, on top of everything else in the frame. While anyone
/// holds it, each frame opens an overlay frame after the scene is drawn, so that `OnGui` hooks may call the toolkit,
/// and closes it in the debug pass, drawing what they built into the window. Input comes from `Input::Main()`, the
/// size from `Screen`, time from the world's clock. With no GL context the overlays run the same logic and draw
/// nothing. Main thread only.
class DebugGui {
public:
    /// Takes a hold; the first one adds the frame steps to the current world.
    static void Acquire();
    /// Gives a hold back; the last one removes the frame steps.
    static void Release();

    static int Holders();

    /// Makes sure the text font holds every character of `utf8` (beyond the common Chinese ones it always has);
    /// new characters rebuild the font before the next overlay frame.
    static void RequireGlyphs(std::string_view utf8);

    /// True while an overlay frame is open: toolkit calls are valid only then.
    static bool InFrame();

    /// The text font (WenQuanYi Micro Hei with the common Chinese characters), and a larger one for figures.
    static ImFont* TextFont();
    static ImFont* LargeFont();

    /// Pixel height of `TextFont`.
    static constexpr float TextFontSize = 18.0f;
    /// Pixel height of `LargeFont`.
    static constexpr float LargeFontSize = 24.0f;

    /// Draw commands handed to GL by the last closed frame (0 with no context).
    static int LastDrawCommands();

    /// Ends the toolkit's context; the next hold makes a new one. For tests and for the program's end.
    static void Shutdown();
};

} // namespace Engine
