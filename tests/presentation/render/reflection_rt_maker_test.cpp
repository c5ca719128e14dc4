/*
 * Checks a planar mirror in two steps: first the reflection matrix by arithmetic, then a drawn
 * scene. The fixture stands a red box on a reflective floor and hides the box's layer from the
 * main camera, so red in a picture can come only from the mirror. RedPixels draws a frame, reads
 * the window back and counts that red. The tests switch reflections off, list nodes to leave out,
 * or change the cameras, and compare the count, the layers and the number of reflection cameras.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "core/global/velt_define.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/effects/shader_effects.h"
#include "presentation/render/quality_settings_manager.h"
#include "presentation/render/reflection_rt_maker.h"
#include "presentation/render/render_shaders.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Engine::Handle;
using Engine::Node;

constexpr int kHiddenFromViewLayer = 3;
constexpr int kNoReflectionLayer = 12;

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
        }
    }
}

TEST(ReflectionMatrix, MirrorsAboutThePlane)
{
    // The plane y = 2: (0, 1, 0, -2). A point 3 above it goes 3 below; x and z stay.
    const glm::mat4 m = ReflectionRTMaker::CalculateReflectionMatrix({0.0f, 1.0f, 0.0f, -2.0f});
    // Mirroring about y = 2 turns y into 4 - y, so 5 becomes -1.
    const glm::vec4 mirrored = m * glm::vec4(1.0f, 5.0f, -4.0f, 1.0f);
    EXPECT_NEAR(mirrored.x, 1.0f, 1e-5f);
    EXPECT_NEAR(mirrored.y, -1.0f, 1e-5f);
    EXPECT_NEAR(mirrored.z, -4.0f, 1e-5f);
    glm::mat4 expected(1.0f);
    expected[1][1] = -1.0f;
    // glm indexes the column first, so [3][1] is the y part of the translation: twice the plane's
    // height, 2 * 2 = 4.
    expected[3][1] = 4.0f;
    ExpectMatrixNear(m, expected);
    // The plane x = 0 mirrors x only.
    const glm::mat4 side = ReflectionRTMaker::CalculateReflectionMatrix({1.0f, 0.0f, 0.0f, 0.0f});
    ExpectMatrixNear(side, glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
}

class ReflectionRTMakerTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        // The layer gets its name before VeltDefine starts, so the name already exists when that
        // start-up runs.
        Engine::Layers::Define(kNoReflectionLayer, "NoReflectionVisable");
        VeltDefine::Instance().Init();

        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 2.0f, -6.0f});
        eye->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // The red box is seen only in the mirror.
        camera->cullingMask = ~Engine::Layers::MaskOf(kHiddenFromViewLayer);

        box = Node::Create("box");
        box->SetPosition({0.0f, 1.0f, 0.0f});
        box->SetLayer(kHiddenFromViewLayer);
        box->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        auto red = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
        red->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
        box->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(red);

        // The thin floor is centred at -0.01 with a height of 0.02, which puts its upper face at y
        // = 0, just below the box.
        auto floor = Node::Create("water");
        floor->SetPosition({0.0f, -0.01f, 0.0f});
        floor->SetLocalScale({12.0f, 0.02f, 12.0f});
        floor->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        auto mirror = std::make_shared<Engine::Material>(LoadRenderShader(RenderShaderNames::EnvReflection));
        mirror->SetFloat("_Reflectivity", 1.0f);
        floor->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(mirror);
        surface = floor->AddComponent<ReflectionRTMaker>();
    }

    void TearDown() override
    {
        // The game is stopped while the layers and the GL window still exist; both are taken down
        // after it.
        Skyvault::StopGame();
        Engine::Layers::Reset();
        GlTest::TearDown();
    }

    int RedPixels(const std::string& picture)
    {
        Engine::RenderAllCameras();
        const auto image = window->ReadPixels();
        Save(image, picture);
        int red = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const glm::ivec4 p = Pixel(image, x, y);
                // The limits are loose so that red dimmed by shading or filtering still counts,
                // while the black background does not.
                red += p.x > 150 && p.y < 80 ? 1 : 0;
            }
        }
        return red;
    }

    Handle<Engine::Camera> camera;
    Handle<Node> box;
    Handle<ReflectionRTMaker> surface;
};

TEST_F(ReflectionRTMakerTest, TheSurfaceMirrorsWhatStandsOnItWhileReflectionsAreOn)
{
    SKIP_WITHOUT_GL();
    EXPECT_GT(RedPixels("reflection_on"), 40);
    ASSERT_EQ(surface->ReflectionCameraCount(), 1u);
    ASSERT_NE(surface->ReflectionTexture(), nullptr);
    EXPECT_EQ(surface->ReflectionTexture()->Width(), kWidth / 2);
    // The flag that marks a running mirror pass must be down again once drawing is over.
    EXPECT_FALSE(ReflectionRTMaker::InsideReflection());
    // The mirror pass lowered the scene shaders' detail and gave the full detail back afterwards; the twist
    // shader, which no content here brings, is skipped without a word.
    ASSERT_NE(ShaderManager::Instance().Toon_SceneObj(), nullptr);
    EXPECT_EQ(ShaderManager::Instance().Toon_SceneObj()->MaximumLod(), ShaderManager::kFullLod);

    QualitySettingsManager::Instance().RealtimeReflectionManager().SetIsEnable(false);
    // With the mirror off there is no other way for the hidden box to reach the picture, so the
    // count must be exactly zero.
    EXPECT_EQ(RedPixels("reflection_off"), 0);
    QualitySettingsManager::Instance().RealtimeReflectionManager().SetIsEnable(true);
    EXPECT_GT(RedPixels("reflection_on_again"), 40);
}

TEST_F(ReflectionRTMakerTest, ListedNodesStayOutOfTheMirrorAndGetTheirLayerBack)
{
    SKIP_WITHOUT_GL();
    surface->NoReflectionObj.push_back(box);
    // The frame's step records the listed node's layer.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(RedPixels("reflection_without_listed"), 0);
    // The box is moved to another layer for the mirror pass and must return to layer 3. On another
    // layer the main camera's mask would let it through and the box would appear directly in view.
    EXPECT_EQ(box->Layer(), kHiddenFromViewLayer);

    // A node listed after that step has no recorded layer: it comes back on layer 0.
    auto other = Node::Create("other", box);
    // Layer 5 differs from both the parent's layer 3 and layer 0, so finding 0 afterwards shows
    // that the restore wrote it.
    other->SetLayer(5);
    surface->NoReflectionObj.push_back(other);
    Engine::RenderAllCameras();
    EXPECT_EQ(other->Layer(), 0);
    EXPECT_EQ(box->Layer(), kHiddenFromViewLayer) << "its descendants follow it; it keeps its own";
}

// Needs no GL skip, because it looks at cameras and textures and reads no pixels.
TEST_F(ReflectionRTMakerTest, OnlyPerspectiveCamerasMirrorAndEachGetsItsOwnReflectionCamera)
{
    camera->orthographic = true;
    Engine::RenderAllCameras();
    EXPECT_EQ(surface->ReflectionCameraCount(), 0u);

    camera->orthographic = false;
    auto second = Node::Create("second eye");
    second->SetPosition({1.0f, 2.0f, -6.0f});
    second->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    second->AddComponent<Engine::Camera>();
    Engine::RenderAllCameras();
    // Reflection cameras are kept per viewing camera: one for the fixture's eye and one for the
    // second, since both are now perspective.
    EXPECT_EQ(surface->ReflectionCameraCount(), 2u);
    EXPECT_TRUE(surface->ReflectionCameraOf(*camera));

    // Disabled, the surface lets its cameras and texture go; they are made again at the next draw.
    surface->SetEnabled(false);
    // Disabling must release both at once, without waiting for another draw.
    EXPECT_EQ(surface->ReflectionCameraCount(), 0u);
    EXPECT_EQ(surface->ReflectionTexture(), nullptr);
    surface->SetEnabled(true);
    Engine::RenderAllCameras();
    EXPECT_EQ(surface->ReflectionCameraCount(), 2u);
}

} // namespace
