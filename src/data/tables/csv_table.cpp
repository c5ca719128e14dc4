/*
 * Decodes a binary table file: a row count and a column count, three bytes for each column, then
 * for each row a 64-bit key, a 32-bit length and that many bytes of data, with all integers
 * little-endian. Parse checks only this framing. Each row receives the shared file bytes with its
 * own offset and length, and its columns are decoded later by the row classes.
 */
#include "data/tables/csv_table.h"

#include "core/debug.h"
#include "data/tables/csv_helper.h"
#include "data/tables/table_read_error.h"

#include <limits>

namespace {

constexpr std::size_t kDescriptorSize = 3;
// An 8-byte key and a 4-byte length, the least space a row can take.
constexpr std::size_t kRowHeaderSize = 12;

/// Walks a table file front to back, refusing to read past its end.
class FileCursor {
public:
    explicit FileCursor(const std::vector<std::uint8_t>& bytes) : mBytes(bytes) {}

    std::size_t Position() const { return mAt; }

    std::size_t Left() const { return mBytes.size() - mAt; }

    const std::uint8_t* Take(std::size_t count, const char* what)
    {
        // Comparing with the bytes left avoids the overflow that adding count to the position
        // could cause. The position moves only after this test, so Left() cannot wrap below zero.
        if (count > Left()) {
            throw TableReadError(std::string(what) + " at byte " + std::to_string(mAt) + " needs " +
                                 std::to_string(count) + " bytes, " + std::to_string(Left()) + " left");
        }
        const std::uint8_t* at = mBytes.data() + mAt;
        mAt += count;
        return at;
    }

    std::int32_t Int32(const char* what)
    {
        const std::uint8_t* b = Take(4, what);
        // Each byte is widened to unsigned before its shift, so a high top byte does not shift
        // into a sign bit, and the result does not depend on the machine's byte order. Bytes 10 27
        // 00 00 (hex) give 10000.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                         (static_cast<std::uint32_t>(b[2]) << 16) |
                                         (static_cast<std::uint32_t>(b[3]) << 24));
    }

    std::uint64_t UInt64(const char* what)
    {
        const std::uint8_t* b = Take(8, what);
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) {
            value = (value << 8) | b[i];
        }
        return value;
    }

private:
    // Held by reference, so the vector must outlive the cursor; in Parse the shared pointer
    // parameter keeps it alive.
    const std::vector<std::uint8_t>& mBytes;
    std::size_t mAt = 0;
};

} // namespace

std::shared_ptr<CSVTable> CSVTable::Parse(std::string_view tableName,
                                          std::shared_ptr<const std::vector<std::uint8_t>> bytes)
{
    auto table = std::make_shared<CSVTable>();
    auto fields = std::make_shared<TableFieldList>();
    BytesMap rows;
    FileCursor cursor(*bytes);
    try {
        // Rows store their offset and length in 32 bits, and this limit keeps the casts below from
        // cutting them off.
        if (bytes->size() > std::numeric_limits<std::uint32_t>::max()) {
            throw TableReadError("a file of " + std::to_string(bytes->size()) + " bytes");
        }
        const std::int32_t rowCount = cursor.Int32("row count");
        const std::int32_t columnCount = cursor.Int32("column count");
        if (columnCount > 0) {
            // Dividing the space left avoids multiplying a count taken from the file, and refuses
            // an absurd count before memory is reserved for it. With 10 bytes left, at most 3
            // columns pass.
            if (static_cast<std::size_t>(columnCount) > cursor.Left() / kDescriptorSize) {
                throw TableReadError(std::to_string(columnCount) + " column descriptors in " +
                                     std::to_string(cursor.Left()) + " bytes");
            }
            fields->reserve(static_cast<std::size_t>(columnCount));
        }
        for (std::int32_t i = 0; i < columnCount; ++i) {
            const std::uint8_t* descriptor = cursor.Take(kDescriptorSize, "column descriptor");
            TableField field;
            field.isList = descriptor[0] != 0;
            field.define = static_cast<TableDefine>(descriptor[1]);
            field.fieldType = static_cast<TableBaseType>(descriptor[2]);
            fields->push_back(std::move(field));
        }
        if (rowCount > 0) {
            // The row count is also unproven here, so the reservation is capped by the headers
            // that could still fit: a count of 1000000 with 120 bytes left reserves room for 10.
            rows.reserve(std::min(static_cast<std::size_t>(rowCount), cursor.Left() / kRowHeaderSize));
        }
        // One shape is shared by all rows of the table, so it is built once the column list is
        // complete.
        const auto shape = std::make_shared<const TableShape>(TableShape{fields, std::string(tableName)});
        for (std::int32_t i = 0; i < rowCount; ++i) {
            const std::uint64_t key = cursor.UInt64("row key");
            const std::int32_t length = cursor.Int32("row length");
            if (length < 0) {
                throw TableReadError("row " + std::to_string(key) + " of length " + std::to_string(length));
            }
            const std::size_t offset = cursor.Position();
            // Called for its bounds check and to step over the data; the row keeps the offset
            // taken just before, not this pointer.
            cursor.Take(static_cast<std::size_t>(length), "row data");
            auto row = std::make_shared<CSVBytesData>();
            row->Init(bytes, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), shape);
            // The first row under a key stays in the map, and the repeat ends the read, so rows
            // after it are not loaded either.
            if (!rows.TryAdd(key, std::move(row))) {
                throw TableReadError("key " + std::to_string(key) + " repeated");
            }
        }
    } catch (const TableReadError& error) {
        // Control goes on to Init below, so the caller gets a non-null table and only the log
        // tells that the read was cut short.
        Debug::LogError("{}表 二进制数据解析出错 {}", tableName, error.what());
    }
    table->Init(std::move(rows), std::move(fields));
    return table;
}

void CSVTable::Init(BytesMap rows, std::shared_ptr<const TableFieldList> fieldList)
{
    mRows = std::move(rows);
    mFieldList = std::move(fieldList);
}

void CSVTable::UnLoad(bool /*isRemove*/)
{
    mRows.clear();
}

std::shared_ptr<CSVBytesData> CSVTable::GetCSVBytesData(std::uint64_t key) const
{
    // Find gives an address inside the map, so the shared pointer is copied out and the row
    // outlives a later UnLoad.
    const std::shared_ptr<CSVBytesData>* row = mRows.Find(key);
    return row ? *row : nullptr;
}

std::shared_ptr<CSVBytesData> CSVTable::GetByKey(std::span<const int> keys) const
{
    return GetCSVBytesData(CSVHelper::GetKey(keys));
}
