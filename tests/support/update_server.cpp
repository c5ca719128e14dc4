/*
 * Runs an httplib server on a thread of its own and answers from what the test has stored by path.
 * A GET goes to `Impl::Handle`, which under the one mutex records the query, takes a planned fault
 * and copies the body, then gives httplib a provider that writes the body whole or stops halfway.
 * The test's thread fills and reads the same maps under that mutex. `Stop` has to wake stalled
 * providers before it joins the thread.
 */
#include "support/update_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Testing {

struct UpdateServer::Impl {
    struct Faulted {
        Fault fault = Fault::None;
        int times = 0;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    int stalled = 0;
    bool chunked = false;
    std::map<std::string, std::string> bodies;
    std::map<std::string, ListReply> lists;
    std::map<std::string, Faulted> faults;
    std::map<std::string, std::vector<std::string>> queries;

    // The caller must hold `mutex`. A positive count drops by one per request, 0 means used up,
    // and a negative count is left as it is and so lasts. With 2, two requests get the fault and
    // the third gets none.
    Fault TakeFault(const std::string& path)
    {
        auto found = faults.find(path);
        if (found == faults.end() || found->second.times == 0) {
            return Fault::None;
        }
        if (found->second.times > 0) {
            found->second.times -= 1;
        }
        return found->second.fault;
    }

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        std::string body;
        Fault fault = Fault::None;
        bool useChunks = false;
        {
            // The list function runs under this lock too, so a `ListReply` must not call a method
            // of this server that locks: the mutex is not recursive.
            std::lock_guard lock(mutex);
            std::string query;
            const std::size_t mark = request.target.find('?');
            if (mark != std::string::npos) {
                query = request.target.substr(mark + 1);
            }
            queries[request.path].push_back(query);
            // Taken before the path is looked up, so a request that ends in 404 uses up one of the
            // fault's times as well.
            fault = TakeFault(request.path);
            useChunks = chunked;
            // A list wins over a body stored at the same path.
            if (auto list = lists.find(request.path); list != lists.end()) {
                std::optional<std::string> reply = list->second(query);
                if (!reply) {
                    response.status = 500;
                    return;
                }
                body = *std::move(reply);
            } else if (auto file = bodies.find(request.path); file != bodies.end()) {
                body = file->second;
            } else {
                response.status = 404;
                return;
            }
        }
        switch (fault) {
        case Fault::ServerError:
            response.status = 500;
            return;
        case Fault::RedirectToFile:
            response.set_redirect("file:///etc/passwd");
            return;
        case Fault::Corrupt:
            if (!body.empty()) {
                // XOR with a non-zero value is sure to change the byte, and the length stays the
                // same.
                body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5A);
            }
            break;
        default:
            break;
        }
        if (body.empty() && !useChunks) {
            // A content provider of length 0 sends no Content-Length at all, and the client waits for a body
            // that never ends.
            response.set_content(std::string(), "application/octet-stream");
            return;
        }
        // httplib calls the provider after `Handle` has returned, so the provider has to share
        // ownership of the body.
        auto shared = std::make_shared<std::string>(std::move(body));
        const bool stall = fault == Fault::Stall;
        const bool cut = fault == Fault::CutShort;
        // Called again with a growing offset until the body is out. With a stall or a cut, a body
        // of 10 bytes has its bytes 0 to 4 written by the first call; the second, at offset 5,
        // waits or returns false, which ends the transfer.
        auto provider = [this, shared, stall, cut](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t half = shared->size() / 2;
            if ((stall || cut) && offset >= half) {
                if (cut) {
                    return false;
                }
                std::unique_lock lock(mutex);
                // Everything before the stall has been written to the socket by now.
                ++stalled;
                // Waiting gives up the mutex, so other requests and `Stop` can go on meanwhile.
                released.wait(lock, [this] { return stopping; });
                return false;
            }
            const std::size_t end = (stall || cut) ? half : shared->size();
            if (offset < end) {
                sink.write(shared->data() + offset, end - offset);
            }
            if (!stall && !cut && offset + (end - offset) >= shared->size()) {
                // A chunked body has no announced length and ends only with `done`; a sink for a
                // known length may come without that function.
                if (sink.done) {
                    sink.done();
                }
            }
            return true;
        };
        if (useChunks) {
            response.set_chunked_content_provider("application/octet-stream", provider);
        } else {
            response.set_content_provider(shared->size(), "application/octet-stream",
                                          [provider](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              return provider(offset, sink);
                                          });
        }
    }
};

UpdateServer::UpdateServer() : mImpl(std::make_unique<Impl>())
{
    Impl& impl = *mImpl;
    impl.server.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.Handle(request, response);
    });
    // The port is written before the thread starts and not changed afterwards, so `Port` and `Url`
    // read it without the lock.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the destructor would wait for ever.
    while (!impl.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

UpdateServer::~UpdateServer()
{
    Stop();
}

void UpdateServer::Stop()
{
    // After the first call the thread is no longer joinable, so the destructor can follow a test's
    // own `Stop`.
    if (!mImpl->thread.joinable()) {
        return;
    }
    {
        // Set under the mutex so that a provider between its check and its sleep cannot miss the
        // wake-up. One left asleep would keep the server's thread from ending, and `join` would
        // not return.
        std::lock_guard lock(mImpl->mutex);
        mImpl->stopping = true;
    }
    mImpl->released.notify_all();
    mImpl->server.stop();
    mImpl->thread.join();
}

int UpdateServer::Port() const
{
    return mImpl->port;
}

std::string UpdateServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(mImpl->port) + path;
}

void UpdateServer::Put(const std::string& path, std::string body)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->bodies[path] = std::move(body);
}

void UpdateServer::SetList(const std::string& path, ListReply reply)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->lists[path] = std::move(reply);
}

void UpdateServer::SetFault(const std::string& path, Fault fault, int times)
{
    std::lock_guard lock(mImpl->mutex);
    // Replaces an earlier fault of the path together with what was left of its count.
    mImpl->faults[path] = {fault, times};
}

void UpdateServer::SetChunked(bool chunked)
{
    std::lock_guard lock(mImpl->mutex);
    mImpl->chunked = chunked;
}

// Counts requests that ended in 404 or in a fault too, because the query is recorded first.
int UpdateServer::Requests(const std::string& path) const
{
    std::lock_guard lock(mImpl->mutex);
    const auto found = mImpl->queries.find(path);
    return found == mImpl->queries.end() ? 0 : static_cast<int>(found->second.size());
}

std::vector<std::string> UpdateServer::Queries(const std::string& path) const
{
    std::lock_guard lock(mImpl->mutex);
    const auto found = mImpl->queries.find(path);
    return found == mImpl->queries.end() ? std::vector<std::string>{} : found->second;
}

int UpdateServer::Stalls() const
{
    std::lock_guard lock(mImpl->mutex);
    return mImpl->stalled;
}

int UpdateServer::TotalRequests() const
{
    std::lock_guard lock(mImpl->mutex);
    int total = 0;
    for (const auto& [path, list] : mImpl->queries) {
        total += static_cast<int>(list.size());
    }
    return total;
}

} // namespace Testing
