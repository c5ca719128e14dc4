#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/render/bullet_fog_effect.h"
#include "support/types.h"

namespace {

using Engine::Node;

/// Two white boxes, a near one on the left (distance 6) and a far one on the right (distance 16), seen by the
/// scene shader under each kind of scene fog.
class BulletFogPictureTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        auto eye = Node::Create("eye");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Box({-1.2f, 0.0f, -4.0f}, 1.0f);
        Box({3.0f, 0.0f, 6.0f}, 2.5f);
        fog.InitBulletFogEffect();
    }

    void TearDown() override
    {
        BulletFogEffect::DisableKeyword();
        Engine::GlobalShaderValues().Clear();
        Engine::World::Reset();
        GlTest::TearDown();
    }

    void Box(const glm::vec3& position, float scale)
    {
        auto node = Node::Create("box");
        node->SetPosition(position);
        node->SetLocalScale(glm::vec3(scale));
        node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit")));
    }

    /// The near box's and the far box's colours.
    std::pair<glm::ivec4, glm::ivec4> Draw(const std::string& picture)
    {
        Engine::RenderAllCameras();
        const auto image = window->ReadPixels();
        Save(image, picture);
        return {Pixel(image, 18, 32), Pixel(image, 42, 32)};
    }

    BulletFogEffect fog;
};

TEST_F(BulletFogPictureTest, EachFogKindTintsTheSceneItsOwnWay)
{
    SKIP_WITHOUT_GL();
    const glm::ivec4 white(255, 255, 255, 255);
    const glm::ivec4 blue(0, 0, 255, 255);
    auto [near, far] = Draw("bullet_fog_off");
    EXPECT_COLOR_NEAR(near, white, 2);
    EXPECT_COLOR_NEAR(far, white, 2);

    // A red wash tints everything.
    fog.AddBullteFogEffectEvent({1.0f, 0.0f, 0.0f, 1.0f}, 1000.0f, 0.0f);
    std::tie(near, far) = Draw("bullet_fog_wash");
    EXPECT_COLOR_NEAR(near, glm::ivec4(255, 0, 0, 255), 2);
    EXPECT_COLOR_NEAR(far, glm::ivec4(255, 0, 0, 255), 2);

    // A blue wall 10 units out: the far box is inside it, the near one is not.
    fog.AddBullteFogEffect_FromOutSide({0.0f, 0.0f, 1.0f, 1.0f}, 1000.0f, 2000.0f, 10.0f, 0.5f);
    // A wall takes its colour and distance at its first step.
    fog.Update(0.0f);
    std::tie(near, far) = Draw("bullet_fog_wall");
    EXPECT_COLOR_NEAR(near, white, 2);
    EXPECT_COLOR_NEAR(far, blue, 2);

    // A blue sphere of radius 3 around the near box, fog inside: only the near box is fogged.
    fog.AddBulletFogEffect_FromPointSide({0.0f, 0.0f, 1.0f, 1.0f}, 1000.0f, 1000.0f, 3.0f, {-1.2f, 0.0f, -4.0f}, 0.5f,
                                         true);
    fog.Update(1.0f);
    std::tie(near, far) = Draw("bullet_fog_point");
    EXPECT_COLOR_NEAR(near, blue, 2);
    EXPECT_COLOR_NEAR(far, white, 2);

    BulletFogEffect::DisableKeyword();
    std::tie(near, far) = Draw("bullet_fog_cleared");
    EXPECT_COLOR_NEAR(far, white, 2);
}

} // namespace
