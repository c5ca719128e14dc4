#pragma once

#include "engine/base/format.h"

#include <atomic>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace Hearth::HotUpdate {

/// The update log: while `isLog` is on, each line goes to "update_log.txt" in the writable folder, to the console
/// and to `log`; errors go to the console only, always. Safe from the main and the worker thread.
class HUTool {
public:
    /// The debug switch of the update; nothing in the game sets it.
    static inline std::atomic<bool> isLog{false};

    template <typename... Args>
        requires(std::constructible_from<Engine::FormatArg, const Args&> && ...)
    static void Log(std::string_view format, const Args&... args)
    {
        if (isLog.load(std::memory_order_relaxed)) {
            const Engine::FormatArg list[] = {Engine::FormatArg(args)..., Engine::FormatArg()};
            Write(Engine::FormatComposite(format, std::span(list, sizeof...(Args))));
        }
    }

    template <typename... Args>
        requires(std::constructible_from<Engine::FormatArg, const Args&> && ...)
    static void LogError(std::string_view format, const Args&... args)
    {
        const Engine::FormatArg list[] = {Engine::FormatArg(args)..., Engine::FormatArg()};
        WriteError(Engine::FormatComposite(format, std::span(list, sizeof...(Args))));
    }

    /// The local date and time as the log writes it ("2026/12/28 21:05:09").
    static std::string NowText();

    /// The lines logged in this process, each after a line break.
    static std::string log();
    static void ClearLog();

private:
    static void Write(const std::string& line);
    static void WriteError(const std::string& line);
};

} // namespace Hearth::HotUpdate
