#pragma once

#include "engine/base/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;

namespace io {
class CodedInputStream;
}
} // namespace google::protobuf

namespace Engine {
class TypeRegistry;
}

/// What a script message's "WriteTo" is handed: appends fields in the protocol's wire format. Scripts see it as
/// "CodedOutputStream". It is valid only during the call it was handed to; afterwards every write throws, so a
/// script that keeps it cannot write into a later frame.
class ScriptOutputStream {
public:
    /// The protocol's wire types, as `WriteTag` takes them.
    enum class WireType : std::int32_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

    void WriteTag(std::int32_t fieldNumber, std::int32_t wireType);
    /// A negative value takes ten bytes, as the protocol writes a sign-extended int32.
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteUInt32(std::uint32_t value);
    /// Lua integers are signed: the value's 64 bits are written as an unsigned varint.
    void WriteUInt64(std::int64_t bits);
    void WriteBool(bool value);
    /// A length, then the bytes (a string is its UTF-8 bytes).
    void WriteString(const std::string& value);

    void WriteBytes(const std::string& value) { WriteString(value); }

    void WriteFixed32(std::uint32_t value);
    void WriteFixed64(std::int64_t bits);
    /// The length prefix of a length-delimited field.
    void WriteLength(std::int32_t length);
    /// A sub-message as a length-delimited body: a generated message, or a script message (its size and bytes from
    /// its own "CalculateSize" and "WriteTo").
    void WriteMessage(const Engine::Value& message);

    static std::int32_t ComputeTagSize(std::int32_t fieldNumber);
    static std::int32_t ComputeInt32Size(std::int32_t value);
    static std::int32_t ComputeInt64Size(std::int64_t value);
    static std::int32_t ComputeUInt32Size(std::uint32_t value);
    static std::int32_t ComputeUInt64Size(std::int64_t bits);
    static std::int32_t ComputeBoolSize(bool value);
    static std::int32_t ComputeStringSize(const std::string& value);

    static std::int32_t ComputeBytesSize(const std::string& value) { return ComputeStringSize(value); }

    static std::int32_t ComputeFixed32Size(std::uint32_t value);
    static std::int32_t ComputeFixed64Size(std::int64_t bits);
    static std::int32_t ComputeLengthSize(std::int32_t length);
    /// The length prefix and the body of a sub-message.
    static std::int32_t ComputeMessageSize(const Engine::Value& message);

    /// The bytes written so far.
    const std::string& Bytes() const { return mBytes; }

    /// Ends the stream's call: later writes throw `std::logic_error`.
    void Close() { mClosed = true; }

private:
    void AppendVarint(std::uint64_t value);
    void CheckOpen() const;

    std::string mBytes;
    bool mClosed = false;
};

/// What a script message's "MergeFrom" is handed: reads fields in the protocol's wire format from a whole body.
/// Scripts see it as "CodedInputStream". Truncated or malformed input throws `std::runtime_error`; like the output
/// stream it is valid only during its call.
class ScriptInputStream : public std::enable_shared_from_this<ScriptInputStream> {
public:
    explicit ScriptInputStream(std::string bytes);
    ~ScriptInputStream();

    ScriptInputStream(const ScriptInputStream&) = delete;
    ScriptInputStream& operator=(const ScriptInputStream&) = delete;

    /// The next tag (field number times eight plus wire type), or 0 at the end of the body or sub-message.
    std::int64_t ReadTag();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::int64_t ReadUInt32();
    /// The varint's 64 bits as a Lua integer.
    std::int64_t ReadUInt64();
    bool ReadBool();
    std::string ReadString();

    std::string ReadBytes() { return ReadString(); }

    std::int64_t ReadFixed32();
    std::int64_t ReadFixed64();
    std::int32_t ReadLength();
    /// Merges a length-delimited sub-message into `message` (a generated message, or a script message through its
    /// own "MergeFrom"); the sub-message cannot read past its length.
    void ReadMessage(const Engine::Value& message);
    /// Skips the field whose tag `ReadTag` gave last (fields outside what the script knows).
    void SkipLastField();
    bool IsAtEnd();

    void Close() { mClosed = true; }

private:
    google::protobuf::io::CodedInputStream& Stream();
    [[noreturn]] void Fail(std::string_view what) const;

    std::string mBytes;
    std::unique_ptr<google::protobuf::io::CodedInputStream> mStream;
    std::uint32_t mLastTag = 0;
    bool mClosed = false;
};

/// A message type of the protocol as a script names it for "get_Descriptor": `Find("Proto.C2SPoolDrawOne")`, by the
/// class's name. Scripts see it as "MessageDescriptor"; its `FullName` is the schema's name ("C2SPoolDrawOne").
struct ScriptMessageDescriptor {
    const google::protobuf::Descriptor* descriptor = nullptr;

    /// The generated message type of that full name, or none.
    static std::shared_ptr<ScriptMessageDescriptor> Find(const std::string& fullName);

    std::string Name() const;
    std::string FullName() const;
};

/// Describes the streams and the descriptor to the type registry, so that scripts can call them.
void RegisterScriptStreamTypes(Engine::TypeRegistry& types);
