#pragma once

#include "engine/base/files.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace Testing {

/// An offscreen GL context of a small size, with the render device started on it. Tests that draw call
/// `SKIP_WITHOUT_GL()` first.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        window = Engine::Window::Open({.size = {kWidth, kHeight}}, &windowError);
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::Screen::SetSize(kWidth, kHeight);
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Start(*window);
        }
    }

    void TearDown() override
    {
        Engine::RenderDevice::Instance().Stop();
        Engine::Shader::ResetAll();
        window.reset();
    }

    /// An orthographic view from 5 units before the origin, down +z, that the unit square around the origin fills.
    static Engine::DrawView FacingUnitSquare()
    {
        Engine::DrawView view;
        view.view =
            glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        view.projection = glm::ortho(-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 20.0f);
        view.cameraPosition = {0, 0, -5};
        return view;
    }

    /// The window's pixel at (x, y), y counted from the bottom.
    glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    /// Saves what was drawn under the build folder, to be looked at.
    void Save(const Engine::FrameImage& image, const std::string& name) const
    {
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (name + ".png"));
    }

    std::unique_ptr<Engine::Window> window;
    std::string windowError;
};

#define SKIP_WITHOUT_GL()                                                                                              \
    if (window == nullptr) {                                                                                           \
        GTEST_SKIP() << "No GL context here: " << windowError;                                                         \
    }

/// Colours compared channel by channel within a tolerance.
#define EXPECT_COLOR_NEAR(actual, expected, tolerance)                                                                 \
    do {                                                                                                               \
        const glm::ivec4 a_ = (actual);                                                                                \
        const glm::ivec4 e_ = (expected);                                                                              \
        for (int c_ = 0; c_ < 4; ++c_) {                                                                               \
            EXPECT_LE(std::abs(a_[c_] - e_[c_]), (tolerance))                                                          \
                << "channel " << c_ << ": (" << a_.x << ", " << a_.y << ", " << a_.z << ", " << a_.w << ")";           \
        }                                                                                                              \
    } while (false)

} // namespace Testing
