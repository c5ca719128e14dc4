#pragma once

#include "data/tables/table_field.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TableBytes {

/// The little-endian integer at `bytes`.
template <typename T>
T LoadLittleEndian(const std::uint8_t* bytes)
{
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<Unsigned>(value | (static_cast<Unsigned>(bytes[i]) << (8 * i)));
    }
    return static_cast<T>(value);
}

} // namespace TableBytes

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
    [[noreturn]] void FailPastEnd(std::size_t at, std::size_t count) const;
    [[noreturn]] static void FailKind(const char* what, std::uint8_t kind);
    void SeekColumn(int index);

    template <typename T, typename ReadOne>
    std::vector<T> ReadList(int index, std::size_t minElementSize, ReadOne readOne);

    // A table holds one of these for every row, so the row keeps to a few words.
    std::shared_ptr<const TableShape> mShape;
    std::shared_ptr<const std::vector<std::uint8_t>> mBuffer;
    std::unique_ptr<const std::vector<std::int32_t>> mCursorIndex;
    const std::uint8_t* mData = nullptr;
    std::uint32_t mLength = 0;
    std::int32_t mCursor = 0;
};

// The sequential reads decode every column of every row, so they stay inline.

inline const std::uint8_t* CSVBytesData::Peek(std::size_t at, std::size_t count) const
{
    if (at > mLength || count > mLength - at) {
        FailPastEnd(at, count);
    }
    return mData + at;
}

inline const std::uint8_t* CSVBytesData::Take(std::size_t count)
{
    const std::uint8_t* bytes = Peek(static_cast<std::size_t>(mCursor), count);
    mCursor += static_cast<std::int32_t>(count);
    return bytes;
}

inline std::uint8_t CSVBytesData::ReadAttrType()
{
    return *Take(1);
}

inline bool CSVBytesData::ReadToBoolean()
{
    return *Take(1) != 0;
}

inline std::int8_t CSVBytesData::ReadToSByte()
{
    return static_cast<std::int8_t>(*Take(1));
}

inline std::uint8_t CSVBytesData::ReadToByte()
{
    return *Take(1);
}

inline std::int16_t CSVBytesData::ReadToInt16()
{
    return TableBytes::LoadLittleEndian<std::int16_t>(Take(2));
}

inline std::uint16_t CSVBytesData::ReadToUInt16()
{
    return TableBytes::LoadLittleEndian<std::uint16_t>(Take(2));
}

inline std::int32_t CSVBytesData::ReadToInt32()
{
    return TableBytes::LoadLittleEndian<std::int32_t>(Take(4));
}

inline std::uint32_t CSVBytesData::ReadToUInt32()
{
    return TableBytes::LoadLittleEndian<std::uint32_t>(Take(4));
}

inline float CSVBytesData::ReadToSingle()
{
    return std::bit_cast<float>(TableBytes::LoadLittleEndian<std::uint32_t>(Take(4)));
}

inline std::int64_t CSVBytesData::ReadToInt64()
{
    return TableBytes::LoadLittleEndian<std::int64_t>(Take(8));
}

inline std::uint64_t CSVBytesData::ReadToUInt64()
{
    return TableBytes::LoadLittleEndian<std::uint64_t>(Take(8));
}

inline std::int32_t CSVBytesData::ReadIntValue()
{
    const std::uint8_t kind = ReadAttrType();
    switch (static_cast<AttrType>(kind)) {
    case AttrType::Type_Zero:
        return 0;
    case AttrType::Type_SByte:
        return ReadToSByte();
    case AttrType::Type_Short:
        return ReadToInt16();
    case AttrType::Type_Int:
        return ReadToInt32();
    case AttrType::Type_Byte:
        return ReadToByte();
    case AttrType::Type_UShort:
        return ReadToUInt16();
    default:
        FailKind("int", kind);
    }
}
