/*
 * Runs the AI behaviour-tree nodes against actors built in memory and checks what the nodes
 * return, what they store on the AI agent and which status changes they ask for. The fixture's
 * hooks link nodes and battle: through them the nodes learn the running stage, the taunt caster
 * and whether the flow accepts a skill, and each changeActionStatus call lands in `changes`. A
 * test that replaces a hook calls Install() before the next node runs. The first test drives a
 * whole tree through AgentAI->DoUpdate; the others call RunNode on single nodes.
 */
#include "actor/motion/rotate_agent.h"
#include "ai_test_support.h"
#include "behaviour_tree/ai/ai_nodes.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using AITesting::Tree;
using QuillBehaviorTree::ActionResult;
using QuillBehaviorTree::TreeContext;

class AINodesTest : public AITesting::AITest {};

// Selects a target, attacks while base attacks are left, then ends the turn.
const std::string kTurn = Tree(R"({"NodeType":"SequenceNode","ChildNodes":[
    {"NodeType":"AIConSelectTarget","selectAITargetType":0,"selectCampType":0,"isTaunt":true,"excludeSelf":true},
    {"NodeType":"AIActionUseBaseAttack","StatusId":2001,"SkillId":1001},
    {"NodeType":"AIActionSetTurnEnd"}]})");

// Runs the whole turn twice, first without and then with a taunt. The fixture sets `attacking` to
// 1 at each status change, so the first isAttackAction query after an attack answers true and the
// next one false; that is what spaces the three attacks over several ticks.
TEST_F(AINodesTest, AnAIFileSelectsAttacksThreeTimesObeysATauntAndEndsTheTurn)
{
    // The tree has to be in `files` before Fighter(1, 5) creates an agent with AI id 5, because
    // the file source answers nullopt for a path it does not find there.
    PutAI(5, kTurn);
    for (const bool taunted : {false, true}) {
        SCOPED_TRACE(taunted);
        // The second round would otherwise count the first round's three changes as well and find
        // six.
        changes.clear();
        // A new stage for each round keeps the first round's actors out of the target search. It
        // hides the fixture's `stage`, so `current` must be pointed at it for the currentStage
        // hook to return it.
        AITesting::PlainStage stage;
        current = &stage;
        auto self = Fighter(1, 5);
        auto mate = Fighter(1);
        auto enemy = Fighter(2);
        ASSERT_TRUE(stage.AddActor(self));
        ASSERT_TRUE(stage.AddActor(mate));
        ASSERT_TRUE(stage.AddActor(enemy));
        // Only `self` is taunted, and by its own team mate, a target the untaunted selection does
        // not choose. That makes the two rounds tell a taunt from a normal pick.
        hooks.tauntCaster = [&](BaseActor* actor) -> BaseActor* {
            return taunted && actor == self.get() ? mate.get() : nullptr;
        };
        Install();
        self->BaseAttackNum = 3;
        self->SetIsTurnRunning(true);

        int ticks = 0;
        // The loop ends when the tree ends the turn; the bound of 20 turns a tree that never does
        // so into a failed tick count instead of a hang.
        while (self->IsTurnRunning() && ticks < 20) {
            self->AgentAI->DoUpdate(0.05f);
            ++ticks;
        }
        // One attack at entry, then one each time the previous attack action has ended.
        ASSERT_EQ(changes.size(), 3u);
        for (const auto& change : changes) {
            EXPECT_EQ(change.actor, self.get());
            EXPECT_EQ(change.status, 2001);
            EXPECT_EQ(change.skill, 1001);
        }
        EXPECT_EQ(ticks, 6);
        EXPECT_FALSE(self->IsTurnRunning());
        EXPECT_EQ(self->BaseAttackNum, 1);
        EXPECT_EQ(self->AgentAI->aiTarget.TargetJunit(), taunted ? mate.get() : enemy.get());
    }
}

// Both actors on the stage belong to team 1 and `old` is never added to it, so the node's default
// camp has no candidate. The node must then fail without clearing the target set earlier.
TEST_F(AINodesTest, SelectTargetWithoutACandidateKeepsTheOldTarget)
{
    auto self = Fighter(1);
    auto mate = Fighter(1);
    auto old = Fighter(2);
    stage.AddActor(self);
    stage.AddActor(mate);
    self->AgentAI->aiTarget.SetTarget(old.get());
    QuillBehaviorTree::AIConSelectTarget node;
    node.excludeSelf = false;
    EXPECT_EQ(node.RunNode(0, TreeContext(self.get())), ActionResult::Failure);
    EXPECT_EQ(self->AgentAI->aiTarget.TargetJunit(), old.get());

    // Team draws among the side, the actor itself included when it is not excluded.
    node.selectCampType = QuillBehaviorTree::ECampType::Team;
    EXPECT_EQ(node.RunNode(0, TreeContext(self.get())), ActionResult::Success);
    // Two actors qualify and either may be drawn, so the check accepts both.
    const BaseActor* picked = self->AgentAI->aiTarget.TargetJunit();
    EXPECT_TRUE(picked == self.get() || picked == mate.get());
}

// HpPercent is compared without division, as hp x 100 against value x hpMax. With 299 of 1000 and
// a value of 30 that is 29900 < 30000, which holds; with 300 it is 30000 < 30000, which does not.
TEST_F(AINodesTest, ActorAttributeComparesIn64Bits)
{
    using QuillBehaviorTree::AttriOption;
    using QuillBehaviorTree::ComparisonType;

    const struct {
        int hp, hpMax;
        AttriOption option;
        ComparisonType type;
        int value;
        ActionResult expected;
    } cases[] = {
        {299, 1000, AttriOption::HpPercent, ComparisonType::LT, 30, ActionResult::Success},
        {300, 1000, AttriOption::HpPercent, ComparisonType::LT, 30, ActionResult::Failure},
        // 30000000 x 100 wraps to a negative number in 32 bits, where 50 x 40000000 still fits.
        {30000000, 40000000, AttriOption::HpPercent, ComparisonType::GTOEQ, 50, ActionResult::Success},
        {30000000, 40000000, AttriOption::HpPercent, ComparisonType::LT, 50, ActionResult::Failure},
        {5, 10, AttriOption::Level, ComparisonType::EQ, 9, ActionResult::Success},
        {5, 10, AttriOption::Level, ComparisonType::GT, 9, ActionResult::Failure},
        // An option outside the enumeration also compares 0 with 0.
        {5, 10, static_cast<AttriOption>(7), ComparisonType::EQ, 9, ActionResult::Success},
        {5, 10, static_cast<AttriOption>(-1), ComparisonType::LT, 9, ActionResult::Failure},
        {5, 10, AttriOption::Hp, ComparisonType::Multiple, 5, ActionResult::Success},
        {5, 10, AttriOption::Hp, static_cast<ComparisonType>(9), 5, ActionResult::Failure},
    };

    for (const auto& c : cases) {
        // Fighter() fixes HPMax at 1000, so the actor is built from Monster() with the row's own
        // maximum and is given its AI agent by hand.
        auto actor = Monster({{EAttributeType::HP, c.hp}, {EAttributeType::HPMax, c.hpMax}});
        actor->AgentAI = std::make_shared<AIAgent>(actor.get());
        QuillBehaviorTree::AIConActorAttribute node;
        node.AttriOption = c.option;
        node.comparisonType = c.type;
        node.value = c.value;
        SCOPED_TRACE(c.hp);
        EXPECT_EQ(node.RunNode(0, TreeContext(actor.get())), c.expected);
    }
}

// An entry holds its targets, then the skill, then the status: {target, 11, 21} is recorded as
// status 21 and skill 11. The second tick meets the dead target and ends with Success, and the
// third entry is dropped too although its target is alive.
TEST_F(AINodesTest, AttackListPlaysQueuedAttacksAndDropsTheRestAfterADeadTarget)
{
    auto self = Fighter(1);
    auto target = Fighter(2);
    auto dead = Fighter(2);
    dead->SetDie(true, nullptr, nullptr, false);
    self->AttackDataList = {{{target.get()}, 11, 21}, {{dead.get()}, 12, 22}, {{target.get()}, 13, 23}};
    QuillBehaviorTree::AIAExcuteAttackList node;
    EXPECT_EQ(node.RunNode(0, TreeContext(self.get())), ActionResult::Running);
    EXPECT_EQ(node.RunNode(0, TreeContext(self.get())), ActionResult::Success);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].status, 21);
    EXPECT_EQ(changes[0].skill, 11);
    EXPECT_EQ(self->AgentAI->aiTarget.TargetJunit(), target.get());
    EXPECT_TRUE(self->AttackDataList.empty());
}

TEST_F(AINodesTest, LockedRotationEndsAfterItsDurationAndKeepsItsTimers)
{
    auto self = Fighter(1);
    QuillBehaviorTree::AIActionRotation node;
    node.rotateType = QuillBehaviorTree::RotateType::LockRotate;
    node.interval = 1;
    node.duration = 3;
    int ticks = 0;
    ActionResult result = ActionResult::Running;
    while (result == ActionResult::Running && ticks < 200) {
        // A step of 0.25 is exact in binary, so the sums reach 1, 2, 3 and 4 without rounding and
        // the tick count is stable.
        result = node.RunNode(0.25f, TreeContext(self.get()));
        ++ticks;
    }
    // Refreshes at 1, 2, 3 and 4 s; the added-up refresh time exceeds 3 s only at the fourth.
    EXPECT_EQ(ticks, 16);
    // With its timers reset the node would report Running on this step, as it did on the first
    // step of the loop. Success at once shows that the elapsed time is kept.
    EXPECT_EQ(node.RunNode(0.25f, TreeContext(self.get())), ActionResult::Success);
}

TEST_F(AINodesTest, NormalRotationTurnsAtOnceAndWaitsForThePendingTurn)
{
    // Each row gives the target point, the statuses requested and the forward afterwards, which
    // has length 1000. The last row lies about 1.1 degrees off the z axis (100 / 5000), so no
    // status is requested and the forward stays as it was.
    const struct {
        VInt3 target;
        std::vector<std::int32_t> statuses;
        VInt3 forward;
    } cases[] = {
        {{5000, 0, 0}, {31}, {1000, 0, 0}},   // the cross product's y below 1: the left status id
        {{-5000, 0, 0}, {32}, {-1000, 0, 0}}, // otherwise the right one
        {{100, 0, 5000}, {}, {0, 0, 1000}},   // within 5 degrees: no turn at all
    };

    for (const auto& c : cases) {
        changes.clear();
        auto self = Fighter(1);
        self->AgentRotate = std::make_shared<RotateAgent>(self.get());
        self->AgentAI->aiTarget.SetTarget(c.target);
        QuillBehaviorTree::AIActionRotation node;
        node.RotateLefeStatusId = 31;
        node.RotateRightStatusId = 32;
        EXPECT_EQ(node.RunNode(0.05f, TreeContext(self.get())), ActionResult::Success);
        std::vector<std::int32_t> statuses;
        for (const Change& change : changes) {
            statuses.push_back(change.status);
        }
        EXPECT_EQ(statuses, c.statuses) << c.target.ToString();
        EXPECT_EQ(self->Forward(), c.forward) << c.target.ToString();
    }

    // A turn still pending keeps the node running until the rotate agent is done.
    auto self = Fighter(1);
    self->AgentRotate = std::make_shared<RotateAgent>(self.get());
    // This target lies straight ahead and needs no turn of its own, so Running can only come from
    // the turn started on the next line.
    self->AgentAI->aiTarget.SetTarget(VInt3(0, 0, 5000));
    self->AgentRotate->SetTargetRotation({1000, 0, 0}, 90, false, 0, true);
    QuillBehaviorTree::AIActionRotation node;
    EXPECT_EQ(node.RunNode(0.05f, TreeContext(self.get())), ActionResult::Running);
    self->AgentRotate->Done();
    EXPECT_EQ(node.RunNode(0.05f, TreeContext(self.get())), ActionResult::Success);
}

// SelfTurn follows the actor's own turn flag: Failure before SetIsTurnRunning(true), Success after
// it.
TEST_F(AINodesTest, TurnChecksAndActiveSkillOutsideABattle)
{
    auto self = Fighter(1);
    QuillBehaviorTree::AIConIsTargetTurn turn;
    turn.TargetTurn = QuillBehaviorTree::GameTurnEnum::SelfTurn;
    EXPECT_EQ(turn.RunNode(0, TreeContext(self.get())), ActionResult::Failure);
    self->SetIsTurnRunning(true);
    EXPECT_EQ(turn.RunNode(0, TreeContext(self.get())), ActionResult::Success);
    Testing::LogWatch::Current().Expect("检查当前回合所属我方！逻辑未实现！");
    turn.TargetTurn = QuillBehaviorTree::GameTurnEnum::PlayerTurn;
    EXPECT_EQ(turn.RunNode(0, TreeContext(self.get())), ActionResult::Failure);

    hooks.hasTurnBased = [] { return false; };
    Install();
    QuillBehaviorTree::AIActionUseActiveSkill use;
    EXPECT_EQ(use.RunNode(0, TreeContext(self.get())), ActionResult::Failure);
}

// The select node stores its choice in mActiveSkillAITarget, apart from aiTarget. The use node
// hands that actor to the flow once the flow has accepted the skill, then clears the field; a
// refusal leaves it in place for the next attempt.
TEST_F(AINodesTest, TheActiveSkillTargetGoesToTheFlowUnlessTheSkillHitsAGroup)
{
    auto self = Fighter(1);
    auto enemy = Fighter(2);
    stage.AddActor(self);
    stage.AddActor(enemy);
    PutSkills({{.id = 2001, .type = 2, .params = {1, 1000}}});
    self->AgentSkill = std::make_shared<PlayerSkillAgent>(self.get());
    auto skill = BattleSkill::CreateSkill(2001, 1);
    self->AgentSkill->AddSkill(skill);
    self->AgentSkill->ActiveSkill = skill;
    // A skill counts as cooling down until the first turn has begun.
    BattleTimer::Instance().TurnCount = 1;
    bool flowAccepts = false;
    std::vector<BaseActor*> handed;
    // The capture is by reference, so changing `flowAccepts` later alters the answer without
    // another Install().
    hooks.useActiveSkill = [&](BaseActor*, const std::shared_ptr<BattleSkill>& used) {
        EXPECT_EQ(used, skill);
        return flowAccepts;
    };
    hooks.setInitiativeSkillTarget = [&](BaseActor* target) { handed.push_back(target); };
    Install();

    QuillBehaviorTree::AIConSelectActiveSkillTarget select;
    EXPECT_EQ(select.RunNode(0, TreeContext(self.get())), ActionResult::Success);
    EXPECT_EQ(self->AgentAI->mActiveSkillAITarget, enemy.get());
    EXPECT_EQ(self->AgentAI->aiTarget.TargetJunit(), nullptr) << "the AI target is not touched";

    QuillBehaviorTree::AIActionUseActiveSkill use;
    EXPECT_EQ(use.RunNode(0, TreeContext(self.get())), ActionResult::Failure) << "the flow refuses";
    EXPECT_TRUE(handed.empty());
    flowAccepts = true;
    // The flow would accept by now, so this failure comes from the ban alone.
    self->SetIsBanActiveSkill(true);
    EXPECT_EQ(use.RunNode(0, TreeContext(self.get())), ActionResult::Failure) << "banned";
    self->SetIsBanActiveSkill(false);
    EXPECT_EQ(use.RunNode(0, TreeContext(self.get())), ActionResult::Success);
    // One entry after three attempts: neither the refused nor the banned one handed over a target.
    EXPECT_EQ(handed, (std::vector<BaseActor*>{enemy.get()}));
    EXPECT_EQ(self->AgentAI->mActiveSkillAITarget, nullptr);

    // The skill stays among those added to the skill agent; the node goes by ActiveSkill and fails
    // with a log line once that is null.
    self->AgentSkill->ActiveSkill = nullptr;
    Testing::LogWatch::Current().Expect("使用英雄主动技能出错！找不到主动技能");
    EXPECT_EQ(use.RunNode(0, TreeContext(self.get())), ActionResult::Failure);
}

} // namespace
