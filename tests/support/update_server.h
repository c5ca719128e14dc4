#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// An update server over HTTP on 127.0.0.1 (a free port), on a thread of its own. It serves bodies by path and
/// answers the update-list path through a function of the query; any path can be made to stall, cut its body
/// short, corrupt it or answer with an error, for a number of requests.
class UpdateServer {
public:
    enum class Fault : std::uint8_t {
        None,
        /// Sends the headers and half the body, then nothing until the server stops.
        Stall,
        /// Announces the whole length, sends half and closes the connection.
        CutShort,
        /// Sends the whole length with one byte changed.
        Corrupt,
        /// Answers 500 with no body.
        ServerError,
        /// Answers 302 to a file:// address.
        RedirectToFile,
    };

    /// The list's body for a request's query (everything after "?"); none answers 500.
    using ListReply = std::function<std::optional<std::string>(const std::string& query)>;

    UpdateServer();
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    /// Stops serving and waits for the server's thread; the destructor does it too.
    void Stop();

    int Port() const;
    /// "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;

    /// Serves the body at the path ("/cdn/a.zip").
    void Put(const std::string& path, std::string body);
    /// Answers the path by the function of its query.
    void SetList(const std::string& path, ListReply reply);
    /// The next `times` requests of the path get the fault (-1: all of them).
    void SetFault(const std::string& path, Fault fault, int times = -1);
    /// Serves without a Content-Length (chunked) from now on.
    void SetChunked(bool chunked);

    /// Requests of the path so far, and the query of each, in order.
    int Requests(const std::string& path) const;
    std::vector<std::string> Queries(const std::string& path) const;
    int TotalRequests() const;
    /// Stalled bodies so far: each has written its first half to the socket and sends nothing more.
    int Stalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Testing
