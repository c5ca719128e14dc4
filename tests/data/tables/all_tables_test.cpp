/*
 * Holds the table index against an expected list, then sends sample rows of each table through the
 * CSV importer and the loader. Sample makes the cells, CsvCell writes them as text, and the
 * imported bytes are put where the table manager finds them. Each row is then fetched by its key
 * and compared with the original cells twice, through the table's own cell reader and by column
 * index. The samples are fixed functions of row and column, so a failure repeats exactly.
 */
#include "data/tables/packing/csv_import.h"
#include "data/tables/table_index.h"
#include "table_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace {

// The index of the game's tables: name, key columns, columns.
const struct {
    const char* name;
    int keys;
    int columns;
} kIndex[] = {
    {"Achievement", 1, 14},
    {"AchievementTab", 1, 2},
    {"ActionModel", 1, 4},
    {"ActivityNotice", 1, 10},
    {"ActorParts", 2, 7},
    {"Assets", 1, 7},
    {"BattleVoiceOver", 1, 7},
    {"Buff", 1, 45},
    {"Chapter", 1, 14},
    {"CounterType", 1, 6},
    {"Dialog", 1, 4},
    {"DialogRole", 1, 12},
    {"DisableWord", 1, 2},
    {"Drop", 1, 3},
    {"Entry", 1, 6},
    {"Equip", 1, 15},
    {"EquipDupDropDiff", 1, 8},
    {"EquipDupDropPart", 1, 2},
    {"EquipDupDropWeek", 1, 2},
    {"EquipDupEvent", 1, 8},
    {"EquipDupLevel", 1, 8},
    {"EquipDupMap", 1, 3},
    {"EquipDupPoint", 1, 11},
    {"EquipDupStage", 1, 5},
    {"EquipDupTarget", 1, 5},
    {"EquipLevel", 2, 6},
    {"EquipPool", 1, 5},
    {"EquipSuit", 1, 5},
    {"FightAttr", 1, 4},
    {"FootSteps", 1, 7},
    {"Guide", 1, 2},
    {"Hero", 1, 25},
    {"HeroAwake", 2, 16},
    {"HeroLevel", 2, 13},
    {"HeroLife", 2, 5},
    {"HeroOffset", 1, 17},
    {"HeroStar", 2, 14},
    {"Item", 1, 12},
    {"ItemGainPath", 1, 3},
    {"LoadingTips", 1, 2},
    {"Mail", 1, 4},
    {"Message", 1, 6},
    {"Monster", 1, 25},
    {"MonsterGroup", 1, 2},
    {"MonsterLevel", 2, 9},
    {"MovieAssets", 1, 3},
    {"PlayerLevel", 1, 5},
    {"Pool", 1, 10},
    {"PoolTab", 1, 19},
    {"Power", 1, 5},
    {"QualitySetting", 1, 10},
    {"RandomName", 1, 3},
    {"Role", 1, 2},
    {"Setting", 1, 5},
    {"Shop", 2, 19},
    {"ShopTab", 1, 18},
    {"Skill", 2, 30},
    {"Sound", 2, 7},
    {"Stage", 1, 19},
    {"StageHero", 1, 16},
    {"StageTarget", 1, 3},
    {"StageTurnBased", 1, 3},
    {"StoryDialog", 1, 4},
    {"SystemInformation", 1, 3},
    {"Task", 1, 7},
    {"TaskLiveness", 1, 4},
    {"Text", 1, 2},
    {"Timeline", 1, 3},
    {"TimelineDialog", 1, 2},
    {"TimelineHeadIconAssets", 1, 4},
    {"Weapon", 1, 6},
};

/// A value for every cell that differs by row and column and reaches each integer kind.
CellValue Sample(ColumnType type, int row, int column, int keyCount)
{
    // Distinct for each cell while a table has at most 100 columns; the widest here has 45. Row 1,
    // column 2 gives 102.
    const int seed = row * 100 + column;
    // Key columns must not repeat between rows, or the importer refuses the table. The first key
    // is 1 or 2 and the second 40 or 41, so neither is zero.
    if (column < keyCount) {
        return CellValue(std::in_place_type<std::int32_t>, column == 0 ? row + 1 : 40 + row);
    }
    switch (type) {
    case ColumnType::Int: {
        // The list mixes zero, both signs and sizes from 8 to 32 bits. Seed 102 picks index 6, the
        // lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
        static constexpr std::int32_t values[] = {0, -7, 200, -30000, 60000, 2000000000, -2147483647 - 1, 127};
        return CellValue(std::in_place_type<std::int32_t>, values[seed % 8]);
    }
    case ColumnType::Byte:
        // The cast keeps the remainder modulo 256: seed 102 gives 3774, stored as 190.
        return CellValue(std::in_place_type<std::uint8_t>, static_cast<std::uint8_t>(seed * 37));
    case ColumnType::Bool:
        return CellValue(std::in_place_type<bool>, seed % 2 == 1);
    case ColumnType::Float:
        // Multiples of a quarter are exact in a float at this size, so equality can be tested
        // without a tolerance. Seed 2 gives -3.
        return CellValue(std::in_place_type<float>, static_cast<float>(seed) * 0.25f - 3.5f);
    case ColumnType::String:
    case ColumnType::Translated:
        // Seeds divisible by 3 give an empty string. The others hold a comma, quotes and a
        // character outside ASCII, which test quoting and encoding together.
        return CellValue(std::in_place_type<std::string>, seed % 3 == 0 ? "" : fmt::format("名, \"{}\"", seed));
    case ColumnType::IntList:
        // Row 1 covers the empty list. Row 0 covers a list with small, negative and larger
        // numbers.
        return row == 1 ? CellValue(std::vector<std::int32_t>{})
                        : CellValue(std::vector<std::int32_t>{seed, -seed * 1000, 70000});
    case ColumnType::FloatList:
        return CellValue(std::vector<float>{0.5f, -static_cast<float>(seed)});
    case ColumnType::StringList:
        // The empty middle element must survive, so the three strings must not come back as two.
        return CellValue(std::vector<std::string>{"甲", "", fmt::format("c{}", seed)});
    }
    return {};
}

// Doubles each quote inside the text and wraps the whole, so commas and quotes stay part of one
// field: a"b becomes "a""b".
std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string CsvCell(const CellValue& cell)
{
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // The order of the branches matters: bool and uint8_t are arithmetic types too and
            // would be taken by the general number branch if it came first.
            if constexpr (std::is_same_v<T, std::string>) {
                return Quote(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                return std::to_string(value);
            } else if constexpr (std::is_arithmetic_v<T>) {
                // fmt prints a float in the shortest form that reads back as the same value, so
                // nothing is lost on the way through text.
                return fmt::format("{}", value);
            } else {
                // The elements are joined before quoting, so a list remains one field. The strings
                // 甲, empty and c5 become 甲||c5, and an empty list becomes an empty quoted field.
                return Quote(fmt::format("{}", fmt::join(value, "|")));
            }
        },
        cell);
}

/// The column read by index that matches its type.
CellValue ReadByIndex(const CSVRowBase& row, ColumnType type, int index)
{
    // The result is built as the same variant alternative that Sample uses. Variants with
    // different alternatives compare unequal, so a byte returned as an int would fail even with
    // the right number.
    switch (type) {
    case ColumnType::Int:
        return CellValue(std::in_place_type<std::int32_t>, row.ReadInt(index));
    case ColumnType::Byte:
        return CellValue(std::in_place_type<std::uint8_t>, row.ReadByte(index));
    case ColumnType::Bool:
        return CellValue(std::in_place_type<bool>, row.ReadBool(index));
    case ColumnType::Float:
        return CellValue(std::in_place_type<float>, row.ReadFloat(index));
    case ColumnType::String:
    case ColumnType::Translated:
        return CellValue(std::in_place_type<std::string>, row.ReadString(index));
    case ColumnType::IntList:
        return CellValue(row.ReadListInt(index));
    case ColumnType::FloatList:
        return CellValue(row.ReadListFloat(index));
    case ColumnType::StringList:
        return CellValue(row.ReadListStr(index));
    }
    return {};
}

class AllTables : public Testing::TableFixture {};

TEST_F(AllTables, IndexHoldsEveryTableOnce)
{
    // The leading colons reach the global function; inside the test the plain name means the
    // fixture class.
    const auto tables = ::AllTables();
    // Equal sizes, together with finding each distinct expected name below, leave no room for an
    // extra or repeated entry.
    ASSERT_EQ(tables.size(), std::size(kIndex));
    std::size_t columns = 0;
    int twoKeyTables = 0;
    for (const auto& expected : kIndex) {
        const TableEntry* entry = FindTable(expected.name);
        ASSERT_TRUE(entry) << expected.name;
        EXPECT_EQ(entry->spec->keyCount, expected.keys) << expected.name;
        EXPECT_EQ(static_cast<int>(entry->spec->columns.size()), expected.columns) << expected.name;
        EXPECT_EQ(entry->instance().TableName(), expected.name);
        columns += entry->spec->columns.size();
        twoKeyTables += expected.keys == 2 ? 1 : 0;
    }
    // Totals over the whole list, which catch an expected row changed by mistake along with its
    // table.
    EXPECT_EQ(columns, 604u);
    EXPECT_EQ(twoKeyTables, 10);
    EXPECT_FALSE(FindTable("Nothing"));
}

TEST_F(AllTables, EveryTableGoesThroughThePackerAndBack)
{
    constexpr int kRows = 2;
    for (const TableEntry& entry : ::AllTables()) {
        const TableSpec& spec = *entry.spec;
        std::vector<std::vector<CellValue>> rows;
        std::string csv;
        // The header must give the column names in the order of the spec, since the importer
        // checks each by position.
        for (std::size_t c = 0; c < spec.columns.size(); ++c) {
            csv += (c ? "," : "") + std::string(spec.columns[c].name);
        }
        csv += "\r\n";
        for (int r = 0; r < kRows; ++r) {
            rows.emplace_back();
            for (std::size_t c = 0; c < spec.columns.size(); ++c) {
                // The cell is kept as the expected value and also written to the text, so both
                // sides come from one sample.
                rows.back().push_back(Sample(spec.columns[c].type, r, static_cast<int>(c), spec.keyCount));
                csv += (c ? "," : "") + CsvCell(rows.back().back());
            }
            csv += "\r\n";
        }
        const TableImport imported = ImportCsvTable(spec, csv, std::string(spec.name) + ".csv");
        // The message is evaluated only when the assertion fails, so front() is not called on an
        // empty error list.
        ASSERT_TRUE(imported.Ok()) << imported.errors.front().ToString();
        Put(spec.name, imported.bytes);

        // The table is asked for after its bytes are in place, because the manager loads it from
        // them.
        const auto table = CSVManager::Instance().GetCSVTable(spec.name);
        ASSERT_TRUE(table);
        for (std::size_t c = 0; c < spec.columns.size(); ++c) {
            // The loaded table describes its own fields; list flag and base type must match the
            // spec, column by column.
            const TableField field = (*table->FieldList())[c];
            EXPECT_EQ(field.isList, spec.columns[c].IsList()) << spec.name << " " << c;
            EXPECT_EQ(field.fieldType, spec.columns[c].BaseType()) << spec.name << " " << c;
        }
        // Used just to turn the key cells into the lookup key, so one-key and two-key tables take
        // the same path.
        TableWriter keys(spec);
        for (int r = 0; r < kRows; ++r) {
            const auto row = entry.get(keys.KeyOf(rows[r]));
            ASSERT_TRUE(row) << spec.name << " row " << r;
            for (std::size_t c = 0; c < spec.columns.size(); ++c) {
                const int column = static_cast<int>(c);
                // Compares the named field with the original, while the next check reads the same
                // column by number. A field bound to the wrong column would fail the first.
                EXPECT_EQ(entry.cell(*row, column), rows[r][c]) << spec.name << "." << spec.columns[c].name;
                EXPECT_EQ(ReadByIndex(*row, spec.columns[c].type, column), rows[r][c])
                    << spec.name << "." << spec.columns[c].name << " by index";
            }
        }
    }
}

} // namespace
