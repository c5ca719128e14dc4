#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/camera_rendering.h"
#include "gl_fixture.h"

namespace {

TEST(RenderTexturePool, TemporariesNobodyAsksForAgainAreFreedAndBusyOnesStay)
{
    Engine::RenderTexture::ClearPool();
    constexpr int kIdle = 3;
    auto once = Engine::RenderTexture::GetTemporary(8, 8);
    const std::weak_ptr<Engine::RenderTexture> onceSeen = once;
    Engine::RenderTexture::ReleaseTemporary(once);
    once.reset();
    const std::weak_ptr<Engine::RenderTexture> busySeen = [] {
        auto busy = Engine::RenderTexture::GetTemporary(16, 16);
        Engine::RenderTexture::ReleaseTemporary(busy);
        return busy;
    }();

    // Frame by frame: is the one-off temporary still pooled after that many frames without a use?
    const struct {
        int frame;
        bool oncePooled;
    } frames[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}};

    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        // The busy temporary is asked for and given back each frame, as a blur's scratch image is.
        auto busy = Engine::RenderTexture::GetTemporary(16, 16);
        EXPECT_EQ(busy, busySeen.lock()) << "a temporary in use each frame is the same one";
        Engine::RenderTexture::ReleaseTemporary(busy);
        Engine::RenderTexture::ReleaseIdleTemporaries(kIdle);
        EXPECT_EQ(!onceSeen.expired(), f.oncePooled);
        EXPECT_EQ(Engine::RenderTexture::PooledCount(), f.oncePooled ? 2 : 1);
    }

    // One that somebody still holds leaves the pool but lives on with its holder.
    auto held = Engine::RenderTexture::GetTemporary(4, 4);
    Engine::RenderTexture::ReleaseTemporary(held);
    Engine::RenderTexture::ReleaseIdleTemporaries(0);
    Engine::RenderTexture::ReleaseIdleTemporaries(0);
    EXPECT_EQ(Engine::RenderTexture::PooledCount(), 0);
    EXPECT_EQ(held->Width(), 4);
    Engine::RenderTexture::ClearPool();
}

class UiUploadTest : public Testing::GlTest {};

TEST_F(UiUploadTest, UploadedUiPixelsLiveOnlyInTheUiTextureAndComeBackAfterALostContext)
{
    SKIP_WITHOUT_GL();
    auto source = std::make_shared<Engine::UiTexture>("green", 2, 2);
    for (std::size_t i = 0; i < source->MutablePixels().size(); i += 4) {
        source->MutablePixels()[i + 1] = 255;
        source->MutablePixels()[i + 3] = 255;
    }
    source->Touch();
    const auto drawn = [&](const std::shared_ptr<Engine::Texture>& texture, const std::string& picture) {
        Engine::RenderDevice::Instance().Clear(true, true, {0.0f, 0.0f, 0.0f, 1.0f});
        Engine::Blit(texture, nullptr);
        const auto image = window->ReadPixels();
        Save(image, picture);
        return Pixel(image, kWidth / 2, kHeight / 2);
    };

    const auto uploaded = Engine::GpuTextureOf(source);
    EXPECT_COLOR_NEAR(drawn(uploaded, "ui_upload"), glm::ivec4(0, 255, 0, 255), 2);
    EXPECT_TRUE(uploaded->Pixels().empty()) << "the GPU holds the image; the UI texture keeps the pixels";
    EXPECT_FALSE(uploaded->Lost());
    EXPECT_EQ(Engine::GpuTextureOf(source), uploaded) << "an unchanged image is not uploaded again";

    // A new context: the old upload is lost and a fresh one is made from the UI texture's pixels.
    Engine::RenderDevice::Instance().Stop();
    Engine::RenderDevice::Instance().Start(*window);
    EXPECT_TRUE(uploaded->Lost());
    EXPECT_FALSE(uploaded->Bind(0)) << "a lost upload binds nothing";
    auto again = Engine::GpuTextureOf(source);
    ASSERT_NE(again, uploaded);
    EXPECT_COLOR_NEAR(drawn(again, "ui_upload_after_restart"), glm::ivec4(0, 255, 0, 255), 2);

    // Once the UI texture is gone, the next canvas pass lets go of its upload.
    const std::weak_ptr<Engine::Texture> seen = again;
    again.reset();
    source.reset();
    Engine::DrawOverlayCanvases();
    EXPECT_TRUE(seen.expired());
}

TEST_F(UiUploadTest, ATextureThatKeepsItsPixelsUploadsAgainAfterALostContext)
{
    SKIP_WITHOUT_GL();
    auto texture = std::make_shared<Engine::Texture>("red", 2, 2, std::vector<std::uint8_t>(16, 255));
    ASSERT_TRUE(texture->Bind(0));
    EXPECT_EQ(texture->Pixels().size(), 16u);
    Engine::RenderDevice::Instance().Stop();
    Engine::RenderDevice::Instance().Start(*window);
    EXPECT_FALSE(texture->Lost());
    EXPECT_TRUE(texture->Bind(0));
}

} // namespace
