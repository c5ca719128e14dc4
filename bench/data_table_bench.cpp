/*
 * Measures what table data costs to parse, to look up and to decode, using tables built in memory
 * instead of files. Rows are synthesised from a table's column specification, packed by the table
 * writer, and then either parsed directly or served through the CSV helper's byte source. That
 * byte source and the table manager are shared across the process, so the benchmarks that replace
 * the source put it back to null and unload the tables before they return.
 */
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/setting_key.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

namespace {

/// A row of every column at a typical value: small ints, short texts, short lists.
std::vector<CellValue> TypicalRow(const TableSpec& spec, int key)
{
    std::vector<CellValue> cells;
    for (std::size_t c = 0; c < spec.columns.size(); ++c) {
        // The first key column takes the row's key, further key columns take 1, and the rest take
        // 13 times their index. With two key columns and key 7, the values for columns 0 to 3 are
        // 7, 1, 26 and 39.
        const int value = static_cast<int>(c) < spec.keyCount ? (c == 0 ? key : 1) : static_cast<int>(c * 13);
        switch (spec.columns[c].type) {
        case ColumnType::Int:
            // Naming the alternative outright keeps the stored type equal to the column's type,
            // with no implicit conversion choosing among the numeric ones.
            cells.emplace_back(std::in_place_type<std::int32_t>, value);
            break;
        case ColumnType::Byte:
            cells.emplace_back(std::in_place_type<std::uint8_t>, static_cast<std::uint8_t>(c));
            break;
        case ColumnType::Bool:
            cells.emplace_back(std::in_place_type<bool>, c % 2 == 0);
            break;
        case ColumnType::Float:
            cells.emplace_back(std::in_place_type<float>, 1.5f);
            break;
        case ColumnType::String:
        case ColumnType::Translated:
            cells.emplace_back(std::in_place_type<std::string>, fmt::format("text {}", key));
            break;
        case ColumnType::IntList:
            cells.emplace_back(std::vector<std::int32_t>{value, 2, 3});
            break;
        case ColumnType::FloatList:
            cells.emplace_back(std::vector<float>{0.5f, 1.0f});
            break;
        case ColumnType::StringList:
            cells.emplace_back(std::vector<std::string>{"a", "b"});
            break;
        }
    }
    return cells;
}

std::vector<std::uint8_t> TableOf(const TableSpec& spec, int rows)
{
    TableWriter writer(spec);
    // Keys run from 1 to the row count inclusive, so the lookups of key 150 among 200 rows and key
    // 1 in a single row both find a row that was written.
    for (int key = 1; key <= rows; ++key) {
        writer.AddRow(TypicalRow(spec, key));
    }
    return writer.Finish();
}

void ServeFromMemory(std::string_view tableName, std::vector<std::uint8_t> bytes)
{
    const std::string path = CSVHelper::Combine(std::string(tableName) + ".bytes");
    // The closure owns its path and bytes, so it outlives this call. It hands out a fresh copy of
    // the bytes for each matching request, and nullopt for any other path.
    CSVHelper::SetByteSource([path, bytes = std::move(bytes)](std::string_view asked) {
        return asked == path ? std::optional<std::vector<std::uint8_t>>(bytes) : std::nullopt;
    });
    // Comes after the new source is installed, so a table loaded from here on asks that source.
    CSVManager::Instance().UnLoadALl();
}

void TableLoad(benchmark::State& state)
{
    // Built once and shared as const, so the timed loop measures parsing without the cost of
    // generating rows.
    const auto bytes =
        std::make_shared<const std::vector<std::uint8_t>>(TableOf(CSVSkill::kSpec, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto table = CSVTable::Parse("Skill", bytes);
        benchmark::DoNotOptimize(table);
    }
    // What the index adds beside the file's own bytes, which the rows share.
    const std::size_t before = mallinfo2().uordblks;
    // This table has to stay alive until the second heap reading, or its memory would already have
    // been given back and the difference would miss it.
    auto table = CSVTable::Parse("Skill", bytes);
    const std::size_t after = mallinfo2().uordblks;
    state.counters["file_bytes"] = static_cast<double>(bytes->size());
    state.counters["index_bytes"] = static_cast<double>(after - before);
    // Counts rows rather than parses, which makes the reported rate rows per second and lets the
    // three sizes be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(TableLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SettingLookup(benchmark::State& state)
{
    ServeFromMemory("Setting", TableOf(CSVSetting::kSpec, 200));
    // Argument 1 fetches the whole dictionary before timing starts; argument 0 leaves the lookup
    // without that preparation.
    if (state.range(0) != 0) {
        CSVSetting::GetAllDic(true);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SettingKey::GetSettingValue(150));
    }
    CSVHelper::SetByteSource(nullptr);
    CSVManager::Instance().UnLoadALl();
}

BENCHMARK(SettingLookup)->ArgName("cached")->Arg(0)->Arg(1);

void RowRead45Columns(benchmark::State& state)
{
    ServeFromMemory("Buff", TableOf(CSVBuff::kSpec, 1));
    CSVBuff::Load();
    // The row's raw data is fetched once out here, so the loop times only the decoding of its
    // columns.
    const auto raw = CSVBuff::Instance().GetCSVBytesData(CSVHelper::GetKey(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CSVBuff::GetCSVData(raw));
    }
    CSVHelper::SetByteSource(nullptr);
    CSVManager::Instance().UnLoadALl();
}

BENCHMARK(RowRead45Columns);

} // namespace
