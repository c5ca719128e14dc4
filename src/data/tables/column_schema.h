#pragma once

#include "data/tables/table_field.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// What a column holds, as a row class declares it.
enum class ColumnType : std::uint8_t { Int, Byte, Bool, Float, String, Translated, IntList, FloatList, StringList };

/// One column of a table: its name and type. A table's first key-count columns are its keys.
struct ColumnSpec {
    std::string_view name;
    ColumnType type;

    constexpr bool IsList() const
    {
        return type == ColumnType::IntList || type == ColumnType::FloatList || type == ColumnType::StringList;
    }

    /// The base type that the file's descriptor names for the column (for a list, that of its elements).
    constexpr TableBaseType BaseType() const
    {
        switch (type) {
        case ColumnType::Int:
        case ColumnType::IntList:
            return TableBaseType::INT;
        case ColumnType::Byte:
            return TableBaseType::BYTE;
        case ColumnType::Bool:
            return TableBaseType::BOOL;
        case ColumnType::Float:
        case ColumnType::FloatList:
            return TableBaseType::FLOAT;
        default:
            return TableBaseType::STRING;
        }
    }
};

/// The value of one column of a decoded row; a translated column gives its stored text.
using CellValue = std::variant<std::int32_t, std::uint8_t, bool, float, std::string, std::vector<std::int32_t>,
                               std::vector<float>, std::vector<std::string>>;

/// One table of the index: its name, how many leading columns form its key, and its columns.
struct TableSpec {
    std::string_view name;
    int keyCount;
    std::span<const ColumnSpec> columns;

    /// The descriptor the file holds for column `index`: key, translated or plain, base type and list flag.
    TableField Descriptor(std::size_t index) const
    {
        const ColumnSpec& column = columns[index];
        TableField field;
        field.isList = column.IsList();
        field.fieldType = column.BaseType();
        if (static_cast<int>(index) < keyCount) {
            field.define = TableDefine::Key;
        } else if (column.type == ColumnType::Translated) {
            field.define = TableDefine::BeTranslate;
        }
        return field;
    }
};
