/*
 * Delivers log lines to standard error and to registered sinks, with one lock guarding the sink
 * list, the id counter and the echo flag. A write holds that lock until the last sink returns, so
 * lines from different threads do not interleave, and a slow sink holds up other writers.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    // Recursive because sinks run with the lock held: a sink that logs or removes itself locks it
    // again on the same thread.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogChannel channel, std::string_view text, std::int64_t contextId)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        // The view need not end in a NUL, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", ChannelName(channel), static_cast<int>(text.size()), text.data());
    }
    const LogEntry entry{channel, text, contextId};
    // A sink may remove itself while the line is delivered, so walk a copy.
    const auto sinks = state.sinks;
    // A sink removed by an earlier one during this line still receives it; one added now starts
    // with the next line.
    for (const auto& [id, sink] : sinks) {
        sink(entry);
    }
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStandardError(bool echo)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

const char* Log::ChannelName(LogChannel channel)
{
    switch (channel) {
    case LogChannel::Info:
        return "info";
    case LogChannel::Warning:
        return "warning";
    case LogChannel::Error:
        return "error";
    case LogChannel::Exception:
        return "exception";
    }
    return "?";
}

} // namespace Engine
