/*
 * Checks the Gaussian blur in its two forms, a component on the camera's node and an effect in a
 * PostProcessLayer, by rendering a hard-edged white bar and reading pixels back. RenderAllCameras
 * draws, ReadPixels fetches the image and Row reduces it to the red values of the middle row,
 * where spread light shows as non-zero values outside the bar. Settings are changed between
 * renders of the same scene, so each picture is compared with the sharp bar or with darkness
 * beside it.
 */
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "support/types.h"

namespace {

using Engine::Handle;
using Engine::Node;

class GaussianBlurEffectTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        camera->orthographic = true;
        // Half the view height, so 8 units are visible from top to bottom; at eight pixels to a
        // unit that is 64 rows.
        camera->orthographicSize = 4.0f;
    }

    void TearDown() override
    {
        Engine::World::Reset();
        GlTest::TearDown();
    }

    /// A white bar one unit wide (eight pixels) down the middle of the view.
    void WhiteBar()
    {
        auto bar = Node::Create("bar");
        // 20 units tall against a view of 8, so the bar's ends stay out of the picture and the
        // blur acts only sideways on the middle row.
        bar->SetLocalScale({1.0f, 20.0f, 1.0f});
        bar->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        bar->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit")));
    }

    /// Red channel along the middle row.
    std::vector<int> Row(const Engine::FrameImage& image) const
    {
        std::vector<int> row;
        for (int x = 0; x < kWidth; ++x) {
            row.push_back(Pixel(image, x, kHeight / 2).x);
        }
        return row;
    }

    Handle<Engine::Camera> camera;
};

// Nothing is drawn here, so there is no GL skip.
TEST_F(GaussianBlurEffectTest, InitBoundsItsSettings)
{
    auto blur = camera->GetNode().AddComponent<GaussianBlurEffect>();
    blur->model.LerpValue = 0.25f;

    // Iterations and DownSample are held to 1..5 and BlurSize to 0..5. The first and last rows go
    // past both ends, such as 9 becoming 5 and -1 becoming 1; the middle row is in range and stays
    // as given.
    const struct {
        int iterations, downSample;
        float size;
        int storedIterations, storedDownSample;
        float storedSize;
    } cases[] = {{0, 9, 7.0f, 1, 5, 5.0f}, {3, 2, 1.5f, 3, 2, 1.5f}, {8, -1, -2.0f, 5, 1, 0.0f}};

    for (const auto& c : cases) {
        blur->Init(c.iterations, c.downSample, c.size);
        EXPECT_EQ(blur->model.Iterations, c.storedIterations);
        EXPECT_EQ(blur->model.DownSample, c.storedDownSample);
        EXPECT_EQ(blur->model.BlurSize, c.storedSize);
    }
    EXPECT_EQ(blur->model.LerpValue, 0.25f) << "the blend is not Init's";
}

TEST_F(GaussianBlurEffectTest, TheCameraImageIsBlurredOnlyWhileTheEffectIsOn)
{
    SKIP_WITHOUT_GL();
    WhiteBar();
    Engine::RenderAllCameras();
    const auto sharp = window->ReadPixels();
    Save(sharp, "blur_off");
    const auto sharpRow = Row(sharp);
    // The bar covers columns 28 to 35; the edges are hard.
    EXPECT_EQ(sharpRow[32], 255);
    EXPECT_EQ(sharpRow[26], 0);
    EXPECT_EQ(sharpRow[20], 0);

    auto blur = camera->GetNode().AddComponent<GaussianBlurEffect>();
    blur->Init(3, 2, 1.0f);
    Engine::RenderAllCameras();
    const auto soft = window->ReadPixels();
    Save(soft, "blur_on");
    const auto softRow = Row(soft);
    EXPECT_GT(softRow[32], 80) << "the bar's middle stays the brightest";
    EXPECT_LT(softRow[32], 255);
    // Column 26 lies two pixels left of the bar's first column, 28, and was 0 in the sharp
    // picture, so light here can come only from the blur.
    EXPECT_GT(softRow[26], 20) << "light spreads past the edge";
    EXPECT_LT(softRow[26], softRow[32]);
    EXPECT_LT(softRow[4], 5) << "far from the bar it stays dark";

    // With the blend at 0 the source shows through unchanged.
    blur->model.LerpValue = 0.0f;
    Engine::RenderAllCameras();
    // The whole row must match exactly, without a tolerance.
    EXPECT_EQ(Row(window->ReadPixels()), sharpRow);

    blur->SetEnabled(false);
    Engine::RenderAllCameras();
    EXPECT_EQ(Row(window->ReadPixels()), sharpRow);
}

TEST_F(GaussianBlurEffectTest, ThePostLayerRunsTheSameBlurAndCanBeSwitchedOff)
{
    SKIP_WITHOUT_GL();
    WhiteBar();
    auto layer = camera->GetNode().AddComponent<Engine::PostProcessLayer>();
    auto blur = std::make_shared<GaussianBlur>();
    blur->settings.Iterations = 2;
    // The test keeps its own pointer to the effect, so later changes to blur->settings reach the
    // one the layer runs.
    layer->effects.push_back(blur);
    Engine::RenderAllCameras();
    const auto soft = window->ReadPixels();
    Save(soft, "blur_post_layer");
    EXPECT_GT(Row(soft)[26], 10);

    // Settings switched off take the blur out of the layer.
    blur->settings.enabled = false;
    Engine::RenderAllCameras();
    EXPECT_EQ(Row(window->ReadPixels())[26], 0);
    // Switched on again so that the next picture tests the layer's own switch and not the
    // effect's.
    blur->settings.enabled = true;

    layer->SetEnabled(false);
    Engine::RenderAllCameras();
    EXPECT_EQ(Row(window->ReadPixels())[26], 0);
}

} // namespace
