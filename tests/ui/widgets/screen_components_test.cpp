/*
 * Checks small components that sit on screen elements and adjust scale, colour, render queue,
 * effect speed, sorting order, clicks or music. Several of them act as soon as they are activated,
 * so the tests deactivate the node, add the component, set its fields and then activate it;
 * setting a field later would miss that moment. The canvas fixture serves the plain widgets, the
 * music test prepares and clears its own global state, and the last test uses effect content to
 * bind a real effect.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "core/global/velt_define.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/scene/layers.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/effects/effects_fixture.h"
#include "support/temp_folder.h"
#include "ui/ui_manager.h"
#include "ui/widgets/screen_components.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

class ScreenComponentsTest : public Testing::CanvasTest {};

TEST_F(ScreenComponentsTest, TheCoverScaleFollowsTheScreensShape)
{
    const struct {
        int width, height;
        float scale;
    } cases[] = {
        {2560, 1440, (1440.0f / 750.0f) / (2560.0f / 1334.0f)},
        {2048, 1536, (1536.0f / 750.0f) / (2048.0f / 1334.0f)},
        {1334, 750, 1.0f},
    };

    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        auto node = Box("Background", root, {0, 0}, {10, 10});
        auto scale = node->AddComponent<UIScale>();
        scale->DoScale();
        EXPECT_FLOAT_EQ(node->LocalScale().x, c.scale) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(node->LocalScale().z, c.scale);
        // Putting the scale back by hand makes a repeated write visible: had DoScale worked again
        // for the same screen, the first two cases would return to their own factor.
        node->SetLocalScale(glm::vec3(1.0f));
        scale->DoScale();
        EXPECT_EQ(node->LocalScale().x, 1.0f) << "the same screen again changes nothing";
    }
    // The factor is height / 750 divided by width / 1334. For 2048 x 1536 that is 2.048 / 1.535 =
    // 1.334, the enlargement a squarer screen needs to stay covered.
    EXPECT_NEAR(cases[0].scale, 1.0005f, 0.0001f);
    EXPECT_NEAR(cases[1].scale, 1.334f, 0.001f);
}

TEST_F(ScreenComponentsTest, TheCanvasColourReachesActiveGraphicsOnly)
{
    auto panel = Panel("Panel", root, {0, 0}, {100, 100});
    auto shown = Panel("Shown", panel, {0, 0}, {10, 10});
    auto hidden = Panel("Hidden", panel, {0, 0}, {10, 10});
    hidden->SetActive(false);
    auto colour = panel->AddComponent<UICanvasColor>();
    colour->mColor = {255, 0, 0, 255};
    colour->SetColor();
    // The panel itself and Shown are gathered; Hidden is inactive, so it is left out and stays
    // white. The colour is given in 0 to 255 and reaches the images as 0 to 1.
    EXPECT_EQ(colour->componets.size(), 2u);
    EXPECT_EQ(shown->GetComponent<Engine::Image>()->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(hidden->GetComponent<Engine::Image>()->Color(), glm::vec4(1));
    // Resetting brings back white, which is also the colour the images started with.
    colour->ResetColor();
    EXPECT_EQ(panel->GetComponent<Engine::Image>()->Color(), glm::vec4(1));
}

TEST_F(ScreenComponentsTest, TheRenderQueueGoesOnAMaterialOfItsOwn)
{
    auto panel = Panel("Panel", root, {0, 0}, {100, 100});
    panel->AddComponent<UIChangeRenderQueue>();
    Engine::World::Instance().RunFrame();
    const auto material = panel->GetComponent<Engine::Image>()->GetMaterial();
    EXPECT_NE(material, Engine::Graphic::DefaultMaterial());
    // The test sets no queue, so 3001 is the component's own default value.
    EXPECT_EQ(material->RenderQueue(), 3001);
    // The default material is shared between graphics, so writing the queue into it would shift
    // others as well; that is why the panel must get a separate material.
    EXPECT_EQ(Engine::Graphic::DefaultMaterial()->RenderQueue(), Engine::RenderQueue::Transparent);
}

TEST_F(ScreenComponentsTest, AnEffectSpeedSetsClipsOnceAndMultipliesParticles)
{
    auto effect = Node::Create("Effect");
    auto player = effect->AddComponent<Engine::ClipPlayer>();
    auto clip = std::make_shared<Engine::Clip>();
    clip->length = 1.0f;
    player->AddClip(clip, "idle");
    auto particles = Node::Create("Sparks", effect)->AddComponent<Engine::ParticleSystem>();
    auto bind = Box("Slot", root, {0, 0}, {10, 10})->AddComponent<UIEffectBind>();
    bind->animationSpeed = 2.0f;
    bind->SetAnimationSpeed(effect);
    // The second call tells the two rules apart: a clip's speed is assigned and stays 2, while a
    // particle system's speed is multiplied each time, 1 x 2 x 2 = 4. Repeated calls therefore add
    // up for particles.
    bind->SetAnimationSpeed(effect);
    EXPECT_EQ(player->StateAt(0).speed, 2.0f);
    EXPECT_EQ(particles->simulationSpeed, 4.0f);
    // An empty handle must be accepted without effect.
    bind->SetAnimationSpeed({});
}

TEST_F(ScreenComponentsTest, AnEffectBindsAtMostOnce)
{
    auto node = Box("Slot", root, {0, 0}, {10, 10});
    node->SetActive(false);
    auto bind = node->AddComponent<UIEffectBind>();
    // Automatic loading is on unless switched off, and activation is what triggers it, so this has
    // to be set while the node is inactive.
    bind->isAutoLoad = false;
    node->SetActive(true);
    EXPECT_FALSE(bind->isInit) << "no automatic load";
    bind->PlayEffect();
    EXPECT_TRUE(bind->isInit);
    // Filled by hand, so that the last check can tell whether a later play or enable has touched
    // it.
    bind->_obj = Node::Create("Bound");
    bind->PlayEffect();
    bind->SetEnabled(false);
    // Switched on before the re-enable, so that isInit is what holds back a second binding and not
    // the missing automatic load.
    bind->isAutoLoad = true;
    bind->SetEnabled(true);
    EXPECT_TRUE(bind->_obj) << "neither a second play nor a re-enable binds again";
}

TEST_F(ScreenComponentsTest, AChildCanvasCountsFromTheCanvasAboveItUnlessThatIsTheScreensRoot)
{
    canvas->SetSortingOrder(5);
    // This marks the canvas with order 5 as the screens' root. Without it the case under root
    // would be expected to come out as 5 + 3 = 8 instead of 3.
    UIManager::Instance().SetRootCanvas(canvas);
    auto screen = Box("Screen", root, {0, 0}, {100, 100});
    auto screenCanvas = screen->AddComponent<Engine::Canvas>();
    screenCanvas->SetOverrideSorting(true);
    screenCanvas->SetSortingOrder(10);
    // A root canvas of its own, not the one the screens stand on.
    auto elsewhere = Box("Elsewhere", {}, {0, 0}, {100, 100});
    elsewhere->AddComponent<Engine::Canvas>()->SetSortingOrder(7);

    // The inner canvas adds the order of the canvas above it to its own: 10 + 3 = 13 under the
    // screen and 7 + 3 = 10 under the separate root, but nothing under the screens' root.
    const struct {
        Handle<Node> parent;
        int own, sorted;
    } cases[] = {{screen, 3, 13}, {root, 3, 3}, {elsewhere, 3, 10}};

    for (const auto& c : cases) {
        auto node = Box("Inner", c.parent, {0, 0}, {10, 10});
        // The canvas needs its own order before ChildCanvas is activated, because the sum is made
        // from that value.
        node->SetActive(false);
        auto inner = node->AddComponent<Engine::Canvas>();
        inner->SetSortingOrder(c.own);
        auto child = node->AddComponent<ChildCanvas>();
        node->SetActive(true);
        EXPECT_EQ(child->canvas(), inner);
        EXPECT_EQ(inner->SortingOrder(), c.sorted);
    }
    // The manager is shared by the whole process, so it is destroyed here to keep this test's
    // canvas from reaching later tests.
    UIManager::DestroyInstance();
}

TEST_F(ScreenComponentsTest, AClickReachesTheTrigger)
{
    auto button = Panel("Button", root, {0, 0}, {100, 100});
    auto trigger = button->AddComponent<UIPointEventTrigger>();
    int clicks = 0;
    trigger->onClick = [&](Engine::PointerEventData&) { ++clicks; };
    Update();
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(clicks, 1);
    // A trigger without a handler must take a click quietly.
    trigger->onClick = nullptr;
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(UIPlayBGM, TheScreensMusicLoopsWhileItIsShownAndStopsWhenItGoes)
{
    Testing::TempFolder folder;
    Testing::EnsureTypesRegistered();
    // Content and user folders point into the temporary folder, and the game and preferences are
    // reset, so the result does not depend on earlier tests or on real user data.
    Engine::Folders::Configure(folder.Path() / "content", folder.Path() / "user");
    Skyvault::StopGame();
    Engine::PreferenceStore::ResetShared();
    // Four seconds of mono silence: 192000 samples at 48000 per second, which is the length
    // checked below.
    const auto clip = Engine::AudioClip::FromSamples("theme", std::vector<float>(48000 * 4, 0.0f), 1, 48000);
    std::vector<int> loaded;
    SoundManager::SetClipLoader([&](int id) -> std::shared_ptr<const Engine::AudioClip> {
        loaded.push_back(id);
        return id == 12 ? clip : nullptr;
    });
    SoundManager::Instance().Init();

    auto screen = Engine::Node::Create("Screen");
    screen->SetActive(false);
    auto music = screen->AddComponent<UIPlayBGM>();
    music->AssetID = 12;
    screen->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        Engine::World::Instance().RunFrame();
    }
    // Three frames have passed, yet the clip was requested once, so the music is not started anew
    // each frame.
    EXPECT_EQ(loaded, std::vector<int>{12});
    EXPECT_FALSE(SoundManager::Instance().IsStopedOrStopingBGM());
    EXPECT_FLOAT_EQ(SoundManager::Instance().BGMLength(), 4.0f);
    screen->SetActive(false);
    EXPECT_TRUE(SoundManager::Instance().IsStopedOrStopingBGM());

    Skyvault::StopGame();
    Engine::AudioDevice::Close();
    // The loader refers to locals of this test by reference, so it must be replaced before they go
    // out of scope.
    SoundManager::SetClipLoader({});
    Engine::PreferenceStore::ResetShared();
    Engine::Folders::Configure(std::nullopt, std::nullopt);
}

class EffectBindContentTest : public Testing::EffectContentTest {
protected:
    void SetUp() override
    {
        EffectContentTest::SetUp();
        // The layer gets its name before VeltDefine is initialised; the bound effect is expected
        // to end up on it.
        Engine::Layers::Define(kUILayer, "UI");
        VeltDefine::Instance().Init();
    }

    void TearDown() override
    {
        Engine::Layers::Reset();
        EffectContentTest::TearDown();
    }

    static constexpr int kUILayer = 5;
};

TEST_F(EffectBindContentTest, BindingPlacesTheEffectUnderTheElementAtItsSpeed)
{
    auto slot = Node::Create("Slot");
    slot->SetActive(false);
    auto bind = slot->AddComponent<UIEffectBind>();
    bind->assetId = kDust;
    bind->animationSpeed = 2.0f;
    slot->SetActive(true);
    ASSERT_TRUE(bind->_obj) << "bound when created";
    EXPECT_EQ(bind->_obj->Parent(), slot);
    EXPECT_EQ(glm::vec3(bind->_obj->LocalPosition()), glm::vec3(0.0f));
    EXPECT_EQ(bind->_obj->Layer(), kUILayer);
    const auto particles = bind->_obj->GetComponentInChildren<Engine::ParticleSystem>(true);
    ASSERT_TRUE(particles);
    // One binding multiplies the speed once, 1 x 2 = 2; a second one would have doubled it again.
    EXPECT_EQ(particles->simulationSpeed, 2.0f);
    const Handle<Node> first = bind->_obj;
    bind->PlayEffect();
    EXPECT_EQ(bind->_obj, first) << "bound once";
}

} // namespace
