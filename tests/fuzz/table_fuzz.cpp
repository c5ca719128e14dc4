// Feeds arbitrary bytes to the packed table reader, then reads every row it keeps both in sequence and by column,
// as the row classes do. Any crash, sanitizer report or broken invariant is a fault; a row that does not fit its
// descriptors raises a read error.
#include "data/tables/csv_bytes_data.h"
#include "data/tables/csv_table.h"
#include "data/tables/table_read_error.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

using Testing::Fuzz::Require;

namespace {

void ReadColumn(CSVBytesData& row, const TableField& field, int index)
{
    if (field.isList) {
        switch (field.fieldType) {
        case TableBaseType::BYTE:
            row.ReadListByte(index);
            break;
        case TableBaseType::SHORT:
            row.ReadListShort(index);
            break;
        case TableBaseType::INT:
            row.ReadListInt(index);
            break;
        case TableBaseType::FLOAT:
            row.ReadListFloat(index);
            break;
        case TableBaseType::BOOL:
            row.ReadListBool(index);
            break;
        case TableBaseType::STRING:
            row.ReadListStr(index);
            break;
        case TableBaseType::ULONG:
            row.ReadListULong(index);
            break;
        default:
            break;
        }
        return;
    }
    switch (field.fieldType) {
    case TableBaseType::BYTE:
        row.ReadByte(index);
        break;
    case TableBaseType::SHORT:
        row.ReadShort(index);
        break;
    case TableBaseType::INT:
        row.ReadInt(index);
        break;
    case TableBaseType::FLOAT:
        row.ReadFloat(index);
        break;
    case TableBaseType::BOOL:
        row.ReadBool(index);
        break;
    case TableBaseType::STRING:
        row.ReadString(index);
        break;
    case TableBaseType::ULONG:
        row.ReadULong(index);
        break;
    default:
        break;
    }
}

void ReadInSequence(CSVBytesData& row)
{
    row.BeginLoad();
    for (const TableField& field : *row.FieldList()) {
        const std::int32_t count = field.isList ? row.ReadListLength() : 1;
        for (std::int32_t i = 0; i < count; ++i) {
            switch (field.fieldType) {
            case TableBaseType::STRING:
                row.ReadString();
                break;
            case TableBaseType::FLOAT:
                row.ReadToSingle();
                break;
            case TableBaseType::BOOL:
                row.ReadToBoolean();
                break;
            case TableBaseType::ULONG:
                row.ReadULongValue();
                break;
            case TableBaseType::NULL_TYPE:
                break;
            default:
                row.ReadIntValue();
                break;
            }
            Require(row.Cursor() >= 0 && static_cast<std::size_t>(row.Cursor()) <= row.Size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();

    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    const auto table = CSVTable::Parse("Fuzz", bytes);
    Require(table != nullptr && table->FieldList() != nullptr);
    // Every row is a window inside the file after its twelve-byte header.
    Require(table->GetAllCSVBytesData().size() * 12 <= size);
    for (const auto& [key, row] : table->GetAllCSVBytesData()) {
        Require(row->Size() <= size);
        try {
            ReadInSequence(*row);
        } catch (const TableReadError&) {
        }
        try {
            row->SetCursorIndex();
        } catch (const TableReadError&) {
            // A row whose columns overrun it has no column offsets; every read by column raises the same.
        }
        const TableFieldList& fields = *row->FieldList();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            try {
                ReadColumn(*row, fields[i], static_cast<int>(i));
            } catch (const TableReadError&) {
            }
        }
        try {
            row->ReadInt(static_cast<int>(fields.size()));
            std::abort(); // a column past the last one is never read
        } catch (const std::out_of_range&) {
        } catch (const TableReadError&) {
        }
    }
    return 0;
}
