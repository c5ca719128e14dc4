#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/live_counts.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The renderer's copy of UI pixels lives as long as the pixels: one upload while they are unchanged, a new one
// after they change, and none kept once they are gone and a frame is drawn.
TEST(CanvasUploads, AnUploadGoesWithItsPixels)
{
    Engine::DrawOverlayCanvases();
    const std::size_t before = Engine::LiveTextureCount();
    auto pixels = std::make_shared<Engine::UiTexture>("icon", 8, 4);
    std::weak_ptr<Engine::Texture> first = Engine::GpuTextureOf(pixels);
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(Engine::GpuTextureOf(pixels), first.lock());
    pixels->Touch();
    std::weak_ptr<Engine::Texture> second = Engine::GpuTextureOf(pixels);
    EXPECT_TRUE(first.expired()) << "changed pixels replace their upload";

    Engine::DrawOverlayCanvases();
    EXPECT_FALSE(second.expired()) << "live pixels keep their upload across frames";
    EXPECT_EQ(Engine::LiveTextureCount(), before + 1);
    pixels.reset();
    Engine::DrawOverlayCanvases();
    EXPECT_TRUE(second.expired()) << "the upload of pixels that are gone is let go";
    EXPECT_EQ(Engine::LiveTextureCount(), before);
}

} // namespace
