/*
 * Follows a screen-break transition from the captured picture to the end of the fade. The fixture
 * places a red box before a main camera with a post-processing layer, and BreakObject adds a quad
 * seen by a second camera, onto which the effect puts the capture. ScreenTransEffectManager holds
 * the effect, switches it and its post-processing, and reports when the fade is over. Colours are
 * read back from the window where GL is available, and injected frame time makes the fade's length
 * countable in frames.
 */
#include "app/game.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "engine/base/clock.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/render/quality_settings_manager.h"
#include "presentation/render/screen_trans_effect.h"
#include "support/log_watch.h"
#include "support/types.h"

namespace {

using Engine::Handle;
using Engine::Node;

constexpr int kOverlayLayer = 4;

class ScreenTransEffectTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(0.1);
        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // The main camera leaves out the layer of the break quad, so the quad reaches the screen
        // through the overlay camera alone.
        camera->cullingMask = ~Engine::Layers::MaskOf(kOverlayLayer);
        postLayer = eye->AddComponent<Engine::PostProcessLayer>();
        Global::SetMainCamera(camera);
        // The post layer is added and the camera recorded before this call, because Init looks for
        // the layer on the main camera and logs an error when there is none.
        QualitySettingsManager::Instance().PostEffectMgr().Init();

        auto box = Node::Create("box");
        box->SetLocalScale(glm::vec3(3.0f));
        box->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        boxMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
        boxMaterial->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
        box->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(boxMaterial);
    }

    void TearDown() override
    {
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Global::SetMainCamera({});
        Skyvault::StopGame();
        GlTest::TearDown();
    }

    /// The screen-break object: a quad over the whole view of an overlay camera, showing the capture.
    Handle<ScreenTransEffect> BreakObject()
    {
        auto root = Node::Create("ScreenBreak");
        auto overlay = Node::Create("overlay", root);
        // The overlay and its quad stand 100 units to the side, clear of the box at the origin.
        overlay->SetPosition({100.0f, 0.0f, -1.0f});
        auto view = overlay->AddComponent<Engine::Camera>();
        view->orthographic = true;
        // Half the view's height: the view is one unit tall, which the unit quad fills.
        view->orthographicSize = 0.5f;
        view->depth = 1.0f;
        // Clearing depth but not colour keeps the main camera's picture wherever the overlay draws
        // nothing.
        view->clear = Engine::CameraClear::DepthOnly;
        view->cullingMask = Engine::Layers::MaskOf(kOverlayLayer);
        auto quad = Node::Create("shard", root);
        quad->SetPosition({100.0f, 0.0f, 0.0f});
        quad->SetLayer(kOverlayLayer);
        quad->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Quad();
        auto renderer = quad->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit")));
        auto effect = root->AddComponent<ScreenTransEffect>();
        effect->screenRenders.push_back(renderer);
        return effect;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Engine::World::Instance().RunFrame();
        }
    }

    Handle<Engine::Camera> camera;
    Handle<Engine::PostProcessLayer> postLayer;
    std::shared_ptr<Engine::Material> boxMaterial;
};

TEST_F(ScreenTransEffectTest, CapturesAreHalfTheCamerasSize)
{
    // Both capture functions answer a missing camera with null, so callers must be ready for no
    // picture.
    EXPECT_EQ(ZScreenEffectHelper::CaptureScreenRT(nullptr), nullptr);
    EXPECT_EQ(ZScreenEffectHelper::CaptureScreen(nullptr), nullptr);
    const auto capture = ZScreenEffectHelper::CaptureScreenRT(camera.Get());
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Width(), kWidth / 2);
    EXPECT_EQ(capture->Height(), kHeight / 2);
    EXPECT_EQ(capture->DepthBits(), 24);
    // The capture draws the camera into a texture and must then give the camera its old target
    // back, here none; otherwise later frames would not reach the screen.
    EXPECT_EQ(Engine::CameraRendering::Of(*camera).TargetTexture(), nullptr);

    SKIP_WITHOUT_GL();
    const auto image = ZScreenEffectHelper::CaptureScreen(camera.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), kWidth / 2);
    EXPECT_EQ(image->wrap, Engine::TextureWrap::Clamp);
    // Byte offset of pixel (16, 16) in a 32-pixel-wide picture with four bytes per pixel: (16 * 32
    // + 16) * 4 = 2112. The box covers this pixel, so red is 255 and green is 0, while the first
    // pixel lies in a corner and shows the black background.
    const std::size_t centre = (static_cast<std::size_t>(16) * 32 + 16) * 4;
    EXPECT_EQ(image->Pixels()[centre], 255);
    EXPECT_EQ(image->Pixels()[centre + 1], 0);
    EXPECT_EQ(image->Pixels()[0], 0);
}

TEST_F(ScreenTransEffectTest, TheBreakShowsTheLastFrameUntilItIsHidden)
{
    SKIP_WITHOUT_GL();
    ScreenTransEffectManager manager;
    manager.SetEffect(BreakObject());
    manager.Show();
    EXPECT_FALSE(postLayer->Enabled()) << "the break runs without post-processing";

    // The frame before the switch is red; the new scene is green, but the break shows the captured red.
    const auto entry = ZScreenEffectHelper::CaptureScreenRT(camera.Get());
    // The colour changes after the capture, so the captured picture and the live scene can be told
    // apart: red is the old frame, green the new one.
    boxMaterial->SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    manager.StartFadeIn(entry);
    Engine::RenderAllCameras();
    auto image = window->ReadPixels();
    Save(image, "screen_break_on");
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 0, 0, 255), 3);

    manager.Hide();
    // Hide also brings post-processing back, undoing what Show switched off.
    EXPECT_TRUE(postLayer->Enabled());
    Engine::RenderAllCameras();
    image = window->ReadPixels();
    Save(image, "screen_break_off");
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(0, 255, 0, 255), 3);
    manager.Close();
    EXPECT_FALSE(manager.Effect());
}

TEST_F(ScreenTransEffectTest, AFadeIsOverAfterItsTime)
{
    Testing::LogWatch::Current().Expect("targetType out of range");
    ScreenTransEffectManager manager;
    // An out-of-range style logs an error, and with no effect held the manager reports that it is
    // over, so a caller waiting for the end does not hang.
    manager.Init(9);
    EXPECT_TRUE(manager.IsEffectOver()) << "nothing held, nothing running";
    auto effect = BreakObject();
    manager.SetEffect(effect);
    manager.Init(static_cast<int>(ESimpleFadeStyleType::NoFadeEffect));
    manager.StartFadeIn(nullptr);
    EXPECT_TRUE(manager.IsEffectOver()) << "a loading-screen style does not run the break";

    // This manager is never given a style through Init; the one it starts with does run the break.
    ScreenTransEffectManager breaking;
    breaking.SetEffect(effect);
    breaking.StartFadeIn(nullptr);
    EXPECT_FALSE(breaking.IsEffectOver());
    // Four frames make 0.4 s, short of the 0.5 s fade. Two more make 0.6 s, which passes the end
    // without relying on the sum of frame times hitting 0.5 exactly.
    Frames(4);
    EXPECT_FALSE(breaking.IsEffectOver());
    Frames(2);
    EXPECT_TRUE(breaking.IsEffectOver()) << "0.5 s later";
}

TEST_F(ScreenTransEffectTest, TheCaptureIsTakenWhenFadingInOrOutAsSet)
{
    auto effect = BreakObject();
    // The texture is read from the renderer's property block, where the effect sets it per
    // renderer, and not from the material.
    const auto shown = [&] { return effect->screenRenders.front()->PropertyBlock().GetTexture("_MainTex"); };

    effect->FadeIn(nullptr);
    const auto first = effect->CaptureTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shown(), first);
    effect->FadeOut(nullptr);
    EXPECT_EQ(effect->CaptureTexture(), first) << "fading out reuses the capture made when fading in";

    // The flag moves the capture from fading in to fading out: the next FadeIn keeps the old
    // texture, and the FadeOut after it takes a new one and shows it.
    effect->isFadeInCaptureTex = false;
    effect->FadeIn(nullptr);
    EXPECT_EQ(effect->CaptureTexture(), first);
    effect->FadeOut(nullptr);
    EXPECT_NE(effect->CaptureTexture(), first);
    EXPECT_EQ(shown(), effect->CaptureTexture());

    // Disabling the effect lets its capture go, so the texture does not outlive the transition
    // inside the effect.
    effect->SetEnabled(false);
    EXPECT_EQ(effect->CaptureTexture(), nullptr);
}

} // namespace
