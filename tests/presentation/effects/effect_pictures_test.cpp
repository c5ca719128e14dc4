/*
 * Draws effects into the test window and judges them by the pixels read back, so shaders,
 * materials and components are tested together. Some tests draw a mesh with one material through
 * `Draw`, using a fixed view of the unit square. Others build a scene with a main camera, run
 * frames and render through `RenderAllCameras`. Checks either compare sampled pixels or count
 * them, often against the blue that the target was cleared to. The steps of a test build on each
 * other: a later picture is compared with an earlier one, so an effect has to be run to its end
 * before the next starts.
 */
#include "assets/pool_manager.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/effects/broken_effects.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "presentation/effects/material_actions.h"
#include "presentation/effects/material_modifier.h"
#include "presentation/effects/small_effects.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Equals the clear colour {0, 0, 1, 1} used by the draws below once stored in 8 bits. The two have
// to change together, because holes are found by exact comparison with this value.
const glm::ivec4 kBackground{0, 0, 255, 255};

// Gives each test a fresh world, a fixed frame time and a view in which the unit square stands for
// the window.
class EffectPicturesTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in `TearDown`, so that the world is set up
        // and reset inside its lifetime.
        Testing::GlTest::SetUp();
        Testing::EnsureTypesRegistered();
        Engine::World::Reset();
        // A fixed step makes ages and sizes depend on the number of frames run and not on the
        // speed of the machine.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        view = FacingUnitSquare();
        // The same direction as the normals in `TwoParts`, so both halves are lit alike and can be
        // compared with each other.
        Engine::RenderSettings::Current().lightDirection = {0, 0, -1};
    }

    void TearDown() override
    {
        // An empty value takes the injected step away again, so it does not carry over into a
        // later test.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
        Testing::GlTest::TearDown();
    }

    /// Two quads side by side facing the camera: the left one's vertices belong to body part 2, the right one's to
    /// none.
    static std::shared_ptr<Engine::Mesh> TwoParts()
    {
        // Vertices 0 to 3 form the left quad and 4 to 7 the right one. They share no vertices
        // along the middle, so the part value changes sharply there and is not blended across.
        auto mesh = std::make_shared<Engine::Mesh>("parts");
        for (int half = 0; half < 2; ++half) {
            const float x0 = half == 0 ? -0.5f : 0.0f;
            // The red vertex colour carries the part as a quarter of its index: part 2 is 2 / 4 =
            // 0.5. `PartShineAction` writes its index to the material on the same scale.
            const float part = half == 0 ? 0.5f : 0.0f;
            const glm::vec3 corners[] = {{x0, -0.5f, 0}, {x0 + 0.5f, -0.5f, 0}, {x0 + 0.5f, 0.5f, 0}, {x0, 0.5f, 0}};
            for (const glm::vec3& corner : corners) {
                mesh->positions.push_back(corner);
                mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
                // Shifts positions from -0.5..0.5 to 0..1, so the two quads together span the
                // texture once.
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
        // No outline, so the pixels that are sampled and counted come from the model's surface
        // alone.
        material->SetFloat("_OutlineWidth", 0.0f);
        // `RampTwistAction` passes over materials without this flag, and the dissolve pictures
        // would then show no holes.
        material->SetFloat("_IsUseDissolve", 1.0f);
        renderer->SetSharedMaterial(material);
        // A list of one entry: the count 1 comes first, then the handle that fills it.
        return std::make_shared<std::vector<Engine::Handle<Engine::Renderer>>>(1, renderer);
    }

    // Clears the window to the background, draws the mesh once and saves the picture under `name`.
    // It bypasses the scene's cameras, so a material can be shown without running a frame.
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
                // An exact match on all four channels: a pixel that is merely tinted or half
                // covered does not count as a hole.
                count += Pixel(image, x, y) == kBackground ? 1 : 0;
            }
        }
        return count;
    }

    Engine::DrawView view;
};

TEST_F(EffectPicturesTest, MaterialActionsShowOnTheToonModelAndGoAgain)
{
    // Stands before the first draw, since the rest of the test needs a GL context to draw and read
    // pixels.
    SKIP_WITHOUT_GL();
    const auto mesh = TwoParts();
    RendererList model = MakeModel();
    // The actions write to the renderer's own material. Drawing with this same object shows their
    // changes without rendering the model's node.
    Engine::Material& material = *model->front()->OwnMaterial();

    const auto plain = Draw(*mesh, material, "effects_toon_plain");
    // One sample in the middle of each half: x = 16 falls on the quad of part 2 and x = 48 on the
    // quad of no part.
    const glm::ivec4 left = Pixel(plain, 16, 32);
    const glm::ivec4 right = Pixel(plain, 48, 32);
    // The mesh fills the window, so background pixels found later are holes made by an effect.
    EXPECT_EQ(BackgroundPixels(plain), 0);
    EXPECT_COLOR_NEAR(left, right, 2);

    HitEffectAction flash(model);
    flash.Start();
    flash.Run(0.02f);
    const auto flashed = Draw(*mesh, material, "effects_toon_hit_flash");
    // A white flash raises green on both halves, whatever part they belong to.
    EXPECT_GT(Pixel(flashed, 16, 32).y, left.y + 40);
    EXPECT_GT(Pixel(flashed, 48, 32).y, right.y + 40);
    // The step that returns false is also the one that sets the flash strength back to 0, so the
    // loop has to run until then. Stopping earlier would leave the flash in the pictures below.
    while (flash.Run(0.05f)) {
    }
    EXPECT_COLOR_NEAR(Pixel(Draw(*mesh, material, "effects_toon_hit_flash_off"), 16, 32), left, 2);

    PartShineAction shine(model);
    shine.SetPartIndex(2);
    shine.Start();
    // Twelve steps of 0.03 s make 0.36 s, close to the peak that the pulse reaches after 0.3 s.
    for (int i = 0; i < 12; ++i) {
        shine.Run(0.03f);
    }
    const auto shining = Draw(*mesh, material, "effects_toon_part_shine");
    EXPECT_GT(Pixel(shining, 16, 32).x, left.x + 60);
    // The shine is red, so green must not rise with it. This tells it apart from the white flash
    // above.
    EXPECT_LE(Pixel(shining, 16, 32).y, left.y + 2);
    EXPECT_COLOR_NEAR(Pixel(shining, 48, 32), right, 2);
    shine.StopEffect();
    // A stop request takes effect over the following steps: the last one clears the part index,
    // and the left half then looks as it did before.
    while (shine.Run(0.03f)) {
    }
    EXPECT_COLOR_NEAR(Pixel(Draw(*mesh, material, "effects_toon_part_shine_off"), 16, 32), left, 2);

    RampTwistAction twist(model);
    // Dissolve away, wait and come back, with 100 ms for the change and 100 ms for the wait. The
    // eight steps below cover at most 0.08 s, so the picture is taken while the model is still
    // dissolving.
    twist.SetData(false, true, 100, 100);
    twist.Start();
    for (int i = 0; i < 8; ++i) {
        twist.Run(0.01f);
    }
    const auto dissolving = Draw(*mesh, material, "effects_toon_dissolve");
    const int holes = BackgroundPixels(dissolving);
    // Wide bounds, a fifth to nine tenths of the window, because the exact holes depend on the
    // dissolve pattern and on how far the action has come.
    EXPECT_GT(holes, kWidth * kHeight / 5);
    EXPECT_LT(holes, kWidth * kHeight * 9 / 10);
    while (twist.Run(0.01f)) {
    }
    // The way back has to close the holes completely. The next action is also judged by counting
    // holes, so leftovers here would be taken for its work.
    EXPECT_EQ(BackgroundPixels(Draw(*mesh, material, "effects_toon_dissolve_back")), 0);

    EffectAmountAction amount(model);
    amount.SetCloseActionData();
    // An amount without a speed stays where it is. At speed 1, six steps of 0.1 s bring it to
    // about 0.6, so part of the model must remain.
    amount.SetSpeed(1.0f);
    amount.Start();
    for (int i = 0; i < 6; ++i) {
        amount.Run(0.1f);
    }
    const int eaten = BackgroundPixels(Draw(*mesh, material, "effects_toon_disintegrate"));
    EXPECT_GT(eaten, kWidth * kHeight / 5);
    EXPECT_LT(eaten, kWidth * kHeight);
}

TEST_F(EffectPicturesTest, AToonModelAtHalfAlphaShowsWhatLiesBehindAndComesBackOpaque)
{
    SKIP_WITHOUT_GL();
    const auto mesh = TwoParts();
    RendererList model = MakeModel();
    const Engine::Handle<Engine::Renderer> renderer = model->front();
    Engine::Material& material = *renderer->OwnMaterial();
    const glm::ivec4 opaque = Pixel(Draw(*mesh, material, "effects_toon_alpha_opaque"), 48, 32);

    ToonShaderSEHelper::SetAlpha(renderer, 0.5f);
    // Alpha below 1 moves the material from queue 2000 to 3000, so that it is drawn after opaque
    // things and can blend over them.
    EXPECT_EQ(material.RenderQueue(), 3000);
    // Half the model's colour over half the blue behind it (the window's alpha is not looked at).
    const glm::ivec4 half = Pixel(Draw(*mesh, material, "effects_toon_alpha_half"), 48, 32);
    // An opaque blue of 100 would give (100 + 255) / 2 = 177, while red and green simply halve
    // because the background has none. Alpha is copied from the result, so it cannot make the
    // comparison fail.
    const glm::ivec4 expected{opaque.x / 2, opaque.y / 2, (opaque.z + kBackground.z) / 2, half.w};
    EXPECT_COLOR_NEAR(half, expected, 3);

    // An alpha above 1 counts as opaque: the queue goes back to 2000 and the colour is the full
    // one again.
    ToonShaderSEHelper::SetAlpha(renderer, 1.5f);
    EXPECT_EQ(material.RenderQueue(), 2000);
    EXPECT_COLOR_NEAR(Pixel(Draw(*mesh, material, "effects_toon_alpha_back"), 48, 32), opaque, 2);
    ToonShaderSEHelper::Clear();
}

TEST_F(EffectPicturesTest, AnEffectShowsAtItsScaleAndGoesWithThePool)
{
    SKIP_WITHOUT_GL();
    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->clear = Engine::CameraClear::SolidColor;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera->fieldOfView = 30.0f;
    // The fixture does not set up the pool, so this test starts it here and destroys it at its
    // end.
    Hearth::AssetManager::PoolManager::Instance().Init();

    // One still particle, half a unit wide, born at the effect's place.
    auto node = Engine::Node::Create("Spark");
    // Kept inactive while it is configured, so that the system starts with the single burst and
    // the sizes below and not with its defaults.
    node->SetActive(false);
    auto system = node->AddComponent<Engine::ParticleSystem>();
    system->rateOverTime = 0.0f;
    // One particle at time 0. With a rate of 0 no other follows, so the lit pixels measure exactly
    // one particle.
    system->bursts = {{0.0f, 1}};
    system->startSpeed = {0.0f, 0.0f};
    system->startSize = {0.5f, 0.5f};
    system->shapeRadius = 0.0f;
    system->shape = Engine::ParticleShape::Sphere;
    auto renderer = node->AddComponent<Engine::ParticleRenderer>();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Particles/Blended"));
    material->SetColor("_TintColor", {1.0f, 0.8f, 0.2f, 1.0f});
    renderer->SetSharedMaterial(material);
    node->SetActive(true);

    // Renders the scene and counts pixels whose red is above half. The tint has full red and the
    // background is black, so the count is the particle's area.
    auto lit = [&](const std::string& name) {
        Engine::RenderAllCameras();
        const auto image = window->ReadPixels();
        Save(image, name);
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += Pixel(image, x, y).x > 128 ? 1 : 0;
            }
        }
        return count;
    };
    auto effect = EffectDefine::CreateEffectDefine({}, node, 0.0f);
    effect->SetScale(glm::vec3(1.0f));
    Engine::World::Instance().RunFrame();
    const int plain = lit("effects_instance_plain");
    // Half a unit at 10 units with a 30-degree view: about 6 pixels a side.
    EXPECT_GT(plain, 25);
    // Six pixels a side are about 36 pixels. The bounds leave room for how the edges fall on the
    // pixel grid.
    EXPECT_LT(plain, 50);

    effect->ReturnToPool();
    Engine::World::Instance().RunFrame();
    // A parked effect must leave no pixel lit, although its node still exists and is handed out
    // again below.
    EXPECT_EQ(lit("effects_instance_pooled"), 0);

    // Taken again and scaled by 2: the new particle is twice as wide, four times the pixels.
    auto again = Hearth::AssetManager::PoolManager::Instance().GetFromPool("Spark");
    // The pool finds instances by name and gives back the very node that was returned, so `system`
    // still refers to the right component.
    ASSERT_EQ(again, node);
    EffectDefine::CreateEffectDefine({}, again, 0.0f)->SetScale(glm::vec3(2.0f));
    // Starts the system over so that its burst fires again and the counted particle is born under
    // the new scale.
    system->Stop(true, true);
    system->Play();
    Engine::World::Instance().RunFrame();
    const int scaled = lit("effects_instance_scaled");
    // Twice the width is four times the area: 36 pixels become about 144, within 108 and 180.
    EXPECT_GT(scaled, plain * 3);
    EXPECT_LT(scaled, plain * 5);
    Hearth::AssetManager::PoolManager::Instance().DoDestroy();
}

TEST_F(EffectPicturesTest, ABrokenObjectHidesItsModelAndMendingShowsItAgain)
{
    SKIP_WITHOUT_GL();
    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->clear = Engine::CameraClear::SolidColor;
    // The same blue as `kBackground`, so a hidden model can be checked by exact comparison.
    camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    camera->fieldOfView = 30.0f;

    auto barrel = Engine::Node::Create("barrel");
    auto material = std::make_shared<Engine::Material>(EffectShaders::Load("Skyvault/Unlit"));
    material->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    barrel->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
    barrel->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    auto lid = Engine::Node::Create("lid", barrel);
    // At this distance 1.5 units are about 18 pixels, which puts the lid's centre near x = 50. The
    // barrel ends near x = 38, so the two samples test parent and child separately.
    lid->SetLocalPosition({1.5f, 0.0f, 0.0f});
    lid->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
    lid->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    // Added once the barrel and its child have their renderers, so the whole model is there when
    // the effect is.
    auto broken = barrel->AddComponent<BrokenEffect>();

    auto draw = [&](const std::string& name) {
        // A frame runs before each picture, so a change made by `ShowBroken` or `Reset` has had
        // its update when the cameras render.
        Engine::World::Instance().RunFrame();
        Engine::RenderAllCameras();
        auto image = window->ReadPixels();
        Save(image, name);
        return image;
    };
    const glm::ivec4 red{255, 0, 0, 255};
    const auto intact = draw("effects_broken_intact");
    EXPECT_COLOR_NEAR(Pixel(intact, 32, 32), red, 2);
    EXPECT_COLOR_NEAR(Pixel(intact, 50, 32), red, 2);
    broken->ShowBroken();
    const auto gone = draw("effects_broken_broken");
    EXPECT_EQ(Pixel(gone, 32, 32), kBackground);
    // The lid is a child node with its own renderer, so breaking must hide the whole subtree and
    // not just the barrel.
    EXPECT_EQ(Pixel(gone, 50, 32), kBackground);
    broken->Reset();
    EXPECT_COLOR_NEAR(Pixel(draw("effects_broken_mended"), 50, 32), red, 2);
}

TEST_F(EffectPicturesTest, ParticlesUnderAMaskStayInsideItsRectangle)
{
    SKIP_WITHOUT_GL();
    // The panel covers the left half of the view; its particles' renderer is given that rectangle.
    auto panel = Engine::Node::Create("panel");
    panel->AddComponent<Engine::RectTransform>()->SetSizeDelta({0.5f, 1.0f});
    // Centred at -0.25 and 0.5 wide, the panel spans -0.5 to 0, which is the left half of the unit
    // square in view.
    panel->SetPosition({-0.25f, 0.0f, 0.0f});
    auto sparks = Engine::Node::Create("sparks", panel);
    sparks->AddComponent<Engine::ParticleSystem>();
    auto particles = sparks->AddComponent<Engine::ParticleRenderer>();
    panel->AddComponent<ParticleRectMask>();
    // The mask needs a frame to hand its rectangle to the particle renderer below it; the property
    // block is read after that.
    Engine::World::Instance().RunFrame();

    Engine::Material material(EffectShaders::Load(EffectShaders::kParticleClip));
    material.SetColor("_TintColor", {0.0f, 1.0f, 0.0f, 1.0f});
    const auto quad = Engine::Mesh::Quad();
    auto draw = [&](const Engine::MaterialPropertyBlock* block, const std::string& name) {
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0, 0, 1, 1});
        // Draws a quad over the full view in place of real particles. What is tested is the
        // rectangle in the block, so the result does not depend on where particles happen to be.
        Engine::DrawNow({.mesh = quad.get(), .material = &material, .properties = block}, view);
        auto image = window->ReadPixels();
        Save(image, name);
        return image;
    };
    // Without a block the right half is covered too. This proves that the missing right half below
    // comes from the clipping.
    const auto free = draw(nullptr, "effects_particles_unclipped");
    EXPECT_COLOR_NEAR(Pixel(free, 48, 32), glm::ivec4(0, 255, 0, 255), 2);
    const auto clipped = draw(&particles->PropertyBlock(), "effects_particles_clipped");
    EXPECT_COLOR_NEAR(Pixel(clipped, 16, 32), glm::ivec4(0, 255, 0, 255), 2);
    EXPECT_EQ(Pixel(clipped, 48, 32), kBackground);
}

TEST_F(EffectPicturesTest, TheScreenDissolveBurnsTheCaptureAway)
{
    SKIP_WITHOUT_GL();
    // A single red texel, so whatever is left of the capture has one known colour and the rest is
    // background.
    auto capture = std::make_shared<Engine::Texture>("capture", 1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    Engine::Material material(EffectShaders::Load(EffectShaders::kScreenDissolve));
    material.SetTexture("_CaptureTex", capture);
    const auto quad = Engine::Mesh::Quad();

    // The ends are exact: at 0 nothing is gone and at 1 everything is. Halfway, between a fifth
    // and four fifths must be gone, since the pattern decides the exact share.
    const struct {
        float value;
        int minHoles;
        int maxHoles;
    } cases[] = {{0.0f, 0, 0},
                 {0.5f, kWidth * kHeight / 5, kWidth * kHeight * 4 / 5},
                 {1.0f, kWidth * kHeight, kWidth * kHeight}};

    for (const auto& c : cases) {
        material.SetFloat("_DissvoleValue", c.value);
        // The first three characters of the value name the picture: 0.5 is written as "0.500000"
        // and shortened to "0.5".
        const auto image = Draw(*quad, material, "effects_screen_dissolve_" + std::to_string(c.value).substr(0, 3));
        const int holes = BackgroundPixels(image);
        EXPECT_GE(holes, c.minHoles) << c.value;
        EXPECT_LE(holes, c.maxHoles) << c.value;
        if (c.value == 0.0f) {
            EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 0, 0, 255), 2);
        }
    }
}

TEST_F(EffectPicturesTest, BrushStrokesRevealTheColouredPictureAndSpread)
{
    SKIP_WITHOUT_GL();
    // Set before the brush exists, because its points are given in screen pixels and mapped to the
    // mask by the screen's size.
    Engine::Screen::SetSize(kWidth, kHeight);
    auto node = Engine::Node::Create("start");
    node->SetActive(false);
    auto brush = node->AddComponent<GorgeousGameStart>();
    brush->BrushMaterial = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kBrush));
    // Switched on only after the material is assigned, so the component is enabled with what it
    // draws its stamps with.
    node->SetActive(true);

    Engine::Material picture(EffectShaders::Load(EffectShaders::kBrushBlend));
    picture.SetTexture("_MainTex",
                       std::make_shared<Engine::Texture>("colour", 1, 1, std::vector<std::uint8_t>{255, 40, 0, 255}));
    picture.SetTexture("_BlendTexture", brush->BlendTexture());
    const auto quad = Engine::Mesh::Quad();
    auto show = [&](const std::string& name) {
        auto image = Draw(*quad, picture, name);
        return image;
    };

    // No point: nothing is drawn and the picture is grey all over.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(brush->LastDrawCalls(), 0);
    const auto grey = show("effects_brush_none");
    // Unrevealed parts of this picture come out white. Green tells the two states apart: 255 where
    // it is grey, 40 where the colour is revealed.
    EXPECT_COLOR_NEAR(Pixel(grey, 32, 32), glm::ivec4(255, 255, 255, 255), 2);

    // A point at the screen's centre stamps 60 of 512 mask pixels round the centre: 7.5 window pixels here.
    brush->AddNewBrush({kWidth / 2.0f, kHeight / 2.0f, 0.0f}, 2.0f);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(brush->LastDrawCalls(), 1);
    const auto stamped = show("effects_brush_stamp");
    EXPECT_COLOR_NEAR(Pixel(stamped, 32, 32), glm::ivec4(255, 40, 0, 255), 8);
    // Twelve pixels from the centre, well outside the stamp's half width of 3.75.
    EXPECT_COLOR_NEAR(Pixel(stamped, 32, 44), glm::ivec4(255, 255, 255, 255), 2);

    // The stroke grows with age: after a second at speed 2 the stamp is three times as wide.
    for (int i = 0; i < 60; ++i) {
        Engine::World::Instance().RunFrame();
    }
    // One frame above and sixty here give 1 + 61 x 2 / 60 = 3.03, which the tolerance of 0.05
    // allows for.
    EXPECT_NEAR(brush->Path()[0].Size, 3.0f, 0.05f);
    const auto spread = show("effects_brush_spread");
    // Eight pixels from the centre: outside the first stamp's 3.75, inside the grown half width of
    // about 11.
    EXPECT_COLOR_NEAR(Pixel(spread, 32, 40), glm::ivec4(255, 40, 0, 255), 8);

    // More points than a batch holds draw in two batches.
    for (int i = 0; i < 600; ++i) {
        // With the point already there this makes 601, and a batch holds 500. Speed 0 keeps the
        // new stamps at their size.
        brush->AddNewBrush({1.0f, 1.0f, 0.0f}, 0.0f);
    }
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(brush->LastDrawCalls(), 2);

    // Off and on again: a clear mask and no points.
    node->SetActive(false);
    node->SetActive(true);
    // The mask is asked for again after the switch, so the picture does not go on showing the
    // texture bound earlier.
    picture.SetTexture("_BlendTexture", brush->BlendTexture());
    EXPECT_TRUE(brush->Path().empty());
    EXPECT_COLOR_NEAR(Pixel(show("effects_brush_cleared"), 32, 32), glm::ivec4(255, 255, 255, 255), 2);
}

} // namespace
