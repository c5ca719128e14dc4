// The skyvault program: options, the window, and the frame loop.

#include "app/game.h"
#include "core/settings/game_platform.h"
#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/input.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

struct Options {
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> userDir;
    std::string size = "1334x750";
    std::optional<std::uint64_t> seed;
    bool debugConfig = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    bool headless = false;
};

/// Scenes as JSON files named after them in `folder`.
Engine::World::SceneSource FolderScenes(std::filesystem::path folder)
{
    return [folder = std::move(folder)](std::string_view name, std::string* error) -> std::optional<Engine::Value> {
        const std::filesystem::path file = folder / (std::string(name) + ".json");
        const std::optional<std::string> text = Engine::Files::Read(file, error);
        if (!text) {
            return std::nullopt;
        }
        std::optional<Engine::Value> scene = Engine::ParseJson(*text, error);
        if (!scene && error != nullptr) {
            *error = file.string() + ": " + *error;
        }
        return scene;
    };
}

/// Runs frames until the window closes, the game quits or the frame count is reached. Returns the exit code.
int RunFrames(Engine::Window& window, const Options& options)
{
    Engine::World& world = Engine::World::Instance();
    Engine::Input& input = Engine::Input::Main();
    Engine::Clock& clock = world.GetClock();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        input.BeginFrame();
        window.PumpEvents(input);
        // Passwords looked up on the secret service's worker arrive here, never blocking a frame.
        GamePlatform::Secrets().Poll();
        if (const auto resized = input.Resized()) {
            Engine::Screen::SetSize(resized->x, resized->y);
            Engine::Device::Main().SetScreenSize(*resized);
        }
        if (input.QuitRequested() || world.QuitRequested()) {
            break;
        }
        world.RunFrame();
        const bool last = options.frames && frame + 1 == *options.frames;
        if (last && options.screenshot) {
            std::string error;
            if (!Engine::SavePng(window.ReadPixels(), *options.screenshot, &error)) {
                Engine::Log::Error("Cannot save the screenshot {}: {}", options.screenshot->string(), error);
                return 1;
            }
        }
        window.Swap();
        if (const double wait = clock.SecondsUntilNextFrame(); wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    world.NotifyQuit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Skyvault, a turn-based role-playing game"};
    app.add_option("--content", options.content, "Folder of packed content (default: the packed sample)");
    app.add_option("--user-dir", options.userDir, "Writable folder (default: $XDG_DATA_HOME/skyvault)");
    app.add_option("--size", options.size, "Window size as WxH")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of every random generator");
    app.add_flag("--debug-config", options.debugConfig, "Start with the debug server selection");
    app.add_option("--frames", options.frames, "Run this many frames on a fixed 60 Hz clock, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "Save the last frame as PNG (with --frames)");
    app.add_flag("--headless", options.headless, "Draw and play nothing");
    CLI11_PARSE(app, argc, argv);

    const auto size = Engine::ParseWindowSize(options.size);
    if (!size) {
        Engine::Log::Error("--size takes WxH with two positive numbers, not \"{}\"", options.size);
        return 2;
    }
    if (options.screenshot && !options.frames) {
        Engine::Log::Error("--screenshot needs --frames");
        return 2;
    }

    Engine::Folders::Configure(options.content, options.userDir);
    if (options.seed) {
        Engine::Random::SetProcessSeed(*options.seed);
    }
    if (options.frames) {
        Engine::Clock::Main().SetDriven(Engine::Clock::FixedFrameSeconds);
    }

    Engine::WindowOptions windowOptions;
    windowOptions.size = *size;
    windowOptions.headless = options.headless;
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(windowOptions, &error);
    if (window == nullptr) {
        Engine::Log::Error("{}", error);
        return 1;
    }
    const glm::ivec2 drawable = window->DrawableSize();
    Engine::Screen::SetSize(drawable.x, drawable.y);
    if (Engine::Folders::EnsureWritable()) {
        Engine::Device::SetMain(Engine::Device::ReadDesktop(*window, Engine::Folders::Writable()));
    }
    if (options.headless) {
        Engine::AudioDevice::OpenSilent();
    } else {
        Engine::AudioDevice::Open();
    }
    const std::unique_ptr<Engine::SecretStore> secrets = Engine::SecretStore::CreateDesktop();
    Engine::DesktopCrashReporter crashReporter;
    GamePlatform::SetDevice(&Engine::Device::Main());
    GamePlatform::SetSecrets(secrets.get());
    GamePlatform::SetCrashReporter(&crashReporter);
    // The game goes before the services it uses, and they before the sound device.
    const auto shutDown = [] {
        Skyvault::StopGame();
        GamePlatform::SetSecrets(nullptr);
        GamePlatform::SetCrashReporter(nullptr);
        GamePlatform::SetDevice(nullptr);
        Engine::AudioDevice::Close();
    };

    if (!Skyvault::StartGame(FolderScenes(Engine::Folders::Content() / "Scenes"))) {
        shutDown();
        return 1;
    }
    const int code = RunFrames(*window, options);
    const int exitCode = code != 0 ? code : Skyvault::ExitCode();
    shutDown();
    return exitCode;
}
