/*
 * Checks the life of buffs on an actor, from being added or refused, through layers, turns and
 * pulses, to their end and the undoing of their effects. Add puts a buff on a carrier; the tests
 * then call the turn hooks and DoUpdate by hand, because the hooks count turns while DoUpdate ends
 * expired buffs and sweeps ended ones out of the list. Several tests send damage through
 * ServerBattleRoomManager to see shields and protectors take their part.
 */
#include "battle/combat/server_battle_room_manager.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "buff_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using A = EAttributeType;
using CombatTesting::BuffRow;

// These are values of the row's type column. The protector, damage and heal types appear as plain
// 4, 6 and 7 in the tests that use them.
constexpr int kNormal = 0;
constexpr int kPower = 1;
constexpr int kTrueDamage = 8;
constexpr int kShield = 11;

class Buffs : public CombatTesting::BuffTest {
protected:
    // The source comes last here although AddBuff takes it second, and without one the buff has no
    // source. The result is null when the buff is refused or cannot be created.
    std::shared_ptr<BaseBuff> Add(BattleActor* actor, int id, int layers = 1, BattleActor* from = nullptr)
    {
        return actor->AgentBuff->AddBuff(id, from, nullptr, layers);
    }
};

TEST_F(Buffs, AddingAnExistingBuffAddsOneLayerAndStopsAtTheMaximum)
{
    PutBuffs({{.id = 1, .liveTurnCount = 3, .maxOverLayer = 2},
              {.id = 2, .liveTurnCount = 3, .maxOverLayer = 2, .refreshAtMax = true}});
    auto actor = Carrier();
    // a new buff starts with the requested layers, even above the maximum
    auto plain = Add(actor.get(), 1, 5);
    EXPECT_EQ(plain->LayerCount, 5);
    // The turn end lowers the life from 3 to 2. The next add asks for 7 layers, but it returns the
    // same buff, brings the layers down from 5 to 2 and leaves the life at 2.
    plain->OnBattleTurnEnd();
    EXPECT_EQ(Add(actor.get(), 1, 7), plain);
    EXPECT_EQ(plain->LayerCount, 2);
    EXPECT_EQ(plain->LiveTurnCount, 2) << "the life is refreshed at the maximum only when the row asks";

    auto refreshed = Add(actor.get(), 2);
    refreshed->OnBattleTurnEnd();
    Add(actor.get(), 2);
    EXPECT_EQ(refreshed->LayerCount, 2);
    EXPECT_EQ(refreshed->LiveTurnCount, 3) << "below the maximum the life is refreshed";
    // The buff now has its two layers and this turn end takes the life to 2 again. Only
    // refreshAtMax lets the following add set it back to 3.
    refreshed->OnBattleTurnEnd();
    Add(actor.get(), 2);
    EXPECT_EQ(refreshed->LayerCount, 2);
    EXPECT_EQ(refreshed->LiveTurnCount, 3);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), 2u);
}

TEST_F(Buffs, LayersGoOntoTheLiveBuffWhileAnEndedOneWaitsToLeave)
{
    PutBuffs({{.id = 1}});
    auto actor = Carrier();
    auto first = Add(actor.get(), 1);
    // End only marks the buff; it stays listed until the next update. An add must therefore skip
    // it and create a new buff, or the layers would go to one about to leave.
    first->End();
    auto second = Add(actor.get(), 1);
    ASSERT_NE(second, first);
    EXPECT_EQ(Add(actor.get(), 1), second);
    EXPECT_EQ(second->LayerCount, 2);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), 2u);
    EXPECT_EQ(actor->AgentBuff->GetBuffByID(1), first) << "queries still see the ended buff first";
    actor->AgentBuff->DoUpdate(50);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), 1u);
}

TEST_F(Buffs, LifeEndsInTheTickAfterTheLastTurnOrLayerByLayer)
{
    PutBuffs({{.id = 1, .liveTurnCount = 2}, {.id = 2, .liveTurnCount = 2, .removeLayerNum = 1}});
    auto actor = Carrier();
    BuffAgent& agent = *actor->AgentBuff;
    auto whole = Add(actor.get(), 1);
    auto layered = Add(actor.get(), 2, 3);
    // Both lives go from 2 to 1 here and to 0 at the second turn end. The update after that ends
    // the first buff, while the second loses one layer in each update, 3 to 2 to 1, and ends when
    // the last is gone.
    agent.OnBattleTurnEnd();
    agent.DoUpdate(50);
    EXPECT_FALSE(whole->IsEnd());
    agent.OnBattleTurnEnd();
    agent.DoUpdate(50);
    EXPECT_TRUE(whole->IsEnd());
    EXPECT_EQ(layered->LayerCount, 2);
    agent.DoUpdate(50);
    EXPECT_EQ(layered->LayerCount, 1);
    agent.DoUpdate(50);
    EXPECT_TRUE(layered->IsEnd());
    EXPECT_TRUE(agent.GetAllBuffList().empty());
}

TEST_F(Buffs, PulseComesAtTheOwnersTurnStartAfterEachBattleTurnEnd)
{
    // Timing 4 pulses at the owner's turn start, and interval 1 asks for one battle turn end
    // between pulses.
    PutBuffs({{.id = 1, .type = kTrueDamage, .factor = {1, 100}, .pulseTiming = 4, .pulseInterval = 1}});
    auto actor = Carrier();
    BuffAgent& agent = *actor->AgentBuff;
    Add(actor.get(), 1);

    // The member pointers turn the order of the calls into data. The first turn start does nothing
    // because no battle turn has ended. After one has, the next owner's turn start takes 100 HP
    // and uses the pulse up, so an immediate repeat stays at 4900.
    const struct {
        void (BuffAgent::*hook)();
        int hp;
    } steps[] = {{&BuffAgent::OnSelfTurnStart, 5000},   {&BuffAgent::OnBattleTurnEnd, 5000},
                 {&BuffAgent::OnBattleTurnStart, 5000}, {&BuffAgent::OnSelfTurnStart, 4900},
                 {&BuffAgent::OnSelfTurnStart, 4900},   {&BuffAgent::OnBattleTurnEnd, 4900},
                 {&BuffAgent::OnSelfTurnStart, 4800}};

    int index = 0;
    for (const auto& step : steps) {
        (agent.*step.hook)();
        EXPECT_EQ(actor->HP(), step.hp) << "step " << index++;
    }
}

TEST_F(Buffs, RejectedClassesAreRefusedAndClassZeroNever)
{
    // The first buff rejects classes 7 and 0, yet a buff of class 0 still gets in: zero stands for
    // no class and matches no reject entry.
    PutBuffs({{.id = 1, .classify = 5, .reject = {7, 0}},
              {.id = 2, .classify = 7},
              {.id = 3, .classify = 0},
              {.id = 4, .classify = 8}});
    auto actor = Carrier();
    Add(actor.get(), 1);
    EXPECT_FALSE(Add(actor.get(), 2));
    EXPECT_TRUE(Add(actor.get(), 3));
    EXPECT_TRUE(Add(actor.get(), 4));
}

TEST_F(Buffs, CoveringDestroysAtOnceButTheBitsStayUntilTheNextUpdate)
{
    PutBuffs({{.id = 1, .classify = 3, .forbidden = BaseActor::BanAttack},
              {.id = 2, .classify = 4, .cover = {3}, .forbidden = BaseActor::BanHeal}});
    auto actor = Carrier();
    auto covered = Add(actor.get(), 1);
    EXPECT_EQ(actor->BattleBuffState(), BaseActor::BanAttack);
    int removed = 0;
    actor->AgentBuff->DelegateOnRemoveBuff.Connect([&removed](const std::shared_ptr<BaseBuff>&) { ++removed; });
    Add(actor.get(), 2);
    // Covering ends the old buff inside the add, but its ban bit is cleared only when the update
    // removes it. Until then both bans hold, and code that reads the state in between sees them
    // together.
    EXPECT_TRUE(covered->IsEnd());
    EXPECT_EQ(actor->BattleBuffState(), BaseActor::BanAttack | BaseActor::BanHeal);
    actor->AgentBuff->DoUpdate(50);
    EXPECT_EQ(actor->BattleBuffState(), BaseActor::BanHeal);
    EXPECT_EQ(removed, 1);
}

TEST_F(Buffs, ShieldsAbsorbInListOrderAndBrokenOnesLeaveWhenRemovable)
{
    PutBuffs({{.id = 1, .type = kShield, .factor = {1, 300}},
              {.id = 2, .type = kShield, .factor = {1, 300}, .canRemove = false}});

    // Each case starts with a fresh 300-point shield. A hit of 500 passes 200 on and one of 100
    // leaves 200 in the shield. A hit of exactly 300 empties it and it leaves the list, as with
    // 500; only the shield with canRemove off stays listed at 0.
    const struct {
        int buff, damage, remaining, shieldLeft;
        std::size_t listed;
    } cases[] = {{1, 500, 200, 0, 0}, {1, 100, 0, 200, 1}, {2, 500, 200, 0, 1}, {1, 300, 0, 0, 0}};

    for (const auto& c : cases) {
        auto actor = Carrier();
        auto shield = std::static_pointer_cast<ShieldBuff>(Add(actor.get(), c.buff));
        EXPECT_EQ(actor->CurShield(), 300);
        EXPECT_EQ(actor->AgentBuff->CalculateShield(c.damage), c.remaining) << c.buff << " " << c.damage;
        EXPECT_EQ(shield->ShieldValue, c.shieldLeft);
        EXPECT_EQ(actor->CurShield(), c.shieldLeft);
        EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), c.listed);
    }
}

TEST_F(Buffs, AShieldOf300LeavesTwoHundredOfAHitOf500)
{
    PutBuffs({{.id = 1, .type = kShield, .factor = {1, 300}}});
    auto atk = Carrier();
    auto hurt = Carrier();
    Add(hurt.get(), 1);
    auto skill = Skill({.attackType = 1, .params = {1, 500}});
    // The high draw makes the crit test fail, so the hit stays at 500. The shield takes 300, the
    // remaining 200 lower HP from 5000 to 4800, and the empty shield leaves without an update.
    Draws({0.99});
    const auto result = ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(), skill, 100);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->damage, 200);
    EXPECT_EQ(hurt->HP(), 4800);
    EXPECT_EQ(hurt->CurShield(), 0);
    EXPECT_TRUE(hurt->AgentBuff->GetAllBuffList().empty());
}

TEST_F(Buffs, ProtectorsTakeTheirSharesOfOneBaseAndWholeShieldsStopTheHit)
{
    // one buff of an id per actor, so the second guard's buff has an id of its own
    PutBuffs({{.id = 1, .type = 4, .factor = {5000}},
              {.id = 2, .type = kShield, .factor = {1, 2000}},
              {.id = 3, .type = 4, .factor = {5000}}});
    auto atk = Carrier();
    auto hurt = Carrier();
    auto guardA = Carrier();
    auto guardB = Carrier();
    Add(hurt.get(), 1, 1, guardA.get());
    Add(hurt.get(), 3, 1, guardB.get());
    auto skill = Skill({.attackType = 1, .params = {1, 1000}});
    // The source of a protector buff is the one who takes the share, and a factor of 5000 means
    // half. Both halves are taken from the full 1000, so each guard loses 500 and nothing is left
    // for the target. A second share taken from the remainder would be 250.
    Draws({0.99});
    auto result = ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(), skill, 100);
    ASSERT_TRUE(result);
    EXPECT_EQ(guardA->HP(), 4500);
    EXPECT_EQ(guardB->HP(), 4500);
    EXPECT_EQ(hurt->HP(), 5000);
    EXPECT_EQ(result->damage, 0);

    // The new shield holds 2000 and takes the whole 1000, so the guards keep their 4500.
    Add(hurt.get(), 2);
    Draws({0.99});
    ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(), skill, 100);
    EXPECT_EQ(guardA->HP(), 4500) << "a shield that takes the whole hit stops it before the protectors";
    EXPECT_EQ(hurt->CurShield(), 1000);
}

TEST_F(Buffs, ShieldsAbsorbBuffDamageAndAnotherAddRefillsWithoutALayer)
{
    PutBuffs({{.id = 1, .type = kShield, .factor = {1, 300}}});
    auto actor = Carrier();
    auto shield = std::static_pointer_cast<ShieldBuff>(Add(actor.get(), 1));
    // A negative change is damage, and 100 of the 300 points go. The next add sets the shield back
    // to 300 instead of adding up to 500, and it gains no layer although the default maximum is
    // 10.
    ServerBattleRoomManager::Instance().ChangeActorHpForBuff(nullptr, actor.get(), -100);
    EXPECT_EQ(actor->HP(), 5000);
    EXPECT_EQ(actor->CurShield(), 200);
    Add(actor.get(), 1);
    EXPECT_EQ(shield->ShieldValue, 300);
    EXPECT_EQ(shield->LayerCount, 1);
    EXPECT_EQ(actor->CurShield(), 300);
    shield->End();
    EXPECT_EQ(actor->CurShield(), 0);
}

TEST_F(Buffs, PowerBonusMovesByOneValuePerLayerAndEndTakesBackWhatIsApplied)
{
    PutBuffs({{.id = 1, .type = kPower, .factor = {2001, 100, 2011}, .maxOverLayer = 5},
              {.id = 2, .type = kPower, .factor = {2001, 100}, .maxOverLayer = 2},
              {.id = 3, .type = kPower, .factor = {2001, 100}, .maxOverLayer = 0}});

    // A buff begun above its cap keeps its begin bonus: an add at the cap changes nothing.
    const struct {
        // Each layer is worth 100. In the second row three layers give 300, the add at the cap of
        // 2 leaves it at 300, and one removed layer leaves 200. End must then take back those 200,
        // the amount still applied, or the actor would keep a bonus for good.
        int buff, beginLayers, afterAdd, afterRemove;
    } cases[] = {{1, 3, 400, 300}, {2, 3, 300, 200}, {3, 1, 100, 0}};

    for (const auto& c : cases) {
        auto actor = Carrier({{A::Atk, 1000}});
        auto buff = Add(actor.get(), c.buff, c.beginLayers);
        EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), 100 * c.beginLayers) << c.buff;
        EXPECT_EQ(actor->Data->GetBattlePowerValue(2011), 0) << "an odd last entry is ignored";
        Add(actor.get(), c.buff);
        EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), c.afterAdd) << c.buff;
        buff->RemoveLayer(1);
        EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), c.afterRemove) << c.buff;
        buff->End();
        EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), 0) << c.buff;
    }
}

TEST_F(Buffs, DeathEndsTheBuffsMarkedToEndWithTheOwner)
{
    PutBuffs({{.id = 1, .type = kPower, .factor = {2001, 100}, .destroyConfig = BaseBuff::FromSelfDie},
              {.id = 2, .type = kShield, .factor = {1, 300}, .destroyConfig = BaseBuff::FromSelfDie},
              {.id = 3, .forbidden = BaseActor::BanAttack},
              {.id = 4, .forbidden = BaseActor::BanHeal, .destroyConfig = BaseBuff::FromSelfDie}});
    auto actor = Carrier();
    auto power = Add(actor.get(), 1, 2);
    auto shield = Add(actor.get(), 2);
    auto kept = Add(actor.get(), 3);
    Add(actor.get(), 4);
    // Death removes the marked buffs at once, with their power, shield and ban bits, and needs no
    // update. Only the unmarked buff and its attack ban remain.
    actor->AgentBuff->OnDie();
    EXPECT_TRUE(power->IsEnd());
    EXPECT_TRUE(shield->IsEnd());
    EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), 0);
    EXPECT_EQ(actor->CurShield(), 0);
    ASSERT_EQ(actor->AgentBuff->GetAllBuffList().size(), 1u);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList()[0], kept);
    EXPECT_EQ(actor->BattleBuffState(), BaseActor::BanAttack);
}

TEST_F(Buffs, EveryLiveBuffGetsATurnHookOnceWhenAPulseBreaksAnEarlierShield)
{
    PutBuffs({{.id = 1, .type = kShield, .factor = {1, 100}},
              {.id = 2, .type = kTrueDamage, .factor = {1, 150}, .pulseTiming = 0, .pulseInterval = 1},
              {.id = 3, .type = kTrueDamage, .factor = {1, 50}, .pulseTiming = 0, .pulseInterval = 1}});
    auto actor = Carrier();
    Add(actor.get(), 1);
    Add(actor.get(), 2);
    Add(actor.get(), 3);
    // This turn end readies both pulses. At the turn start the first pulse breaks the shield,
    // which leaves the front of the list while the hooks are still running. A loop by plain index
    // would then skip the third buff, and HP would stop at 4950.
    actor->AgentBuff->OnBattleTurnEnd();
    actor->AgentBuff->OnBattleTurnStart();
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), 2u);
    EXPECT_EQ(actor->HP(), 4900) << "150 less the shield's 100, then 50";
}

TEST_F(Buffs, SourceDeathOrPassiveBanEndsTheBuffsThatAskForIt)
{
    PutBuffs({{.id = 1, .destroyConfig = BaseBuff::FromActorDie},
              {.id = 2, .destroyConfig = BaseBuff::FromActorBanPassiveSkill},
              {.id = 3}});
    auto source = Carrier();
    auto actor = Carrier();
    auto onDeath = Add(actor.get(), 1, 1, source.get());
    auto onBan = Add(actor.get(), 2, 1, source.get());
    auto plain = Add(actor.get(), 3, 1, source.get());
    source->SetIsBanPassiveSkill(true);
    // The source's state is looked at during the carrier's update, not when it changes. The
    // passive ban ends only the buff that names it; the death below ends the other one, and the
    // plain buff outlives its source.
    actor->AgentBuff->DoUpdate(50);
    EXPECT_FALSE(onDeath->IsEnd());
    EXPECT_TRUE(onBan->IsEnd());
    source->ChangeHP(-5000, nullptr, nullptr, false);
    ASSERT_TRUE(source->IsDie());
    actor->AgentBuff->DoUpdate(50);
    EXPECT_TRUE(onDeath->IsEnd());
    EXPECT_FALSE(plain->IsEnd());
}

TEST_F(Buffs, StrengthIsCappedPerLayerThenMultiplied)
{
    PutBuffs({{.id = 1, .factor = {1, 500}, .numberMax = {1, 300}, .numberOfLayers = true},
              {.id = 2, .factor = {1, 500}, .numberMax = {0}, .numberOfLayers = false},
              {.id = 3, .factor = {1, 200}, .numberMax = {1, 300}, .numberOfLayers = true}});

    // The cap applies to one layer before the multiplication: 500 is cut to 300, and two layers
    // give 600. The second row has no cap and ignores layers, so it stays at 500. The third is
    // under the cap, and 200 times 3 may exceed 300.
    const struct {
        int buff, layers, factor;
    } cases[] = {{1, 2, 600}, {2, 2, 500}, {3, 3, 600}};

    auto actor = Carrier();
    for (const auto& c : cases) {
        EXPECT_EQ(Add(actor.get(), c.buff, c.layers)->GetFactor(), c.factor) << c.buff;
    }
}

TEST_F(Buffs, RemovalRespectsTheRowAndRemovedBuffsLeaveAtOnce)
{
    PutBuffs({{.id = 1, .forbidden = BaseActor::ImmuneDamage}, {.id = 2, .canRemove = false}});
    auto actor = Carrier();
    Add(actor.get(), 1);
    Add(actor.get(), 2);
    // This call changes nothing because the row forbids removal. The next one takes its buff off
    // the list at once and clears the damage immunity without an update.
    actor->AgentBuff->RemoveBuffByID(2);
    actor->AgentBuff->RemoveBuffByID(1);
    ASSERT_EQ(actor->AgentBuff->GetAllBuffList().size(), 1u);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList()[0]->BuffID(), 2);
    EXPECT_EQ(actor->BattleBuffState(), 0);
}

TEST_F(Buffs, MissingRowsAndUnknownTypesAddNothing)
{
    // Type 13 has a row but no buff behind it, so the add logs an error and returns null, just as
    // for a missing row.
    PutBuffs({{.id = 5, .type = 13}, {.id = 6, .type = kNormal}});
    auto actor = Carrier();
    Testing::LogWatch::Current().Expect("无法获得BUFF，其ID是：99");
    EXPECT_FALSE(Add(actor.get(), 99));
    Testing::LogWatch::Current().Expect("buff is null csv.buff_type_id:13,id:5");
    EXPECT_FALSE(Add(actor.get(), 5));
    EXPECT_TRUE(Add(actor.get(), 6));
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList().size(), 1u);
}

TEST_F(Buffs, AnActorStepsTurnsAndEndsItsBuffs)
{
    PutBuffs({{.id = 1, .liveTurnCount = 1},
              {.id = 2, .type = kPower, .factor = {2001, 100}, .destroyConfig = BaseBuff::FromSelfDie},
              {.id = 3, .type = kPower, .factor = {2011, 100}}});
    auto actor = Monster({{A::HP, 100}, {A::HPMax, 100}});
    // A plain monster is used here because DoInit must create the buff agent itself, and the
    // actor's own turn end, update, death and destruction must reach it.
    actor->DoInit(actor->Data);
    ASSERT_TRUE(actor->AgentBuff);
    auto shortLived = Add(actor.get(), 1);
    auto onDeath = Add(actor.get(), 2);
    auto lasting = Add(actor.get(), 3);
    actor->OnBattleTurnEnd();
    actor->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
    EXPECT_TRUE(shortLived->IsEnd());
    actor->Suicide(false);
    EXPECT_TRUE(onDeath->IsEnd());
    EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), 0);
    EXPECT_FALSE(lasting->IsEnd());
    // Destruction ends the buffs that survived death and takes their power back.
    actor->DoDestroy();
    EXPECT_TRUE(lasting->IsEnd());
    EXPECT_EQ(actor->Data->GetBattlePowerValue(2011), 0);
}

TEST_F(Buffs, DamageAndHealPulsesGoThroughTheFormulas)
{
    PutBuffs({{.id = 1, .type = 6, .factor = {1, 1000}, .pulseOnCreate = true},
              {.id = 2, .type = 7, .factor = {1, 200}, .pulseOnCreate = true}});
    auto source = Carrier();
    auto actor = Carrier({{A::HP, 3000}, {A::Def, 1000}});
    // Both buffs pulse while being added, so the draw must be ready before the add. It fails the
    // crit test, and defence halves the damage: 1000 * 1000 / (1000 + 1000) = 500.
    Draws({0.99});
    Add(actor.get(), 1, 1, source.get());
    EXPECT_EQ(actor->HP(), 2500) << "1000 through defence 1000 with K 1000";
    EXPECT_EQ(used, 1u) << "one crit test";
    Draws({});
    Add(actor.get(), 2);
    EXPECT_EQ(actor->HP(), 2700);
    EXPECT_EQ(used, 0u) << "a heal without a source tests no crit";
}

TEST_F(Buffs, ScriptEntriesAreParsedOnceAndBadOnesNamed)
{
    // "x,8" is well formed: its trigger counts as 0, so it is skipped without a message
    PutBuffs({{.id = 4, .scripts = "1,5;bad;3,7;0,9;x,8"}});
    auto actor = Carrier();
    auto buff = Add(actor.get(), 4);
    Testing::LogWatch::Current().Expect("BaseBuff.GetEventScriptList() ERROR, buffId = 4, bad entry \"bad\"");
    const auto& entries = buff->GetEventScriptList();
    // Of five entries two remain: "bad" lacks its second field and is logged, while "0,9" and
    // "x,8" have trigger 0 and are dropped silently.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->ScriptType, ScriptEventTriggerType::OnCreate);
    EXPECT_EQ(entries[0]->EventScriptID, 5);
    EXPECT_EQ(entries[1]->ScriptType, ScriptEventTriggerType::OnUseSkill);
    EXPECT_EQ(entries[1]->Buff, buff.get());
    // The same address and a single message show that a second call returns the stored list
    // without parsing again.
    EXPECT_EQ(&buff->GetEventScriptList(), &entries);
    EXPECT_EQ(Testing::LogWatch::Current().Count("bad entry"), 1);
}

TEST_F(Buffs, PowerEntriesNeedTheirRowAndShowTheirValue)
{
    std::vector<std::vector<CellValue>> rows;
    for (const auto& [id, format, percent] : {std::tuple{2001, "{0}", false}, std::tuple{2002, "{0}%", true}}) {
        auto row = Testing::EmptyRow(CSVPower::kSpec);
        row[int(ECSVPower::PowerId)] = id;
        row[int(ECSVPower::StrValue)] = std::string(format);
        row[int(ECSVPower::Type)] = percent;
        rows.push_back(std::move(row));
    }
    PutRows(CSVPower::kSpec, rows);
    EXPECT_EQ(PowerData::ParsePowerData("2001,150").value, 150);
    // An unknown id and a missing value both give an entry with id 0, so callers can test the id
    // for failure.
    EXPECT_EQ(PowerData::ParsePowerData("9999,150").id, 0);
    EXPECT_EQ(PowerData::ParsePowerData("2001").id, 0);
    EXPECT_EQ(PowerData::CreatePowerData(2001, 150).StrValue(), "+150");
    EXPECT_EQ(PowerData::CreatePowerData(2001, 0).StrValue(), "+0");
    EXPECT_EQ(PowerData::CreatePowerData(2001, -20).StrValue(), "-20");
    // A percent power is stored in hundredths of a percent, so 1550 shows as 15.5, while the plain
    // power above shows its value unchanged. Zero gets a plus sign too.
    EXPECT_EQ(PowerData::CreatePowerData(2002, 1550).StrValue(), "+15.5%");
    EXPECT_EQ((PowerData::CreatePowerData(2001, 100) + PowerData::CreatePowerData(2001, 50)).value, 150);
    EXPECT_EQ((PowerData::CreatePowerData(2001, 100) - 30).value, 70);
    // Adding different powers is logged, and the result keeps the id of the left one.
    Testing::LogWatch::Current().Expect("不同Id的PowerData不能相加");
    EXPECT_EQ((PowerData::CreatePowerData(2001, 100) + PowerData::CreatePowerData(2002, 50)).id, 2001);
    EXPECT_EQ(PowerData{}.StrValue(), "");
}

TEST_F(Buffs, DestroyingTheAgentEndsEveryBuff)
{
    PutBuffs({{.id = 1, .type = kPower, .factor = {2001, 100}}, {.id = 2, .type = kShield, .factor = {1, 300}}});
    auto actor = Carrier();
    auto power = Add(actor.get(), 1);
    auto shield = Add(actor.get(), 2);
    // Destroy undoes the power and the shield, empties the list and drops the owner. The agent
    // object itself lives on in the actor, so code still holding it must expect a null owner.
    actor->AgentBuff->Destroy();
    EXPECT_TRUE(power->IsEnd());
    EXPECT_TRUE(shield->IsEnd());
    EXPECT_EQ(actor->Data->GetBattlePowerValue(2001), 0);
    EXPECT_EQ(actor->CurShield(), 0);
    EXPECT_TRUE(actor->AgentBuff->GetAllBuffList().empty());
    EXPECT_EQ(actor->AgentBuff->owner, nullptr);
}

} // namespace
