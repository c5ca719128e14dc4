#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace Engine {

/// Keeps the X errors of a window's display from ending the process. Xlib's own handlers call exit() from inside
/// whatever call met the error: in the middle of a frame's drawing when another program destroys the window or
/// closes the game's connection to the display. Under the guard such an error only marks the window lost, so that
/// the frame loop can end and everything close in order. One guard at a time; it does nothing for a window that
/// SDL does not show through X11. Main thread only.
class X11ErrorGuard {
public:
    /// Installs the handlers for the display of `window`.
    explicit X11ErrorGuard(SDL_Window* window);
    /// Puts the previous handlers back, after the errors of every request sent so far have arrived.
    ~X11ErrorGuard();
    X11ErrorGuard(const X11ErrorGuard&) = delete;
    X11ErrorGuard& operator=(const X11ErrorGuard&) = delete;

    /// Whether the guard watches an X11 window at all.
    bool Active() const { return mDisplay != nullptr; }

    /// True once the window is gone: destroyed by another program, or its display connection broken.
    bool Lost() const { return !mLostReason.empty(); }

    /// What happened to the window, once it is lost; empty before.
    const std::string& LostReason() const { return mLostReason; }

    /// Checks, with one round trip, that the window still exists when an error arrived since the last check (an
    /// error about another resource can be the first sign of a destroyed window). Gives the errors that were not
    /// about the window, as text, to be logged outside Xlib's calls.
    std::vector<std::string> Check();

    /// Waits until the server has answered every request sent so far, so that their errors reach the guard.
    void Flush();

    /// Tells SDL that a lost window is no longer shown. Destroying a shown window waits for the server to unmap it,
    /// which never happens to a window that is gone or on a broken connection.
    void MarkHidden();

private:
    friend struct X11ErrorHandlers;

    // Xlib's display and window id, kept untyped so that no X11 header spreads from here.
    void* mDisplay = nullptr;
    unsigned long mWindow = 0;
    std::string mLostReason;
    std::vector<std::string> mOtherErrors;
    int mErrors = 0;
    int mCheckedErrors = 0;
};

} // namespace Engine
