#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Hearth::HotUpdate {

/// One HTTP GET over libcurl, moved on by `Step` once a frame without blocking. The body goes to memory, or, given a
/// file, straight to that file (the whole body never sits in memory), with its MD5 digest taken as it arrives. Only
/// http and https are fetched, also after a redirect; https certificates are verified. While it runs, a driven main
/// clock holds still. Main thread.
class HttpGet {
public:
    /// Starts the request. A `file` is created (or emptied) at once.
    HttpGet(std::string url, std::optional<std::filesystem::path> file = std::nullopt);
    ~HttpGet();

    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    /// Moves the transfer on; true once it has ended (then always true).
    bool Step();

    bool IsDone() const;
    /// Received bytes over the announced length, 0 to 1; 0 while the length is unknown.
    float Progress() const;
    std::int64_t ReceivedBytes() const;
    /// Why it failed (network, refused address, HTTP status of 400 or more, write failure); empty on success.
    const std::string& Error() const;
    /// Whether the failure was writing the file.
    bool WriteFailed() const;
    /// The body, when it went to memory.
    const std::string& Body() const;
    /// The MD5 digest of the body; none before the end or when it could not be made.
    const std::optional<std::string>& Md5() const;

    /// True for an address that names http or https ("HTTP://" too).
    static bool IsHttpUrl(std::string_view url);

private:
    struct Transfer;
    std::unique_ptr<Transfer> mTransfer;
};

} // namespace Hearth::HotUpdate
