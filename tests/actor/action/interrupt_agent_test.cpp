/*
 * Runs actors through statuses written as XML and checks which interrupt, if any, moves them to
 * another status. Each test writes its group before it makes an actor, because the actor enters
 * its status from that file. The first tests move time on with Step and cover rolls, delays and
 * percent windows; the later ones mostly build conditions in code and put them to the interrupt
 * agent directly. Rolls come from the fixture's queue, so an unscripted draw fails the test.
 */
#include "action_fixture.h"
#include "actor/action/interrupt_agent.h"
#include "actor/action/key_agent.h"
#include "actor/action/state_agent.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/rotate_agent.h"

#include <gtest/gtest.h>

namespace {

using ActionTesting::ActionTest;

using InterruptAgentTest = ActionTest;

// Landing statuses without breaks of their own: once an interrupt has fired, the actor stays there
// and StatusId tells which one it was.
constexpr const char* Targets = R"(<status id="2001" animationTime="1000"/><status id="2002" animationTime="1000"/>
                                   <status id="2003" animationTime="1000"/>)";

// Bit 16384 (SafeArea) always holds: an interrupt with only that condition fires whenever it is tested.
constexpr const char* Always = R"(passiveConditionStatus="16384")";

// A break fires when the roll is below its probability; otherwise it takes its probability off the
// roll and passes the rest on. A roll of 59 misses the first break, goes on as 29 and fires the
// second. A roll of 99 goes on as 69, then 39, and fires the third, as 39 is below 40.
TEST_F(InterruptAgentTest, OneRollIsSharedAndUsedUpAcrossTheStatusInterrupts)
{
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000">
                                <break targetStatus="2001" timeQuantumEnd="100" probability="30"/>
                                <break targetStatus="2002" timeQuantumEnd="100" probability="30"/>
                                <break targetStatus="2003" timeQuantumEnd="100" probability="40"/>
                              </status>)") +
               Targets);

    const struct {
        std::int32_t roll, status;
    } cases[] = {{0, 2001}, {29, 2001}, {30, 2002}, {59, 2002}, {60, 2003}, {99, 2003}};

    // Each roll needs a fresh actor, because the previous one has already left 1100. The draw log
    // belongs to the fixture and outlives the actor, so it is cleared to show this case's draws
    // alone.
    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeActor(1100);
        draws.clear();
        rolls = {c.roll};
        Step(*actor, 100);
        EXPECT_EQ(actor->AgentState->StatusId(), c.status) << "roll " << c.roll;
        EXPECT_EQ(draws, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 100}})) << "roll " << c.roll;
    }
}

// At 10 % the roll of 70 misses the first break's 50 and leaves 20. At 20 % the second break tests
// that 20 against its 30 and fires without a new draw; tested against the full 70 it would not
// fire.
TEST_F(InterruptAgentTest, ALeftOverRollCarriesIntoLaterStepsOfTheStatus)
{
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000">
                                <break targetStatus="2001" timeQuantumStart="0" timeQuantumEnd="10" probability="50"/>
                                <break targetStatus="2002" timeQuantumStart="20" timeQuantumEnd="20" probability="30"/>
                              </status>)") +
               Targets);
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    rolls = {70};
    Step(*actor, 100);
    EXPECT_EQ(actor->AgentState->StatusId(), 1100);
    EXPECT_EQ(actor->AgentState->GetInterruptAgent()->Probability(), 20);
    Step(*actor, 100);
    EXPECT_EQ(actor->AgentState->StatusId(), 2002);
    EXPECT_EQ(draws.size(), 1u);
}

// A delay names a point on the timeline, not a wait counted from the moment the interrupt is held.
// Here 50 means 50 % of 1000 ms, so an interrupt held at 200 ms has 300 ms left and fires in the
// fifth step, at 500 ms.
TEST_F(InterruptAgentTest, DelayFiftyHeldAtTwoHundredOfAThousandMsFiresThreeHundredMsLater)
{
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000">
                                <break targetStatus="2001" delay="50" timeQuantumStart="20" timeQuantumEnd="20" )") +
               Always + "/></status>" + Targets);
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    const std::int32_t expected[] = {1100, 1100, 1100, 1100, 2001};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        Step(*actor, 100);
        EXPECT_EQ(actor->AgentState->StatusId(), expected[i]) << (i + 1) * 100 << " ms";
    }
    // Held once the action time has passed the delay's target, it fires at once.
    const std::shared_ptr<BaseActor> late = MakeActor(1100);
    // One step of 600 ms lands on 60 % and jumps over the window at 20, so the timeline holds
    // nothing and the break has to be handed to the agent below.
    Step(*late, 600);
    EXPECT_EQ(late->AgentState->StatusId(), 1100);
    late->AgentState->GetInterruptAgent()->DistinguishInterrupt(
        late->AgentState->GetActionByStatusID(1100)->interruptList.front());
    EXPECT_EQ(late->AgentState->StatusId(), 2001);
}

// The first delay is 50 % of the 1000 ms animation, the second, 150, is 50 % of animation and pose
// together: 750 ms. Held at 400 ms, the second therefore has 350 ms to run.
TEST_F(InterruptAgentTest, ADelayedInterruptFiresOnceItsDelayHasRun)
{
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000" poseTime="500">
                                <break targetStatus="2001" delay="50" timeQuantumStart="20" timeQuantumEnd="20" )") +
               Always + R"(/>
                                <break targetStatus="2002" delay="150" timeQuantumStart="40" timeQuantumEnd="40" )" +
               Always + R"(/>
                              </status>)" +
               Targets);
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    const InterruptAgent& interrupts = *actor->AgentState->GetInterruptAgent();
    Step(*actor, 100);
    Step(*actor, 100);
    ASSERT_NE(interrupts.GetDelayInterrupt(), nullptr);
    EXPECT_EQ(interrupts.DelayTime(), 300);
    // Replaceable while pending: at 40 the second one (target 50 % of 1500 ms) replaces it with 350 ms left.
    Step(*actor, 100);
    Step(*actor, 100);
    EXPECT_EQ(interrupts.GetDelayInterrupt()->targetStatus, 2002);
    EXPECT_EQ(interrupts.DelayTime(), 350);
    // The 350 ms run down to 250, 150 and 50 here, ending at 700 ms. The replaced interrupt was
    // due at 500 ms, so staying in 1100 past that point shows that it was dropped.
    for (int i = 0; i < 3; ++i) {
        Step(*actor, 100);
        EXPECT_EQ(actor->AgentState->StatusId(), 1100);
    }
    Step(*actor, 100);
    EXPECT_EQ(actor->AgentState->StatusId(), 2002);
    EXPECT_EQ(interrupts.GetDelayInterrupt(), nullptr);
}

// With isCanReplace at 1 the pending interrupt keeps its place; the test before leaves the
// attribute out and sees a replacement. The second break has no delay and would fire at 200 ms,
// but the first one is pending until 500 ms, and by then the second one's window has closed.
TEST_F(InterruptAgentTest, APendingInterruptThatCannotBeReplacedBlocksTheOthers)
{
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000">
                                <break targetStatus="2001" delay="50" isCanReplace="1" timeQuantumEnd="10" )") +
               Always + R"(/>
                                <break targetStatus="2002" timeQuantumStart="20" timeQuantumEnd="40" )" +
               Always +
               R"(/>
                              </status>)" +
               Targets);
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    for (int step = 1; step <= 4; ++step) {
        Step(*actor, 100);
        EXPECT_EQ(actor->AgentState->StatusId(), 1100) << step;
    }
    Step(*actor, 100);
    EXPECT_EQ(actor->AgentState->StatusId(), 2001);

    // An outside change drops a pending interrupt.
    const std::shared_ptr<BaseActor> other = MakeActor(1100);
    Step(*other, 100);
    ASSERT_NE(other->AgentState->GetInterruptAgent()->GetDelayInterrupt(), nullptr);
    other->AgentState->ChangeActionStatus(2003, -1, true, true, false);
    EXPECT_EQ(other->AgentState->GetInterruptAgent()->GetDelayInterrupt(), nullptr);
}

// Both ends of a window count, and when several breaks hold, the earlier one in the file is taken.
// At 500 ms both breaks of 1100 are open at 50 %; 510 ms gives 51 % and closes both.
TEST_F(InterruptAgentTest, WindowsAndFileOrderDecideWhichInterruptFires)
{
    // Without a pose phase a window ending at 100 or later is widened to 200.
    WriteGroup(std::string(R"(<status id="1100" animationTime="1000">
                                <break targetStatus="2001" timeQuantumStart="0" timeQuantumEnd="50" passiveConditionStatus="8"/>
                                <break targetStatus="2002" timeQuantumStart="0" timeQuantumEnd="50" )") +
               Always + R"(/>
                              </status>
                              <status id="1200" animationTime="1000" poseTime="300">
                                <break targetStatus="2003" timeQuantumStart="50" timeQuantumEnd="100" )" +
               Always + R"(/>
                              </status>
                              <status id="1300" animationTime="1000">
                                <break targetStatus="2003" timeQuantumStart="50" timeQuantumEnd="100" )" +
               Always + R"(/>
                              </status>)" +
               Targets);

    const struct {
        std::int32_t status;
        std::vector<std::int32_t> stepsMs;
        std::int32_t expected;
    } cases[] = {
        // DonePlay holds while the status has not finished, and the first in the file wins.
        {1100, {500}, 2001},
        {1100, {510}, 1100},
        {1200, {1010}, 1200},
        {1300, {1010}, 2003},
    };

    // Statuses 1200 and 1300 both take a step of 1010 ms. The pose phase puts 1200 just above 100
    // %, outside its window; 1300 has no pose and jumps to 200 %, which the widened window still
    // covers.
    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeActor(c.status);
        for (const std::int32_t ms : c.stepsMs) {
            Step(*actor, ms);
        }
        EXPECT_EQ(actor->AgentState->StatusId(), c.expected) << c.status;
    }
}

TEST_F(InterruptAgentTest, ConditionGroupsCombineByTheSatisfyAllFlag)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    actor->AgentState->SetCustomVar(1, 5);
    actor->AgentState->SetCustomVar(2, 7);
    InterruptAgent& agent = *actor->AgentState->GetInterruptAgent();

    const auto env = [](std::int32_t var, std::int32_t value, ActionCommon::eLogicOperate op) {
        EnvCondition condition;
        condition.baseAttribute = ActionCommon::eBaseAttribute::CustomVariable;
        condition.attributeId = var;
        condition.moreOrLess = ActionCommon::eCompareType::ECT_EQUAL;
        condition.attributeValue = value;
        condition.condition = op;
        return condition;
    };
    using ActionCommon::eLogicOperate;
    // An entry's operator joins the result so far to the entry after it, from left to right. With
    // And on the first and Or on the second, a run reads (first and second) or third: A, notB, C
    // holds through its last entry, while notA, B, notC fails.
    const auto A = env(1, 5, eLogicOperate::And);
    const auto B = env(2, 7, eLogicOperate::Or);
    const auto notB = env(2, 8, eLogicOperate::Or);
    const auto C = env(1, 5, eLogicOperate::And);
    const auto notC = env(1, 6, eLogicOperate::And);
    const auto notA = env(1, 6, eLogicOperate::And);

    const struct {
        std::vector<EnvCondition> list;
        bool holds;
    } runs[] = {
        {{A, B, notC}, true}, {{A, notB, C}, true},     {{A, notB, notC}, false},
        {{notA, B, C}, true}, {{notA, B, notC}, false}, {{A}, true},
    };

    for (std::size_t i = 0; i < std::size(runs); ++i) {
        EXPECT_EQ(agent.CheckEnvConditions(runs[i].list), runs[i].holds) << "case " << i;
    }

    // Other bits fail (Die), the environment group holds.
    DataActionInterrupt interrupt;
    // With isNeedSatisfyAll one failed group refuses the interrupt; without it one group that
    // holds is enough, although the actor is not dead.
    interrupt.passiveConditionStatus = DataActionInterrupt::interrupt_Die;
    interrupt.envConditions = {A};
    interrupt.isNeedSatisfyAll = true;
    EXPECT_FALSE(agent.CheckInterrupt(&interrupt, false));
    interrupt.isNeedSatisfyAll = false;
    EXPECT_TRUE(agent.CheckInterrupt(&interrupt, false));
    // A key press fires only interrupts with key conditions.
    EXPECT_FALSE(agent.CheckInterrupt(&interrupt, true));

    // No group at all logs and never holds; bit 512 alone is no group.
    DataActionInterrupt empty;
    empty.name = "nothing";
    empty.passiveConditionStatus = 512;
    Testing::LogWatch::Current().Expect(" 中断: nothing 条件为空，请检查。归属于状态： 1100");
    EXPECT_FALSE(agent.CheckInterrupt(&empty, false));
    EXPECT_EQ(Testing::LogWatch::Current().Count("条件为空"), 1);
}

// Health is compared as a percentage of the maximum. 300000001 * 100 is far above the largest
// 32-bit value, 2147483647, so a product formed in 32 bits could turn negative and read as below
// 30. The two large cases sit just under and just over 30 %, and exactly 30 does not count as
// less.
TEST_F(InterruptAgentTest, HealthIsComparedAsAPercentageWithoutWrapping)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    InterruptAgent& agent = *actor->AgentState->GetInterruptAgent();
    EnvCondition health;
    health.baseAttribute = ActionCommon::eBaseAttribute::Health;
    health.moreOrLess = ActionCommon::eCompareType::ECT_LESS;
    health.attributeValue = 30;

    const struct {
        std::int32_t hp, hpMax;
        bool below;
    } cases[] = {{29, 100, true}, {30, 100, false}, {299999999, 1000000000, true}, {300000001, 1000000000, false}};

    for (const auto& c : cases) {
        actor->Data->DirectSetAttribute(EAttributeType::HPMax, c.hpMax);
        actor->Data->DirectSetAttribute(EAttributeType::HP, c.hp);
        EXPECT_EQ(agent.CheckAEnvCondition(&health), c.below) << c.hp << " of " << c.hpMax;
    }

    SkillCondition skill;
    Testing::LogWatch::Current().Expect("TurnBased is null");
    EXPECT_FALSE(agent.CheckASkillCondition(&skill));

    // The loop count counts for the actor itself only.
    EnvCondition loops;
    loops.baseAttribute = ActionCommon::eBaseAttribute::StatusLoopCount;
    loops.moreOrLess = ActionCommon::eCompareType::ECT_EQUAL;
    loops.attributeValue = 1;
    // Entering 1100 again from 1100 raises its loop count to 1, the value the condition asks for.
    // The two checks differ only in the last argument.
    actor->AgentState->ChangeActionStatus(1100, -1, true, true, false);
    EXPECT_TRUE(agent.CheckEvnConditionBaseAttribute(actor.get(), loops, true));
    EXPECT_FALSE(agent.CheckEvnConditionBaseAttribute(actor.get(), loops, false));
}

// The answers come from the rotate and move agents, so the test sets those up and then asks the
// interrupt agent, with no timeline step in between that could change them.
TEST_F(InterruptAgentTest, TurnBitsAndSpeedAttributesReadTheActorsAgents)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    InterruptAgent& agent = *actor->AgentState->GetInterruptAgent();
    RotateAgent& rotate = *actor->AgentRotate;
    using Bits = DataActionInterrupt;
    const auto holds = [&agent](std::int32_t bit) {
        DataActionInterrupt interrupt;
        interrupt.passiveConditionStatus = bit;
        return agent.CheckInterrupt(&interrupt, false);
    };

    // Facing +z: a turn toward +x runs to the right, toward -x to the left; a finished turn is done.
    const struct {
        VInt3 toward;
        bool done, left, right;
    } turns[] = {
        {{1000, 0, 0}, false, false, true}, {{-1000, 0, 0}, false, true, false}, {{0, 0, 1000}, true, false, false}};

    // The facing is set afresh for each case, since the turn before may have moved it. The short
    // update leaves the quarter turns unfinished, so a side is reported; the third target is the
    // current facing, so that turn is done and has no side.
    for (const auto& t : turns) {
        actor->SetForward({0, 0, 1000});
        rotate.SetTargetRotation(t.toward, 180, false, 0, true);
        rotate.DoUpdate(50);
        EXPECT_EQ(holds(Bits::interrupt_DoneTurnAround), t.done) << t.toward.ToString();
        EXPECT_EQ(holds(Bits::interrupt_TurnLeft), t.left) << t.toward.ToString();
        EXPECT_EQ(holds(Bits::interrupt_TurnRight), t.right) << t.toward.ToString();
    }

    EnvCondition speed;
    speed.baseAttribute = ActionCommon::eBaseAttribute::DetectSpeed;
    speed.moreOrLess = ActionCommon::eCompareType::ECT_GREATER;
    speed.attributeValue = 300;

    // 300 itself does not count as greater, and -500 shows that the sign is kept: by size alone it
    // would pass.
    const struct {
        std::int32_t moveSpeed;
        bool holds;
    } speeds[] = {{301, true}, {300, false}, {-500, false}};

    for (const auto& c : speeds) {
        actor->AgentActionMove->CurMoveSpeed = c.moveSpeed;
        EXPECT_EQ(agent.CheckEvnConditionBaseAttribute(actor.get(), speed, true), c.holds) << c.moveSpeed;
    }

    // A falling speed needs a motor: without one it never holds, even for a test that 0 would pass.
    EnvCondition falling;
    falling.baseAttribute = ActionCommon::eBaseAttribute::DetectVerticalSpeed;
    falling.moreOrLess = ActionCommon::eCompareType::ECT_GREATER_EQUAL;
    falling.attributeValue = 0;
    EXPECT_FALSE(agent.CheckEvnConditionBaseAttribute(actor.get(), falling, true));
}

} // namespace
