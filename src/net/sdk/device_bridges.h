#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The game's tool class on Android (com.tolv.skyvault.Q7AndroidTool). Only an Android build installs one; without
/// it every call of `AndroidInterface` answers as off Android.
class AndroidTool {
public:
    virtual ~AndroidTool() = default;

    virtual std::int64_t GetVeltFreeStorage() = 0;
    virtual bool FileExists(const std::string& folder, const std::string& file) = 0;
    virtual std::optional<std::vector<std::uint8_t>> LoadFromAssets(const std::string& file) = 0;
    virtual std::optional<std::vector<std::string>> GetFileList(const std::string& folder) = 0;
    virtual void CopyAssetFilesToSDCard(const std::string& destination, const std::string& source) = 0;
};

/// Thin calls of the Android tool class; off Android each answers at once with a fixed value.
class AndroidInterface {
public:
    /// Installs (or, with null, removes) the tool class.
    static void SetTool(std::shared_ptr<AndroidTool> tool);

    /// The free storage the tool reports; the largest int64 off Android.
    static std::int64_t GetFreeStorage();
    /// Whether the packaged file exists; false off Android.
    static bool FileExist(const std::string& folder, const std::string& file);
    /// The packaged file's bytes; none off Android.
    static std::optional<std::vector<std::uint8_t>> LoadFileFromStreamAssets(const std::string& file);
    /// The packaged folder's file names; none off Android.
    static std::optional<std::vector<std::string>> GetFileList(const std::string& folder);
    /// Creates the destination's directory when missing, on every platform, then has the tool copy the files.
    static void CopyAssetFilesToSDCard(const std::string& destination, const std::string& source);
    /// Local pushes and their tags are not supported: these accept the JSON text and do nothing.
    static void SetPushTag(const std::string& json);
    static void RegisterLocalPush(const std::string& json);
    static void DeleteLocalPush(const std::string& json);
    static void DeleteAllLocalPush(const std::string& json);
    /// Logs the text; nothing is passed on.
    static void GameSendMsgToSDK(const std::string& json);
};

/// Device facts the scripts ask for.
class Q6DeviveExterns {
public:
    /// Devices below this many megabytes of memory count as low on memory.
    static constexpr int kLowMemoryMb = 800;

    static std::string AdvertisingIdentifier() { return {}; }

    static void SkipICloudBackup(const std::string& /*path*/) {}

    static bool IsLowMemory() { return GetSystemMemorySize() < kLowMemoryMb; }

    /// The system memory in megabytes, as the platform reports it.
    static int GetSystemMemorySize();

    static std::int64_t GetFreeStorage() { return AndroidInterface::GetFreeStorage(); }
};

/// The iOS counterparts, which only have fixed answers.
class IOSInterface {
public:
    static std::int64_t GetFreeStorage() { return 2147483647; }

    static int GetPhoneXModel() { return 0; }

    /// Logs the text; nothing is passed on.
    static void SendMessageToSDK(const std::string& message);
};
