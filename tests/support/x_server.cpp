/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The constructor
 * spawns it, waits for the number and builds the display name; on failure it leaves a problem text
 * and no process id. `EndWindow` connects to that display as a separate client for one call, and
 * `Stop` ends and reaps the child.
 */
#include "support/x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace Testing {
namespace {

// The limit of one `poll`, which starts again after each partial read.
constexpr int kStartMilliseconds = 20'000;
// The server writes its display number here once it accepts clients.
constexpr int kDisplayFd = 3;

} // namespace

XServer::XServer()
{
    std::array<int, 2> pipe{};
    // Close-on-exec keeps both pipe ends out of the new program; the copy made at `kDisplayFd` is
    // what it inherits.
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        mProblem = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    const std::string fd = std::to_string(kDisplayFd);
    // Without -noreset the server resets when its last client leaves, and a game started just after the last one
    // stopped finds no display while the reset runs.
    std::vector<const char*> argv = {"Xvfb",       "-displayfd", fd.c_str(), "-screen",  "0",
                                     "640x480x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipe[1], kDisplayFd);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, "Xvfb", &files, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        // `posix_spawnp` returns the error number itself, so `errno` is not the one to print.
        mProblem = std::string("Xvfb does not start: ") + std::strerror(spawned);
        return;
    }
    mPid = child;

    std::string answer;
    pollfd wait{pipe[0], POLLIN, 0};
    // The parent has closed its write end, so if the child dies early `read` returns 0 and the
    // loop ends at once instead of running into the time limit.
    while (answer.find('\n') == std::string::npos && ::poll(&wait, 1, kStartMilliseconds) > 0) {
        char buffer[32];
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    const std::size_t end = answer.find('\n');
    // An answer of "12" and a newline gives `end` 2 and the display ":12". No newline, or an empty
    // line, counts as no display.
    if (end == std::string::npos || end == 0) {
        mProblem = "Xvfb gave no display";
        Stop();
        return;
    }
    mDisplay = ":" + answer.substr(0, end);
}

XServer::~XServer()
{
    Stop();
}

void XServer::Stop()
{
    // This guard matters: `kill` with -1 would signal every process this one may signal.
    if (mPid <= 0) {
        return;
    }
    ::kill(mPid, SIGTERM);
    int status = 0;
    ::waitpid(mPid, &status, 0);
    mPid = -1;
}

bool XServer::EndWindow(const std::string& title, Ending how) const
{
    ::Display* display = XOpenDisplay(mDisplay.c_str());
    if (display == nullptr) {
        return false;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    // Looks only at the root's direct children and stops at the first whose title matches exactly.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                found = title == name ? children[i] : 0;
                XFree(name);
            }
        }
        XFree(children);
    }
    if (found != 0) {
        if (how == Ending::DestroyWindow) {
            XDestroyWindow(display, found);
        } else {
            XKillClient(display, found);
        }
        // Waits until the server has handled the request, so the effect on the window is there
        // when the call returns.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return found != 0;
}

} // namespace Testing
