/*
 * Measures a package update from end to end against command-line tools doing the same work. It
 * writes a zip of random data, serves it from a loopback HTTP server on its own thread, and serves
 * the list that describes it from a second one. A round first times curl, md5sum and unzip, then
 * resets the process-wide state, hands both addresses to the update code and drives its state
 * machine frame by frame until it reports the end. Both servers live until the function returns,
 * so downloads can reach them throughout the loop.
 */
#include "assets/asset_path_define.h"
#include "assets/update/app_info.h"
#include "assets/update/hu_manager.h"
#include "assets/update/hu_ui_message.h"
#include "assets/update/md5_tool.h"
#include "core/global/singleton.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/files.h"
#include "engine/platform/folders.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int EntryCount = 16;

/// Serves one file at every path but "/list", which answers `list`, over HTTP/1.0 on 127.0.0.1.
class FileServer {
public:
    FileServer(std::filesystem::path file, std::string list) : mFile(std::move(file)), mList(std::move(list))
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at zero, so the system picks a free one; getsockname then reads it back
        // for Url. Listening starts before the thread does, so a client that connects right after
        // construction waits in the queue.
        if (::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("the file server found no free loopback port");
        }
        socklen_t length = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        ::listen(mSocket, 8);
        mThread = std::thread([this] { Serve(); });
    }

    ~FileServer()
    {
        // Order matters: the flag is set first, then shutdown makes the blocked accept fail so
        // that Serve returns, and join waits for the thread before the members it uses are
        // destroyed.
        mStop = true;
        ::shutdown(mSocket, SHUT_RDWR);
        ::close(mSocket);
        mThread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    void Serve()
    {
        while (!mStop) {
            const int client = ::accept(mSocket, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char request[4096];
            const ssize_t read = ::recv(client, request, sizeof request, 0);
            const std::string head(request, read > 0 ? static_cast<std::size_t>(read) : 0);
            if (head.starts_with("GET /list")) {
                const std::string reply =
                    "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(mList.size()) + "\r\n\r\n" + mList;
                ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            } else {
                const int file = ::open(mFile.c_str(), O_RDONLY);
                const auto size = static_cast<std::size_t>(std::filesystem::file_size(mFile));
                const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n";
                ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                off_t offset = 0;
                // sendfile moves offset forward itself and may send less than asked, so the loop
                // repeats until the offset reaches the file size or a call sends nothing more.
                while (offset < static_cast<off_t>(size) && ::sendfile(client, file, &offset, size) > 0) {
                }
                ::close(file);
            }
            ::close(client);
        }
    }

    std::filesystem::path mFile;
    std::string mList;
    int mSocket = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

long PeakResidentKilobytes()
{
    // ru_maxrss is a high-water mark, in kilobytes on Linux, and does not fall when memory is
    // freed. The difference of two readings thus shows growth beyond the earlier peak, and zero
    // when memory stayed under it. Child processes such as curl are not part of RUSAGE_SELF.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// A package of random entries, written from files on disk so that making it holds none of it in memory.
std::filesystem::path MakePackage(const std::filesystem::path& folder, std::int64_t megabytes)
{
    std::filesystem::create_directories(folder / "entries");
    std::mt19937_64 random(7);
    // For 256 megabytes this is 16777216 bytes per entry, which the block of 131072 eight-byte
    // words fills in 16 writes of 1048576 bytes.
    const std::int64_t entryBytes = megabytes * 1048576 / EntryCount;
    std::vector<std::uint64_t> block(1 << 17);
    const auto package = folder / "package.zip";
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int i = 0; i < EntryCount; ++i) {
        const auto path = folder / "entries" / (std::to_string(i) + ".bytes");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        for (std::int64_t written = 0; written < entryBytes;) {
            for (auto& word : block) {
                word = random();
            }
            const auto bytes = std::min<std::int64_t>(entryBytes - written, block.size() * sizeof(std::uint64_t));
            std::fwrite(block.data(), 1, static_cast<std::size_t>(bytes), out);
            written += bytes;
        }
        std::fclose(out);
        // The source only names the file; its bytes are read when zip_close writes the archive, so
        // the entries folder must stay until after that call.
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
        const auto index = zip_file_add(archive, ("Data/Bench/" + std::to_string(i) + ".bytes").c_str(), source, 0);
        // Entries are stored uncompressed, so unpacking them costs copying and checksums, not
        // inflating.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    std::filesystem::remove_all(folder / "entries");
    return package;
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

/// The update fetches, checks and unpacks one package; its time against curl, md5sum and unzip doing the same, its
/// longest frame, and the memory it added at its peak.
void UpdateOnePackage(benchmark::State& state)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("skyvault-bench-update-" + std::to_string(::getpid()));
    const auto package = MakePackage(folder, state.range(0));
    const std::string digest = Hearth::HotUpdate::MD5Tool::GetFileMD5(package).value_or("");
    const auto size = std::filesystem::file_size(package);
    // Must exist before the list is built, because the list holds this server's port.
    const FileServer server(package, "");
    const std::string list = R"({"result":2,"version":7,"length":)" + std::to_string(size) +
                             R"(,"clientPakeageUrl":"","cdnPath":")" + server.Url("/cdn") +
                             R"(","datas":[{"filePath":"package.zip","md5Str":")" + digest + R"(","length":)" +
                             std::to_string(size) + "}]}";
    const FileServer listServer(package, list);

    for (auto _ : state) {
        const auto baselineStart = Clock::now();
        const std::string command = "curl -s -o " + (folder / "curl.zip").string() + " " + server.Url("/p") +
                                    " && md5sum " + (folder / "curl.zip").string() + " > /dev/null && unzip -q -o " +
                                    (folder / "curl.zip").string() + " -d " + (folder / "unzip").string();
        // The && chain stops at the first tool that fails. Leaving by break rather than return
        // keeps the cleanup below the loop.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl, md5sum or unzip failed");
            break;
        }
        const double baseline = Seconds(baselineStart);

        Singletons::DestroyAll();
        Engine::World::Reset();
        Engine::Folders::Configure(folder / "content", folder / "user");
        std::filesystem::remove_all(folder / "user");
        std::filesystem::create_directories(folder / "content");
        Hearth::AssetPathDefine::Reset();
        Hearth::GameSetting::hotUpdateMode = true;
        Hearth::AppInfo::Setup(100, 5, 0, 1);
        LanguageManager::Instance().SetTextSource([](std::int32_t) { return std::optional<std::string>(""); });
        Hearth::HotUpdate::HUUIMessage::Instance().Setup();
        Hearth::HotUpdate::HUUIMessage::Instance().SetServerCheck([] { return true; });
        Hearth::HotUpdate::HUUIMessage::Instance().OnResponse(listServer.Url("/list"), server.Url("/cdn"), "");
        auto& driver = Hearth::HotUpdate::HUManager::Instance();

        // Taken after the package, the tools and the setup, so peaks reached there are already in
        // the first reading.
        const long memoryBefore = PeakResidentKilobytes();
        const auto start = Clock::now();
        double longestFrame = 0.0;
        driver.Start();
        bool done = false;
        while (!done) {
            const auto frameStart = Clock::now();
            // One pass is one frame: a step of the state machine, then the engine's frame. The
            // engine still runs a frame after the step that reports the end, and that frame counts
            // towards the longest too.
            done = driver.UpdateStateMachine();
            Engine::World::Instance().RunFrame();
            longestFrame = std::max(longestFrame, Seconds(frameStart));
        }
        const double update = Seconds(start);
        // An update of 3 s against tools that took 2 s gives 1.5; below 1 the update was faster.
        state.counters["ratio_to_tools"] = update / baseline;
        state.counters["longest_frame_ms"] = longestFrame * 1000.0;
        state.counters["extra_peak_MB"] = static_cast<double>(PeakResidentKilobytes() - memoryBefore) / 1024.0;
        state.SetIterationTime(update);
        driver.OnDestory();
    }
    Singletons::DestroyAll();
    Engine::World::Reset();
    Engine::Folders::Configure(std::nullopt, std::nullopt);
    Hearth::AssetPathDefine::Reset();
    Hearth::GameSetting::hotUpdateMode = false;
    std::filesystem::remove_all(folder);
}

// The argument is the package size in megabytes. Manual time makes the figure the one passed to
// SetIterationTime, which leaves out the tools and the setup.
BENCHMARK(UpdateOnePackage)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
