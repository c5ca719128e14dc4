/*
 * Static calls that reach the device through one shared tool object, held in a function-local
 * slot. SetTool fills or empties that slot, and the file and storage calls look at it anew each
 * time, so the answers change as soon as the tool does. The memory query asks the engine's device
 * instead, and the message calls just log.
 */
#include "net/sdk/device_bridges.h"

#include "core/debug.h"
#include "engine/platform/device.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace {

std::shared_ptr<AndroidTool>& Tool()
{
    static std::shared_ptr<AndroidTool> tool;
    return tool;
}

} // namespace

void AndroidInterface::SetTool(std::shared_ptr<AndroidTool> tool)
{
    Tool() = std::move(tool);
}

std::int64_t AndroidInterface::GetFreeStorage()
{
    if (!Tool()) {
        // The largest value lets a check of the form "free >= needed" pass when no tool can
        // answer.
        return std::numeric_limits<std::int64_t>::max();
    }
    const std::int64_t free = Tool()->GetVeltFreeStorage();
    Debug::Log("free storage =  {}", free);
    return free;
}

bool AndroidInterface::FileExist(const std::string& folder, const std::string& file)
{
    return Tool() && Tool()->FileExists(folder, file);
}

std::optional<std::vector<std::uint8_t>> AndroidInterface::LoadFileFromStreamAssets(const std::string& file)
{
    return Tool() ? Tool()->LoadFromAssets(file) : std::nullopt;
}

std::optional<std::vector<std::string>> AndroidInterface::GetFileList(const std::string& folder)
{
    return Tool() ? Tool()->GetFileList(folder) : std::nullopt;
}

void AndroidInterface::CopyAssetFilesToSDCard(const std::string& destination, const std::string& source)
{
    // For "/a/b/c.txt" this is "/a/b"; a bare "c.txt" gives an empty path, and no directory is
    // created.
    const std::filesystem::path directory = std::filesystem::path(destination).parent_path();
    std::error_code error;
    // The error_code overloads report failure without throwing. A failed existence test reads as
    // missing, so the creation is tried and its own error decides.
    if (!directory.empty() && !std::filesystem::exists(directory, error)) {
        std::filesystem::create_directories(directory, error);
        if (error) {
            Debug::LogError("CopyAssetFilesToSDCard: cannot create {}: {}", directory.string(), error.message());
            return;
        }
    }
    if (Tool()) {
        Tool()->CopyAssetFilesToSDCard(destination, source);
    }
}

void AndroidInterface::SetPushTag(const std::string& /*json*/) {}

void AndroidInterface::RegisterLocalPush(const std::string& /*json*/) {}

void AndroidInterface::DeleteLocalPush(const std::string& /*json*/) {}

void AndroidInterface::DeleteAllLocalPush(const std::string& /*json*/) {}

void AndroidInterface::GameSendMsgToSDK(const std::string& json)
{
    Debug::Log("==android:游戏发送给sdk，json:{}", json);
}

// IsLowMemory compares this with kLowMemoryMb: 799 counts as low, 800 does not.
int Q6DeviveExterns::GetSystemMemorySize()
{
    return Engine::Device::Main().SystemMemoryMb();
}

void IOSInterface::SendMessageToSDK(const std::string& message)
{
    Debug::Log("向SDK发送消息 message = {}", message);
}
