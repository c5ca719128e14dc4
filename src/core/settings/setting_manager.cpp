/*
 * Turns the setup text into the fields of the one `SettingManager` and passes parts of them on.
 * `LoadSetup` takes the text from the packaged folder, as a file or by URL, or else from the
 * built-in resource, and `SetupReader` writes the private fields directly, throwing at the first
 * bad value. The server getters look up the active entry at each call, so a change of the active
 * id changes their answers. `BaseSetup` and `GameSettingSetup` copy loaded values out to the
 * update and asset code, which does not see later changes until they run again.
 */
#include "core/settings/setting_manager.h"

#include "assets/asset_manager.h"
#include "assets/update/app_info.h"
#include "core/debug.h"
#include "core/preferences/data_manager.h"
#include "core/settings/game_platform.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/safe_join.h"
#include "engine/base/utf8.h"
#include "engine/platform/builtin_resources.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/services.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::string_view SetupFileName = "setup.xml";

/// A problem in the settings text; the message names the element or attribute.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A system that reports plain Chinese gets the simplified script, and every language without a
// case here gets English.
ELanguageType LanguageOfSystem(Engine::SystemLanguage language)
{
    switch (language) {
    case Engine::SystemLanguage::Chinese:
    case Engine::SystemLanguage::ChineseSimplified:
        return ELanguageType::ZH_Hans;
    case Engine::SystemLanguage::ChineseTraditional:
        return ELanguageType::ZH_Hant;
    default:
        // Japanese is never chosen by the system language.
        return ELanguageType::English;
    }
}

} // namespace

/// Strict reads of the settings elements; every failure throws `SetupError`.
class SetupReader {
public:
    explicit SetupReader(SettingManager& settings) : mSettings(settings) {}

    // The order matters: `ReadPublic` sets `isPublic`, which decides below whether a Debug element
    // is required, and it writes `mLanguage`, which `ChooseLanguage` must overwrite afterwards.
    // Fields are set as they are read, so a throw in CrashReport leaves the public, network and
    // SDK values already replaced.
    void Read(pugi::xml_node root)
    {
        ReadPublic(Element(root, "Public"));
        ChooseLanguage(Element(root, "Public"));
        ReadNetwork(Element(root, "Network"));
        ReadSdk(Element(root, "SDKSetting"));
        ReadCrashReport(Element(root, "CrashReport"));
        // A public build needs no Debug element and ignores one that is there: printing is
        // switched off and the debug fields keep the values they had before the load.
        if (!mSettings.isPublic) {
            ReadDebug(Element(root, "Debug"));
        } else {
            Debug::SetPrintLog(false);
        }
    }

private:
    // A null pugixml node would read as an element without attributes or children, so a missing
    // tag is stopped here, where the message can still name the tag and its parent.
    static pugi::xml_node Element(pugi::xml_node parent, std::string_view tag)
    {
        const pugi::xml_node node = XMLTool::SelectSingleNode(parent, tag);
        if (!node) {
            throw SetupError(fmt::format("no element {} in {}", tag, parent.name()));
        }
        return node;
    }

    // An attribute that is present but empty passes this check; `Bool` then rejects it as neither
    // word. The returned view points into the parsed document and is valid only while that
    // document lives.
    static std::string_view Required(pugi::xml_node node, std::string_view name)
    {
        // pugixml takes a null-terminated name, which a `string_view` does not promise, hence the
        // copy.
        const pugi::xml_attribute attribute = node.attribute(std::string(name).c_str());
        if (!attribute) {
            throw SetupError(fmt::format("element {} has no attribute \"{}\"", node.name(), name));
        }
        return attribute.value();
    }

    // Case and surrounding blanks do not matter, so " True " reads as true, while "1" and "yes"
    // throw. The message quotes the text as written, not the lowered copy.
    static bool Bool(pugi::xml_node node, std::string_view name)
    {
        const std::string_view text = Required(node, name);
        std::string word(Engine::Utf8::Trim(text));
        for (char& c : word) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (word == "true") {
            return true;
        }
        if (word == "false") {
            return false;
        }
        throw SetupError(fmt::format("{}.{} is not true or false: \"{}\"", node.name(), name, text));
    }

    static std::int32_t Int(pugi::xml_node node, std::string_view name)
    {
        const std::string_view text = Required(node, name);
        if (const auto value = Engine::ParseInteger<std::int32_t>(text)) {
            return *value;
        }
        throw SetupError(fmt::format("{}.{} is not an integer: \"{}\"", node.name(), name, text));
    }

    void ReadPublic(pugi::xml_node node)
    {
        SettingManager& s = mSettings;
        s.isPublic = Bool(node, "public");
        s.mGameVersion = Int(node, "code_version");
        // Unlike the values read through `Bool` and `Int`, this one may be missing; the field is
        // then none and the log shows empty text.
        s.mShowVersion = XMLTool::Attribute(node, "show_version");
        // Required, but the language choice below replaces it at once.
        s.mLanguage = static_cast<ELanguageType>(Int(node, "language"));
        s.mHotUpdateMode = Bool(node, "hotUpdateMode");
        s.mSmallPackage = Bool(node, "smallPackage");
        s.mEncry = Bool(node, "encry");
        s.mABEncry = Bool(node, "abEncry");
        s.mShowContact = Bool(node, "show_contact");
        s.distributionVersion = static_cast<e_type_release>(Int(node, "distribution_version"));
        s.mLocal = Bool(node, "local");
        s.isUseSDKLogin = Bool(node, "useSDKLogin");
        s.mIsUseAB = Bool(node, "useAB");
        s.mIsOverrideExit = Bool(node, "overrideExit");
        s.mIsShowFloatSetting = Bool(node, "showFloatSetting");
        // Optional: the public key that a downloaded hot-fix module's signature must verify against.
        s.mHotfixPublicKey = XMLTool::Attribute(node, "hotfixPublicKey").value_or("");
        // Optional: the data-file cipher's key; without it the client keeps the key the packer uses by default.
        s.mDataKey = XMLTool::Attribute(node, "dataKey");
        // After this a key that is present is never empty, so callers need to test only for none.
        if (s.mDataKey && s.mDataKey->empty()) {
            s.mDataKey.reset();
        }
    }

    // Three sources in rising priority: the system language, the saved choice, then
    // `lock_language`. With a saved 1, a lock of -1 gives 1 and a lock of 0 gives 0, since zero
    // and above count as locks.
    void ChooseLanguage(pugi::xml_node node)
    {
        ELanguageType language = LanguageOfSystem(GamePlatform::Device().Language());
        // -1 means that no choice was saved; zero is a real choice and must not be treated as
        // unset.
        if (const std::int32_t saved = DataManager::LanguageSetting(); saved != -1) {
            language = static_cast<ELanguageType>(saved);
        }
        // A missing or empty lock is skipped, but text that is not a number stops the load, so a
        // mistyped lock does not silently leave the language open.
        if (const auto locked = XMLTool::Attribute(node, "lock_language"); locked && !locked->empty()) {
            const auto value = Engine::ParseInteger<std::int32_t>(*locked);
            if (!value) {
                throw SetupError(fmt::format("Public.lock_language is not an integer: \"{}\"", *locked));
            }
            if (*value >= 0) {
                language = static_cast<ELanguageType>(*value);
            }
        }
        mSettings.mLanguage = language;
    }

    void ReadNetwork(pugi::xml_node node)
    {
        // A second load must start from an empty table, or each id kept from the first load would
        // be reported as a duplicate.
        mSettings.netSettings.clear();
        // The id is not compared with the entries read below; when none has it, the getters for
        // the active server return empty text or 0.
        mSettings.mCurActiveNetSetting = Int(node, "active");
        for (const pugi::xml_node child : node.children("NetworkSetting")) {
            SettingManager::NetSetting entry;
            // A missing id falls back to 0, so one entry may leave it out, but two such entries
            // collide below and stop the load.
            entry.Id = XMLTool::ParseInt(XMLTool::Attribute(child, "id", ""), 0);
            entry.Name = XMLTool::Attribute(child, "name");
            entry.Ip = XMLTool::Attribute(child, "ip");
            entry.port = Int(child, "port");
            entry.ResVes = Int(child, "res_version");
            entry.AllRemoveRes = Int(child, "all_remove_res");
            entry.ChildRemoveRes = Int(child, "child_remove_res");
            // Copied out first because `entry` is moved into the map, and the message for a
            // duplicate still needs the id.
            const std::int32_t id = entry.Id;
            if (!mSettings.netSettings.try_emplace(id, std::move(entry)).second) {
                throw SetupError(fmt::format("two NetworkSetting entries have the id {}", id));
            }
        }
    }

    // The active number picks the child by its tag: 3 reads `sdkSetting3`. The other entries are
    // not looked at, so a mistake in one of them shows only once it is made active.
    void ReadSdk(pugi::xml_node node)
    {
        const std::int32_t active = Int(node, "active");
        const pugi::xml_node entry = Element(node, "sdkSetting" + std::to_string(active));
        mSettings.gameId = Int(entry, "gameId");
        mSettings.platformId = Int(entry, "platformId");
        mSettings.mGameChannel = Int(entry, "channel");
        // The files spell it this way.
        mSettings.mGameSubChannel = Int(entry, "chidChannel");
    }

    // The Android element is required even when reporting is disabled; its two attributes may be
    // missing and are then stored as none.
    void ReadCrashReport(pugi::xml_node node)
    {
        mSettings.mIsUseCrashReport = Bool(node, "enable");
        const pugi::xml_node android = Element(node, "Android");
        mSettings.mCrashReportAppId = XMLTool::Attribute(android, "appid");
        mSettings.mCrashReportAppKey = XMLTool::Attribute(android, "appkey");
    }

    // Reached only when the build is not public, and then all six attributes are required. The log
    // switch takes effect before the other five are read.
    void ReadDebug(pugi::xml_node node)
    {
        Debug::SetPrintLog(Bool(node, "log"));
        mSettings.isShowFPS = Bool(node, "showFPS");
        mSettings.isOpenDebbuger = Bool(node, "isDebugger");
        mSettings.isServerIPTest = Bool(node, "ServerIPTest");
        mSettings.mIsGMFloat = Bool(node, "GMFloat");
        mSettings.Sapprft = Bool(node, "Sapprft");
    }

    SettingManager& mSettings;
};

SettingManager::SettingManager()
{
    // The first manager of the start: logs from here on print these values by name.
    RegisterSettingEnumNames();
}

// Loading comes first because the crash reporter takes its switch and app id from the loaded
// values; after a failed load neither later step runs.
bool SettingManager::Init()
{
    if (!LoadSetup()) {
        return false;
    }
    InstallCrashReport();
    DeviceAdaptive();
    // The overlays that "showFPS" and "isDebugger" ask for are added by the start-up, which knows the screens.
    return true;
}

bool SettingManager::LoadSetup()
{
    std::optional<std::string> text = GetSetupStr();
    std::string source = (Engine::Folders::Content() / SetupFileName).string();
    // An empty file is handled like an unreadable one, and the built-in text takes its place. Text
    // that is there but malformed is not replaced: it ends the load with an error. `source`
    // follows the switch, so that error names the text really used.
    if (!text || text->empty()) {
        text = Engine::BuiltinResources::Find("setup");
        source = "the built-in setup";
        if (!text || text->empty()) {
            Debug::LogError("请检查setup.xml是否存在");
            return false;
        }
    }
    try {
        XMLParser parser;
        parser.Parse(*text);
        // The reader walks the tree held by `parser`, which therefore has to stay alive until
        // `Read` returns.
        SetupReader(*this).Read(parser.Root());
    } catch (const XmlParseError& error) {
        Debug::LogError("{} is not well-formed XML: {}", source, error.what());
        return false;
    } catch (const SetupError& error) {
        Debug::LogError("{}: {}", source, error.what());
        return false;
    }
    // Logged only after the read, because the address, port and resource version come from the
    // active entry and the print switch has its new value by now.
    Debug::LogFormat("SettingManager::LoadSetup public={0}, ShowVersion{1}, ResVersion={2}, language={3}, local={4}, "
                     "ip={5}, port={6}, GameChannel={7}, GameSubChannel={8}, isDebug={9}, distributionVersion = {10}",
                     isPublic, mShowVersion.value_or(""), ResVersion(), mLanguage, mLocal, PlatormIp(), PlatormPort(),
                     mGameChannel, mGameSubChannel, Debug::PrintLog(), distributionVersion);
    return true;
}

std::optional<std::string> SettingManager::GetSetupStr() const
{
    const std::string path = (Engine::Folders::Content() / SetupFileName).string();
    if (path.find("://") != std::string::npos) {
        return ReadFromUrl(path);
    }
    std::string error;
    std::optional<std::string> text = Engine::Files::Read(path, &error);
    if (!text) {
        Debug::LogError("ReadAllText(setup.xml)出错：{}", error);
    }
    return text;
}

// Blocks the calling thread until the request finishes or the time limit passes. Each failure is
// logged and returned as none, after which `LoadSetup` turns to the built-in text.
std::optional<std::string> SettingManager::ReadFromUrl(const std::string& url) const
{
    if (!mRequestFactory) {
        Debug::LogError("读取PackagedData/setup.xml出错：{} cannot be requested here", url);
        return std::nullopt;
    }
    const std::unique_ptr<PackagedFileRequest> request = mRequestFactory(url);
    if (request == nullptr) {
        Debug::LogError("读取PackagedData/setup.xml出错：{} could not be requested", url);
        return std::nullopt;
    }
    // Real time, read at every poll: game time does not move while the start-up blocks.
    const Engine::Clock& clock = Engine::Clock::Main();
    const double started = clock.RealTimeSinceStartup();
    while (true) {
        // Tested before the time limit, so a request that finished during the last sleep still
        // delivers its text.
        if (request->IsDone()) {
            if (const std::optional<std::string> error = request->Error()) {
                Debug::LogError("读取PackagedData/setup.xml出错：{}", *error);
                return std::nullopt;
            }
            return request->Text();
        }
        if (clock.RealTimeSinceStartup() - started >= SetupRequestTimeoutSeconds) {
            Debug::LogError("读取PackagedData/setup.xml超时");
            return std::nullopt;
        }
        // The pause keeps the wait from occupying a whole processor core, at the cost of noticing
        // the end about a millisecond late.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<std::string> SettingManager::GetDataByte(std::string_view resourcePath) const
{
    // The data-file reader: a deciphered copy in the update folder wins over the packaged one.
    return Hearth::AssetManager::AssetManager::Instance().LoadFileData(resourcePath);
}

// The pointer leads into `netSettings`, which the next load clears, so callers read from it at
// once and do not keep it.
const SettingManager::NetSetting* SettingManager::ActiveNetSetting() const
{
    const auto found = netSettings.find(mCurActiveNetSetting);
    return found != netSettings.end() ? &found->second : nullptr;
}

// An entry without an address and no active entry both give empty text, so the result alone does
// not tell them apart.
std::string SettingManager::PlatormIp() const
{
    const NetSetting* entry = ActiveNetSetting();
    return entry != nullptr ? entry->Ip.value_or("") : std::string();
}

// Changes only the table in memory; the next `LoadSetup` puts the address from the setup text
// back.
void SettingManager::SetPlatormIp(std::string ip)
{
    if (auto found = netSettings.find(mCurActiveNetSetting); found != netSettings.end()) {
        found->second.Ip = std::move(ip);
    }
}

std::int32_t SettingManager::PlatormPort() const
{
    const NetSetting* entry = ActiveNetSetting();
    return entry != nullptr ? entry->port : 0;
}

// The version belongs to the server entry, not to the package: with entry 1 at 10 and entry 2 at
// 12, `SetCurActiveNetSetting(2)` changes the result from 10 to 12.
std::int32_t SettingManager::ResVersion() const
{
    const NetSetting* entry = ActiveNetSetting();
    return entry != nullptr ? entry->ResVes : 0;
}

std::int32_t SettingManager::AllRemoveRes() const
{
    const NetSetting* entry = ActiveNetSetting();
    return entry != nullptr ? entry->AllRemoveRes : 0;
}

std::int32_t SettingManager::ChildRemoveRes() const
{
    const NetSetting* entry = ActiveNetSetting();
    return entry != nullptr ? entry->ChildRemoveRes : 0;
}

// Does nothing unless the setup enables reporting. Only the app id is handed to the reporter, as
// empty text when it is missing; the app key is just kept for its getter.
void SettingManager::InstallCrashReport()
{
    if (!mIsUseCrashReport) {
        return;
    }
    Debug::Log("CrashReport init");
    Engine::CrashReporter& reporter = GamePlatform::CrashReporter();
    reporter.SetDebugMode(false);
    reporter.Init(mCrashReportAppId.value_or(""));
    reporter.SetUserId(GamePlatform::Device().UniqueId());
    reporter.SetCatchUnhandledErrors(true);
}

// Writes facts about the device and the writable folder to the log; no setting is changed.
void SettingManager::DeviceAdaptive()
{
    const Engine::Device& device = GamePlatform::Device();
    Debug::Log("deviceUniqueIdentifier = {}", device.UniqueId());
    Debug::Log("deviceModel = {}", device.Model());
    Debug::Log("operatingSystem = {}", device.SystemName());
    Debug::Log("persistentDataPath = {}", Engine::Folders::Writable().string());
    Debug::Log("graphicsMemorySize = {}", device.GraphicsMemoryMb());
    Debug::Log("systemMemorySize = {}", device.SystemMemoryMb());
}

e_type_platform SettingManager::CurrentPlatform()
{
    return e_type_platform::PC;
}

// The parts are joined as text and not resolved: for a content folder `/a/b/c/d` the result is
// `/a/b/c/d/../../../doc`, which leads to `/a/doc`.
std::string SettingManager::DocRootPath()
{
    return Engine::Folders::Content().string() + "/../../../doc";
}

// The static switches are a snapshot, so after another `LoadSetup` this has to run again to bring
// them up to date.
void GameSettingSetup::Setup(bool hasLoadSetup)
{
    SettingManager& settings = SettingManager::Instance();
    if (!hasLoadSetup) {
        settings.LoadSetup();
    }
    Hearth::GameSetting::hotUpdateMode = settings.HotUpdateMode();
    Hearth::GameSetting::encrypt = settings.Encry();
    Hearth::GameSetting::abEncry = settings.ABEncry();
    Hearth::GameSetting::smallPackage = settings.SmallPackage();
}

// Expects loaded settings, which is why it passes true below and the setup text is not read a
// second time. The resource version and removal number come from the active server entry, so that
// entry must be chosen before this call.
void BaseSetup::Setup()
{
    const SettingManager& settings = SettingManager::Instance();
    Hearth::AppInfo::Setup(settings.GameVersion(), settings.ResVersion(), settings.AllRemoveRes(),
                           settings.GameChannel());
    GameSettingSetup::Setup(true);
}
