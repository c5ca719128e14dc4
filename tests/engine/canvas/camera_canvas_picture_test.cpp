/*
 * Renders a red canvas panel and a green quad through one orthographic camera into a small real
 * window, then reads back the centre pixel to see which was drawn last. The fixture opens the
 * window and starts the render device before the test and undoes both afterwards. The scene is
 * built once, and only the two sorting orders change between renders.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// A canvas drawn by a camera sorts with the scene's transparent renderers by sorting order.
class CameraCanvasPictureTest : public testing::Test {
protected:
    // GTEST_SKIP returns from here, yet TearDown still runs, then with a null window and a device
    // that was not started.
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        std::string error;
        window = Engine::Window::Open({.size = {64, 64}}, &error);
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        Engine::Screen::SetSize(64, 64);
    }

    // Scene objects go first, then the device, and the window with its GL context after them,
    // since the device was started on it.
    void TearDown() override
    {
        Engine::World::Reset();
        Engine::RenderDevice::Instance().Stop();
        Engine::Shader::ResetAll();
        window.reset();
        Engine::Screen::SetSize(1334, 750);
    }

    // Four values per pixel, rows one after another: in a 64x64 image the index is (32 * 64 + 32)
    // * 4 = 8320. The cast comes first so the product is computed in size_t.
    glm::ivec4 Centre(const Engine::FrameImage& image) const
    {
        const std::size_t at = (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    std::unique_ptr<Engine::Window> window;
};

TEST_F(CameraCanvasPictureTest, ACanvasAndATransparentQuadDrawInSortingOrder)
{
    auto eye = Node::Create("UICamera");
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->clear = Engine::CameraClear::SolidColor;
    // Black fails both branches below, so a frame where nothing was drawn cannot pass.
    camera->backgroundColor = {0, 0, 0, 1};

    auto root = Node::Create("Canvas");
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    auto panel = Node::Create("Panel", root);
    auto rect = panel->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Engine::Image>()->SetColor({1, 0, 0, 1});

    // By distance alone the nearer quad would cover the canvas in each case, so the two red cases
    // show that sorting order comes before depth.
    auto quad = Node::Create("Quad");
    quad->SetPosition({0, 0, 50}); // between the camera and the canvas
    quad->SetLocalScale({4, 4, 1});
    quad->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Quad();
    auto material = Engine::Material::FromShaderName("Skyvault/Particles/Blended");
    material->SetColor("_TintColor", {0, 1, 0, 1});
    auto renderer = quad->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // Lays out and builds the canvas once; the loop changes orders without another update, so
    // rendering has to pick them up itself.
    Engine::UiRebuildQueue::PerformUpdate();

    const struct {
        int quadOrder;
        int canvasOrder;
        bool greenOnTop;
    } cases[] = {{5, 0, true}, {-5, 0, false}, {5, 10, false}};

    for (const auto& c : cases) {
        renderer->sortingOrder = c.quadOrder;
        canvas->SetSortingOrder(c.canvasOrder);
        Engine::RenderCamera(*camera);
        const glm::ivec4 pixel = Centre(window->ReadPixels());
        if (c.greenOnTop) {
            EXPECT_GT(pixel.y, 200) << c.quadOrder << " over " << c.canvasOrder;
            EXPECT_LT(pixel.x, 60);
        } else {
            EXPECT_GT(pixel.x, 200) << c.quadOrder << " under " << c.canvasOrder;
            EXPECT_LT(pixel.y, 60);
        }
    }
}

} // namespace
