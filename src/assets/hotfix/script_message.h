#pragma once

#include "assets/hotfix/script_adaptor.h"

#include <google/protobuf/message_lite.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ScriptInputStream;

namespace google::protobuf {
class Descriptor;
}

/// Lets script classes be messages of the protocol: a class that names "IMessage" as its base, or any script object
/// handed to the game where a message is wanted, is written to the wire by the network client exactly as a
/// generated message is.
class Adapt_IMessage {
public:
    /// The base a script class names to be a message.
    static constexpr std::string_view kBaseTypeName = "IMessage";

    class Adaptor;

    /// Makes script classes that extend "IMessage" come to the game as an `Adaptor`.
    static void Register(ScriptAdaptors& adaptors);

    /// The message a value stands for on the game side: the proxy itself, or a new proxy over a script object;
    /// null for none. Anything else throws `std::bad_cast`.
    static std::shared_ptr<Adaptor> From(const Engine::Value& value);
};

/// The game-side stand-in for one script message. Each message operation runs the script method of the same name,
/// found once per proxy; a missing one throws "can't find the method: ..." to the caller. While a method runs, the
/// same operation called again from inside it gives none without calling the script (a size of none then fails
/// its conversion). A script failure reaches the caller and leaves the operation usable.
class Adapt_IMessage::Adaptor final : public google::protobuf::MessageLite, public ScriptProxy {
public:
    explicit Adaptor(std::shared_ptr<ScriptObject> instance);

    /// Reads the script's fields from `input` ("MergeFrom" with a "CodedInputStream").
    void MergeFrom(const std::shared_ptr<ScriptInputStream>& input);
    /// Reads a whole body through the script's "MergeFrom"; malformed bytes throw `std::runtime_error`.
    void MergeFromBytes(std::string body);
    /// Hands another script object to the script's "MergeFrom" declared with a "ScriptObject".
    void MergeFrom(const std::shared_ptr<ScriptObject>& message);
    /// Not implemented for script messages: throws `std::logic_error`.
    void MergeFrom(const Adaptor& message);

    /// The body's bytes as the script's "WriteTo" writes them. Written for the runtime, they must number what
    /// "CalculateSize" said just before, else `std::length_error` and nothing is written.
    std::string WriteTo() const;
    /// The script's "CalculateSize" as a 32-bit size. None, a non-integer, a value outside 32 bits or a negative
    /// size throws `std::invalid_argument`.
    std::int32_t CalculateSize() const;
    /// The script's "get_Descriptor": a message descriptor, or null for none. Anything else throws `std::bad_cast`.
    const google::protobuf::Descriptor* Descriptor() const;

    /// Not implemented for script messages: each throws `std::logic_error`.
    bool Equals(const std::shared_ptr<ScriptObject>& other) const;
    bool Equals(const Adaptor& other) const;
    std::shared_ptr<Adaptor> Clone() const;

    // The protocol runtime's view: the size and bytes come from the script, in the order the runtime asks.
    std::string GetTypeName() const override;
    google::protobuf::MessageLite* New(google::protobuf::Arena* arena) const override;
    void Clear() override;

    bool IsInitialized() const override { return true; }

    void CheckTypeAndMergeFrom(const google::protobuf::MessageLite& other) override;
    std::size_t ByteSizeLong() const override;

    int GetCachedSize() const override { return mCachedSize; }

    const char* _InternalParse(const char* ptr, google::protobuf::internal::ParseContext* context) override;
    std::uint8_t* _InternalSerialize(std::uint8_t* target,
                                     google::protobuf::io::EpsCopyOutputStream* stream) const override;

private:
    enum Position : std::size_t {
        MergeFromInput = 0,
        WriteToOutput = 1,
        CalculateSizeOf = 2,
        GetDescriptor = 3,
        MergeFromScript = 4,
    };

    /// Resolves the entry, then runs it under its running flag; none for a nested call.
    Engine::Value Call(Position position, std::span<const Engine::Value> args) const;

    // The table and the flags change inside const calls: the runtime sizes and writes through const messages.
    mutable std::array<AdaptMethod, 5> mMethods;
    mutable int mCachedSize = 0;
};
