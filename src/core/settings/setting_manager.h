#pragma once

#include "core/global/singleton.h"
#include "core/settings/setting_types.h"
#include "engine/base/ordered_map.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// A read of a packaged file that is reachable only by URL, polled until it is done.
class PackagedFileRequest {
public:
    virtual ~PackagedFileRequest() = default;
    virtual bool IsDone() const = 0;
    /// The failure of a finished request; none when it succeeded.
    virtual std::optional<std::string> Error() const = 0;
    virtual std::string Text() const = 0;
};

/// The build's start-up settings, read once from "setup.xml" in the packaged folder (or the built-in "setup" text)
/// and then consulted for the whole run. The file is read strictly: a missing required element or attribute, a
/// value that does not parse or a duplicate server id stops start-up with one error naming the file. Main thread.
class SettingManager : public Singleton<SettingManager> {
public:
    /// One server entry.
    struct NetSetting {
        std::int32_t Id = 0;
        std::optional<std::string> Name;
        std::optional<std::string> Ip;
        std::int32_t port = 0;
        std::int32_t ResVes = 0;
        std::int32_t AllRemoveRes = 0;
        std::int32_t ChildRemoveRes = 0;
    };

    using RequestFactory = std::function<std::unique_ptr<PackagedFileRequest>(const std::string& url)>;

    /// How long the start-up waits for a packaged file behind a URL, in seconds of real time.
    static constexpr double SetupRequestTimeoutSeconds = 5000.0;

    SettingManager();

    /// Reads the settings, installs the crash reporter and describes the device in the log. False when the
    /// settings could not be read; start-up then stops.
    bool Init();

    /// Reads the text and sets every value from it; false after an error. Values read before the error stay set.
    bool LoadSetup();

    /// The text of "setup.xml" in the packaged folder; none, after an error in the log, when it cannot be read.
    std::optional<std::string> GetSetupStr() const;

    /// The bytes of a data file ("Data/Table/Hero.bytes") from the data-file reader: a copy in the update folder wins
    /// (deciphered when the data is enciphered), else the packaged one. None when it is missing or the name would
    /// leave the data folder.
    std::optional<std::string> GetDataByte(std::string_view resourcePath) const;

    /// Used when the packaged folder is a URL; without one such a folder cannot be read.
    void SetRequestFactory(RequestFactory factory) { mRequestFactory = std::move(factory); }

    // The active server entry; the empty text or 0 when "active" names no entry.
    std::string PlatormIp() const;
    /// Replaces the active entry's address; ignored when there is none.
    void SetPlatormIp(std::string ip);
    std::int32_t PlatormPort() const;
    std::int32_t ResVersion() const;
    std::int32_t AllRemoveRes() const;
    std::int32_t ChildRemoveRes() const;

    const Engine::OrderedMap<std::int32_t, NetSetting>& NetSettings() const { return netSettings; }

    bool Public() const { return isPublic; }

    std::int32_t GameVersion() const { return mGameVersion; }

    const std::optional<std::string>& ShowVersion() const { return mShowVersion; }

    /// The public key (64 hexadecimal digits) of downloaded hot-fix modules; empty: no downloaded module runs.
    const std::string& HotfixPublicKey() const { return mHotfixPublicKey; }

    /// The key of the data-file cipher, shared with the packer; none when the setup file gives none (or an empty one).
    const std::optional<std::string>& DataKey() const { return mDataKey; }

    ELanguageType Language() const { return mLanguage; }

    void SetLanguage(ELanguageType language) { mLanguage = language; }

    bool HotUpdateMode() const { return mHotUpdateMode; }

    bool SmallPackage() const { return mSmallPackage; }

    bool Encry() const { return mEncry; }

    bool ABEncry() const { return mABEncry; }

    bool ShowContact() const { return mShowContact; }

    e_type_release DistributionVersion() const { return distributionVersion; }

    bool isInternationalVersion() const { return distributionVersion == e_type_release::International; }

    bool Local() const { return mLocal; }

    void SetLocal(bool local) { mLocal = local; }

    bool IsUseSDKLogin() const { return isUseSDKLogin; }

    bool IsUseAB() const { return mIsUseAB; }

    bool IsOverrideExit() const { return mIsOverrideExit; }

    bool IsShowFloatSetting() const { return mIsShowFloatSetting; }

    std::int32_t CurActiveNetSetting() const { return mCurActiveNetSetting; }

    void SetCurActiveNetSetting(std::int32_t id) { mCurActiveNetSetting = id; }

    std::int32_t GameId() const { return gameId; }

    std::int32_t PlatformId() const { return platformId; }

    std::int32_t GameChannel() const { return mGameChannel; }

    std::int32_t GameSubChannel() const { return mGameSubChannel; }

    bool IsUseCrashReport() const { return mIsUseCrashReport; }

    const std::optional<std::string>& CrashReport_appId() const { return mCrashReportAppId; }

    void SetCrashReport_appId(std::optional<std::string> id) { mCrashReportAppId = std::move(id); }

    const std::optional<std::string>& CrashReport_appkey() const { return mCrashReportAppKey; }

    void SetCrashReport_appkey(std::optional<std::string> key) { mCrashReportAppKey = std::move(key); }

    bool IsShowFPS() const { return isShowFPS; }

    bool IsOpenDebbuger() const { return isOpenDebbuger; }

    bool IsServerIPTest() const { return isServerIPTest; }

    bool isGMFloat() const { return mIsGMFloat; }

    void SetGMFloat(bool on) { mIsGMFloat = on; }

    bool IsSapprft() const { return Sapprft; }

    bool IsDebugMode() const { return mIsDebugMode; }

    void SetDebugMode(bool on) { mIsDebugMode = on; }

    /// The platform family this program runs on: `PC` on the desktop.
    static e_type_platform CurrentPlatform();

    /// The development documents folder, three levels above the packaged folder.
    static std::string DocRootPath();

private:
    friend class SetupReader;

    void InstallCrashReport();
    void DeviceAdaptive();
    const NetSetting* ActiveNetSetting() const;
    std::optional<std::string> ReadFromUrl(const std::string& url) const;

    bool isPublic = true;
    std::int32_t mGameVersion = 0;
    std::optional<std::string> mShowVersion;
    std::string mHotfixPublicKey;
    std::optional<std::string> mDataKey;
    ELanguageType mLanguage = ELanguageType::ZH_Hans;
    bool mHotUpdateMode = false;
    bool mSmallPackage = false;
    bool mEncry = false;
    bool mABEncry = false;
    bool mShowContact = true;
    e_type_release distributionVersion{};
    bool mLocal = false;
    bool isUseSDKLogin = false;
    bool mIsUseAB = false;
    bool mIsOverrideExit = false;
    bool mIsShowFloatSetting = false;
    std::int32_t mCurActiveNetSetting = 0;
    Engine::OrderedMap<std::int32_t, NetSetting> netSettings;
    std::int32_t gameId = 0;
    std::int32_t platformId = 0;
    std::int32_t mGameChannel = 0;
    std::int32_t mGameSubChannel = 0;
    bool mIsUseCrashReport = false;
    std::optional<std::string> mCrashReportAppId;
    std::optional<std::string> mCrashReportAppKey;
    bool isShowFPS = false;
    bool isOpenDebbuger = false;
    bool isServerIPTest = false;
    bool mIsGMFloat = false;
    bool Sapprft = false;
    bool mIsDebugMode = false;
    RequestFactory mRequestFactory;
};

namespace Hearth {

/// The update and asset code's copy of the package switches.
struct GameSetting {
    static inline bool hotUpdateMode = false;
    static inline bool encrypt = false;
    static inline bool abEncry = false;
    static inline bool smallPackage = false;
    static constexpr bool develMode = false;
};

} // namespace Hearth

/// Copies the package switches of the settings into `Hearth::GameSetting`.
class GameSettingSetup {
public:
    /// Reads the settings first when `hasLoadSetup` is false.
    static void Setup(bool hasLoadSetup);
};

/// Hands the package versions to the update records, then sets up `Hearth::GameSetting`.
class BaseSetup {
public:
    static void Setup();
};
