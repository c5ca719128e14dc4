/*
 * Runs a small asio TCP server on one background thread and turns its byte stream into frames and
 * replies. Accept takes a connection and starts Read, which appends bytes to the client's pending
 * buffer; Cut takes complete frames out of it, records them, asks the responder for replies and
 * hands these to Write. Test threads reach the client sockets by posting work to the io thread,
 * while the settings and the record of frames and connections are shared under one mutex.
 */
#include "support/loopback_server.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <deque>
#include <thread>

namespace Testing {

std::vector<std::uint8_t> MakeFrame(std::int32_t msgId, std::int32_t uniqueId, const std::vector<std::uint8_t>& body)
{
    // The length counts the two ids and the body but not its own four bytes: a 3-byte body gives
    // 11, sent as 00 00 00 0B, in a frame of 15 bytes.
    const auto length = static_cast<std::uint32_t>(8 + body.size());
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                                    static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    for (const std::int32_t id : {msgId, uniqueId}) {
        const auto bits = static_cast<std::uint32_t>(id);
        // Low byte first, the opposite order of the length: id 258 goes out as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            frame.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

namespace {

std::int32_t ReadLittle(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                     (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24));
}

} // namespace

struct LoopbackServer::Impl {
    struct Client {
        explicit Client(asio::ip::tcp::socket s) : socket(std::move(s)) {}

        asio::ip::tcp::socket socket;
        std::vector<std::uint8_t> pending;
        std::array<std::uint8_t, 4096> chunk{};
    };

    asio::io_context io;
    // Port 0 lets the system choose a free port, which Port() then reads back. The acceptor is
    // built from io, so io has to be declared first.
    asio::ip::tcp::acceptor acceptor{io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    // Touched by handlers on the io thread, so it needs no lock.
    std::vector<std::shared_ptr<Client>> clients;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<ServerFrame> received;
    int accepted = 0;
    Responder responder;
    std::size_t split = 0;
    std::chrono::milliseconds delay{0};

    void Accept()
    {
        acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) {
                return;
            }
            auto client = std::make_shared<Client>(std::move(socket));
            clients.push_back(client);
            {
                const std::lock_guard lock(mutex);
                ++accepted;
            }
            changed.notify_all();
            Read(client);
            Accept();
        });
    }

    void Read(const std::shared_ptr<Client>& client)
    {
        // The handler holds the client, so the buffer it reads into outlives the read even after
        // DropClients clears the list.
        client->socket.async_read_some(
            asio::buffer(client->chunk), [this, client](const asio::error_code& error, std::size_t n) {
                if (error) {
                    return;
                }
                client->pending.insert(client->pending.end(), client->chunk.begin(), client->chunk.begin() + n);
                Cut(client);
                Read(client);
            });
    }

    void Cut(const std::shared_ptr<Client>& client)
    {
        auto& bytes = client->pending;
        // Twelve bytes are the length and both ids. A receive can hold part of a frame or several,
        // so complete ones are cut in a loop and the rest waits: with length 13 a frame needs 17
        // bytes, and 16 stay pending.
        while (bytes.size() >= 12) {
            const std::uint32_t length = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
                                         (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
            if (bytes.size() < 4 + std::size_t{length}) {
                return;
            }
            ServerFrame frame{ReadLittle(&bytes[4]), ReadLittle(&bytes[8]),
                              std::vector<std::uint8_t>(bytes.begin() + 12, bytes.begin() + 4 + length)};
            bytes.erase(bytes.begin(), bytes.begin() + 4 + length);
            // The responder is copied and called without the lock, so it can take its time or call
            // methods that lock the same non-recursive mutex. The frame is recorded first, so
            // WaitForFrames can return before the reply is written.
            Responder respond;
            {
                const std::lock_guard lock(mutex);
                received.push_back(frame);
                respond = responder;
            }
            changed.notify_all();
            const auto replies = respond
                                     ? respond(frame)
                                     : std::vector<std::vector<std::uint8_t>>{MakeFrame(frame.msgId, frame.uniqueId)};
            for (const auto& reply : replies) {
                Write(client, reply);
            }
        }
    }

    void Write(const std::shared_ptr<Client>& client, const std::vector<std::uint8_t>& bytes)
    {
        std::size_t piece = 0;
        std::chrono::milliseconds wait{0};
        {
            const std::lock_guard lock(mutex);
            piece = split;
            wait = delay;
        }
        // This sleeps on the io thread, so accepts, reads and other writes wait too. Two replies
        // to one request with a 100 ms delay take at least 200 ms.
        if (wait.count() > 0) {
            std::this_thread::sleep_for(wait);
        }
        asio::error_code error;
        for (std::size_t at = 0; at < bytes.size();) {
            // With a split of 5, 12 bytes go out as 5, 5 and 2; a split of 0 sends the rest in one
            // write.
            const std::size_t n = piece == 0 ? bytes.size() - at : std::min(piece, bytes.size() - at);
            asio::write(client->socket, asio::buffer(bytes.data() + at, n), error);
            if (error) {
                return;
            }
            at += n;
            if (piece != 0) {
                // A pause between pieces, so that the client reads them in separate receives.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
};

LoopbackServer::LoopbackServer() : mImpl(std::make_unique<Impl>())
{
    // Queued before the thread starts, because run() returns at once when it has no work.
    mImpl->Accept();
    mImpl->thread = std::thread([impl = mImpl.get()] { impl->io.run(); });
}

LoopbackServer::~LoopbackServer()
{
    asio::post(mImpl->io, [impl = mImpl.get()] {
        asio::error_code error;
        impl->acceptor.close(error);
        for (const auto& client : impl->clients) {
            client->socket.close(error);
        }
        impl->clients.clear();
    });
    mImpl->io.stop();
    // The handlers use a raw pointer to Impl, so the thread has to end before mImpl is destroyed.
    mImpl->thread.join();
}

int LoopbackServer::Port() const
{
    return mImpl->acceptor.local_endpoint().port();
}

void LoopbackServer::SetResponder(Responder responder)
{
    const std::lock_guard lock(mImpl->mutex);
    mImpl->responder = std::move(responder);
}

void LoopbackServer::SetSplit(std::size_t bytes)
{
    const std::lock_guard lock(mImpl->mutex);
    mImpl->split = bytes;
}

void LoopbackServer::SetDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(mImpl->mutex);
    mImpl->delay = delay;
}

void LoopbackServer::SendRaw(std::vector<std::uint8_t> bytes)
{
    asio::post(mImpl->io, [impl = mImpl.get(), bytes = std::move(bytes)] {
        for (const auto& client : impl->clients) {
            impl->Write(client, bytes);
        }
    });
}

void LoopbackServer::DropClients()
{
    asio::post(mImpl->io, [impl = mImpl.get()] {
        asio::error_code error;
        for (const auto& client : impl->clients) {
            client->socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
            client->socket.close(error);
        }
        impl->clients.clear();
    });
}

std::vector<ServerFrame> LoopbackServer::Received() const
{
    const std::lock_guard lock(mImpl->mutex);
    return mImpl->received;
}

int LoopbackServer::Accepted() const
{
    const std::lock_guard lock(mImpl->mutex);
    return mImpl->accepted;
}

bool LoopbackServer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mImpl->mutex);
    // Counts the frames since the server started, so earlier ones can satisfy the wait at once.
    return mImpl->changed.wait_for(lock, timeout, [&] { return mImpl->received.size() >= count; });
}

bool LoopbackServer::WaitForAccepted(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mImpl->mutex);
    return mImpl->changed.wait_for(lock, timeout, [&] { return mImpl->accepted >= count; });
}

} // namespace Testing
