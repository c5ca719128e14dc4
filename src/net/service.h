#pragma once

#include "core/global/singleton.h"
#include "engine/base/clock.h"
#include "net/connection.h"
#include "net/game_frame.h"
#include "net/message_dispatch.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace google::protobuf {
class Message;
class MessageLite;
} // namespace google::protobuf

/// The client's one network endpoint: numbers and frames every request, holds the one connection, cuts received
/// bytes into frames on the network thread and dispatches them once a frame on the main thread. Main thread only,
/// except the connection's callbacks and `OnParse`.
class Service : public Singleton<Service> {
public:
    enum class StateType : std::int32_t { None = 0, Verified = 1, Connected = 2, Normal = 3, Error = 4 };
    enum class ServerTypeEnum : std::int32_t { None = 0, Login = 1, Game = 2 };

    using OnConectedCallback = std::function<void(bool isSuccess)>;
    /// Where requests go in offline mode: (message id, request id, message).
    using OfflineTransport =
        std::function<void(std::int32_t, std::int32_t, std::shared_ptr<google::protobuf::Message>)>;

    /// Request ids run from 1 to this and start again at 1; 0 and negative ids are never sent.
    static constexpr std::int32_t MaxUniqueId = 2'147'483'645;

    ~Service();

    /// Drops any connection and starts a new attempt; `onConneced` is called once, on the main thread, with its
    /// result, and never for an attempt that a later `Connect` or `Close` replaced.
    void Connect(const std::string& ip, int port, ServerTypeEnum serverType, OnConectedCallback onConneced);
    /// Closes without callbacks, forgets the server type and resets. With `flush` the requests already sent still
    /// leave first (a logout).
    void Close(bool flush = false);

    /// Frames and sends one request; true when it was handed on. The callback and the waiting box are set up only
    /// for a request that was handed on. Any message the runtime can write goes, a script's included; the offline
    /// server reads generated ones only and sees a script message as no body.
    bool SendNetMessage(std::int32_t msgId, std::shared_ptr<google::protobuf::MessageLite> message,
                        OnHandleOneMessage callBack, bool isWaiting);

    bool SendEmptyMessage(std::int32_t msgId) { return SendNetMessage(msgId, nullptr, nullptr, false); }

    /// Advances the counter and returns the next request id.
    std::int32_t GetUniqueId();

    /// The frame's work: queued frames, the reply-callback sweep, the connect time-out and the connect result.
    void Update();
    /// Dispatches the queued frames; false in the error state, when they stay queued.
    bool Process();

    /// Cuts received bytes into frames and queues them for the current attempt; runs on the network thread.
    std::size_t OnParse(std::span<const std::uint8_t> data);

    void Reset();

    void LoginSuccess() { mState = StateType::Normal; }

    bool isLogon() const { return mState == StateType::Normal; }

    StateType State() const { return mState; }

    ServerTypeEnum ServerType() const { return mServerType; }

    bool IsNetError() const;

    bool HasConnection() const { return mConnection != nullptr; }

    void SetWaiting(std::int32_t cmdCode, std::int32_t uniqueId);
    void CloseWaiting();

    std::int32_t WaitingCmdCode() const { return waitingCmdCode; }

    std::int32_t WaitingUniqueid() const { return waittingUniqueid; }

    ILogicHandleMessage* LogicHandleMessage() const { return mLogic.get(); }

    void SetLogicHandleMessage(std::shared_ptr<ILogicHandleMessage> logic) { mLogic = std::move(logic); }

    /// Offline mode hands every request to the transport and never opens a socket.
    void SetOffline(OfflineTransport transport) { mOffline = std::move(transport); }

    bool IsOffline() const { return static_cast<bool>(mOffline); }

    /// The message-table text of the last failed connect: 301016 after a time-out, 301015 otherwise; 0 before any.
    std::int32_t LastConnectError() const { return mLastConnectError; }

    /// The counter as it stands (tests).
    void SetUniquePackId(std::int32_t value) { uniquePackId = value; }

    /// The value with its four bytes in reverse order.
    static std::int32_t ReverseInt(std::int32_t value);
    static std::uint32_t ReverseUInt(std::uint32_t value);

    /// The message ids the cipher is meant for; the list replaces the previous one.
    void SetEncryptCmds(const std::vector<std::int32_t>& cmds);
    /// Keeps the cipher key and its box; an empty key logs and takes the deployment's fallback key.
    void SetEncryptKey(const std::string& key);

    const std::vector<std::uint8_t>& EncryptBox() const { return encryptBox; }

    bool IsEncryptCmd(std::int32_t cmd) const { return encryptCmdHash.contains(cmd); }

private:
    friend class Singleton<Service>;
    Service();

    /// Closes the old connection and makes the next attempt's; returns the attempt's number.
    std::uint64_t CreateNewConnection();
    /// The frame cutter of the attempt's connection: frames of an attempt that was closed meanwhile are dropped.
    std::size_t OnParse(std::uint64_t attempt, std::span<const std::uint8_t> data);
    void CheckConnTimeOut();
    void DispatchConnectionEvent();
    void OnConnected(std::uint64_t attempt, bool result);
    void OnDisconnect(std::uint64_t attempt, Connection::State state);

    std::shared_ptr<Connection> mConnection;
    BufferWriter mWriter;
    std::mutex mQueueMutex;
    std::deque<std::shared_ptr<const BufferReader>> mQueue;
    int m_port = 0;
    std::string m_ip;
    std::atomic<StateType> mState{StateType::Verified};
    std::atomic<ServerTypeEnum> mServerType{ServerTypeEnum::None};
    std::int32_t uniquePackId = 0;
    OnConectedCallback mConnetionCallBack;
    // Written before the connect starts, read by its completion on the network thread.
    ServerTypeEnum mPendingServerType = ServerTypeEnum::None;
    // Written under the queue lock by the network thread, for the attempt that is still current.
    std::uint64_t mAttempt = 0;
    bool isConnectedSucceed = false;
    bool isNeedDispacth = false;
    bool mIsTimeOut = false;
    bool mLostConnection = false;
    std::int32_t mLastConnectError = 0;
    std::int32_t waittingUniqueid = -1;
    std::int32_t waitingCmdCode = -1;
    std::shared_ptr<ILogicHandleMessage> mLogic;
    OfflineTransport mOffline;
    // A driven test clock stands still while a connect or an awaited reply is outstanding.
    std::optional<Engine::Clock::Hold> mConnectHold;
    std::optional<Engine::Clock::Hold> mWaitingHold;
    // The message cipher's settings, kept for the peer that asks for them; frames never pass through it.
    std::vector<std::uint8_t> encryptBox;
    std::string encrypt_key;
    std::unordered_set<std::int32_t> encryptCmdHash;
};
