#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

/// The in-process server of offline mode: answers a fixed set of requests with built-in data, data derived from
/// the tables, and the cut-scene comments that the content holds; anything else is logged and dropped. Every reply
/// is built fresh. Main thread only.
class LocalServer : public Singleton<LocalServer> {
public:
    /// Answers one request, synchronously, through `LocalNet`.
    void ProcessRequest(std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message);

    void AddRequest(std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message)
    {
        ProcessRequest(msgId, uniqueId, std::move(message));
    }

    /// Delivers one reply to the client.
    void SendResposeToClient(std::int32_t msgId, std::int32_t uniqueId,
                             std::shared_ptr<google::protobuf::Message> message);

private:
    friend class Singleton<LocalServer>;
    LocalServer() = default;
};
