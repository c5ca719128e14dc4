/*
 * Runs skill and buff script nodes one at a time, without a tree around them, and checks both the
 * returned result and the state they change. Each test fills the shared `data` context, sets the
 * node's public fields and calls Run, which hands the node a pointer to that context. Target nodes
 * work through the target list on the owner's AgentScriptEvent: one node fills it and others read
 * it, so a test for a reading node has to fill the list itself. Many tests are tables of cases
 * that include null actors, zero divisors and values whose products need more than 32 bits.
 */
#include "battle/combat/before_calculation_data.h"
#include "behaviour_tree/ai/ai_test_support.h"
#include "behaviour_tree/script_event/buff_event_nodes.h"
#include "behaviour_tree/script_event/skill_event_nodes.h"
#include "emitter/hit_result_data.h"
#include "protocol/Fight.pb.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using QuillBehaviorTree::ActionResult;
using QuillBehaviorTree::TreeContext;
namespace QBT = QuillBehaviorTree;

class SkillEventNodesTest : public AITesting::AITest {
protected:
    // Passes the address of the fixture's context, so a change to `data` between two calls is seen
    // by the next run without further setup.
    ActionResult Run(QBT::BaseNode& node) { return node.RunNode(0, TreeContext(&data)); }

    ScriptEventData data;
};

TEST_F(SkillEventNodesTest, SelectTargetFillsTheOwnersListFromTheContextOrTheStage)
{
    auto self = Fighter(1);
    auto mate = Fighter(1);
    auto enemy = Fighter(2);
    auto deadEnemy = Fighter(2);
    deadEnemy->SetDie(true, nullptr, nullptr, false);
    for (const auto& actor : {self, mate, enemy, deadEnemy}) {
        stage.AddActor(actor);
    }
    // The first four arguments are the owner, the attacker, the hurt actor and the hit record.
    // There is no hurt actor here, which the BeHit case relies on.
    data.SetData(self.get(), self.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    // Team includes the owner unless IsFiltrationSelf is set. The dead enemy is on the stage but
    // appears in no expected list, so EnemySingle has just one candidate and its result is fixed.
    const struct {
        QBT::SEASelectTargetType type;
        bool filterSelf;
        ActorList expected;
    } cases[] = {
        // Without a hurt actor the list holds one empty entry, which still counts.
        {QBT::SEASelectTargetType::BeHit, false, {nullptr}},
        {QBT::SEASelectTargetType::Self, false, {self.get()}},
        {QBT::SEASelectTargetType::Team, false, {self.get(), mate.get()}},
        {QBT::SEASelectTargetType::Team, true, {mate.get()}},
        {QBT::SEASelectTargetType::Enemy, false, {enemy.get()}},
        {QBT::SEASelectTargetType::EnemySingle, false, {enemy.get()}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        QBT::SEASelectTarget node;
        node.SelectTarget = c.type;
        node.IsFiltrationSelf = c.filterSelf;
        EXPECT_EQ(Run(node), ActionResult::Success);
        // The list is not cleared between cases, so each comparison also shows that a selection
        // replaces the previous one instead of adding to it.
        EXPECT_EQ(self->AgentScriptEvent->GetTargetList(), c.expected);
    }
    // Outside a turn-based battle the list is left alone.
    hooks.hasTurnBased = [] { return false; };
    // The changed hook is set before Install is called, and the node that follows is run under it.
    Install();
    QBT::SEASelectTarget node;
    EXPECT_EQ(Run(node), ActionResult::Failure);
}

TEST_F(SkillEventNodesTest, AttackDataKeepsACopyOfTheTargets)
{
    auto self = Fighter(1);
    auto enemy = Fighter(2);
    data.SetData(self.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QBT::SEAAddAttackData node;
    node.StatusId = 3;
    node.SkillId = 4;
    // The first run finds an empty list and must add nothing, which is why exactly one entry is
    // expected further down.
    Testing::LogWatch::Current().Expect("增加攻击数据到攻击列表时，目标列表是空！请先选择目标");
    EXPECT_EQ(Run(node), ActionResult::Failure);
    self->AgentScriptEvent->GetTargetList() = {enemy.get()};
    EXPECT_EQ(Run(node), ActionResult::Success);
    // Clearing the owner's list after the node has run shows that the stored attack holds its own
    // targets and not a reference to the list.
    self->AgentScriptEvent->GetTargetList().clear();
    ASSERT_EQ(self->AttackDataList.size(), 1u);
    EXPECT_EQ(self->AttackDataList[0].TargetList, (ActorList{enemy.get()}));
    EXPECT_EQ(self->AttackDataList[0].StatusId, 3);
    EXPECT_EQ(self->AttackDataList[0].SkillId, 4);
}

TEST_F(SkillEventNodesTest, HitRecordNodesAddToThePreCalculation)
{
    // The bonus is the whole percentage of HP lost, divided by hpValue and rounded down, times
    // value. For 650 of 1000 that is 35 / 10 = 3 steps, and 3 x 500 = 1500. In the third case
    // 100000000 lost x 100 / 2100000000 gives 4, and 4 x 7 = 28. Full HP is a success that adds 0,
    // while a step of 0 or a maximum of 0 would divide by zero and gives Failure with the record
    // unchanged.
    const struct {
        int hp, hpMax, hpValue, value, expected;
        ActionResult result;
    } cases[] = {
        {650, 1000, 10, 500, 1500, ActionResult::Success}, // 35 points lost: three steps of 10
        {1000, 1000, 10, 500, 0, ActionResult::Success},
        {2000000000, 2100000000, 1, 7, 28, ActionResult::Success}, // the 32-bit product would wrap
        {650, 1000, 0, 500, 0, ActionResult::Failure},
        {0, 0, 10, 500, 0, ActionResult::Failure},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        auto self = Monster({{EAttributeType::HP, c.hp}, {EAttributeType::HPMax, c.hpMax}});
        auto record = std::make_shared<BeforeCalculationData>();
        data.SetData(self.get(), nullptr, nullptr, record, nullptr, nullptr, nullptr, nullptr, nullptr);
        QBT::SEAMaxHpExtraDamagePre node;
        node.HpValue = c.hpValue;
        node.value = c.value;
        // Only the failing cases log a line that names the node.
        if (c.result == ActionResult::Failure) {
            Testing::LogWatch::Current().Expect("SEAMaxHpExtraDamagePre");
        }
        EXPECT_EQ(Run(node), c.result);
        EXPECT_EQ(record->ExtraDamagePre, c.expected);
    }

    auto record = std::make_shared<BeforeCalculationData>();
    // These nodes need nothing but the hit record, so even the owner is null.
    data.SetData(nullptr, nullptr, nullptr, record, nullptr, nullptr, nullptr, nullptr, nullptr);
    QBT::SEAAttackCrit crit;
    QBT::SEAAttackExtraDamageFactor factor;
    factor.value = 300;
    QBT::SEAAttackExtraDamagePre pre;
    pre.value = 200;
    EXPECT_EQ(Run(crit), ActionResult::Success);
    EXPECT_EQ(Run(factor), ActionResult::Success);
    // The second run shows that the factor accumulates: 300 + 300 = 600.
    EXPECT_EQ(Run(factor), ActionResult::Success);
    EXPECT_EQ(Run(pre), ActionResult::Success);
    EXPECT_TRUE(record->Crit);
    EXPECT_EQ(record->ExtraDamageFactor, 600);
    EXPECT_EQ(record->ExtraDamagePre, 200);
    data.BeforeCalData = nullptr;
    // Without a record there is nothing to write to, so the node fails and does not touch a null
    // pointer.
    EXPECT_EQ(Run(crit), ActionResult::Failure);
}

TEST_F(SkillEventNodesTest, ActorAttributeComparesPercentagesExactly)
{
    using QBT::AttriOption;
    using QBT::ComparisonType;

    // With a partner, the value compared is the owner's percentage minus the hurt actor's: 50 of
    // 200 is 25, 100 of 500 is 20, and the difference of 5 satisfies EQ 5 but not GT 5. In the
    // last case 100 - 50 = 50, and 2000000000 x 100 does not fit in 32 bits.
    const struct {
        int hp, hpMax, partnerHp, partnerMax;
        bool withPartner;
        ComparisonType type;
        int value;
        ActionResult expected;
    } cases[] = {
        {50, 200, 0, 1, false, ComparisonType::GTOEQ, 25, ActionResult::Success},
        {50, 200, 0, 1, false, ComparisonType::GTOEQ, 26, ActionResult::Failure},
        // 25 % against 20 %: five points apart.
        {50, 200, 100, 500, true, ComparisonType::EQ, 5, ActionResult::Success},
        {50, 200, 100, 500, true, ComparisonType::GT, 5, ActionResult::Failure},
        {2000000000, 2000000000, 1000000000, 2000000000, true, ComparisonType::EQ, 50, ActionResult::Success},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        auto self = Monster({{EAttributeType::HP, c.hp}, {EAttributeType::HPMax, c.hpMax}});
        auto hurt = Monster({{EAttributeType::HP, c.partnerHp}, {EAttributeType::HPMax, c.partnerMax}});
        // The hurt actor is in the context in every case, so CompareBeHit alone decides whether it
        // counts.
        data.SetData(self.get(), nullptr, hurt.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        QBT::SECActorAttribute node;
        node.AttriOption = AttriOption::HpPercent;
        node.ComparisonType = c.type;
        node.CompareBeHit = c.withPartner;
        node.Value = c.value;
        EXPECT_EQ(Run(node), c.expected);
    }
}

TEST_F(SkillEventNodesTest, TriggerSkillConditionsReadTheTriggeringSkill)
{
    PutSkills({{.id = 1, .type = 3, .attackType = 2}, {.id = 2, .type = 4, .attackType = 3}});
    const auto super = BattleSkill::CreateSkill(1, 1);
    const auto passive = BattleSkill::CreateSkill(2, 1);
    QBT::SECTriggerSkillTypeOr any;
    // All four flags are set, and skill 1 with type 3 still fails: none of them covers that type.
    // Skill 2 with type 4 passes.
    any.IsNone = any.IsAttack = any.IsActiveSkill = any.IsPassiveSkill = true;
    QBT::SECTriggerSkillAttackType heal;
    // This condition looks at attackType and not at type, so the two skills give opposite results:
    // attackType 2 matches Heal and 3 does not.
    heal.Heal = true;

    const struct {
        std::shared_ptr<BattleSkill> skill;
        ActionResult anyType, healing;
    } cases[] = {
        {super, ActionResult::Failure, ActionResult::Success},
        {passive, ActionResult::Success, ActionResult::Failure},
    };

    for (const auto& c : cases) {
        data.TriggerSkill = c.skill;
        EXPECT_EQ(Run(any), c.anyType);
        EXPECT_EQ(Run(heal), c.healing);
    }
    data.TriggerSkill = nullptr;
    Testing::LogWatch::Current().Expect("判断触发脚本技能的技能类型，技能为空！");
    EXPECT_EQ(Run(any), ActionResult::Failure);

    QBT::SEASkillCrit crit;
    data.TriggerSkill = passive;
    EXPECT_EQ(Run(crit), ActionResult::Success);
    EXPECT_TRUE(passive->MustCrit);
    // The forced critical is spent by the use of the skill, so it does not carry over to a later
    // one.
    passive->OnSkillUse();
    EXPECT_FALSE(passive->MustCrit);
}

TEST_F(SkillEventNodesTest, GroupConditionsCompareTeams)
{
    auto a = Fighter(1);
    auto b = Fighter(1);
    auto c = Fighter(2);
    QBT::SECAtkActorGroup enemy;
    enemy.SelectEnemy = true;
    QBT::SECAtkActorGroup mate;
    mate.SelectTeammate = true;
    QBT::SECDieActorCamp died;
    died.CampType = QBT::SEECampType::Teammate;

    // The attacker is compared with the hurt actor. An actor hitting itself is neither enemy nor
    // teammate, and a null attacker counts as an enemy.
    const struct {
        BattleActor* atk;
        BattleActor* hurt;
        ActionResult enemy, mate;
    } cases[] = {
        {a.get(), c.get(), ActionResult::Success, ActionResult::Failure},
        {a.get(), b.get(), ActionResult::Failure, ActionResult::Success},
        {a.get(), a.get(), ActionResult::Failure, ActionResult::Failure},
        {nullptr, a.get(), ActionResult::Success, ActionResult::Failure},
    };

    for (const auto& k : cases) {
        data.SetData(a.get(), k.atk, k.hurt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(Run(enemy), k.enemy);
        EXPECT_EQ(Run(mate), k.mate);
    }
    data.DieActor = nullptr;
    // endRes is the result for a match and a mismatch gives the opposite. With Failure set here,
    // treating a null actor as a mismatch would return Success, so the next check tells the two
    // apart.
    died.endRes = ActionResult::Failure;
    EXPECT_EQ(Run(died), ActionResult::Failure) << "no dead actor gives Failure whatever endRes says";
    data.DieActor = b.get();
    // The owner is still `a` from the last case: `b` is its teammate, so the match returns endRes,
    // and `c` on the other side gives Success.
    EXPECT_EQ(Run(died), ActionResult::Failure);
    data.DieActor = c.get();
    EXPECT_EQ(Run(died), ActionResult::Success);
}

TEST_F(SkillEventNodesTest, CalculatedBuffChanceScalesByHitAndResistance)
{
    // The chance is probability x (10000 + hit) / (10000 + resist) x 100. With probability 30, a
    // resistance of 10000 halves 3000 to 1500 and a hit value of 10000 doubles it to 6000. A
    // resistance of -10000 makes the divisor 0, so there is no chance to return and the optional
    // is empty.
    const struct {
        int hit, resist, probability;
        std::optional<std::int64_t> chance;
    } cases[] = {
        {0, 0, 30, 3000},
        {0, 10000, 30, 1500},
        {10000, 0, 30, 6000},
        {0, -10000, 30, std::nullopt},
        // 64-bit: (100 x 2e9 + 1e6) x 100 is far beyond 32 bits before the division.
        {2000000000, 0, 100, 2000010000},
    };

    for (const auto& c : cases) {
        if (!c.chance) {
            Testing::LogWatch::Current().Expect("divisor of 0");
        }
        EXPECT_EQ(QBT::SEAAddBuff::CalculatedChance(c.hit, c.resist, c.probability), c.chance) << c.resist;
    }
    // An empty target list is logged and changes nothing.
    auto self = Fighter(1);
    data.SetData(self.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QBT::SEAAddBuff add;
    Testing::LogWatch::Current().Expect("添加buff时，目标列表是空！请先选择目标");
    EXPECT_EQ(Run(add), ActionResult::Failure);
}

TEST_F(SkillEventNodesTest, DamageTypeAndHitActorConditions)
{
    PutSkills({{.id = 1, .attackType = 1}, {.id = 2, .attackType = 3}});
    QBT::SECTriggerSkillDamageType atk;
    atk.ThisType = QBT::ESkillDamageType::Atk;
    QBT::SECTriggerSkillDamageType state;
    state.ThisType = QBT::ESkillDamageType::State;
    QBT::SECTriggerSkillDamageType none;
    data.TriggerSkill = BattleSkill::CreateSkill(1, 1);
    EXPECT_EQ(Run(atk), ActionResult::Success);
    EXPECT_EQ(Run(state), ActionResult::Failure);
    // A node whose ThisType was left at its default does not match attackType 1, so the type has
    // to be chosen in the script.
    EXPECT_EQ(Run(none), ActionResult::Failure);
    data.TriggerSkill = BattleSkill::CreateSkill(2, 1);
    EXPECT_EQ(Run(state), ActionResult::Success);

    auto self = Fighter(1);
    auto mate = Fighter(1);
    auto enemy = Fighter(2);
    QBT::SECHitActor hit;
    // The flags combine as alternatives, judged from the owner's side: an enemy or the owner
    // itself passes, a teammate does not, and a null hurt actor always fails.
    hit.SelectEnemy = true;
    hit.SelectSelf = true;

    const struct {
        BattleActor* hurt;
        ActionResult expected;
    } cases[] = {{enemy.get(), ActionResult::Success},
                 {mate.get(), ActionResult::Failure},
                 {self.get(), ActionResult::Success},
                 {nullptr, ActionResult::Failure}};

    for (const auto& c : cases) {
        data.SetData(self.get(), nullptr, c.hurt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(Run(hit), c.expected);
    }
}

TEST_F(SkillEventNodesTest, OwnerNodesChangeAttacksReboundSpAndAction)
{
    auto self = Fighter(1);
    auto mate = Fighter(1);
    Proto::FightPlayer record;
    auto side = std::make_shared<BattleUserPlayer>(&record);
    side->SetSp(1000);
    // Both fighters share one side object, so an SP change through either of them lands in the
    // same total.
    self->SetBattleUserPlayer(side);
    mate->SetBattleUserPlayer(side);
    data.SetData(self.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    QBT::SEABaseAttackNum attacks;
    attacks.Num = 3;
    EXPECT_EQ(Run(attacks), ActionResult::Success);
    // The first run used the default operation and Superposition adds to the current number: 3 +
    // (-1) = 2.
    attacks.OperationType = QBT::IntValueOperationType::Superposition;
    attacks.Num = -1;
    EXPECT_EQ(Run(attacks), ActionResult::Success);
    EXPECT_EQ(self->BaseAttackNum, 2);

    QBT::SEAChangeRebound rebound;
    rebound.Num = 2500;
    EXPECT_EQ(Run(rebound), ActionResult::Success);
    EXPECT_EQ(self->GetRebound(), 2500);

    // Two targets of one side change it twice.
    QBT::SEAChangeSp sp;
    sp.OperationType = QBT::IntValueOperationType::Superposition;
    sp.Num = 150;
    Testing::LogWatch::Current().Expect("改变Sp时，目标列表是空！请先选择目标");
    EXPECT_EQ(Run(sp), ActionResult::Failure);
    // The null entry in the middle is skipped without ending the walk, so the two remaining
    // targets give 1000 + 150 + 150 = 1300.
    self->AgentScriptEvent->GetTargetList() = {self.get(), nullptr, mate.get()};
    EXPECT_EQ(Run(sp), ActionResult::Success);
    EXPECT_EQ(side->Sp(), 1300);

    QBT::SEAUseSkill use;
    use.StatusId = 3004;
    // The value -1 has to reach the recorded status change as it is.
    use.SkillId = -1;
    EXPECT_EQ(Run(use), ActionResult::Success);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].actor, self.get());
    EXPECT_EQ(changes[0].status, 3004);
    EXPECT_EQ(changes[0].skill, -1);
}

} // namespace
