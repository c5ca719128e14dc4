/*
 * Runs one TCP connection on the network thread's asio context, cutting the incoming stream into
 * frames and sending outgoing frames in order. Socket, buffers and queue are touched only on one
 * strand; other threads post work to it and share the state, a few flags and the callbacks under a
 * mutex. The state leaves Initialized once, by compare-exchange, so an attempt has one reported
 * outcome. Received bytes go from StartReceive to receiveCallBack and round again; frames go from
 * Send through SendStep and sendCallBack until the queue is empty. Pending handlers hold a
 * shared_ptr to the connection, so it outlives them.
 */
#include "net/connection.h"

#include "core/debug.h"
#include "engine/base/clock.h"
#include "net/net_thread.h"

#include <asio.hpp>

#include <cstring>
#include <deque>
#include <exception>
#include <stdexcept>

// The strand is declared before the socket because the socket is built from it, and members are
// initialized in declaration order. With the strand as its executor, the socket's completion
// handlers run on the strand too.
struct Connection::Impl {
    explicit Impl(asio::io_context& io) : strand(asio::make_strand(io)), m_socket(strand) {}

    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::tcp::socket m_socket;
    // Keeps its full size from the start, so the address given to a pending read stays valid.
    std::vector<std::uint8_t> recvBuffer = std::vector<std::uint8_t>(MAX_BUFFER_SIZE);
    // How many received bytes still wait at the front of the buffer; the next read is placed right
    // behind them.
    std::size_t m_pos = 0;
    // The head of the queue is the frame in flight; `sendSize` counts its bytes not yet confirmed (0: none).
    std::deque<std::vector<std::uint8_t>> sendQueue;
    std::size_t sendSize = 0;
    // Where in the head frame the current write began, needed to work out where to go on after a
    // partial write.
    std::size_t sendOffset = 0;
    // Set by a flushing close while a frame is in flight: from then on new frames are dropped, and
    // the write that empties the queue closes the socket.
    bool closeWhenSent = false;
    bool socketClosed = false;
};

// Returns the object already owned by a shared_ptr: the asynchronous methods call
// shared_from_this, which throws when there is no such owner.
std::shared_ptr<Connection> Connection::Create(FrameCutter cutter)
{
    return std::shared_ptr<Connection>(new Connection(std::move(cutter)));
}

Connection::Connection(FrameCutter cutter)
    : mImpl(std::make_unique<Impl>(NetThread::Instance().Context())),
      m_handle(std::move(cutter)),
      beginConnTime(Engine::Clock::Main().RealTimeSinceStartup())
{}

// Defaulted here and not where the class is declared, because destroying the unique_ptr needs the
// complete Impl.
Connection::~Connection() = default;

// The lock is needed because the callback is read on the network thread. Readers copy it under the
// lock and call it after releasing the lock, so a callback may set or drop callbacks without a
// deadlock.
void Connection::SetConnectedCallback(ConnectedCallback callback)
{
    const std::lock_guard lock(mCallbackMutex);
    m_connected = std::move(callback);
}

void Connection::SetDisconnectedCallback(DisconnectedCallback callback)
{
    const std::lock_guard lock(mCallbackMutex);
    m_disconnect = std::move(callback);
}

void Connection::Connect(const std::string& host, int port)
{
    // Test and set are one step, so of two overlapping calls only one goes on. The flag is cleared
    // when the attempt completes or the lookup fails.
    if (m_connect.exchange(true)) {
        Debug::LogError(" Connect: {}:{}, m_connect is not null, =pending", host, port);
        return;
    }
    Debug::LogWarning("================ 连接地址：{} : {}", host, port);
    // The name is looked up here, so that a host without an address is reported before `Connect` returns.
    asio::ip::tcp::resolver::results_type addresses;
    // The lookup blocks the calling thread. It throws on failure, and an empty result is thrown as
    // well, so both end in the one handler that reports the failed connection.
    try {
        asio::ip::tcp::resolver resolver(mImpl->strand);
        addresses = resolver.resolve(host, std::to_string(port));
        if (addresses.empty()) {
            throw std::runtime_error("no address");
        }
    } catch (const std::exception& error) {
        Debug::LogError("connect Error ====================={}端口号{}", error.what(), port);
        m_connect = false;
        ConnectFailed();
        return;
    }
    // Armed before the work is posted: in the other order a fast completion could clear the flag
    // first and leave the time-out armed on a live connection. The clock starts after the lookup,
    // whose time does not count.
    isConnectTimeOutTick = true;
    beginConnTime = Engine::Clock::Main().RealTimeSinceStartup();
    // Used only for the log line; async_connect gets the whole list and tries the addresses in
    // turn until one succeeds.
    const auto first = addresses.begin()->endpoint();
    asio::post(mImpl->strand, [self = shared_from_this(), addresses] {
        asio::async_connect(self->mImpl->m_socket, addresses,
                            [self](const asio::error_code& connectError, const asio::ip::tcp::endpoint&) {
                                self->m_connect = false;
                                // A time-out or a close has already ended this attempt. The
                                // cancelled connect still completes here and must not report
                                // again.
                                if (self->mState != State::Initialized) {
                                    return;
                                }
                                if (connectError) {
                                    Debug::LogError("Connect Callback Error====================={}",
                                                    connectError.message());
                                    self->ConnectFailed();
                                    return;
                                }
                                self->OnConnected();
                            });
    });
    Debug::LogWarning("================ 请求连接！IP：{} , AddressFamily：{}", first.address().to_string(),
                      first.address().is_v6() ? "InterNetworkV6" : "InterNetwork");
}

void Connection::OnConnected()
{
    // The state changes before the callback runs, so that a time-out racing this completion cannot report the
    // same attempt a second time.
    State expected = State::Initialized;
    if (!mState.compare_exchange_strong(expected, State::Connected)) {
        return;
    }
    isConnectTimeOutTick = false;
    ConnectedCallback callback;
    {
        const std::lock_guard lock(mCallbackMutex);
        callback = m_connected;
    }
    if (callback) {
        // The state is already Connected, so frames sent from inside the callback are accepted.
        // Reading starts only after it returns, so the callback runs before the first frame
        // reaches the cutter.
        callback(true);
    }
    StartReceive();
}

// True means the frame was accepted, not that it was sent. Any thread may call this, as the queue
// is touched only in the posted step.
bool Connection::Send(std::vector<std::uint8_t> frame)
{
    if (mState != State::Connected) {
        return false;
    }
    // An empty frame is not queued, because a send size of 0 stands for "no write in flight".
    if (frame.empty()) {
        return true;
    }
    asio::post(mImpl->strand, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        // Judged on the strand, not by the state: a frame accepted before a flushing close must still go.
        Impl& impl = *self->mImpl;
        if (impl.socketClosed || impl.closeWhenSent) {
            return;
        }
        if (impl.sendSize != 0) {
            // The head of the queue is the frame in flight, so with two more waiting the size is 3
            // and the log says 2.
            Debug::LogWarning("Connection.Send(),还有协议正在发送,sendSize={},sendQueue.Count={}", impl.sendSize,
                              impl.sendQueue.size() - 1);
        }
        impl.sendQueue.push_back(std::move(frame));
        // Starts a write only when none is running; otherwise sendCallBack reaches this frame once
        // the earlier ones are done.
        if (impl.sendSize == 0) {
            self->SendStep(0);
        }
    });
    return true;
}

// Must run on the strand with a frame in the queue. asio does not copy the bytes: they stay in the
// head element, which later push_back calls on the deque do not move and which is removed only
// once fully sent.
void Connection::SendStep(std::size_t offset)
{
    Impl& impl = *mImpl;
    const std::vector<std::uint8_t>& frame = impl.sendQueue.front();
    impl.sendOffset = offset;
    impl.sendSize = frame.size() - offset;
    try {
        impl.m_socket.async_write_some(asio::buffer(frame.data() + offset, impl.sendSize),
                                       [self = shared_from_this()](const asio::error_code& error, std::size_t sent) {
                                           Impl& done = *self->mImpl;
                                           if (done.socketClosed) {
                                               return;
                                           }
                                           if (error) {
                                               Debug::LogWarning("SendCallback exception: {}", error.message());
                                               // During a flushing close the state is already
                                               // Close, so Disconnect below changes nothing; the
                                               // socket has to be closed here.
                                               if (done.closeWhenSent) {
                                                   self->CloseAndJoin();
                                               }
                                               self->Disconnect(State::DisconSendErr2);
                                               return;
                                           }
                                           self->sendCallBack(sent);
                                       });
    } catch (const std::exception& error) {
        Debug::LogError("Send exception: {}", error.what());
        Disconnect(State::DisconSendErr3);
    }
}

void Connection::sendCallBack(std::size_t sent)
{
    Impl& impl = *mImpl;
    if (sent > impl.sendSize) {
        Disconnect(State::DisconSendErr1);
        return;
    }
    if (sent < impl.sendSize) {
        Debug::LogError("Send not Complete! offset = {}< asyncState.sendSize = {}", sent, impl.sendSize);
        // A write may take only part of the frame. Of 1000 bytes with 600 sent, the next step
        // starts at offset 600 with a send size of 400, and the frame leaves the queue when those
        // are confirmed.
        SendStep(impl.sendOffset + sent);
        return;
    }
    impl.sendQueue.pop_front();
    impl.sendSize = 0;
    if (!impl.sendQueue.empty()) {
        SendStep(0);
    } else if (impl.closeWhenSent) {
        // The last accepted frame is out and the send size is 0, so this close goes through at
        // once whether it flushes or not.
        CloseAndJoin();
    }
}

// There must be room behind the held bytes: a read into an empty range completes with 0 bytes and
// would be taken for a close by the peer. receiveCallBack makes sure of it. One read is pending at
// a time, since the next starts only after the last was handled.
void Connection::StartReceive()
{
    Impl& impl = *mImpl;
    try {
        impl.m_socket.async_read_some(asio::buffer(impl.recvBuffer.data() + impl.m_pos, MAX_BUFFER_SIZE - impl.m_pos),
                                      [self = shared_from_this()](const asio::error_code& error, std::size_t received) {
                                          // After a close or an error, arriving bytes are ignored,
                                          // also while a flushing close is still sending.
                                          if (self->mState != State::Connected) {
                                              return;
                                          }
                                          if (error == asio::error::eof || (!error && received == 0)) {
                                              Debug::LogWarning("recv 0 bytes from peer,Remote server close! ");
                                              self->Disconnect(State::DisconRecvErr1);
                                              return;
                                          }
                                          if (error) {
                                              Debug::LogWarning("OnReceive exception: {}", error.message());
                                              self->Disconnect(State::DisconRecvErr2);
                                              return;
                                          }
                                          self->receiveCallBack(received);
                                      });
    } catch (const std::exception& error) {
        Debug::LogError("Receive exception: {}", error.what());
        Disconnect(State::DisconRecvErr3);
    }
}

void Connection::receiveCallBack(std::size_t received)
{
    Impl& in = *mImpl;
    in.m_pos += received;
    try {
        // The cutter sees all held bytes and returns how many it used, which must not exceed what
        // it was given. With 10 bytes held and 30 received it sees 40; if it uses 32, the last 8
        // move to the front and m_pos becomes 8.
        const std::size_t consumed = m_handle ? m_handle({in.recvBuffer.data(), in.m_pos}) : 0;
        if (consumed < in.m_pos) {
            Debug::Log("0 < index, copy!!!!!!!!!!!!!!!  m_pos = {}, pos = {}", in.m_pos, consumed);
            // memmove and not memcpy, because the rest can overlap its new place.
            std::memmove(in.recvBuffer.data(), in.recvBuffer.data() + consumed, in.m_pos - consumed);
        }
        in.m_pos -= consumed;
    } catch (const std::exception& cutError) {
        Debug::LogWarning("OnReceive exception: {}", cutError.what());
        // After a cutter failure the start of the next frame is unknown, so the connection ends
        // instead of reading on.
        Disconnect(State::DisconRecvErr2);
        return;
    }
    if (in.m_pos == MAX_BUFFER_SIZE) {
        // A full buffer holds no whole frame and can take no more bytes: the stream cannot go on.
        Debug::LogWarning("OnReceive exception: {} bytes without a whole frame", in.m_pos);
        Disconnect(State::DisconRecvErr2);
        return;
    }
    StartReceive();
}

// Has to be called repeatedly, as no timer drives it. It gives true once, in the call that ends
// the attempt; a wait of exactly the interval does not count as over.
bool Connection::TimeOutCheck()
{
    if (!isConnectTimeOutTick) {
        return false;
    }
    if (Engine::Clock::Main().RealTimeSinceStartup() - beginConnTime <= INTERVAL_TIME_OUT) {
        return false;
    }
    isConnectTimeOutTick = false;
    State expected = State::Initialized;
    // Fails when the connect finished or the connection was closed in the meantime; that outcome
    // stands and no time-out is reported.
    if (!mState.compare_exchange_strong(expected, State::ConnectFailed)) {
        return false;
    }
    CloseAndJoin();
    // The failure is reported before the callbacks are dropped; in the other order there would be
    // nothing left to call.
    OnConnectedFailed();
    DropCallbacks();
    return true;
}

// An intended close is not reported: the state changes first, so later errors no longer pass
// Disconnect, and then the callbacks go. With flush, frames accepted earlier are still sent.
void Connection::Close(bool flush)
{
    mState = State::Close;
    DropCallbacks();
    CloseAndJoin(flush);
}

void Connection::Disconnect(State state)
{
    // A test and a change in one step: of two failing completions, only the first reports.
    State current = mState.load();
    while (current == State::Initialized || current == State::Connected) {
        // A failed exchange reloads `current`, and the weak form may also fail for no reason,
        // hence the loop. It ends as soon as an end state is found, so a Close is never
        // overwritten by a late error.
        if (mState.compare_exchange_weak(current, state)) {
            CloseAndJoin();
            OnDisconnected(state);
            return;
        }
    }
}

// Acts only on an attempt that is still open, so a lookup or connect error arriving after a
// time-out or close reports nothing.
void Connection::ConnectFailed()
{
    State expected = State::Initialized;
    if (mState.compare_exchange_strong(expected, State::ConnectFailed)) {
        CloseAndJoin();
        OnConnectedFailed();
    }
}

void Connection::OnConnectedFailed()
{
    ConnectedCallback callback;
    {
        const std::lock_guard lock(mCallbackMutex);
        callback = m_connected;
    }
    if (callback) {
        callback(false);
    }
}

void Connection::OnDisconnected(State state)
{
    DisconnectedCallback callback;
    {
        const std::lock_guard lock(mCallbackMutex);
        callback = m_disconnect;
    }
    if (callback) {
        callback(state);
    }
}

// Clearing the callbacks also releases whatever they captured. One already copied by a reader can
// still run once more.
void Connection::DropCallbacks()
{
    const std::lock_guard lock(mCallbackMutex);
    m_connected = nullptr;
    m_disconnect = nullptr;
}

// Returns before the socket is closed, since the closing is posted to the strand, where no other
// step can be using the socket. Repeated calls do no harm: the second finds the socket no longer
// open.
void Connection::CloseAndJoin(bool flush)
{
    isConnectTimeOutTick = false;
    asio::post(mImpl->strand, [self = shared_from_this(), flush] {
        Impl& impl = *self->mImpl;
        // Frames accepted before the close sit ahead of this step on the strand; the last one closes the socket.
        if (flush && impl.sendSize != 0) {
            impl.closeWhenSent = true;
            return;
        }
        asio::error_code error;
        // Set before the socket closes, so that the cancelled write's completion and frames posted
        // later see it and stop.
        impl.socketClosed = true;
        if (impl.m_socket.is_open()) {
            impl.m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
            // A socket whose connect never succeeded reports not_connected on shutdown; that is
            // expected and not logged.
            if (error && error != asio::error::not_connected) {
                Debug::LogWarning("Shutdown error: {}", error.message());
            }
            impl.m_socket.close(error);
            if (error) {
                Debug::LogError("socket.close() error: {}", error.message());
            }
        }
    });
}
