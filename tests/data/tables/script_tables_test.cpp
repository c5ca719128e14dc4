#include "assets/hotfix/hotfix_fixture.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/table_index.h"
#include "support/log_watch.h"
#include "support/table_reset.h"

#include <map>
#include <string>
#include <vector>

namespace {

/// The script module reads table rows through the host, from tables served out of memory.
class ScriptTables : public Testing::HotfixTest {
protected:
    void SetUp() override
    {
        HotfixTest::SetUp();
        Forget();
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
        Forget();
        CSVHelper::SetByteSource(nullptr);
        HotfixTest::TearDown();
    }

    static void Forget() { Testing::ForgetAllTables(); }

    void PutRows(const TableSpec& spec, const std::vector<std::vector<CellValue>>& rows)
    {
        TableWriter writer(spec);
        for (const auto& row : rows) {
            const auto refused = writer.AddRow(row);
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

/// A hero row with the given identity columns and every other column empty.
std::vector<CellValue> HeroRow(std::int32_t id, std::string name, std::vector<std::int32_t> otherSkills)
{
    std::vector<CellValue> cells;
    for (const ColumnSpec& column : CSVHero::kSpec.columns) {
        const std::string_view field = column.name;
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
    for _, h in ipairs(Hero.GetAllDic(false)) do ids[#ids + 1] = h.HeroId end
    return table.concat(ids, ",")
end)
T:Static("Write", 0, function() Hero.GetHero(7).HeroId = 8 end)
T:Static("Setting", 0, function()
    local S = Native("SettingKey")
    return S.GetSettingValue(500011) .. ":" .. #S.GetSettingValueList(500011) .. ":" .. #S.GetSettingValueList(1)
end)
)lua";

TEST_F(ScriptTables, TheModuleLooksUpListsAndReadsRowsButCannotChangeThem)
{
    PutRows(CSVHero::kSpec, {HeroRow(7, "Ayla", {301, 302}), HeroRow(3, "Bren", {})});
    std::vector<CellValue> level(CSVHeroLevel::kSpec.columns.size(), CellValue(std::in_place_type<std::int32_t>, 0));
    level[0] = CellValue(std::in_place_type<std::int32_t>, 7);
    level[1] = CellValue(std::in_place_type<std::int32_t>, 2);
    level[4] = CellValue(std::in_place_type<std::int32_t>, 1250);
    PutRows(CSVHeroLevel::kSpec, {level});
    PutRows(CSVSetting::kSpec,
            {{CellValue(std::in_place_type<std::int32_t>, 500011), CellValue(std::in_place_type<std::string>, "wait"),
              CellValue(std::in_place_type<std::int32_t>, 1500),
              CellValue(std::in_place_type<std::vector<std::int32_t>>, std::vector<std::int32_t>{4, 5, 6}),
              CellValue(std::in_place_type<std::string>)}});
    Packaged(kTableModule);
    HotfixMgr::Instance().Init();

    EXPECT_EQ(Call("Lookup"), Engine::Value("7:Ayla:2:302"));
    EXPECT_EQ(Call("TwoKeys"), Engine::Value(1250));
    EXPECT_EQ(Call("All"), Engine::Value("7,3")) << "rows in file order";
    Testing::LogWatch::Current().Expect("Hero 表 key 9 出错了");
    EXPECT_EQ(Call("Missing"), Engine::Value(true));
    EXPECT_THROW(Call("Write"), ScriptError);
    Testing::LogWatch::Current().Expect("Setting 表 key 1 出错了");
    Testing::LogWatch::Current().Expect("Setting表没有这个数据！key=1");
    EXPECT_EQ(Call("Setting"), Engine::Value("1500:3:0"));
}

} // namespace
