#pragma once

#include "net/game_frame.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

/// A body that the message class rejects.
class ProtocolParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A received message as handlers and reply callbacks see it: its ids, the frame's body, and the parsed message,
/// which a handler and a callback that ask for the same class share. One record serves one delivery.
class CNetRecvMsg {
public:
    std::int32_t MessageId = 0;
    std::shared_ptr<const BufferReader> MessageData;

    std::int32_t UniqueId() const { return mUniqueId; }

    void SetUniqueId(std::int32_t id) { mUniqueId = id; }

    const std::shared_ptr<google::protobuf::Message>& ProtoData() const { return mProtoData; }

    /// Offline replies arrive as the message object itself.
    void SetProtoData(std::shared_ptr<google::protobuf::Message> data) { mProtoData = std::move(data); }

    bool IsDeSerialize() const { return mIsDeSerialize; }

    /// The body parsed as T, or null without a body. An offline reply of another class raises `std::bad_cast`; a
    /// body that T rejects raises `ProtocolParseError`.
    template <typename T>
    std::shared_ptr<T> DeSerializeProtocol()
    {
        if (!MessageData) {
            if (mProtoData) {
                auto typed = std::dynamic_pointer_cast<T>(mProtoData);
                if (!typed) {
                    throw std::bad_cast();
                }
                return typed;
            }
            LogMissingStream();
            return nullptr;
        }
        if (mIsDeSerialize) {
            if (auto typed = std::dynamic_pointer_cast<T>(mProtoData)) {
                return typed;
            }
            LogOtherClass();
        }
        auto parsed = std::make_shared<T>();
        Parse(*parsed);
        mProtoData = parsed;
        mIsDeSerialize = true;
        return parsed;
    }

    /// The body parsed as a message of `prototype`'s class, by the same rules as the typed form; for callers that
    /// name the class only at run time (the script module, through a class's parser).
    std::shared_ptr<google::protobuf::Message> DeSerializeProtocol(const google::protobuf::Message& prototype);

    /// A read without a parser: an offline reply is still handed over; otherwise the missing body or the missing
    /// parser is logged, `typeName` naming the class asked for, and the answer is null.
    std::shared_ptr<google::protobuf::Message> DeSerializeWithoutParser(std::string_view typeName);

    /// All fields back to empty.
    void Dispose();

private:
    void Parse(google::protobuf::Message& message) const;
    static void LogMissingStream();
    static void LogOtherClass();

    std::int32_t mUniqueId = 0;
    std::shared_ptr<google::protobuf::Message> mProtoData;
    bool mIsDeSerialize = false;
};
