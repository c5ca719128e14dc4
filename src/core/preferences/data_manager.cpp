/*
 * Keeps the player's local state, such as accounts, last server, sound, picture quality, push
 * switches and language, on top of the shared preference store. Init loads the cached part once.
 * The setters for accounts, sound, quality and push switches change memory only, and a matching
 * save method makes the change last, while language and the on/off flags are written at once.
 * Passwords take another path: they go to the secret store under the user name and come back
 * through callbacks that fill records still without one. Sound changes also reach the sound
 * manager once it is running.
 */
#include "core/preferences/data_manager.h"

#include "core/debug.h"
#include "core/settings/game_platform.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_transform.h"
#include "data/player/user_player.h"
#include "engine/base/json.h"
#include "engine/base/utf8.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secret_store.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/render/quality_settings_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view UserNameKey = "username";
constexpr std::string_view AccountListKey = "account_list";
// Written by earlier versions, which kept the password in the clear.
constexpr std::string_view OldPasswordKey = "passward";
// Looked for only while old lists are migrated; the lists written here carry names alone.
constexpr std::string_view OldPasswordMember = "Password";
constexpr std::string_view UserNameMember = "UserName";
// The keys are spelt as stored files have them.
constexpr std::string_view LastServerIdKey = "lastSeverId";
constexpr std::string_view LastServerUrlKey = "lastSeverUrl";
constexpr std::string_view LastServerPortKey = "lastSeverPort";
constexpr std::string_view LastServerNameKey = "lastServerName";
constexpr std::string_view LastServerTagKey = "lastServerTag";
constexpr std::string_view LastServerStatusKey = "lastServerStatus";
constexpr std::string_view LastServerExtraKey = "lastServerExtrainfo";
constexpr std::string_view LastServerAreaKey = "lastServerAreaCode";
constexpr std::string_view PlatformIpKey = "platormIp";
constexpr std::string_view PlayerSettingKey = "PlayerSetting";
constexpr std::string_view SoundSettingKey = "SoundSetting";
constexpr std::string_view BgmVolumeKey = "MaxLinerBGMVolume";
constexpr std::string_view SeVolumeKey = "SEVolume";
// Holds 1 once SaveQualityData has run, which makes the next start load the saved quality instead
// of choosing one by memory.
constexpr std::string_view DirtyQualityKey = "DirtyQualitySetting";
constexpr std::string_view PushSettingKey = "PushSetting";
constexpr std::string_view LanguageSettingKey = "LanguageSetting";
constexpr std::string_view MoveSeeKey = "IsMoveSee";
constexpr std::string_view AppReviewsKey = "IsAPPReviews";
// This key and the next are stored per player, with the id appended by PlayerKey.
constexpr std::string_view SpeedupKey = "IsTurnBasedSpeedup";
constexpr std::string_view AutoSkillKey = "IsAutoActiveSkill";

Engine::PreferenceStore& Store()
{
    return Engine::PreferenceStore::Shared();
}

// A name the history holds, with the clear-text password of an older version when it has one.
struct StoredAccount {
    std::optional<std::string> userName;
    std::optional<std::string> password;
};

// All or nothing: text that is no JSON list, or a single element that is no object, gives no
// result. An empty JSON list is valid and gives an empty vector. A name or password that is
// missing or not a string stays unset in its account, and the account is still kept.
std::optional<std::vector<StoredAccount>> ParseAccountList(std::string_view text)
{
    const std::optional<Engine::Value> parsed = Engine::ParseJson(text);
    const Engine::ValueList* list = parsed ? parsed->List() : nullptr;
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<StoredAccount> accounts;
    for (const Engine::Value& element : *list) {
        const Engine::ValueMap* map = element.Map();
        if (map == nullptr) {
            return std::nullopt;
        }
        StoredAccount account;
        if (const Engine::Value* name = map->Find(UserNameMember)) {
            account.userName = name->TryGet<std::string>();
        }
        if (const Engine::Value* password = map->Find(OldPasswordMember)) {
            account.password = password->TryGet<std::string>();
        }
        accounts.push_back(std::move(account));
    }
    return accounts;
}

} // namespace

// Only a missing text gets the placeholder; an empty one stays empty. Loading relies on this: it
// passes an empty password, and the later lookup fills only records whose password is empty.
AccountInfo::AccountInfo(std::optional<std::string_view> userName, std::optional<std::string_view> password)
    : UserName(Engine::Utf8::Trim(userName.value_or(EmptyName))),
      Password(Engine::Utf8::Trim(password.value_or(EmptyPassword)))
{}

void DataManager::Init()
{
    if (isInit) {
        return;
    }
    // Set before the loading starts, so a call made from within the steps below returns at once.
    isInit = true;
    const Engine::Device& device = GamePlatform::Device();
    mScreenWidth = device.ScreenSize().x;
    mScreenHeight = device.ScreenSize().y;
    mSafeArea = device.SafeArea();
    LoadLoginAccountData();
    InitQualitySetting();
    InitSoundSetting();
    // Saved by the push screen; without this read the switches would be lost at each start.
    _pushSetting = Store().Int(PushSettingKey, 0);
}

void DataManager::OnApplicationQuit()
{
    Store().Save();
}

// Trimmed as the history records are, so that the name comparison in SaveLoginAccountData can
// match. Nothing is stored until that method runs.
void DataManager::SetUserName(std::string_view name)
{
    mAccounts->username = std::string(Engine::Utf8::Trim(name));
}

void DataManager::SetPassward(std::string_view password)
{
    mAccounts->passward = std::string(Engine::Utf8::Trim(password));
}

// Migration comes first because it puts old passwords into the secret store, where
// RequestPasswords then looks for them, and may rewrite the list that is read here. The history is
// cleared before it is filled, so loading again does not double the records.
void DataManager::LoadLoginAccountData()
{
    MigrateClearTextPasswords();
    mAccounts->username = Store().Text(UserNameKey);
    mAccounts->history.clear();
    const std::string list = Store().Text(AccountListKey);
    if (!list.empty()) {
        if (const auto accounts = ParseAccountList(list)) {
            for (const StoredAccount& account : *accounts) {
                // The password arrives from the password store.
                mAccounts->history.emplace_back(account.userName, std::string_view());
            }
        } else {
            Debug::LogError("The account list in the preferences is not a list of accounts; starting without one");
        }
    }
    RequestPasswords();
}

// Moves passwords that older versions left in the preferences into the secret store, from both the
// single entry and the account list. Once the old entry and the list's passwords are gone, later
// runs find nothing to move and write nothing.
void DataManager::MigrateClearTextPasswords()
{
    Engine::SecretStore& secrets = GamePlatform::Secrets();
    bool changed = false;
    if (Store().Has(OldPasswordKey)) {
        const std::string user = Store().Text(UserNameKey);
        const std::string password = Store().Text(OldPasswordKey);
        if (!user.empty() && !password.empty()) {
            secrets.Store(std::string(PasswordService), user, password, {});
        }
        // Deleted even when an empty name or password left nothing to move, so this branch is not
        // taken again at the next start.
        Store().Delete(OldPasswordKey);
        changed = true;
    }
    const std::string list = Store().Text(AccountListKey);
    // An unreadable list is left untouched and unreported here; LoadLoginAccountData reads the
    // same text afterwards and logs it.
    if (const auto accounts = list.empty() ? std::nullopt : ParseAccountList(list)) {
        Engine::ValueList names;
        bool hadPasswords = false;
        for (const StoredAccount& account : *accounts) {
            if (account.password) {
                hadPasswords = true;
                // The secret store files passwords by user name, so one without a name cannot be
                // kept and is dropped when the list is rewritten.
                if (account.userName && !account.userName->empty()) {
                    secrets.Store(std::string(PasswordService), *account.userName, *account.password, {});
                }
            }
            Engine::ValueMap entry;
            // A missing name is written as an empty value rather than left out, so the entries
            // keep their number and order. On loading, such an entry becomes EmptyName.
            entry.Set(std::string(UserNameMember),
                      account.userName ? Engine::Value(*account.userName) : Engine::Value());
            names.emplace_back(std::move(entry));
        }
        // The list is rewritten as a whole if even one entry had a password. Given entries A with
        // a password and B without, both are written back with names only.
        if (hadPasswords) {
            Store().SetText(AccountListKey, Engine::ToJson(Engine::Value(std::move(names))));
            changed = true;
        }
    }
    if (changed) {
        Store().Save();
    }
}

// Asks the secret store for the password of each history record and of the current user. The
// answers may come after this method has returned, so the callbacks check the state again before
// they write.
void DataManager::RequestPasswords()
{
    Engine::SecretStore& secrets = GamePlatform::Secrets();
    // The callbacks hold the accounts weakly and do nothing if these are gone by then. They also
    // capture the name by value and search for it again, because a login can append to the history
    // and move its records in memory.
    const std::weak_ptr<Accounts> weak = mAccounts;
    for (const AccountInfo& account : mAccounts->history) {
        secrets.Lookup(std::string(PasswordService), account.UserName,
                       [weak, user = account.UserName](std::optional<std::string> secret) {
                           const auto accounts = weak.lock();
                           if (accounts == nullptr || !secret) {
                               return;
                           }
                           for (AccountInfo& record : accounts->history) {
                               // A record that a login added meanwhile holds its own password.
                               if (record.UserName == user && record.Password.empty()) {
                                   // Copied, not moved, since several records may carry the same
                                   // name and each of them needs the password.
                                   record.Password = *secret;
                               }
                           }
                       });
    }
    if (!mAccounts->username.empty()) {
        secrets.Lookup(std::string(PasswordService), mAccounts->username,
                       [weak, user = mAccounts->username](std::optional<std::string> secret) {
                           const auto accounts = weak.lock();
                           // A login made meanwhile has the newer password.
                           if (accounts != nullptr && secret && accounts->username == user &&
                               accounts->passward.empty()) {
                               accounts->passward = *secret;
                           }
                       });
    }
}

// Call after SetUserName and SetPassward, whose values it stores. The password goes to the secret
// store and the name to the preferences. A new name is appended to the history: with A and B
// known, logging in as C gives A, B, C, while logging in as A again changes neither order nor
// length.
void DataManager::SaveLoginAccountData()
{
    Accounts& accounts = *mAccounts;
    Store().SetText(UserNameKey, accounts.username);
    if (!accounts.username.empty()) {
        GamePlatform::Secrets().Store(std::string(PasswordService), accounts.username, accounts.passward, {});
    }
    // A known account's record stays as it is.
    const bool known =
        std::any_of(accounts.history.begin(), accounts.history.end(),
                    [&accounts](const AccountInfo& record) { return record.UserName == accounts.username; });
    if (!known) {
        accounts.history.emplace_back(accounts.username, accounts.passward);
    }
    StoreAccountList();
    // Written at once: a process killed before the quit would forget the account.
    Store().Save();
}

// Writes names only, which keeps passwords out of the preferences. It does not save the store; the
// caller must do that.
void DataManager::StoreAccountList()
{
    Engine::ValueList names;
    for (const AccountInfo& record : mAccounts->history) {
        Engine::ValueMap entry;
        entry.Set(std::string(UserNameMember), record.UserName);
        names.emplace_back(std::move(entry));
    }
    Store().SetText(AccountListKey, Engine::ToJson(Engine::Value(std::move(names))));
}

void DataManager::LoadLoginData()
{
    const Engine::PreferenceStore& store = Store();
    const std::int32_t serverId = store.Int(LastServerIdKey, 0);
    // Ids start at 1 here. An absent entry reads as 0, and then mLastServer keeps whatever it
    // held.
    if (serverId > 0) {
        mLastServer = ServerInfo::CreateLastServerInfo(
            serverId, store.Text(LastServerNameKey), store.Text(LastServerUrlKey), store.Int(LastServerPortKey, 0),
            static_cast<e_type_serverStatus>(store.Int(LastServerStatusKey, 0)),
            static_cast<e_type_serverTag>(store.Int(LastServerTagKey, 0)), store.Text(LastServerExtraKey),
            store.Text(LastServerAreaKey));
    }
    Store().SetText(PlatformIpKey, SettingManager::Instance().PlatormIp());
    Store().Save();
}

void DataManager::SaveLoginServerData()
{
    // Without a last server the stored entries stay as they are, so the next start still finds the
    // earlier one.
    if (mLastServer) {
        Store().SetInt(LastServerIdKey, mLastServer->ServerID);
        Store().SetText(LastServerUrlKey, mLastServer->Url);
        Store().SetInt(LastServerPortKey, mLastServer->Port);
        Store().SetText(LastServerNameKey, mLastServer->Name);
        Store().SetText(LastServerAreaKey, mLastServer->ServerAreaCode);
    }
    Store().Save();
}

std::int32_t DataManager::setting() const
{
    return Store().Int(PlayerSettingKey, 1);
}

void DataManager::SetSetting(std::int32_t value)
{
    Store().SetInt(PlayerSettingKey, value);
    Store().Save();
}

// The bit means silence, so switching the music on clears it and switching it off sets it; the
// other bits are untouched. The change lasts only after SaveSoundSetting.
void DataManager::SetIsOpenBGM(bool on)
{
    soundSetting = on ? (soundSetting & ~Status_No_BGM) : (soundSetting | Status_No_BGM);
    // HasInstance is asked first so that changing a setting does not itself create the sound
    // manager. Before the manager is ready only the stored value changes.
    if (SoundManager::HasInstance() && SoundManager::Instance().IsInit()) {
        SoundManager::Instance().MuteBGM(!on);
    }
}

// As with the music, a set bit means the effects are off, although its name does not say so.
void DataManager::SetIsOpenSE(bool on)
{
    soundSetting = on ? (soundSetting & ~Status_SE) : (soundSetting | Status_SE);
    if (SoundManager::HasInstance() && SoundManager::Instance().IsInit()) {
        SoundManager::Instance().MuteSE(!on);
    }
}

void DataManager::SetMaxLinerBGMVolume(float volume)
{
    mMaxLinerBGMVolume = volume;
    if (SoundManager::HasInstance() && SoundManager::Instance().IsInit()) {
        SoundManager::Instance().SetMaxMixerBGMVolume(volume, 1.0f);
    }
}

void DataManager::SetMaxSoundEffectVolume(float volume)
{
    mMaxSoundEffectVolume = volume;
    if (SoundManager::HasInstance() && SoundManager::Instance().IsInit()) {
        SoundManager::Instance().SetMaxMixerSEVolume(volume, 1.0f);
    }
}

// Reads the saved sound values at start, with full volume where none are stored. The switches are
// only read here; ReloadSoundSetting also passes them on to the sound manager.
void DataManager::InitSoundSetting()
{
    SetMaxLinerBGMVolume(Store().Float(BgmVolumeKey, 1.0f));
    // Set directly: the sound manager takes the effect limit when it initialises.
    mMaxSoundEffectVolume = Store().Float(SeVolumeKey, 1.0f);
    soundSetting = Store().Int(SoundSettingKey, 1);
}

void DataManager::SaveSoundSetting()
{
    Store().SetFloat(SeVolumeKey, mMaxSoundEffectVolume);
    Store().SetFloat(BgmVolumeKey, mMaxLinerBGMVolume);
    Store().SetInt(SoundSettingKey, soundSetting);
    Store().Save();
}

// Goes back to the last saved sound values and drops changes made since, for the running sound
// manager too.
void DataManager::ReloadSoundSetting()
{
    SetMaxLinerBGMVolume(Store().Float(BgmVolumeKey, 1.0f));
    SetMaxSoundEffectVolume(Store().Float(SeVolumeKey, 1.0f));
    soundSetting = Store().Int(SoundSettingKey, 1);
    // The switches go through their setters again because assigning soundSetting alone would not
    // tell the sound manager to mute or unmute.
    SetIsOpenSE(IsOpenSE());
    SetIsOpenBGM(IsOpenBGM());
}

// The pattern of the quality setters: the member takes the value first, and the record in force
// follows only while the quality is custom, so a preset's record is not altered. SaveQualityData
// writes the record out.
void DataManager::SetTextureQualitySetting(std::int32_t value)
{
    _textureQualitySetting = value;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->TextureQualitySetting = value;
    }
}

void DataManager::SetResolutionSetting(std::int32_t value)
{
    _resolutionSetting = value;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->ResolutionSetting = value;
    }
    // Takes effect at once and in every quality mode, whereas the other quality setters here only
    // note the value.
    QualitySettingsManager::Instance().SetScreenResolutionByLevel(value);
}

void DataManager::SetFrameRateSetting(std::int32_t value)
{
    _frameRateSetting = value;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->FrameRateSetting = value;
    }
}

void DataManager::SetDynamicPhyics(bool on)
{
    _dynamicPhyics = on;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetDynamicPhyics(on);
    }
}

void DataManager::SetRealTimeRelectionSetting(bool on)
{
    _realTimeRelectionSetting = on;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetRealTimeRelectionSetting(on);
    }
}

void DataManager::SetHighVFXEffect(bool on)
{
    _HighVFXEffect = on;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetHighVFXEffect(on);
    }
}

void DataManager::SetHDRSetting(bool on)
{
    // Limited to what the device can do, and the record below gets the limited value. Asking for
    // true on a device without support stores false in both places.
    _hdrSetting = on && isSupportHDR();
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetHDRSetting(_hdrSetting);
    }
}

void DataManager::SetAntialiasingSetting(bool on)
{
    _antialiasingSetting = on && isSupportAA();
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetAntialiasingSetting(_antialiasingSetting);
    }
}

void DataManager::SetTwistSetting(bool on)
{
    _twistSetting = on;
    if (isCustomQuality() && qualitySettingData) {
        qualitySettingData->SetTwistSetting(on);
    }
}

// Either of the two floating-point target formats is enough.
bool DataManager::isSupportHDR() const
{
    const Engine::Device& device = GamePlatform::Device();
    return device.SupportsHalfFloatTargets() || device.SupportsPackedFloatTargets();
}

// Chooses the quality at start: the player's saved record if one was ever saved, else a table
// preset picked by the device's memory.
void DataManager::InitQualitySetting()
{
    _qualityLevel = 0;
    std::optional<QualitySettingData> data;
    if (Store().Int(DirtyQualityKey, 0) == 1) {
        data = QualitySettingData::LoadData(HighQualityLevel);
    } else {
        data = GetDeviceQualityLevel();
    }
    // Put in force before the sync, so that while the quality is custom the setters write their
    // limited HDR and antialiasing values into this record.
    qualitySettingData = data;
    SyncQualitySetting(data);
}

// Also replaces the record in force, not just returns it. The single settings follow only when
// SyncQualitySetting is called with the result.
std::optional<QualitySettingData> DataManager::GetDeviceQualityLevel()
{
    qualitySettingData = GetAndroidQualityLevel();
    return qualitySettingData;
}

std::optional<QualitySettingData> DataManager::GetAndroidQualityLevel() const
{
    // A device with exactly HighQualityMemoryMb counts as high; only less memory gives the low
    // level.
    const bool lowMemory = GamePlatform::Device().SystemMemoryMb() < HighQualityMemoryMb;
    return QualitySettingData::LoadDataFromTable(lowMemory ? LowQualityLevel : HighQualityLevel);
}

// Passes a record through the setters, so that device limits and the mirroring into the record
// apply as they do for a choice by the player. Without a record an error is logged and the current
// settings stay.
void DataManager::SyncQualitySetting(const std::optional<QualitySettingData>& data)
{
    if (!data) {
        Debug::LogError("同步质量设置错误,请检查 qualitySetting ");
        return;
    }
    // Copied first: the setters below write into the record in force while the quality is custom.
    const QualitySettingData source = *data;
    SetTextureQualitySetting(source.TextureQualitySetting);
    SetDynamicPhyics(source.DynamicPhyics());
    SetFrameRateSetting(source.FrameRateSetting);
    SetAntialiasingSetting(source.AntialiasingSetting());
    SetTwistSetting(source.TwistSetting());
    SetRealTimeRelectionSetting(source.RealTimeRelectionSetting());
    SetHDRSetting(source.HDRSetting());
    SetResolutionSetting(source.ResolutionSetting);
}

void DataManager::SaveQualityData()
{
    if (qualitySettingData) {
        qualitySettingData->SaveData();
    }
    // From now on InitQualitySetting loads the saved record and no longer looks at the device's
    // memory.
    Store().SetInt(DirtyQualityKey, 1);
    QualitySettingsManager::Instance().UpdateSetting();
    // Written at once: a process killed before the quit would forget the player's choice.
    Store().Save();
}

// The id is a bit mask, so each switch needs its own power of two. With 5 stored, setting id 2
// gives 7, and clearing id 4 from that gives 3. An id of 3 would change two switches together.
void DataManager::SetPushSetting(std::int32_t pushId, bool value)
{
    _pushSetting = value ? (_pushSetting | pushId) : (_pushSetting & ~pushId);
}

void DataManager::SavePushSetting()
{
    Store().SetInt(PushSettingKey, _pushSetting);
    Store().Save();
}

// Gives -1 when no language was ever stored.
std::int32_t DataManager::LanguageSetting()
{
    return Store().Int(LanguageSettingKey, -1);
}

// The language is stored and handed to the setting manager before the state change, so that the
// reload which follows already works with the new one.
void DataManager::SetLanguageSetting(std::int32_t language)
{
    Store().SetInt(LanguageSettingKey, language);
    Store().Save();
    SettingManager::Instance().SetLanguage(static_cast<ELanguageType>(language));
    // Even the same language goes through CHECK again, which reloads the data and the language tables.
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_CHECK,
                                                      Hearth::StateTransform::TransformType::Nothing, true, nullptr);
}

// Makes a key per player by appending the id without a separator: AutoSkillKey for player 42 gives
// IsAutoActiveSkill42. With no player present the bare key is used, an entry apart from those of
// the players.
std::string DataManager::PlayerKey(std::string_view key) const
{
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    return player ? std::string(key) + std::to_string(player->PlayerID()) : std::string(key);
}

// Only a stored 1 counts as on; an absent entry or another number reads as off.
bool DataManager::Flag(std::string_view key) const
{
    return Store().Int(key, 0) == 1;
}

// Off is written as 0 rather than by deleting the entry, and each call saves the store at once.
void DataManager::SetFlag(std::string_view key, bool on)
{
    Store().SetInt(key, on ? 1 : 0);
    Store().Save();
}

// Shared by all players on the device, as is IsAPPReviews, since the key carries no player id.
bool DataManager::IsMoveSee() const
{
    return Flag(MoveSeeKey);
}

void DataManager::SetIsMoveSee(bool on)
{
    SetFlag(MoveSeeKey, on);
}

bool DataManager::IsAPPReviews() const
{
    return Flag(AppReviewsKey);
}

void DataManager::SetIsAPPReviews(bool on)
{
    SetFlag(AppReviewsKey, on);
}

// Kept per player, so the answer can change when another player logs in. The setter builds the key
// the same way and must keep doing so, or the two would use different entries.
bool DataManager::IsTurnBasedSpeedup() const
{
    return Flag(PlayerKey(SpeedupKey));
}

void DataManager::SetIsTurnBasedSpeedup(bool on)
{
    SetFlag(PlayerKey(SpeedupKey), on);
}

bool DataManager::IsAutoActiveSkill() const
{
    return Flag(PlayerKey(AutoSkillKey));
}

void DataManager::SetIsAutoActiveSkill(bool on)
{
    SetFlag(PlayerKey(AutoSkillKey), on);
}
