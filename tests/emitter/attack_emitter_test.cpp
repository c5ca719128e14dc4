// From an action file to damage: a skill's status fires its attack event, which starts the emitter its role's
// emitter file defines; the emitter's bullet flies across the stage and its one hit deals the skill's damage.

#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/action/state_agent.h"
#include "actor/actor_factory.h"
#include "actor/actor_fixture.h"
#include "actor/event/action_event_agent.h"
#include "actor/event/attack_events.h"
#include "actor/motion/body_part_agent.h"
#include "battle/combat/combat_fixture.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "core/global/velt_define.h"
#include "data/tables/rows/presentation_tables.h"
#include "emitter/bullet.h"
#include "emitter/bullet_stage.h"
#include "emitter/emitter.h"
#include "emitter/emitter_mouth.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_manager.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using A = EAttributeType;

constexpr std::int32_t RoleId = 12;
constexpr std::int32_t GroupId = 3;
constexpr std::int32_t AttackStatus = 1100;

// Status 1100 fires attack event 1 at its start, which shakes the camera on a hit; its emitter 7 launches one bullet of
// speed 500 (5 units a second) with a 100 box that ends at its first enemy and deals the skill's damage in full.
constexpr const char* ActionFile = R"(<role id="12"><animatorGroup name="test"><basicDefinition>
    <mainDefin actorID="3" defaultStaID="1000"/><standAttribute><brokenType/></standAttribute>
    <groundAttribute><brokenType/></groundAttribute><skyAttribute><brokenType/></skyAttribute></basicDefinition>
    <status id="1000" animationTime="1000"/>
    <status id="1100" animationTime="1000"><event type="1" percent="0" index="1" emitterId="7" shakeTime="200" shakeRate="20" shakeExtent="50"/></status>
  </animatorGroup></role>)";

constexpr const char* EmitterFile = R"(<root>
    <emitter id="7" type="1" face_type="1" emitter_num="1" life="0" frequency="0">
      <bullet type="1" speed="500" lift_time="3000" play_life="3000" life="3000" collider_range_type="1"
              collider_range_param1="10" collider_range_param2="10" collider_range_param3="10" attack_cd="1000"/>
    </emitter>
  </root>)";

class PlainStage final : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

class AttackEmitterTest : public CombatTesting::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        folders.Connect();
        Testing::EnsureTypesRegistered();
        Engine::Layers::Define(9, "Floor");
        Engine::Layers::Define(10, "Player");
        Engine::Layers::Define(11, "NPC");
        FlyEmitterManager::Instance().Init();
        BulletStageHooks hooks;
        hooks.currentStage = [this]() -> StageBase* { return &stage; };
        hooks.isRunning = [] { return true; };
        BulletStage::SetHooks(hooks);
        folders.WriteResource(ActionManager::RoleActionPath(ActionManager::GetRoleActionId(RoleId, GroupId)),
                              ActionFile);
        folders.WriteResource("Data/RoleAction/emitter_12003.xml", EmitterFile);
        skill = EnemySkill();
        // The hurt sound of a plain attack on a plain substance: a row without sounds plays nothing.
        auto sound = Testing::EmptyRow(CSVSound::kSpec);
        sound[int(ECSVSound::WeaponId)] = 0;
        sound[int(ECSVSound::Substance)] = 0;
        PutRows(CSVSound::kSpec, {sound});
    }

    void TearDown() override
    {
        BulletStage::SetHooks({});
        CombatTest::TearDown();
        Engine::Layers::Reset();
    }

    /// A damage skill aimed at the enemy side, of factor 1000.
    std::shared_ptr<BattleSkill> EnemySkill()
    {
        auto row = Testing::EmptyRow(CSVSkill::kSpec);
        row[int(ECSVSkill::SkillId)] = 1001;
        row[int(ECSVSkill::Level)] = 1;
        row[int(ECSVSkill::SkillType)] = 1;
        row[int(ECSVSkill::SkillAttackTpye)] = 1;
        row[int(ECSVSkill::Target)] = static_cast<int>(ESkillTargetFirstType::Enemy);
        row[int(ECSVSkill::Params)] = std::vector<std::int32_t>{1, 1000};
        PutRows(CSVSkill::kSpec, {row});
        CSVManager::Instance().UnLoadALl();
        return BattleSkill::CreateSkill(1001, 1);
    }

    /// An actor of the role, in its idle status, at `position` facing forward, on the stage unless asked not to be.
    std::shared_ptr<BattleActor> Fighter(EActorType type, std::int32_t team, const VInt3& position,
                                         const std::map<A, int>& attributes, bool onStage = true)
    {
        Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
        std::shared_ptr<ActorDataBase> data;
        if (type == EActorType::Hero) {
            data = std::make_shared<BattleHeroData>(++nextActor, 1);
        } else {
            data = std::make_shared<BattleMonsterData>(++nextActor, 2);
        }
        data->ActionRoleId = RoleId;
        data->ActionRoleGroupId = GroupId;
        data->ActionRoleStateId = 1000;
        for (const auto& [id, value] : attributes) {
            data->DirectSetAttribute(id, value);
        }
        auto actor = std::static_pointer_cast<BattleActor>(ActorFactory::Instance().CreateActorRoot(data));
        actor->UniqueId = nextActor;
        actor->TeamId = team;
        actor->SetPosition(position);
        if (onStage) {
            stage.AddActor(actor);
        }
        return actor;
    }

    /// A monster of the other team with one hurt box of a unit, resting on its origin.
    std::shared_ptr<BattleActor> Target(const VInt3& position)
    {
        auto target = Fighter(EActorType::Monster, 2, position, {{A::HP, 5000}, {A::HPMax, 5000}, {A::Def, 1000}});
        HurtFrame box;
        box.frame = {CollisionFrameType::Box, 0, 50, 0, 0, 100, 100, 100};
        const HurtFrame boxes[] = {box};
        ActorTesting::GiveActionGroup(*target);
        target->AgentBodyPart->ResetHurtDefines(std::span<const HurtFrame>(boxes));
        return target;
    }

    std::shared_ptr<BattleActor> Attacker(bool onStage = true)
    {
        return Fighter(EActorType::Hero, 1, VInt3::zero, {{A::HP, 5000}, {A::HPMax, 5000}, {A::CritHurt, 20000}},
                       onStage);
    }

    /// The skill's pass through the attack status, as the turn-based interlude plays it, for one 50 ms tick.
    void PlayAttack(BattleActor* attacker)
    {
        const auto group = ActionManager::Instance().GetActionGroup(RoleId, GroupId);
        ASSERT_NE(group, nullptr);
        const std::shared_ptr<const DataActionStatus> status = group->actionHash.at(AttackStatus);
        interlude.Init(attacker,
                       {std::shared_ptr<const ActionEventList>(status, &status->eventList), status->aniTime, status->id,
                        status->name},
                       skill);
        interlude.ProcessEventList(0.05f, 50, 0.05f, 50);
    }

    /// One logic step of the emitters and bullets.
    static void Step()
    {
        FlyEmitterManager::Instance().DoUpdate(0.05f, 50);
        FlyEmitterManager::Instance().DoFixUpdate(0.05f, 50);
    }

    Testing::GameFolders folders;
    PlainStage stage;
    std::shared_ptr<BattleSkill> skill;
    NewActionEventAgent interlude;
    std::int32_t nextActor = 100;
};

TEST_F(AttackEmitterTest, TheSkillsAttackLandsOnceWhenItsBulletArrives)
{
    const auto attacker = Attacker();
    const auto target = Target({0, 0, 2000});
    Draws({0.99});
    PlayAttack(attacker.get());

    ASSERT_EQ(FlyEmitterManager::Instance().WaitingEmitters().size(), 1u);
    const std::shared_ptr<Emitter> emitter = FlyEmitterManager::Instance().WaitingEmitters()[0];
    EXPECT_EQ(emitter->EmitterTableData()->ID(), 7);
    EXPECT_EQ(emitter->GetSkill(), skill);
    ASSERT_EQ(emitter->OpenMouths().size(), 1u);
    const std::shared_ptr<Bullet> bullet = emitter->OpenMouths()[0]->Bullets().at(0);

    // The first step takes the new emitter in; then the bullet flies 250 a step. Its box meets the target's at 1500,
    // but the shapes' broad phase compares centre distance with the largest half sizes, so the contact counts from
    // 1750, where the centres of the swept box (1625) and of the target's box (2000, half a unit up) are 625 apart.
    std::vector<std::int32_t> hp;
    std::vector<std::int32_t> z;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CameraManager::Instance().IsCameraShaking(), i > 7) << "the hit's shake, step " << i + 1;
        Step();
        hp.push_back(target->HP());
        z.push_back(bullet->Position().z);
    }
    EXPECT_EQ(z, (std::vector<std::int32_t>{0, 250, 500, 750, 1000, 1250, 1500, 1750, 1750, 1750}));
    EXPECT_EQ(hp, (std::vector<std::int32_t>{5000, 5000, 5000, 5000, 5000, 5000, 5000, 4500, 4500, 4500}));
    EXPECT_TRUE(bullet->IsDestroy()) << "the hit ended it in the update that resolved the hit";
    EXPECT_TRUE(bullet->IsHitTarget());
    EXPECT_TRUE(emitter->IsDestroy()) << "its one mouth is done";
    EXPECT_TRUE(FlyEmitterManager::Instance().LiveEmitters().empty());
}

TEST_F(AttackEmitterTest, TheActorsOwnStatusStartsTheEmitterWithTheEventItPlayed)
{
    const auto attacker = Attacker();
    ASSERT_TRUE(FlyEmitterManager::Instance().isLoadedRoleData(12003)) << "entering the group loaded its emitters";
    attacker->AgentState->ChangeActionStatus(AttackStatus, 0, true, true, false);
    // The real-time path hands attack events no skill yet.
    Testing::LogWatch::Current().Expect("actionRoleId=12, actionGroupId=3, actionStatus=(1100,),技能不存在!");
    attacker->DoUpdate(0.05f, 50, 0.05f, 50, false, false);

    ASSERT_EQ(FlyEmitterManager::Instance().WaitingEmitters().size(), 1u);
    const std::shared_ptr<Emitter> emitter = FlyEmitterManager::Instance().WaitingEmitters()[0];
    const auto group = ActionManager::Instance().GetActionGroup(RoleId, GroupId);
    EXPECT_EQ(emitter->AttackEventData(), group->actionHash.at(AttackStatus)->eventList.at(0))
        << "the emitter holds the status's own event";
    EXPECT_EQ(emitter->EmitterID(), 0) << "the manager's first instance id";
    Step();
    Step();
    EXPECT_EQ(emitter->OpenMouths().at(0)->Bullets().at(0)->Position(), VInt3(0, 0, 250));
}

TEST_F(AttackEmitterTest, OneSeedAndOneSequenceOfStepsGiveOneHitLog)
{
    // A spread of up to a unit draws three numbers per bullet from the battle source.
    folders.WriteResource("Data/RoleAction/emitter_12003.xml", R"(<root>
        <emitter id="7" type="1" face_type="1" emitter_num="3" cover_range="60" life="400" frequency="100">
          <bullet type="1" speed="2000" lift_time="2000" play_life="2000" life="2000" collider_range_type="2"
                  collider_range_param1="30" offset_radius="100" attack_cd="0" hitEnemyActorResult="1"
                  penetration_times="50"/>
        </emitter></root>)");
    const auto attacker = Attacker();
    std::vector<std::shared_ptr<BattleActor>> targets;
    for (int i = -2; i <= 2; ++i) {
        targets.push_back(Target({i * 1500, 0, 6000}));
    }
    const auto run = [&](std::int32_t seed) {
        for (const auto& target : targets) {
            target->ChangeHP(5000 - target->HP(), nullptr, nullptr, false);
        }
        BattleRandom::SetSource(nullptr);
        BattleRandom::SetRandom(seed);
        PlayAttack(attacker.get());
        std::vector<std::int32_t> log;
        for (int i = 0; i < 30; ++i) {
            Step();
            for (const auto& target : targets) {
                log.push_back(target->HP());
            }
        }
        FlyEmitterManager::Instance().ClearEmitterList();
        return log;
    };
    const std::vector<std::int32_t> first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(std::count(first.begin(), first.end(), 5000), static_cast<std::ptrdiff_t>(first.size()))
        << "the volley hit something";
}

TEST_F(AttackEmitterTest, AnOwnerDestroyedOrGoneMidFlightLeavesTheBulletSafe)
{
    const struct {
        bool released;
        std::int32_t hp;
        bool ended;
    } cases[] = {
        // Destroyed but still kept by its stage: its bullet still deals its damage and ends.
        {false, 4500, true},
        // Gone with its stage: no side is left to hit, and the bullet flies on through the target.
        {true, 5000, false},
    };

    for (const auto& c : cases) {
        std::shared_ptr<BattleActor> attacker = Attacker(!c.released);
        const auto target = Target({0, 0, 2000});
        Draws({0.99});
        PlayAttack(attacker.get());
        Step();
        Step();
        attacker->DoDestroy();
        if (c.released) {
            attacker.reset();
        }
        for (int i = 0; i < 10; ++i) {
            Step();
        }
        EXPECT_EQ(target->HP(), c.hp) << c.released;
        EXPECT_EQ(FlyEmitterManager::Instance().LiveEmitters().empty(), c.ended) << c.released;
        FlyEmitterManager::Instance().ClearEmitterList();
        stage.RemoveActor(target.get());
    }
}

} // namespace
