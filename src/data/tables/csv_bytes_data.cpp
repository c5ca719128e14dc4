/*
 * Decodes one table row from its window of bytes. An indexed read first has the row walked once to
 * note where each column starts, then moves the cursor there and lets the sequential readers
 * decode the value. Both styles share that one cursor, so an indexed read in the middle of a
 * sequential pass loses the pass's place. The size tables used by the walk must agree with the
 * readers, or later columns are read from the wrong byte.
 */
#include "data/tables/csv_bytes_data.h"

#include "data/tables/table_read_error.h"
#include "data/tables/translation.h"

#include <bit>
#include <stdexcept>

namespace {

// Text without the two-character escape is copied unchanged. Otherwise the pieces between escapes
// are joined with real line breaks: the four stored bytes `a\nb` become three characters.
std::string UnescapeLineBreaks(std::string_view stored)
{
    std::size_t escape = stored.find("\\n");
    if (escape == std::string_view::npos) {
        return std::string(stored);
    }
    std::string text;
    text.reserve(stored.size());
    std::size_t from = 0;
    while (escape != std::string_view::npos) {
        text.append(stored.substr(from, escape - from));
        text.push_back('\n');
        from = escape + 2;
        escape = stored.find("\\n", from);
    }
    text.append(stored.substr(from));
    return text;
}

/// Bytes an `INT` value of this kind takes, kind byte included; 0 for a kind the reader refuses.
std::size_t IntValueSize(std::uint8_t kind)
{
    // Must match ReadIntValue case by case: a kind byte plus its payload, so Type_Short is 1 + 2 =
    // 3.
    switch (static_cast<AttrType>(kind)) {
    case AttrType::Type_Zero:
        return 1;
    case AttrType::Type_SByte:
    case AttrType::Type_Byte:
        return 2;
    case AttrType::Type_Short:
    case AttrType::Type_UShort:
        return 3;
    case AttrType::Type_Int:
        return 5;
    default:
        return 0;
    }
}

// The same for `ULONG`, paired with ReadULongValue; signed kinds give 0 and are refused.
std::size_t ULongValueSize(std::uint8_t kind)
{
    switch (static_cast<AttrType>(kind)) {
    case AttrType::Type_Zero:
        return 1;
    case AttrType::Type_Byte:
        return 2;
    case AttrType::Type_UShort:
        return 3;
    case AttrType::Type_UInt:
        return 5;
    case AttrType::Type_ULong:
        return 9;
    default:
        return 0;
    }
}

} // namespace

// Names the end of the failed read: four bytes wanted at 8 in a row of 10 report byte 12.
void CSVBytesData::FailPastEnd(std::size_t at, std::size_t count) const
{
    throw TableReadError("row of " + std::to_string(mLength) + " bytes ends before byte " + std::to_string(at + count));
}

// Never returns, which is why the switch in ReadIntValue can end on this call without a value.
void CSVBytesData::FailKind(const char* what, std::uint8_t kind)
{
    throw TableReadError(std::string(what) + " of kind " + std::to_string(kind));
}

// The buffer must not be null and must contain the whole window, since later reads are checked
// against the row's length, not the buffer's size.
void CSVBytesData::Init(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::uint32_t offset,
                        std::uint32_t length, std::shared_ptr<const TableShape> shape)
{
    mBuffer = std::move(buffer);
    mData = mBuffer->data() + offset;
    mLength = length;
    mShape = std::move(shape);
    // Offsets from an earlier Init describe other bytes, so they are dropped and rebuilt on
    // demand.
    mCursorIndex.reset();
    mCursor = 0;
}

void CSVBytesData::Init(std::vector<std::uint8_t> allFieldData, std::shared_ptr<const TableFieldList> fieldList,
                        std::string tableName)
{
    // Taken before the vector is moved away, when its size still counts.
    const auto length = static_cast<std::uint32_t>(allFieldData.size());
    Init(std::make_shared<const std::vector<std::uint8_t>>(std::move(allFieldData)), 0, length,
         std::make_shared<const TableShape>(TableShape{std::move(fieldList), std::move(tableName)}));
}

std::int32_t CSVBytesData::ReadListLength(std::size_t minElementSize)
{
    const std::int32_t count = ReadToInt32();
    if (count <= 0) {
        return 0;
    }
    // Measured after the count itself is consumed. Dividing avoids an overflowing product: with 20
    // bytes left and 4 per element, 5 elements pass and 6 throw.
    const std::size_t left = mLength - static_cast<std::uint32_t>(mCursor);
    if (static_cast<std::size_t>(count) > left / std::max<std::size_t>(minElementSize, 1)) {
        throw TableReadError("list of " + std::to_string(count) + " elements in " + std::to_string(left) + " bytes");
    }
    return count;
}

std::string CSVBytesData::ReadString()
{
    const std::int32_t count = ReadToInt32();
    // Checked before the cast, which would turn a negative count into a huge size. Zero is valid
    // and gives empty text.
    if (count < 0) {
        throw TableReadError("text of " + std::to_string(count) + " bytes");
    }
    const auto* bytes = reinterpret_cast<const char*>(Take(static_cast<std::size_t>(count)));
    return UnescapeLineBreaks(std::string_view(bytes, static_cast<std::size_t>(count)));
}

// The kind byte picks the stored width and the value is widened: Type_UShort followed by 0x10 0x27
// gives 10000 and consumes three bytes.
std::uint64_t CSVBytesData::ReadULongValue()
{
    const std::uint8_t kind = ReadAttrType();
    switch (static_cast<AttrType>(kind)) {
    case AttrType::Type_Zero:
        return 0;
    case AttrType::Type_ULong:
        return ReadToUInt64();
    case AttrType::Type_Byte:
        return ReadToByte();
    case AttrType::Type_UShort:
        return ReadToUInt16();
    case AttrType::Type_UInt:
        return ReadToUInt32();
    default:
        throw TableReadError("ulong of kind " + std::to_string(kind));
    }
}

// Walks with a local position and leaves the cursor alone. An int of kind Type_Short, a bool and a
// five-byte text start at 0, 3 and 4, and the walk ends at 13.
void CSVBytesData::SetCursorIndex()
{
    if (mCursorIndex) {
        return;
    }
    const TableFieldList* fields = FieldList();
    const std::size_t columnCount = fields ? fields->size() : 0;
    std::vector<std::int32_t> offsets;
    offsets.reserve(columnCount);
    std::size_t at = 0;
    // The width is known only from the kind byte, so that byte is read first; size 0 marks a
    // refused kind.
    const auto stepKinded = [&](std::size_t (*sizeOf)(std::uint8_t), const char* what) {
        const std::uint8_t kind = *Peek(at, 1);
        const std::size_t size = sizeOf(kind);
        if (size == 0) {
            throw TableReadError(std::string(what) + " of kind " + std::to_string(kind));
        }
        Peek(at, size);
        at += size;
    };
    // A text is a four-byte length and then that many bytes, counted before escapes are replaced.
    const auto stepText = [&] {
        const auto count = TableBytes::LoadLittleEndian<std::int32_t>(Peek(at, 4));
        if (count < 0) {
            throw TableReadError("text of " + std::to_string(count) + " bytes");
        }
        Peek(at + 4, static_cast<std::size_t>(count));
        at += 4 + static_cast<std::size_t>(count);
    };
    // Fixed-width types advance unchecked here; the caller checks the new position after each
    // step.
    const auto stepOne = [&](TableBaseType type) {
        switch (type) {
        case TableBaseType::BYTE:
        case TableBaseType::BOOL:
            at += 1;
            break;
        case TableBaseType::SHORT:
            at += 2;
            break;
        case TableBaseType::FLOAT:
            at += 4;
            break;
        case TableBaseType::INT:
            stepKinded(IntValueSize, "int");
            break;
        case TableBaseType::ULONG:
            stepKinded(ULongValueSize, "ulong");
            break;
        case TableBaseType::STRING:
            stepText();
            break;
        default:
            break;
        }
    };
    for (std::size_t column = 0; column < columnCount; ++column) {
        offsets.push_back(static_cast<std::int32_t>(at));
        const TableField& field = (*fields)[column];
        if (!field.isList) {
            stepOne(field.fieldType);
            // Checks that the bytes just stepped over exist; a position equal to the row's length
            // passes, as after the last column.
            Peek(0, at);
            continue;
        }
        const auto count = TableBytes::LoadLittleEndian<std::int32_t>(Peek(at, 4));
        at += 4;
        // Element types outside this range advance nothing, so looping over them could spin
        // through a huge count without ever reaching the row's end.
        const bool occupiesBytes =
            field.fieldType != TableBaseType::NULL_TYPE && field.fieldType <= TableBaseType::ULONG;
        // A negative count skips the loop, in line with ReadListLength treating it as 0.
        for (std::int32_t i = 0; occupiesBytes && i < count; ++i) {
            stepOne(field.fieldType);
            // Checking per element stops an oversized count as soon as it leaves the row.
            Peek(0, at);
        }
    }
    // Stored last, so a walk that throws leaves no partial index and the next indexed read walks
    // again.
    mCursorIndex = std::make_unique<const std::vector<std::int32_t>>(std::move(offsets));
}

void CSVBytesData::SeekColumn(int index)
{
    SetCursorIndex();
    // `at` also rejects a negative index, which the cast makes huge; without descriptors the index
    // is empty and every column throws.
    mCursor = mCursorIndex->at(static_cast<std::size_t>(index));
}

bool CSVBytesData::ReadBool(int index)
{
    SeekColumn(index);
    return ReadToBoolean();
}

std::uint8_t CSVBytesData::ReadByte(int index)
{
    SeekColumn(index);
    return ReadToByte();
}

std::int16_t CSVBytesData::ReadShort(int index)
{
    SeekColumn(index);
    return ReadToInt16();
}

std::int32_t CSVBytesData::ReadInt(int index)
{
    SeekColumn(index);
    return ReadIntValue();
}

std::uint64_t CSVBytesData::ReadULong(int index)
{
    SeekColumn(index);
    return ReadULongValue();
}

float CSVBytesData::ReadFloat(int index)
{
    SeekColumn(index);
    return ReadToSingle();
}

std::string CSVBytesData::ReadString(int index)
{
    SeekColumn(index);
    std::string text = ReadString();
    const TableFieldList* fields = FieldList();
    if (fields && static_cast<std::size_t>(index) < fields->size() &&
        (*fields)[static_cast<std::size_t>(index)].define == TableDefine::BeTranslate) {
        // Translate receives the text after its escapes have become line breaks.
        return TableTranslation::Translate(text, TableName());
    }
    return text;
}

// The count is checked against the bytes left before `reserve`, so a corrupt count cannot cause a
// huge allocation. Each `readOne` call must advance the cursor by one element.
template <typename T, typename ReadOne>
std::vector<T> CSVBytesData::ReadList(int index, std::size_t minElementSize, ReadOne readOne)
{
    SeekColumn(index);
    const std::int32_t count = ReadListLength(minElementSize);
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        list.push_back(readOne());
    }
    return list;
}

std::vector<bool> CSVBytesData::ReadListBool(int index)
{
    return ReadList<bool>(index, 1, [this] { return ReadToBoolean(); });
}

std::vector<std::uint8_t> CSVBytesData::ReadListByte(int index)
{
    return ReadList<std::uint8_t>(index, 1, [this] { return ReadToByte(); });
}

std::vector<std::int16_t> CSVBytesData::ReadListShort(int index)
{
    return ReadList<std::int16_t>(index, 2, [this] { return ReadToInt16(); });
}

std::vector<std::int32_t> CSVBytesData::ReadListInt(int index)
{
    // One byte is the least an element can take, since Type_Zero stores only its kind.
    return ReadList<std::int32_t>(index, 1, [this] { return ReadIntValue(); });
}

std::vector<std::uint64_t> CSVBytesData::ReadListULong(int index)
{
    return ReadList<std::uint64_t>(index, 1, [this] { return ReadULongValue(); });
}

std::vector<std::string> CSVBytesData::ReadListStr(int index)
{
    // Four is the length prefix of an empty text. List elements are not translated.
    return ReadList<std::string>(index, 4, [this] { return ReadString(); });
}

std::vector<float> CSVBytesData::ReadListFloat(int index)
{
    return ReadList<float>(index, 4, [this] { return ReadToSingle(); });
}
