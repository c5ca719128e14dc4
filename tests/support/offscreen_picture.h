#pragma once

#include "engine/platform/window.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Testing {

/// A hidden window with a started render device, for tests that draw the overlay canvases and look at the pixels.
/// Pictures are saved under build/pictures so that a developer can open them.
class OffscreenPicture {
public:
    OffscreenPicture() = default;
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;
    ~OffscreenPicture();

    /// Opens the window and starts the device; false, with the reason, where this machine has no GL context.
    bool Open(int width, int height, std::string* reason);
    /// Stops the device and closes the window; the destructor does it too.
    void Close();

    bool IsOpen() const { return mWindow != nullptr; }

    Engine::Window& Window() const { return *mWindow; }

    /// Lays out the canvases, clears to `clear`, draws every overlay canvas, reads the frame back and saves it as
    /// build/pictures/<name>.png.
    Engine::FrameImage DrawCanvases(const std::string& name, glm::vec4 clear = {0.2f, 0.3f, 0.4f, 1});

    /// Saves a frame as build/pictures/<name>.png.
    static void Save(const Engine::FrameImage& image, const std::string& name);
    /// The pixel at column x and row y, counted from the top left.
    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int y);

private:
    std::unique_ptr<Engine::Window> mWindow;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace Testing
