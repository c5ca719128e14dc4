#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Testing {

/// One frame as the server received it.
struct ServerFrame {
    std::int32_t msgId = 0;
    std::int32_t uniqueId = 0;
    std::vector<std::uint8_t> body;
};

/// Builds a frame in the game's layout: big-endian length, little-endian ids, body.
std::vector<std::uint8_t> MakeFrame(std::int32_t msgId, std::int32_t uniqueId,
                                    const std::vector<std::uint8_t>& body = {});

/// A login and game server on a real loopback socket (127.0.0.1, a free port) with a thread of its own. By default
/// it answers every request with an empty frame under the request's ids, which is what the requests that open the
/// waiting box and have no reply class need. It can delay and split its replies, drop its clients and send raw
/// bytes of any kind.
class LoopbackServer {
public:
    /// The frames to send back for one request.
    using Responder = std::function<std::vector<std::vector<std::uint8_t>>(const ServerFrame&)>;

    LoopbackServer();
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;

    void SetResponder(Responder responder);
    /// Every write goes out in pieces of at most this many bytes (0: whole).
    void SetSplit(std::size_t bytes);
    /// Each reply waits this long before it goes out.
    void SetDelay(std::chrono::milliseconds delay);

    /// Sends bytes as they are to every client.
    void SendRaw(std::vector<std::uint8_t> bytes);
    /// Closes every client's socket.
    void DropClients();

    std::vector<ServerFrame> Received() const;
    int Accepted() const;
    /// Waits until `count` frames have arrived; false after `timeout`.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool WaitForAccepted(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Testing
