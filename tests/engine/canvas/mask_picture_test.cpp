#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/ui_texture.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/offscreen_picture.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Handle;
using Engine::Image;
using Engine::Node;

constexpr glm::ivec2 kScreen{400, 300};

/// A white disc on a clear square, the shape a round mask takes.
std::shared_ptr<const Engine::Sprite> Disc()
{
    constexpr int size = 64;
    auto texture = std::make_shared<Engine::UiTexture>("disc", size, size);
    auto& pixels = texture->MutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 fromCentre = glm::vec2(x, y) + 0.5f - glm::vec2(size * 0.5f);
            const auto at = (static_cast<std::size_t>(y) * size + x) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            pixels[at + 3] = glm::length(fromCentre) <= size * 0.5f ? 255 : 0;
        }
    }
    texture->Touch();
    return std::make_shared<Engine::Sprite>(*Engine::Sprite::WholeTexture(texture, glm::vec4(0.0f)));
}

/// Shaped masks drawn into an offscreen window; the picture is saved under the build folder to be looked at.
class RoundMaskPictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        std::string error;
        if (!picture.Open(kScreen.x, kScreen.y, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        const glm::ivec2 drawable = picture.Window().DrawableSize();
        Engine::Screen::SetSize(drawable.x, drawable.y);
        root = Node::Create("Canvas");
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

    /// An image of a colour centred `center` from its parent's centre.
    static Handle<Image> Square(Handle<Node> parent, glm::vec2 center, float side, glm::vec4 color)
    {
        auto node = Node::Create("square", parent);
        auto rect = node->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({side, side});
        rect->SetAnchoredPosition(center);
        auto image = node->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    /// A round mask of that diameter; its own disc shows only with `show`.
    static Handle<Node> RoundMask(Handle<Node> parent, glm::vec2 center, float diameter, bool show)
    {
        auto image = Square(parent, center, diameter, {0, 0, 1, 1});
        image->SetSprite(Disc());
        image->GetNode().AddComponent<Engine::Mask>()->SetShowMaskGraphic(show);
        return image->GetNode().Self();
    }

    static glm::ivec3 Pixel(const Engine::FrameImage& image, glm::ivec2 at)
    {
        return glm::ivec3(Testing::OffscreenPicture::Pixel(image, at.x, image.height - 1 - at.y));
    }

    Testing::OffscreenPicture picture;
    Handle<Node> root;
};

TEST_F(RoundMaskPictureTest, RoundMasksShowTheirChildrenOnlyInsideTheirShapeNestedByDepth)
{
    // Screen pixels, the origin at the lower left; the canvas's centre is (200, 150).
    Square(root, {0, 0}, 400, {0.1f, 0.1f, 0.1f, 1});
    // An outer disc of radius 80 at (140, 150) holds red, and an inner disc of radius 40 at (200, 150) green.
    auto outer = RoundMask(root, {-60, 0}, 160, false);
    Square(outer, {0, 0}, 200, {1, 0, 0, 1});
    auto inner = RoundMask(outer, {60, 0}, 80, false);
    Square(inner, {0, 0}, 200, {0, 1, 0, 1});
    // A disc of radius 30 at (230, 150) after them, shown (blue) under a yellow square whose corners poke out of
    // it: where it overlaps the others, the stencil they raised must be gone again.
    auto after = RoundMask(root, {30, 0}, 60, true);
    Square(after, {0, 0}, 56, {1, 1, 0, 1});

    const Engine::FrameImage image = picture.DrawCanvases("canvas_round_masks", {1, 0, 1, 1});

    const glm::ivec3 background{26, 26, 26};
    const glm::ivec3 red{255, 0, 0};
    const glm::ivec3 green{0, 255, 0};
    const glm::ivec3 yellow{255, 255, 0};

    const struct {
        const char* where;
        glm::ivec2 at;
        glm::ivec3 color;
    } cases[] = {
        {"inside the outer disc", {100, 150}, red},
        {"near the outer disc's edge", {140, 225}, red},
        {"in the outer mask's corner, outside its disc", {70, 80}, background},
        {"inside both discs", {180, 150}, green},
        {"in the green square but outside the inner disc", {110, 150}, red},
        {"inside the later disc where the inner one was", {215, 150}, yellow},
        {"in the yellow square's corner, outside the later disc", {255, 175}, background},
    };

    for (const auto& c : cases) {
        const glm::ivec3 pixel = Pixel(image, c.at);
        EXPECT_LE(glm::abs(pixel - c.color).x + glm::abs(pixel - c.color).y + glm::abs(pixel - c.color).z, 6)
            << c.where << ": " << pixel.x << "," << pixel.y << "," << pixel.z;
    }
}

} // namespace
