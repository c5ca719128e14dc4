#pragma once

#include <string_view>
#include <thread>

/// Profiling hooks that cost nothing: the sampling calls have empty bodies, and the macros below vanish unless the
/// build defines ENABLE_G_PROFILER. The class remembers the thread that first used it as the main thread.
class ProfilerTool {
public:
    static bool IsCallingFromMainThread();

    static void BeginSample(std::string_view name, bool enabled = true);
    static void EndSample(bool enabled = true);
    static void BeginSampleNoCheck(std::string_view name);
    static void EndSampleNoCheck();

private:
    static std::thread::id MainThreadId();
};

#ifdef ENABLE_G_PROFILER
#define G_PROFILER_BEGIN_SAMPLE(name) ProfilerTool::BeginSample(name)
#define G_PROFILER_END_SAMPLE() ProfilerTool::EndSample()
#else
#define G_PROFILER_BEGIN_SAMPLE(name) static_cast<void>(0)
#define G_PROFILER_END_SAMPLE() static_cast<void>(0)
#endif
