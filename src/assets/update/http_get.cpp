/*
 * Runs one download through a curl easy handle inside a multi handle, so that each Step does only
 * the work that is ready. The constructor checks the address, opens the file and sets up curl;
 * Step then drives Transfer::Write, which stores, digests and counts the arriving bytes. Each way
 * to finish goes through Transfer::End, directly or by Fail, and the accessors read what it left
 * in the Transfer.
 */
#include "assets/update/http_get.h"

#include "assets/update/md5_tool.h"
#include "engine/base/clock.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Hearth::HotUpdate {
namespace {

constexpr long ConnectTimeoutSeconds = 30;
constexpr long MaximumRedirects = 5;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length test must come first, as std::equal would otherwise read past a short text. The
    // casts keep negative char values away from std::tolower, which is undefined for them.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

// State of one request. It lives on the heap at a fixed address because curl keeps pointers to it
// and to errorText for as long as the easy handle exists.
struct HttpGet::Transfer {
    std::string url;
    std::optional<std::filesystem::path> path;
    std::FILE* file = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string body;
    MD5Tool::Stream digest;
    std::optional<std::string> md5;
    std::int64_t received = 0;
    float progress = 0.0f;
    bool done = false;
    bool writeFailed = false;
    std::string error;
    // Taken when the Transfer is built and given up in End, so a request that fails in the
    // constructor lets the clock go at once.
    std::optional<Engine::Clock::Hold> hold{std::in_place, Engine::Clock::Main()};

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (self->file != nullptr) {
            if (std::fwrite(data, 1, bytes, self->file) != bytes) {
                self->writeFailed = true;
                // Returning fewer bytes than were offered makes curl abort the transfer with a
                // write error.
                return 0;
            }
        } else {
            self->body.append(data, bytes);
        }
        self->digest.Update(std::string_view(data, bytes));
        self->received += static_cast<std::int64_t>(bytes);
        return bytes;
    }

    // Sets the error before End runs, so End makes no digest, leaves the progress as it is and
    // keeps this text even if closing the file fails too.
    void Fail(std::string text)
    {
        error = std::move(text);
        End();
    }

    void End()
    {
        done = true;
        // fclose flushes buffered bytes, so a full disk may show only here; that turns a finished
        // transfer into a write failure. The exchange clears the pointer first, so the destructor
        // does not close it again.
        if (file != nullptr && std::fclose(std::exchange(file, nullptr)) != 0 && error.empty()) {
            writeFailed = true;
            error = "cannot write " + path->string();
        }
        if (error.empty()) {
            md5 = digest.Finish();
            progress = 1.0f;
        }
        Release();
        hold.reset();
    }

    // curl wants the easy handle taken out of the multi handle before either is cleaned up.
    // Cleared pointers let the destructor call this again after End.
    void Release()
    {
        if (multi != nullptr && easy != nullptr) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(std::exchange(easy, nullptr));
        }
        if (multi != nullptr) {
            curl_multi_cleanup(std::exchange(multi, nullptr));
        }
    }

    ~Transfer()
    {
        Release();
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

HttpGet::HttpGet(std::string url, std::optional<std::filesystem::path> file) : mTransfer(std::make_unique<Transfer>())
{
    // curl's global setup is needed once per process, before the first handle is made.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Transfer& t = *mTransfer;
    t.url = std::move(url);
    t.path = std::move(file);
    if (!IsHttpUrl(t.url)) {
        // Only web addresses are fetched: a file:// or other scheme from a server would read the device.
        t.Fail("not an http or https address: " + t.url);
        return;
    }
    if (t.path) {
        t.file = std::fopen(t.path->c_str(), "wb");
        if (t.file == nullptr) {
            t.writeFailed = true;
            t.Fail("cannot create " + t.path->string());
            return;
        }
    }
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (t.multi == nullptr || t.easy == nullptr) {
        t.Fail("curl could not be set up");
        return;
    }
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, MaximumRedirects);
    // The check above sees only the first address; these two options hold curl to the same
    // schemes, the second one for redirects.
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Limits only the connection phase. A body that stops arriving is not timed here; the caller
    // has to watch ReceivedBytes.
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_multi_add_handle(t.multi, t.easy);
}

HttpGet::~HttpGet() = default;

bool HttpGet::Step()
{
    Transfer& t = *mTransfer;
    if (t.done) {
        return true;
    }
    int running = 0;
    if (curl_multi_perform(t.multi, &running) != CURLM_OK) {
        t.Fail("curl failed");
        return true;
    }
    // The length stays at -1 when the server announces none, and progress then stays 0. With 250
    // of 1000 bytes received it is 0.25.
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0) {
        t.progress = static_cast<float>(std::min(1.0, static_cast<double>(t.received) / static_cast<double>(length)));
    }
    if (running > 0) {
        return false;
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            code = message->data.result;
        }
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the curl code: a failed write also makes curl report an error, whose text
    // would not name the file. writeFailed is set only when writing to a file, so path has a
    // value.
    if (t.writeFailed) {
        t.Fail("cannot write " + t.path->string());
    } else if (code != CURLE_OK) {
        // curl fills errorText only when it has details; otherwise the general text for the code
        // is used.
        t.Fail(t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code));
    } else if (status >= 400) {
        t.Fail("HTTP " + std::to_string(status));
    } else {
        t.End();
    }
    return true;
}

bool HttpGet::IsDone() const
{
    return mTransfer->done;
}

float HttpGet::Progress() const
{
    return mTransfer->progress;
}

std::int64_t HttpGet::ReceivedBytes() const
{
    return mTransfer->received;
}

const std::string& HttpGet::Error() const
{
    return mTransfer->error;
}

bool HttpGet::WriteFailed() const
{
    return mTransfer->writeFailed;
}

const std::string& HttpGet::Body() const
{
    return mTransfer->body;
}

const std::optional<std::string>& HttpGet::Md5() const
{
    return mTransfer->md5;
}

bool HttpGet::IsHttpUrl(std::string_view url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

} // namespace Hearth::HotUpdate
