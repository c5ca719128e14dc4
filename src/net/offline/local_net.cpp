#include "net/offline/local_net.h"

#include "core/debug.h"
#include "net/net_recv_msg.h"
#include "net/offline/local_server.h"

#include <exception>

bool LocalNet::SendMessage(std::int32_t msgId, std::int32_t uniqueId,
                           std::shared_ptr<google::protobuf::Message> message)
{
    LocalServer::Instance().ProcessRequest(msgId, uniqueId, std::move(message));
    return true;
}

void LocalNet::ReciveMessage(std::int32_t msgId, std::int32_t uniqueId,
                             std::shared_ptr<google::protobuf::Message> message)
{
    if (!mLogic) {
        Debug::LogError("LocalNet.ReceiveMessage() ERROR, why m_logic is null!!!");
        return;
    }
    // A handler may send an answered request of its own, whose reply is dispatched inside this call: each delivery
    // gets its own record so that the outer one is not wiped.
    CNetRecvMsg record;
    record.MessageId = msgId;
    record.SetUniqueId(uniqueId);
    record.SetProtoData(std::move(message));
    const std::shared_ptr<ILogicHandleMessage> logic = mLogic;
    try {
        logic->ClientHandleMessage(record);
    } catch (const std::exception& error) {
        // The socket's dispatch loop keeps a failing handler away from the sender; so does the offline one.
        Debug::LogException(error);
    }
}
