#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class CrashReporter;
class Input;
class SecretStore;
class Window;
} // namespace Engine

namespace Skyvault {

/// How the program runs: where its content and writable data are, the window, and the clock.
struct ApplicationOptions {
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> userDir;
    glm::ivec2 size{1334, 750};
    std::optional<std::uint64_t> seed;
    bool debugConfig = false;
    /// Draw and play nothing.
    bool headless = false;
    /// Frames advance a fixed 1/60 s each, as fast as they run.
    bool drivenClock = false;
    /// The platform's secret store and crash reporter; the desktop ones when null. Tests pass fakes.
    Engine::SecretStore* secrets = nullptr;
    Engine::CrashReporter* crashReporter = nullptr;
};

/// The whole program around the game: the window, the render and sound devices, the platform services, the game
/// and its frames. The program's `main` and the journeys (which play the real game as a player does) both run it.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens everything and starts the game; false, with the reason logged, when it cannot.
    bool Start(const ApplicationOptions& options);
    /// One frame: input, the secret service's answers, a resize, the world's frame and the swap. False once the
    /// window or the game asks to quit. `feed`, when given, adds input after the window's own events (as a player's
    /// hand would, for journeys).
    bool Frame(const std::function<void(Engine::Input&)>& feed = {});
    /// The seconds to wait before the next frame keeps the frame cap.
    double SecondsUntilNextFrame() const;
    /// Closes the game and everything it used, in the fixed order. Also done by the destructor.
    void Stop();

    /// The game's exit code (0, or 1 after a failed start), also after `Stop`.
    int ExitCode() const;

    Engine::Window& Window() { return *mWindow; }

private:
    std::unique_ptr<Engine::Window> mWindow;
    std::unique_ptr<Engine::SecretStore> mDesktopSecrets;
    std::unique_ptr<Engine::CrashReporter> mDesktopCrashReporter;
    bool mGameStarted = false;
    bool mGameRunning = false;
    bool mOpen = false;
    int mExitCode = 0;
};

} // namespace Skyvault
