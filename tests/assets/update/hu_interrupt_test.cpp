/*
 * Interrupts the hot update and checks that the next start ends with the same files as an
 * undisturbed run. The test program starts itself again as a child that runs ChildRun alone, with
 * folder, server address and kind of disturbance passed in environment variables, while the parent
 * keeps the server. The child is killed after a random delay, kills itself when a chosen file
 * event appears, or runs under a file size limit. The parent then runs it once more undisturbed
 * and compares the folders, byte for byte, with those of its own clean run.
 */
#include "engine/base/json.h"
#include "support/environment_count.h"
#include "update_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

extern char** environ;

namespace {

// These names are the whole interface between parent and child: RunChild sets them and ChildRun
// reads them. The folder and the server are always set; the file limit in bytes and the kill,
// written as window:occurrence, are optional.
constexpr const char* ChildFolderVariable = "SKYVAULT_UPDATE_CHILD_FOLDER";
constexpr const char* ChildServerVariable = "SKYVAULT_UPDATE_CHILD_SERVER";
constexpr const char* ChildFileLimitVariable = "SKYVAULT_UPDATE_CHILD_FILE_LIMIT";
constexpr const char* ChildKillVariable = "SKYVAULT_UPDATE_CHILD_KILL";

constexpr int ChildFinished = 0;
// Differs from the 1 with which a failed test run ends, so the parent can tell an update that
// failed from a test program that did.
constexpr int ChildFailed = 3;

std::string RandomBytes(std::mt19937& random, std::size_t count)
{
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

/// Every file under the folder, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const std::filesystem::path& root)
{
    std::map<std::string, std::string> files;
    // A folder that does not exist gives the end iterator and so an empty map, not an exception.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file()) {
            files[std::filesystem::relative(it->path(), root).generic_string()] =
                Engine::Files::Read(it->path()).value_or("");
        }
    }
    return files;
}

/// A moment of the update at which a kill leaves something behind, and how many times it comes in one run.
struct Window {
    const char* name;
    int occurrences;
};

/// Just after an unzip record names a package, before the package is deleted.
constexpr Window UnzipRecorded{"unzip-record", 3};
/// While an atomic write has its temporary file: the version record twice in the first step, the unzip record three
/// times, the version record at the end.
constexpr Window WritingTemporary{"temporary", 6};

// Matches the names the atomic writer uses before it renames a file into place: a leading dot and
// ".tmp-" further on.
bool IsTemporaryName(std::string_view name)
{
    return name.starts_with('.') && name.find(".tmp-") != std::string_view::npos;
}

/// In the child: kills the process the moment the `occurrence`th event of the window appears on disk, as a kill aimed
/// at it from outside would. The folders it watches are ones that every run has.
void KillAt(const std::filesystem::path& user, std::string_view window, int occurrence)
{
    const std::filesystem::path versionFolder = user / "zip_cache" / "7";
    // A watch needs an existing folder. Creating this one also creates the user folder above it.
    Engine::Files::CreateFolders(versionFolder);
    const int fd = inotify_init1(IN_CLOEXEC);
    const int userWatch = inotify_add_watch(fd, user.c_str(), IN_CREATE);
    // An atomically written record appears under its final name by a rename, which is reported as
    // IN_MOVED_TO; its temporary file is reported as IN_CREATE. The user folder is watched for
    // temporary files alone, so IN_CREATE is enough there.
    const int versionWatch = inotify_add_watch(fd, versionFolder.c_str(), IN_CREATE | IN_MOVED_TO);
    if (fd < 0 || userWatch < 0 || versionWatch < 0) {
        std::fprintf(stderr, "cannot watch %s\n", user.c_str());
        std::_Exit(ChildFailed);
    }
    // Decided before the thread starts, so the thread captures a plain bool and no view of the
    // caller's text.
    const bool recordWindow = window == UnzipRecorded.name;
    // The watches are in place before this function returns, and events queue in the descriptor,
    // so nothing the update does later can slip by before the thread gets to read. Detached,
    // because it never ends by itself.
    std::thread([=] {
        alignas(inotify_event) char buffer[4096];
        int seen = 0;
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof(buffer));
            // One read can return several events of different lengths. Each is a fixed header
            // followed by len bytes of name, so the next one starts after both.
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // The name is padded with zero bytes up to len; building the view from the pointer
                // stops at the first of them.
                const std::string_view name = event->len > 0 ? event->name : "";
                const bool counts = recordWindow ? event->wd == versionWatch && (event->mask & IN_MOVED_TO) != 0 &&
                                                       name == "unzip_success_name.txt"
                                                 : (event->mask & IN_CREATE) != 0 && IsTemporaryName(name);
                // The counter goes up for matching events alone, so occurrence 2 of the record
                // window is the second time the record is renamed into place.
                if (counts && ++seen == occurrence) {
                    // SIGKILL cannot be caught, so no destructor, exit handler or buffer flush
                    // gets to tidy up.
                    kill(getpid(), SIGKILL);
                }
            }
        }
    }).detach();
}

/// Resource version 5 of the build goes to 7 with three packages of random data.
class HotUpdateInterrupted : public Testing::UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The fixed seed gives the same packages in every run.
        std::mt19937 random(1234);
        Engine::ValueList datas;
        for (int i = 0; i < 3; ++i) {
            Entries entries;
            for (int j = 0; j < 4; ++j) {
                // Three packages of four files with 300000 bytes each make the 3600000 that the
                // reply gives as its length. Random bytes hardly compress, so the packages stay
                // large enough for a kill to land in the middle of the work.
                entries["Data/P" + std::to_string(i) + "/" + std::to_string(j) + ".bytes"] =
                    RandomBytes(random, 300000);
            }
            const std::string package = ZipBytes(entries);
            const std::string path = "p" + std::to_string(i) + "/res" + std::to_string(i) + ".zip";
            server.Put("/cdn/" + path, package);
            Engine::ValueMap entry;
            entry.Set("filePath", path);
            entry.Set("resType", "data");
            entry.Set("md5Str", Md5(package));
            entry.Set("length", static_cast<std::int32_t>(package.size()));
            datas.emplace_back(std::move(entry));
        }
        Engine::ValueMap reply;
        reply.Set("result", 2);
        reply.Set("version", 7);
        reply.Set("length", 3600000);
        reply.Set("clientPakeageUrl", "");
        reply.Set("cdnPath", server.Url("/cdn"));
        reply.Set("datas", Engine::Value(std::move(datas)));
        list = Engine::ToJson(Engine::Value(std::move(reply)));
        // The server answers by the version the client reports: at 7 there is nothing more to do,
        // otherwise it sends the full list. The & in the search text keeps 7 from matching a
        // longer number such as 70. The lambda reads the member list at each request, so the
        // fixture has to outlive the server's use of it.
        server.SetList("/list", [this](const std::string& query) -> std::optional<std::string> {
            return query.find("resVersion=7&") != std::string::npos ? std::string(R"({"result":0})") : list;
        });
        packaged = ZipBytes({{"Data/Table/A.bytes", RandomBytes(random, 400000)}, {"Data/Table/B.bytes", "b"}});
    }

    void WritePackaged(const std::filesystem::path& contentFolder) const
    {
        Engine::Files::CreateFolders(contentFolder / "Data");
        ASSERT_TRUE(Engine::Files::WriteAtomic(contentFolder / "Data" / "HUData.zip", packaged));
    }

    /// Runs the update in a child process on `root`; kills it after `killAfter` when given. Its exit status, or -1
    /// when it was killed.
    int RunChild(const std::filesystem::path& root, std::optional<std::chrono::milliseconds> killAfter,
                 std::optional<long> fileLimit = std::nullopt, const std::string& killAt = {}) const
    {
        std::vector<std::string> variables;
        // The child inherits the parent's whole environment and gets the extra variables on top.
        for (char** entry = environ; *entry != nullptr; ++entry) {
            variables.emplace_back(*entry);
        }
        variables.push_back(std::string(ChildFolderVariable) + "=" + root.string());
        variables.push_back(std::string(ChildServerVariable) + "=" + server.Url(""));
        if (fileLimit) {
            variables.push_back(std::string(ChildFileLimitVariable) + "=" + std::to_string(*fileLimit));
        }
        if (!killAt.empty()) {
            variables.push_back(std::string(ChildKillVariable) + "=" + killAt);
        }
        std::vector<char*> envp;
        // The pointers refer to the strings' own buffers, so variables must not grow or change
        // from here until the child has been started.
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        // posix_spawn finds the end of the environment by a null pointer, as it does for argv.
        envp.push_back(nullptr);
        // The link leads to the running test program itself, so the child runs exactly the same
        // code.
        std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=HotUpdateInterrupted.ChildRun";
        char* argv[] = {program.data(), filter.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            ADD_FAILURE() << "cannot start the child";
            // Neither a possible exit status nor the -1 of a killed child. The ASSERT macros
            // cannot be used here, because they return without a value.
            return -2;
        }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            // The child may have ended by now. Until waitpid collects it, its process id is not
            // given to another process, so the signal then has no effect and the real exit status
            // is returned.
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string list;
    std::string packaged;
};

// The child's side of RunChild. In an ordinary run of all tests the variables are missing and it
// is skipped. Otherwise it runs one update on the parent's folder against the parent's server and
// leaves by _Exit, so its exit status tells how the update went and not whether test checks
// passed.
TEST_F(HotUpdateInterrupted, ChildRun)
{
    const char* root = std::getenv(ChildFolderVariable);
    const char* serverUrl = std::getenv(ChildServerVariable);
    if (root == nullptr || serverUrl == nullptr) {
        GTEST_SKIP() << "runs only as the child of the interruption test";
    }
    if (const char* limit = std::getenv(ChildFileLimitVariable)) {
        // A full disk, as the writer sees it: a write past the limit fails instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        // The limit applies to each file separately, not to their sum. It has to be in force
        // before the update starts writing.
        const rlimit fileSize{static_cast<rlim_t>(std::atol(limit)), static_cast<rlim_t>(std::atol(limit))};
        setrlimit(RLIMIT_FSIZE, &fileSize);
    }
    // SetUp has already pointed the folders at the child's own fixture; this moves them to the
    // parent's before the update starts.
    Engine::Folders::Configure(std::filesystem::path(root) / "content", std::filesystem::path(root) / "user");
    if (const char* killAt = std::getenv(ChildKillVariable)) {
        // "temporary:4" is split into the window "temporary" and the occurrence 4.
        const std::string_view spec = killAt;
        const std::size_t colon = spec.find(':');
        // Called before Start, or the first temporary files could be written before the watches
        // exist.
        KillAt(std::filesystem::path(root) / "user", spec.substr(0, colon), std::atoi(killAt + colon + 1));
    }
    Hearth::AssetPathDefine::Reset();
    NewProcess();
    Hearth::HotUpdate::HUUIMessage::Instance().OnResponse(std::string(serverUrl) + "/list",
                                                          std::string(serverUrl) + "/cdn", "");
    Driver().Start();
    // Nobody answers prompts here, so an update that stops to ask something counts as failed, even
    // though the wait for it ended.
    const bool done = RunUntil([this] { return !prompts.empty(); }, 1) || RunToEnd(20000);
    // _Exit flushes no streams, so output still in the buffer would be lost without this.
    std::fflush(stdout);
    std::_Exit(done && prompts.empty() ? ChildFinished : ChildFailed);
}

TEST_F(HotUpdateInterrupted, RandomKillsAndAFullDiskAreFinishedByTheNextStartWithTheSameFiles)
{
    WritePackaged(Content());
    Driver().Start();
    ASSERT_TRUE(RunToEnd(20000));
    const auto expected = Tree(UpdateFolder());
    // Three packages of four files and the two tables from the packaged zip make 14. Checking the
    // number keeps a clean run that did nothing from serving as the model.
    ASSERT_EQ(expected.size(), 14u);

    // All the disturbed runs share this folder, so each start has to cope with what the ones
    // before it left.
    const Testing::TempFolder disturbed;
    WritePackaged(disturbed / "content");
    // The limit of 200000 bytes is below the 300000 of a data file and the 400000 of table A, so
    // neither can be written in full.
    EXPECT_EQ(RunChild(disturbed.Path(), std::nullopt, 200000), ChildFailed) << "the full disk fails the update";
    std::mt19937 random(99);
    int killed = 0;
    for (int i = 0, kills = Testing::CountFromEnvironment("SKYVAULT_UPDATE_KILLS", 12); i < kills; ++i) {
        // Gives delays from 10 to 259 milliseconds. A run that ends sooner returns its status and
        // is not counted as killed.
        const auto delay = std::chrono::milliseconds(10 + random() % 250);
        if (RunChild(disturbed.Path(), delay) == -1) {
            ++killed;
        }
    }
    std::printf("kills at random moments: %d of %d runs killed before their end\n", killed,
                Testing::CountFromEnvironment("SKYVAULT_UPDATE_KILLS", 12));
    // If no child was killed, the comparisons below would say nothing about interruptions.
    EXPECT_GT(killed, 0);
    ASSERT_EQ(RunChild(disturbed.Path(), std::nullopt), ChildFinished);

    EXPECT_EQ(Tree(disturbed / "user" / "http_res"), expected);
    // Compares the whole user folder, so files beside the resources, such as packages and records,
    // have to match as well.
    EXPECT_EQ(Tree(disturbed / "user"), Tree(User())) << "no leftover package and no temporary file";
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
}

/// What an aimed kill left that a clean run does not have: a package whose name the unzip record holds, or a
/// temporary file of the atomic writer.
std::vector<std::string> Leftovers(const std::filesystem::path& user)
{
    std::set<std::string> recorded;
    const std::string record = Engine::Files::Read(user / "zip_cache" / "7" / "unzip_success_name.txt").value_or("");
    // Splits the record at line breaks, and the last line needs none: "a\nb" gives "a", then "b"
    // by taking the end of the text as the end of the line.
    for (std::size_t start = 0, end; start < record.size(); start = end + 1) {
        end = record.find('\n', start);
        end = end == std::string::npos ? record.size() : end;
        recorded.insert(record.substr(start, end - start));
    }
    std::vector<std::string> found;
    for (const auto& [path, bytes] : Tree(user)) {
        const std::string name = std::filesystem::path(path).filename().string();
        // zip_cache/p0/res0.zip counts as left over when the record holds res0.zip. A package that
        // is not recorded yet is still needed and does not count.
        if (IsTemporaryName(name) || (path.starts_with("zip_cache/p") && recorded.contains(name))) {
            found.push_back(path);
        }
    }
    return found;
}

TEST_F(HotUpdateInterrupted, KillsAimedAtEachWindowThatLeavesAFileBehindAreCleanedByTheNextStart)
{
    WritePackaged(Content());
    Driver().Start();
    ASSERT_TRUE(RunToEnd(20000));
    const auto clean = Tree(User());

    std::map<std::string, int> aimed;
    std::map<std::string, int> hit;
    const Window windows[] = {UnzipRecorded, WritingTemporary};
    std::vector<std::string> cases;
    // Three occurrences of one window and six of the other make nine cases, from "unzip-record:1"
    // to "temporary:6".
    for (const Window& window : windows) {
        for (int occurrence = 1; occurrence <= window.occurrences; ++occurrence) {
            cases.push_back(std::string(window.name) + ":" + std::to_string(occurrence));
        }
    }
    const int kills = Testing::CountFromEnvironment("SKYVAULT_UPDATE_KILLS", static_cast<int>(cases.size()));
    for (int i = 0; i < kills; ++i) {
        // The remainder starts the list over when more kills are asked for than there are cases.
        const std::string& killAt = cases[static_cast<std::size_t>(i) % cases.size()];
        const std::string window = killAt.substr(0, killAt.find(':'));
        // A new folder for each kill, because the occurrences are counted from a first start; on a
        // folder already updated in part they would fall elsewhere.
        const Testing::TempFolder disturbed;
        WritePackaged(disturbed / "content");
        ++aimed[window];
        const bool killed = RunChild(disturbed.Path(), std::nullopt, std::nullopt, killAt) == -1;
        const std::vector<std::string> left = Leftovers(disturbed / "user");
        const auto temporaries = std::count_if(left.begin(), left.end(), [](const std::string& path) {
            return IsTemporaryName(std::filesystem::path(path).filename().string());
        });
        const auto packages = static_cast<std::ptrdiff_t>(left.size()) - temporaries;
        // The update goes on between the file event and the kill, so a killed child alone does not
        // prove a hit. It counts when the file that belongs to the window was still there.
        if (killed && (window == WritingTemporary.name ? temporaries > 0 : packages > 0)) {
            ++hit[window];
        }
        // Starts again on the same folder without a disturbance. This run has to finish and to
        // remove what the kill left, whether or not the kill hit its window.
        ASSERT_EQ(RunChild(disturbed.Path(), std::nullopt), ChildFinished) << killAt;
        EXPECT_EQ(Tree(disturbed / "user"), clean) << "after a kill at " << killAt;
        EXPECT_EQ(Leftovers(disturbed / "user"), std::vector<std::string>{}) << killAt;
    }
    for (const Window& window : windows) {
        std::printf("kills aimed at %s: %d, landed in the window: %d\n", window.name, aimed[window.name],
                    hit[window.name]);
        // One hit per window is enough, as a kill that comes slightly late is no error.
        EXPECT_GT(hit[window.name], 0) << window.name << ": no kill landed in the window, so nothing was shown";
    }
}

} // namespace
