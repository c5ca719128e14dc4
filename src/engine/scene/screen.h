#pragma once

namespace Engine {

/// The size in pixels of the surface the game draws to (the window's drawable, or the size asked for headless).
class Screen {
public:
    static int Width() { return sWidth; }

    static int Height() { return sHeight; }

    static void SetSize(int width, int height)
    {
        sWidth = width > 0 ? width : 1;
        sHeight = height > 0 ? height : 1;
    }

private:
    static inline int sWidth = 1334;
    static inline int sHeight = 750;
};

} // namespace Engine
