#pragma once

#include "core/global/singleton.h"
#include "net/message_dispatch.h"

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

/// The in-process transport of offline mode: requests go to the offline server, and its replies reach the same
/// dispatcher that serves the socket, at once and on the calling thread. Main thread only.
class LocalNet : public Singleton<LocalNet> {
public:
    ILogicHandleMessage* LogicHandleMessage() const { return mLogic.get(); }

    void SetLogicHandleMessage(std::shared_ptr<ILogicHandleMessage> logic) { mLogic = std::move(logic); }

    /// Hands the request to the offline server; always true.
    bool SendMessage(std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message);

    /// Dispatches one reply as a ready message object. Without a dispatcher the reply is logged and dropped.
    void ReciveMessage(std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message);

private:
    friend class Singleton<LocalNet>;
    LocalNet() = default;

    std::shared_ptr<ILogicHandleMessage> mLogic;
};
