#pragma once

#include "data/tables/column_schema.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

/// Builds a table file in the layout the row reader takes: the header, one descriptor for each column of the
/// table, then the rows in the order they were added. Each integer takes the shortest kind that holds it.
class TableWriter {
public:
    explicit TableWriter(const TableSpec& spec);

    /// Adds a row of one value per column, each of its column's type. Gives the reason when the row is refused
    /// (a wrong count or type, or a key already added), and nothing when it was added.
    std::optional<std::string> AddRow(std::span<const CellValue> cells);

    /// The whole file.
    std::vector<std::uint8_t> Finish() const;

    /// The key a row of these cells is stored under.
    std::uint64_t KeyOf(std::span<const CellValue> cells) const;

    /// Appends one `INT` value with its kind byte.
    static void WriteInt(std::vector<std::uint8_t>& out, std::int32_t value);
    static void WriteInt32(std::vector<std::uint8_t>& out, std::int32_t value);
    static void WriteUInt64(std::vector<std::uint8_t>& out, std::uint64_t value);
    static void WriteFloat(std::vector<std::uint8_t>& out, float value);
    static void WriteString(std::vector<std::uint8_t>& out, std::string_view value);

private:
    const TableSpec& mSpec;
    std::vector<std::uint8_t> mRows;
    std::int32_t mRowCount = 0;
    std::unordered_set<std::uint64_t> mKeys;
};
