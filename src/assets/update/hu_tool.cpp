/*
 * Keeps the update log in a file, on the console and in memory, and formats the current local
 * time. One mutex guards the text shared by writing, reading and clearing; WriteError takes no
 * lock, as it leaves that text alone.
 */
#include "assets/update/hu_tool.h"

#include "assets/asset_path_define.h"
#include "core/debug.h"
#include "core/files/file_util.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Hearth::HotUpdate {
namespace {

struct LogState {
    std::mutex mutex;
    std::string text;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void HUTool::Write(const std::string& line)
{
    LogState& state = State();
    // Held across all three outputs, so lines from two threads keep the same order in each.
    const std::lock_guard lock(state.mutex);
    FileUtil::WriteTxtLine(AssetPathDefine::webBasePath() / "update_log.txt", line);
    Debug::Log(std::string_view(line));
    state.text += '\n';
    state.text += line;
}

void HUTool::WriteError(const std::string& line)
{
    Debug::LogError(std::string_view(line));
}

std::string HUTool::NowText()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The pattern gives 19 characters for a four-digit year, plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

std::string HUTool::log()
{
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.text;
}

void HUTool::ClearLog()
{
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.text.clear();
}

} // namespace Hearth::HotUpdate
