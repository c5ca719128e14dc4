/*
 * Makes the core layer callable from scripts by entering its helpers, settings and singletons into
 * the type registry under the names that scripts use. Most functions ahead of the registration are
 * thin adapters: they own their text arguments, turn a missing result into nil, or fetch a
 * singleton on each call, and they keep no state of their own. Empty structs give the registry a
 * type for names that only group static functions. Members of the preference manager mostly go
 * through one template, with hand-written adapters where a member's signature does not suit it.
 */
#include "core/register_types.h"

#include "core/debug.h"
#include "core/global/velt_define.h"
#include "core/language/script_format_args.h"
#include "core/params/key_params.h"
#include "core/preferences/account_info.h"
#include "core/preferences/data_manager.h"
#include "core/settings/game_platform.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "core/utility/g_utility.h"
#include "core/utility/scene_utility.h"
#include "core/xml/xml_tool.h"
#include "engine/base/type_registry.h"
#include "engine/platform/services.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Scripts pass texts as owned strings; these forward them to the helpers that take views.

struct DebugScript {};

void Log(std::string message)
{
    Debug::Log(message);
}

void LogWarning(std::string message)
{
    Debug::LogWarning(message);
}

void LogError(std::string message)
{
    Debug::LogError(message);
}

// The `{0}`-style forms take their arguments as one list: `Debug.LogFormat("{0} of {1}", {3, 5})`.
void LogFormat(const std::string& format, const Engine::ValueList& args)
{
    // The length of a script's list is known only at run time, so the arguments go over as one
    // object and not as a C++ parameter pack. The list {3, 5} in the example above gives "3 of 5".
    Debug::LogFormat(format, ScriptFormatArgs(args));
}

void LogWarningFormat(const std::string& format, const Engine::ValueList& args)
{
    Debug::LogWarningFormat(format, ScriptFormatArgs(args));
}

void LogErrorFormat(const std::string& format, const Engine::ValueList& args)
{
    Debug::LogErrorFormat(format, ScriptFormatArgs(args));
}

void Assert(bool condition)
{
    Debug::Assert(condition);
}

/// The script name "CrashReporter": the module names the logged-in player in the platform's crash reports.
struct CrashReporterScript {};

void SetCrashUserId(const std::string& userId)
{
    GamePlatform::CrashReporter().SetUserId(userId);
}

// A bag's indexer and typed read, called on the bag (`params:Item("key")`).

Engine::Value Item(std::shared_ptr<KeyParams> params, std::string key)
{
    // Goes straight to the bag's indexer; `GetValue` below is the read that tests for the key
    // first and logs. The bag functions here all dereference `params`, so a caller has to pass an
    // existing bag.
    return (*params)[key];
}

void SetItem(std::shared_ptr<KeyParams> params, std::string key, Engine::Value value)
{
    // Key and value are this call's own copies, so both can be moved into the bag.
    params->Set(std::move(key), std::move(value));
}

bool IsContainsKey(std::shared_ptr<KeyParams> params, std::string key)
{
    return params->IsContainsKey(key);
}

void Dispose(std::shared_ptr<KeyParams> params)
{
    // Runs the bag's own `Dispose` only; the object itself lives on until the last shared pointer
    // to it is gone.
    params->Dispose();
}

/// A script has no static types: any stored value reads, and only a missing key logs.
Engine::Value GetValue(std::shared_ptr<KeyParams> params, std::string key)
{
    // The test comes before the indexer, so a missing key ends in a log entry and nil and never
    // reaches the indexer.
    if (!params->IsContainsKey(key)) {
        KeyParamsDetail::LogMissing(key, "object");
        return Engine::Value();
    }
    return (*params)[key];
}

struct GUtilityScript {};

bool IsBit(std::int32_t state, std::int32_t flag)
{
    return GUtility::IsBit(state, flag);
}

/// The state with the flag set or cleared; a script cannot hand over a variable to change.
std::int32_t SetBit(std::int32_t state, std::int32_t flag, bool value)
{
    // `state` is this call's own copy, changed in place through the helper's reference parameter.
    // A script has to store the returned number; if it drops the result, its own variable is
    // unchanged.
    GUtility::SetBit(state, flag, value);
    return state;
}

// In C++ the type of the state tells the two widths apart. A script calls by name, so the 64-bit
// forms are registered under names of their own; only the state is wide, the second argument stays
// 32 bits.
bool IsBitLong(std::int64_t state, std::int32_t bit)
{
    return GUtility::IsBit(state, bit);
}

std::int64_t SetBitLong(std::int64_t state, std::int32_t bit, bool value)
{
    GUtility::SetBit(state, bit, value);
    return state;
}

std::string NumberToChinese(std::int32_t number)
{
    return GUtility::NumberToChinese(number);
}

void SetIdentityPosition(Engine::Handle<Engine::Node> node)
{
    GUtility::SetIdentityPosition(node);
}

void SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer)
{
    GUtility::SetLayer(node, layer);
}

std::string GetUnitStr(std::int64_t bytes)
{
    return GUtility::GetUnitStr(bytes);
}

std::string LongToMKB(std::int64_t value)
{
    return GUtility::LongToMKB(value);
}

Engine::Value GetPercentStr(float ratio)
{
    const auto text = GUtility::GetPercentStr(ratio);
    // No result from the helper becomes nil, which a script can tell apart from an empty text.
    return text ? Engine::Value(*text) : Engine::Value();
}

bool IsNullText(std::string text)
{
    return GUtility::isNullText(text);
}

bool IsCotainChinese(std::string text)
{
    return GUtility::IsCotainChinese(text);
}

std::int32_t StrToInt(std::string text, std::int32_t defaultValue)
{
    return GUtility::StrToInt(text, defaultValue);
}

float StrToFloat(std::string text, float defaultValue)
{
    return GUtility::StrToFloat(text, defaultValue);
}

Engine::Value ParseStringToListInt(std::string text)
{
    auto list = GUtility::ParseStringToListInt(text);
    // No result and an empty result stay distinct: the first gives nil, while a list without
    // entries still arrives as an empty list.
    if (!list) {
        return Engine::Value();
    }
    // The range constructor wraps each integer in an `Engine::Value`, in the same order; the
    // registry's list type holds script values, not plain integers.
    Engine::ValueList values(list->begin(), list->end());
    return Engine::Value(std::move(values));
}

std::string GetIntListStr(std::vector<std::int32_t> values)
{
    return GUtility::GetIntListStr(values);
}

std::int64_t CurrentTimeMillis()
{
    return GUtility::CurrentTimeMillis();
}

struct XMLToolScript {};

std::int32_t ParseInt(std::string text, std::int32_t defaultValue)
{
    return XMLTool::ParseInt(text, defaultValue);
}

float ParseFloat(std::string text, float defaultValue)
{
    return XMLTool::ParseFloat(text, defaultValue);
}

bool ParseBool(std::string text, bool defaultValue)
{
    return XMLTool::ParseBool(text, defaultValue);
}

std::int64_t ParseLong(std::string text, std::int64_t defaultValue)
{
    return XMLTool::ParseLong(text, defaultValue);
}

struct JTimeScript {};

float DeltaTime()
{
    return JTime::deltaTime();
}

std::int64_t LogicTime()
{
    return JTime::logicTime();
}

std::int32_t MapTimeScale()
{
    return JTime::MapTimeScale();
}

/// The script name "SettingManager": the values of `setup.xml` that the module shows or decides by.
struct SettingManagerScript {};

bool Public()
{
    return SettingManager::Instance().Public();
}

std::int32_t GameVersion()
{
    return SettingManager::Instance().GameVersion();
}

std::int32_t ResVersion()
{
    return SettingManager::Instance().ResVersion();
}

std::string ShowVersion()
{
    // A version that is not set reads as an empty text, so a script gets a string in either case
    // and needs no test for nil.
    return SettingManager::Instance().ShowVersion().value_or("");
}

// The player's stored choice is a separate read: `LanguageSetting` of the preference manager
// returns a plain integer, with -1 for none.
ELanguageType Language()
{
    return SettingManager::Instance().Language();
}

bool Local()
{
    return SettingManager::Instance().Local();
}

bool IsUseSDKLogin()
{
    return SettingManager::Instance().IsUseSDKLogin();
}

bool IsGMFloat()
{
    return SettingManager::Instance().isGMFloat();
}

bool IsDebugMode()
{
    return SettingManager::Instance().IsDebugMode();
}

bool IsInternationalVersion()
{
    return SettingManager::Instance().isInternationalVersion();
}

std::int32_t GameChannel()
{
    return SettingManager::Instance().GameChannel();
}

std::int32_t GameSubChannel()
{
    return SettingManager::Instance().GameSubChannel();
}

std::int32_t CurActiveNetSetting()
{
    return SettingManager::Instance().CurActiveNetSetting();
}

std::string PlatormIp()
{
    return SettingManager::Instance().PlatormIp();
}

std::int32_t PlatormPort()
{
    return SettingManager::Instance().PlatormPort();
}

struct StateManagerScript {};

Hearth::StateDefine GetCurrentState()
{
    return Hearth::StateManager::Instance().GetCurrentState();
}

Hearth::StateDefine PreviousState()
{
    return Hearth::StateManager::Instance().PreviousState();
}

struct StateTransformScript {};

void TransformState(Hearth::StateDefine state, Hearth::StateTransform::TransformType type, bool isForce,
                    std::shared_ptr<KeyParams> keyParams)
{
    // The adapter gives up its own reference to the bag, so the request takes over the shared
    // ownership without a further copy of the pointer.
    Hearth::StateTransform::Instance().TransformState(state, type, isForce, std::move(keyParams));
}

/// The state with a scene given by asset id; `param` (nil for none) travels with the request.
void TransformStateWithID(Hearth::StateDefine state, std::int32_t sceneAssetID, const Engine::Value& param,
                          Hearth::StateTransform::TransformType type, bool isForce)
{
    // A nil parameter becomes a null pointer, so the callee can tell "no parameter" from a value.
    // The pointer refers to the caller's value and is sure to be valid only during this call;
    // whatever has to outlast it needs its own copy.
    Hearth::StateTransform::Instance().TransformStateWithID(state, sceneAssetID, param.IsNone() ? nullptr : &param,
                                                            type, isForce);
}

Hearth::StateDefine GetNextState()
{
    return Hearth::StateTransform::Instance().GetNextState();
}

struct VeltDefineScript {};

// The layers are read from the instance on each call, not copied at registration, so a script gets
// the number that the instance holds at that moment.
std::int32_t LayerUI()
{
    return VeltDefine::Instance().Layer_UI;
}

std::int32_t LayerPlayer()
{
    return VeltDefine::Instance().Layer_Player;
}

std::int32_t LayerNPC()
{
    return VeltDefine::Instance().Layer_NPC;
}

// Scene extensions: the module names a component's type by its registered name.

const Engine::TypeInfo& ComponentType(const std::string& typeName)
{
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeName);
    const Engine::TypeInfo* component = Engine::TypeRegistry::Instance().Get<Engine::Component>();
    // The null tests come first because `IsA` needs both types: an unknown name gives no `type`,
    // and `component` is null as long as the base class is not registered. The last test turns
    // away names that are registered but are no components, such as "GUtility".
    if (type == nullptr || component == nullptr || !type->IsA(*component)) {
        // A wrong type name raises an error instead of giving nil, because the functions below use
        // nil for a missing node or a component that was not found.
        throw std::invalid_argument("no component type " + typeName);
    }
    return *type;
}

/// The node itself, or the node that carries the component; empty for anything else.
Engine::Handle<Engine::Node> NodeOf(const Engine::Value& nodeOrComponent)
{
    // A value that holds a node handle is answered here even when that handle is empty; the caller
    // then sees an empty node and does not go on to the component test.
    if (auto node = nodeOrComponent.TryGet<Engine::Handle<Engine::Node>>()) {
        return *node;
    }
    // Two conditions: the value holds a component handle, and that handle still refers to a
    // component. `Owner` is called only when both are true.
    if (auto component = nodeOrComponent.TryGet<Engine::Handle<Engine::Component>>(); component && *component) {
        return (*component)->Owner();
    }
    return {};
}

/// The node's component of the type, added when it has none; nil for a missing node.
Engine::Value GetOrAddComponent(Engine::Value nodeOrComponent, std::string typeName)
{
    // Resolved before the node is looked at, so a misspelled type name throws even when the node
    // is missing, and does not hide behind a nil result.
    const Engine::TypeInfo& type = ComponentType(typeName);
    const Engine::Handle<Engine::Node> node = NodeOf(nodeOrComponent);
    if (!node) {
        return {};
    }
    // Searching before adding makes repeated calls return the same component; without this step
    // each call would put another one on the node.
    if (Engine::Handle<Engine::Component> existing = node->GetComponent(type)) {
        return existing;
    }
    return node->AddComponent(type);
}

/// The component of the type on the nearest ancestor, from the parent up (the node itself is not searched); nil
/// when none has one.
Engine::Value FindParent(Engine::Handle<Engine::Node> node, std::string typeName)
{
    // As in `GetOrAddComponent`, an unknown type name throws before the node is tested.
    const Engine::TypeInfo& type = ComponentType(typeName);
    // A missing node starts the loop with an empty handle, so it makes no pass and the result is
    // nil. Take C below B below A, with the component on both A and C: starting from C, the loop
    // visits B, finds nothing, then visits A and returns the one there.
    for (Engine::Handle<Engine::Node> at = node ? node->Parent() : Engine::Handle<Engine::Node>(); at;
         at = at->Parent()) {
        if (Engine::Handle<Engine::Component> found = at->GetComponent(type)) {
            return found;
        }
    }
    return {};
}

/// The script name "DataManager": the preference store, whose settings, sound and quality screens live in the
/// module, and the accounts used on this device.
struct DataManagerScript {};

/// A member call on the one preference store, as a static function that a script can call.
template <auto Member>
struct OnDataManager;

// Matches members that are not const. The member is a template argument, so `Call` is an ordinary
// static function with the member's own result and parameter types: for `SetQualityLevel` it takes
// one `std::int32_t` and returns nothing. A change to a member's signature in the class therefore
// changes the script function too, with no edit here.
template <typename R, typename... A, R (DataManager::*Member)(A...)>
struct OnDataManager<Member> {
    // `Instance()` is evaluated on each call. Forwarding with the member's declared types moves
    // parameters taken by value and passes references on as references.
    static R Call(A... args) { return (DataManager::Instance().*Member)(std::forward<A>(args)...); }
};

// A const member has a different pointer type and does not match the specialisation above, so the
// getters need this one. `isCustomQuality`, true for level 0, is called through here.
template <typename R, typename... A, R (DataManager::*Member)(A...) const>
struct OnDataManager<Member> {
    static R Call(A... args) { return (DataManager::Instance().*Member)(std::forward<A>(args)...); }
};

std::string UserName()
{
    // Returns a copy, whereas the getter hands out a reference into the manager's account data.
    // Through `OnDataManager` the result type would be that reference.
    return DataManager::Instance().UserName();
}

/// The accounts used on this device, most recent first, each as its object with `UserName`. Their passwords stay
/// with the login flow: the account picker needs only the names.
Engine::ValueList UserhistoryList()
{
    Engine::ValueList accounts;
    for (const AccountInfo& account : DataManager::Instance().UserhistoryList()) {
        // Each entry is a new object, so a script that changes its `UserName` leaves the manager's
        // history as it was. With no accounts the loop makes no pass and the script gets an empty
        // list, not nil.
        accounts.push_back(Engine::Value::FromObject(std::make_shared<AccountInfo>(account.UserName, std::nullopt)));
    }
    return accounts;
}

// The manager has two overloads of this name, one for the whole mask and one for a single push id.
// The bare member address would be ambiguous as a template argument, so this adapter selects the
// second. The id is a bit of the mask, not a running number: with a mask of 5, `GetPushSetting` is
// true for 4 (5 & 4 = 4) and false for 2 (5 & 2 = 0).
void SetPushSetting(std::int32_t pushId, bool value)
{
    DataManager::Instance().SetPushSetting(pushId, value);
}

struct BehaviourExtendtionsScript {};

struct ComponentExtensionsScript {};

struct VeltExtensionScript {};

} // namespace

// Each `Add` opens the entry for one script name, and the chained calls attach functions to that
// entry. The quoted names are the contract with the scripts: a C++ function can be renamed freely,
// but a changed string breaks the scripts that use it. Component types are looked up when a script
// calls an extension function, so they have to be registered by then and not before this function
// runs.
void RegisterCoreTypes(Engine::TypeRegistry& types)
{
    types.Add<DebugScript>("Debug")
        .StaticMethod("Log", &Log)
        .StaticMethod("LogWarning", &LogWarning)
        .StaticMethod("LogError", &LogError)
        .StaticMethod("LogFormat", &LogFormat)
        .StaticMethod("LogWarningFormat", &LogWarningFormat)
        .StaticMethod("LogErrorFormat", &LogErrorFormat)
        .StaticMethod("Assert", &Assert);
    types.Add<CrashReporterScript>("CrashReporter").StaticMethod("SetUserId", &SetCrashUserId);
    // Registered with the real class and not an empty struct, because scripts hold bags as values.
    // The functions are static with the bag as first parameter, which is what the colon form of a
    // call supplies.
    types.Add<KeyParams>("KeyParams")
        .StaticMethod("Get", &KeyParams::Get)
        .StaticMethod("Release", &KeyParams::Release)
        .StaticMethod("Item", &Item)
        .StaticMethod("Set", &SetItem)
        .StaticMethod("IsContainsKey", &IsContainsKey)
        .StaticMethod("Dispose", &Dispose)
        .StaticMethod("GetValue", &GetValue);
    types.Add<GUtilityScript>("GUtility")
        .StaticMethod("IsBit", &IsBit)
        .StaticMethod("SetBit", &SetBit)
        .StaticMethod("IsBitLong", &IsBitLong)
        .StaticMethod("SetBitLong", &SetBitLong)
        .StaticMethod("NumberToChinese", &NumberToChinese)
        .StaticMethod("SetIdentityPosition", &SetIdentityPosition)
        .StaticMethod("SetLayer", &SetLayer)
        .StaticMethod("GetUnitStr", &GetUnitStr)
        .StaticMethod("LongToMKB", &LongToMKB)
        .StaticMethod("GetPercentStr", &GetPercentStr)
        .StaticMethod("isNullText", &IsNullText)
        .StaticMethod("IsCotainChinese", &IsCotainChinese)
        .StaticMethod("StrToInt", &StrToInt)
        .StaticMethod("StrToFloat", &StrToFloat)
        .StaticMethod("ParseStringToListInt", &ParseStringToListInt)
        .StaticMethod("GetIntListStr", &GetIntListStr)
        .StaticMethod("CurrentTimeMillis", &CurrentTimeMillis);
    types.Add<XMLToolScript>("XMLTool")
        .StaticMethod("ParseInt", &ParseInt)
        .StaticMethod("ParseFloat", &ParseFloat)
        .StaticMethod("ParseBool", &ParseBool)
        .StaticMethod("ParseLong", &ParseLong);
    // Three of these go through the adapters above; the others are registered straight from
    // `JTime`, since a static function needs no instance.
    types.Add<JTimeScript>("JTime")
        .StaticMethod("deltaTime", &DeltaTime)
        .StaticMethod("RealtimeSinceStartup", &JTime::RealtimeSinceStartup)
        .StaticMethod("RealtimeSinceStartupLong", &JTime::RealtimeSinceStartupLong)
        .StaticMethod("ServerTime_Java", &JTime::ServerTime_Java)
        .StaticMethod("GetTimeStamp", &JTime::GetTimeStamp)
        .StaticMethod("logicTime", &LogicTime)
        .StaticMethod("MapTimeScale", &MapTimeScale);
    // The class is a singleton, yet its methods are registered as static functions, because each
    // adapter fetches the instance itself. Some script names, such as `isGMFloat` and
    // `isInternationalVersion`, differ in case from their adapters; the script's spelling is the
    // one in quotes.
    types.Add<SettingManagerScript>("SettingManager")
        .SingletonAccessor("Instance")
        .StaticMethod("Public", &Public)
        .StaticMethod("GameVersion", &GameVersion)
        .StaticMethod("ResVersion", &ResVersion)
        .StaticMethod("ShowVersion", &ShowVersion)
        .StaticMethod("Language", &Language)
        .StaticMethod("Local", &Local)
        .StaticMethod("IsUseSDKLogin", &IsUseSDKLogin)
        .StaticMethod("isGMFloat", &IsGMFloat)
        .StaticMethod("IsDebugMode", &IsDebugMode)
        .StaticMethod("isInternationalVersion", &IsInternationalVersion)
        .StaticMethod("GameChannel", &GameChannel)
        .StaticMethod("GameSubChannel", &GameSubChannel)
        .StaticMethod("CurActiveNetSetting", &CurActiveNetSetting)
        .StaticMethod("PlatormIp", &PlatormIp)
        .StaticMethod("PlatormPort", &PlatormPort);
    types.Add<StateManagerScript>("Hearth.StateManager")
        .SingletonAccessor("Instance")
        .StaticMethod("GetCurrentState", &GetCurrentState)
        .StaticMethod("PreviousState", &PreviousState)
        .StaticMethod("IsGameState", &Hearth::StateManager::IsGameState);
    // The two ways to request a state differ in what they carry: `TransformState` takes a
    // parameter bag, `TransformStateWithID` a scene asset id and one free value.
    types.Add<StateTransformScript>("Hearth.StateTransform")
        .SingletonAccessor("Instance")
        .StaticMethod("TransformState", &TransformState)
        .StaticMethod("TransformStateWithID", &TransformStateWithID)
        .StaticMethod("GetNextState", &GetNextState)
        .StaticMethod("IsTransform", &Hearth::StateTransform::IsTransform);
    // These are functions, not constants, so a script has to call them to get the number.
    types.Add<VeltDefineScript>("VeltDefine")
        .StaticMethod("Layer_UI", &LayerUI)
        .StaticMethod("Layer_Player", &LayerPlayer)
        .StaticMethod("Layer_NPC", &LayerNPC);
    // `UserName` is the only field registered here; together with the name-only objects from
    // `UserhistoryList` it limits what a script reads of an account to the name. A further field
    // would need the same thought about passwords.
    types.Add<AccountInfo>("AccountInfo").Field("UserName", &AccountInfo::UserName);
    // A member is open to scripts only if it is listed here; `Passward`, `SetPassward` and
    // `SaveLoginAccountData` are not. Most entries use `OnDataManager`. `LanguageSetting` is
    // registered directly because it is a static member: its address is a plain function pointer,
    // which neither specialisation of the template accepts. A new member that is overloaded needs
    // its own adapter, as `SetPushSetting` has.
    types.Add<DataManagerScript>("DataManager")
        .SingletonAccessor("Instance")
        .StaticMethod("UserName", &UserName)
        .StaticMethod("UserhistoryList", &UserhistoryList)
        .StaticMethod("HasUserHistoryAccount", &OnDataManager<&DataManager::HasUserHistoryAccount>::Call)
        .StaticMethod("SaveLoginServerData", &OnDataManager<&DataManager::SaveLoginServerData>::Call)
        .StaticMethod("setting", &OnDataManager<&DataManager::setting>::Call)
        .StaticMethod("SetSetting", &OnDataManager<&DataManager::SetSetting>::Call)
        .StaticMethod("IsOpenBGM", &OnDataManager<&DataManager::IsOpenBGM>::Call)
        .StaticMethod("SetIsOpenBGM", &OnDataManager<&DataManager::SetIsOpenBGM>::Call)
        .StaticMethod("IsOpenSE", &OnDataManager<&DataManager::IsOpenSE>::Call)
        .StaticMethod("SetIsOpenSE", &OnDataManager<&DataManager::SetIsOpenSE>::Call)
        .StaticMethod("MaxLinerBGMVolume", &OnDataManager<&DataManager::MaxLinerBGMVolume>::Call)
        .StaticMethod("SetMaxLinerBGMVolume", &OnDataManager<&DataManager::SetMaxLinerBGMVolume>::Call)
        .StaticMethod("MaxSoundEffectVolume", &OnDataManager<&DataManager::MaxSoundEffectVolume>::Call)
        .StaticMethod("SetMaxSoundEffectVolume", &OnDataManager<&DataManager::SetMaxSoundEffectVolume>::Call)
        .StaticMethod("SaveSoundSetting", &OnDataManager<&DataManager::SaveSoundSetting>::Call)
        .StaticMethod("ReloadSoundSetting", &OnDataManager<&DataManager::ReloadSoundSetting>::Call)
        .StaticMethod("QualityLevel", &OnDataManager<&DataManager::QualityLevel>::Call)
        .StaticMethod("SetQualityLevel", &OnDataManager<&DataManager::SetQualityLevel>::Call)
        .StaticMethod("isCustomQuality", &OnDataManager<&DataManager::isCustomQuality>::Call)
        .StaticMethod("TextureQualitySetting", &OnDataManager<&DataManager::TextureQualitySetting>::Call)
        .StaticMethod("SetTextureQualitySetting", &OnDataManager<&DataManager::SetTextureQualitySetting>::Call)
        .StaticMethod("ResolutionSetting", &OnDataManager<&DataManager::ResolutionSetting>::Call)
        .StaticMethod("SetResolutionSetting", &OnDataManager<&DataManager::SetResolutionSetting>::Call)
        .StaticMethod("FrameRateSetting", &OnDataManager<&DataManager::FrameRateSetting>::Call)
        .StaticMethod("SetFrameRateSetting", &OnDataManager<&DataManager::SetFrameRateSetting>::Call)
        .StaticMethod("DynamicPhyics", &OnDataManager<&DataManager::DynamicPhyics>::Call)
        .StaticMethod("SetDynamicPhyics", &OnDataManager<&DataManager::SetDynamicPhyics>::Call)
        .StaticMethod("RealTimeRelectionSetting", &OnDataManager<&DataManager::RealTimeRelectionSetting>::Call)
        .StaticMethod("SetRealTimeRelectionSetting", &OnDataManager<&DataManager::SetRealTimeRelectionSetting>::Call)
        .StaticMethod("HighVFXEffect", &OnDataManager<&DataManager::HighVFXEffect>::Call)
        .StaticMethod("SetHighVFXEffect", &OnDataManager<&DataManager::SetHighVFXEffect>::Call)
        .StaticMethod("HDRSetting", &OnDataManager<&DataManager::HDRSetting>::Call)
        .StaticMethod("SetHDRSetting", &OnDataManager<&DataManager::SetHDRSetting>::Call)
        .StaticMethod("AntialiasingSetting", &OnDataManager<&DataManager::AntialiasingSetting>::Call)
        .StaticMethod("SetAntialiasingSetting", &OnDataManager<&DataManager::SetAntialiasingSetting>::Call)
        .StaticMethod("TwistSetting", &OnDataManager<&DataManager::TwistSetting>::Call)
        .StaticMethod("SetTwistSetting", &OnDataManager<&DataManager::SetTwistSetting>::Call)
        .StaticMethod("isSupportHDR", &OnDataManager<&DataManager::isSupportHDR>::Call)
        .StaticMethod("isSupportAA", &OnDataManager<&DataManager::isSupportAA>::Call)
        .StaticMethod("SaveQualityData", &OnDataManager<&DataManager::SaveQualityData>::Call)
        .StaticMethod("GetPushSetting", &OnDataManager<&DataManager::GetPushSetting>::Call)
        .StaticMethod("SetPushSetting", &SetPushSetting)
        .StaticMethod("SavePushSetting", &OnDataManager<&DataManager::SavePushSetting>::Call)
        .StaticMethod("LanguageSetting", &DataManager::LanguageSetting)
        .StaticMethod("SetLanguageSetting", &OnDataManager<&DataManager::SetLanguageSetting>::Call)
        .StaticMethod("IsMoveSee", &OnDataManager<&DataManager::IsMoveSee>::Call)
        .StaticMethod("SetIsMoveSee", &OnDataManager<&DataManager::SetIsMoveSee>::Call)
        .StaticMethod("IsAPPReviews", &OnDataManager<&DataManager::IsAPPReviews>::Call)
        .StaticMethod("SetIsAPPReviews", &OnDataManager<&DataManager::SetIsAPPReviews>::Call)
        .StaticMethod("IsTurnBasedSpeedup", &OnDataManager<&DataManager::IsTurnBasedSpeedup>::Call)
        .StaticMethod("SetIsTurnBasedSpeedup", &OnDataManager<&DataManager::SetIsTurnBasedSpeedup>::Call)
        .StaticMethod("IsAutoActiveSkill", &OnDataManager<&DataManager::IsAutoActiveSkill>::Call)
        .StaticMethod("SetIsAutoActiveSkill", &OnDataManager<&DataManager::SetIsAutoActiveSkill>::Call);
    types.Add<BehaviourExtendtionsScript>("BehaviourExtendtions")
        .StaticMethod("GetOrAddComponent", &GetOrAddComponent)
        .StaticMethod("FindParent", &FindParent);
    // The same function serves both script names, since it accepts a node or a component as its
    // first argument.
    types.Add<ComponentExtensionsScript>("ComponentExtensions").StaticMethod("GetOrAddComponent", &GetOrAddComponent);
    types.Add<VeltExtensionScript>("VeltExtension").StaticMethod("TrySetActive", &VeltExtension::TrySetActive);
}
