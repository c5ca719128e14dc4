/*
 * Checks how the objectives of a stage are read from text and judged against the state of a
 * battle. Semicolons split the text into entries and commas into fields, the first field being the
 * kind. Parse stores a text in the row of stage 7 and reads it back through ParseStage, while
 * other tests call the static creation functions directly. Context hands the fixture's turn,
 * skills, deaths and points to the objectives.
 */
#include "battle/combat/battle_skill.h"
#include "battle/combat/battle_target_system.h"
#include "combat_fixture.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/system_tables.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using A = EAttributeType;

class Objectives : public CombatTesting::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        PutRows(CSVStageTarget::kSpec, {TargetRow(1, "HP above {0}%", false), TargetRow(2, "within {0} turns", false),
                                        TargetRow(6, "{0}", false), TargetRow(1003, "points {0}", true)});
        PutRows(CSVRole::kSpec, {RoleRow(1003, "Mira")});
    }

    static std::vector<CellValue> TargetRow(int id, const std::string& text, bool showProcess)
    {
        auto row = Testing::EmptyRow(CSVStageTarget::kSpec);
        row[int(ECSVStageTarget::Id)] = id;
        row[int(ECSVStageTarget::StrDesc)] = text;
        row[int(ECSVStageTarget::ShowProcess)] = showProcess;
        return row;
    }

    static std::vector<CellValue> RoleRow(int id, const std::string& name)
    {
        auto row = Testing::EmptyRow(CSVRole::kSpec);
        row[int(ECSVRole::RoleID)] = id;
        row[int(ECSVRole::Name)] = name;
        return row;
    }

    void PutStage(int stageId, const std::string& objectives)
    {
        auto row = Testing::EmptyRow(CSVStage::kSpec);
        row[int(ECSVStage::StageId)] = stageId;
        row[int(ECSVStage::BattleTarget)] = objectives;
        PutRows(CSVStage::kSpec, {row});
        // Parse reuses stage 7 with new text inside one test, so the loaded tables are dropped
        // here; a stale row would give the earlier objectives.
        CSVManager::Instance().UnLoadALl();
    }

    BattleTargetSystem Parse(const std::string& objectives)
    {
        PutStage(7, objectives);
        BattleTargetSystem system(nullptr);
        system.ParseStage(7);
        return system;
    }

    std::shared_ptr<BattleMonster> Hero(int hp, int hpMax = 100) { return Monster({{A::HP, hp}, {A::HPMax, hpMax}}); }

    // The context points at the hero list, so that list must be a named object that outlives it.
    // The turn is copied, which is why the tests build a fresh context after changing it.
    BattleTargetContext Context(const ActorList& heroes)
    {
        BattleTargetContext context;
        context.heroes = &heroes;
        context.turnCount = turn;
        context.usedActiveSkills = &usedSkills;
        context.turnMonsterDieNum = &deaths;
        context.mapEventPoint = [this](std::int32_t id) { return points[id]; };
        return context;
    }

    int turn = 0;
    std::vector<std::shared_ptr<BattleSkill>> usedSkills;
    std::map<std::int32_t, std::int32_t> deaths;
    std::map<std::int32_t, std::int32_t> points;
};

TEST_F(Objectives, EachObjectiveTakesTheBitOfItsPlaceInTheText)
{
    auto system = Parse("1,80;2,5;6,0,1003");
    ASSERT_EQ(system.TargetList.size(), 3u);
    EXPECT_EQ(system.TargetList[0]->GetDes(), "HP above 80%");
    EXPECT_EQ(system.TargetList[2]->GetDes(), "没有Mira");
    auto hero = Hero(90);
    const ActorList heroes{hero.get()};
    // Both limits are tried at their edges. Turn 4 is within 5 and turn 5 is not; 90 of 100 HP
    // passes 80% and 90 - 11 = 79 fails, leaving only bit 2.
    turn = 4;
    EXPECT_EQ(system.GetCompleteMask(Context(heroes)), 0b111u);
    turn = 5;
    hero->ChangeHP(-11, nullptr, nullptr, false);
    EXPECT_EQ(system.GetCompleteMask(Context(heroes)), 0b100u);
    EXPECT_EQ(system.GetCompleteMask(), 0u) << "no stage manager runs";
}

TEST_F(Objectives, UnknownKindsMoveLaterBitsDownAndBadFieldsStopTheReading)
{
    // Kind 9 creates no objective, so the entry behind it moves to index 0 and takes bit 0 instead
    // of bit 1.
    auto skipped = Parse("9,1;3");
    ASSERT_EQ(skipped.TargetList.size(), 1u);
    auto hero = Hero(10);
    const ActorList heroes{hero.get()};
    EXPECT_EQ(skipped.GetCompleteMask(Context(heroes)), 0b1u);

    Testing::LogWatch::Current().Expect("战斗三星目标参数配置错误，StageId = 7");
    // The last semicolon leaves an empty entry that logs the error, yet the two objectives before
    // it stay. In the next text the reading stops at x, so the well-formed 2,5 behind it is lost.
    auto trailing = Parse("3;2,5;");
    EXPECT_EQ(trailing.TargetList.size(), 2u);
    Testing::LogWatch::Current().Expect("战斗三星目标参数配置错误，StageId = 7");
    EXPECT_EQ(Parse("3;x;2,5").TargetList.size(), 1u);

    Testing::LogWatch::Current().Expect("字符串是空的，请检查代码！");
    EXPECT_FALSE(BattleTargetSystem::CreateBattleTargetDataList(""));
    Testing::LogWatch::Current().Expect("战斗三星目标参数配置错误");
    // Unlike ParseStage, this function gives up the whole list on a bad field, even with a
    // readable entry before it.
    EXPECT_FALSE(BattleTargetSystem::CreateBattleTargetDataList("3;1,a"));
    Testing::LogWatch::Current().Expect("错误，请检查参数");
    EXPECT_FALSE(BattleTargetSystem::CreateBattleTargetData({}));
    Testing::LogWatch::Current().Expect("所需的数据不足， 数据量 = 1StageTarget中Id为1的数据量");
    EXPECT_TRUE(BattleTargetSystem::CreateBattleTargetData({1}));
}

TEST_F(Objectives, HeroHpComparesInSixtyFourBits)
{
    auto system = *BattleTargetSystem::CreateBattleTargetDataList("1,80");

    // The cases sit at 80% and one point below it. Scaled by 100, 1600000000 HP becomes
    // 160000000000, which a 32-bit int cannot hold.
    const struct {
        int hp, hpMax;
        bool complete;
    } cases[] = {{80, 100, true}, {79, 100, false}, {1600000000, 2000000000, true}, {1599999999, 2000000000, false}};

    for (const auto& c : cases) {
        auto hero = Hero(c.hp, c.hpMax);
        const ActorList heroes{hero.get()};
        EXPECT_EQ(system[0]->IsComplete(Context(heroes)), c.complete) << c.hp << " of " << c.hpMax;
    }
    const ActorList none;
    EXPECT_FALSE(system[0]->IsComplete(Context(none)));
}

TEST_F(Objectives, SkillObjectivesLatchTheirFailure)
{
    PutSkills({{.id = 1, .attackType = 1}, {.id = 2, .attackType = 2}});
    auto list = *BattleTargetSystem::CreateBattleTargetDataList("4;5");
    const ActorList heroes;
    EXPECT_EQ(list[0]->IsComplete(Context(heroes)), true);
    usedSkills.push_back(BattleSkill::CreateSkill(1, 1));
    EXPECT_TRUE(list[0]->IsComplete(Context(heroes))) << "a damage skill is not a heal";
    EXPECT_FALSE(list[1]->IsComplete(Context(heroes)));
    usedSkills.push_back(BattleSkill::CreateSkill(2, 1));
    EXPECT_FALSE(list[0]->IsComplete(Context(heroes)));
    // Emptying the list does not bring the objectives back, because each remembers its failure.
    // Kind 4 failed on the heal, kind 5 already on the damage skill.
    usedSkills.clear();
    EXPECT_FALSE(list[0]->IsComplete(Context(heroes)));
    EXPECT_FALSE(list[1]->IsComplete(Context(heroes)));
}

TEST_F(Objectives, MonsterDeathsAndMapEventPoints)
{
    auto list = *BattleTargetSystem::CreateBattleTargetDataList(
        "7,3;1003,4,0;1003,4,1;1003,4,2;1003,4,3;1003,4,4;1003,2,5;1003,0,5;1003,4,6");
    const ActorList heroes;
    deaths = {{1, 2}, {2, 3}};
    points[1003] = 4;
    // With 4 points against a wanted 4, comparisons 0 and 1 fail while 2, 3 and 4 hold. Comparison
    // 5 holds against 2 but fails against 0, and number 6 fails.
    const bool expected[] = {true, false, false, true, true, true, true, false, false};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->IsComplete(Context(heroes)), expected[i]) << i;
    }
    // GetDes gets no context, so its progress shows 0 although the event has 4 points.
    EXPECT_EQ(list[1]->GetDes(), "points 4(0/4)");
}

TEST_F(Objectives, TheThirtySecondObjectiveTakesTheTopBit)
{
    // Places 0 and 31 hold the met objective 3, while 2,0 fails because turn 0 is not below 0.
    // Bits 0 and 31 make 0x80000001; the unmet entry at place 32 must leave the mask unchanged.
    std::string text = "3";
    for (int i = 1; i < 33; ++i) {
        text += i == 31 ? ";3" : ";2,0";
    }
    auto system = Parse(text);
    ASSERT_EQ(system.TargetList.size(), 33u);
    auto hero = Hero(10);
    const ActorList heroes{hero.get()};
    EXPECT_EQ(system.GetCompleteMask(Context(heroes)), 0x80000001u);
}

} // namespace
