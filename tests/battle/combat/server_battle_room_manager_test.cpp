/*
 * Follows a hit from DoBulletHit to the changed HP of the actors involved. The room manager lets
 * CalculateBase work out the numbers, then applies immunity, rebound, damage sharing and heal bans
 * and records who struck last. HitResolution covers hits between two free-standing monsters, and
 * SharedHits covers hits inside a running battle, where buffs pass part of the damage to other
 * actors. The manager is a singleton, so its id counters are state that outlives a single call.
 */
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_fixture.h"
#include "buff_fixture.h"
#include "combat_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using A = EAttributeType;
using CombatTesting::SkillRow;

class HitResolution : public CombatTesting::CombatTest {
protected:
    ServerBattleRoomManager& Room() { return ServerBattleRoomManager::Instance(); }

    // HPMax stays at 5000 whatever hp is, which leaves room to heal a wounded fighter. A CritHurt
    // of 20000 would double a result, so an unwanted crit is easy to notice.
    std::shared_ptr<BattleMonster> Fighter(int hp = 5000)
    {
        return Monster({{A::HP, hp}, {A::HPMax, 5000}, {A::CritHurt, 20000}});
    }
};

TEST_F(HitResolution, DamageFactorThroughDefenceLandsOnTheTarget)
{
    auto atk = Fighter();
    auto hurt = Monster({{A::HP, 5000}, {A::HPMax, 5000}, {A::Def, 1000}});
    auto skill = Skill({.id = 1001, .attackType = 1, .params = {1, 1000}});
    // The timer has to move before the hit, because HurtTime is expected to hold the battle time
    // at which the hit landed.
    BattleTimer::Instance().DoUpdate(120);
    Draws({0.99});
    const auto result = Room().DoBulletHit(atk.get(), hurt.get(), skill, 100);
    ASSERT_TRUE(result);
    // 1000 x 1000 / (1000 + 1000) = 500.
    EXPECT_EQ(result->damage, 500);
    EXPECT_EQ(hurt->HP(), 4500);
    // The killer and skill are noted on a hit that the target survives, so these fields name the
    // latest damage source, not proof of a death.
    EXPECT_EQ(hurt->DieKiller(), atk.get());
    EXPECT_EQ(hurt->DieSkillId(), 1001);
    EXPECT_EQ(hurt->HurtTime(), 120);
    EXPECT_EQ(atk->HP(), 5000);
}

TEST_F(HitResolution, ImmuneTargetsGetOnlyTheHitBitAndNoDraw)
{
    auto atk = Fighter();
    auto hurt = Fighter();
    hurt->SetIsImmuneDamageState(true);
    // Immunity stops heals (type 2) and true damage (type 4) as well as normal damage.
    for (int attackType : {1, 2, 4}) {
        auto skill = Skill({.attackType = attackType, .params = {1, 1000}});
        Draws({});
        const auto result = Room().DoBulletHit(atk.get(), hurt.get(), skill, 100);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isHit());
        EXPECT_EQ(result->status, HitResultData::status_Hit);
        EXPECT_EQ(result->damage, -1);
        EXPECT_EQ(result->healValue, -1);
        // The record returned for an immune target carries no skill, so code that reads it must
        // cope with null.
        EXPECT_FALSE(result->skill);
        EXPECT_EQ(used, 0u);
        EXPECT_EQ(hurt->HP(), 5000);
    }
}

TEST_F(HitResolution, ReboundHitsTheAttackerFirstAndIsClearedAfterTheHit)
{
    auto atk = Fighter();
    auto hurt = Fighter();
    // Rebounds add up: 1500 + 500 = 2000 ten-thousandths. The attacker loses 1000 x 2000 / 10000 =
    // 200, and the target still takes the full 1000.
    hurt->SetRebound(1500);
    hurt->SetRebound(500);
    auto skill = Skill({.attackType = 1, .params = {1, 1000}});
    Draws({0.99});
    // Def 0: the whole factor lands
    Room().DoBulletHit(atk.get(), hurt.get(), skill, 100);
    EXPECT_EQ(atk->HP(), 4800);
    EXPECT_EQ(hurt->HP(), 4000);
    EXPECT_EQ(hurt->GetRebound(), 0);
    // The rebound counts as damage by the struck actor, which becomes the attacker's killer.
    EXPECT_EQ(atk->DieKiller(), hurt.get());

    // true damage is not rebounded
    hurt->SetRebound(2000);
    Room().DoBulletHit(atk.get(), hurt.get(), Skill({.attackType = 4, .params = {1, 1000}}), 100);
    EXPECT_EQ(atk->HP(), 4800);
    EXPECT_EQ(hurt->HP(), 3000);
}

TEST_F(HitResolution, HealsBannedHealsAndDeadTargets)
{
    auto healer = Fighter();
    auto hurt = Fighter(3000);
    auto heal = Skill({.attackType = 2, .params = {1, 1000}});
    Draws({0.99});
    auto result = Room().DoBulletHit(healer.get(), hurt.get(), heal, 100);
    EXPECT_EQ(result->healValue, 1000);
    EXPECT_EQ(hurt->HP(), 4000);

    // The ban stops the HP change both through a hit and through a direct call, where the return
    // value 0 says that nothing was applied.
    hurt->SetIsBanHeal(true);
    Draws({0.99});
    Room().DoBulletHit(healer.get(), hurt.get(), heal, 100);
    EXPECT_EQ(hurt->HP(), 4000);
    EXPECT_EQ(ServerBattleRoomManager::ChangeActorHP(healer.get(), hurt.get(), 300, heal,
                                                     HitResultData::DmgType::normal, false),
              0);

    // With 100 HP left, a change of -500 kills and still returns -500, not the 100 actually lost.
    // Once the actor is dead, a further change does nothing and returns 0.
    auto dead = Fighter(100);
    EXPECT_EQ(ServerBattleRoomManager::ChangeActorHP(healer.get(), dead.get(), -500, nullptr,
                                                     HitResultData::DmgType::normal, false),
              -500);
    EXPECT_TRUE(dead->IsDie());
    EXPECT_EQ(ServerBattleRoomManager::ChangeActorHP(healer.get(), dead.get(), -500, nullptr,
                                                     HitResultData::DmgType::normal, false),
              0);
    EXPECT_EQ(ServerBattleRoomManager::ChangeActorHP(healer.get(), hurt.get(), 0, nullptr,
                                                     HitResultData::DmgType::normal, false),
              0);
}

TEST_F(HitResolution, BuffDamageAndRefusedHits)
{
    auto atk = Fighter();
    auto hurt = Fighter();
    // The sign decides: negative amounts hurt and positive ones heal. No skill is involved, so the
    // skill id noted on the target is 0.
    Room().ChangeActorHpForBuff(atk.get(), hurt.get(), -700);
    EXPECT_EQ(hurt->HP(), 4300);
    EXPECT_EQ(hurt->DieSkillId(), 0);
    Room().ChangeActorHpForBuff(atk.get(), hurt.get(), 200);
    EXPECT_EQ(hurt->HP(), 4500);

    // no skill: the formulas refuse the hit, which keeps the rebound
    hurt->SetRebound(1000);
    Testing::LogWatch::Current().Expect("CalculateBase.Cal() ERROR, skill is null!");
    EXPECT_FALSE(Room().DoBulletHit(atk.get(), hurt.get(), nullptr, 100));
    EXPECT_EQ(hurt->GetRebound(), 1000);
}

TEST_F(HitResolution, ObjectIdsRiseAcrossStagesUntilReset)
{
    // Ordinary and drama objects count separately, drama ids from 100001. Resetting to 1000 makes
    // 1001 the next ordinary id and leaves the drama counter running.
    EXPECT_EQ(Room().SpawnObjectID(), 1);
    EXPECT_EQ(Room().SpawnObjectID(), 2);
    EXPECT_EQ(Room().SpawnDramaObjectId(), 100001);
    EXPECT_EQ(Room().SpawnDramaObjectId(), 100002);
    Room().ResetObjectId(1000);
    EXPECT_EQ(Room().SpawnObjectID(), 1001);
    EXPECT_EQ(Room().SpawnDramaObjectId(), 100003);
}

/// Hits inside a running turn-based battle, whose actors may hold damage-transfer buffs.
class SharedHits : public CombatTesting::BuffRowsOn<StageTesting::StageTest> {
protected:
    // The buff rows and the manager must exist before the battle starts.
    void SetUp() override
    {
        BuffRowsOn::SetUp();
        MakeManager();
        battle = &StartBattle();
    }

    // Does not own the battle, and is set anew by SetUp for each test.
    StageTurnBased* battle = nullptr;
};

TEST_F(SharedHits, TransfersShareWhatProtectionLeavesAndTrueDamageIsNotShared)
{
    // 1 sends 5000 of each hit on its owner to its source; 2 sends 3000 of each hit on its source to its owner
    PutBuffs({{.id = 1, .type = 4, .factor = {5000}}, {.id = 2, .type = 5, .factor = {3000}}});
    auto atk = Carrier();
    auto hurt = Carrier();
    auto guard = Carrier();
    auto taker = Carrier();
    auto stranger = Carrier();
    auto absent = Carrier();
    // These three hold buff 2 and join the battle. The guard needs no such step, since buff 1 sits
    // on the struck actor itself.
    for (const auto& actor : {taker, stranger, absent}) {
        ASSERT_TRUE(battle->AddActor(actor));
    }
    // The second argument is the buff's source. Buff 1 is held by the struck actor and names the
    // guard. Buff 2 is held by the taker and names the struck actor, so the link runs the other
    // way.
    hurt->AgentBuff->AddBuff(1, guard.get(), nullptr, 1);
    taker->AgentBuff->AddBuff(2, hurt.get(), nullptr, 1);
    // Its source is the attacker, so a hit on the other actor must not reach it.
    stranger->AgentBuff->AddBuff(2, atk.get(), nullptr, 1);
    absent->AgentBuff->AddBuff(2, hurt.get(), nullptr, 1);
    absent->SetIsValid(false);

    // Def 0: 1000 lands; the guard takes 500, the taker 3000 of the 500 left, the hurt actor the other 350
    const auto result =
        ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(), Skill({.params = {1, 1000}}), 100);
    ASSERT_TRUE(result);
    // The record reports what the struck actor itself lost after sharing: 1000 - 500 - 150 = 350.
    EXPECT_EQ(result->damage, 350);
    EXPECT_EQ(guard->HP(), 4500);
    EXPECT_EQ(taker->HP(), 4850);
    EXPECT_EQ(stranger->HP(), 5000) << "its buff was placed by another actor";
    EXPECT_EQ(absent->HP(), 5000) << "an actor that is not valid is passed over";
    EXPECT_EQ(hurt->HP(), 4650);

    ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(),
                                                    Skill({.attackType = 4, .params = {1, 1000}}), 100);
    EXPECT_EQ(guard->HP(), 4500) << "true damage is not shared";
    EXPECT_EQ(taker->HP(), 4850) << "nor transferred";
    // The full 1000 comes off: 4650 - 1000 = 3650.
    EXPECT_EQ(hurt->HP(), 3650);
}

} // namespace
