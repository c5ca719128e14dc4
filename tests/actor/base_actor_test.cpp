/*
 * Checks the actor itself and the factory that builds it: facing, ground snapping, health and
 * death, state bits, model attachment, the logic step and destruction. Tests that need battle data
 * or a scene node get a hero from a helper that fills the data first and then lets the factory
 * build the actor around it; simpler rules use a bare drama actor without data. Positions and
 * directions are integers in thousandths, while node positions are floats in world units, so 500
 * on the actor reads as 0.5 on a node. Expected log messages are registered before the call that
 * causes them.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/animation_agent.h"
#include "actor/base_actor.h"
#include "actor_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using ActorTesting::ActorTest;

// Both attributes are written straight to the data before an actor exists, so no health change or
// death handling of an actor runs during the setup. The hero has unique id 7 and belongs to team
// 1.
std::shared_ptr<BaseActor> MakeHero(std::int32_t hp, std::int32_t hpMax)
{
    auto data = std::make_shared<BattleHeroData>(7, 1);
    data->DirectSetAttribute(EAttributeType::HPMax, hpMax);
    data->DirectSetAttribute(EAttributeType::HP, hp);
    return ActorFactory::Instance().CreateActorRoot(data);
}

using ActorModelTest = ActorTest;

TEST_F(ActorModelTest, ForwardIsNormalisedAndAZeroVectorIgnored)
{
    // A direction is scaled to length 1000, so (0, 0, 5) becomes (0, 0, 1000). Each case starts
    // with a new actor, so the result for the zero vector is the facing an actor begins with.
    const struct {
        VInt3 set, expected;
    } cases[] = {
        {{0, 0, 5}, {0, 0, 1000}},
        {{0, 0, 0}, {0, 0, 1000}},
        {{-3, 0, 0}, {-1000, 0, 0}},
    };

    for (const auto& c : cases) {
        DramaActor actor;
        actor.SetForward(c.set);
        EXPECT_EQ(actor.Forward(), c.expected) << c.set.ToString();
    }
}

TEST_F(ActorModelTest, PositionsLessThanTenThousandthsAboveTheGroundSnapOntoIt)
{
    // No floor in the scene: the ground height is 0.
    const struct {
        // Heights are in thousandths: 9 drops to 0, while 10 is the first height that stays in the
        // air. Anything below the ground is lifted onto it.
        std::int32_t y, expectedY;
        bool onGround;
    } cases[] = {{9, 0, true}, {10, 10, false}, {-500, 0, true}, {2000, 2000, false}};

    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeHero(100, 100);
        actor->SetPosition({300, c.y, -40});
        EXPECT_EQ(actor->Position(), VInt3(300, c.expectedY, -40)) << c.y;
        EXPECT_EQ(actor->OnGround(), c.onGround) << c.y;
        EXPECT_EQ(actor->GroundY(), 0.0f);
        // The scene node must follow the snapped height and not the requested one; 10 becomes
        // 0.01.
        EXPECT_NEAR(actor->TransformAgent->Position().y, static_cast<float>(c.expectedY) * 0.001f, 1e-6f);
    }
}

TEST_F(ActorModelTest, HpChangeKillsBelowOneAndDeathIsSetOnce)
{
    const std::shared_ptr<BaseActor> actor = MakeHero(900, 1000);
    auto* hero = dynamic_cast<BattleActor*>(actor.get());
    ASSERT_NE(hero, nullptr);
    // A change of 0 leaves the health alone. The next two changes run past the limits and are cut
    // off: 900 + 500 stops at 1000, and 1000 - 1500 stops at 0.
    hero->ChangeHP(0, nullptr, nullptr, true);
    EXPECT_EQ(hero->HP(), 900);
    hero->ChangeHP(500, nullptr, nullptr, true);
    EXPECT_EQ(hero->HP(), 1000);
    EXPECT_FALSE(hero->IsDie());
    hero->ChangeHP(-1500, nullptr, nullptr, true);
    EXPECT_EQ(hero->HP(), 0);
    EXPECT_TRUE(hero->IsDie());

    // Revival only clears the flag; the caller sets the HP.
    hero->SetDie(false, nullptr, nullptr, true);
    EXPECT_FALSE(hero->IsDie());
    EXPECT_EQ(hero->HP(), 0);

    // After the revival the health is still 0, so it is raised to 50 first; otherwise the zero
    // checked after the suicide would prove nothing.
    hero->SetAttribute(EAttributeType::HP, 50);
    hero->Suicide(false);
    EXPECT_EQ(hero->HP(), 0);
    EXPECT_TRUE(hero->IsDie());
}

TEST_F(ActorModelTest, DramaActorDeathLeavesItAlive)
{
    DramaActor actor;
    actor.SetDie(true, nullptr, nullptr, true);
    EXPECT_FALSE(actor.IsDie());
    // An actor built without data also answers null for its map data.
    EXPECT_EQ(actor.ActorMapData(), nullptr);
}

TEST_F(ActorModelTest, BattleStateBitsReadAndWriteTheirMasks)
{
    // Pairs one bit of the state with the member functions that read and write it, so that one
    // loop can run the same checks on each pair.
    struct Bit {
        std::int32_t mask;
        bool (BaseActor::*get)() const;
        void (BaseActor::*set)(bool);
    };

    const Bit bits[] = {
        {1, &BaseActor::IsBanAttack, &BaseActor::SetIsBanAttack},
        {2, &BaseActor::IsBanActiveSkill, &BaseActor::SetIsBanActiveSkill},
        {4, &BaseActor::IsBanPassiveSkill, &BaseActor::SetIsBanPassiveSkill},
        {8, &BaseActor::IsImmuneDamageState, &BaseActor::SetIsImmuneDamageState},
        {16, &BaseActor::IsBodyState, &BaseActor::SetIsBodyState},
        {32, &BaseActor::IsBanHeal, &BaseActor::SetIsBanHeal},
    };
    for (const Bit& bit : bits) {
        DramaActor actor;
        // Starts with the other five bits set, so a setter that touched a neighbour would show.
        // For mask 4 the state goes from 59 to 63 and back to 59.
        actor.SetBattleBuffState(63 & ~bit.mask);
        EXPECT_FALSE((actor.*bit.get)()) << bit.mask;
        (actor.*bit.set)(true);
        EXPECT_EQ(actor.BattleBuffState(), 63) << bit.mask;
        (actor.*bit.set)(false);
        EXPECT_EQ(actor.BattleBuffState(), 63 & ~bit.mask) << bit.mask;
    }
}

TEST_F(ActorModelTest, AnActorWithoutDataHasDefaultsAndRecordsRestore)
{
    DramaActor actor;
    // Without data the priority is the largest 32-bit integer and the health is 0, so these
    // getters can be called on a bare actor.
    EXPECT_EQ(actor.GetPriority(), 2147483647);
    EXPECT_TRUE(actor.AISearch());
    EXPECT_EQ(actor.HP(), 0);

    // The record keeps the value from before the change, so the resets bring back true for both
    // flags.
    actor.RecordVisibleAndSet(false);
    actor.RecordValidAndSet(false);
    EXPECT_FALSE(actor.IsVisible());
    EXPECT_FALSE(actor.IsValid());
    actor.ResetVisibleFromRecord();
    actor.ResetIsValidFromRecord();
    EXPECT_TRUE(actor.IsVisible());
    EXPECT_TRUE(actor.IsValid());

    // Rebound adds up instead of being replaced: 200 and then 300 give 500, until the reset clears
    // it.
    actor.SetRebound(200);
    actor.SetRebound(300);
    EXPECT_EQ(actor.GetRebound(), 500);
    actor.ResetRebound();
    EXPECT_EQ(actor.GetRebound(), 0);
}

TEST_F(ActorModelTest, DestroyReleasesThePartsOnceAndKeepsTheObjectReadable)
{
    const std::shared_ptr<BaseActor> actor = MakeHero(100, 100);
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    // A handle of its own shows that the root node existed before the destruction, so the empty
    // handles checked afterwards are a real change.
    const Engine::Handle<Engine::Node> root = actor->TransformAgent;
    ASSERT_TRUE(root);
    actor->DoDestroy();
    EXPECT_TRUE(actor->IsDestroy);
    EXPECT_FALSE(actor->TransformAgent);
    EXPECT_FALSE(actor->ModelObject);
    EXPECT_FALSE(actor->Controller);
    EXPECT_EQ(actor->AgentPathMove, nullptr);
    // The animation agent object outlives the destruction but reports itself invalid, whereas the
    // path agent is gone altogether. Code that holds the actor has to expect both.
    EXPECT_FALSE(actor->AgentAnimation->IsValid());
    EXPECT_EQ(actor->HP(), 100) << "the data stays readable";
    // A second destruction must do no harm, although the nodes and agents are already released.
    actor->DoDestroy();
    EXPECT_TRUE(actor->IsDestroy);
}

TEST_F(ActorModelTest, MissingModelIsLoggedAndTheOldOneKept)
{
    const std::shared_ptr<BaseActor> actor = MakeHero(100, 100);
    ActorTesting::Model model;
    // The offset is set before the model, as it is applied while the model is attached: 500
    // becomes a local height of 0.5.
    actor->ModelOffset = VInt3(0, 500, 0);
    actor->SetModelSceneNode(model.root);
    Testing::LogWatch::Current().Expect("尝试设置模型，但是模型为空！请检查");
    // The empty handle is refused before anything is detached, so the old model keeps its parent,
    // its offset and its layer.
    actor->SetModelSceneNode({});
    EXPECT_EQ(actor->ModelObject.Get(), model.root.Get());
    EXPECT_EQ(model.root->Parent().Get(), actor->TransformAgent.Get());
    EXPECT_NEAR(model.root->LocalPosition().y, 0.5f, 1e-6f);
    EXPECT_FALSE(model.animator->Enabled()) << "the logic step advances it, not the frame";
    EXPECT_EQ(model.root->Layer(), PlayerLayer);
    EXPECT_EQ(model.bone->Layer(), 0) << "only renderer objects below the model take the layer";
}

TEST_F(ActorModelTest, StepAdvancesTheModelOnlyWithTimeAndWhileNotPaused)
{
    const std::shared_ptr<BaseActor> actor = MakeHero(100, 100);
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    // The window 0..100 % of a 1000 ms clip over 1000 ms: speed 1.
    actor->AgentAnimation->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
    // The first two arguments are the logic time in seconds and milliseconds. The next two stay at
    // 0.1 s in the following call while the logic time is 0, which shows that they do not drive
    // the animation.
    actor->DoUpdate(0.1f, 100, 0.1f, 100, false, false);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.1f, 1e-5f);

    actor->DoUpdate(0.0f, 0, 0.1f, 100, false, false);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.1f, 1e-5f) << "no animation without logic time";

    actor->SetPause(true);
    actor->DoUpdate(0.1f, 100, 0.1f, 100, false, false);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.1f, 1e-5f) << "paused";
    // Starting the actor lifts the pause. The paused step is lost and not caught up, so the bone
    // reaches 0.2 and not 0.3.
    actor->DoStart();
    actor->DoUpdate(0.1f, 100, 0.1f, 100, false, false);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.2f, 1e-5f);

    actor->TransformAgent->SetActive(false);
    actor->DoUpdate(0.1f, 100, 0.1f, 100, false, false);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.2f, 1e-5f) << "an inactive root is not advanced";
}

TEST_F(ActorModelTest, FactoryMakesTheClassOfTheDataType)
{
    const struct {
        EActorType type;
        bool made;
    } cases[] = {{EActorType::DramaActor, true},
                 {EActorType::Hero, true},
                 {EActorType::Monster, true},
                 {EActorType::None, false},
                 {static_cast<EActorType>(9), false}};

    for (const auto& c : cases) {
        auto data = std::make_shared<ActorDataBase>(5, 2);
        data->ActorType = c.type;
        // A type without a creation function is reported twice: once for the type and once when
        // the missing actor reaches the initialisation.
        if (!c.made) {
            Testing::LogWatch::Current().Expect("尝试创建角色，但是角色的类型没有对应的创建函数，其类型为：");
            Testing::LogWatch::Current().Expect("尝试初始化ACTOR，但是Actor为空！");
        }
        const std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActor(data, true);
        ASSERT_EQ(actor != nullptr, c.made) << static_cast<int>(c.type);
        // The assertion above also passes when no actor was expected, so those cases must leave
        // here before the pointer is used.
        if (!actor) {
            continue;
        }
        EXPECT_EQ(actor->ActorType, c.type);
        EXPECT_EQ(actor->UniqueId, 5);
        EXPECT_EQ(actor->TeamId, 2);
        ASSERT_TRUE(actor->Controller);
        EXPECT_EQ(actor->Controller->Actor, actor.get());
        EXPECT_EQ(actor->Controller->Owner().Get(), actor->TransformAgent.Get());
        EXPECT_FALSE(actor->ModelObject) << "model id 0";
        EXPECT_EQ(actor->AgentShadow, nullptr);
        EXPECT_NE(actor->AgentAnimation, nullptr);
        EXPECT_NE(actor->AgentPathMove, nullptr);
        const bool battle = c.type != EActorType::DramaActor;
        // Only the battle types register themselves as the owner of their data; a drama actor
        // leaves the owner null.
        EXPECT_EQ(data->DataOwner, battle ? actor.get() : nullptr);
    }

    Testing::LogWatch::Current().Expect("尝试初始化Actor，但是数据为空!");
    // Missing data makes the result null even though a valid actor was passed in, so the caller
    // must use the returned pointer.
    EXPECT_EQ(ActorFactory::Instance().InitActor(std::make_shared<DramaActor>(), nullptr), nullptr);
    Testing::LogWatch::Current().Expect("尝试加载敌人出错，monsterID <= 0");
    // Id 0 is turned down for its value. Id 1 passes that check and still yields null, because no
    // stage is running.
    EXPECT_EQ(ActorFactory::Instance().CreateBattleMonster(0, 1, false), nullptr);
    EXPECT_EQ(ActorFactory::Instance().CreateBattleMonster(1, 1, false), nullptr) << "no running stage";
}

TEST_F(ActorModelTest, ControllerWithoutActorLogs)
{
    auto node = Engine::Node::Create("Root");
    auto controller = node->AddComponent<ActorController>();
    Testing::LogWatch::Current().Expect("init BaseActor fail");
    // Without an actor the controller logs and stays unbound, but it still follows the active
    // state of its node.
    controller->Init(nullptr);
    EXPECT_EQ(controller->Actor, nullptr);
    EXPECT_TRUE(controller->IsActive());
    node->SetActive(false);
    EXPECT_FALSE(controller->IsActive());
}

} // namespace
