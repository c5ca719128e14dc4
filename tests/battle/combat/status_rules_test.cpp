// Battle rules that the fighters' current action statuses decide.

#include "actor/action/action_fixture.h"
#include "actor/action/state_agent.h"
#include "battle/combat/battle_utils.h"
#include "battle/combat/server_battle_room_manager.h"
#include "emitter/hit_result_data.h"

#include <gtest/gtest.h>

namespace {

using StatusRulesTest = ActionTesting::ActionTest;

// 1100 idles, 1200 charges (animator status 4), 1300 lets hits deal no damage (bit 4).
constexpr const char* kStatuses = R"(<status id="1100" animationTime="1000"/>
    <status id="1200" animationTime="1000" animatorStatus="4"/>
    <status id="1300" animationTime="1000" statusAtrribute="4"/>)";

TEST_F(StatusRulesTest, TheChargePickTakesTheFirstChargingActorInListOrder)
{
    // The actors below are made with these status ids, so the group is written before them.
    WriteGroup(kStatuses);
    const auto idle = MakeActor(1100);
    const auto firstCharging = MakeActor(1200);
    const auto secondCharging = MakeActor(1200);

    // The two orders swap the charging actors, which shows that the position in the list decides
    // and not the order of creation. The idle actor standing first in one list is passed over.
    const struct {
        ActorList list;
        BaseActor* expected;
    } cases[] = {
        {{idle.get(), firstCharging.get(), secondCharging.get()}, firstCharging.get()},
        {{secondCharging.get(), idle.get(), firstCharging.get()}, secondCharging.get()},
        {{idle.get()}, idle.get()}, // nobody charges: the drawn pick
    };

    for (const auto& c : cases) {
        // The charge pick works without a selecting actor, hence the null first argument.
        EXPECT_EQ(BattleUtils::SelectTargetByList(nullptr, c.list, EActorTargetSelectType::Charge), c.expected);
    }
}

TEST_F(StatusRulesTest, AStatusThatIgnoresDamageTakesTheImmunePath)
{
    WriteGroup(kStatuses);
    const auto attacker = MakeActor(1100);
    // Immunity comes from the status alone here; SetIsImmuneDamageState is not called.
    const auto hurt = MakeActor(1300);
    // The skill is null on purpose. The damage formulas return an empty result for that, so
    // getting a record back shows that immunity is checked before them.
    const std::shared_ptr<HitResultData> result = ServerBattleRoomManager::Instance().DoBulletHit(
        dynamic_cast<BattleActor*>(attacker.get()), dynamic_cast<BattleActor*>(hurt.get()), nullptr, 100);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isHit());
    // Nothing but the hit bit: the numbers stay as a new record has them.
    EXPECT_EQ(result->damage, HitResultData::CreateHitResultData()->damage);
    EXPECT_EQ(result->healValue, HitResultData::CreateHitResultData()->healValue);
    EXPECT_FALSE(result->isCrit());
    EXPECT_EQ(result->skill, nullptr);
    // Instance() hands out a shared manager, which is destroyed here so that it does not carry
    // over into another test.
    ServerBattleRoomManager::DestroyInstance();
}

} // namespace
