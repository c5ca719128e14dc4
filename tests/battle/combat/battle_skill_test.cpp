/*
 * Checks skills as an actor uses them: price, cool-down, charging, script events, look-up and
 * bans, and the SP pool of the player who pays. A test typically builds a BattleSkill from a row,
 * gives it to a monster's PlayerSkillAgent and then drives the agent by skill id; results are read
 * from the skill itself, the monster's HP or the player's pool. Turn and time come from the shared
 * BattleTimer, and the SP maximum is a static of BattleUserPlayer that follows the settings, so a
 * test sets these before the step that depends on them.
 */
#include "battle/combat/battle_skill.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "combat_fixture.h"
#include "protocol/Fight.pb.h"
#include "support/log_watch.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using A = EAttributeType;
using CombatTesting::SkillRow;

class BattleSkillTest : public CombatTesting::CombatTest {
protected:
    /// A monster holding the skill, on a side with a pool when `withUser`.
    std::shared_ptr<BattleMonster> Holder(const std::shared_ptr<BattleSkill>& skill, bool withUser, int hp = 1000)
    {
        auto actor = Monster({{A::HP, hp}, {A::HPMax, 1000}});
        actor->AgentSkill = std::make_shared<PlayerSkillAgent>(actor.get());
        actor->AgentSkill->AddSkill(skill);
        if (withUser) {
            Proto::FightPlayer record;
            record.set_playerid(77);
            actor->UserPlayer = std::make_shared<BattleUserPlayer>(&record);
        }
        return actor;
    }
};

TEST_F(BattleSkillTest, SpPriceRisesByAThousandUpToSixtyPercentOfTheMaximum)
{
    // 60 percent of 5000 is 3000, so the price climbs 1000, 2000, 3000 and stays. With 2500 the
    // limit is 1500, and the second price is cut from 2000 to 1500.
    const struct {
        int maxSp;
        std::vector<int> prices;
    } cases[] = {
        {5000, {1000, 2000, 3000, 3000}},
        {2500, {1000, 1500, 1500}},
    };

    for (const auto& c : cases) {
        SetSetting(SettingKey::BattleMaxSp, c.maxSp);
        auto skill = Skill({.id = 2001, .type = 2, .useType = 2, .consume = 1000});
        auto actor = Holder(skill, true);
        ASSERT_EQ(BattleUserPlayer::MaxSp, c.maxSp);
        EXPECT_EQ(actor->UserPlayer->UniqueId, 77);
        for (const int price : c.prices) {
            // Refilled before each use, so the pool can pay and what is missing afterwards is the
            // price of that one use.
            actor->UserPlayer->SetSp(c.maxSp);
            // useConsume is the price of the next use; UseSkill charges it and then raises it.
            EXPECT_EQ(skill->useConsume, price);
            EXPECT_EQ(actor->AgentSkill->UseSkill(2001, true, false), skill);
            EXPECT_EQ(actor->UserPlayer->Sp(), c.maxSp - price) << "max " << c.maxSp << " price " << price;
        }
    }
}

TEST_F(BattleSkillTest, AffordabilityByUseType)
{
    auto sp = Skill({.id = 2001, .useType = 2, .consume = 1000});
    // With no player there is no pool to ask: the skill counts as affordable, and using it does
    // not raise the price.
    auto noUser = Holder(sp, false);
    EXPECT_TRUE(noUser->AgentSkill->SkillEnergyIsEnough(2001));
    noUser->AgentSkill->UseSkill(2001, true, false);
    EXPECT_EQ(sp->useConsume, 1000) << "used without payment";

    auto user = Holder(Skill({.id = 2001, .useType = 2, .consume = 1000}), true);
    user->UserPlayer->SetSp(999);
    EXPECT_FALSE(user->AgentSkill->SkillEnergyIsEnough(2001));
    // SP may be spent down to 0, so a pool equal to the price is enough, unlike HP below.
    user->UserPlayer->SetSp(1000);
    EXPECT_TRUE(user->AgentSkill->SkillEnergyIsEnough(2001));
    EXPECT_FALSE(user->AgentSkill->SkillEnergyIsEnough(-1));
    EXPECT_FALSE(user->AgentSkill->SkillEnergyIsEnough(9999));

    // an HP price must leave at least one hit point
    auto hp = Holder(Skill({.id = 3001, .useType = 1, .consume = 300}), false, 300);
    EXPECT_FALSE(hp->AgentSkill->SkillEnergyIsEnough(3001));
    hp->SetAttribute(A::HP, 301);
    EXPECT_TRUE(hp->AgentSkill->SkillEnergyIsEnough(3001));
    hp->AgentSkill->UseSkill(3001, true, false);
    EXPECT_EQ(hp->HP(), 1);
    EXPECT_FALSE(hp->IsDie());
}

TEST_F(BattleSkillTest, CoolDownInTurnsAndMilliseconds)
{
    BattleTimer& timer = BattleTimer::Instance();
    auto skill = Skill({.id = 2001, .coolDown = 500, .coolTurn = 2});
    auto actor = Holder(skill, false);
    // before the first turn a skill whose turn limit is still 0 cools
    EXPECT_TRUE(actor->AgentSkill->SkillIsInCoolDown(2001));
    timer.TurnCount = 3;
    EXPECT_FALSE(actor->AgentSkill->SkillIsInCoolDown(2001));
    // Used in turn 3 with coolTurn 2, the limit becomes 3 + 2 = 5, and the skill cools while the
    // turn is not above it: turns 3 to 5 block and 6 frees. The 500 ms run separately and are over
    // before the turns are checked.
    actor->AgentSkill->UseSkill(2001, false, false);
    timer.DoUpdate(499);
    EXPECT_FLOAT_EQ(skill->CurCDInSecond(), 0.001f);
    timer.DoUpdate(1);
    EXPECT_EQ(skill->CurCDInSecond(), 0.0f);

    const struct {
        int turn;
        bool cooling;
    } turns[] = {{3, true}, {4, true}, {5, true}, {6, false}};

    for (const auto& t : turns) {
        timer.TurnCount = t.turn;
        EXPECT_EQ(actor->AgentSkill->SkillIsInCoolDown(2001), t.cooling) << "turn " << t.turn;
    }

    // CoolTurn 0 leaves the turn limit where it was
    auto quick = Skill({.id = 2002, .coolDown = 0, .coolTurn = 0});
    auto other = Holder(quick, false);
    timer.TurnCount = 7;
    other->AgentSkill->UseSkill(2002, false, false);
    // The limit is still 0 and turn 7 lies above it, so the skill is ready again in the turn it
    // was used.
    EXPECT_FALSE(quick->IsInCoolDown());
    EXPECT_FALSE(other->AgentSkill->SkillIsInCoolDown(9999));

    // Starts cooling at creation, without being used: 1000 ms reads as 1.0 s.
    auto created = Skill({.id = 2003, .coolDown = 1000, .createCd = true});
    EXPECT_TRUE(created->IsInCoolDown());
    EXPECT_FLOAT_EQ(created->CurCDInSecond(), 1.0f);
}

TEST_F(BattleSkillTest, ChargeStates)
{
    auto skill = Skill({.id = 2001, .chargeTurn = 2});
    auto actor = Holder(skill, false);
    ASSERT_TRUE(skill->IsChargeSkill);
    actor->AgentSkill->OnBattleTurnStart();
    EXPECT_EQ(skill->CurChargeTurn, 0) << "only the current skill charges";

    // Using the skill makes it current, so battle turns count for it from here on.
    actor->AgentSkill->UseSkill(2001, false, false);
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Chargeing);
    actor->AgentSkill->OnSelfTurnStart();
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Chargeing);
    actor->AgentSkill->OnBattleTurnStart();
    EXPECT_EQ(skill->CurChargeTurn, 1);
    actor->AgentSkill->BreakSkill(2001);
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Failure);
    // a broken charge goes on charging
    actor->AgentSkill->OnBattleTurnStart();
    // The second counted turn reaches chargeTurn 2, so even the broken charge turns to Accomplish;
    // a further turn leaves the count at 2.
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Accomplish);
    actor->AgentSkill->OnBattleTurnStart();
    EXPECT_EQ(skill->CurChargeTurn, 2);
    // Accomplish becomes Succeed only at the actor's own turn start; from then on a break has no
    // effect, and the next use starts again from 0.
    actor->AgentSkill->OnSelfTurnStart();
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Succeed);
    actor->AgentSkill->BreakSkill(2001);
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Succeed);
    actor->AgentSkill->UseSkill(2001, false, false);
    EXPECT_EQ(skill->CurChargeTurn, 0);
    EXPECT_EQ(skill->mChargeSkillStatus, EChargeSkillStatus::Chargeing);
}

TEST_F(BattleSkillTest, ScriptEventConfigurationKeepsWellFormedEntriesInOrder)
{
    // Of six entries, `3,501` and `20,503` remain. The others fall out: `4` has one field, `x,502`
    // no numeric type, `5,0` the script id 0 and `7,504,1` a field too many.
    auto skill = Skill({.id = 2001, .scripts = "3,501;4;x,502;5,0;20,503;7,504,1"});
    Testing::LogWatch::Current().Expect("skillId = 2001");
    Testing::LogWatch::Current().Expect("skillId = 2001");
    const auto& list = skill->GetEventScriptList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ScriptType, ScriptEventTriggerType::OnUseSkill);
    EXPECT_EQ(list[0]->EventScriptID, 501);
    EXPECT_EQ(list[0]->Skill, skill.get());
    EXPECT_EQ(list[1]->ScriptType, ScriptEventTriggerType::OnCompleteCalculation);
    EXPECT_EQ(list[1]->EventScriptID, 503);
    EXPECT_EQ(&skill->GetEventScriptList(), &list) << "parsed once";
    EXPECT_TRUE(Skill({.id = 2002})->GetEventScriptList().empty());
}

TEST_F(BattleSkillTest, SkillLookUpAndBans)
{
    PutSkills({{.id = 1001, .type = 1}, {.id = 2001, .type = 2}, {.id = 4001, .type = 4}, {.id = 3001, .type = 3}});
    auto actor = Holder(nullptr, false);
    PlayerSkillAgent& agent = *actor->AgentSkill;
    Testing::LogWatch::Current().Expect("Skill 表 key1 5555 key2 1 出错了");
    Testing::LogWatch::Current().Expect("找不到技能！skillId = 5555");
    EXPECT_FALSE(BattleSkill::CreateSkill(5555, 1));
    EXPECT_FALSE(agent.GetSkillById(1001)) << "not held";

    // From now on an id that is not held is made from its table row and kept, which is why asking
    // twice gives the same object.
    agent.HasAllSkill = true;
    // An id below 1 is asked of the table like any other, and no row answers it.
    for (int id : {0, -1}) {
        const std::string missing = fmt::format("找不到技能！skillId = {}", id);
        Testing::LogWatch::Current().Expect(fmt::format("Skill 表 key1 {} key2 1 出错了", id));
        Testing::LogWatch::Current().Expect(missing);
        EXPECT_FALSE(agent.GetSkillById(id));
        EXPECT_EQ(Testing::LogWatch::Current().Count(missing), 1) << id;
    }
    const auto made = agent.GetSkillById(1001);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ActorBelong, actor.get());
    EXPECT_EQ(agent.GetSkillById(1001), made);
    for (int id : {2001, 3001, 4001}) {
        agent.GetSkillById(id);
    }

    const struct {
        int bit;
        std::vector<bool> allowed; // attack, active, super, passive
    } cases[] = {
        {0, {true, true, true, true}},
        {BaseActor::BanAttack, {false, true, true, true}},
        {BaseActor::BanActiveSkill, {true, false, true, true}},
        {BaseActor::BanPassiveSkill, {true, true, true, false}},
    };

    for (const auto& c : cases) {
        // Replaces the whole state, so a row tests its bit alone. The super skill, type 3, passes
        // under all three bans.
        actor->SetBattleBuffState(c.bit);
        EXPECT_EQ(agent.CheckSkill(1001), c.allowed[0]) << c.bit;
        EXPECT_EQ(agent.CheckSkill(2001), c.allowed[1]) << c.bit;
        EXPECT_EQ(agent.CheckSkill(3001), c.allowed[2]) << c.bit;
        EXPECT_EQ(agent.CheckSkill(4001), c.allowed[3]) << c.bit;
    }
    EXPECT_FALSE(agent.CheckSkill(7777));

    agent.UseSkill(1001, false, false);
    EXPECT_EQ(agent.CurSkill, made);
    Testing::LogWatch::Current().Expect("Skill 表 key1 7777 key2 1 出错了");
    Testing::LogWatch::Current().Expect("找不到技能！skillId = 7777");
    // A failed look-up clears the current skill instead of leaving 1001 in place.
    agent.UseSkill(7777, false, false);
    EXPECT_FALSE(agent.CurSkill);
}

TEST_F(BattleSkillTest, SpPoolClampsAndNotifies)
{
    SetSetting(SettingKey::BattleStartSp, 6000);
    Proto::FightPlayer record;
    BattleUserPlayer user(&record);
    int notices = 0;
    user.SpChangeMessage.Connect([&notices] { ++notices; });
    user.ChangeSp(7000);
    EXPECT_EQ(user.Sp(), 5000);
    user.ChangeSp(-9000);
    EXPECT_EQ(user.Sp(), 0);
    // SP is 0 already and stays 0, yet the listener is called: the six notices at the end are one
    // for each of the six calls.
    user.SetSp(-5);
    EXPECT_EQ(user.Sp(), 0);
    // SetSpValue stores the number as given, past the maximum; a later ChangeSp, even by 0, clamps
    // again.
    user.SetSpValue(9000);
    EXPECT_EQ(user.Sp(), 9000);
    user.OnTurnBattleStart();
    EXPECT_EQ(user.Sp(), 6000) << "the start value is not clamped";
    user.ChangeSp(0);
    EXPECT_EQ(user.Sp(), 5000);
    EXPECT_EQ(notices, 6);

    Testing::LogWatch::Current().Expect("玩家数据为空，请检查！");
    BattleUserPlayer none(nullptr);
    EXPECT_EQ(none.UniqueId, 0);
    EXPECT_EQ(BattleUserPlayer::MaxSp, 5000);
}

} // namespace
