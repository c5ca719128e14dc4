#pragma once

#include "data/tables/table_field.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The column descriptors of one table, shared by all its rows.
using TableFieldList = std::vector<TableField>;

/// What every row of a table shares: the descriptors and the table's name.
struct TableShape {
    std::shared_ptr<const TableFieldList> fields;
    std::string name;
};

/// One undecoded row: a window on the bytes of its table file, read either in sequence or by column index.
/// Every read checks the bytes left and throws `TableReadError` instead of running past the row's end.
class CSVBytesData {
public:
    /// Takes the row's bytes `[offset, offset + length)` of `buffer`, which the row keeps alive.
    void Init(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::uint32_t offset, std::uint32_t length,
              std::shared_ptr<const TableShape> shape);

    /// Takes a row of its own bytes.
    void Init(std::vector<std::uint8_t> allFieldData, std::shared_ptr<const TableFieldList> fieldList,
              std::string tableName);

    const TableFieldList* FieldList() const { return mShape ? mShape->fields.get() : nullptr; }

    std::string_view TableName() const { return mShape ? std::string_view(mShape->name) : std::string_view(); }

    std::size_t Size() const { return mLength; }

    std::int32_t Cursor() const { return mCursor; }

    // Sequential reads at the cursor; each advances it by what it consumed.
    void BeginLoad() { mCursor = 0; }

    std::uint8_t ReadAttrType();
    bool ReadToBoolean();
    std::int8_t ReadToSByte();
    std::uint8_t ReadToByte();
    std::int16_t ReadToInt16();
    std::uint16_t ReadToUInt16();
    std::int32_t ReadToInt32();
    std::uint32_t ReadToUInt32();
    float ReadToSingle();
    std::int64_t ReadToInt64();
    std::uint64_t ReadToUInt64();
    /// The element count of a list; a negative count reads as 0. A count that cannot fit in the bytes left, at
    /// `minElementSize` bytes an element, is a read error.
    std::int32_t ReadListLength(std::size_t minElementSize = 1);
    /// The stored text with every backslash-n turned into a line break; never translated.
    std::string ReadString();
    std::int32_t ReadIntValue();
    std::uint64_t ReadULongValue();

    // Reads by column index. The caller names the column's real type; a translated column's text passes through
    // the language table in `ReadString` only. An index outside the columns throws `std::out_of_range`.
    bool ReadBool(int index);
    std::uint8_t ReadByte(int index);
    std::int16_t ReadShort(int index);
    std::int32_t ReadInt(int index);
    std::uint64_t ReadULong(int index);
    float ReadFloat(int index);
    std::string ReadString(int index);
    std::vector<bool> ReadListBool(int index);
    std::vector<std::uint8_t> ReadListByte(int index);
    std::vector<std::int16_t> ReadListShort(int index);
    std::vector<std::int32_t> ReadListInt(int index);
    std::vector<std::uint64_t> ReadListULong(int index);
    std::vector<std::string> ReadListStr(int index);
    std::vector<float> ReadListFloat(int index);

    /// Builds the offset of every column once. The offsets are kept only when the walk covers the whole row.
    void SetCursorIndex();

private:
    const std::uint8_t* Take(std::size_t count);
    const std::uint8_t* Peek(std::size_t at, std::size_t count) const;
    void SeekColumn(int index);

    template <typename T, typename ReadOne>
    std::vector<T> ReadList(int index, std::size_t minElementSize, ReadOne readOne);

    // A table holds one of these for every row, so the row keeps to a few words.
    std::shared_ptr<const TableShape> mShape;
    std::shared_ptr<const std::vector<std::uint8_t>> mBuffer;
    std::unique_ptr<const std::vector<std::int32_t>> mCursorIndex;
    std::uint32_t mOffset = 0;
    std::uint32_t mLength = 0;
    std::int32_t mCursor = 0;
};
