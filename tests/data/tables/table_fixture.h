#pragma once

#include "app/game.h"
#include "data/tables/column_schema.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/table_index.h"
#include "data/tables/translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Testing {

/// Serves table files from memory, between two stops of the game (which unload the registry and the row classes and
/// disconnect the translator).
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Skyvault::StopGame();
        CSVHelper::SetByteSource([this](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
            ++reads[std::string(path)];
            const auto found = files.find(std::string(path));
            if (found == files.end()) {
                return std::nullopt;
            }
            return found->second;
        });
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        CSVHelper::SetByteSource(nullptr);
    }

    /// Stores the file of the table under its path.
    void Put(std::string_view tableName, std::vector<std::uint8_t> bytes)
    {
        files[CSVHelper::Combine(std::string(tableName) + ".bytes")] = std::move(bytes);
    }

    /// Writes rows of the table through the writer and stores the file.
    void PutRows(const TableSpec& spec, const std::vector<std::vector<CellValue>>& rows)
    {
        TableWriter writer(spec);
        for (const auto& row : rows) {
            const auto refused = writer.AddRow(row);
            ASSERT_FALSE(refused) << *refused;
        }
        Put(spec.name, writer.Finish());
    }

    int ReadsOf(std::string_view tableName) { return reads[CSVHelper::Combine(std::string(tableName) + ".bytes")]; }

    std::map<std::string, std::vector<std::uint8_t>> files;
    std::map<std::string, int> reads;
};

/// A row of cells for a table, every column at its type's empty value except those given.
inline std::vector<CellValue> EmptyRow(const TableSpec& spec)
{
    std::vector<CellValue> cells;
    for (const ColumnSpec& column : spec.columns) {
        switch (column.type) {
        case ColumnType::Int:
            cells.emplace_back(std::in_place_type<std::int32_t>, 0);
            break;
        case ColumnType::Byte:
            cells.emplace_back(std::in_place_type<std::uint8_t>, 0);
            break;
        case ColumnType::Bool:
            cells.emplace_back(std::in_place_type<bool>, false);
            break;
        case ColumnType::Float:
            cells.emplace_back(std::in_place_type<float>, 0.0f);
            break;
        case ColumnType::String:
        case ColumnType::Translated:
            cells.emplace_back(std::in_place_type<std::string>);
            break;
        case ColumnType::IntList:
            cells.emplace_back(std::in_place_type<std::vector<std::int32_t>>);
            break;
        case ColumnType::FloatList:
            cells.emplace_back(std::in_place_type<std::vector<float>>);
            break;
        case ColumnType::StringList:
            cells.emplace_back(std::in_place_type<std::vector<std::string>>);
            break;
        }
    }
    return cells;
}

} // namespace Testing
