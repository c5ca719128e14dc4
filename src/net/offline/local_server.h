#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

/// The in-process server of offline mode: answers a fixed set of requests with built-in data and data derived from
/// the tables; anything else is logged and dropped. Every reply is built fresh. Main thread only.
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

/// The offline side's player records. It keeps nothing: a scene refresh changes no offline state.
class LocalServerPlayerManager : public Singleton<LocalServerPlayerManager> {
public:
    void OnSendSceneRefresh(std::int32_t msgId, const std::shared_ptr<google::protobuf::Message>& message)
    {
        static_cast<void>(msgId);
        static_cast<void>(message);
    }

private:
    friend class Singleton<LocalServerPlayerManager>;
    LocalServerPlayerManager() = default;
};

/// Places for battle actors and hurt boxes of a server-side battle, which the offline server does not run: the
/// client plays every battle itself.
class LocalCreateBattleActor {};

class HurtBoxServer {};
