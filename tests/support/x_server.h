#pragma once

#include <sys/types.h>

#include <string>

namespace Testing {

/// An X server of one test's own (Xvfb, on a display number it finds free), stopped when the object goes. Where Xvfb
/// is not installed or does not start, `Running` is false and `Problem` says why, for the test to skip.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return mPid > 0; }

    const std::string& Problem() const { return mProblem; }

    /// The display's name, as DISPLAY takes it (":12").
    const std::string& Display() const { return mDisplay; }

    enum class Ending { DestroyWindow, KillClient };

    /// Does what another program on the display can do to the top-level window titled `title`: destroys it, or has
    /// the server close the connection of the client that made it. False when no such window is there.
    bool EndWindow(const std::string& title, Ending how) const;

private:
    void Stop();

    pid_t mPid = -1;
    std::string mDisplay;
    std::string mProblem;
};

} // namespace Testing
