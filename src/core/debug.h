#pragma once

#include "engine/base/format.h"
#include "engine/base/log.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

/// The game's log facade. `printLog` silences the information and warning channels in public builds; errors and
/// exceptions always pass. The `...Format` variants take table-style composite formats ({0}, {1}, ...).
class Debug {
public:
    static bool PrintLog() { return sPrintLog.load(std::memory_order_relaxed); }

    static void SetPrintLog(bool on) { sPrintLog.store(on, std::memory_order_relaxed); }

    /// The object a line is about, by instance id; sinks receive it with the line.
    struct Context {
        explicit Context(std::int64_t id) : instanceId(id) {}

        std::int64_t instanceId;
    };

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, Context context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, Context context);
    static void LogException(const std::exception& error);

    /// Composite formats ({0}, {1:00}, ...). The information and warning forms format nothing while `printLog` is
    /// off, so a malformed format raises `Engine::FormatError` only where the line would be written.
    template <typename... Args>
        requires(std::constructible_from<Engine::FormatArg, const Args&> && ...)
    static void LogFormat(std::string_view format, const Args&... args)
    {
        if (PrintLog()) {
            Log(std::string_view(Engine::Format(format, args...)));
        }
    }

    template <typename... Args>
        requires(std::constructible_from<Engine::FormatArg, const Args&> && ...)
    static void LogWarningFormat(std::string_view format, const Args&... args)
    {
        if (PrintLog()) {
            LogWarning(std::string_view(Engine::Format(format, args...)));
        }
    }

    template <typename... Args>
        requires(std::constructible_from<Engine::FormatArg, const Args&> && ...)
    static void LogErrorFormat(std::string_view format, const Args&... args)
    {
        LogError(std::string_view(Engine::Format(format, args...)));
    }

    /// The same for an argument list built at run time (script calls, parameter bags).
    static void LogFormat(std::string_view format, std::span<const Engine::FormatArg> args);
    static void LogWarningFormat(std::string_view format, std::span<const Engine::FormatArg> args);
    static void LogErrorFormat(std::string_view format, std::span<const Engine::FormatArg> args);

    /// A line in the scene for `duration` seconds (one frame for 0), in every build.
    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                         bool depthTest);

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
