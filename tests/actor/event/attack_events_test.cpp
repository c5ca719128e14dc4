#include "actor/action/action_fixture.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fixture.h"
#include "actor/event/attack_events.h"
#include "actor/event/effect_events.h"
#include "actor/motion/look_target_agent.h"
#include "battle/stage_fixture.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "data/tables/csv_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/effects_fixture.h"
#include "timeline/stage_drama.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ActorTesting::LoadedEvent;

TEST(AttackEvents, LoadKeepsTheDocumentedDefaults)
{
    const auto attack = LoadedEvent<AttackEvent>(R"(soundId="12" level="3")");
    EXPECT_EQ(attack->soundVolume, 100) << "a missing volume plays at full volume";
    EXPECT_TRUE(attack->isEveryHitShake);
    EXPECT_EQ(attack->targetShakeRate, 15);
    EXPECT_FLOAT_EQ(attack->targetShakeStength, 30.0f);
    EXPECT_FLOAT_EQ(attack->targetShakeDuration, 0.5f);
    EXPECT_EQ(attack->level, 3);

    EXPECT_FLOAT_EQ(AttackShowEvent().BlackMaskAlpha, 1.0f);
    EXPECT_FLOAT_EQ(LoadedEvent<AttackShowEvent>("")->BlackMaskAlpha, 0.0f);

    EXPECT_EQ(AttackUIEvent().hurt_show_time, 500);
    const auto ui = LoadedEvent<AttackUIEvent>("");
    EXPECT_EQ(ui->hurt_show_time, 0) << "no be-hit effect without the attribute";
    EXPECT_EQ(ui->shakeTime, 0);
    EXPECT_EQ(ui->shakeType_Critical, 0);
}

TEST(AttackEvents, CloneCopiesTheHitFieldsOnly)
{
    const auto source = LoadedEvent<AttackEvent>(
        R"(type="1" percent="40" attackTypes="2" level="4" shakeTime="300" emitterId="77" soundId="9" typeId="5")");
    AttackEvent copy;
    ASSERT_TRUE(copy.Clone(source.get()));
    EXPECT_EQ(copy.triggerPecTime, 40);
    EXPECT_EQ(copy.attackTypes, 2);
    EXPECT_EQ(copy.level, 4);
    EXPECT_EQ(copy.shakeTime, 300);
    EXPECT_EQ(copy.emitterId, 77);
    EXPECT_EQ(copy.soundId, 0);
    EXPECT_EQ(copy.typeId, 0);
    EXPECT_FALSE(copy.Clone(LoadedEvent<PlaySoundEvent>("").get())) << "only from another attack event";
    EXPECT_FALSE(copy.Clone(nullptr));
}

class SectorTest : public ActorTesting::ActorTest {
protected:
    std::shared_ptr<BaseActor> At(const VInt3& position)
    {
        auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        actor->SetPosition(position);
        return actor;
    }
};

TEST_F(SectorTest, SectorAndRadiusTests)
{
    // The owner at the origin faces +z; radii are in hundredths of a world unit, positions in thousandths.
    const auto owner = At(VInt3(0, 0, 0));

    const struct {
        const char* attributes;
        VInt3 target;
        bool inside;
    } cases[] = {
        {R"(radius="500" angle="91" state="2")", VInt3(2000, 0, 2100), true},  // about 43.6 degrees off
        {R"(radius="500" angle="91" state="2")", VInt3(2100, 0, 2000), false}, // about 46.4 degrees off
        {R"(radius="500" angle="91" state="2")", VInt3(0, 0, 5100), false},    // beyond the radius
        {R"(radius="500" angle="91" state="2")", VInt3(0, 0, 0), true},        // at the owner's own place
        {R"(radius="500" angle="91" state="2")", VInt3(0, 0, -1000), false},   // behind
        {R"(maxRadius="300")", VInt3(0, 0, -2990), true},                      // any direction within the radius
        {R"(maxRadius="300")", VInt3(0, 0, 3000), false},                      // on the radius is outside
        {R"(maxRadius="300")", VInt3(2000, 2000, 1000), false},                // 9 square units, all three axes
    };

    for (const auto& c : cases) {
        const auto event = LoadedEvent<SetTargetInSectorEvent>(c.attributes);
        const auto target = At(c.target);
        EXPECT_EQ(event->InSector(owner.get(), target.get()), c.inside)
            << c.attributes << " at " << c.target.x << "," << c.target.y << "," << c.target.z;
    }
    EXPECT_FALSE(LoadedEvent<SetTargetInSectorEvent>("")->InSector(owner.get(), nullptr));
}

TEST_F(SectorTest, StateBitsAndTheStoryStage)
{
    auto event = LoadedEvent<SetTargetInSectorEvent>(R"(state="4")");
    EXPECT_FALSE(event->IsAITargetFirst());
    EXPECT_FALSE(event->IsOnlySector());
    event->SetIsAITargetFirst(true);
    event->SetIsOnlySector(true);
    EXPECT_EQ(event->state, 2);
    const auto owner = At(VInt3(0, 0, 0));
    EXPECT_FALSE(event->Execute(owner.get(), nullptr)) << "no story stage";
    EXPECT_FALSE(LoadedEvent<AttackShowEvent>(R"(mType="4")")->Execute(owner.get(), nullptr)) << "no battle HUD";
    EXPECT_FALSE(LoadedEvent<AttackEvent>("")->Execute(nullptr, nullptr));
}

class SectorChoiceTest : public StageTesting::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        MakeManager();
        drama = manager->GetStageDrama();
        ASSERT_NE(drama, nullptr);
    }

    BaseActor* Add(std::shared_ptr<ActorDataBase> data, const VInt3& position)
    {
        auto actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->SetPosition(position);
        EXPECT_TRUE(drama->AddActor(actor));
        return actor.get();
    }

    StageDrama* drama = nullptr;
};

TEST_F(SectorChoiceTest, TheLookTargetIsKeptThenTheAITargetInRangeThenTheStagesChoice)
{
    // The owner at the origin faces +z; `ahead` lies in the sector, `behind` only within the search radius and
    // `far` beyond it.
    BaseActor* owner = Add(std::make_shared<BattleHeroData>(1, 1), VInt3(0, 0, 0));
    BaseActor* ahead = Add(std::make_shared<BattleMonsterData>(2, 2), VInt3(0, 0, 2000));
    BaseActor* behind = Add(std::make_shared<BattleMonsterData>(3, 2), VInt3(0, 0, -1000));
    BaseActor* far = Add(std::make_shared<BattleMonsterData>(4, 2), VInt3(9000, 0, 0));

    const struct {
        const char* state;
        BaseActor* look;
        BaseActor* aimed;
        BaseActor* chosen;
    } cases[] = {
        {"0", behind, ahead, behind},   // a look target that may be targeted is kept
        {"0", nullptr, behind, behind}, // the AI's target within the search radius comes first
        {"4", nullptr, behind, ahead},  // unless the event says otherwise
        {"0", nullptr, far, ahead},     // an AI target out of range gives way to the stage's choice
        {"0", nullptr, nullptr, ahead},
    };

    for (const auto& c : cases) {
        const auto event = LoadedEvent<SetTargetInSectorEvent>(
            std::string(R"(radius="500" angle="90" maxRadius="500" )") + "state=\"" + c.state + "\"");
        owner->SetForward({0, 0, 1000});
        owner->AgentLookTarget->SetTarget(c.look);
        owner->AgentAI->aiTarget.SetTarget(c.aimed);
        ASSERT_TRUE(event->Execute(owner, nullptr));
        EXPECT_EQ(owner->AgentLookTarget->GetTarget(), c.chosen) << "state " << c.state;
        // The owner faces its choice at once.
        VInt3 toward = c.chosen->Position() - owner->Position();
        toward.NormalizeTo(1000);
        EXPECT_EQ(owner->Forward(), toward) << "state " << c.state;
    }

    // Without a look-target agent there is no look target, so the AI's target in range is faced.
    owner->AgentLookTarget = nullptr;
    owner->SetForward({0, 0, 1000});
    owner->AgentAI->aiTarget.SetTarget(behind);
    ASSERT_TRUE(
        LoadedEvent<SetTargetInSectorEvent>(R"(radius="500" angle="90" maxRadius="500")")->Execute(owner, nullptr));
    EXPECT_EQ(owner->Forward(), VInt3(0, 0, -1000));
}

using KnockBackTest = ActionTesting::ActionTest;

TEST_F(KnockBackTest, AnArrivingUIAttackKnocksBackALivingUnarmouredTargetBelowItsLevel)
{
    // 1100 plain at level 1, 1200 armoured, 1300 at level 2; 3001 is the standing knock-back.
    WriteAction(ActionManager::GetRoleActionId(RoleId, GroupId), R"(<role id="12"><animatorGroup><basicDefinition>
        <mainDefin actorID="3" defaultStaID="1000"/>
        <standAttribute><attackType HitBack="3001"/><brokenType/></standAttribute>
        <groundAttribute><brokenType/></groundAttribute><skyAttribute><brokenType/></skyAttribute></basicDefinition>
        <status id="1000" animationTime="1000"/><status id="1100" animationTime="1000" level="1"/>
        <status id="1200" animationTime="1000" statusAtrribute="8"/><status id="1300" animationTime="1000" level="2"/>
        <status id="3001" animationTime="1000"/></animatorGroup></role>)");
    const auto event = LoadedEvent<AttackUIEvent>(R"(Level="2")");

    const struct {
        std::int32_t status;
        bool dead;
        std::int32_t after;
    } cases[] = {{1100, false, 3001}, {1200, false, 1200}, {1300, false, 1300}, {1100, true, 1100}};

    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> target = MakeActor(c.status);
        if (c.dead) {
            target->SetDie(true, nullptr, nullptr, false);
            target->AgentState->ChangeActionStatus(c.status, -1, true, true, false);
        }
        event->Arrive(nullptr, target.get(), target.get(), nullptr);
        EXPECT_EQ(target->AgentState->StatusId(), c.after) << c.status << " dead " << c.dead;
    }
}

class BeHitEffectTest : public Testing::EffectContentTest {
protected:
    void TearDown() override
    {
        EffectContentTest::TearDown();
        // The asset table of these effects must not answer for the next test's assets.
        CSVManager::Instance().UnLoadALl();
    }

    /// The effect placed for `owner`, searched through the whole scene.
    static Engine::Handle<EffectDefine> EffectOf(const BaseActor& owner)
    {
        for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
            for (const Engine::Handle<EffectDefine>& effect : root->GetComponentsInChildren<EffectDefine>(true)) {
                if (effect->owner.lock().get() == &owner) {
                    return effect;
                }
            }
        }
        return {};
    }
};

TEST_F(BeHitEffectTest, TheBeHitEffectStandsAtTheOffsetWithItsScaleAndEulerRotation)
{
    const auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    actor->SetPosition(VInt3(1000, 0, 2000));
    const auto event = LoadedEvent<AttackUIEvent>(
        R"(hurt_show_time="500" hurt_asset_offset="0,150,0" hurt_asset_rotation="0,90,30" hurt_asset_scale="200")");
    event->ShowBeHitEffect(actor.get(), kShield);
    Frames(3);

    const Engine::Handle<EffectDefine> effect = EffectOf(*actor);
    ASSERT_TRUE(effect);
    const Engine::Node& node = effect->GetNode();
    const glm::vec3 position = node.Position();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.5f, 1e-4f) << "the offset is in hundredths of a world unit";
    EXPECT_NEAR(position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(node.LocalScale().x, 2.0f, 1e-4f);
    // Euler angles turn about z, then x, then y: the 30 degrees about z leave forward alone, and the 90 about y
    // turn it to the right. Turned about y first and z last, forward would tilt up.
    const glm::vec3 forward = node.Rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 up = node.Rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.8660254f, 1e-4f);
    EXPECT_NEAR(up.z, 0.5f, 1e-4f);
}

} // namespace
