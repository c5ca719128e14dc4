/*
 * Exercises ProjectorShadow, which draws casters from a light camera into a texture, blurs it and
 * projects it onto a receiver surface. The fixture builds a white floor seen from above, and
 * casters are nodes carrying a ShadowRenderChecker. Control goes through the frame: RunFrame's
 * late step refreshes casters, light and command lists, and RenderAllCameras then draws with them,
 * so changes are checked after a frame unless they must show at once. The shadow, the events and
 * the layers are process-wide state that the fixture resets.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/core_reset.h"
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/render/projector_shadow.h"
#include "support/game_folders.h"
#include "support/types.h"

namespace {

using Engine::Handle;
using Engine::Node;

// The viewing camera leaves this layer out, so a dark pixel on the floor is shadow and not the
// cube itself.
constexpr int kCasterLayer = 3;
constexpr int kActorShadowLayer = 9;

class ProjectorShadowTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        // Called at both ends of a test, because ProjectorShadow and EventManager are reached
        // through Instance() and could carry state from one test to the next.
        Skyvault::StopGame();
        GlTest::SetUp();
        Engine::Layers::Define(8, "Floor");
        Engine::Layers::Define(kActorShadowLayer, "ActorShadow");
        VeltDefine::Instance().Init();

        // Looking straight down at a white floor; the casters' own layer is not drawn, so their shadows show.
        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 10.0f, 0.0f});
        // The view runs along -y, so the up vector has to be another axis; with y it would be
        // parallel to the view and give no orientation.
        eye->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        camera->cullingMask = ~Engine::Layers::MaskOf(kCasterLayer);
        // The cube is 2 high and centred at -1.01, which puts its top at -0.01, just below y = 0
        // where the casters' undersides rest.
        Box({0.0f, -1.01f, 0.0f}, {20.0f, 2.0f, 20.0f}, 0);
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        Engine::Layers::Reset();
        GlTest::TearDown();
    }

    Handle<Node> Box(const glm::vec3& position, const glm::vec3& scale, int layer)
    {
        auto node = Node::Create("box");
        node->SetPosition(position);
        node->SetLocalScale(scale);
        node->SetLayer(layer);
        node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit")));
        return node;
    }

    /// An actor-like caster: a root with the checker and a cube of side 2 under it, one unit above the floor.
    Handle<Node> Caster(const glm::vec3& position = {0.0f, 1.0f, 0.0f})
    {
        auto root = Node::Create("caster");
        root->SetPosition(position);
        // Box places the cube in world space before it is parented, and the root stands at the
        // same point, so the tests count on SetParent keeping the world position. Otherwise the
        // default cube would end up at y = 2.
        Box(position, glm::vec3(2.0f), kCasterLayer)->SetParent(root);
        // Added last, so the cube is already under the root whenever the caster's renderers are
        // collected.
        root->AddComponent<ShadowRenderChecker>();
        return root;
    }

    // Turning 90 degrees about x points the light straight down, so a shadow falls directly under
    // its caster. An alpha of 0.5 halves the white floor to about 128. InitShadowPlane comes last
    // and sets up the receiver.
    ProjectorShadow& StraightDownShadow()
    {
        ProjectorShadow& shadow = ProjectorShadow::Instance();
        shadow.SetLightDirection({90.0f, 0.0f, 0.0f});
        shadow.SetShadowColor({0.0f, 0.0f, 0.0f, 0.5f});
        shadow.InitShadowPlane();
        return shadow;
    }

    Engine::FrameImage Frame(const std::string& picture)
    {
        // The frame must run before drawing, since its late step updates the caster list and
        // commands that the cameras use.
        Engine::World::Instance().RunFrame();
        Engine::RenderAllCameras();
        auto image = window->ReadPixels();
        Save(image, picture);
        return image;
    }

    /// Pixels of the middle row darker than the floor and lighter than the shadow's core.
    int SoftPixels(const Engine::FrameImage& image) const
    {
        int soft = 0;
        for (int x = 0; x < kWidth; ++x) {
            const int red = Pixel(image, x, kHeight / 2).x;
            // The tests allow the core up to 128 + 6 = 134 and the floor down to 255 - 2 = 253, so
            // these bounds count neither of them, only the edge between.
            soft += red > 135 && red < 250 ? 1 : 0;
        }
        return soft;
    }

    Handle<Engine::Camera> camera;
};

TEST_F(ProjectorShadowTest, TheLightCameraFitsTheCastersAndTheBlurHalvesTwiceAndComesBack)
{
    Caster();
    ProjectorShadow& shadow = StraightDownShadow();
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(shadow.Casters().size(), 1u);
    EXPECT_FALSE(shadow.NeedsRebuild()) << "the late step rebuilt the lists";

    // The cube's box (centre (0, 1, 0), extents 1) seen from above: the corners lie sqrt(2) from the centre.
    const auto light = shadow.LightCamera();
    ASSERT_TRUE(light);
    EXPECT_NEAR(light->orthographicSize, std::sqrt(2.0f), 1e-4f);
    // Five units back from the centre of the casters' box at y = 1.
    EXPECT_NEAR(light->GetNode().Position().y, 6.0f, 1e-4f);
    EXPECT_EQ(light->nearClip, 0.0f);
    EXPECT_EQ(light->farClip, 20.0f);
    // With an empty mask the light camera picks up no scene renderers itself; the caster comes in
    // through the single command in DrawList.
    EXPECT_EQ(light->cullingMask, 0u);
    EXPECT_NEAR(shadow.ShadowProjector()->orthographicSize, std::sqrt(2.0f), 1e-4f);
    // Bits 0 to 30 are ignored except bit 9, so of those layers the projector reaches only the
    // receiver's.
    EXPECT_EQ(shadow.ShadowProjector()->ignoreLayers, 0x7FFFFFFFu & ~(1u << kActorShadowLayer));
    EXPECT_EQ(shadow.Receiver()->GetNode().Layer(), kActorShadowLayer);

    // The texture's 512 stands at both ends, with the temporaries between: 256 and 128 going down,
    // 128 coming back. Three temporaries at two commands each plus the final copy make the 7
    // below.
    EXPECT_EQ(shadow.BlurChainWidths(), (std::vector<int>{512, 256, 128, 128, 512}));
    // Two temporaries down and one back up, each taken and filled by a copy, then the copy into the shadow texture.
    EXPECT_EQ(shadow.BlurList()->Size(), 7u);
    EXPECT_EQ(shadow.DrawList()->Size(), 1u);
    shadow.BlurIteration = 0;
    // The blur commands are recorded in advance, so a new BlurIteration needs the list recorded
    // again.
    shadow.InitBlurCB();
    EXPECT_EQ(shadow.BlurList()->Size(), 0u);
    EXPECT_EQ(shadow.BlurChainWidths(), (std::vector<int>{512}));
}

TEST_F(ProjectorShadowTest, ACasterDarkensTheFloorUnderItWithASoftEdge)
{
    SKIP_WITHOUT_GL();
    const auto bare = Frame("projector_shadow_off");
    EXPECT_COLOR_NEAR(Pixel(bare, 32, 32), glm::ivec4(255, 255, 255, 255), 2);

    auto caster = Caster();
    ProjectorShadow& shadow = StraightDownShadow();
    // This first frame with the caster is drawn but not checked; the measurements come from the
    // next one.
    Frame("projector_shadow_warmup");
    const auto shaded = Frame("projector_shadow");
    // Half-black shadow over white under the cube, plain floor well away from it.
    EXPECT_COLOR_NEAR(Pixel(shaded, 32, 32), glm::ivec4(128, 128, 128, 255), 6);
    EXPECT_COLOR_NEAR(Pixel(shaded, 32 + 20, 32), glm::ivec4(255, 255, 255, 255), 2);
    const int blurred = SoftPixels(shaded);

    shadow.BlurIteration = 0;
    // Makes the changed BlurIteration count for the next frame.
    shadow.UpdateDrawShadowCB();
    const auto hard = Frame("projector_shadow_unblurred");
    // The middle stays at 255 * 0.5, about 128, with or without blur, so the two pictures are
    // compared by the width of their edges.
    EXPECT_COLOR_NEAR(Pixel(hard, 32, 32), glm::ivec4(128, 128, 128, 255), 6);
    EXPECT_GT(blurred, SoftPixels(hard)) << "the blur widens the shadow's edge";

    // Behind the camera the caster leaves, and its shadow with it.
    caster->SetPosition({0.0f, 30.0f, 0.0f});
    const auto gone = Frame("projector_shadow_caster_left");
    // The checker is still enabled; being out of the camera's view is enough to drop the caster.
    EXPECT_TRUE(shadow.Casters().empty());
    EXPECT_COLOR_NEAR(Pixel(gone, 32, 32), glm::ivec4(255, 255, 255, 255), 2);
}

TEST_F(ProjectorShadowTest, CastersComeAndGoAndEventsAskForARebuild)
{
    ProjectorShadow& shadow = StraightDownShadow();
    auto caster = Caster();
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(shadow.Casters().size(), 1u);

    caster->GetComponent<ShadowRenderChecker>()->SetEnabled(false);
    // No frame has run since the checker was disabled: the caster leaves the list at once, while
    // rebuilding the commands waits for the next late step.
    EXPECT_TRUE(shadow.Casters().empty());
    EXPECT_TRUE(shadow.NeedsRebuild());
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(shadow.NeedsRebuild());

    // A removal of a node never registered still asks for a rebuild.
    shadow.RemoverCatserObject(Node::Create("stranger"));
    EXPECT_TRUE(shadow.NeedsRebuild());
    // Uses up the pending rebuild, so that the first event below has to raise the flag itself. The
    // frame inside the loop does the same for the second event.
    Engine::World::Instance().RunFrame();

    for (const auto id : {EventDefine::OnActorMaterialChange, EventDefine::OnActorShadowActiveChange}) {
        EventManager::Instance().NotifyEvent(id);
        EXPECT_TRUE(shadow.NeedsRebuild()) << id;
        Engine::World::Instance().RunFrame();
    }

    // Coming back it is a new caster with its renderers taken afresh.
    caster->GetComponent<ShadowRenderChecker>()->SetEnabled(true);
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(shadow.Casters().size(), 1u);
    EXPECT_EQ(shadow.Casters().front()->AllRenderers().size(), 1u);
}

TEST_F(ProjectorShadowTest, ToonCastersDrawWithACopyOfTheirOwnMaterialOnTheActorShadowShader)
{
    Engine::ShaderDesc toon = Engine::Shader::Find("Skyvault/Toon")->Desc();
    // The ordinary toon description is registered again under this name, and a caster whose
    // material uses it gets a shadow copy. The second caster below stays on Skyvault/Unlit and
    // gets none.
    toon.name = "ZShader/Toon/ToonShaderV3";
    auto toonShader = Engine::Shader::Register(toon);
    ProjectorShadow& shadow = StraightDownShadow();
    auto actor = Caster();
    auto body = actor->Child(0)->GetComponent<Engine::MeshRenderer>();
    auto own = std::make_shared<Engine::Material>(toonShader);
    // Set on the caster's own material so that finding the same value in the copy shows that
    // properties are carried over to the other shader.
    own->SetFloat("_DisolveValue", 0.25f);
    body->SetSharedMaterial(own);
    Caster({2.0f, 1.0f, 0.0f});
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(shadow.CasterMaterials().size(), 1u) << "only the toon caster gets a copy";
    const auto& copy = shadow.CasterMaterials().front();
    EXPECT_NE(copy, own);
    EXPECT_EQ(copy->GetShader()->Name(), "Hidden/ZShader/Toon/ToonShaderV2_Shadow");
    EXPECT_EQ(copy->GetFloat("_DisolveValue"), 0.25f);
    // Both casters are drawn, with or without a copied material.
    EXPECT_EQ(shadow.DrawList()->Size(), 2u);

    // Each rebuild replaces the copies rather than adding to them.
    for (int i = 0; i < 3; ++i) {
        shadow.UpdateDrawShadowCB();
        Engine::World::Instance().RunFrame();
    }
    EXPECT_EQ(shadow.CasterMaterials().size(), 1u);
}

TEST_F(ProjectorShadowTest, TheReceiverPlaneLiesJustAboveTheFloorUnderTheLight)
{
    auto floor = Node::Create("ground");
    floor->SetLayer(8);
    floor->SetPosition({0.0f, 1.5f, 0.0f});
    // Box gives the fixture's floor no collider, so this ground is the only collider the test
    // places under the light.
    floor->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 0.2f, 20.0f});
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    shadow.GetNode().SetPosition({0.0f, 10.0f, 0.0f});
    shadow.SetLightDirection({90.0f, 0.0f, 0.0f});
    shadow.InitShadowPlane();
    ASSERT_TRUE(shadow.Receiver());
    EXPECT_EQ(shadow.Receiver()->GetNode().Name(), "FastRecShadowPlane");
    // The collider's top is at 1.5 + 0.1 = 1.6, so 1.52 shows that the height comes from the
    // node's position and not from the point hit.
    EXPECT_NEAR(shadow.Receiver()->planeHeight, 1.52f, 1e-4f) << "the floor object's height, raised 0.02";

    // The late step follows the floor; a miss leaves the plane where it was.
    floor->SetPosition({0.0f, 2.5f, 0.0f});
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(shadow.Receiver()->planeHeight, 2.52f, 1e-4f);
    // Destroyed immediately, so the very next frame already finds no floor.
    Engine::DestroyNow(floor);
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(shadow.Receiver()->planeHeight, 2.52f, 1e-4f);
}

TEST_F(ProjectorShadowTest, ASceneReceiverIsUsedAndNoPlaneIsMade)
{
    auto surface = Node::Create("terrain shadow");
    // The receiver has to exist before InitShadowPlane, which takes one found in the scene and
    // creates the plane only when there is none.
    auto receiver = surface->AddComponent<Engine::ProjectorReceiver>();
    receiver->kind = Engine::ProjectorReceiver::Kind::Mesh;
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    shadow.InitShadowPlane();
    EXPECT_EQ(shadow.Receiver(), receiver);
    EXPECT_TRUE(receiver->updateOnlyWhenProjectorMoved);
    EXPECT_EQ(receiver->margin, 0.5f);
    EXPECT_EQ(receiver->projector, shadow.ShadowProjector());
    EXPECT_EQ(surface->Layer(), kActorShadowLayer);
    for (const auto& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        EXPECT_NE(root->Name(), "FastRecShadowPlane");
    }

    // With no receiver material given the surface still draws, or the shadow would have nothing to fall on; the
    // field itself stays as the scene left it, and a material the scene gives is the one drawn with.
    EXPECT_EQ(shadow.planeRecMaterial, nullptr);
    EXPECT_NE(receiver->SharedMaterial(), nullptr);
    shadow.planeRecMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
    // Run again because the field is applied to the receiver here.
    shadow.InitShadowPlane();
    EXPECT_EQ(receiver->SharedMaterial(), shadow.planeRecMaterial);
}

TEST_F(ProjectorShadowTest, InitRunsOnceUntilDisposed)
{
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    const auto light = shadow.LightCamera();
    const auto texture = shadow.ShadowTexture();
    // Instance() has already initialised the shadow, so this second call must leave the light and
    // texture as they are.
    shadow.Init();
    EXPECT_EQ(shadow.LightCamera(), light);
    EXPECT_EQ(shadow.ShadowTexture(), texture);

    shadow.DoDispose();
    EXPECT_FALSE(shadow.IsInit());
    EXPECT_FALSE(shadow.LightCamera());
    EXPECT_EQ(shadow.ShadowTexture(), nullptr);
    shadow.Init();
    EXPECT_TRUE(shadow.LightCamera());
    EXPECT_NE(shadow.LightCamera(), light);
    ASSERT_NE(shadow.ShadowTexture(), nullptr);
    EXPECT_NE(shadow.ShadowTexture(), texture);
    // One listener after a second Init shows that disposing removed the first subscription;
    // otherwise each event would be handled twice.
    EXPECT_EQ(EventManager::Instance().ListenerCount(EventDefine::OnActorMaterialChange), 1u);
}

TEST_F(ProjectorShadowTest, ReloadingTheGameDataFreesTheShadow)
{
    // Reloading reads the packaged bundles again.
    Testing::GameFolders folders;
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    // Confirms that the shadow is up beforehand, so that the checks after LoadData show a real
    // release.
    ASSERT_TRUE(shadow.IsInit());
    ASSERT_TRUE(shadow.LightCamera());
    Global::LoadData();
    EXPECT_FALSE(shadow.IsInit());
    EXPECT_FALSE(shadow.LightCamera());
    EXPECT_EQ(shadow.ShadowTexture(), nullptr);
    // Stops the game while folders is still in scope; TearDown would do so only after the test
    // body has destroyed it.
    Skyvault::StopGame();
}

TEST_F(ProjectorShadowTest, ASceneConfigurationSetsTheLightAndColour)
{
    // The component's fields are left untouched, so the angles and colour expected below are its
    // defaults.
    Node::Create("scene config")->AddComponent<SceneConfigBehaviour>();
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    const glm::vec3 euler = shadow.GetNode().EulerAngles();
    EXPECT_NEAR(euler.x, 60.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_EQ(shadow.ShadowProjector()->material->GetColor("_ShadowColor"), glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
}

} // namespace
