/*
 * Calls Lua functions that look up table rows through native classes, and compares the value each
 * returns. A test writes rows through TableWriter into files, packages a Lua module, starts
 * HotfixMgr and only then calls into the module; the byte source hands the stored bytes to the
 * table classes when they ask. Script and game hold separate cached rows, and several checks
 * depend on calls made earlier in the same test.
 */
#include "assets/hotfix/hotfix_fixture.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/table_index.h"
#include "support/log_watch.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The script module reads table rows through the host, from tables served out of memory.
class ScriptTables : public Testing::HotfixTest {
protected:
    void SetUp() override
    {
        HotfixTest::SetUp();
        // The lambda holds this and searches files at each read, so tables put in after SetUp are
        // still found.
        CSVHelper::SetByteSource([this](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
            const auto found = files.find(std::string(path));
            if (found == files.end()) {
                return std::nullopt;
            }
            return found->second;
        });
    }

    void TearDown() override
    {
        // The script side stops while the source is still installed. The source is then cleared,
        // because its lambda points into this fixture.
        HotfixTest::TearDown();
        CSVHelper::SetByteSource(nullptr);
    }

    void PutRows(const TableSpec& spec, const std::vector<std::vector<CellValue>>& rows)
    {
        TableWriter writer(spec);
        for (const auto& row : rows) {
            const auto refused = writer.AddRow(row);
            // A fatal assert leaves only this function, so a refused row means the table is not
            // stored while the test body carries on.
            ASSERT_FALSE(refused) << *refused;
        }
        files[CSVHelper::Combine(std::string(spec.name) + ".bytes")] = writer.Finish();
    }

    static Engine::Value Call(std::string_view method)
    {
        return HotfixMgr::Instance().CallStatciMethod("TableProbe", method, 0, nullptr);
    }

    std::map<std::string, std::vector<std::uint8_t>> files;
};

/// A row of the table with the given columns set and every other column zero or empty.
std::vector<CellValue> RowCells(const TableSpec& spec, const std::map<std::string_view, CellValue>& set)
{
    std::vector<CellValue> cells;
    for (const ColumnSpec& column : spec.columns) {
        // A name in set that matches no column is passed over without notice, so a misspelt one
        // shows up only as an empty value in the row.
        if (const auto found = set.find(column.name); found != set.end()) {
            cells.push_back(found->second);
            continue;
        }
        switch (column.type) {
        case ColumnType::Int:
            cells.emplace_back(std::in_place_type<std::int32_t>, 0);
            break;
        case ColumnType::Bool:
            cells.emplace_back(std::in_place_type<bool>, false);
            break;
        case ColumnType::IntList:
            cells.emplace_back(std::in_place_type<std::vector<std::int32_t>>);
            break;
        // Any type other than Int, Bool and IntList ends up here with a text cell.
        default:
            cells.emplace_back(std::in_place_type<std::string>);
            break;
        }
    }
    return cells;
}

CellValue Int(std::int32_t value)
{
    // in_place_type names the stored type outright, so no conversion can choose a bool or byte
    // cell for the number.
    return CellValue(std::in_place_type<std::int32_t>, value);
}

CellValue Ints(std::vector<std::int32_t> values)
{
    return CellValue(std::in_place_type<std::vector<std::int32_t>>, std::move(values));
}

/// A hero row with the given identity columns and every other column empty.
std::vector<CellValue> HeroRow(std::int32_t id, std::string name, std::vector<std::int32_t> otherSkills)
{
    std::vector<CellValue> cells;
    for (const ColumnSpec& column : CSVHero::kSpec.columns) {
        const std::string_view field = column.name;
        // Names are tested before types, because HeroId holds an int as well and would otherwise
        // be written as 0.
        if (field == "HeroId") {
            cells.emplace_back(std::in_place_type<std::int32_t>, id);
        } else if (field == "Name") {
            cells.emplace_back(std::in_place_type<std::string>, name);
        } else if (field == "OtherSkill") {
            cells.emplace_back(std::in_place_type<std::vector<std::int32_t>>, otherSkills);
        } else if (column.type == ColumnType::Int) {
            cells.emplace_back(std::in_place_type<std::int32_t>, 0);
        } else {
            cells.emplace_back(std::in_place_type<std::string>);
        }
    }
    return cells;
}

// Each function packs its findings into one return value. Lookup on hero 7 gives "7:Ayla:2:302",
// the last part from OtherSkill[2], since Lua lists start at 1. All joins the pairs in the order
// walked, then reads key 3 and the absent key 4 by index.
constexpr const char* kTableModule = R"lua(
local T = Class("TableProbe")
local Hero = Native("CSVHero")
T:Static("Lookup", 0, function()
    local h = Hero.GetHero(7)
    return h.HeroId .. ":" .. h.Name .. ":" .. #h.OtherSkill .. ":" .. h.OtherSkill[2]
end)
T:Static("TwoKeys", 0, function() return Native("CSVHeroLevel").GetHeroLevel(7, 2).Hp end)
T:Static("Missing", 0, function() return Hero.GetHero(9) == nil end)
T:Static("All", 0, function()
    local ids = {}
    local all = Hero.GetAllDic(false)
    for key, h in pairs(all) do ids[#ids + 1] = key .. "=" .. h.HeroId end
    return table.concat(ids, ",") .. ":" .. all[3].Name .. ":" .. tostring(all[4] == nil)
end)
T:Static("Write", 0, function() Hero.GetHero(7).Name = "Cade" end)
T:Static("Setting", 0, function()
    local S = Native("SettingKey")
    return S.GetSettingValue(500011) .. ":" .. #S.GetSettingValueList(500011) .. ":" .. #S.GetSettingValueList(1)
end)
)lua";

TEST_F(ScriptTables, TheModuleLooksUpListsAndReadsRowsButCannotSetATranslatedColumn)
{
    // Key 7 stands before key 3 in the file, so a walk sorted by key would start with 3 and fail
    // the All check.
    PutRows(CSVHero::kSpec, {HeroRow(7, "Ayla", {301, 302}), HeroRow(3, "Bren", {})});
    // Columns 0 and 1 are the two keys and column 4 is Hp, so GetHeroLevel(7, 2).Hp reads the
    // 1250.
    std::vector<CellValue> level(CSVHeroLevel::kSpec.columns.size(), CellValue(std::in_place_type<std::int32_t>, 0));
    level[0] = CellValue(std::in_place_type<std::int32_t>, 7);
    level[1] = CellValue(std::in_place_type<std::int32_t>, 2);
    level[4] = CellValue(std::in_place_type<std::int32_t>, 1250);
    PutRows(CSVHeroLevel::kSpec, {level});
    // GetSettingValue reads the 1500 and GetSettingValueList the three numbers, which gives
    // "1500:3" for key 500011.
    PutRows(CSVSetting::kSpec,
            {{CellValue(std::in_place_type<std::int32_t>, 500011), CellValue(std::in_place_type<std::string>, "wait"),
              CellValue(std::in_place_type<std::int32_t>, 1500),
              CellValue(std::in_place_type<std::vector<std::int32_t>>, std::vector<std::int32_t>{4, 5, 6}),
              CellValue(std::in_place_type<std::string>)}});
    Packaged(kTableModule);
    HotfixMgr::Instance().Init();

    EXPECT_EQ(Call("Lookup"), Engine::Value("7:Ayla:2:302"));
    EXPECT_EQ(Call("TwoKeys"), Engine::Value(1250));
    EXPECT_EQ(Call("All"), Engine::Value("7=7,3=3:Bren:true")) << "rows by key, walked in file order";
    // A missing key is logged as well as answered with nil, so the message is announced before the
    // call.
    Testing::LogWatch::Current().Expect("Hero 表 key 9 出错了");
    EXPECT_EQ(Call("Missing"), Engine::Value(true));
    EXPECT_THROW(Call("Write"), ScriptError);
    // Asking for the list of key 1 logs two messages and still returns a list, of length 0.
    Testing::LogWatch::Current().Expect("Setting 表 key 1 出错了");
    Testing::LogWatch::Current().Expect("Setting表没有这个数据！key=1");
    EXPECT_EQ(Call("Setting"), Engine::Value("1500:3:0"));
}

// Fresh edits one row and looks the key up again to see whether the edit shows. Cached goes
// through GetAllDic(true) first, after which a lookup returns the very object that was edited.
// Levels indexes by packed key, with the first key in the low 32 bits and the second above them.
constexpr const char* kRowWriteModule = R"lua(
local T = Class("RowWrites")
local Monster = Native("CSVMonster")
T:Static("Fresh", 0, function()
    local m = Monster.GetMonster(5)
    m.Skill = {9, 8, 7}
    m.Type = 1
    local again = Monster.GetMonster(5)
    return #m.Skill .. ":" .. m.Type .. ":" .. table.concat(again.Skill, ",") .. ":" .. again.Type
end)
T:Static("Cached", 0, function()
    local all = Monster.GetAllDic(true)
    all[5].Skill = {9}
    local m = Monster.GetMonster(5)
    return tostring(m == all[5]) .. ":" .. table.concat(m.Skill, ",") .. ":" .. table.concat(all[6].Skill, ",")
end)
T:Static("Skills", 0, function() return table.concat(Monster.GetMonster(5).Skill, ",") end)
T:Static("Levels", 0, function()
    local all, walked = Native("CSVMonsterLevel").GetAllDic(false), {}
    for key, row in pairs(all) do walked[#walked + 1] = key .. "=" .. row.HpGrowth end
    return table.concat(walked, ",") .. ":" .. all[4 + (1 << 32)].HpGrowth
end)
)lua";

TEST_F(ScriptTables, TheModuleReplacesRowMembersWithoutChangingTheGamesCachedRows)
{
    // Monster 6 is never edited and must still give 401 after the script replaces the Skill of
    // monster 5.
    PutRows(CSVMonster::kSpec,
            {RowCells(CSVMonster::kSpec, {{"MonsterId", Int(5)}, {"Type", Int(2)}, {"Skill", Ints({301, 302})}}),
             RowCells(CSVMonster::kSpec, {{"MonsterId", Int(6)}, {"Skill", Ints({401})}})});
    PutRows(CSVMonsterLevel::kSpec,
            {RowCells(CSVMonsterLevel::kSpec, {{"GrowGroupID", Int(4)}, {"StageLv", Int(30)}, {"HpGrowth", Int(250)}}),
             RowCells(CSVMonsterLevel::kSpec, {{"GrowGroupID", Int(4)}, {"StageLv", Int(1)}, {"HpGrowth", Int(100)}})});
    Packaged(kRowWriteModule);
    HotfixMgr::Instance().Init();
    const auto call = [](std::string_view method) {
        return HotfixMgr::Instance().CallStatciMethod("RowWrites", method, 0, nullptr);
    };

    // Fresh has to run before Cached. Once the rows are held, both of its lookups would return one
    // object and the edits would show in the second.
    EXPECT_EQ(call("Fresh"), Engine::Value("3:1:301,302:2")) << "an uncached lookup decodes a new row each time";
    EXPECT_EQ(call("Cached"), Engine::Value("true:9:401")) << "the script holds one row per key once cached";
    // The edit outlives the call that made it, since the script still holds the row.
    EXPECT_EQ(call("Skills"), Engine::Value("9"));
    const auto cached = CSVMonster::GetMonster(5);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached, CSVMonster::GetMonster(5)) << "the game's cache is filled";
    EXPECT_EQ(cached->Skill, (std::vector<std::int32_t>{301, 302})) << "the game's cached row is untouched";

    // Unloading must clear the rows held by the script along with the game's own; a leftover would
    // still answer 9 below, even though the game's cache is filled again.
    CSVMonster::UnLoad(true);
    CSVMonster::GetAllDic(true);
    EXPECT_EQ(call("Skills"), Engine::Value("301,302")) << "the script's copies went with the cache";
    // Stage 30 of group 4 packs to 4 + 30 * 2^32 = 128849018884, and stage 1 to 4 + 2^32 =
    // 4294967300. Stage 30 is first in the file and so first in the walk.
    EXPECT_EQ(call("Levels"), Engine::Value("128849018884=250,4294967300=100:100"))
        << "two-key rows by packed key, in file order";
}

/// The column of the hero table by name.
int HeroColumn(std::string_view name)
{
    const auto& columns = CSVHero::kSpec.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name) {
            return static_cast<int>(i);
        }
    }
    // ADD_FAILURE records the failure without stopping the test, so the caller does receive the
    // -1.
    ADD_FAILURE() << "no hero column " << name;
    return -1;
}

// absent counts both a raised error and a nil as out of reach. Cached is not declared local, so it
// is a Lua global that survives between calls, and StillCached compares a later lookup with it.
constexpr const char* kRowReadModule = R"lua(
local T = Class("RowReads")
local Hero = Native("CSVHero")
local function absent(read)
    local ok, value = pcall(read)
    return not ok or value == nil
end
T:Static("Reads", 2, function(nameColumn, skillColumn)
    local h = Hero.GetHero(7)
    return h:TableName() .. ":" .. h:ReadInt(0) .. ":" .. h:ReadString(nameColumn) .. ":"
        .. table.concat(h:ReadListInt(skillColumn), ",")
end)
T:Static("PastTheColumns", 0, function() return Hero.GetHero(7):ReadInt(999) end)
T:Static("WrongKind", 1, function(nameColumn) return Hero.GetHero(7):ReadListInt(nameColumn) end)
T:Static("RawRow", 0, function()
    local h = Hero.GetHero(7)
    return tostring(absent(function() return h.BytesData end)) .. ":"
        .. tostring(absent(function() return h:BytesData() end)) .. ":"
        .. tostring(absent(function() return h:SetBytesData(nil) end))
end)
T:Static("Cache", 0, function()
    Cached = Hero.GetAllDic(true)[7]
    return tostring(Hero.GetHero(7) == Cached)
end)
T:Static("StillCached", 0, function() return tostring(Hero.GetHero(7) == Cached) end)
T:Static("UnLoad", 0, function() Hero.UnLoad(true) end)
T:Static("Load", 0, function() Hero.Load() end)
)lua";

TEST_F(ScriptTables, AHeldRowReadsItsColumnsByIndexAndTheRowClassLoadsAndUnloadsItsTable)
{
    PutRows(CSVHero::kSpec, {HeroRow(7, "Ayla", {301, 302})});
    Packaged(kRowReadModule);
    HotfixMgr::Instance().Init();
    // args is the lambda's own copy, so its address stays valid during the call. The count comes
    // from its size: 2 for Reads, 1 for WrongKind and 0 by default.
    const auto call = [](std::string_view method, Engine::ValueList args = {}) {
        return HotfixMgr::Instance().CallStatciMethod("RowReads", method, static_cast<int>(args.size()), &args);
    };

    EXPECT_EQ(call("Reads", {Engine::Value(HeroColumn("Name")), Engine::Value(HeroColumn("OtherSkill"))}),
              Engine::Value("Hero:7:Ayla:301,302"));
    EXPECT_THROW(call("PastTheColumns"), ScriptError) << "an index past the row's columns";
    EXPECT_THROW(call("WrongKind", {Engine::Value(HeroColumn("Name"))}), ScriptError) << "a text read as a list";
    EXPECT_EQ(call("RawRow"), Engine::Value("true:true:true")) << "the raw row stays out of the script's reach";

    // The order matters: Cache fills the Lua global, UnLoad drops the table, Load brings it back,
    // and only then can StillCached tell a newly decoded row from the old one, which the global
    // still holds.
    EXPECT_EQ(call("Cache"), Engine::Value("true"));
    call("UnLoad");
    EXPECT_EQ(CSVHero::Instance().Table(), nullptr);
    call("Load");
    EXPECT_NE(CSVHero::Instance().Table(), nullptr);
    EXPECT_EQ(call("StillCached"), Engine::Value("false")) << "the unload dropped the row cache";
    const auto row = CSVHero::GetHero(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->HeroId(), 7) << "the table was read again";
}

} // namespace
