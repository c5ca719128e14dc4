/*
 * Checks how battle attributes are stored, modified and clamped, and how monsters and heroes get
 * them from config tables or a fight record. The first tests set values by hand or call the growth
 * formula directly. The later ones use a fixture that writes small tables whose ids refer to one
 * another, then load monster 501 and hero 11 through them. Log messages a test provokes are
 * announced to the log watch before the call that writes them. The last test follows monster 501
 * on to a complete actor on a stand point.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor_fixture.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/buff.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/skill_table.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"
#include "protocol/Fight.pb.h"
#include "support/game_folders.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Gives the integer key for modifier calls and the record's attribute map. An attribute's four
// modifiers sit at the ids right after its own.
constexpr std::int32_t Id(EAttributeType type)
{
    return static_cast<std::int32_t>(type);
}

TEST(ActorData, InBattleValueAppliesTheFourModifiersInOrderAndTruncates)
{
    const struct {
        const char* name;
        // m1 and m3 are flat amounts; m2 and m4 are rates in ten-thousandths added to 10000, so
        // 1500 means x 11500 / 10000. The last row expects 4000000000 - 4294967296 = -294967296.
        std::int32_t base, m1, m2, m3, m4, expected;
    } cases[] = {
        // ((1000 + 200) x 11500 / 10000 - 50) x 8000 / 10000 = (1380 - 50) x 0.8 = 1064
        {"all four", 1000, 200, 1500, -50, -2000, 1064},
        // -7 x 15000 / 10000 = -10.5, truncated toward zero
        {"negative base", -7, 0, 5000, 0, 0, -10},
        {"no modifiers", 1234, 0, 0, 0, 0, 1234},
        // 999 x 10001 / 10000 = 999.0999 -> 999, then + 1
        {"small rate truncates", 999, 0, 1, 1, 0, 1000},
        // 64-bit product: 2 000 000 000 x 20000 / 10000 = 4e9 narrows to 32 bits
        {"large product", 2000000000, 0, 10000, 0, 0, static_cast<std::int32_t>(std::int64_t(4000000000))},
    };

    for (const auto& c : cases) {
        ActorDataBase data(1, 1);
        data.DirectSetAttribute(EAttributeType::Atk, c.base);
        data.SetBattlePowerValue(Id(EAttributeType::Atk) + 1, c.m1);
        data.SetBattlePowerValue(Id(EAttributeType::Atk) + 2, c.m2);
        data.SetBattlePowerValue(Id(EAttributeType::Atk) + 3, c.m3);
        data.SetOnceBattlePowerValue(Id(EAttributeType::Atk) + 4, c.m4);
        EXPECT_EQ(data.GetAttributeValue(EAttributeType::Atk), c.expected) << c.name;
    }
}

TEST(ActorData, ModifierSumsAcrossBothMapsAndIgnoresIdsBelowOne)
{
    ActorDataBase data(1, 1);
    data.DirectSetAttribute(EAttributeType::Def, 100);
    data.SetBattlePowerValue(2012, 300);
    // Values under the same id add up. Had this one replaced the first, the rate would be -300 and
    // Def would read 100 x 9700 / 10000 = 97.
    data.SetBattlePowerValue(2012, -300);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Def), 100) << "a rate summing to 0 is skipped";
    data.SetBattlePowerValue(2011, 10);
    // The id now has 10 in the lasting map and 5 in the once map, read together as 15. Clearing
    // the once map takes away just the 5.
    data.SetOnceBattlePowerValue(2011, 5);
    EXPECT_EQ(data.GetBattlePowerValue(2011), 15);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Def), 115);
    data.ClearOnceBattlePowerValue();
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Def), 110);
    data.SetBattlePowerValue(0, 500);
    data.SetBattlePowerValue(-1, 500);
    EXPECT_EQ(data.GetBattlePowerValue(0), 0);
    EXPECT_EQ(data.GetBattlePowerValue(-1), 0);
}

TEST(ActorData, HpIsReadAsStoredAndUnknownIdsReadZeroWithAWarning)
{
    ActorDataBase data(1, 1);
    data.DirectSetAttribute(EAttributeType::HPMax, 1000);
    data.DirectSetAttribute(EAttributeType::HP, 800);
    // 1011 to 1014 are the modifier ids of HP. If they applied as they do for Atk, HP would read
    // ((800 + 5000) x 15000 / 10000 + 5000) x 15000 / 10000 = 20550.
    for (std::int32_t modifier = 1011; modifier <= 1014; ++modifier) {
        data.SetBattlePowerValue(modifier, 5000);
    }
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HP), 800);

    // The 77 is stored, but a read of an id it does not know answers 0, so storing a value is not
    // enough to make an attribute readable.
    data.DirectSetAttribute(static_cast<EAttributeType>(2001), 77);
    Testing::LogWatch::Current().Expect("attrType = 2001", Engine::LogChannel::Warning);
    EXPECT_EQ(data.GetAttributeValue(static_cast<EAttributeType>(2001)), 0);
}

TEST(ActorData, HpChangesClampAsTheyGo)
{
    const struct {
        // The ceiling is HPMax after its modifiers: 2000 with a rate of -5000 is 2000 x 5000 /
        // 10000 = 1000.
        std::int32_t hp, hpMaxBase, hpMaxRate, delta, expected;
    } cases[] = {
        {900, 1000, 0, 500, 1000},
        {900, 1000, 0, -1500, 0},
        {900, 1000, 0, 0, 900},
        // A buff lowered HPMax to 1000 below the stored 1200: a rise clamps, a fall does not.
        {1200, 2000, -5000, 1, 1000},
        {1200, 2000, -5000, -1, 1199},
        // The sum is taken in 64 bits, so a huge rise cannot wrap below the maximum.
        {2000000000, 2147483647, 0, 2000000000, 2147483647},
    };

    for (const auto& c : cases) {
        ActorDataBase data(1, 1);
        data.DirectSetAttribute(EAttributeType::HPMax, c.hpMaxBase);
        data.SetBattlePowerValue(1022, c.hpMaxRate);
        // HP is written directly because SetBaseAttributeValue would clamp it, and the rows that
        // start at 1200 above a ceiling of 1000 could not be set up.
        data.DirectSetAttribute(EAttributeType::HP, c.hp);
        data.ChangeHP(c.delta);
        EXPECT_EQ(data.GetBaseAttributeValue(EAttributeType::HP), c.expected) << c.hp << " + " << c.delta;
    }

    ActorDataBase data(1, 1);
    // HPMax has to be in place first, as it is the ceiling for HP: 900 is cut to 500, and -3 is
    // raised to 0.
    data.DirectSetAttribute(EAttributeType::HPMax, 500);
    data.SetBaseAttributeValue(EAttributeType::HP, 900);
    EXPECT_EQ(data.GetBaseAttributeValue(EAttributeType::HP), 500);
    data.SetBaseAttributeValue(EAttributeType::HP, -3);
    EXPECT_EQ(data.GetBaseAttributeValue(EAttributeType::HP), 0);
    data.SetBaseAttributeValue(EAttributeType::Atk, -3);
    EXPECT_EQ(data.GetBaseAttributeValue(EAttributeType::Atk), -3) << "only HP is clamped";
}

TEST(ActorData, MonsterGrowthRoundsTheProductToSinglePrecision)
{
    const struct {
        // growth is a percentage: 1000 x 150 / 100 = 1500. The fraction is cut toward zero, so -7
        // x 150 / 100 = -10.5 gives -10, not -11.
        std::int32_t base, growth, expected;
    } cases[] = {
        {1000, 150, 1500},
        {333, 33, 109}, // 10989 / 100 = 109.89
        // 16777217 x 100 rounds to 1677721728 as a float (steps of 128 there); / 100 is 16777217.28, whose
        // nearest float (steps of 2) is 16777218, where the exact integer answer is 16777217.
        {16777217, 100, 16777218},
        {-7, 150, -10},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(BattleMonsterData::GrowValue(c.base, c.growth), c.expected) << c.base << " x " << c.growth;
    }
}

// Fixture with one hero, one monster and the rows they depend on. Both name action model 7, which
// leads to role 31, group 2 and weapon 5. The monster also names growth group 3, whose rows are
// picked by level.
class ActorDataTables : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        folders.Connect();
        // The table manager is reached through one shared instance, so rows loaded by an earlier
        // test are dropped before new text is written.
        CSVManager::Instance().UnLoadALl();
        folders.WriteTable(CSVActionModel::kSpec, "Id,RoleId,GroupId,WeaponId\n7,31,2,5\n");
        folders.WriteTable(
            CSVHero::kSpec,
            "HeroId,RoleID,Name,Title,PinYin,Desc,HeroType,Grade,LittleIcon,BigIcon,LittleBg,BigBg,CounterType,"
            "BasicStar,LevelMax,AwakeMax,SkeletonAssetId,ActionModelId,AssetId,AiId,AttackSkill,ActiveSkill,"
            "PassiveSkill,OtherSkill,ActiveSkillAiId\n"
            "11,4,Hero,,,,1,1,,0,0,0,2,1,60,5,0,7,900,21,0,0,0,,22\n");
        // Hero 11 has a row for level 1 only. A fight record of level 3 still loads, as it brings
        // its own attributes.
        folders.WriteTable(CSVHeroLevel::kSpec, "HeroId,RoleLv,StarLimit,LvUpExp,Hp,Atk,Def,CritProbability,CritHurt,"
                                                "HitProbability,ResistEffect,SwallowExp,SwallowCoin\n"
                                                "11,1,1,0,3000,400,200,1000,15000,500,600,0,0\n");
        folders.WriteTable(
            CSVMonster::kSpec,
            "MonsterId,MonsterName,MonsterShortDescription,ActionModelId,AssetId,Type,GrowGroupId,CounterType,Hp,Atk,"
            "Def,CritProbability,CritHurt,HitProbability,ResistEffect,Ai,Skill,AiSearch,AiPriority,IsShowHP,IconId,"
            "DialogGroupID,HasShadow,HpBarNum,InitBuff\n"
            "501,Slime,,7,0,0,3,1,1000,100,50,100,12000,0,0,41,,false,5,true,0,0,true,1,8|9\n");
        // The first three growth columns are percentages; the last four are added to the monster's
        // value. The level 0 row, with 100 and 0 throughout, leaves the monster's numbers as they
        // are.
        folders.WriteTable(CSVMonsterLevel::kSpec, "GrowGroupID,StageLv,HpGrowth,AtkGrowth,DefGrowth,"
                                                   "CritProbabilityGrowth,CritHurtGrowth,HitProbabilityGrowth,"
                                                   "ResistEffectGrowth\n"
                                                   "3,4,150,120,110,10,20,30,40\n"
                                                   "3,0,100,100,100,0,0,0,0\n");
        // Skills 51 (active, level 2), 52 (attack) and 53 (passive); every other column empty.
        std::string skills;
        for (const ColumnSpec& column : CSVSkill::kSpec.columns) {
            skills += (skills.empty() ? "" : ",") + std::string(column.name);
        }
        for (const auto& [id, level, type] : {std::tuple{51, 2, 2}, std::tuple{52, 1, 1}, std::tuple{53, 1, 4}}) {
            skills += "\n";
            for (std::size_t i = 0; i < CSVSkill::kSpec.columns.size(); ++i) {
                const std::string_view name = CSVSkill::kSpec.columns[i].name;
                // The comma depends on the index, not on whether the text so far is empty: empty
                // cells must still be separated, and each row starts after a line break.
                skills += i == 0 ? "" : ",";
                skills += name == "SkillId"     ? std::to_string(id)
                          : name == "Level"     ? std::to_string(level)
                          : name == "SkillType" ? std::to_string(type)
                                                : std::string();
            }
        }
        folders.WriteTable(CSVSkill::kSpec, skills + "\n");
    }

    void TearDown() override
    {
        CSVManager::Instance().UnLoadALl();
        ActorTest::TearDown();
    }

    Testing::GameFolders folders;
};

TEST_F(ActorDataTables, MonsterTakesItsRowGrownToTheLevel)
{
    BattleMonsterData data(3, 2);
    data.InitMonsterData(501, 4);
    EXPECT_EQ(data.ActorType, EActorType::Monster);
    EXPECT_EQ(data.TableId, 501);
    // Base x percentage / 100: HP 1000 x 150 / 100 = 1500, Atk 100 x 120 / 100 = 120, Def 50 x 110
    // / 100 = 55. HP starts at the grown maximum.
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HPMax), 1500);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HP), 1500);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Atk), 120);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Def), 55);
    // These four grow by addition: 100 + 10, 12000 + 20, 0 + 30 and 0 + 40.
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::CritProbability), 110);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::CritHurt), 12020);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HitProbability), 30);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::ResistEffect), 40);
    EXPECT_EQ(data.ModelId, 0) << "no model, so that the factory test needs no assets";
    EXPECT_EQ(data.AiId, 41);
    EXPECT_EQ(data.AiPriority, 5);
    EXPECT_FALSE(data.IsAiCanSearch());
    EXPECT_TRUE(data.HasShadow);
    EXPECT_EQ(data.BuffList, (std::vector<std::int32_t>{8, 9}));
    EXPECT_EQ(data.ActionRoleId, 31);
    EXPECT_EQ(data.ActionRoleGroupId, 2);
    EXPECT_EQ(data.WeaponId, 5);
}

TEST_F(ActorDataTables, MissingMonsterRowsLogAndLeaveTheDataEmpty)
{
    auto& log = Testing::LogWatch::Current();
    log.Expect("MonsterLevel");
    log.Expect("InitMonsterData, _MonsterLevelData == null, GrowGroupId=3, level=9");
    BattleMonsterData data(3, 2);
    data.InitMonsterData(501, 9);
    // Row 501 exists and just its growth row for level 9 is missing, yet nothing of the monster is
    // kept. A caller never sees a half-filled object with base values that were not grown.
    EXPECT_EQ(data.TableId, 0);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HPMax), 0);

    log.Expect("Monster");
    log.Expect("InitMonsterData, _table == null, _table_id=502, level=4");
    data.InitMonsterData(502, 4);
}

TEST_F(ActorDataTables, HeroFromTheTablesHasAttributesButNoSkillsOrBuffs)
{
    BattleHeroData data(100, 0);
    data.InitHeroData(11, 1);
    EXPECT_EQ(data.ActorType, EActorType::Hero);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HP), 3000);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HPMax), 3000);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Atk), 400);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::ResistEffect), 600);
    EXPECT_EQ(data.AiId, 21);
    EXPECT_EQ(data.ActiveSkillAiId, 22);
    // The hero table has no priority column, so the 100 comes from the code, while a monster reads
    // its priority from its row.
    EXPECT_EQ(data.AiPriority, 100);
    // RoleId is the hero row's own 4; ActionRoleId comes through action model 7 and is 31. The two
    // are not interchangeable.
    EXPECT_EQ(data.RoleId, 4);
    EXPECT_EQ(data.ModelId, 900);
    EXPECT_EQ(data.ActionRoleId, 31);
    EXPECT_TRUE(data.BuffList.empty());
    EXPECT_TRUE(data.SkillList.empty());
}

// A protobuf map has no defined iteration order, so HP may be met before HPMax. The clamp has to
// use the record's HPMax either way: 9000 becomes 2500.
TEST_F(ActorDataTables, FightRecordClampsHpToHpMaxWhateverTheOrder)
{
    Proto::FightHero record;
    record.set_heroid(11);
    record.set_level(3);
    (*record.mutable_attrs())[Id(EAttributeType::HP)] = 9000;
    (*record.mutable_attrs())[Id(EAttributeType::HPMax)] = 2500;
    (*record.mutable_attrs())[Id(EAttributeType::Atk)] = 321;
    record.add_extrabuffids(6);
    record.add_extrabuffids(6);
    record.mutable_activeskill()->set_skillid(51);
    record.mutable_activeskill()->set_skilllevel(2);

    BattleHeroData data(7, 1);
    EXPECT_TRUE(data.InitHeroData(record));
    EXPECT_EQ(data.Level, 3);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::HP), 2500);
    EXPECT_EQ(data.GetAttributeValue(EAttributeType::Atk), 321);
    // The record names buff 6 twice, and both entries are kept rather than merged.
    EXPECT_EQ(data.BuffList, (std::vector<std::int32_t>{6, 6}));
    EXPECT_EQ(data.AiPriority, 100);
}

TEST_F(ActorDataTables, FightRecordCreatesItsSkillsAndLogsEveryOneThatHasNoRow)
{
    Proto::FightHero record;
    record.set_heroid(11);
    (*record.mutable_attrs())[Id(EAttributeType::HPMax)] = 2500;
    record.mutable_activeskill()->set_skillid(51);
    record.mutable_activeskill()->set_skilllevel(2);
    // 99 has no row and sits between two skills that do, so a loader that stopped at the first gap
    // would lose 52.
    for (const int id : {53, 99, 52}) {
        Proto::FightSkill& skill = *record.add_otherskills();
        skill.set_skillid(id);
        skill.set_skilllevel(1);
    }
    auto& log = Testing::LogWatch::Current();
    log.Expect("Skill 表 key1 99 key2 1 出错了");
    log.Expect("找不到技能！skillId = 99");
    BattleHeroData data(7, 1);
    EXPECT_TRUE(data.InitHeroData(record));
    ASSERT_NE(data.ActiveSkill, nullptr);
    EXPECT_EQ(data.ActiveSkill->SkillID(), 51);
    EXPECT_EQ(data.ActiveSkill->Level, 2);
    std::vector<std::int32_t> others;
    for (const auto& skill : data.SkillList) {
        others.push_back(skill->SkillID());
    }
    EXPECT_EQ(others, (std::vector<std::int32_t>{53, 52})) << "in the record's order, without the missing one";
    // Counted before the second record is loaded, since that one still holds skill 99 and would
    // log it again.
    EXPECT_EQ(log.Count("找不到技能！skillId = 99"), 1);

    // A record without an active skill still asks for one: skill 0, which no row holds.
    record.clear_activeskill();
    // Reading an unset protobuf message gives its default instance, so skill id and level are both
    // 0. The load still succeeds and leaves ActiveSkill null, which users of the data have to
    // check.
    log.Expect("Skill 表 key1 0 key2 0 出错了");
    log.Expect("找不到技能！skillId = 0");
    BattleHeroData without(8, 1);
    EXPECT_TRUE(without.InitHeroData(record));
    EXPECT_EQ(without.ActiveSkill, nullptr);
    EXPECT_EQ(without.SkillList.size(), 2u);
    EXPECT_EQ(log.Count("找不到技能！skillId = 0"), 1);
}

TEST_F(ActorDataTables, FightRecordWithoutHpMaxIsRefused)
{
    Proto::FightHero record;
    record.set_heroid(11);
    (*record.mutable_attrs())[Id(EAttributeType::HP)] = 900;
    Testing::LogWatch::Current().Expect("has no HPMax");
    BattleHeroData data(7, 1);
    // Without HPMax there is no ceiling to hold HP to, so the record is refused and the 900 is not
    // stored.
    EXPECT_FALSE(data.InitHeroData(record));
    EXPECT_EQ(data.GetBaseAttributeValue(EAttributeType::HP), 0);

    Proto::FightHero unknown;
    unknown.set_heroid(12);
    Testing::LogWatch::Current().Expect("Hero");
    Testing::LogWatch::Current().Expect("_hero_table == null, id=12 level=0");
    EXPECT_FALSE(BattleHeroData(8, 1).InitHeroData(unknown));
}

/// Buff rows of the given ids in table text, with a life of 3 turns and every other column empty or 0.
std::string PlainBuffRows(const std::vector<int>& ids)
{
    std::string header;
    for (const ColumnSpec& column : CSVBuff::kSpec.columns) {
        header += (header.empty() ? "" : ",") + std::string(column.name);
    }
    std::string text = header + "\n";
    for (const int id : ids) {
        std::string line;
        for (const ColumnSpec& column : CSVBuff::kSpec.columns) {
            const std::string_view name = column.name;
            std::string cell;
            if (name == "BuffId") {
                cell = std::to_string(id);
            } else if (name == "LiveTurnCount") {
                cell = "3";
            } else if (column.type == ColumnType::Int || column.type == ColumnType::Byte ||
                       column.type == ColumnType::Bool) {
                cell = "0";
            }
            // A cell may be empty, so the comma is tied to the BuffId column instead, which has to
            // be the first one in the spec.
            line += (name == "BuffId" ? "" : ",") + cell;
        }
        text += line + "\n";
    }
    return text;
}

TEST_F(ActorDataTables, BattleMonsterStandsOnItsPointWithoutShadow)
{
    folders.WriteTable(CSVBuff::kSpec, PlainBuffRows({8, 9}));
    MapRoomLogicData logic(1);
    auto point = std::make_shared<MapRoomDataForStandPoint>();
    // The factory finds the point by this id, not by its place in the list, where it has index 0.
    // The actor takes its team from the point.
    point->SetXMLID(3);
    point->TeamID = 2;
    logic.TotalStandPointList.push_back(point);
    // The row names AI tree 41, which no file holds.
    Testing::LogWatch::Current().Expect("无法加载AI行为树，ID=41");

    // The row's action file is not packaged here: the actor has no action group.
    Testing::LogWatch::Current().Expect("LoadActionRole data is null, path == Data/RoleAction/role_31002.xml");
    // Neither the missing AI tree nor the missing action file stops the creation. The file name
    // joins role 31 and group 2 as 31002.
    Testing::LogWatch::Current().Expect("GetActionRole() ERROR, role file not find");
    const std::shared_ptr<BaseActor> actor =
        ActorFactory::Instance().CreateBattleMonsterOn(logic, nullptr, 501, 3, false);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->ActorType, EActorType::Monster);
    EXPECT_EQ(actor->TeamId, 2);
    EXPECT_EQ(actor->Forward(), VInt3(0, 0, 1000)) << "face angle 0";
    EXPECT_EQ(actor->MapData().get(), point.get());
    EXPECT_EQ(actor->AgentShadow, nullptr) << "monsters get no shadow even when their row asks for one";
    EXPECT_EQ(actor->Data->BuffList, (std::vector<std::int32_t>{8, 9}));
    ASSERT_NE(actor->AgentBuff, nullptr);
    ASSERT_EQ(actor->AgentBuff->GetAllBuffList().size(), 2u) << "the initial buffs, with no source";
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList()[1]->BuffID(), 9);
    EXPECT_EQ(actor->AgentBuff->GetAllBuffList()[1]->FromActor(), nullptr);
    // Growth group 3 at level 0 gives 1000 x 100 / 100 = 1000.
    EXPECT_EQ(actor->MaxHP(), 1000) << "level 0 without stage data";

    // No point has id 4, so the factory logs that and returns null instead of an actor without a
    // place.
    Testing::LogWatch::Current().Expect("CreateBattleMonster出错，找不到站位点！id=4");
    EXPECT_EQ(ActorFactory::Instance().CreateBattleMonsterOn(logic, nullptr, 501, 4, false), nullptr);
}

} // namespace
