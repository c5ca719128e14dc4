#include "engine/platform/x11_error_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fmt/core.h>

#include <utility>

namespace Engine {
namespace {

struct Installed {
    X11ErrorGuard* guard = nullptr;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIoError = nullptr;
};

// Xlib's handlers are process-wide functions without a context of their own.
Installed& TheInstalled()
{
    static Installed installed;
    return installed;
}

std::string ErrorText(Display* display, const XErrorEvent& event)
{
    char text[160] = {};
    XGetErrorText(display, event.error_code, text, sizeof text);
    return fmt::format("{} (request {}.{}, resource 0x{:x})", text, event.request_code, event.minor_code,
                       event.resourceid);
}

} // namespace

// The handlers run inside Xlib's calls: they only record, and make no request of their own.
struct X11ErrorHandlers {
    static int OnError(Display* display, XErrorEvent* event)
    {
        const Installed& installed = TheInstalled();
        X11ErrorGuard* guard = installed.guard;
        if (guard == nullptr || display != guard->mDisplay) {
            return installed.previousError != nullptr ? installed.previousError(display, event) : 0;
        }
        ++guard->mErrors;
        if (guard->Lost()) {
            return 0;
        }
        const bool gone = event->error_code == BadWindow || event->error_code == BadDrawable;
        if (gone && event->resourceid == guard->mWindow) {
            guard->mLostReason = "another program destroyed it (" + ErrorText(display, *event) + ")";
        } else {
            guard->mOtherErrors.push_back(ErrorText(display, *event));
        }
        return 0;
    }

    static int OnIoError(Display* display)
    {
        const Installed& installed = TheInstalled();
        X11ErrorGuard* guard = installed.guard;
        if (guard == nullptr || display != guard->mDisplay) {
            return installed.previousIoError != nullptr ? installed.previousIoError(display) : 0;
        }
        if (!guard->Lost()) {
            guard->mLostReason = "its connection to the display broke";
        }
        return 0;
    }

    // Xlib's own ends the process here. Returning leaves the display marked dead: its later calls do nothing.
    static void OnIoErrorExit(Display*, void*) {}
};

X11ErrorGuard::X11ErrorGuard(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Installed& installed = TheInstalled();
    if (installed.guard != nullptr) {
        return;
    }
    mDisplay = info.info.x11.display;
    mWindow = info.info.x11.window;
    installed.guard = this;
    // What went before answers the errors of any other display, as it did.
    installed.previousError = XSetErrorHandler(&X11ErrorHandlers::OnError);
    installed.previousIoError = XSetIOErrorHandler(&X11ErrorHandlers::OnIoError);
    XSetIOErrorExitHandler(static_cast<Display*>(mDisplay), &X11ErrorHandlers::OnIoErrorExit, nullptr);
}

X11ErrorGuard::~X11ErrorGuard()
{
    if (!Active()) {
        return;
    }
    Flush();
    Installed& installed = TheInstalled();
    XSetErrorHandler(installed.previousError);
    XSetIOErrorHandler(installed.previousIoError);
    // The display keeps the exit handler that returns: the window's close is closing it next, and a dead
    // connection must not end the process from there either.
    installed = {};
}

void X11ErrorGuard::Flush()
{
    if (Active()) {
        XSync(static_cast<Display*>(mDisplay), False);
    }
}

void X11ErrorGuard::MarkHidden()
{
    if (!Active() || !Lost()) {
        return;
    }
    // The notice the server would have sent, queued on the client side only; SDL reads it as the window hidden.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = static_cast<Display*>(mDisplay);
    unmapped.xunmap.event = mWindow;
    unmapped.xunmap.window = mWindow;
    XPutBackEvent(static_cast<Display*>(mDisplay), &unmapped);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::vector<std::string> X11ErrorGuard::Check()
{
    if (Active() && !Lost() && mErrors != mCheckedErrors) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(static_cast<Display*>(mDisplay), mWindow, &attributes) == 0 && !Lost()) {
            mLostReason = "it no longer exists";
        }
        mCheckedErrors = mErrors;
    }
    return std::exchange(mOtherErrors, {});
}

} // namespace Engine
