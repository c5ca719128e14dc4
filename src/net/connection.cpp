#include "net/connection.h"

#include "core/debug.h"
#include "engine/base/clock.h"
#include "net/net_thread.h"

#include <asio.hpp>

#include <cstring>
#include <deque>
#include <exception>

struct Connection::Impl {
    explicit Impl(asio::io_context& io) : strand(asio::make_strand(io)), resolver(strand), socket(strand) {}

    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::tcp::resolver resolver;
    asio::ip::tcp::socket socket;
    std::vector<std::uint8_t> recvBuffer = std::vector<std::uint8_t>(MAX_BUFFER_SIZE);
    std::size_t m_pos = 0;
    std::deque<std::vector<std::uint8_t>> sendQueue;
    bool sending = false;
    bool closeWhenSent = false;
    bool socketClosed = false;
};

std::shared_ptr<Connection> Connection::Create(FrameCutter cutter)
{
    return std::shared_ptr<Connection>(new Connection(std::move(cutter)));
}

Connection::Connection(FrameCutter cutter)
    : mImpl(std::make_unique<Impl>(NetThread::Instance().Context())),
      mCutter(std::move(cutter)),
      mBeginConnTime(Engine::Clock::Main().RealTimeSinceStartup())
{}

Connection::~Connection() = default;

void Connection::SetConnectedCallback(ConnectedCallback callback)
{
    const std::lock_guard lock(mCallbackMutex);
    mConnected = std::move(callback);
}

void Connection::SetDisconnectedCallback(DisconnectedCallback callback)
{
    const std::lock_guard lock(mCallbackMutex);
    mDisconnected = std::move(callback);
}

void Connection::Connect(const std::string& host, int port)
{
    Debug::LogWarning("================ 连接地址：{} : {}", host, port);
    mTimeOutArmed = true;
    mBeginConnTime = Engine::Clock::Main().RealTimeSinceStartup();
    asio::post(mImpl->strand, [self = shared_from_this(), host, port] {
        self->mImpl->resolver.async_resolve(
            host, std::to_string(port),
            [self, port](const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results) {
                if (self->mState != State::Initialized) {
                    return;
                }
                if (error || results.empty()) {
                    Debug::LogError("connect Error ====================={}端口号{}",
                                    error ? error.message() : std::string("no address"), port);
                    self->Fail(State::ConnectFailed);
                    return;
                }
                const auto first = results.begin()->endpoint();
                Debug::LogWarning("================ 请求连接！IP：{} , AddressFamily：{}", first.address().to_string(),
                                  first.address().is_v6() ? "InterNetworkV6" : "InterNetwork");
                asio::async_connect(self->mImpl->socket, results,
                                    [self](const asio::error_code& connectError, const asio::ip::tcp::endpoint&) {
                                        if (self->mState != State::Initialized) {
                                            return;
                                        }
                                        if (connectError) {
                                            Debug::LogError("Connect Callback Error====================={}",
                                                            connectError.message());
                                            self->Fail(State::ConnectFailed);
                                            return;
                                        }
                                        self->mTimeOutArmed = false;
                                        self->CallConnected(true);
                                        State expected = State::Initialized;
                                        if (self->mState.compare_exchange_strong(expected, State::Connected)) {
                                            self->StartReceive();
                                        }
                                    });
            });
    });
}

bool Connection::Send(std::vector<std::uint8_t> frame)
{
    if (mState != State::Connected || frame.empty()) {
        return false;
    }
    asio::post(mImpl->strand, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        // Judged on the strand, not by the state: a frame accepted before a flushing close must still go.
        Impl& impl = *self->mImpl;
        if (impl.socketClosed || impl.closeWhenSent) {
            return;
        }
        if (impl.sending) {
            Debug::LogWarning("Connection.Send(),还有协议正在发送,sendSize={},sendQueue.Count={}",
                              impl.sendQueue.front().size(), impl.sendQueue.size());
        }
        impl.sendQueue.push_back(std::move(frame));
        if (!impl.sending) {
            self->StartSend();
        }
    });
    return true;
}

void Connection::StartSend()
{
    Impl& impl = *mImpl;
    impl.sending = true;
    // The frame in flight stays at the head of the queue; async_write resumes a partial send itself.
    asio::async_write(impl.socket, asio::buffer(impl.sendQueue.front()),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          Impl& done = *self->mImpl;
                          if (done.closeWhenSent) {
                              done.sendQueue.pop_front();
                              done.sending = false;
                              if (!error && !done.sendQueue.empty()) {
                                  self->StartSend();
                              } else {
                                  self->CloseSocket();
                              }
                              return;
                          }
                          if (self->mState != State::Connected) {
                              return;
                          }
                          if (error) {
                              Debug::LogWarning("SendCallback exception: {}", error.message());
                              self->Fail(State::DisconSendErr2);
                              return;
                          }
                          done.sendQueue.pop_front();
                          done.sending = false;
                          if (!done.sendQueue.empty()) {
                              self->StartSend();
                          }
                      });
}

void Connection::StartReceive()
{
    Impl& impl = *mImpl;
    impl.socket.async_read_some(
        asio::buffer(impl.recvBuffer.data() + impl.m_pos, MAX_BUFFER_SIZE - impl.m_pos),
        [self = shared_from_this()](const asio::error_code& error, std::size_t received) {
            if (self->mState != State::Connected) {
                return;
            }
            if (error == asio::error::eof || (!error && received == 0)) {
                Debug::LogWarning("recv 0 bytes from peer,Remote server close! ");
                self->Fail(State::DisconRecvErr1);
                return;
            }
            if (error) {
                Debug::LogWarning("OnReceive exception: {}", error.message());
                self->Fail(State::DisconRecvErr2);
                return;
            }
            Impl& in = *self->mImpl;
            in.m_pos += received;
            try {
                const std::size_t consumed = self->mCutter ? self->mCutter({in.recvBuffer.data(), in.m_pos}) : 0;
                if (consumed < in.m_pos) {
                    std::memmove(in.recvBuffer.data(), in.recvBuffer.data() + consumed, in.m_pos - consumed);
                }
                in.m_pos -= consumed;
            } catch (const std::exception& cutError) {
                Debug::LogWarning("OnReceive exception: {}", cutError.what());
                self->Fail(State::DisconRecvErr2);
                return;
            }
            self->StartReceive();
        });
}

bool Connection::TimeOutCheck()
{
    if (!mTimeOutArmed) {
        return false;
    }
    if (Engine::Clock::Main().RealTimeSinceStartup() - mBeginConnTime <= INTERVAL_TIME_OUT) {
        return false;
    }
    mTimeOutArmed = false;
    State expected = State::Initialized;
    if (!mState.compare_exchange_strong(expected, State::ConnectFailed)) {
        return false;
    }
    CallConnected(false);
    {
        const std::lock_guard lock(mCallbackMutex);
        mConnected = nullptr;
        mDisconnected = nullptr;
    }
    CloseSocket();
    return true;
}

void Connection::Close(bool flush)
{
    mState = State::Close;
    {
        const std::lock_guard lock(mCallbackMutex);
        mConnected = nullptr;
        mDisconnected = nullptr;
    }
    CloseSocket(flush);
}

void Connection::Fail(State state)
{
    // A test and a change in one step: of two failing completions, only the first reports.
    State current = mState.load();
    while (current == State::Initialized || current == State::Connected) {
        if (mState.compare_exchange_weak(current, state)) {
            mTimeOutArmed = false;
            CloseSocket();
            if (state == State::ConnectFailed) {
                CallConnected(false);
                return;
            }
            DisconnectedCallback callback;
            {
                const std::lock_guard lock(mCallbackMutex);
                callback = mDisconnected;
            }
            if (callback) {
                callback(state);
            }
            return;
        }
    }
}

void Connection::CallConnected(bool result)
{
    ConnectedCallback callback;
    {
        const std::lock_guard lock(mCallbackMutex);
        callback = mConnected;
    }
    if (callback) {
        callback(result);
    }
}

void Connection::CloseSocket(bool flush)
{
    asio::post(mImpl->strand, [self = shared_from_this(), flush] {
        // Frames accepted before the close sit ahead of this step on the strand; the last one closes the socket.
        if (flush && self->mImpl->sending) {
            self->mImpl->closeWhenSent = true;
            return;
        }
        asio::error_code error;
        self->mImpl->socketClosed = true;
        self->mImpl->resolver.cancel();
        if (self->mImpl->socket.is_open()) {
            self->mImpl->socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
            if (error && error != asio::error::not_connected) {
                Debug::LogWarning("Shutdown error: {}", error.message());
            }
            self->mImpl->socket.close(error);
            if (error) {
                Debug::LogError("socket.close() error: {}", error.message());
            }
        }
    });
}
