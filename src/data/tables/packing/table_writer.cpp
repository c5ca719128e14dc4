/*
 * Checks rows of typed cells against a table's spec and encodes them into one byte buffer.
 * `AddRow` appends each accepted row to that buffer behind its key and length, and `Finish` puts
 * the counts and the column descriptors in front. Numbers are written low byte first, and cells
 * carry no column marks, so a reader can find a cell only by decoding the ones before it in column
 * order.
 */
#include "data/tables/packing/table_writer.h"

#include "data/tables/csv_helper.h"

#include <bit>
#include <limits>

namespace {

// The match is exact, with no conversion between number types, because `WriteCell` picks the
// encoding from what the cell holds and not from the column. A column type without a case here has
// its rows refused.
bool Holds(const CellValue& cell, ColumnType type)
{
    switch (type) {
    case ColumnType::Int:
        return std::holds_alternative<std::int32_t>(cell);
    case ColumnType::Byte:
        return std::holds_alternative<std::uint8_t>(cell);
    case ColumnType::Bool:
        return std::holds_alternative<bool>(cell);
    case ColumnType::Float:
        return std::holds_alternative<float>(cell);
    case ColumnType::String:
    case ColumnType::Translated:
        return std::holds_alternative<std::string>(cell);
    case ColumnType::IntList:
        return std::holds_alternative<std::vector<std::int32_t>>(cell);
    case ColumnType::FloatList:
        return std::holds_alternative<std::vector<float>>(cell);
    case ColumnType::StringList:
        return std::holds_alternative<std::vector<std::string>>(cell);
    }
    return false;
}

template <typename T>
void WriteLittleEndian(std::vector<std::uint8_t>& out, T value)
{
    using Unsigned = std::make_unsigned_t<T>;
    // The unsigned type makes the shift bring in zeros and keeps the bit pattern: -2 as 16 bits is
    // 0xFFFE and gives FE FF.
    const auto bits = static_cast<Unsigned>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

template <typename T>
void WriteList(std::vector<std::uint8_t>& out, const std::vector<T>& list,
               void (*writeOne)(std::vector<std::uint8_t>&, T))
{
    // The count is a plain four-byte integer, while `INT` elements keep their kind bytes: {0, 5}
    // takes 4 + 1 + 2 = 7 bytes.
    TableWriter::WriteInt32(out, static_cast<std::int32_t>(list.size()));
    for (const T& value : list) {
        writeOne(out, value);
    }
}

void WriteCell(std::vector<std::uint8_t>& out, const CellValue& cell)
{
    std::visit(
        [&out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                TableWriter::WriteInt(out, value);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                // A byte cell has no kind byte, unlike an `INT` cell of the same value.
                out.push_back(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                out.push_back(value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float>) {
                TableWriter::WriteFloat(out, value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                TableWriter::WriteString(out, value);
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                WriteList<std::int32_t>(out, value, &TableWriter::WriteInt);
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                WriteList<float>(out, value, &TableWriter::WriteFloat);
            } else {
                // Lists of strings have a loop of their own because `WriteString` takes a view,
                // which does not fit the function pointer of `WriteList`.
                TableWriter::WriteInt32(out, static_cast<std::int32_t>(value.size()));
                for (const std::string& text : value) {
                    TableWriter::WriteString(out, text);
                }
            }
        },
        cell);
}

} // namespace

// The spec is held by reference and must outlive the writer.
TableWriter::TableWriter(const TableSpec& spec) : mSpec(spec) {}

// The leading cells must be present and hold 32-bit integers: the indexing is unchecked, and
// `std::get` throws on another type.
std::uint64_t TableWriter::KeyOf(std::span<const CellValue> cells) const
{
    if (mSpec.keyCount == 2) {
        return CSVHelper::GetKey(std::get<std::int32_t>(cells[0]), std::get<std::int32_t>(cells[1]));
    }
    return CSVHelper::GetKey(std::get<std::int32_t>(cells[0]));
}

std::optional<std::string> TableWriter::AddRow(std::span<const CellValue> cells)
{
    if (cells.size() != mSpec.columns.size()) {
        return "a row of " + std::string(mSpec.name) + " has " + std::to_string(mSpec.columns.size()) +
               " columns, not " + std::to_string(cells.size());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!Holds(cells[i], mSpec.columns[i].type)) {
            return "column " + std::string(mSpec.columns[i].name) + " holds a value of another type";
        }
    }
    // The key is taken after the count and type checks, so a row refused by those does not use up
    // its key. On a repeat the first row stays.
    const std::uint64_t key = KeyOf(cells);
    if (!mKeys.insert(key).second) {
        return "key " + std::to_string(key) + " repeated";
    }
    // The row is encoded apart because its length goes before its data. A single `INT` cell of 5
    // makes 2 bytes of data, so the row takes 8 + 4 + 2 = 14.
    std::vector<std::uint8_t> data;
    for (const CellValue& cell : cells) {
        WriteCell(data, cell);
    }
    WriteUInt64(mRows, key);
    WriteInt32(mRows, static_cast<std::int32_t>(data.size()));
    mRows.insert(mRows.end(), data.begin(), data.end());
    ++mRowCount;
    return std::nullopt;
}

std::vector<std::uint8_t> TableWriter::Finish() const
{
    std::vector<std::uint8_t> out;
    // Two four-byte counts make the 8, and each column descriptor takes 3 bytes.
    out.reserve(8 + 3 * mSpec.columns.size() + mRows.size());
    WriteInt32(out, mRowCount);
    WriteInt32(out, static_cast<std::int32_t>(mSpec.columns.size()));
    for (std::size_t i = 0; i < mSpec.columns.size(); ++i) {
        const TableField field = mSpec.Descriptor(i);
        out.push_back(field.isList ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(field.define));
        out.push_back(static_cast<std::uint8_t>(field.fieldType));
    }
    out.insert(out.end(), mRows.begin(), mRows.end());
    return out;
}

// The tests run from narrow to wide and the first fit wins, so 100 is a signed byte, 200 an
// unsigned byte, 300 a short (2C 01), 40000 an unsigned short (40 9C) and 70000 a full integer.
// The `value > 0` tests matter: -200 is also below 255 and would otherwise be cut to one byte.
void TableWriter::WriteInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    if (value == 0) {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_Zero));
    } else if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_SByte));
        out.push_back(static_cast<std::uint8_t>(value));
    } else if (value > 0 && value <= std::numeric_limits<std::uint8_t>::max()) {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_Byte));
        out.push_back(static_cast<std::uint8_t>(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_Short));
        WriteLittleEndian(out, static_cast<std::int16_t>(value));
    } else if (value > 0 && value <= std::numeric_limits<std::uint16_t>::max()) {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_UShort));
        WriteLittleEndian(out, static_cast<std::uint16_t>(value));
    } else {
        out.push_back(static_cast<std::uint8_t>(AttrType::Type_Int));
        WriteLittleEndian(out, value);
    }
}

// Fixed width with no kind byte, as used for counts and lengths; `INT` cells go through
// `WriteInt`.
void TableWriter::WriteInt32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    WriteLittleEndian(out, value);
}

void TableWriter::WriteUInt64(std::vector<std::uint8_t>& out, std::uint64_t value)
{
    WriteLittleEndian(out, value);
}

// The bit pattern is written unchanged, so 1.0 gives 00 00 80 3F.
void TableWriter::WriteFloat(std::vector<std::uint8_t>& out, float value)
{
    WriteLittleEndian(out, std::bit_cast<std::uint32_t>(value));
}

// The length counts bytes, not characters, and no terminator follows; an empty string is four zero
// bytes.
void TableWriter::WriteString(std::vector<std::uint8_t>& out, std::string_view value)
{
    WriteInt32(out, static_cast<std::int32_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}
