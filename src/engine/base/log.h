#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogChannel : std::uint8_t { Info, Warning, Error, Exception };

/// One line of the log as sinks receive it.
struct LogEntry {
    LogChannel channel;
    std::string_view text;
    /// Instance id of the object the line is about, or 0.
    std::int64_t contextId = 0;
};

/// The process-wide log: four channels, safe to call from any thread. Lines go to standard error and to every sink.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogChannel channel, std::string_view text, std::int64_t contextId = 0);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogChannel::Info, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogChannel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogChannel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Adds a sink and returns its id. Sinks run under the log's lock, on the calling thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Whether lines also go to standard error (on by default; tests may quiet it).
    static void SetEchoToStandardError(bool echo);

    static const char* ChannelName(LogChannel channel);
};

} // namespace Engine
