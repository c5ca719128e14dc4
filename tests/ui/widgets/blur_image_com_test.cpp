/*
 * Checks the frosted glass widget from both sides: which graphics count as lying behind it, and
 * what the finished picture looks like. The fixture builds a small canvas tree whose sibling order
 * is also its drawing order, and the drawing tests compare single pixels read back from a real
 * window. Those tests skip when no window can be opened, while the walk over the tree needs none.
 * In the drawing tests the widget first takes its capture, and Draw() then renders the canvas with
 * it.
 */
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "support/types.h"
#include "ui/ui_manager.h"
#include "ui/widgets/blur_graphics_combine.h"
#include "ui/widgets/blur_image_com.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Handle;
using Engine::Node;

// With the canvas scaled to half, two canvas units make one pixel: the 60 wide bar covers 30
// pixels, about 318 to 348 across the row.
constexpr int kWidth = 667;
constexpr int kHeight = 375;

/// A screen of half the reference size: a red backdrop with a white bar down its middle, the glass over all of it,
/// and a small green square after the glass.
class BlurImageComTest : public testing::Test {
protected:
    // A window that fails to open is not an error here: the tree is built all the same and the
    // render device is left unstarted. The screen size is set before the canvas exists, so its
    // scaler works from the small size.
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        window = Engine::Window::Open({.size = {kWidth, kHeight}}, &windowError);
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::Screen::SetSize(kWidth, kHeight);
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Start(*window);
        }
        root = Node::Create("Canvas");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::CanvasScaler>();
        panel = Stretched("panel", root);
        Stretched("backdrop", panel)->AddComponent<Engine::Image>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        // Children made later draw over earlier ones, so the order of creation from here on
        // decides what is behind the glass and what is in front. The bar is 2000 high, more than
        // the canvas, so it crosses the middle row and both screen edges.
        auto bar = Node::Create("bar", panel);
        bar->AddComponent<Engine::RectTransform>()->SetSizeDelta({60.0f, 2000.0f});
        bar->AddComponent<Engine::Image>();
        glass = Stretched("glass", panel);
        glass->AddComponent<Engine::RawImage>();
        auto after = Node::Create("after", panel);
        auto afterRect = after->AddComponent<Engine::RectTransform>();
        afterRect->SetSizeDelta({100.0f, 100.0f});
        afterRect->SetAnchoredPosition({-500.0f, -250.0f});
        after->AddComponent<Engine::Image>()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
        Engine::UiRebuildQueue::PerformUpdate();
    }

    // The order matters: the scene goes before the device stops, and the window goes after the
    // device and shaders because it holds the GL context. The screen size is static state that
    // outlives the test, so it is put back to 1334 x 750 for the tests that follow.
    void TearDown() override
    {
        UIManager::DestroyInstance();
        Engine::World::Reset();
        Engine::RenderDevice::Instance().Stop();
        Engine::Shader::ResetAll();
        window.reset();
        Engine::Screen::SetSize(1334, 750);
    }

    // Anchors in opposite corners and a zero size delta make the rectangle equal to its parent's,
    // whatever size that has.
    static Handle<Node> Stretched(const char* name, Handle<Node> parent)
    {
        auto node = Node::Create(name, parent);
        auto rect = node->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return node;
    }

    // Renders the canvas once into the window and returns the pixels. Needs an open window, so a
    // test calls it after its skip check. Pending rebuilds are flushed first, otherwise a change
    // just made to the tree could be absent from the picture. The PNG in build/pictures lets a
    // failed check be looked at.
    Engine::FrameImage Draw(const std::string& picture)
    {
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, Engine::Screen::Width(), Engine::Screen::Height());
        device.Clear(true, true, {0, 0, 0, 1});
        Engine::DrawOverlayCanvases();
        auto image = window->ReadPixels();
        const auto folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (picture + ".png"));
        return image;
    }

    /// Pixels of the middle row part-way between the red and the white bar: the bar's soft edges.
    static int SoftEdge(const Engine::FrameImage& image)
    {
        // Green tells the two colours apart: 0 in the red, 255 in the white. The limits of 20 and
        // 235 leave out values that are nearly pure. The green square lies well below the middle
        // row and adds nothing.
        int soft = 0;
        for (int x = 0; x < kWidth; ++x) {
            const int green = Pixel(image, x, kHeight / 2).y;
            soft += green > 20 && green < 235 ? 1 : 0;
        }
        return soft;
    }

    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int y)
    {
        // `y` counts up from the bottom while the rows are stored from the top, so y = 60 of 375
        // is row 314; four bytes make a pixel. The position is not checked and must lie inside the
        // image.
        const std::size_t at = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    std::unique_ptr<Engine::Window> window;
    // Filled when the window cannot be opened, and shown as the reason for a skipped test.
    std::string windowError;
    Handle<Node> root;
    Handle<Node> panel;
    Handle<Node> glass;
};

TEST_F(BlurImageComTest, TheWalkTakesWhatIsDrawnBehindOnlyUpToTheScreensRootCanvas)
{
    // An image on the root canvas, drawn before the panel: outside every screen, so never part of the capture.
    auto underlay = Node::Create("underlay", root);
    underlay->AddComponent<Engine::RectTransform>();
    underlay->AddComponent<Engine::Image>();
    underlay->SetAsFirstSibling();
    root->AddComponent<Engine::Image>();
    const auto names = [](const std::vector<Handle<Engine::Graphic>>& found) {
        std::vector<std::string> list;
        for (const auto& graphic : found) {
            list.push_back(graphic->GetNode().Name());
        }
        return list;
    };

    // Registering the root canvas is what gives the walk its upper limit: the underlay and the
    // canvas's own image are left out. The glass itself and the square after it are left out as
    // well.
    UIManager::Instance().SetRootCanvas(root->GetComponent<Engine::Canvas>());
    std::vector<Handle<Engine::Graphic>> found;
    UIGraphicsCombine::ForeachBgImage(glass, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"backdrop", "bar"}));
    found.clear();
    UIGraphicsCombine::ForeachBgImage(panel, found);
    EXPECT_TRUE(found.empty()) << "directly under the root canvas nothing lies behind";

    // Without the screens' root canvas the walk climbs to the top of the tree.
    UIManager::DestroyInstance();
    // The list is emptied so that it holds the result of one walk. The expected order runs
    // outwards: the glass's own level first, then the panel's level, then the graphic on the top
    // node.
    found.clear();
    UIGraphicsCombine::ForeachBgImage(glass, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"backdrop", "bar", "underlay", "Canvas"}));
}

TEST_F(BlurImageComTest, GlassBlursTheCaptureIntoAThirdOfItsSize)
{
    if (window == nullptr) {
        GTEST_SKIP() << "No GL context here: " << windowError;
    }
    // Before the glass is set up its raw image is plain white over everything but what follows it.
    const auto before = Draw("glass_off");
    // This pixel, at x = 363, lies beyond the bar's right edge near 348. It would be red if the
    // glass did not cover it.
    EXPECT_EQ(Pixel(before, kWidth / 2 + 30, kHeight / 2), glm::ivec4(255, 255, 255, 255));

    auto blur = glass->AddComponent<UIBlurImageCom>();
    // The widget sets itself up and blurs during this frame; the result texture is looked at after
    // it.
    Engine::World::Instance().RunFrame();
    ASSERT_NE(blur->ResultTexture(), nullptr);
    // A third of 1334 x 750 with the fraction dropped: 1334 / 3 = 444.67 gives 444, and 750 / 3 =
    // 250.
    EXPECT_EQ(blur->ResultTexture()->Width(), 444);
    EXPECT_EQ(blur->ResultTexture()->Height(), 250);
    EXPECT_EQ(blur->Shown(), blur->ResultTexture());
    ASSERT_TRUE(glass->GetComponent<GaussianBlurEffect>());

    const auto frosted = Draw("glass_on");
    EXPECT_EQ(Pixel(frosted, kWidth / 2, kHeight / 2), glm::ivec4(255, 255, 255, 255)) << "the bar shows through";
    EXPECT_EQ(Pixel(frosted, 20, kHeight / 2), glm::ivec4(255, 0, 0, 255)) << "far from the bar: the red";
    EXPECT_GT(SoftEdge(frosted), 4) << "the bar's edges are blurred";
    // The square is 100 units wide around (-500, -250), which is 50 pixels around (83.5, 62.5)
    // from the bottom left, so (80, 60) is inside it.
    EXPECT_EQ(Pixel(frosted, 80, 60), glm::ivec4(0, 255, 0, 255)) << "what comes after the glass stays on top";

    // Without the glass its image draws with the default material again.
    blur->SetEnabled(false);
    const auto plain = Draw("glass_disabled");
    EXPECT_EQ(Pixel(plain, kWidth / 2, kHeight / 2), glm::ivec4(255, 255, 255, 255));
}

TEST_F(BlurImageComTest, WithoutTheBlurTheCaptureStaysAliveWhileShown)
{
    if (window == nullptr) {
        GTEST_SKIP() << "No GL context here: " << windowError;
    }
    auto blur = glass->AddComponent<UIBlurImageCom>();
    // Both fields are changed before any frame runs, and SetUpMode() then applies them by hand.
    blur->m_isEffectInWake = false;
    blur->blurMode = UIBlurImageCom::BlurMode::None;
    blur->SetUpMode();
    EXPECT_FALSE(glass->GetComponent<GaussianBlurEffect>()) << "leaving the Gaussian mode removes the blur";
    EXPECT_EQ(blur->ResultTexture(), nullptr);
    // With no blur pass there is no result texture, so Shown() has to hand out the capture itself,
    // at its full size.
    blur->UpdateMaterialPropertic();
    const auto shown = blur->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), UIGraphicsCombine::kCaptureWidth);
    EXPECT_EQ(shown->Height(), UIGraphicsCombine::kCaptureHeight);
    EXPECT_TRUE(blur->GlassMaterial()->IsKeywordEnabled("_BLURMODE_NONE"));

    // A frame later the glass still samples a live capture: the sharp bar over the red.
    Engine::World::Instance().RunFrame();
    // Drawn a frame after the capture was taken: had the capture been released by then, the bar
    // and the red would be missing here.
    const auto image = Draw("glass_unblurred");
    EXPECT_EQ(Pixel(image, kWidth / 2, kHeight / 2), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(Pixel(image, kWidth / 2 + 40, kHeight / 2), glm::ivec4(255, 0, 0, 255));
    // A hard edge can fall inside a pixel and mix its colours, so one pixel for each of the bar's
    // two sides is allowed.
    EXPECT_LE(SoftEdge(image), 2) << "unblurred, the edges stay hard";
}

} // namespace
