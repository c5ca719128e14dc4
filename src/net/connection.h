#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

/// One TCP connection to a login or game server, for one attempt only. Its socket work runs on the network thread,
/// one operation at a time; the two callbacks run there too (a name without an address reports on the caller's
/// thread), and only for this attempt: after a time-out or
/// `Close` no callback runs again. Completions keep the connection alive, so dropping it is always safe.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// The value doubles as the error code of the disconnect callback.
    enum class State : std::int32_t {
        Initialized = 0,
        Connected = 1,
        ConnectFailed = 2,
        DisconTimeout = 3,
        DisconRecvErr1 = 4,
        DisconRecvErr2 = 5,
        DisconRecvErr3 = 6,
        DisconSendErr1 = 7,
        DisconSendErr2 = 8,
        DisconSendErr3 = 9,
        Close = 10,
    };

    /// The received bytes not yet consumed; returns how many leading bytes it consumed. May throw, which ends the
    /// connection with `DisconRecvErr2`.
    using FrameCutter = std::function<std::size_t(std::span<const std::uint8_t>)>;
    using ConnectedCallback = std::function<void(bool)>;
    using DisconnectedCallback = std::function<void(State)>;

    static constexpr std::size_t MAX_BUFFER_SIZE = 512'000;
    /// Seconds of the main clock's monotonic time a connect may take.
    static constexpr double INTERVAL_TIME_OUT = 8.0;

    static std::shared_ptr<Connection> Create(FrameCutter cutter);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    State ConnectState() const { return mState.load(); }

    void SetConnectedCallback(ConnectedCallback callback);
    void SetDisconnectedCallback(DisconnectedCallback callback);

    /// Looks the name up at once and connects on the network thread; the result reaches the connect-result callback,
    /// before this returns when the name has no address.
    void Connect(const std::string& host, int port);

    /// Queues a whole frame behind the one in flight; false when not connected. An empty frame is ignored.
    bool Send(std::vector<std::uint8_t> frame);

    /// Ends a connection that is starting or connected with an error state and reports that state once to the
    /// disconnect callback; in any other state nothing happens.
    void Disconnect(State state);

    /// True once, when the armed connect time-out has just expired: the attempt is given up and the connect-result
    /// callback gets false. Main thread, once a frame.
    bool TimeOutCheck();

    /// The owner's close: no callback runs afterwards. With `flush`, the frames already accepted by `Send` go out
    /// before the socket closes.
    void Close(bool flush = false);

private:
    struct Impl;
    explicit Connection(FrameCutter cutter);

    void ConnectFailed();
    void OnConnected();
    void OnConnectedFailed();
    void OnDisconnected(State state);
    void DropCallbacks();
    void StartReceive();
    void receiveCallBack(std::size_t received);
    void SendStep(std::size_t offset);
    void sendCallBack(std::size_t sent);
    /// Shuts the socket down and closes it on the network thread; with `flush`, after the frames in flight.
    void CloseAndJoin(bool flush = false);

    std::unique_ptr<Impl> mImpl;
    FrameCutter m_handle;
    std::mutex mCallbackMutex;
    ConnectedCallback m_connected;
    DisconnectedCallback m_disconnect;
    std::atomic<State> mState{State::Initialized};
    /// A connect is under way; a second `Connect` on the same attempt is refused.
    std::atomic<bool> m_connect{false};
    std::atomic<bool> isConnectTimeOutTick{false};
    double beginConnTime = 0.0;
};
