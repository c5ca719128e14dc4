// The skyvault program: its options and the frame loop.

#include "app/application.h"
#include "engine/base/log.h"
#include "engine/platform/window.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

// Returns 2 for a bad size or a screenshot without a frame count, 1 when the start or the saving
// of the screenshot fails, and otherwise the game's own exit code.
int main(int argc, char** argv)
{
    Skyvault::ApplicationOptions options;
    std::string size = "1334x750";
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    CLI::App app{"Skyvault, a turn-based role-playing game"};
    app.add_option("--content", options.content, "Folder of packed content (default: the packed sample)");
    app.add_option("--user-dir", options.userDir, "Writable folder (default: $XDG_DATA_HOME/skyvault)");
    app.add_option("--size", size, "Window size as WxH")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of every random generator");
    app.add_flag("--debug-config", options.debugConfig, "Start with the debug server selection");
    app.add_option("--frames", frames, "Run this many frames on a fixed 60 Hz clock, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", screenshot, "Save the last frame as PNG (with --frames)");
    app.add_flag("--headless", options.headless, "Draw and play nothing");
    // This macro returns from `main` by itself on a parse error and after `--help`, so no window
    // has been opened by then.
    CLI11_PARSE(app, argc, argv);

    const auto parsedSize = Engine::ParseWindowSize(size);
    if (!parsedSize) {
        Engine::Log::Error("--size takes WxH with two positive numbers, not \"{}\"", size);
        return 2;
    }
    if (screenshot && !frames) {
        Engine::Log::Error("--screenshot needs --frames");
        return 2;
    }
    options.size = *parsedSize;
    // A frame count also switches to the fixed clock: `--frames 120` plays two seconds of game
    // time, however long it takes.
    options.drivenClock = frames.has_value();

    Skyvault::Application application;
    if (!application.Start(options)) {
        // A failed start may already have opened the window and devices; `Stop` closes them, and
        // does nothing if the window never opened.
        application.Stop();
        return 1;
    }
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        if (!application.Frame()) {
            break;
        }
        // With `--frames 3` the counter runs 0, 1, 2 and the picture is taken at 2, before the
        // swap. A game that quits earlier has left the loop and saves none.
        if (screenshot && frame + 1 == *frames) {
            std::string error;
            if (!Engine::SavePng(application.Window().ReadPixels(), *screenshot, &error)) {
                Engine::Log::Error("Cannot save the screenshot {}: {}", screenshot->string(), error);
                application.Stop();
                return 1;
            }
        }
        application.Window().Swap();
        if (const double wait = application.SecondsUntilNextFrame(); wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    application.Stop();
    // `Stop` stores the exit code before the game's values are reset, so it can still be read
    // here.
    return application.ExitCode();
}
