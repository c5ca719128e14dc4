#pragma once

#include "core/global/singleton.h"
#include "core/preferences/account_info.h"
#include "core/preferences/quality_setting_data.h"
#include "core/preferences/server_info.h"
#include "engine/platform/device.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The game's view of the preference store: the accounts used on this device, the last server, sound, graphics
/// quality, push switches, the display language and per-player options. Passwords live in the platform's password
/// store, keyed by user name, and never in the preference file; they arrive a few frames after `Init`, once the
/// store has answered. Every change that the player makes is written to disk at once. Main thread only.
class DataManager : public Singleton<DataManager> {
public:
    static constexpr std::int32_t Status_No_BGM = 2;
    static constexpr std::int32_t Status_SE = 4;
    /// Below this much system memory the device gets the lower default quality.
    static constexpr std::int32_t HighQualityMemoryMb = 2500;
    static constexpr std::int32_t LowQualityLevel = 3;
    static constexpr std::int32_t HighQualityLevel = 4;
    /// The password store's service name for account passwords.
    static constexpr std::string_view PasswordService = "Skyvault account";

    /// Once only: records the screen, loads the accounts (moving passwords of older versions into the password
    /// store), the quality, sound and push settings.
    void Init();

    bool IsInit() const { return isInit; }

    /// Writes the store; called at quit.
    void OnApplicationQuit();

    // Accounts.
    const std::string& UserName() const { return mAccounts->username; }

    void SetUserName(std::string_view name);

    /// Empty until the password store has answered.
    const std::string& Passward() const { return mAccounts->passward; }

    void SetPassward(std::string_view password);

    const std::vector<AccountInfo>& UserhistoryList() const { return mAccounts->history; }

    bool HasUserHistoryAccount() const { return !mAccounts->history.empty(); }

    /// After a successful login: keeps the user name, the password (in the password store) and the history record,
    /// and saves.
    void SaveLoginAccountData();

    // Last server.
    void LoadLoginData();
    void SaveLoginServerData();

    /// The last chosen server, which the login state reads and sets through here.
    const std::optional<ServerInfo>& LastSelectServerInfo() const { return mLastServer; }

    void SetLastSelectServerInfo(std::optional<ServerInfo> server) { mLastServer = std::move(server); }

    std::int32_t setting() const;
    void SetSetting(std::int32_t value);

    // Sound.
    bool IsOpenBGM() const { return (soundSetting & Status_No_BGM) == 0; }

    void SetIsOpenBGM(bool on);

    bool IsOpenSE() const { return (soundSetting & Status_SE) == 0; }

    void SetIsOpenSE(bool on);

    float MaxLinerBGMVolume() const { return mMaxLinerBGMVolume; }

    void SetMaxLinerBGMVolume(float volume);

    float MaxSoundEffectVolume() const { return mMaxSoundEffectVolume; }

    void SetMaxSoundEffectVolume(float volume);

    std::int32_t SoundSetting() const { return soundSetting; }

    void InitSoundSetting();
    void SaveSoundSetting();
    void ReloadSoundSetting();

    // Quality.
    std::int32_t QualityLevel() const { return _qualityLevel; }

    void SetQualityLevel(std::int32_t level) { _qualityLevel = level; }

    bool isCustomQuality() const { return _qualityLevel == 0; }

    std::int32_t TextureQualitySetting() const { return _textureQualitySetting; }

    void SetTextureQualitySetting(std::int32_t value);

    std::int32_t ResolutionSetting() const { return _resolutionSetting; }

    void SetResolutionSetting(std::int32_t value);

    std::int32_t FrameRateSetting() const { return _frameRateSetting; }

    void SetFrameRateSetting(std::int32_t value);

    bool DynamicPhyics() const { return _dynamicPhyics; }

    void SetDynamicPhyics(bool on);

    bool RealTimeRelectionSetting() const { return _realTimeRelectionSetting; }

    void SetRealTimeRelectionSetting(bool on);

    bool HighVFXEffect() const { return _HighVFXEffect; }

    void SetHighVFXEffect(bool on);

    /// False on a device that supports neither float render target.
    bool HDRSetting() const { return _hdrSetting && isSupportHDR(); }

    void SetHDRSetting(bool on);

    bool AntialiasingSetting() const { return _antialiasingSetting && isSupportAA(); }

    void SetAntialiasingSetting(bool on);

    bool TwistSetting() const { return _twistSetting; }

    void SetTwistSetting(bool on);

    bool isSupportHDR() const;

    /// Anti-aliasing is refused only on iPhone.
    bool isSupportAA() const { return true; }

    void InitQualitySetting();
    /// The default level for the device's memory, kept as the record in force.
    std::optional<QualitySettingData> GetDeviceQualityLevel();
    std::optional<QualitySettingData> GetAndroidQualityLevel() const;

    std::optional<QualitySettingData> GetIOSQualityLevel() const { return qualitySettingData; }

    void SyncQualitySetting(const std::optional<QualitySettingData>& data);
    /// Keeps the custom values, marks the quality as chosen by the player and saves.
    void SaveQualityData();

    const std::optional<QualitySettingData>& CurrentQualitySettingData() const { return qualitySettingData; }

    // Push notifications.
    std::int32_t PushSetting() const { return _pushSetting; }

    void SetPushSetting(std::int32_t mask) { _pushSetting = mask; }

    bool GetPushSetting(std::int32_t pushId) const { return (_pushSetting & pushId) != 0; }

    void SetPushSetting(std::int32_t pushId, bool value);
    void SavePushSetting();

    /// The stored display language, -1 for none. Readable before `Init`.
    static std::int32_t LanguageSetting();
    /// Stores and saves the language, makes it the display language and reloads the game's data in it.
    void SetLanguageSetting(std::int32_t language);

    // Options, stored as 1 or 0; anything but 1 reads as false.
    bool IsMoveSee() const;
    void SetIsMoveSee(bool on);
    bool IsAPPReviews() const;
    void SetIsAPPReviews(bool on);
    /// Per player: the key carries the logged-in player's id; the bare key while nobody is logged in.
    bool IsTurnBasedSpeedup() const;
    void SetIsTurnBasedSpeedup(bool on);
    bool IsAutoActiveSkill() const;
    void SetIsAutoActiveSkill(bool on);

    std::int32_t ScreenWidth() const { return mScreenWidth; }

    std::int32_t ScreenHeight() const { return mScreenHeight; }

    const Engine::ScreenRect& SafeArea() const { return mSafeArea; }

private:
    struct Accounts {
        std::string username;
        std::string passward;
        std::vector<AccountInfo> history;
    };

    void LoadLoginAccountData();
    void MigrateClearTextPasswords();
    void StoreAccountList();
    void RequestPasswords();
    std::string PlayerKey(std::string_view key) const;
    bool Flag(std::string_view key) const;
    void SetFlag(std::string_view key, bool on);

    // Shared with the password store's callbacks, which may answer after a reset.
    std::shared_ptr<Accounts> mAccounts = std::make_shared<Accounts>();
    std::optional<ServerInfo> mLastServer;
    std::int32_t mScreenWidth = 0;
    std::int32_t mScreenHeight = 0;
    Engine::ScreenRect mSafeArea;
    bool isInit = false;

    std::int32_t soundSetting = 0;
    float mMaxLinerBGMVolume = 0.0f;
    float mMaxSoundEffectVolume = 0.0f;
    std::optional<QualitySettingData> qualitySettingData;
    std::int32_t _qualityLevel = 0;
    std::int32_t _textureQualitySetting = 0;
    std::int32_t _resolutionSetting = 0;
    std::int32_t _frameRateSetting = 0;
    bool _dynamicPhyics = false;
    bool _antialiasingSetting = false;
    bool _realTimeRelectionSetting = true;
    bool _HighVFXEffect = true;
    bool _hdrSetting = true;
    bool _twistSetting = true;
    std::int32_t _pushSetting = 0;
};
