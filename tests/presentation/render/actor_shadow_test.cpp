/*
 * Sets up actor shadows and checks them by their parts and, where a GL context is present, by the
 * picture. ActorShadowFollow has a light camera draw the actor into a texture, and a projector
 * lays a second, blurred texture onto the shadow layer; CommonShadow merely places a node above
 * the floor. Template builds the node by hand, and InitActorShadow must run on it before there are
 * textures to look at. The last test compares a floor drawn without the shadow and with it.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "core/global/velt_define.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/render/actor_shadow.h"
#include "presentation/render/render_shaders.h"
#include "support/fixtures.h"
#include "support/log_watch.h"
#include "support/types.h"

namespace {

using Engine::Handle;
using Engine::Node;

// The floor and shadow numbers must agree with the names defined in SetUp. The actor layer gets no
// name here and is used by number alone.
constexpr int kActorLayer = 3;
constexpr int kFloorLayer = 8;
constexpr int kActorShadowLayer = 9;

// Goes through the whole tree, because a culling mask works on the layer of each node: a part left
// on another layer would still be drawn and hide the shadow.
void SetLayerDeep(Node& node, int layer)
{
    node.SetLayer(layer);
    for (const auto& child : node.Children()) {
        SetLayerDeep(*child, layer);
    }
}

class ActorShadowTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        Engine::Layers::Define(kFloorLayer, "Floor");
        Engine::Layers::Define(kActorShadowLayer, "ActorShadow");
        VeltDefine::Instance().Init();
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        // The layer names are global, so they are cleared for the tests that follow.
        Engine::Layers::Reset();
        GlTest::TearDown();
    }

    /// The shadow template as the editor lays it out: a light camera under the shadow node, with a projector on it.
    Handle<ActorShadowFollow> Template()
    {
        auto node = Node::Create("ActorShadow");
        auto light = Node::Create("LightCamera", node);
        // Ten units up and turned 90 degrees about x, the light looks straight down; LightDir
        // below repeats the same angles.
        light->SetLocalPosition({0.0f, 10.0f, 0.0f});
        light->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto shadow = node->AddComponent<ActorShadowFollow>();
        shadow->lightCamera = light->AddComponent<Engine::Camera>();
        shadow->lightCamera->orthographicSize = 1.5f;
        shadow->lightCamera->nearClip = 0.1f;
        shadow->lightCamera->farClip = 30.0f;
        shadow->replaceShader = LoadRenderShader(RenderShaderNames::ShadowReplace);
        shadow->BlurShader = LoadRenderShader(RenderShaderNames::GaussianBlur);
        // The projector shares the camera's node and has the same size of 1.5 and far distance of
        // 30. The two must stay equal, or the projected shadow would differ in size from what the
        // camera saw.
        shadow->m_projector = light->AddComponent<Engine::Projector>();
        shadow->m_projector->orthographicSize = 1.5f;
        shadow->m_projector->farClip = 30.0f;
        shadow->m_projector->material =
            std::make_shared<Engine::Material>(LoadRenderShader(RenderShaderNames::ShadowProjector));
        shadow->LightDir = {90.0f, 0.0f, 0.0f};
        return shadow;
    }
};

TEST_F(ActorShadowTest, TheQualityPicksTheTextureSizeAndTheShadowHangsUnderItsTarget)
{
    // The quality decides the side of both textures, the one drawn by the camera and the one
    // projected.
    const struct {
        Qualitity quality;
        int size;
    } cases[] = {{Qualitity::Low, 128}, {Qualitity::Hight, 256}};

    for (const auto& c : cases) {
        auto actor = Node::Create("actor");
        actor->SetPosition({2.0f, 1.0f, 3.0f});
        auto shadow = Template();
        shadow->InitActorShadow(actor, {}, c.quality);
        ASSERT_NE(shadow->ShadowTexture(), nullptr);
        EXPECT_EQ(shadow->ShadowTexture()->Width(), c.size);
        EXPECT_EQ(shadow->ProjectedTexture()->Height(), c.size);
        EXPECT_EQ(shadow->GetNode().Parent(), actor) << "with no parent given, the target is the parent";
        // The shadow node sits 0.02 above its target: the actor stands at 1, so it is at 1.02.
        EXPECT_NEAR(shadow->GetNode().Position().y, 1.02f, 1e-5f);
        // Bits 0 to 30 are set except bit 9, so the projector passes over those layers and darkens
        // the shadow layer.
        EXPECT_EQ(shadow->m_projector->ignoreLayers, 0x7FFFFFFFu & ~(1u << kActorShadowLayer));
        EXPECT_EQ(shadow->m_projector->material->GetTexture("_ZShadowTex"), shadow->ProjectedTexture());
        // The camera draws into ShadowTexture while the projector's material reads
        // ProjectedTexture; mixing up the two would skip the step between them.
        EXPECT_EQ(Engine::CameraRendering::Of(*shadow->lightCamera).TargetTexture(), shadow->ShadowTexture());
    }
}

TEST_F(ActorShadowTest, MissingPartsAreNamedAndTheSetUpStops)
{
    auto actor = Node::Create("actor");
    auto shadow = Template();
    // The camera is checked before anything is created, so no texture exists afterwards. The
    // projector is checked later, which is why the second case below does have one.
    shadow->lightCamera = {};
    Testing::LogWatch::Current().Expect("LightCamera 不能为空");
    shadow->InitActorShadow(actor, {}, Qualitity::Low);
    EXPECT_EQ(shadow->ShadowTexture(), nullptr);

    auto second = Template();
    second->m_projector = {};
    Testing::LogWatch::Current().Expect("projector is NUll");
    second->InitActorShadow(actor, {}, Qualitity::Low);
    EXPECT_NE(second->ShadowTexture(), nullptr) << "the textures and the blur exist, nothing is projected";
}

TEST_F(ActorShadowTest, ABlobShadowSitsJustAboveTheFloor)
{
    const struct {
        float floorTop;
        // The blob is put 0.03 above what it finds: a floor at 2 gives 2.03. The floor at -100 is
        // too far below to count, and the blob ends 0.03 above height 0.
        float expected;
    } cases[] = {{2.0f, 2.03f}, {-100.0f, 0.03f}};

    for (const auto& c : cases) {
        auto floor = Node::Create("floor");
        floor->SetLayer(kFloorLayer);
        // The box is 1 high and positioned by its centre, so its centre lies half a unit below the
        // wanted top.
        floor->SetPosition({0.0f, c.floorTop - 0.5f, 0.0f});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        auto blob = Node::Create("blob");
        blob->SetPosition({1.0f, 5.0f, 1.0f});
        blob->AddComponent<CommonShadow>();
        Engine::World::Instance().RunFrame();
        EXPECT_NEAR(blob->Position().y, c.expected, 1e-4f) << c.floorTop;
        EXPECT_EQ(blob->Position().x, 1.0f);
        // Removed at once, so the floor at 2 cannot be found again in the second case.
        Engine::DestroyNow(floor);
        Engine::DestroyNow(blob);
    }
}

TEST_F(ActorShadowTest, AKnightCastsHisOwnShadowOntoTheShadowLayer)
{
    SKIP_WITHOUT_GL();
    SKIP_WITHOUT_FIXTURES("no knight to cast a shadow");
    std::string error;
    auto model = Engine::Model::LoadFile(Testing::FixtureFile("gltf/Knight.glb"), &error);
    ASSERT_NE(model, nullptr) << error;
    auto knight = model->Instantiate();
    SetLayerDeep(*knight, kActorLayer);

    // From above, a white floor on the shadow layer; the knight's own layer is not drawn, so his shadow shows.
    auto eye = Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0.0f, 10.0f, 0.0f});
    // Looking straight down, the usual upward y axis would be parallel to the view, so z serves as
    // the up direction.
    eye->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->clear = Engine::CameraClear::SolidColor;
    camera->fieldOfView = 30.0f;
    camera->cullingMask = ~Engine::Layers::MaskOf(kActorLayer);
    auto floor = Node::Create("floor");
    floor->SetLayer(kActorShadowLayer);
    // The floor is 1 thick, which puts its top at -0.01, just under the ground height of 0.
    floor->SetPosition({0.0f, -0.51f, 0.0f});
    floor->SetLocalScale({20.0f, 1.0f, 20.0f});
    floor->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
    floor->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit")));

    const auto draw = [&](const std::string& picture) {
        Engine::RenderAllCameras();
        auto image = window->ReadPixels();
        Save(image, picture);
        return image;
    };
    // Taken before the shadow exists. White at the centre proves that the darkness counted later
    // comes from the shadow and not from the floor or its lighting.
    const auto bare = draw("actor_shadow_off");
    EXPECT_COLOR_NEAR(Pixel(bare, 32, 32), glm::ivec4(255, 255, 255, 255), 2);

    auto shadow = Template();
    shadow->InitActorShadow(knight, {}, Qualitity::Hight);
    // Two frames and one unchecked drawing come first, so that the shadow's texture has been
    // filled before the picture that counts.
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    draw("actor_shadow_warmup");
    const auto shaded = draw("actor_shadow");
    // Counts pixels in the middle block of 32 by 32, 1024 in total, whose red is clearly below the
    // white of 255. More than 20 are enough, so the test does not depend on the exact outline.
    int darker = 0;
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            darker += Pixel(shaded, x, y).x < 230 ? 1 : 0;
        }
    }
    EXPECT_GT(darker, 20) << "the knight's shadow darkens the floor under him";
    // The corner lies outside the projector's reach of 1.5 units and must stay white; a projector
    // that darkened the whole floor would pass the count above but fail here.
    EXPECT_COLOR_NEAR(Pixel(shaded, 2, 2), glm::ivec4(255, 255, 255, 255), 2);
}

} // namespace
