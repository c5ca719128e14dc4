#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/offscreen_picture.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace Testing {

/// An offscreen window of 256 x 128 pixels with an overlay canvas over it, one canvas unit a pixel, origin at the
/// window's centre. `Draw` lays out, draws on a magenta clear and reads the pixels back.
class WidgetPictureTest : public testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    void SetUp() override
    {
        EnsureTypesRegistered();
        std::string error;
        if (!picture.Open(kWidth, kHeight, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Screen::SetSize(kWidth, kHeight);
        root = Engine::Node::Create("Canvas");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        auto scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->scaleMode = Engine::ScaleMode::ConstantPixelSize;
        scaler->Apply();
    }

    void TearDown() override
    {
        Engine::World::Reset();
        picture.Close();
        Engine::Screen::SetSize(1334, 750);
    }

    static Engine::Handle<Engine::Node> Box(std::string name, Engine::Handle<Engine::Node> parent, glm::vec2 center,
                                            glm::vec2 size)
    {
        auto node = Engine::Node::Create(std::move(name), parent);
        auto rect = node->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return node;
    }

    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name, {1, 0, 1, 1}); }

    /// The pixel at a point given from the window's centre, y up.
    static glm::ivec4 Pixel(const Engine::FrameImage& image, glm::ivec2 fromCentre)
    {
        const int x = kWidth / 2 + fromCentre.x;
        const int y = kHeight / 2 + fromCentre.y;
        return OffscreenPicture::Pixel(image, x, image.height - 1 - y);
    }

    /// A texture of one colour, or of two halves (left and right) when `right` is given.
    static std::shared_ptr<Engine::UiTexture> Texture(int width, int height, glm::u8vec4 left,
                                                      std::optional<glm::u8vec4> right = {})
    {
        auto texture = std::make_shared<Engine::UiTexture>("art", width, height);
        auto& pixels = texture->MutablePixels();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::u8vec4 colour = right && x >= width / 2 ? *right : left;
                for (int c = 0; c < 4; ++c) {
                    pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = colour[c];
                }
            }
        }
        texture->Touch();
        return texture;
    }

    OffscreenPicture picture;
    Engine::Handle<Engine::Node> root;
};

/// Channels compared within a tolerance.
inline bool Near(glm::ivec4 actual, glm::ivec4 expected, int tolerance = 3)
{
    for (int c = 0; c < 4; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

/// A pixel as text, for failure messages.
inline std::string Show(glm::ivec4 c)
{
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ", " +
           std::to_string(c.w) + ")";
}

} // namespace Testing
