#include "actor/actor_fade_agent.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tweener.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

class ActorFadePictureTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::GlTest::SetUp();
        Testing::EnsureTypesRegistered();
        Engine::World::Reset();
        view.view =
            glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        view.projection = glm::ortho(-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 20.0f);
        view.cameraPosition = {0, 0, -5};
        Engine::RenderSettings::Current().lightDirection = {0, 0, -1};
    }

    void TearDown() override
    {
        Engine::Tweener::Main().KillAll();
        ToonShaderSEHelper::Clear();
        Engine::World::Reset();
        Testing::GlTest::TearDown();
    }

    /// A quad filling the view, facing the camera.
    static std::shared_ptr<Engine::Mesh> Quad()
    {
        auto mesh = std::make_shared<Engine::Mesh>("quad");
        const glm::vec3 corners[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        for (const glm::vec3& corner : corners) {
            mesh->positions.push_back(corner);
            mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
            mesh->uvs.emplace_back(corner.x + 0.5f, corner.y + 0.5f);
            mesh->colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
        }
        mesh->SetIndices(0, {0, 1, 2, 0, 2, 3});
        mesh->Changed();
        return mesh;
    }

    glm::ivec4 DrawCentre(const Engine::Mesh& mesh, Engine::Material& material, const std::string& name)
    {
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0, 0, 1, 1});
        Engine::DrawNow({.mesh = &mesh, .material = &material}, view);
        const auto image = window->ReadPixels();
        Save(image, name);
        return Pixel(image, kWidth / 2, kHeight / 2);
    }

    Engine::DrawView view;
};

TEST_F(ActorFadePictureTest, AFadingBodyShowsTheBackgroundThroughItAndRestoresOpaque)
{
    SKIP_WITHOUT_GL();
    const auto mesh = Quad();
    auto renderer = Engine::Node::Create("Body")->AddComponent<Engine::MeshRenderer>();
    auto shared = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2));
    shared->SetFloat("_OutlineWidth", 0.0f);
    renderer->SetSharedMaterial(shared);
    Engine::Material& material = *renderer->OwnMaterial();

    const glm::ivec4 plain = DrawCentre(*mesh, material, "actor_fade_plain");
    ASSERT_GT(plain.x, 60) << "the body covers the blue background";

    std::vector<Engine::Handle<Engine::Renderer>> renderers;
    renderers.emplace_back(renderer.Get());
    auto agent = std::make_shared<ActorFadeAgent>(renderers);
    agent->Fade(1.0f);
    agent->SetAlpha(0.5f);
    const glm::ivec4 half = DrawCentre(*mesh, material, "actor_fade_half");
    // Half the body over the blue: each channel lies midway between the two.
    EXPECT_NEAR(half.x, plain.x / 2, 3);
    EXPECT_NEAR(half.z, (plain.z + 255) / 2, 3);

    agent->Restore();
    EXPECT_COLOR_NEAR(DrawCentre(*mesh, material, "actor_fade_restored"), plain, 2);
}

} // namespace
