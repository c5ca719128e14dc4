/*
 * Turns a received body into a typed message and shares the parsed object with later readers. A
 * null MessageData selects the other source, a ready object set through SetProtoData. The parsed
 * flag is set only after a successful parse.
 */
#include "net/net_recv_msg.h"

#include "core/debug.h"

void CNetRecvMsg::Dispose()
{
    MessageId = 0;
    mUniqueId = 0;
    MessageData.reset();
    mProtoData.reset();
    mIsDeSerialize = false;
}

std::shared_ptr<google::protobuf::Message> CNetRecvMsg::DeSerializeProtocol(const google::protobuf::Message& prototype)
{
    const google::protobuf::Descriptor* type = prototype.GetDescriptor();
    if (!MessageData) {
        if (mProtoData) {
            if (mProtoData->GetDescriptor() != type) {
                throw std::bad_cast();
            }
            return mProtoData;
        }
        LogMissingStream();
        return nullptr;
    }
    if (mIsDeSerialize) {
        if (mProtoData && mProtoData->GetDescriptor() == type) {
            return mProtoData;
        }
        // Only logged: the same body is then parsed again as the new class and replaces the cached
        // message, while earlier readers keep theirs through their own shared pointer.
        LogOtherClass();
    }
    std::shared_ptr<google::protobuf::Message> parsed(prototype.New());
    // May throw before the assignments below, which leaves the cached message and the flag as they
    // were.
    Parse(*parsed);
    mProtoData = parsed;
    mIsDeSerialize = true;
    return parsed;
}

std::shared_ptr<google::protobuf::Message> CNetRecvMsg::DeSerializeWithoutParser(std::string_view typeName)
{
    if (!MessageData) {
        if (mProtoData) {
            return mProtoData;
        }
        LogMissingStream();
        return nullptr;
    }
    // With a body present, a message parsed earlier is not handed out here either.
    Debug::LogError("Try DeSerializProtocolEnum : [{}] , but parser is empty!", typeName);
    return nullptr;
}

void CNetRecvMsg::Parse(google::protobuf::Message& message) const
{
    const auto body = MessageData->stream();
    // The runtime only answers false; a handler must not go on with a half-filled message.
    if (!message.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        throw ProtocolParseError("message " + std::to_string(MessageId) + ": the body is no " + message.GetTypeName());
    }
}

void CNetRecvMsg::LogMissingStream()
{
    Debug::LogError("DeSerializProtocolEnum why stream is null!!!!");
}

void CNetRecvMsg::LogOtherClass()
{
    Debug::LogError("ProtoData not T!!");
}
