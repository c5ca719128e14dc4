/*
 * Checks how table rows are found, built, cached and dropped. The first tests pin how ids pack
 * into one 64-bit key and which paths a table may be read from; the rest write rows to a table
 * file, look them up through the row classes, unload, and look up again. ReadsOf counts file
 * reads, which tells a fresh load from an answer out of memory. Where a lookup is meant to log a
 * failure, the text is announced to LogWatch before the call. The tables live behind static
 * access, so a test that rewrites a loaded table follows with an unload or a forced read.
 */
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/setting_key.h"
#include "support/log_watch.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kTwoPow32 = 1ull << 32;
constexpr std::uint64_t kTwoPow48 = 1ull << 48;

TEST(TableKeys, Packing)
{
    // One id is the key itself, and a negative one gives 0. Two ids take 32 bits each with the
    // first in the low half. Three take 32, 16 and 16 bits from the low end, and four take 16
    // each. A negative id keeps its bits inside its own field: the -1 in {1, -1, 0} becomes 65535
    // and leaves the third field at 0, where plain sign extension would spill over into it.
    const struct {
        std::vector<int> keys;
        std::uint64_t key;
    } cases[] = {
        {{-5}, 0},
        {{7}, 7},
        {{1, 2}, 2 * kTwoPow32 + 1},
        {{-1, 0}, kTwoPow32 - 1},
        {{0, -1}, (kTwoPow32 - 1) * kTwoPow32},
        {{1001, 5}, 21474837481ull},
        {{1, 2, 3}, 3 * kTwoPow48 + 2 * kTwoPow32 + 1},
        {{1, -1, 0}, 65535 * kTwoPow32 + 1},
        {{1, 2, 3, 4}, 4 * kTwoPow48 + 3 * kTwoPow32 + 2 * 65536 + 1},
        {{-1, 0, 0, 0}, 65535},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(CSVHelper::GetKey(c.keys), c.key) << c.keys.size() << " keys, first " << c.keys[0];
    }
    // The narrow fields hold signed 16-bit values. 40000 would fit an unsigned field but still
    // throws, as does -32769, because a truncated id could produce the key of another row.
    EXPECT_THROW(CSVHelper::GetKey(1, 40000, 0), std::overflow_error);
    EXPECT_THROW(CSVHelper::GetKey(0, 0, 0, -32769), std::overflow_error);
    // Too many ids is not an overflow: the call logs and returns 0, the same key that a single
    // negative id gives.
    Testing::LogWatch::Current().Expect("不支持5个key");
    EXPECT_EQ(CSVHelper::GetKey(1, 2, 3, 4, 5), 0u);
}

TEST(TableKeys, PathsThatLeaveTheContentFolderReadNothing)
{
    EXPECT_EQ(CSVHelper::Combine("Skill.bytes"), "Data/Table/Skill.bytes");
    // The first path starts with the right folder and then climbs out of it, so comparing the
    // prefix alone would let it through. The others are an absolute path and one written with
    // backslashes.
    for (const char* path : {"Data/Table/../../secret.bytes", "/etc/passwd", "Data\\Table\\x.bytes"}) {
        Testing::LogWatch::Current().Expect("Refused table path");
        EXPECT_FALSE(CSVHelper::GetBytes(path)) << path;
    }
}

class TableRegistry : public Testing::TableFixture {
protected:
    // Adds one row and writes the whole table again from every row gathered so far, so two calls
    // leave two rows in the file.
    void PutSkill(int skillId, int level, std::string name, int coolDown)
    {
        std::vector<CellValue> row = Testing::EmptyRow(CSVSkill::kSpec);
        row[int(ECSVSkill::SkillId)] = skillId;
        row[int(ECSVSkill::Level)] = level;
        row[int(ECSVSkill::Name)] = std::move(name);
        row[int(ECSVSkill::CoolDown)] = coolDown;
        skillRows.push_back(std::move(row));
        PutRows(CSVSkill::kSpec, skillRows);
    }

    // Kept between calls of PutSkill; a test that wants to replace a row instead of adding one
    // clears this first.
    std::vector<std::vector<CellValue>> skillRows;
};

TEST_F(TableRegistry, MissingFileIsReadAgainUntilItExists)
{
    EXPECT_FALSE(CSVManager::Instance().GetCSVTable("Skill"));
    EXPECT_FALSE(CSVManager::Instance().GetCSVTable("Skill"));
    // A failed load is not remembered, so each request tries the file again. That lets a table
    // which appears later be picked up without an unload.
    EXPECT_EQ(ReadsOf("Skill"), 2);

    Testing::LogWatch::Current().Expect("Skill 表 key1 1001 key2 1 出错了");
    EXPECT_FALSE(CSVSkill::GetSkill(1001, 1));
    // A missing table still yields a map, only an empty one, so the result can be used without a
    // null check here.
    EXPECT_TRUE(CSVSkill::GetAllDic(false)->empty());

    PutSkill(1001, 1, "Fire", 500);
    EXPECT_TRUE(CSVManager::Instance().GetCSVTable("Skill"));
    EXPECT_TRUE(CSVManager::Instance().GetCSVTable("Skill"));
    // Taken after the table is in memory, so the lookup below must leave the count unchanged.
    const int readsWhenLoaded = ReadsOf("Skill");
    ASSERT_TRUE(CSVSkill::GetSkill(1001, 1));
    EXPECT_EQ(ReadsOf("Skill"), readsWhenLoaded);

    CSVManager::Instance().UnLoadALl();
    EXPECT_TRUE(CSVSkill::GetSkill(1001, 1));
    // Unloading reads nothing by itself; the next lookup brings the table back with exactly one
    // read.
    EXPECT_EQ(ReadsOf("Skill"), readsWhenLoaded + 1);
}

TEST_F(TableRegistry, LookupGivesNewRowsUntilTheCacheIsFilled)
{
    PutSkill(1001, 1, "Fire", 500);
    PutSkill(1002, 1, "Ice", 600);
    // Both rows are held at the same time, so different pointers mean that two separate objects
    // were built from the same data.
    const auto first = CSVSkill::GetSkill(1001, 1);
    const auto second = CSVSkill::GetSkill(1001, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->CoolDown(), 500);
    // Level 1 sits in the high word and skill 1001 in the low one, so this raw key names the same
    // row as GetSkill(1001, 1).
    EXPECT_EQ(CSVSkill::Get(kTwoPow32 + 1001, true)->CoolDown(), 500);

    // Passing false builds a map for this caller alone. Nothing is stored, so the next call gives
    // another map and single lookups still build new rows.
    const auto listed = CSVSkill::GetAllDic(false);
    EXPECT_EQ(listed->size(), 2u);
    EXPECT_NE(CSVSkill::GetAllDic(false), listed);
    EXPECT_NE(CSVSkill::GetSkill(1001, 1), CSVSkill::GetSkill(1001, 1));

    // Passing true stores the map. From here on even a call with false returns it, and single
    // lookups share its row objects.
    const auto cached = CSVSkill::GetAllDic(true);
    EXPECT_EQ(CSVSkill::GetAllDic(false), cached);
    EXPECT_EQ(CSVSkill::GetSkill(1001, 1), CSVSkill::GetSkill(1001, 1));
    std::vector<int> order;
    for (const auto& [key, row] : *cached) {
        order.push_back(row->SkillId());
    }
    EXPECT_EQ(order, (std::vector<int>{1001, 1002}));

    Testing::LogWatch::Current().Expect("Skill 表 key1 1003 key2 1 出错了");
    EXPECT_FALSE(CSVSkill::GetSkill(1003, 1));
    EXPECT_FALSE(CSVSkill::Get(CSVHelper::GetKey(1003, 1), true));
    // Only GetSkill mentions the id 1003. The lookup by packed key, 4294968299, adds no further
    // line with that text.
    EXPECT_EQ(Testing::LogWatch::Current().Count("1003"), 1);
}

TEST_F(TableRegistry, ReloadGivesNewValuesWhileHeldRowsStayReadable)
{
    PutSkill(1001, 1, "Fire", 500);
    const auto held = CSVSkill::GetSkill(1001, 1);
    const auto heldAll = CSVSkill::GetAllDic(true);
    ASSERT_TRUE(held);

    skillRows.clear();
    PutSkill(1001, 1, "Storm", 900);
    // The file already holds the new values here, so whatever is loaded after the unload must show
    // them.
    CSVManager::Instance().UnLoadALl();

    const auto fresh = CSVSkill::GetSkill(1001, 1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Name(), "Storm");
    EXPECT_EQ(fresh->CoolDown(), 900);
    EXPECT_EQ(held->Name(), "Fire");
    // Reading by column index must work after the unload too, so a held row may not depend on the
    // table staying loaded.
    EXPECT_EQ(held->ReadInt(int(ECSVSkill::CoolDown)), 500);
    EXPECT_EQ(held->ReadString(int(ECSVSkill::Name)), "Fire");
    EXPECT_EQ(heldAll->size(), 1u);
}

TEST_F(TableRegistry, ForceGetNewAllDicNeverAnswersFromTheOldCache)
{
    PutSkill(1001, 1, "Fire", 500);
    // Fills the cache with the value 500, so that a stale answer below would be noticed.
    CSVSkill::GetAllDic(true);
    skillRows.clear();
    PutSkill(1001, 1, "Fire", 700);
    const auto rows = CSVSkill::ForceGetNewAllDic();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->begin()->second->CoolDown(), 700);
    // The forced read also replaces what single lookups see, not just the map it returns.
    EXPECT_EQ(CSVSkill::GetSkill(1001, 1)->CoolDown(), 700);
}

TEST_F(TableRegistry, UnloadWithoutRemovalLeavesNoRowsAndRegistersAgain)
{
    PutSkill(1001, 1, "Fire", 500);
    ASSERT_TRUE(CSVSkill::GetSkill(1001, 1));
    // With false the rows go but the table stays registered as loaded. Lookups then find nothing
    // and do not go back to the file, although the row is still there.
    CSVSkill::UnLoad(false);
    Testing::LogWatch::Current().Expect("Skill 表 key1 1001 key2 1 出错了");
    EXPECT_FALSE(CSVSkill::GetSkill(1001, 1));
    EXPECT_TRUE(CSVSkill::GetAllDic(false)->empty());

    CSVManager::Instance().UnLoadALl();
    EXPECT_TRUE(CSVSkill::GetSkill(1001, 1));

    // With true the registration goes as well, so the next lookup loads the table again with one
    // read.
    CSVSkill::UnLoad(true);
    const int reads = ReadsOf("Skill");
    EXPECT_TRUE(CSVSkill::GetSkill(1001, 1));
    EXPECT_EQ(ReadsOf("Skill"), reads + 1);
}

TEST_F(TableRegistry, RawRowsByNameAndUnloadByName)
{
    PutSkill(1001, 2, "Fire", 500);
    const int keys[] = {1001, 2};
    // The ids arrive as an array and are packed in order, 1001 low and 2 high, matching
    // GetSkill(1001, 2).
    const auto raw = CSVManager::Instance().GetBytesData("Skill", keys);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->ReadInt(int(ECSVSkill::CoolDown)), 500);
    const int fiveKeys[] = {1, 2, 3, 4, 5};
    Testing::LogWatch::Current().Expect("不支持5个key");
    EXPECT_FALSE(CSVManager::Instance().GetBytesData("Skill", fiveKeys));
    EXPECT_FALSE(CSVManager::Instance().GetBytesData("NoSuchTable", keys));

    const auto held = CSVSkill::GetSkill(1001, 2);
    const int reads = ReadsOf("Skill");
    // Unloading by name costs one new read for the next lookup, while the typed row and the raw
    // row taken earlier stay readable.
    CSVManager::Instance().UnLoadData("Skill");
    EXPECT_TRUE(CSVSkill::GetSkill(1001, 2));
    EXPECT_EQ(ReadsOf("Skill"), reads + 1);
    EXPECT_EQ(held->ReadInt(int(ECSVSkill::CoolDown)), 500);
    EXPECT_EQ(raw->ReadString(int(ECSVSkill::Name)), "Fire");
}

TEST_F(TableRegistry, RowThatFailsToDecodeIsLoggedAndMissing)
{
    // A Text row whose text claims more bytes than the row has.
    Put("Text", {0x01, 0, 0, 0, 0x02, 0, 0,    0, 0x00, 0x01, 0x03, 0x00, 0x02, 0x06, 0x05, 0,
                 0,    0, 0, 0, 0,    0, 0x06, 0, 0,    0,    0x02, 0x05, 0x09, 0,    0,    0});
    Testing::LogWatch::Current().Expect("Text表 解析出错");
    Testing::LogWatch::Current().Expect("Text 表 key 5 出错了");
    EXPECT_FALSE(CSVText::GetText(5));
    // The broken row keeps its place in the map with a null value, so code that walks the rows has
    // to check each one.
    const auto all = CSVText::GetAllDic(false);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_FALSE(all->begin()->second);
}

TEST_F(TableRegistry, HeroLevelOfHeroAndLevelUsesBothWords)
{
    std::vector<CellValue> row = Testing::EmptyRow(CSVHeroLevel::kSpec);
    row[int(ECSVHeroLevel::HeroId)] = 1001;
    row[int(ECSVHeroLevel::RoleLv)] = 5;
    row[int(ECSVHeroLevel::Hp)] = 4200;
    PutRows(CSVHeroLevel::kSpec, {row});
    // The hero id goes in the low word and the level in the high one: 5 * 4294967296 + 1001 =
    // 21474837481.
    ASSERT_TRUE(CSVHeroLevel::Instance().Get(21474837481ull, true));
    const auto level = CSVHeroLevel::GetHeroLevel(1001, 5);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Hp(), 4200);
    // Swapped arguments pack to 1001 * 4294967296 + 5, a different key, so the lookup misses.
    Testing::LogWatch::Current().Expect("HeroLevel 表 key1 5 key2 1001 出错了");
    EXPECT_FALSE(CSVHeroLevel::GetHeroLevel(5, 1001));
}

TEST_F(TableRegistry, TranslatedColumnsPassThroughTheLanguageTable)
{
    // The translator receives the cell text and the table name. Putting both into its result shows
    // which table was passed.
    TableTranslation::SetTranslator([](std::string_view text, std::string_view table) {
        return "[" + std::string(table) + "] " + std::string(text);
    });
    PutSkill(1001, 1, "Fire", 500);
    PutSkill(1002, 1, "", 500);
    EXPECT_EQ(CSVSkill::GetSkill(1001, 1)->Name(), "[Skill] Fire");
    EXPECT_EQ(CSVSkill::GetSkill(1001, 1)->ReadString(int(ECSVSkill::Name)), "[Skill] Fire");
    // An empty cell skips the translator; otherwise the result would be the bare "[Skill] "
    // prefix.
    EXPECT_EQ(CSVSkill::GetSkill(1002, 1)->Name(), "");
}

TEST_F(TableRegistry, SettingValues)
{
    std::vector<CellValue> wait = Testing::EmptyRow(CSVSetting::kSpec);
    wait[int(ECSVSetting::SettingId)] = SettingKey::BattleEndWaitTime;
    wait[int(ECSVSetting::Value)] = 1500;
    wait[int(ECSVSetting::IntValueList)] = std::vector<std::int32_t>{3, 4};
    PutRows(CSVSetting::kSpec, {wait});

    EXPECT_EQ(SettingKey::GetSettingValue(500011), 1500);
    // Caching the table first makes the row shared. Without that the list lookup would build its
    // own row, and the address comparison below would fail.
    const auto row = CSVSetting::GetAllDic(true)->begin()->second;
    const auto list = SettingKey::GetSettingValueList(500011);
    ASSERT_TRUE(list);
    EXPECT_EQ(list.get(), &row->IntValueList);
    EXPECT_EQ(*list, (std::vector<std::int32_t>{3, 4}));

    Testing::LogWatch::Current().Expect("Setting 表 key 42 出错了");
    Testing::LogWatch::Current().Expect("Setting表没有这个数据！key=42");
    EXPECT_EQ(SettingKey::GetSettingValue(42), 0);
    EXPECT_FALSE(SettingKey::GetSettingValueList(42));
    // Both calls log the missing key, yet they answer differently: the value falls back to 0 and
    // the list to null.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Setting表没有这个数据！key=42"), 2);
}

TEST_F(TableRegistry, SoundVariantsFallBackToLowerOnes)
{
    const auto sound = [](int id1, int id2, int id3, int id4) {
        CSVSound row;
        row.SetSoundId1(id1);
        row.SetSoundId2(id2);
        row.SetSoundId3(id3);
        row.SetSoundId4(id4);
        return row;
    };

    // The search starts at the asked variant and steps down to the first positive id. With ids 5,
    // -1, 0, 0, variant 3 passes 0 and -1 and ends at 5. Variants outside 1 to 4, here 0 and 9,
    // start from the fourth. The first id is returned as it stands, so -3 and 0 can come back.
    const struct {
        CSVSound row;
        int variant;
        int soundId;
    } cases[] = {
        {sound(5, -1, 0, 8), 0, 8}, {sound(5, -1, 0, 8), 9, 8}, {sound(5, -1, 0, 0), 3, 5}, {sound(7, 0, 9, 0), 1, 7},
        {sound(7, 0, 9, 0), 2, 7},  {sound(7, 0, 9, 0), 4, 9},  {sound(0, 0, 0, 0), 4, 0},  {sound(-3, 0, 0, 0), 1, -3},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(CSVHelper::GetSoundId(c.variant, c.row), c.soundId) << c.variant;
    }
}

} // namespace
