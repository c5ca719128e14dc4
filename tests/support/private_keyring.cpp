#include "support/private_keyring.h"

#include "engine/base/files.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace Testing {
namespace {

constexpr const char* kInsideVariable = "SKYVAULT_SECRET_SERVICE";

// The run gives up with this status when the keyring daemon does not come up.
constexpr int kNoDaemon = 77;

// The keyring lives in the run's own home and is thrown away with it, so its password protects nothing.
constexpr const char* kScript = "printf %s skyvault-test-keyring | gnome-keyring-daemon --unlock --components=secrets"
                                " >/dev/null || exit 77\n"
                                "gnome-keyring-daemon --start --components=secrets >/dev/null || exit 77\n"
                                "exec \"$1\" \"$2\"\n";

// A sanitizer build runs several times slower; a prompt that nobody answers would wait for ever.
constexpr auto kPatience = std::chrono::seconds(180);

std::optional<std::filesystem::path> FindProgram(std::string_view name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// This process's environment, with the home, the data and runtime folders moved into `home` and the marker of a
// private keyring set. The session bus comes from the bus runner.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& home)
{
    const std::vector<std::pair<std::string, std::string>> replaced = {
        {"HOME", home.string()},
        {"XDG_DATA_HOME", (home / "share").string()},
        {"XDG_CONFIG_HOME", (home / "config").string()},
        {"XDG_CACHE_HOME", (home / "cache").string()},
        {"XDG_RUNTIME_DIR", (home / "run").string()},
        {kInsideVariable, "1"},
    };
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view line = *entry;
        const std::string_view name = line.substr(0, line.find('='));
        // The run's own report would overwrite this program's.
        bool dropped = name == "DBUS_SESSION_BUS_ADDRESS" || name == "GTEST_OUTPUT";
        for (const auto& [key, value] : replaced) {
            dropped = dropped || name == key;
        }
        if (!dropped) {
            result.emplace_back(line);
        }
    }
    for (const auto& [key, value] : replaced) {
        result.push_back(key + "=" + value);
    }
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool HasPrivateKeyring()
{
    return std::getenv(kInsideVariable) != nullptr;
}

void RunWithPrivateKeyring(const std::string& name)
{
    const std::optional<std::filesystem::path> runner = FindProgram("dbus-run-session");
    const std::optional<std::filesystem::path> daemon = FindProgram("gnome-keyring-daemon");
    if (!runner || !daemon) {
        GTEST_SKIP() << "No secret service to try: dbus-run-session or gnome-keyring-daemon is not installed";
    }
    TempFolder home;
    for (const char* folder : {"share", "config", "cache", "run"}) {
        std::filesystem::create_directories(home / folder);
    }
    // The keyring daemon refuses a runtime folder that others may read.
    ::chmod((home / "run").c_str(), 0700);
    const std::filesystem::path output = home / "run.log";

    std::vector<std::string> arguments = {runner->string(),
                                          "--",
                                          "/bin/sh",
                                          "-c",
                                          kScript,
                                          "sh",
                                          std::filesystem::read_symlink("/proc/self/exe").string(),
                                          "--gtest_filter=" + name};
    std::vector<std::string> environment = ChildEnvironment(home.Path());
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // A group of its own, so that a run that hangs can be ended whole.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << "could not start " << *runner;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << name << " did not end within " << kPatience.count() << " s:\n"
                   << Engine::Files::Read(output).value_or("");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string log = Engine::Files::Read(output).value_or("");
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoDaemon) {
        GTEST_SKIP() << "The keyring daemon did not start:\n" << log;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " failed with a keyring:\n" << log;
    EXPECT_NE(log.find("[       OK ] " + name), std::string::npos) << name << " did not run:\n" << log;
}

} // namespace Testing
