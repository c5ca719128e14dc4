#pragma once

#include "engine/base/log.h"

#include <atomic>
#include <exception>
#include <string_view>

/// The game's log facade. `printLog` silences the information and warning channels in public builds; errors and
/// exceptions always pass. The `...Format` variants take table-style composite formats ({0}, {1}, ...).
class Debug {
public:
    static bool PrintLog() { return sPrintLog.load(std::memory_order_relaxed); }

    static void SetPrintLog(bool on) { sPrintLog.store(on, std::memory_order_relaxed); }

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);

    /// Code-side conveniences with fmt's "{}" syntax; the text is built only when the channel is on.
    template <typename... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args)
    {
        if (PrintLog()) {
            Log(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
        }
    }

    template <typename... Args>
    static void LogWarning(fmt::format_string<Args...> format, Args&&... args)
    {
        if (PrintLog()) {
            LogWarning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
        }
    }

    template <typename... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args)
    {
        LogError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    /// Does nothing in any build: assertions of content are not checked at run time.
    static void Assert(bool) {}

    static void Assert(bool, std::string_view) {}

private:
    static inline std::atomic<bool> sPrintLog{true};
};
