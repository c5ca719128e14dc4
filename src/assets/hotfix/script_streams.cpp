/*
 * Turns script calls into protobuf wire bytes and back, for messages whose fields a script class
 * writes and reads itself. On the way out, the size helpers and the write calls must agree byte
 * for byte, since a length prefix stands ahead of the body it counts. On the way in, one stream
 * over the whole body serves nested messages too, each fenced by a limit that is lifted
 * afterwards. Both streams throw once closed.
 */
#include "assets/hotfix/script_streams.h"

#include "assets/hotfix/script_message.h"
#include "engine/base/type_registry.h"
#include "protocol/message_bytes.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format_lite.h>

#include <limits>
#include <stdexcept>

namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedOutputStream;

// A tag has 32 bits and its low three hold the wire type, which leaves 29 bits for the field
// number.
constexpr std::int32_t kMaxFieldNumber = (1 << 29) - 1;

/// The body of a message value as the wire carries it: a generated message, or a script message through its proxy.
std::string BodyOf(const Engine::Value& message)
{
    // Generated messages are tried first because `From` throws `std::bad_cast` for a value that is
    // neither a proxy nor a script object.
    if (auto generated = message.TryGet<std::shared_ptr<google::protobuf::Message>>()) {
        if (*generated == nullptr) {
            throw std::invalid_argument("a sub-message is none");
        }
        return Protocol::Encode(**generated);
    }
    const std::shared_ptr<Adapt_IMessage::Adaptor> script = Adapt_IMessage::From(message);
    if (script == nullptr) {
        throw std::invalid_argument("a sub-message is none");
    }
    return script->WriteTo();
}

std::int32_t SizeOfVarint(std::uint64_t value)
{
    return static_cast<std::int32_t>(CodedOutputStream::VarintSize64(value));
}

} // namespace

// --- output ---

void ScriptOutputStream::CheckOpen() const
{
    if (mClosed) {
        throw std::logic_error("a CodedOutputStream is used after the call it was handed to");
    }
}

// Seven bits go in each byte, lowest first, so 64 bits need at most ten bytes. 300 becomes AC 02:
// its low seven bits with the continuation bit, then the remaining 2.
void ScriptOutputStream::AppendVarint(std::uint64_t value)
{
    CheckOpen();
    std::uint8_t buffer[10];
    const std::uint8_t* end = CodedOutputStream::WriteVarint64ToArray(value, buffer);
    mBytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(end - buffer));
}

void ScriptOutputStream::WriteTag(std::int32_t fieldNumber, std::int32_t wireType)
{
    if (fieldNumber < 1 || fieldNumber > kMaxFieldNumber) {
        throw std::out_of_range("field number " + std::to_string(fieldNumber) + " is outside 1 to 2^29-1");
    }
    // Types 3 and 4, the start and end of a group, are refused along with unknown numbers.
    switch (static_cast<WireType>(wireType)) {
    case WireType::Varint:
    case WireType::Fixed64:
    case WireType::LengthDelimited:
    case WireType::Fixed32:
        break;
    default:
        throw std::out_of_range("wire type " + std::to_string(wireType) + " is not one a message writes");
    }
    // Field 1 with wire type 2 gives 1 * 8 + 2 = 10, one byte; field 16 with type 0 gives 128, two
    // bytes.
    AppendVarint((static_cast<std::uint32_t>(fieldNumber) << 3) | static_cast<std::uint32_t>(wireType));
}

void ScriptOutputStream::WriteInt32(std::int32_t value)
{
    // Sign-extended: a negative int32 is read back by any peer as the same 64-bit value.
    AppendVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

void ScriptOutputStream::WriteInt64(std::int64_t value)
{
    AppendVarint(static_cast<std::uint64_t>(value));
}

void ScriptOutputStream::WriteUInt32(std::uint32_t value)
{
    AppendVarint(value);
}

void ScriptOutputStream::WriteUInt64(std::int64_t bits)
{
    AppendVarint(static_cast<std::uint64_t>(bits));
}

void ScriptOutputStream::WriteBool(bool value)
{
    AppendVarint(value ? 1 : 0);
}

// The size is checked before the prefix goes out, so a refused string leaves no half-written
// field. An empty string is the single byte 0.
void ScriptOutputStream::WriteString(const std::string& value)
{
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("a string field longer than 2 GB");
    }
    AppendVarint(value.size());
    mBytes += value;
}

// Bypasses `AppendVarint`, so it checks for a closed stream itself. The lowest byte goes first: 1
// is written as 01 00 00 00.
void ScriptOutputStream::WriteFixed32(std::uint32_t value)
{
    CheckOpen();
    std::uint8_t buffer[4];
    CodedOutputStream::WriteLittleEndian32ToArray(value, buffer);
    mBytes.append(reinterpret_cast<const char*>(buffer), sizeof(buffer));
}

void ScriptOutputStream::WriteFixed64(std::int64_t bits)
{
    CheckOpen();
    std::uint8_t buffer[8];
    CodedOutputStream::WriteLittleEndian64ToArray(static_cast<std::uint64_t>(bits), buffer);
    mBytes.append(reinterpret_cast<const char*>(buffer), sizeof(buffer));
}

void ScriptOutputStream::WriteLength(std::int32_t length)
{
    if (length < 0) {
        throw std::out_of_range("a negative length " + std::to_string(length));
    }
    AppendVarint(static_cast<std::uint32_t>(length));
}

// The whole body is built before the prefix is written, so the prefix counts the bytes really
// produced and a failing sub-message adds nothing here. Checking first keeps a script's "WriteTo"
// from running for a closed stream.
void ScriptOutputStream::WriteMessage(const Engine::Value& message)
{
    CheckOpen();
    const std::string body = BodyOf(message);
    WriteString(body);
}

// The wire type fills the low three bits and cannot change the byte count: field 15 gives 120, one
// byte with any type, and field 16 gives 128, two bytes.
std::int32_t ScriptOutputStream::ComputeTagSize(std::int32_t fieldNumber)
{
    return SizeOfVarint(static_cast<std::uint32_t>(fieldNumber) << 3);
}

// Widens through the sign exactly as `WriteInt32` does, so -1 counts ten bytes; as a plain 32-bit
// unsigned value it would count five.
std::int32_t ScriptOutputStream::ComputeInt32Size(std::int32_t value)
{
    return SizeOfVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

std::int32_t ScriptOutputStream::ComputeInt64Size(std::int64_t value)
{
    return SizeOfVarint(static_cast<std::uint64_t>(value));
}

std::int32_t ScriptOutputStream::ComputeUInt32Size(std::uint32_t value)
{
    return SizeOfVarint(value);
}

std::int32_t ScriptOutputStream::ComputeUInt64Size(std::int64_t bits)
{
    return SizeOfVarint(static_cast<std::uint64_t>(bits));
}

std::int32_t ScriptOutputStream::ComputeBoolSize(bool /*value*/)
{
    return 1;
}

std::int32_t ScriptOutputStream::ComputeStringSize(const std::string& value)
{
    return SizeOfVarint(value.size()) + static_cast<std::int32_t>(value.size());
}

std::int32_t ScriptOutputStream::ComputeFixed32Size(std::uint32_t /*value*/)
{
    return 4;
}

std::int32_t ScriptOutputStream::ComputeFixed64Size(std::int64_t /*bits*/)
{
    return 8;
}

std::int32_t ScriptOutputStream::ComputeLengthSize(std::int32_t length)
{
    return SizeOfVarint(static_cast<std::uint32_t>(length));
}

// Counts the prefix and the body but not the field's tag: a body of 130 bytes gives 2 + 130 = 132,
// an empty one gives 1. A script message is measured by its "CalculateSize", while `WriteMessage`
// counts the bytes of its "WriteTo", so the two must agree.
std::int32_t ScriptOutputStream::ComputeMessageSize(const Engine::Value& message)
{
    std::int32_t size = 0;
    if (auto generated = message.TryGet<std::shared_ptr<google::protobuf::Message>>(); generated && *generated) {
        const std::size_t bytes = (*generated)->ByteSizeLong();
        if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("a sub-message larger than 2 GB");
        }
        size = static_cast<std::int32_t>(bytes);
    } else if (const auto script = Adapt_IMessage::From(message)) {
        size = script->CalculateSize();
    } else {
        throw std::invalid_argument("a sub-message is none");
    }
    return ComputeLengthSize(size) + size;
}

// --- input ---

ScriptInputStream::ScriptInputStream(std::string bytes) : mBytes(std::move(bytes))
{
    if (mBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("a message body larger than 2 GB");
    }
    // The stream reads straight from `mBytes` without copying, so `mBytes` must stay unchanged for
    // as long as the stream lives.
    mStream = std::make_unique<google::protobuf::io::CodedInputStream>(
        reinterpret_cast<const std::uint8_t*>(mBytes.data()), static_cast<int>(mBytes.size()));
}

// Defined here because the header only declares `CodedInputStream`, and destroying the
// `unique_ptr` needs the full type.
ScriptInputStream::~ScriptInputStream() = default;

google::protobuf::io::CodedInputStream& ScriptInputStream::Stream()
{
    if (mClosed) {
        throw std::logic_error("a CodedInputStream is used after the call it was handed to");
    }
    return *mStream;
}

void ScriptInputStream::Fail(std::string_view what) const
{
    throw std::runtime_error("CodedInputStream: " + std::string(what) + " at byte " +
                             std::to_string(mStream->CurrentPosition()));
}

// A stream over an array begins with the array's size as its limit, so one test finds the end of
// the body and of a sub-message.
bool ScriptInputStream::IsAtEnd()
{
    return Stream().BytesUntilLimit() <= 0;
}

// A result of 0 means the end and nothing else: a failed read, a zero tag, or a tag with field
// number 0, such as the byte 2, throws instead.
std::int64_t ScriptInputStream::ReadTag()
{
    if (IsAtEnd()) {
        mLastTag = 0;
        return 0;
    }
    mLastTag = Stream().ReadTag();
    if (mLastTag == 0 || (mLastTag >> 3) == 0) {
        Fail("an invalid tag");
    }
    return mLastTag;
}

// Keeps the low 32 bits of the full varint: the ten bytes of -1 are read as 64 one-bits and narrow
// back to -1.
std::int32_t ScriptInputStream::ReadInt32()
{
    return static_cast<std::int32_t>(ReadUInt64());
}

std::int64_t ScriptInputStream::ReadInt64()
{
    return ReadUInt64();
}

// Returned in 64 bits so that 4294967295 reaches the script as that number and not as -1.
std::int64_t ScriptInputStream::ReadUInt32()
{
    return static_cast<std::uint32_t>(ReadUInt64());
}

std::int64_t ScriptInputStream::ReadUInt64()
{
    std::uint64_t value = 0;
    if (!Stream().ReadVarint64(&value)) {
        Fail("a truncated or overlong varint");
    }
    return static_cast<std::int64_t>(value);
}

bool ScriptInputStream::ReadBool()
{
    return ReadUInt64() != 0;
}

std::string ScriptInputStream::ReadString()
{
    const std::int32_t length = ReadLength();
    std::string value;
    // The length is checked against what is left before anything is allocated.
    if (length > Stream().BytesUntilLimit() || !Stream().ReadString(&value, length)) {
        Fail("a length past the end");
    }
    return value;
}

std::int64_t ScriptInputStream::ReadFixed32()
{
    std::uint32_t value = 0;
    if (!Stream().ReadLittleEndian32(&value)) {
        Fail("a truncated fixed32");
    }
    return value;
}

std::int64_t ScriptInputStream::ReadFixed64()
{
    std::uint64_t value = 0;
    if (!Stream().ReadLittleEndian64(&value)) {
        Fail("a truncated fixed64");
    }
    return static_cast<std::int64_t>(value);
}

// A length above 2147483647 is refused because the cast would make it negative, and a negative
// length would pass the callers' tests against the bytes left.
std::int32_t ScriptInputStream::ReadLength()
{
    std::uint32_t length = 0;
    if (!Stream().ReadVarint32(&length) || length > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        Fail("a bad length");
    }
    return static_cast<std::int32_t>(length);
}

// Narrows the stream to the sub-message while that message reads it. With 20 bytes in all, the
// position at 5 and a length of 3, the limit goes to 8, and `ReadTag` gives 0 there though 12
// bytes follow.
void ScriptInputStream::ReadMessage(const Engine::Value& message)
{
    const std::int32_t length = ReadLength();
    auto& stream = Stream();
    if (length > stream.BytesUntilLimit()) {
        Fail("a sub-message past the end");
    }
    if (!stream.IncrementRecursionDepth()) {
        Fail("sub-messages nested too deep");
    }
    const auto limit = stream.PushLimit(length);

    // Puts back the outer limit and depth on each way out, a throw included, so the enclosing
    // message's own fields can be read again.
    struct Restore {
        google::protobuf::io::CodedInputStream& stream;
        google::protobuf::io::CodedInputStream::Limit limit;

        ~Restore()
        {
            stream.PopLimit(limit);
            stream.DecrementRecursionDepth();
        }
    } restore{stream, limit};

    if (auto generated = message.TryGet<std::shared_ptr<google::protobuf::Message>>(); generated && *generated) {
        if (!(*generated)->MergeFromCodedStream(&stream)) {
            Fail("a malformed " + (*generated)->GetTypeName());
        }
    } else if (const auto script = Adapt_IMessage::From(message)) {
        // The sub-message reads from this same stream, so its reads move the position here too.
        // `shared_from_this` needs this object to be owned by a `shared_ptr`, else it throws
        // `std::bad_weak_ptr`.
        script->MergeFrom(shared_from_this());
    } else {
        throw std::invalid_argument("a sub-message is none");
    }
    if (stream.BytesUntilLimit() != 0) {
        // Whatever the sub-message left unread is skipped, as a reader that knows fewer fields does.
        stream.Skip(stream.BytesUntilLimit());
    }
}

// Must come right after `ReadTag`, while the position is still at the field's content; the wire
// type in the tag tells how much to pass over.
void ScriptInputStream::SkipLastField()
{
    if (mLastTag == 0 || !WireFormatLite::SkipField(&Stream(), mLastTag)) {
        Fail("a field that cannot be skipped");
    }
}

// --- descriptors ---

std::shared_ptr<ScriptMessageDescriptor> ScriptMessageDescriptor::Find(const std::string& fullName)
{
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    if (descriptor == nullptr) {
        return nullptr;
    }
    return std::make_shared<ScriptMessageDescriptor>(ScriptMessageDescriptor{descriptor});
}

std::string ScriptMessageDescriptor::Name() const
{
    return descriptor != nullptr ? descriptor->name() : std::string();
}

std::string ScriptMessageDescriptor::FullName() const
{
    if (descriptor == nullptr) {
        return {};
    }
    // The schemas' package only gives the classes their namespace; the module sees the names a schema without one
    // gives.
    const std::string& package = descriptor->file()->package();
    const std::string& full = descriptor->full_name();
    // Package "Proto" has 5 characters, so 6 are cut to take the dot as well. A nested type keeps
    // its outer type's name, which `Name` leaves out.
    return package.empty() ? full : full.substr(package.size() + 1);
}

// The quoted names are what scripts call, so changing one breaks the scripts that use it. The size
// helpers are static and need no stream. `Close` and `Bytes` are not offered to scripts.
void RegisterScriptStreamTypes(Engine::TypeRegistry& types)
{
    using Out = ScriptOutputStream;
    types.Add<Out>("CodedOutputStream")
        .Method("WriteTag", &Out::WriteTag)
        .Method("WriteInt32", &Out::WriteInt32)
        .Method("WriteInt64", &Out::WriteInt64)
        .Method("WriteUInt32", &Out::WriteUInt32)
        .Method("WriteUInt64", &Out::WriteUInt64)
        .Method("WriteBool", &Out::WriteBool)
        .Method("WriteString", &Out::WriteString)
        .Method("WriteBytes", &Out::WriteBytes)
        .Method("WriteFixed32", &Out::WriteFixed32)
        .Method("WriteFixed64", &Out::WriteFixed64)
        .Method("WriteLength", &Out::WriteLength)
        .Method("WriteMessage", &Out::WriteMessage)
        .StaticMethod("ComputeTagSize", &Out::ComputeTagSize)
        .StaticMethod("ComputeInt32Size", &Out::ComputeInt32Size)
        .StaticMethod("ComputeInt64Size", &Out::ComputeInt64Size)
        .StaticMethod("ComputeUInt32Size", &Out::ComputeUInt32Size)
        .StaticMethod("ComputeUInt64Size", &Out::ComputeUInt64Size)
        .StaticMethod("ComputeBoolSize", &Out::ComputeBoolSize)
        .StaticMethod("ComputeStringSize", &Out::ComputeStringSize)
        .StaticMethod("ComputeBytesSize", &Out::ComputeBytesSize)
        .StaticMethod("ComputeFixed32Size", &Out::ComputeFixed32Size)
        .StaticMethod("ComputeFixed64Size", &Out::ComputeFixed64Size)
        .StaticMethod("ComputeLengthSize", &Out::ComputeLengthSize)
        .StaticMethod("ComputeMessageSize", &Out::ComputeMessageSize);
    using In = ScriptInputStream;
    types.Add<In>("CodedInputStream")
        .Method("ReadTag", &In::ReadTag)
        .Method("ReadInt32", &In::ReadInt32)
        .Method("ReadInt64", &In::ReadInt64)
        .Method("ReadUInt32", &In::ReadUInt32)
        .Method("ReadUInt64", &In::ReadUInt64)
        .Method("ReadBool", &In::ReadBool)
        .Method("ReadString", &In::ReadString)
        .Method("ReadBytes", &In::ReadBytes)
        .Method("ReadFixed32", &In::ReadFixed32)
        .Method("ReadFixed64", &In::ReadFixed64)
        .Method("ReadLength", &In::ReadLength)
        .Method("ReadMessage", &In::ReadMessage)
        .Method("SkipLastField", &In::SkipLastField)
        .Method("IsAtEnd", &In::IsAtEnd);
    types.Add<ScriptMessageDescriptor>("MessageDescriptor")
        .StaticMethod("Find", &ScriptMessageDescriptor::Find)
        .Method("Name", &ScriptMessageDescriptor::Name)
        .Method("FullName", &ScriptMessageDescriptor::FullName);
}
