/*
 * Drives an actor's state agent through status timelines, status changes, hit reactions, rushes
 * and group changes, and checks what reaches the path, animation and obstruct agents. The percent
 * scale runs from 0 to 100 over the animation time and from 100 to 200 over the pose time; events
 * and links hang on it. Action files have to be written before MakeActor, which enters the group
 * and may already draw from the scripted rolls. Tests that touch shared singletons reset them so
 * that the new data is read.
 */
#include "action_fixture.h"
#include "actor/action/action_data.h"
#include "actor/action/interrupt_agent.h"
#include "actor/action/state_agent.h"
#include "actor/actor_fixture.h"
#include "actor/animation_agent.h"
#include "actor/event/state_events.h"
#include "actor/motion/obstruct_agent.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/combat_tables.h"
#include "map/path_move_agent.h"

#include <gtest/gtest.h>

namespace {

using ActionTesting::ActionTest;

using StateAgentTest = ActionTest;

// A step of 100 ms is 10 % while the 1000 ms animation runs and 20 % during the 500 ms pose, so
// the fifteenth step reaches 200. The log is compared as a whole after each step, which catches a
// repeated event as well as a missing or misplaced one.
TEST_F(StateAgentTest, AStatusRunsItsTimelineFiresEachEventOnceInOrderAndLinksOnEnd)
{
    WriteGroup(R"(<status id="1100" animationTime="1000" poseTime="500" defaultLinkStatus="1000">
                    <event type="2" percent="0" index="1"/>
                    <event type="2" percent="50" index="2"/>
                    <event type="2" percent="150" index="3"/>
                    <event type="2" percent="200" index="4"/>
                  </status>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(0);
    StateAgent& state = *actor->AgentState;
    state.ChangeActionStatus(1100, 5, true, true, false);
    ASSERT_EQ(state.StatusId(), 1100);
    EXPECT_EQ(state.CurSkillId(), 5);

    // An event fires in the first step that reaches or passes its percent: no step lands on 150,
    // so event 3 comes with the step from 140 to 160.
    const struct {
        std::int32_t percent;
        std::vector<std::int32_t> firedSoFar;
    } steps[] = {
        {10, {1}},     {20, {1}},     {30, {1}},        {40, {1}},        {50, {1, 2}},
        {60, {1, 2}},  {70, {1, 2}},  {80, {1, 2}},     {90, {1, 2}},     {100, {1, 2}},
        {120, {1, 2}}, {140, {1, 2}}, {160, {1, 2, 3}}, {180, {1, 2, 3}}, {200, {1, 2, 3, 4}},
    };

    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Step(*actor, 100);
        // The step that reaches 200 fires the last event and then links, which restarts the timeline.
        const bool linked = i + 1 == std::size(steps);
        EXPECT_EQ(state.CurPecTimeKey(), linked ? 0 : steps[i].percent) << "step " << i + 1;
        EXPECT_EQ(fired, steps[i].firedSoFar) << "step " << i + 1;
        EXPECT_EQ(state.StatusId(), linked ? 1000 : 1100) << "step " << i + 1;
    }
    // The link into idle ends the skill (raising OnSkillEnd for it); the link resets nothing else yet.
    EXPECT_EQ(state.CurSkillId(), 0);
    EXPECT_EQ(state.ActionTime(), 0);
    // The timeline of the linked status starts from zero: 100 ms of its 1000 ms give 10, and the
    // events of 1100 do not fire again.
    Step(*actor, 100);
    EXPECT_EQ(state.CurPecTimeKey(), 10);
    EXPECT_EQ(fired, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// A status without a pose jumps from 100 to 200 as soon as its animation time is exceeded: 1050 ms
// of 1000 give 200. A status without an animation starts at 100, so 100 ms of the 400 ms pose give
// 125. With both phases, 1500 ms is exactly the end.
TEST_F(StateAgentTest, PercentsFollowTheAnimationAndPosePhases)
{
    WriteGroup(R"(<status id="1101" animationTime="1000"/>
                  <status id="1102" animationTime="0" poseTime="400"/>
                  <status id="1103" animationTime="1000" poseTime="500"/>)");

    const struct {
        std::int32_t status;
        std::vector<std::int32_t> stepsMs, percents;
        bool finished;
    } cases[] = {
        // Without a pose the step that reaches exactly the animation time stays at 100 and finishes.
        {1101, {500, 500}, {50, 100}, true},
        {1101, {500, 550}, {50, 200}, true},
        {1102, {100, 100}, {125, 150}, false},
        // A finished status without a link keeps 200.
        {1103, {1500, 100, 100}, {200, 200, 200}, true},
    };

    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeActor(c.status);
        for (std::size_t i = 0; i < c.stepsMs.size(); ++i) {
            Step(*actor, c.stepsMs[i]);
            EXPECT_EQ(actor->AgentState->CurPecTimeKey(), c.percents[i]) << c.status << " step " << i;
        }
        EXPECT_EQ(actor->AgentState->IsActionFinish(), c.finished) << c.status;
        EXPECT_EQ(actor->AgentState->StatusId(), c.status);
    }
}

// The attribute value 3 lets 1100 move and turn; 1200 has no attribute and allows neither.
// Entering 1100 while already in it counts as a loop, whereas entering a different status starts
// the count at 0.
TEST_F(StateAgentTest, ChangesKeepSkillsLoopCountsAndIgnoreUnknownStatuses)
{
    WriteGroup(R"(<status id="1100" animationTime="1000" statusAtrribute="3"/>
                  <status id="1200" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    StateAgent& state = *actor->AgentState;
    state.ChangeActionStatus(1100, 5, true, true, false);
    const std::int32_t counter = state.ChangeStatusCounter();
    EXPECT_EQ(state.StatusLoopCount(), 1);
    EXPECT_TRUE(state.IsCanMove());
    EXPECT_TRUE(state.IsCanRotate());
    EXPECT_TRUE(actor->AgentPathMove->CanRotate()) << "the status lets the map agent turn the actor";

    // 4242 is not in the group, so the change is dropped as a whole: the skill 9 that came with it
    // is not taken over, and the saved counter shows that no change was counted.
    state.ChangeActionStatus(4242, 9, true, true, false);
    EXPECT_EQ(state.StatusId(), 1100);
    EXPECT_EQ(state.CurSkillId(), 5);
    EXPECT_EQ(state.ChangeStatusCounter(), counter);

    // A link into anything but idle keeps the skill; a normal change replaces it.
    state.ChangeActionStatus(1200, -1, true, true, true);
    EXPECT_FALSE(actor->AgentPathMove->CanRotate()) << "a status without the turn bit holds the map agent's turning";
    EXPECT_EQ(state.CurSkillId(), 5);
    EXPECT_EQ(state.StatusLoopCount(), 0);
    EXPECT_FALSE(state.IsCanMove());
    // The same skill id, -1, was passed to the link above and left skill 5 in place. Without the
    // link flag in the last argument it is stored.
    state.ChangeActionStatus(1100, -1, true, true, false);
    EXPECT_EQ(state.CurSkillId(), -1);
}

// A kind or hit reaction with several statuses draws an index into its list, one with a single
// status is taken without a draw, and one without a status returns false. The hit list is chosen
// by the height of the current status, so the order of the changes below matters.
TEST_F(StateAgentTest, KindsAndHitReactionsDrawFromTheirLists)
{
    // The air set: two knock-backs, one knock-out.
    const std::string file = R"(<role id="12"><animatorGroup><basicDefinition>
        <mainDefin actorID="3" defaultStaID="1000" deadthStaID="1901,1902"/>
        <standAttribute><attackType HitBack="3001"/><brokenType/></standAttribute><groundAttribute><brokenType/></groundAttribute>
        <skyAttribute><attackType HitBack="3001,3002" HitFly="3002"/><brokenType/></skyAttribute></basicDefinition>
        <status id="1000" animationTime="1000"/><status id="1100" animationTime="1000" heightStatus="2"/>
        <status id="1901" animationTime="1000"/><status id="1902" animationTime="1000"/>
        <status id="3001" animationTime="1000"/><status id="3002" animationTime="1000"/>
        </animatorGroup></role>)";
    // The file is written out in full because WriteGroup has no place for hit lists; 12003 is the
    // key of role 12, group 3.
    WriteAction(12003, file);
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    StateAgent& state = *actor->AgentState;

    // The roll is an index from 0, so 1 picks the second die status, 1902.
    rolls = {1};
    EXPECT_TRUE(state.ChangeActionStatus(ActionCommon::eActorStatusType::Die, -1));
    EXPECT_EQ(state.StatusId(), 1902);
    EXPECT_FALSE(state.ChangeActionStatus(ActionCommon::eActorStatusType::Victory, -1));
    EXPECT_FALSE(state.ChangeActionStatus(static_cast<ActionCommon::eActorStatusType>(99), -1));

    // Back in 1100, whose heightStatus selects the air set, the knock-back list has two entries
    // and roll 0 picks 3001.
    state.ChangeActionStatus(1100, -1, true, true, false);
    rolls = {0};
    EXPECT_TRUE(state.CheckHitActionChange(ActionCommon::eAttackType::KnockBack));
    EXPECT_EQ(state.StatusId(), 3001);
    // The standing set of 3001 has one knock-back: no draw. StandHit and unknown types react with nothing.
    EXPECT_TRUE(state.CheckHitActionChange(ActionCommon::eAttackType::KnockBack));
    EXPECT_FALSE(state.CheckHitActionChange(ActionCommon::eAttackType::StandHit));
    EXPECT_FALSE(state.CheckHitActionChange(ActionCommon::eAttackType::DownHit));
    EXPECT_FALSE(state.CheckHitActionChange(static_cast<ActionCommon::eAttackType>(7)));
    EXPECT_EQ(draws, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {0, 2}}));
}

// Setting the model plays the current status's clip at once, but a later status change leaves the
// animator alone until the next step. That is why Idle is still playing right after the change to
// 1200.
TEST_F(StateAgentTest, TheFirstStepAfterAChangePlaysTheStatusClipAndADeathEntersADieStatus)
{
    // The hero's model goes on the player layer, which the layer names resolve afresh.
    Engine::Layers::Define(10, "Player");
    VeltDefine::DestroyInstance();
    WriteGroup(R"(<status id="1100" animationTime="1000" animationClip="Idle" EndAnimationPlayTime="100"/>
                  <status id="1200" animationTime="500" animationClip="Run" EndAnimationPlayTime="100" originalTime="1000"/>
                  <status id="1901" animationTime="1000"/>)",
               R"(deadthStaID="1901")");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    ASSERT_NE(model.animator->CurrentClip(0), nullptr);
    EXPECT_EQ(model.animator->CurrentClip(0)->name, "Idle");

    actor->AgentState->ChangeActionStatus(1200, -1, true, true, false);
    EXPECT_EQ(model.animator->CurrentClip(0)->name, "Idle");
    Step(*actor, 50);
    EXPECT_EQ(model.animator->CurrentClip(0)->name, "Run");
    // A clip of 1 s shown over 500 ms plays at double speed.
    EXPECT_FLOAT_EQ(actor->AgentAnimation->AnimSpeed(), 2.0f);

    // The cast is not checked at run time; it relies on the factory making a BattleActor from hero
    // data. The group lists a single die status, so no roll has to be scripted.
    static_cast<BattleActor&>(*actor).Suicide(true);
    EXPECT_EQ(actor->AgentState->StatusId(), 1901);
    // The layer table and the values resolved from it are shared by the whole process, so both are
    // dropped again for the tests that follow.
    Engine::Layers::Reset();
    VeltDefine::DestroyInstance();
}

// The group's straightModify of 50 halves the 300 ms stop to 150 ms, which three steps of 50 ms
// use up exactly. The timeline stays at 10 % meanwhile and loses that time: the next step gives 15
// %, not 30.
TEST_F(StateAgentTest, AHitStopHoldsTheTimelineForItsScaledTime)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)", R"(straightModify="50")");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    StateAgent& state = *actor->AgentState;
    Step(*actor, 100);
    state.SetStraightTime(300, 0);
    EXPECT_TRUE(state.IsInStraightTime());
    for (int i = 0; i < 3; ++i) {
        Step(*actor, 50);
        EXPECT_EQ(state.CurPecTimeKey(), 10) << "held step " << i;
    }
    EXPECT_FALSE(state.IsInStraightTime());
    Step(*actor, 50);
    EXPECT_EQ(state.CurPecTimeKey(), 15);
}

// The vertical part goes into its own velocity and adds no rush strength. For the horizontal part
// (30, 0, 40), of length 50, the velocity is stored times 10, the strength as 50 * 1000 and the
// direction as a unit vector times 1000.
TEST_F(StateAgentTest, ARushDecaysByItsAttenuation)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    StateAgent& state = *actor->AgentState;

    state.SetRushVelocity(0, 500, 0);
    EXPECT_EQ(state.mVelocityY, 500);
    EXPECT_EQ(state.mRushStrange, 0);
    state.SetRushVelocity(30, 0, 40);
    EXPECT_EQ(state.mRushVelocity, VInt3(300, 0, 400));
    EXPECT_EQ(state.mRushStrange, 50000);
    EXPECT_EQ(state.mRushDirection, VInt3(600, 0, 800));

    // An attenuation of 100 over 100 ms takes 10000 off the strength in each step. The offset
    // matches the mean strength of the step: from 50000 to 40000 that is 45000, a length of 45,
    // which the direction splits into 27 and 36. After five steps the strength is used up and the
    // sixth gives no movement.
    state.mXZAttenuation = 100;
    const VInt3 offsets[] = {{27, 0, 36}, {21, 0, 28}, {15, 0, 20}, {9, 0, 12}, {3, 0, 4}, {0, 0, 0}};
    for (const VInt3& expected : offsets) {
        VInt3 distance;
        state.ProcessRushMove(distance, 0.1f, 100);
        EXPECT_EQ(distance, expected);
    }
    EXPECT_EQ(state.mRushStrange, 0);

    // A strength of 15000 finds the decay above it on the second step and stops.
    state.ResetRush(false);
    // The length of (9, 0, 12) is 15. One step leaves 5000, less than the 10000 that the next
    // would take, so the rush ends and its direction is cleared instead of the strength going
    // negative.
    state.SetRushVelocity(9, 0, 12);
    EXPECT_EQ(state.mRushStrange, 15000);
    VInt3 distance;
    state.ProcessRushMove(distance, 0.1f, 100);
    state.ProcessRushMove(distance, 0.1f, 100);
    EXPECT_EQ(state.mRushStrange, 0);
    EXPECT_EQ(state.mRushDirection, VInt3::zero);
}

TEST_F(StateAgentTest, GroupsDrawGravityThenAttenuationAndScaleTheModel)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)",
               R"(gA="900,300" attenuation="50,70" scale_x="150" ModelOffsetY="20" materialId="4")");
    // The rolls have to be queued before the actor is made, because entering the group draws them:
    // gravity takes 450, then attenuation takes 60. The file gives gravity as 900,300, yet the
    // draw runs from 300 to 900, so the bounds may come in either order.
    rolls = {450, 60};
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    StateAgent& state = *actor->AgentState;
    EXPECT_EQ(draws, (std::vector<std::pair<std::int32_t, std::int32_t>>{{300, 900}, {50, 70}}));
    EXPECT_EQ(state.curGroupGravity, 450);
    EXPECT_EQ(state.curGroupXZAttenuation, 60);
    // The scale is a percentage in the file and thousandths here, so 150 becomes 1500, and the
    // axes left out stay at 1000. The offset is ten times the file's value.
    EXPECT_EQ(actor->ModelScale(), VInt3(1500, 1000, 1000));
    EXPECT_EQ(actor->ModelOffset, VInt3(0, 200, 0));
    EXPECT_EQ(actor->HitSoundTypeId(), 4);
    EXPECT_EQ(state.gravity, 0) << "the working gravity is the group's only from the first status step";
    Step(*actor, 100);
    EXPECT_EQ(state.gravity, 450);
    EXPECT_EQ(state.mXZAttenuation, 60);
}

// No group is written here. Making the actor logs the failed load but still returns an actor, and
// the later change and step must cope with the null group: the status stays 0 and the group
// gravity keeps its default.
TEST_F(StateAgentTest, AnActorWithoutItsActionFileKeepsNoGroup)
{
    Testing::LogWatch::Current().Expect("LoadActionRole data is null, path == Data/RoleAction/role_12003.xml");
    Testing::LogWatch::Current().Expect(
        "GetActionRole() ERROR, role file not find, path=Data/RoleAction/role_12003.xml");
    Testing::LogWatch::Current().Expect("没有这个文件");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    EXPECT_EQ(actor->AgentState->CurActionGroup(), nullptr);
    EXPECT_EQ(actor->AgentState->StatusId(), 0);
    actor->AgentState->ChangeActionStatus(1100, -1, true, true, false);
    Step(*actor, 100);
    EXPECT_EQ(actor->AgentState->StatusId(), 0);
    EXPECT_EQ(actor->AgentState->gravity, 0);
    EXPECT_EQ(actor->AgentState->curGroupGravity, ActionMoveState::Defalut_Gravity);
}

TEST_F(StateAgentTest, AGroupChangeBuildsTheCharacterControllerFromTheGroupsMainFrame)
{
    const struct {
        const char* mainFrame;
        bool character;
        const char* error;
    } cases[] = {
        {R"(<mainFrame radius="40" height="190"/>)", true, nullptr},
        {"", false, nullptr}, // no main frame: no box, nothing to report
        {R"(<mainFrame radius="0" height="190"/>)", false, "主体框半径小于或等于0"},
    };

    for (const auto& c : cases) {
        // Each case overwrites the same action file, so the manager is destroyed below; the next
        // actor is then built from the new file and not from a group the old manager still holds.
        WriteAction(ActionManager::GetRoleActionId(RoleId, GroupId),
                    std::string("<role id=\"12\"><animatorGroup name=\"test\"><basicDefinition>"
                                "<mainDefin actorID=\"3\" defaultStaID=\"1000\"/>") +
                        c.mainFrame +
                        "<standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/>"
                        "</groundAttribute><skyAttribute><brokenType/></skyAttribute></basicDefinition>"
                        "<status id=\"1000\" animationTime=\"1000\"/></animatorGroup></role>");
        ActionManager::DestroyInstance();
        if (c.error != nullptr) {
            Testing::LogWatch::Current().Expect(c.error);
        }
        const std::shared_ptr<BaseActor> actor = MakeActor(0);
        // A bad or absent main frame costs the actor its character box, not its group.
        ASSERT_TRUE(actor->AgentState->CurActionGroup()) << c.mainFrame;
        EXPECT_EQ(actor->AgentObstruct->IsCharacter(), c.character) << c.mainFrame;
    }
}

// The event looks up its key in the action model table and takes the group from that row: row 9
// leads to role 12, group 4. Status 1500 exists only in that group, so reaching it shows that the
// group was changed before the status.
TEST_F(StateAgentTest, TheGroupChangeEventEntersTheModelRowsGroupAndStatus)
{
    WriteGroup("");
    WriteAction(ActionManager::GetRoleActionId(RoleId, 4),
                "<role id=\"12\"><animatorGroup name=\"other\"><basicDefinition>"
                "<mainDefin actorID=\"4\" defaultStaID=\"1000\"/><standAttribute><brokenType/></standAttribute>"
                "<groundAttribute><brokenType/></groundAttribute><skyAttribute><brokenType/></skyAttribute>"
                "</basicDefinition><status id=\"1000\" animationTime=\"1000\"/>"
                "<status id=\"1500\" animationTime=\"1000\"/></animatorGroup></role>");
    // Unloading makes the manager read the table written here. It is unloaded again at the end, so
    // that these rows do not stay loaded for other tests.
    CSVManager::Instance().UnLoadALl();
    folders.WriteTable(CSVActionModel::kSpec, "Id,RoleId,GroupId,WeaponId\n9,12,4,0\n");
    const std::shared_ptr<BaseActor> actor = MakeActor(0);
    ASSERT_EQ(actor->AgentState->ActionGroupId(), GroupId);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<event actionModelKey="9" statusId="1500"/>)"));
    ChangeAnimationGroupEvent change;
    change.Load(document.first_child());
    EXPECT_TRUE(change.Execute(actor.get(), nullptr));
    EXPECT_EQ(actor->AgentState->ActionGroupId(), 4);
    EXPECT_EQ(actor->AgentState->StatusId(), 1500);

    // The table has no row 10, so the event reports failure and the actor stays in group 4.
    // Loading new text discards the document's old nodes, which is done only after the first event
    // has run.
    ASSERT_TRUE(document.load_string(R"(<event actionModelKey="10"/>)"));
    ChangeAnimationGroupEvent missing;
    missing.Load(document.first_child());
    Testing::LogWatch::Current().Expect("ActionModel 表 key 10 出错了");
    Testing::LogWatch::Current().Expect("actionModelKey 不存在！检查action_model表");
    EXPECT_FALSE(missing.Execute(actor.get(), nullptr));
    EXPECT_EQ(actor->AgentState->ActionGroupId(), 4);
    CSVManager::Instance().UnLoadALl();
}

// 3073 is 2048 + 1024 + 1 and turns on all three switches, while 2048 by itself leaves only the
// one for buildings. One actor goes through the statuses in turn, so the later cases also show
// that a new status clears what the one before had set.
TEST_F(StateAgentTest, EachStatusSetsThePathMoveSwitches)
{
    WriteGroup(R"(<status id="1100" animationTime="1000" statusAtrribute="3073"/>
                  <status id="1200" animationTime="1000" statusAtrribute="2048"/>
                  <status id="1300" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(0);
    const PathMoveAgent& path = *actor->AgentPathMove;

    const struct {
        std::int32_t status;
        bool canMove, ignoresRoles, ignoresBuildings;
    } cases[] = {{1100, true, true, true}, {1200, false, false, true}, {1300, false, false, false}};

    for (const auto& c : cases) {
        actor->AgentState->ChangeActionStatus(c.status, -1, true, true, false);
        EXPECT_EQ(path.CanMove(), c.canMove) << c.status;
        EXPECT_EQ(path.IsIgnoreRoleBlock(), c.ignoresRoles) << c.status;
        EXPECT_EQ(path.IsIgnoreBuildingBlock(), c.ignoresBuildings) << c.status;
    }
}

} // namespace
