/*
 * Generates a row class by handing the same column list to one small macro after another. The type
 * word of each entry is pasted onto a macro name, which selects the member, the decode step and
 * the cell conversion for that type. The position of an entry serves at once as its enumerator
 * value, its place in the specs, its turn in `Decode` and its index in `Cell`. Reordering or
 * inserting an entry therefore changes the file layout, and tables packed with the old list no
 * longer fit.
 */
#pragma once

// A table's columns are stated once, as a list of X(Name, Type) entries; SKYVAULT_ROW_CLASS turns that list into
// the column enumeration, the column specs that the packer's writer and the index read, the row members with
// their accessors, the sequential decode and the read of a column as a value.

#include "data/tables/column_schema.h"
#include "data/tables/csv_row.h"
#include "data/tables/translation.h"

#include <stdexcept>
#include <string>
#include <vector>

// Enumerators count up from 0 in list order, so X(ID, Int) X(Name, String) gives ID = 0 and Name =
// 1, the numbers `Cell` takes once cast to int.
#define SKYVAULT_COLUMN_ENUM(Col, Kind) Col,
// The column's identifier also becomes its text name, so X(ID, Int) yields {"ID",
// ColumnType::Int}. Renaming a column thus changes the header its CSV source must have as well as
// the C++ accessor.
#define SKYVAULT_COLUMN_SPEC(Col, Kind) ColumnSpec{#Col, ColumnType::Kind},

// For a column ID this makes `ID()`, `SetID()` and the field `mID`. The expansion ends in a
// private section, so each member macro has to open with its own `public:`. The setter changes the
// row object itself, and everyone who shares that row sees the new value.
#define SKYVAULT_PLAIN_MEMBER(Col, cppType, initial)                                                                   \
public:                                                                                                                \
    cppType Col() const                                                                                                \
    {                                                                                                                  \
        return m##Col;                                                                                                 \
    }                                                                                                                  \
    void Set##Col(cppType value)                                                                                       \
    {                                                                                                                  \
        m##Col = value;                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    cppType m##Col = initial;

// The initial values of the number and bool members are what a row holds before `Decode`, and
// equal what the importer takes an empty cell to mean. The C++ type given here must agree with the
// cell macro of the same suffix further down.
#define SKYVAULT_MEMBER_Int(Col) SKYVAULT_PLAIN_MEMBER(Col, std::int32_t, 0)
#define SKYVAULT_MEMBER_Byte(Col) SKYVAULT_PLAIN_MEMBER(Col, std::uint8_t, 0)
#define SKYVAULT_MEMBER_Bool(Col) SKYVAULT_PLAIN_MEMBER(Col, bool, false)
#define SKYVAULT_MEMBER_Float(Col) SKYVAULT_PLAIN_MEMBER(Col, float, 0.0f)
// The getter returns a reference into the row, so it is valid only while the row lives, and its
// text changes when the setter is called. Copy the string to keep it longer.
#define SKYVAULT_MEMBER_String(Col)                                                                                    \
public:                                                                                                                \
    const std::string& Col() const                                                                                     \
    {                                                                                                                  \
        return m##Col;                                                                                                 \
    }                                                                                                                  \
    void Set##Col(std::string value)                                                                                   \
    {                                                                                                                  \
        m##Col = std::move(value);                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::string m##Col;
// The field keeps the text as stored, and `Translate` runs on each call with the table's name, so
// the result is a new string and not a reference. There is no setter, and the field is named with
// `pri_` instead of `m`, which the decode and cell macros for this type must follow.
#define SKYVAULT_MEMBER_Translated(Col)                                                                                \
public:                                                                                                                \
    std::string Col() const                                                                                            \
    {                                                                                                                  \
        return TableTranslation::Translate(pri_##Col, kSpec.name);                                                     \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::string pri_##Col;
// A list column is a public field under the column's own name, read as `row->Drops` where a number
// would be `row->Drops()`. Changing a column between a single value and a list therefore breaks
// its callers. The bare name must not be `reader`, `column` or `index`, which are locals of
// `Decode` and `Cell` and would hide the field.
#define SKYVAULT_MEMBER_IntList(Col)                                                                                   \
public:                                                                                                                \
    std::vector<std::int32_t> Col;
#define SKYVAULT_MEMBER_FloatList(Col)                                                                                 \
public:                                                                                                                \
    std::vector<float> Col;
#define SKYVAULT_MEMBER_StringList(Col)                                                                                \
public:                                                                                                                \
    std::vector<std::string> Col;
// Pasting turns (Drops, IntList) into SKYVAULT_MEMBER_IntList(Drops). A new type word needs a
// member, a decode and a cell macro with that suffix, a `ColumnType` enumerator of the same name,
// and support in the table writer's `Holds` and `WriteCell`.
#define SKYVAULT_COLUMN_MEMBER(Col, Kind) SKYVAULT_MEMBER_##Kind(Col)

// Each read must consume just what the table writer puts out for that type. An ID of 5 and a Name
// of "ab" are stored as a kind byte, 05, the length 02 00 00 00 and two letters; a read that took
// one byte too many would shift all the columns after it.
#define SKYVAULT_DECODE_Int(Col) m##Col = reader.ReadIntValue();
#define SKYVAULT_DECODE_Byte(Col) m##Col = reader.ReadToByte();
#define SKYVAULT_DECODE_Bool(Col) m##Col = reader.ReadToBoolean();
#define SKYVAULT_DECODE_Float(Col) m##Col = reader.ReadToSingle();
#define SKYVAULT_DECODE_String(Col) m##Col = reader.ReadString();
// A translated column is stored in the same form as a plain string; the two differ only in how the
// member is read.
#define SKYVAULT_DECODE_Translated(Col) pri_##Col = reader.ReadString();
#define SKYVAULT_DECODE_IntList(Col) Col = DecodeIntList(reader);
#define SKYVAULT_DECODE_FloatList(Col) Col = DecodeFloatList(reader);
#define SKYVAULT_DECODE_StringList(Col) Col = DecodeStringList(reader);
// The expansions become consecutive statements in `Decode`, so the reader moves through the row in
// list order. A column cannot be skipped without reading it.
#define SKYVAULT_COLUMN_DECODE(Col, Kind) SKYVAULT_DECODE_##Kind(Col)

// The alternative is named outright because int, byte and bool convert to one another, and the
// writer accepts a cell only if it holds the exact alternative of its column. Strings and lists
// are copied into the cell, so it does not depend on the row afterwards.
#define SKYVAULT_CELL_Int(Col) CellValue(std::in_place_type<std::int32_t>, m##Col)
#define SKYVAULT_CELL_Byte(Col) CellValue(std::in_place_type<std::uint8_t>, m##Col)
#define SKYVAULT_CELL_Bool(Col) CellValue(std::in_place_type<bool>, m##Col)
#define SKYVAULT_CELL_Float(Col) CellValue(std::in_place_type<float>, m##Col)
#define SKYVAULT_CELL_String(Col) CellValue(std::in_place_type<std::string>, m##Col)
#define SKYVAULT_CELL_Translated(Col) CellValue(std::in_place_type<std::string>, pri_##Col)
#define SKYVAULT_CELL_IntList(Col) CellValue(std::in_place_type<std::vector<std::int32_t>>, Col)
#define SKYVAULT_CELL_FloatList(Col) CellValue(std::in_place_type<std::vector<float>>, Col)
#define SKYVAULT_CELL_StringList(Col) CellValue(std::in_place_type<std::vector<std::string>>, Col)
// `index` grows with each failed test, so the tests compare against 0, 1, 2 and so on. For column
// 1 the first test fails and leaves `index` at 1, and the second returns. A negative number or one
// past the last column matches none and reaches the throw in `Cell`.
#define SKYVAULT_COLUMN_CELL(Col, Kind)                                                                                \
    if (column == index++) {                                                                                           \
        return SKYVAULT_CELL_##Kind(Col);                                                                              \
    }

// The key count is pasted into this macro's name, so it must be written as a literal 1 or 2; a
// named constant would not be expanded.
#define SKYVAULT_LOOKUP_1(Table)                                                                                       \
    /** The row of the key, or null after logging the miss. */                                                         \
    static std::shared_ptr<CSV##Table> Get##Table(int key1)                                                            \
    {                                                                                                                  \
        return Lookup(key1);                                                                                           \
    }
// The keys are given in column order, first column first, as the writer's `KeyOf` combines them
// when it stores the row. Both columns must be `Int`.
#define SKYVAULT_LOOKUP_2(Table)                                                                                       \
    /** The row of the two keys, or null after logging the miss. */                                                    \
    static std::shared_ptr<CSV##Table> Get##Table(int key1, int key2)                                                  \
    {                                                                                                                  \
        return Lookup(key1, key2);                                                                                     \
    }

/// Declares `ECSV<Table>` and the row class `CSV<Table>` with `KeyCount` leading key columns.
#define SKYVAULT_ROW_CLASS(Table, KeyCount, COLUMNS)                                                                   \
    enum class ECSV##Table : int{COLUMNS(SKYVAULT_COLUMN_ENUM)};                                                       \
    class CSV##Table final : public CSVRow<CSV##Table> {                                                               \
    public:                                                                                                            \
        static constexpr ColumnSpec kColumns[] = {COLUMNS(SKYVAULT_COLUMN_SPEC)};                                      \
        static constexpr TableSpec kSpec{#Table, KeyCount, kColumns};                                                  \
        SKYVAULT_LOOKUP_##KeyCount(                                                                                    \
            Table) /** Reads every column in file order; throws on bytes that do not hold them. */                     \
            void Decode(CSVBytesData& reader){COLUMNS(SKYVAULT_COLUMN_DECODE)}                                         \
        /** The decoded value of a column (a translated one as stored). */                                             \
        CellValue Cell(int column) const                                                                               \
        {                                                                                                              \
            int index = 0;                                                                                             \
            COLUMNS(SKYVAULT_COLUMN_CELL)                                                                              \
            throw std::out_of_range(std::string(kSpec.name) + " has no column " + std::to_string(column));             \
        }                                                                                                              \
        COLUMNS(SKYVAULT_COLUMN_MEMBER)                                                                                \
    };
