#include "screens/debug/profiler_tool.h"

std::thread::id ProfilerTool::MainThreadId()
{
    // The engine has no profiler of its own to switch off; the first caller's thread is the main one.
    static const std::thread::id s_main_thread_id = std::this_thread::get_id();
    return s_main_thread_id;
}

bool ProfilerTool::IsCallingFromMainThread()
{
    return std::this_thread::get_id() == MainThreadId();
}

void ProfilerTool::BeginSample(std::string_view, bool) {}

void ProfilerTool::EndSample(bool) {}

void ProfilerTool::BeginSampleNoCheck(std::string_view) {}

void ProfilerTool::EndSampleNoCheck() {}
