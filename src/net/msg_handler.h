#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {
class NetworkReachability;
}

class CClientHandleMessage;

/// The message id of a network error.
struct ErrorMsg {
    std::int32_t msgId = 0;
};

/// The network client's frame driver: runs the service, shows the errors the network thread queued, sends a
/// heartbeat every ten seconds while logged on, and acts on a change of reachability (a reconnect inside a stage,
/// a connectivity check elsewhere in the game). Idle in offline mode. Main thread, except `AddNetErrorMessage`.
class MsgHandler : public Singleton<MsgHandler> {
public:
    /// Seconds of the main clock's monotonic time.
    static constexpr double INTERVAL_KEEP_ALIVE = 10.0;
    static constexpr double INTERVAL_CONN_CHECK_TIMEOUT = 5.0;
    static constexpr std::int32_t NetworkError = 301019;

    /// A new dispatcher for the service (and, in offline mode, its transport); the heartbeat interval starts now.
    void Init();

    /// Hands the service's requests to the offline server in offline mode and to the socket otherwise. The mode
    /// can change while the game runs (the debug server choice), and requests go the new way from then on.
    void FollowOfflineMode();

    const std::shared_ptr<CClientHandleMessage>& Dispatcher() const { return mDispatcher; }

    /// The frame's network work.
    void DoProcess();

    void UpdateCurConnType();
    void InitConnType();
    void StartConnCheck();
    void EndConnCheck();

    bool IsCheckConnect() const { return isCheckConnect; }

    /// Whether the reachability source sees any network now.
    bool IsNetworkReachable() const { return ReadReachability() != 0; }

    /// Safe on any thread.
    void AddNetErrorMessage(std::int32_t messageKey);
    /// Shows the queued errors in order; errors queued while they are shown follow in the same pass.
    void ProcessNetError();

    /// The reachability source; the desktop's by default.
    void SetReachability(std::shared_ptr<Engine::NetworkReachability> reachability);

    /// The errors shown so far, oldest first (tests; the boxes are the message manager's).
    const std::vector<std::int32_t>& ShownErrors() const { return mShownErrors; }

private:
    friend class Singleton<MsgHandler>;
    MsgHandler();

    int ReadReachability() const;
    void ShowNetWorkError(std::int32_t messageKey);

    std::shared_ptr<CClientHandleMessage> mDispatcher;
    std::shared_ptr<Engine::NetworkReachability> mReachability;
    double keepAlive_time = 0.0;
    int lastConnType = -1;
    int curConnType = -1;
    double connCheck_time = 0.0;
    bool isCheckConnect = false;
    std::mutex mErrorMutex;
    std::vector<std::int32_t> netErrorKeyList;
    std::vector<std::int32_t> mShownErrors;
};
