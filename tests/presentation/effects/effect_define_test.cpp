#include "effects_fixture.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/scene/layers.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_data.h"
#include "presentation/effects/vfx_manager.h"
#include "support/log_watch.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using Testing::EffectsTest;

class EffectDefineTest : public EffectsTest {
protected:
    /// An effect instance as a template makes it: a particle system, a trail, a one-clip player and an animator.
    Engine::Handle<Engine::Node> MakeSpark(const std::string& name = "Spark")
    {
        auto node = Engine::Node::Create(name);
        node->SetActive(false);
        particles = node->AddComponent<Engine::ParticleSystem>();
        particles->startSizeMultiplier = 2.0f;
        particles->startSpeedMultiplier = 3.0f;
        particles->gravityModifierMultiplier = 0.5f;
        particles->sizeBySpeedRange = {1.0f, 4.0f};
        auto child = Engine::Node::Create("tail", node);
        trail = child->AddComponent<Engine::Trail>();
        trail->startWidth = 0.4f;
        trail->endWidth = 0.1f;
        clips = AddClips(node, {1.0f});
        animator = node->AddComponent<Engine::Animator>();
        node->SetActive(true);
        return node;
    }

    Engine::Handle<Engine::ParticleSystem> particles;
    Engine::Handle<Engine::Trail> trail;
    Engine::Handle<Engine::ClipPlayer> clips;
    Engine::Handle<Engine::Animator> animator;
};

TEST_F(EffectDefineTest, SpeedIsAbsoluteAndNeverBelowAHundredth)
{
    const struct {
        std::vector<float> calls;
        float speed;
    } cases[] = {{{2.0f}, 2.0f}, {{2.0f, 2.0f}, 2.0f}, {{0.0f}, 0.01f}, {{4.0f, 0.5f}, 0.5f}};

    for (const auto& c : cases) {
        auto effect = EffectDefine::CreateEffectDefine({}, MakeSpark(), 0.0f);
        for (float speed : c.calls) {
            effect->SetSpeed(speed);
        }
        EXPECT_FLOAT_EQ(effect->play_speed, c.speed);
        EXPECT_FLOAT_EQ(particles->simulationSpeed, c.speed);
        EXPECT_FLOAT_EQ(clips->StateAt(0).speed, c.speed);
        EXPECT_FLOAT_EQ(animator->Speed(), c.speed);
    }
}

TEST_F(EffectDefineTest, ScaleFollowsTheUiLayerOrTheWorldHeightAndCompounds)
{
    auto parent = Engine::Node::Create("parent");
    parent->SetLocalScale(glm::vec3(2.0f));
    const int ui = 5;
    Engine::Layers::Define(ui, "UI");

    const struct {
        bool onUi;
        int calls;
        float factor;
    } cases[] = {{true, 1, 3.0f}, {false, 1, 6.0f}, {true, 2, 9.0f}};

    for (const auto& c : cases) {
        auto node = MakeSpark();
        node->SetParent(parent, false);
        if (c.onUi) {
            node->SetLayer(ui);
        }
        auto effect = EffectDefine::CreateEffectDefine({}, node, 0.0f);
        for (int i = 0; i < c.calls; ++i) {
            effect->SetScale({1.0f, 3.0f, 1.0f});
        }
        EXPECT_FLOAT_EQ(particles->startSizeMultiplier, 2.0f * c.factor);
        EXPECT_FLOAT_EQ(particles->startSpeedMultiplier, 3.0f * c.factor);
        EXPECT_FLOAT_EQ(particles->gravityModifierMultiplier, 0.5f * c.factor);
        EXPECT_FLOAT_EQ(particles->sizeBySpeedRange.y, 4.0f * c.factor);
        EXPECT_FLOAT_EQ(trail->startWidth, 0.4f * c.factor);
        EXPECT_FLOAT_EQ(trail->endWidth, 0.1f * c.factor);
    }
    Engine::Layers::Reset();
}

TEST_F(EffectDefineTest, ThePoolTakesItOnceAndGivesBackTheTemplateValues)
{
    auto node = MakeSpark();
    auto parent = Engine::Node::Create("parent");
    auto effect = EffectDefine::CreateEffectDefine({}, node, 0.0f);
    effect->SetSpeed(3.0f);
    effect->SetScale(glm::vec3(2.0f));
    effect->SetParent(parent, true);
    effect->SetPosRotOffset({0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, true);
    effect->SetAutoDestroy(5.0f);

    effect->ReturnToPool();
    effect->ReturnToPool();
    EXPECT_EQ(Parked("Spark"), 1);
    EXPECT_TRUE(effect->isDoDestroy);
    EXPECT_FLOAT_EQ(particles->startSizeMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(clips->StateAt(0).speed, 1.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.4f);
    EXPECT_FLOAT_EQ(effect->play_speed, 1.0f);
    EXPECT_FLOAT_EQ(effect->autoDestroyTimer, 0.0f);
    // The fixed height and rotation of the last user do not pin the next one.
    EXPECT_FALSE(effect->isFollowIgnoreY);
    EXPECT_FALSE(effect->isOutOfRotation);

    Frames(3);
    auto again = Hearth::AssetManager::PoolManager::Instance().GetFromPool("Spark");
    ASSERT_EQ(again, node);
    EXPECT_FALSE(effect->isDoDestroy);
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_EQ(EffectDefine::CreateEffectDefine({}, again, 0.0f), effect);
}

TEST_F(EffectDefineTest, AnAutomaticEndReturnsTheInstanceWhenItsTimeIsUp)
{
    auto effect = EffectDefine::CreateEffectDefine({}, MakeSpark(), 0.0f);
    effect->SetAutoDestroy(0.5f);
    Seconds(0.45f);
    EXPECT_EQ(Parked("Spark"), 0);
    Seconds(0.1f);
    EXPECT_EQ(Parked("Spark"), 1);
}

TEST_F(EffectDefineTest, HeightFixedFollowingKeepsTheHeightAndFixedRotationTheTurn)
{
    auto parent = Engine::Node::Create("parent");
    parent->SetPosition({1.0f, 2.0f, 3.0f});
    auto effect = EffectDefine::CreateEffectDefine({}, MakeSpark(), 0.0f);
    // The height is the one the instance had when following began, before its offset.
    effect->GetNode().SetPosition({0.0f, 0.5f, 0.0f});
    effect->SetParent(parent, true);
    effect->SetPosRotOffset(glm::vec3(0.0f), {0.0f, 30.0f, 0.0f}, true);
    const glm::quat turned = effect->GetNode().Rotation();

    parent->SetPosition({5.0f, 9.0f, -1.0f});
    parent->SetRotation(Engine::EulerToQuaternion({0.0f, 120.0f, 0.0f}));
    Frame();
    const glm::vec3 at = effect->GetNode().Position();
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, -1.0f, 1e-4f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(effect->GetNode().Rotation(), turned, 1e-4f)));
}

TEST_F(EffectDefineTest, TheTemplateLifeFiresOnceOnTheFirstFrameAfterIt)
{
    auto node = Engine::Node::Create("Buff");
    auto data = node->AddComponent<VFXData>();
    data->lifeTime = 0.11f;
    int fired = 0;
    int firedOnFrame = 0;
    data->OnLifeTime = [&] {
        ++fired;
        firedOnFrame = static_cast<int>(Engine::World::Instance().GetClock().FrameCount());
    };
    const auto start = static_cast<int>(Engine::World::Instance().GetClock().FrameCount());
    Frames(20);
    EXPECT_EQ(fired, 1);
    // Six frames make 0.1 s; the seventh is the first with more than 0.11 s behind it.
    EXPECT_EQ(firedOnFrame - start, 7);
}

TEST_F(EffectDefineTest, TheTemplateLifeIsReadOrWarnedAbout)
{
    auto plain = MakeSpark("Plain");
    Testing::LogWatch::Current().Expect("VFXData is null or lifeTime <= 0");
    EXPECT_FLOAT_EQ(VFXManager::GetVFXDataTime(plain), VFXManager::kNoTime);
    EXPECT_FLOAT_EQ(VFXManager::GetVFXDataTime({}), VFXManager::kNoTime);

    auto timed = MakeSpark("Timed");
    auto child = Engine::Node::Create("inner", timed);
    child->AddComponent<VFXData>()->lifeTime = 2.0f;
    EXPECT_FLOAT_EQ(VFXManager::GetVFXDataTime(timed), 2.0f);
}

TEST_F(EffectDefineTest, AFloorRayThatMeetsNothingLeavesTheEffectJustAboveZero)
{
    auto node = MakeSpark();
    node->SetPosition({4.0f, 7.0f, -2.0f});
    VFXManager::SetEffectObjOnTheFloor(node);
    EXPECT_EQ(node->Position(), glm::vec3(4.0f, 0.02f, -2.0f));
}

TEST_F(EffectDefineTest, RequestsWithoutAnIdOrATimeAnswerAtOnceWithNoInstance)
{
    int answers = 0;
    auto callback = [&](Engine::Handle<Engine::Node> instance, bool stale) {
        EXPECT_FALSE(instance);
        EXPECT_FALSE(stale);
        ++answers;
    };
    VFXManager::Instance().CreateEffectObj(0, callback, {});
    VFXManager::Instance().CreateEffectObj(-3, callback, {});
    VFXManager::Instance().CreateEffectObj(500, 0, callback, {});
    EXPECT_EQ(answers, 3);
}

TEST_F(EffectDefineTest, AnEventEffectEndsByItsTemplateLifeOrNotAtAll)
{
    auto endless = MakeSpark("Endless");
    EventEffectSettings forever;
    auto effect = VFXManager::Instance().InitEventEffectObjData({}, forever, endless);
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->autoDestroyTimer, 0.0f);

    auto timed = MakeSpark("Timed");
    timed->AddComponent<VFXData>()->lifeTime = 2.0f;
    EventEffectSettings byTemplate{.liftTime = 500, .effectPlaySpeed = 200, .isUseVFXDataTime = true};
    auto second = VFXManager::Instance().InitEventEffectObjData({}, byTemplate, timed);
    EXPECT_FLOAT_EQ(second->autoDestroyTimer, 2.0f);
    EXPECT_FLOAT_EQ(second->play_speed, 2.0f);

    Seconds(1.9f);
    EXPECT_EQ(Parked("Timed"), 0);
    Seconds(0.2f);
    EXPECT_EQ(Parked("Timed"), 1);
    EXPECT_EQ(Parked("Endless"), 0);
}

TEST_F(EffectDefineTest, ABulletEffectGetsNoAutomaticEndAndItsTemplateLifeReachesOnlyTheSections)
{
    auto spark = MakeSpark();
    spark->AddComponent<VFXData>()->lifeTime = 3.0f;
    auto parent = Engine::Node::Create("bullet");
    auto wrapped = VFXManager::Instance().InitEmitterObjData(
        {}, spark, {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent, 1.5f, 800, true);
    ASSERT_EQ(wrapped, spark);
    auto effect = spark->GetComponent<EffectDefine>();
    EXPECT_FLOAT_EQ(effect->autoDestroyTimer, 0.0f);
    EXPECT_FLOAT_EQ(effect->play_speed, 1.5f);
    EXPECT_EQ(spark->Parent(), parent);
    EXPECT_EQ(spark->LocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    effect->SetParticleLoop(false);
    EXPECT_FALSE(particles->loop);
    EXPECT_FALSE(VFXManager::Instance().InitEmitterObjData({}, {}, glm::vec3(0.0f), glm::vec3(1.0f),
                                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, 1.0f, 0, false));
}

TEST_F(EffectDefineTest, AnEventEffectFollowsThePointUnderTheModelOrTheRoot)
{
    auto root = Engine::Node::Create("actor");
    auto model = Engine::Node::Create("model", root);
    auto hand = Engine::Node::Create("hand", Engine::Node::Create("arm", model));
    hand->SetPosition({1.0f, 1.5f, 0.0f});

    const struct {
        std::string path;
        bool follow;
        Engine::Handle<Engine::Node> parent;
    } cases[] = {{"arm/hand", true, hand}, {"", true, model}, {"arm/foot", true, root}, {"arm/hand", false, {}}};

    for (const auto& c : cases) {
        EventEffectSettings event{.effectFollowPointPath = c.path, .isFollow = c.follow};
        event.ownerModel = model;
        event.ownerRoot = root;
        auto effect = VFXManager::Instance().InitEventEffectObjData({}, event, MakeSpark());
        EXPECT_EQ(effect->GetNode().Parent(), c.parent) << c.path;
    }
}

} // namespace
