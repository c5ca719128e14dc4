/*
 * Opens an SDL window with an OpenGL ES context, turns its events into calls on `Input`, and
 * presents or reads back the frames drawn in it. `Window::Open` builds the window step by step and
 * registers it as the main one only when the last step has succeeded; the destructor undoes
 * whatever part was reached. Each frame, `PumpEvents` comes first, then the drawing, then
 * `ReadPixels` if wanted, then `Swap`. A null `mWindow` marks a headless window, which skips the
 * SDL and GL work. The error guard's lost state is shared by `PumpEvents`, `Swap` and
 * `ReadPixels`, so a destroyed window ends in a quit request.
 */
#include "engine/platform/window.h"

#include "engine/base/log.h"
#include "engine/platform/input.h"
#include "engine/platform/x11_error_guard.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <set>

namespace Engine {
namespace {

// From the GL_NVX_gpu_memory_info extension, in kilobytes.
constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;

// GL gives a null string when the query fails, for example with no context current; an empty
// string stands in, since a std::string must not be built from null.
const char* GlText(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

// Needs the new context to be current on this thread. The strings are copied, so the result does
// not depend on the context's lifetime.
GraphicsInfo ReadGraphicsInfo()
{
    GraphicsInfo info;
    info.vendor = GlText(GL_VENDOR);
    info.renderer = GlText(GL_RENDERER);
    info.version = GlText(GL_VERSION);
    // Stays 0 if the query fails, which leaves the extension list empty.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        if (const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))) {
            info.extensions.emplace_back(name);
        }
    }
    // The extension is checked first because a driver that does not know this value would raise a
    // GL error, which would then turn up at some later, unrelated glGetError.
    if (info.HasExtension("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(kDedicatedVideoMemoryNvx, &kilobytes);
        // A count of 0 leaves `memoryMb` empty, so unknown is not mistaken for no memory. 8388608
        // kilobytes become 8192 MB.
        if (kilobytes > 0) {
            info.memoryMb = kilobytes / 1024;
        }
    }
    return info;
}

// "OpenGL ES 3.2 Mesa 22.3.6": the major version of an ES context, or 0 for anything else.
int EsMajorVersion(std::string_view version)
{
    constexpr std::string_view prefix = "OpenGL ES ";
    if (!version.starts_with(prefix)) {
        return 0;
    }
    version.remove_prefix(prefix.size());
    int major = 0;
    // Parsing stops at the first character that is not a digit, so "3.2 Mesa 22.3.6" gives 3. With
    // no digit there, `major` keeps its 0.
    std::from_chars(version.data(), version.data() + version.size(), major);
    return major;
}

// Names of the shared objects in the process at this moment. `KeepResident` compares two such
// snapshots to find what was loaded in between.
std::set<std::string> LoadedModules()
{
    std::set<std::string> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            // The main program is listed with an empty name and is left out.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            }
            // Zero continues the walk; another value would end it at this module.
            return 0;
        },
        &modules);
    return modules;
}

// Mesa's drivers keep allocations that only their own globals point to. Unloading a driver when the video
// subsystem closes orphans them (and a later window loads it afresh), so what making the context loaded stays.
void KeepResident(const std::set<std::string>& before)
{
    for (const std::string& module : LoadedModules()) {
        if (!before.contains(module)) {
            // RTLD_NOLOAD loads nothing and only finds a module that is already there, while
            // RTLD_NODELETE marks it to stay. The handle is dropped on purpose: it is never
            // closed.
            dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

// Only the presence of a variable counts, so one set to an empty text still passes as a display.
bool HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// Gives the engine's key code, or -1 for a key it has no code for, which `PumpEvents` drops. Codes
// below 128 pass unchanged, so the A key is 97, the code of a lower-case "a".
int KeyCodeFromSdl(SDL_Keycode sym)
{
    if (sym >= 0 && sym < 128) {
        return sym;
    }
    switch (sym) {
    case SDLK_UP:
        return Keys::Up;
    case SDLK_DOWN:
        return Keys::Down;
    case SDLK_LEFT:
        return Keys::Left;
    case SDLK_RIGHT:
        return Keys::Right;
    case SDLK_INSERT:
        return Keys::Insert;
    case SDLK_HOME:
        return Keys::Home;
    case SDLK_END:
        return Keys::End;
    case SDLK_PAGEUP:
        return Keys::PageUp;
    case SDLK_PAGEDOWN:
        return Keys::PageDown;
    case SDLK_LSHIFT:
        return Keys::LeftShift;
    case SDLK_RSHIFT:
        return Keys::RightShift;
    case SDLK_LCTRL:
        return Keys::LeftControl;
    case SDLK_RCTRL:
        return Keys::RightControl;
    case SDLK_LALT:
        return Keys::LeftAlt;
    case SDLK_RALT:
        return Keys::RightAlt;
    default:
        break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        // SDL numbers F1 to F12 consecutively, and `Keys` has to do the same: F5 becomes
        // `Keys::F1` + 4.
        return Keys::F1 + (sym - SDLK_F1);
    }
    return -1;
}

// Further buttons, such as the side buttons of a mouse, give nothing and are ignored by
// `PumpEvents`.
std::optional<MouseButton> ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// Brings mouse and finger positions into one space, drawable pixels with y up. `scale` is pixels
// per window point, which is above 1 on a high-density display.
struct PointMapper {
    glm::vec2 scale{1.0f};
    glm::ivec2 drawable{0};

    // Window points, y down, to drawable pixels, y up from the bottom row.
    glm::vec2 FromWindow(int x, int y) const
    {
        // At scale 1 and a height of 750, the top point row 0 becomes 749 and the bottom row 749
        // becomes 0.
        return {static_cast<float>(x) * scale.x, static_cast<float>(drawable.y - 1) - static_cast<float>(y) * scale.y};
    }

    // Fingers come in 0..1 of the touch surface, y down.
    glm::vec2 FromNormalised(float x, float y) const
    {
        // A finger a quarter of the way down a 750 pixel high drawable gives y = 0.75 * 750 =
        // 562.5.
        return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
    }
};

// Returned by reference so that `Open` and the destructor can set it. The pointer does not own the
// window; the caller of `Open` does.
Window*& MainWindow()
{
    static Window* window = nullptr;
    return window;
}

} // namespace

bool GraphicsInfo::HasExtension(std::string_view name) const
{
    return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
}

std::optional<glm::ivec2> ParseWindowSize(std::string_view text)
{
    // Splits at the first cross only. In "1x2x3" the second part is "2x3", which the number check
    // then refuses.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto parse = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts a number followed by other text, so the end must be checked too:
        // "720p" would otherwise pass as 720. Values too large for an int come back as an error,
        // and a minus sign is caught by the range check.
        if (error != std::errc() || end != part.data() + part.size() || part.empty() || value <= 0) {
            return std::nullopt;
        }
        return value;
    };
    const auto width = parse(text.substr(0, cross));
    const auto height = parse(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return glm::ivec2(*width, *height);
}

Window* Window::Main()
{
    return MainWindow();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Window> window(new Window());
    if (options.headless) {
        // `mVideoStarted` stays false here, which makes the destructor leave SDL alone.
        window->mHeadlessSize = options.size;
        MainWindow() = window.get();
        return window;
    }
    // Returning null from `Open` also destroys the half-made window, whose destructor closes only
    // what had been started.
    const auto fail = [error](std::string_view what) {
        if (error != nullptr) {
            *error = "no OpenGL ES 3.0 context: " + std::string(what);
        }
        return nullptr;
    };

    // The driver hint has to be in place before the video subsystem starts. A driver chosen
    // through the environment is left to win.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && !HasDisplay()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touches and the mouse are told apart here: the left button is made finger 0 by `Input`, so SDL must not turn
    // one into the other as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Taken before SDL video starts, so that libraries loaded by the subsystem as well as by the
    // context count as new.
    const std::set<std::string> modulesBefore = LoadedModules();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL video: ") + SDL_GetError());
    }
    window->mVideoStarted = true;

    // SDL reads these when it creates the window and the context, so they must come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window->mWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                         options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->mWindow == nullptr) {
        // The destructor still closes the video subsystem.
        return fail(std::string("window: ") + SDL_GetError());
    }
    window->mContext = SDL_GL_CreateContext(window->mWindow);
    // Runs before the context is checked, because a failed attempt also closes the video subsystem
    // and could unload a driver.
    KeepResident(modulesBefore);
    if (window->mContext == nullptr) {
        return fail(SDL_GetError());
    }
    const std::string version = GlText(GL_VERSION);
    // The version asked for is not taken on trust: "OpenGL ES 2.0" gives 2, and a desktop GL
    // version string gives 0, so both are refused.
    if (EsMajorVersion(version) < 3) {
        return fail("the driver gave \"" + version + "\"");
    }
    window->mGraphics = ReadGraphicsInfo();
    window->mErrorGuard = std::make_unique<X11ErrorGuard>(window->mWindow);
    window->SetVsync(options.vsync);
    Log::Info("Window {}x{} on SDL's {} driver: {}", window->DrawableSize().x, window->DrawableSize().y,
              SDL_GetCurrentVideoDriver(), window->mGraphics->renderer);
    // Set last, so a failed `Open` leaves an earlier main window registered.
    MainWindow() = window.get();
    return window;
}

Window::~Window()
{
    // A window opened later may have taken the place; it must stay registered when this one
    // closes.
    if (MainWindow() == this) {
        MainWindow() = nullptr;
    }
    if (!mVideoStarted) {
        return;
    }
    // The context goes before the window it was made for.
    if (mContext != nullptr) {
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow != nullptr) {
        if (mErrorGuard != nullptr) {
            // Must precede the destroy call, which could otherwise wait for an unmap notice that
            // never comes. It does nothing unless the window is lost.
            mErrorGuard->MarkHidden();
        }
        SDL_DestroyWindow(mWindow);
    }
    // Closing a window that another program destroyed raises errors of its own; they arrive while the guard stands.
    mErrorGuard.reset();
    // Comes after the guard is gone, since the guard's destructor still syncs with the display
    // that SDL closes here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Lost() const
{
    return mErrorGuard != nullptr && mErrorGuard->Lost();
}

void Window::SetFullscreen(bool on)
{
    if (mWindow != nullptr && SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("The window cannot {} full screen: {}", on ? "go" : "leave", SDL_GetError());
        return;
    }
    mFullscreen = on;
}

glm::ivec2 Window::DrawableSize() const
{
    if (mWindow == nullptr) {
        return mHeadlessSize;
    }
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
    return size;
}

void Window::PumpEvents(Input& input)
{
    if (mWindow == nullptr) {
        return;
    }
    // A loss already known ends the call before SDL is asked anything about the window.
    if (ReportLoss(input)) {
        return;
    }
    PointMapper mapper;
    mapper.drawable = DrawableSize();
    glm::ivec2 points{0};
    SDL_GetWindowSize(mWindow, &points.x, &points.y);
    // A window of no size keeps the scale at 1 instead of dividing by zero. A 2668x1500 drawable
    // on 1334x750 points gives a scale of 2.
    if (points.x > 0 && points.y > 0) {
        mapper.scale = glm::vec2(mapper.drawable) / glm::vec2(points);
    }

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = KeyCodeFromSdl(event.key.keysym.sym);
            // The system repeats key-down events while a key is held; dropping them leaves one
            // `PressKey` for each real press.
            if (code < 0 || event.key.repeat != 0) {
                break;
            }
            if (event.type == SDL_KEYDOWN) {
                input.PressKey(code);
            } else {
                input.ReleaseKey(code);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches carry this id. The finger events already
            // report those touches, so taking both would count them twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.MoveMouse(mapper.FromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = ButtonFromSdl(event.button.button);
            if (!button || event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const glm::vec2 position = mapper.FromWindow(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PressMouse(*button, position);
            } else {
                input.ReleaseMouse(*button, position);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With reversed scrolling SDL delivers the opposite sign; multiplying by -1 gives the
            // same direction on either setting.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Scroll(glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 position = mapper.FromNormalised(event.tfinger.x, event.tfinger.y);
            // A finger keeps its slot from down to up, so its id is stable while it touches.
            // Fingers A and B get ids 1 and 2; if A lifts and C lands, C takes the free slot and
            // id 1 while B stays 2.
            auto slot = std::find(mFingers.begin(), mFingers.end(), event.tfinger.fingerId);
            if (slot == mFingers.end()) {
                // A move or lift of a finger whose landing was not seen has no slot and is
                // dropped.
                if (event.type != SDL_FINGERDOWN) {
                    break;
                }
                // Reuses the first free slot and adds one only when none is free, so ids stay
                // small.
                slot = std::find(mFingers.begin(), mFingers.end(), std::nullopt);
                slot = slot != mFingers.end() ? slot : mFingers.insert(mFingers.end(), std::nullopt);
                *slot = event.tfinger.fingerId;
            }
            // Finger 0 is the mouse.
            const int fingerId = static_cast<int>(slot - mFingers.begin()) + 1;
            if (event.type == SDL_FINGERDOWN) {
                input.FingerDown(fingerId, position);
            } else if (event.type == SDL_FINGERMOTION) {
                input.FingerMove(fingerId, position);
            } else {
                input.FingerUp(fingerId, position);
                // Frees the slot only after the lift was passed on. The entry is emptied, not
                // erased, because erasing would shift the ids of the fingers behind it.
                slot->reset();
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.AddText(event.text.text);
            break;
        case SDL_QUIT:
            input.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event's own numbers are window points, so the size is asked for again in
                // pixels.
                input.NotifyResize(DrawableSize());
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.NotifyFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.NotifyFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // SDL also sends SDL_QUIT when its last window is closed, so one click can request
                // the quit twice.
                input.RequestQuit();
            }
            break;
        default:
            break;
        }
    }
    // Reading the events is where the errors of the last frame's drawing arrive.
    ReportLoss(input);
}

bool Window::ReportLoss(Input& input)
{
    if (mErrorGuard == nullptr) {
        return false;
    }
    // `Check` comes before the `Lost` test because its round trip may be what discovers the loss.
    for (const std::string& error : mErrorGuard->Check()) {
        Log::Error("X error: {}", error);
    }
    if (!mErrorGuard->Lost()) {
        return false;
    }
    // Only the log line is limited to once; the quit request below is repeated on each call while
    // the window is lost.
    if (!mLossReported) {
        mLossReported = true;
        Log::Warning("The window was lost: {}. The game ends.", mErrorGuard->LostReason());
    }
    input.RequestQuit();
    return true;
}

void Window::Swap()
{
    if (mWindow != nullptr && !Lost()) {
        SDL_GL_SwapWindow(mWindow);
    }
}

void Window::SetVsync(bool on)
{
    // A refusal matters only when sync was asked for; failing to switch it off passes silently.
    if (mWindow != nullptr && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        Log::Warning("No vertical sync on this display: {}", SDL_GetError());
    }
}

FrameImage Window::ReadPixels() const
{
    FrameImage image;
    if (mWindow == nullptr || Lost()) {
        return image;
    }
    const glm::ivec2 size = DrawableSize();
    image.width = size.x;
    image.height = size.y;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    // The caller may be reading from a framebuffer of its own. The binding is remembered and put
    // back after the window's framebuffer, 0, has been read.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must be packed without padding to fit `rowBytes`. At an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12 and overrun the buffer. The setting stays at 1
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL counts rows from the bottom; images count them from the top.
    image.rgba.resize(bottomUp.size());
    // With 750 rows, image row 0 is copied from GL row 749 and image row 749 from GL row 0.
    for (int row = 0; row < size.y; ++row) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(size.y - 1 - row) * rowBytes, rowBytes);
    }
    return image;
}

} // namespace Engine
