/*
 * Checks how role action XML becomes groups, statuses, interrupts and events, and how
 * ActionManager caches the result. The parsing tests build XML in memory and load a DataActionRole
 * without an event factory, so events turn up only in the tests that go through ActionManager,
 * which read files written by the fixture. The fixture's rolls supply the random draws and its
 * draws list records them, while LogWatch counts the messages. Many expected values pin down
 * readings of the file format that its attribute names do not suggest.
 */
#include "action_fixture.h"
#include "actor/action/action_data.h"
#include "core/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ActionTesting::ActionTest;

using ActionDataTest = ActionTest;

// Wraps the given mainDefin attributes and extra elements in a role with one group, loads it and
// returns that group. Taking the first entry of groupHash avoids needing the group's id, which
// changes with actorID. All three height sections are present, so a missing one does not cut the
// loading short.
std::shared_ptr<const DataActionGroup> Group(const std::string& mainDefin, const std::string& body = "")
{
    XMLParser parser;
    parser.Parse("<role id=\"12\"><animatorGroup name=\"outer\"><basicDefinition><mainDefin " + mainDefin +
                 "/><standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></"
                 "groundAttribute><skyAttribute><brokenType/></skyAttribute></basicDefinition>" +
                 body + "</animatorGroup></role>");
    DataActionRole role;
    role.Load(parser.Root(), nullptr);
    return role.groupHash.begin()->second;
}

std::shared_ptr<const DataActionStatus> Status(const std::string& element)
{
    return Group(R"(actorID="3")", element)->GetActionData(1100);
}

TEST_F(ActionDataTest, GroupAttributesFollowTheIntegerAndRangeRules)
{
    // A single number fills both ends of the range, while an unreadable piece of a pair counts as
    // 0. For straightModify, "abc" leaves the default 100; for ActionLevel, 12.34 becomes 1234 and
    // an empty text gives 0.
    const struct {
        std::string mainDefin;
        std::int32_t minGravity, maxGravity, straightModify, level;
    } cases[] = {
        {R"(gA="300,900")", 300, 900, 100, 0},
        {R"(gA="500")", 500, 500, 100, 0},
        // The range rule has no decimal reading; the integer rule reads 1.5 as 150.
        {R"(gA="1.5" straightModify="1.5" ActionLevel="12.34")", 0, 0, 150, 1234},
        {R"(gA="a,7" straightModify="abc" ActionLevel="")", 0, 7, 100, 0},
        // A trailing comma leaves an empty second piece, which is not a whole number.
        {R"(gA="300,")", 300, 0, 100, 0},
    };

    for (const auto& c : cases) {
        const std::shared_ptr<const DataActionGroup> group = Group(c.mainDefin);
        EXPECT_EQ(group->minGravity, c.minGravity) << c.mainDefin;
        EXPECT_EQ(group->maxGravity, c.maxGravity) << c.mainDefin;
        EXPECT_EQ(group->straightModify, c.straightModify) << c.mainDefin;
        EXPECT_EQ(group->groupActionLevel, c.level) << c.mainDefin;
    }
    // The empty piece between the two commas is dropped from the death status list, leaving two
    // ids, unlike the range rule above, where an empty piece gives 0.
    const std::shared_ptr<const DataActionGroup> defaults = Group(R"(actorID="3" deadthStaID="19001,,19002")");
    // The wrapper names the group "outer", so the empty name shows that a mainDefin without
    // actorName replaces it.
    EXPECT_EQ(defaults->name, "");
    EXPECT_EQ(defaults->runStatusId, 1010);
    EXPECT_EQ(defaults->SleepingStatusId, 1020);
    EXPECT_EQ(defaults->rebirthStatusId, 2000);
    EXPECT_EQ(defaults->dizzyStatusId, 1500);
    EXPECT_EQ(defaults->effect_offset_3, 200);
    EXPECT_EQ(defaults->ScaleY, 100);
    EXPECT_EQ(defaults->dieStatusIdList, (std::vector<std::int32_t>{19001, 19002}));
}

TEST_F(ActionDataTest, SectionsReadInOrderAndAMissingHeightStopsTheRest)
{
    XMLParser parser;
    // The first and last groups have no mainDefin and so both get id 0; "cut" gets id 4 and leaves
    // out groundAttribute between the stand and sky sections.
    parser.Parse(R"(<role id="12" modelId="7">
        <animatorGroup name="bare"><status id="5"/></animatorGroup>
        <animatorGroup name="cut"><basicDefinition><mainDefin actorID="4" actorName="Cut"/>
          <standAttribute><attackType HitBack="11,12"/><brokenType destructionSite02ID="9"/></standAttribute>
          <skyAttribute><attackType HitBack="31"/></skyAttribute></basicDefinition></animatorGroup>
        <animatorGroup name="again"><status id="6"/></animatorGroup>
      </role>)");
    DataActionRole role;
    role.Load(parser.Root(), nullptr);
    EXPECT_EQ(role.modelId, 7);
    // Without a basic definition every field stays 0, the defaults included; the first group of an id wins.
    const auto bare = role.GetActionGroupData(0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->name, "bare");
    EXPECT_EQ(bare->runStatusId, 0);
    EXPECT_EQ(bare->straightModify, 0);
    EXPECT_NE(bare->GetActionData(5), nullptr);
    // Status 6 belongs to the second group with id 0, so finding it here would mean the groups had
    // been merged or the later one had won.
    EXPECT_EQ(bare->GetActionData(6), nullptr);

    const auto cut = role.GetActionGroupData(4);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->name, "Cut");
    EXPECT_EQ(cut->s_knockBackList, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(cut->s_part, (std::array<std::int32_t, 4>{0, 0, 9, 0}));
    // No groundAttribute: the sky section is never read.
    EXPECT_TRUE(cut->a_knockBackList.empty());
    EXPECT_EQ(Testing::LogWatch::Current().Count("节点有误", Engine::LogChannel::Info), 1);
}

TEST_F(ActionDataTest, EachHeightAndAttackTypeReadsItsOwnList)
{
    XMLParser parser;
    // The numbers show where each came from: the tens digit is the section (1 stand, 2 ground, 3
    // sky) and the units digit the attribute, so 24 can only be the ground FlightAttack. The stand
    // HitDownAttack has a second entry, 17, for the random draw below.
    parser.Parse(R"(<role><animatorGroup><basicDefinition><mainDefin actorID="3"/>
          <standAttribute><attackType HitBack="11" HitFly="12" Flight="13" FlightAttack="14" HitDown="15"
            HitDownAttack="16,17"/><brokenType/></standAttribute>
          <groundAttribute><attackType HitBack="21" HitFly="22" Flight="23" FlightAttack="24" HitDown="25"
            HitDownAttack="26"/><brokenType/></groundAttribute>
          <skyAttribute><attackType HitBack="31" HitFly="32" Flight="33" FlightAttack="34" HitDown="35"
            HitDownAttack="36"/><brokenType/></skyAttribute></basicDefinition></animatorGroup></role>)");
    DataActionRole role;
    role.Load(parser.Root(), nullptr);
    const DataActionGroup& group = *role.GetActionGroupData(3);
    using ActionCommon::eAttackType;
    using ActionCommon::eHeightStatusFlag;

    // StandHit expects 0 at each of the three heights, and so do the raw values 3 and 7 in the
    // last two rows. The pair Stand and DownHit is left out because its list has two entries and
    // would need a draw.
    const struct {
        eHeightStatusFlag height;
        eAttackType attack;
        std::int32_t status;
    } cases[] = {
        {eHeightStatusFlag::Stand, eAttackType::StandHit, 0},
        {eHeightStatusFlag::Stand, eAttackType::KnockBack, 11},
        {eHeightStatusFlag::Stand, eAttackType::KnockOut, 12},
        {eHeightStatusFlag::Stand, eAttackType::DiagUp, 13},
        {eHeightStatusFlag::Stand, eAttackType::AirHit, 14},
        {eHeightStatusFlag::Stand, eAttackType::KnockDown, 15},
        {eHeightStatusFlag::Ground, eAttackType::StandHit, 0},
        {eHeightStatusFlag::Ground, eAttackType::KnockBack, 21},
        {eHeightStatusFlag::Ground, eAttackType::KnockOut, 22},
        {eHeightStatusFlag::Ground, eAttackType::DiagUp, 23},
        {eHeightStatusFlag::Ground, eAttackType::AirHit, 24},
        {eHeightStatusFlag::Ground, eAttackType::KnockDown, 25},
        {eHeightStatusFlag::Ground, eAttackType::DownHit, 26},
        {eHeightStatusFlag::Air, eAttackType::KnockBack, 31},
        {eHeightStatusFlag::Air, eAttackType::KnockOut, 32},
        {eHeightStatusFlag::Air, eAttackType::DiagUp, 33},
        {eHeightStatusFlag::Air, eAttackType::AirHit, 34},
        {eHeightStatusFlag::Air, eAttackType::KnockDown, 35},
        {eHeightStatusFlag::Air, eAttackType::DownHit, 36},
        {eHeightStatusFlag::Air, eAttackType::StandHit, 0},
        {static_cast<eHeightStatusFlag>(3), eAttackType::KnockBack, 0},
        {eHeightStatusFlag::Stand, static_cast<eAttackType>(7), 0},
    };

    // One-entry and empty lists answer without a draw.
    for (const auto& c : cases) {
        EXPECT_EQ(group.HitReaction(c.height, c.attack), c.status)
            << static_cast<int>(c.height) << "/" << static_cast<int>(c.attack);
    }
    EXPECT_TRUE(draws.empty());
    // The prepared roll of 1 picks the second entry, 17. The recorded pair (0, 2) shows a single
    // draw, with the list's length as its upper value.
    rolls = {1};
    EXPECT_EQ(group.s_downHit(), 17);
    EXPECT_EQ(draws, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}}));
}

TEST_F(ActionDataTest, EachOtherConditionReadTestsItsOwnBit)
{
    using Read = bool (DataActionInterrupt::*)() const;

    const struct {
        std::int32_t bit;
        Read read;
    } cases[] = {
        {1, &DataActionInterrupt::IsOnGround},
        {2, &DataActionInterrupt::IsTouchWall},
        {4, &DataActionInterrupt::IsDie},
        {8, &DataActionInterrupt::IsDonePlay},
        {16, &DataActionInterrupt::IsAtHighestPoint},
        {32, &DataActionInterrupt::IsHitTarget},
        {64, &DataActionInterrupt::IsBeHit},
        {128, &DataActionInterrupt::IsDoneTurnAround},
        {256, &DataActionInterrupt::IsDoneMoveToTarget},
        {1024, &DataActionInterrupt::IsNotAIControl},
        {2048, &DataActionInterrupt::IsAIControl},
        {4096, &DataActionInterrupt::IsTurnLeft},
        {8192, &DataActionInterrupt::IsTurnRight},
        {16384, &DataActionInterrupt::IsSafeArea},
        {32768, &DataActionInterrupt::IsBattleArea},
    };

    // Tested both ways: the bit alone must be enough, and with it cleared the rest must not be.
    // For 4, the second value is -5, which has each bit set but that one.
    for (const auto& c : cases) {
        DataActionInterrupt interrupt;
        interrupt.passiveConditionStatus = c.bit;
        EXPECT_TRUE((interrupt.*c.read)()) << c.bit;
        // Every other bit, the meaningless 512 included, leaves the read false.
        interrupt.passiveConditionStatus = ~c.bit;
        EXPECT_FALSE((interrupt.*c.read)()) << c.bit;
    }
}

TEST_F(ActionDataTest, InterruptFlagsKeepTheFileFormatsReadings)
{
    // Break a leaves its flags out to show the defaults, b and c write them, and the fourth is
    // dropped for isEffect="1". Only c carries conditions.
    const std::shared_ptr<const DataActionStatus> status = Status(R"(<status id="1100">
        <break name="a"/>
        <break name="b" isCanReplace="1" isNeedSatisfyAll="false" isUseEnergy="0" isTriggerScript="2"
               isCheckCD="1" timeQuantumEnd="100"/>
        <break name="c" isCanReplace="0" isNeedSatisfyAll="0" isUseEnergy="1"><keyCondition type="5"/>
          <envCondition attribute="3" attributeId="2" condition="1"/><skillCondition attribute="77"/></break>
        <break name="skipped" isEffect="1"/>
      </status>)");
    ASSERT_EQ(status->interruptList.size(), 3u);

    // isCanReplace reads in reverse: 1 gives false and 0 gives true. A text that is not a number,
    // as in isNeedSatisfyAll="false", leaves the default true, and isTriggerScript takes 2 as
    // false. The written window end of 100 comes out as 200, since this status has no poseTime.
    const struct {
        bool canReplace, satisfyAll, useEnergy, triggerScript, checkCD;
        std::int32_t windowEnd;
    } expected[] = {
        {true, true, true, true, false, 0},
        {false, true, false, false, true, 200},
        {true, false, true, true, false, 0},
    };

    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DataActionInterrupt& interrupt = *status->interruptList[i];
        EXPECT_EQ(interrupt.isCanReplace, expected[i].canReplace) << interrupt.name;
        EXPECT_EQ(interrupt.isNeedSatisfyAll, expected[i].satisfyAll) << interrupt.name;
        EXPECT_EQ(interrupt.isUseEnergy, expected[i].useEnergy) << interrupt.name;
        EXPECT_EQ(interrupt.isTriggerScript, expected[i].triggerScript) << interrupt.name;
        EXPECT_EQ(interrupt.isCheckCD, expected[i].checkCD) << interrupt.name;
        EXPECT_EQ(interrupt.timeQuantumEnd, expected[i].windowEnd) << interrupt.name;
    }
    const DataActionInterrupt& c = *status->interruptList[2];
    // The file's numbers map to named values: key type 5 to Click, attribute 3 to CustomVariable
    // and condition 1 to Or. For a skill condition, attribute is the skill id.
    ASSERT_EQ(c.keyConditions.size(), 1u);
    EXPECT_EQ(c.keyConditions[0].type, ActionCommon::eInputType::Click);
    ASSERT_EQ(c.envConditions.size(), 1u);
    EXPECT_EQ(c.envConditions[0].baseAttribute, ActionCommon::eBaseAttribute::CustomVariable);
    EXPECT_EQ(c.envConditions[0].condition, ActionCommon::eLogicOperate::Or);
    ASSERT_EQ(c.skillConditions.size(), 1u);
    EXPECT_EQ(c.skillConditions[0].skillId, 77);

    // With a pose phase the windows stay as written.
    const auto posed = Status(R"(<status id="1100" poseTime="300"><break timeQuantumEnd="100"/></status>)");
    EXPECT_EQ(posed->interruptList[0]->timeQuantumEnd, 100);
}

TEST_F(ActionDataTest, StatusesKeepUsedBoxesEffectiveEventsAndTheirBits)
{
    // 4160 is 4096 + 64, two bits, matching the two status reads expected true below.
    // isPlaybackModel takes 2 as false.
    const std::shared_ptr<const DataActionStatus> status = Status(R"(<status id="1100" isPlaybackModel="2"
        statusAtrribute="4160">
        <hurt_boxs Id="1" isUse="1" type="1" radius="30"/><hurt_boxs Id="2" isUse="0"/><hurt_boxs Id="3"/>
        <block_box type="1" height="200"/>
        <event type="2" percent="10" index="4"/><event type="2" isEffect="1"/><event type="9" percent="20"/>
      </status>)");
    EXPECT_FALSE(status->isPlaybackModel);
    EXPECT_TRUE(status->IsIgnoreGravity());
    EXPECT_TRUE(status->IsBanRunAI());
    EXPECT_FALSE(status->IsCanMove());
    // Box 2 is dropped for isUse="0"; box 3, without isUse, counts as used. index keeps the place
    // in the file, so the boxes kept have 0 and 2, while siteId comes from Id.
    ASSERT_EQ(status->serverHurtBoxList.size(), 2u);
    EXPECT_EQ(status->serverHurtBoxList[0].index, 0);
    EXPECT_EQ(status->serverHurtBoxList[0].shape, ActionCommon::eRoleFrameType::Sphere);
    EXPECT_EQ(status->serverHurtBoxList[0].frame.radius, 30);
    EXPECT_EQ(status->serverHurtBoxList[1].index, 2);
    EXPECT_EQ(status->serverHurtBoxList[1].siteId, 3);
    ASSERT_EQ(status->obstructBox.size(), 1u);
    EXPECT_EQ(status->obstructBox[0].height, 200);
    // The group was loaded without an event factory: no events at all.
    EXPECT_TRUE(status->eventList.empty());
}

TEST_F(ActionDataTest, TheCacheLoadsAFileOnceAndRetriesAMissingOrBrokenOne)
{
    // Of the three events only the first is to survive: the second is marked isEffect="1", and
    // type 9 yields none.
    WriteGroup(R"(<status id="1100" animationTime="1000"><event type="2" percent="10" index="4"/>
                  <event type="2" isEffect="1"/><event type="9"/></status>)");
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    ActionManager& manager = ActionManager::Instance();
    EXPECT_EQ(ActionManager::GetRoleActionId(12, 3), 12003);
    // 2147484 x 1000 = 2147484000 lies past 32 bits and wraps to 2147484000 - 4294967296.
    EXPECT_EQ(ActionManager::GetRoleActionId(2147484, 0), -2147483296);
    EXPECT_EQ(manager.GetActionGroup(0, GroupId), nullptr);
    EXPECT_EQ(manager.GetActionGroup(-3, GroupId), nullptr);
    const auto group = manager.GetActionGroup(RoleId, GroupId);
    ASSERT_NE(group, nullptr);
    const auto status = group->GetActionData(1100);
    ASSERT_EQ(status->eventList.size(), 1u);
    EXPECT_EQ(status->GetEventByIndex(4), status->eventList[0]);
    EXPECT_EQ(status->GetEventByIndex(5), nullptr);

    // A cached key does not read its file again.
    WriteAction(12003, "<role/>");
    // The file on disk now differs, so getting the same pointer shows that the cache answered.
    EXPECT_EQ(manager.GetActionGroup(RoleId, GroupId), group);
    manager.CleanData();
    EXPECT_NE(manager.GetActionGroup(RoleId, GroupId), group);
    // Handed-out records outlive the cache.
    EXPECT_EQ(status->id, 1100);
    // A file without the group asked for answers none and stays cached.
    WriteAction(12008, R"(<role><animatorGroup><basicDefinition><mainDefin actorID="3"/></basicDefinition>)"
                       R"(</animatorGroup></role>)");
    EXPECT_EQ(manager.GetActionGroup(RoleId, 8), nullptr);
    EXPECT_TRUE(manager.IsCached(12008));

    // The contents are empty, unclosed and wrongly nested in turn. Keys are role id x 1000 + group
    // id, so 12005 is group 5 of role 12.
    const struct {
        std::int32_t key;
        std::string content;
        std::string log;
    } broken[] = {
        {12005, "", "LoadActionRole data is null, path == Data/RoleAction/role_12005.xml"},
        {12006, "<role><animatorGroup>", "LoadActionRole malformed file, path == Data/RoleAction/role_12006.xml"},
        {12007, "<role id=\"1\"><status></role>",
         "LoadActionRole malformed file, path == Data/RoleAction/role_12007.xml"},
    };

    for (const auto& c : broken) {
        WriteAction(c.key, c.content);
        Testing::LogWatch::Current().Expect(c.log);
        Testing::LogWatch::Current().Expect("GetActionRole() ERROR, role file not find, path=" +
                                            ActionManager::RoleActionPath(c.key));
        EXPECT_EQ(manager.GetActionGroup(RoleId, c.key - 12000), nullptr) << c.key;
        // A failed load is not cached, so this second call tries the file again and its message is
        // counted twice. Caching failures would leave the count at 1.
        EXPECT_EQ(manager.GetActionGroup(RoleId, c.key - 12000), nullptr) << c.key;
        EXPECT_EQ(Testing::LogWatch::Current().Count(c.log), 2) << c.key;
        EXPECT_FALSE(manager.IsCached(c.key));
    }
}

TEST_F(ActionDataTest, AnAbsurdlyDeepFileLoadsWithoutRecursing)
{
    constexpr int Depth = 200000;
    std::string xml = R"(<role id="12"><animatorGroup><basicDefinition><mainDefin actorID="3"/></basicDefinition>)"
                      R"(<status id="1100"><event type="2">)";
    // Each level adds 7 characters, 3 to open and 4 to close, so this makes room for 1,400,000
    // more.
    xml.reserve(xml.size() + Depth * 7);
    // Nests the elements inside the event, where a parser, loader or tree destructor using one
    // call per level would go 200,000 calls deep and could exhaust the stack.
    for (int i = 0; i < Depth; ++i) {
        xml += "<a>";
    }
    for (int i = 0; i < Depth; ++i) {
        xml += "</a>";
    }
    xml += "</event></status></animatorGroup></role>";
    WriteAction(12003, xml);
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    const auto group = ActionManager::Instance().GetActionGroup(RoleId, GroupId);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetActionData(1100)->eventList.size(), 1u);
}

} // namespace
