/*
 * Opens a window, starts the render device on it and turns drawn canvases into images and PNG
 * files. Open must succeed before DrawCanvases, which uses the window and its stored size; Close
 * undoes Open, and the destructor calls it.
 */
#include "support/offscreen_picture.h"

#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"

#include <filesystem>

namespace Testing {

OffscreenPicture::~OffscreenPicture()
{
    Close();
}

bool OffscreenPicture::Open(int width, int height, std::string* reason)
{
    // A second Open first tears down the earlier window and device.
    Close();
    mWindow = Engine::Window::Open({.size = {width, height}}, reason);
    if (mWindow == nullptr) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    Engine::Shader::ResetAll();
    Engine::RenderSettings::Reset();
    Engine::RenderDevice::Instance().Start(*mWindow);
    return true;
}

void OffscreenPicture::Close()
{
    if (mWindow == nullptr) {
        return;
    }
    // The device stops while the window it was started on still exists.
    Engine::RenderDevice::Instance().Stop();
    Engine::Shader::ResetAll();
    mWindow.reset();
}

Engine::FrameImage OffscreenPicture::DrawCanvases(const std::string& name, glm::vec4 clear)
{
    Engine::UiRebuildQueue::PerformUpdate();
    auto& device = Engine::RenderDevice::Instance();
    device.SetTarget(nullptr, mWidth, mHeight);
    device.Clear(true, true, clear);
    Engine::DrawOverlayCanvases();
    Engine::FrameImage image = mWindow->ReadPixels();
    Save(image, name);
    return image;
}

void OffscreenPicture::Save(const Engine::FrameImage& image, const std::string& name)
{
    const auto folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
    Engine::Files::CreateFolders(folder);
    Engine::SavePng(image, folder / (name + ".png"));
}

glm::ivec4 OffscreenPicture::Pixel(const Engine::FrameImage& image, int x, int y)
{
    // Four bytes per pixel, rows one after another: in an image 10 wide, x 3, y 2 starts at byte
    // 92. The coordinates must lie inside the image.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

} // namespace Testing
