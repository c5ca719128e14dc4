#include "engine/render/draw_list.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_actions.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

const glm::ivec4 kBackground{0, 0, 255, 255};

class EffectPicturesTest : public Testing::GlTest {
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
        Engine::World::Reset();
        Testing::GlTest::TearDown();
    }

    /// Two quads side by side facing the camera: the left one's vertices belong to body part 2, the right one's to
    /// none.
    static std::shared_ptr<Engine::Mesh> TwoParts()
    {
        auto mesh = std::make_shared<Engine::Mesh>("parts");
        for (int half = 0; half < 2; ++half) {
            const float x0 = half == 0 ? -0.5f : 0.0f;
            const float part = half == 0 ? 0.5f : 0.0f;
            const glm::vec3 corners[] = {{x0, -0.5f, 0}, {x0 + 0.5f, -0.5f, 0}, {x0 + 0.5f, 0.5f, 0}, {x0, 0.5f, 0}};
            for (const glm::vec3& corner : corners) {
                mesh->positions.push_back(corner);
                mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
                mesh->uvs.emplace_back(corner.x + 0.5f, corner.y + 0.5f);
                mesh->colors.emplace_back(part, 1.0f, 1.0f, 1.0f);
            }
        }
        mesh->SetIndices(0, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
        mesh->Changed();
        return mesh;
    }

    /// A model of one renderer on the toon effect shader, its list for the actions.
    RendererList MakeModel()
    {
        auto renderer = Engine::Node::Create("model")->AddComponent<Engine::SkinnedMeshRenderer>();
        auto material = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2));
        material->SetFloat("_OutlineWidth", 0.0f);
        material->SetFloat("_IsUseDissolve", 1.0f);
        renderer->SetSharedMaterial(material);
        return std::make_shared<std::vector<Engine::Handle<Engine::Renderer>>>(1, renderer);
    }

    Engine::FrameImage Draw(const Engine::Mesh& mesh, Engine::Material& material, const std::string& name)
    {
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0, 0, 1, 1});
        Engine::DrawNow({.mesh = &mesh, .material = &material}, view);
        auto image = window->ReadPixels();
        Save(image, name);
        return image;
    }

    /// How many pixels of the window still show the background.
    int BackgroundPixels(const Engine::FrameImage& image) const
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += Pixel(image, x, y) == kBackground ? 1 : 0;
            }
        }
        return count;
    }

    Engine::DrawView view;
};

TEST_F(EffectPicturesTest, MaterialActionsShowOnTheToonModelAndGoAgain)
{
    SKIP_WITHOUT_GL();
    const auto mesh = TwoParts();
    RendererList model = MakeModel();
    Engine::Material& material = *model->front()->OwnMaterial();

    const auto plain = Draw(*mesh, material, "effects_toon_plain");
    const glm::ivec4 left = Pixel(plain, 16, 32);
    const glm::ivec4 right = Pixel(plain, 48, 32);
    EXPECT_EQ(BackgroundPixels(plain), 0);
    EXPECT_COLOR_NEAR(left, right, 2);

    HitEffectAction flash(model);
    flash.Start();
    flash.Run(0.02f);
    const auto flashed = Draw(*mesh, material, "effects_toon_hit_flash");
    EXPECT_GT(Pixel(flashed, 16, 32).y, left.y + 40);
    EXPECT_GT(Pixel(flashed, 48, 32).y, right.y + 40);
    while (flash.Run(0.05f)) {
    }
    EXPECT_COLOR_NEAR(Pixel(Draw(*mesh, material, "effects_toon_hit_flash_off"), 16, 32), left, 2);

    PartShineAction shine(model);
    shine.SetPartIndex(2);
    shine.Start();
    for (int i = 0; i < 12; ++i) {
        shine.Run(0.03f);
    }
    const auto shining = Draw(*mesh, material, "effects_toon_part_shine");
    EXPECT_GT(Pixel(shining, 16, 32).x, left.x + 60);
    EXPECT_LE(Pixel(shining, 16, 32).y, left.y + 2);
    EXPECT_COLOR_NEAR(Pixel(shining, 48, 32), right, 2);
    shine.StopEffect();
    while (shine.Run(0.03f)) {
    }
    EXPECT_COLOR_NEAR(Pixel(Draw(*mesh, material, "effects_toon_part_shine_off"), 16, 32), left, 2);

    RampTwistAction twist(model);
    twist.SetData(false, true, 100, 100);
    twist.Start();
    for (int i = 0; i < 8; ++i) {
        twist.Run(0.01f);
    }
    const auto dissolving = Draw(*mesh, material, "effects_toon_dissolve");
    const int holes = BackgroundPixels(dissolving);
    EXPECT_GT(holes, kWidth * kHeight / 5);
    EXPECT_LT(holes, kWidth * kHeight * 9 / 10);
    while (twist.Run(0.01f)) {
    }
    EXPECT_EQ(BackgroundPixels(Draw(*mesh, material, "effects_toon_dissolve_back")), 0);

    EffectAmountAction amount(model);
    amount.SetCloseActionData();
    amount.SetSpeed(1.0f);
    amount.Start();
    for (int i = 0; i < 6; ++i) {
        amount.Run(0.1f);
    }
    const int eaten = BackgroundPixels(Draw(*mesh, material, "effects_toon_disintegrate"));
    EXPECT_GT(eaten, kWidth * kHeight / 5);
    EXPECT_LT(eaten, kWidth * kHeight);
}

} // namespace
