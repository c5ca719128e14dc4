/*
 * Publishes the screen framework by name, so that scripts can create screens, drive them and read
 * their configuration. `RegisterUITypes` passes one registry through helpers for enumerations,
 * template records, pointer relays and screens, then adds the script names `UIManager`, `UIHelper`
 * and `UIConfigAgent` itself. Script calls largely land in small free functions that turn loose
 * arguments (a number for an enumerator, nil for no screen, a function for a callback) into what
 * the manager or the screen takes. These functions keep no state and fetch the manager singleton
 * at each call. Registration also gives `HotfixMgr` the screen adaptor, which a module load needs
 * before its script classes can be screens.
 */
#include "ui/register_types.h"

#include "assets/hotfix/hotfix_mgr.h"
#include "assets/hotfix/script_callbacks.h"
#include "assets/hotfix/script_routine.h"
#include "core/params/key_params.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "ui/input/pointer_relays.h"
#include "ui/input/ui_event_listener.h"
#include "ui/sample_screens.h"
#include "ui/script_screen.h"
#include "ui/ui_config_agent.h"
#include "ui/ui_config_behaviour.h"
#include "ui/ui_handler.h"
#include "ui/ui_helper.h"
#include "ui/ui_manager.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Each line ties a text name to an enumerator. The text is separate from the C++ identifier:
// renaming the enumerator leaves the registered name as it was, and a new enumerator has no name
// in the registry until it gets a line here.
void RegisterEnums(Engine::TypeRegistry& types)
{
    // The strings repeat the enumerators letter for letter, `UIMessageBoxMutiShot` included.
    // Tidying the spelling of a string changes the name under which the value is known, so data or
    // scripts that use the old name would no longer match.
    types.AddEnum<eUIType>("eUIType")
        .Value("None", eUIType::None)
        .Value("UI_ClickEffect", eUIType::UI_ClickEffect)
        .Value("UIDebugConfig", eUIType::UIDebugConfig)
        .Value("UIMessageBoxMutiShot", eUIType::UIMessageBoxMutiShot)
        .Value("UI_GameConsole", eUIType::UI_GameConsole)
        .Value("MessageBox", eUIType::MessageBox)
        .Value("NetworkWaiting", eUIType::NetworkWaiting)
        .Value("TransitionsFade", eUIType::TransitionsFade)
        .Value("HpValue", eUIType::HpValue)
        .Value("Curtain", eUIType::Curtain)
        .Value("Mission", eUIType::Mission)
        .Value("UICommonDescribe", eUIType::UICommonDescribe)
        .Value("ScrollNotice", eUIType::ScrollNotice)
        .Value("ResourceUpdate", eUIType::ResourceUpdate)
        .Value("Login", eUIType::Login)
        .Value("SelectServer", eUIType::SelectServer)
        .Value("Mail2Player", eUIType::Mail2Player)
        .Value("Announcement", eUIType::Announcement)
        .Value("Main", eUIType::Main)
        .Value("Loading_Battle", eUIType::Loading_Battle)
        .Value("Loading", eUIType::Loading)
        .Value("Battle", eUIType::Battle)
        .Value("SimpleBlackMask", eUIType::SimpleBlackMask)
        .Value("UIBattleSkillShowPanel", eUIType::UIBattleSkillShowPanel)
        .Value("UIBattleCardStage", eUIType::UIBattleCardStage)
        .Value("UIBattleCard", eUIType::UIBattleCard)
        .Value("UISelectTarget", eUIType::UISelectTarget)
        .Value("Dialog", eUIType::Dialog)
        .Value("FullScreenDialog", eUIType::FullScreenDialog)
        .Value("Dialog_OptionItem_01", eUIType::Dialog_OptionItem_01)
        .Value("PlayerInfoPanel", eUIType::PlayerInfoPanel)
        .Value("PlayerChangeNamePanel", eUIType::PlayerChangeNamePanel)
        .Value("InteractButton", eUIType::InteractButton)
        .Value("UI_ActorValueBar", eUIType::UI_ActorValueBar)
        .Value("UI_Guide", eUIType::UI_Guide)
        .Value("UI_NewCustomer", eUIType::UI_NewCustomer)
        .Value("UI_PrepareBattle", eUIType::UI_PrepareBattle)
        .Value("UI_GetNewHero", eUIType::UI_GetNewHero)
        .Value("UI_BlackMask", eUIType::UI_BlackMask)
        .Value("UI_BattleVoiceOver", eUIType::UI_BattleVoiceOver)
        .Value("UI_BattleQuit", eUIType::UI_BattleQuit)
        .Value("UI_NewEnemyBloodBar", eUIType::UI_NewEnemyBloodBar)
        .Value("UI_SimpleStageContext", eUIType::UI_SimpleStageContext)
        .Value("UI_MultiLayerBloodBar", eUIType::UI_MultiLayerBloodBar)
        .Value("UI_RealTimeComment", eUIType::UI_RealTimeComment)
        .Value("UI_TimelineDrag", eUIType::UI_TimelineDrag)
        .Value("UI_GameStartAnimConfirm", eUIType::UI_GameStartAnimConfirm);
    types.AddEnum<e_type_UILayer>("e_type_UILayer")
        .Value("Layer_Low", e_type_UILayer::Layer_Low)
        .Value("Layer_Normal", e_type_UILayer::Layer_Normal)
        .Value("Layer_High", e_type_UILayer::Layer_High)
        .Value("Layer_High_A", e_type_UILayer::Layer_High_A)
        .Value("Layer_High_B", e_type_UILayer::Layer_High_B)
        .Value("Layer_Higher", e_type_UILayer::Layer_Higher)
        .Value("Layer_TopLow", e_type_UILayer::Layer_TopLow)
        .Value("Layer_Top", e_type_UILayer::Layer_Top);
    types.AddEnum<e_type_UIMutexGroup>("e_type_UIMutexGroup")
        .Value("None", e_type_UIMutexGroup::None)
        .Value("Group1", e_type_UIMutexGroup::Group1)
        .Value("Group2", e_type_UIMutexGroup::Group2)
        .Value("Group3", e_type_UIMutexGroup::Group3)
        .Value("AllGroup", e_type_UIMutexGroup::AllGroup);
    types.AddEnum<eUIRequestStatus>("eUIRequestStatus")
        .Value("None", eUIRequestStatus::None)
        .Value("Requesting", eUIRequestStatus::Requesting)
        .Value("RequestDone", eUIRequestStatus::RequestDone);
    types.AddEnum<WindowTypeEnum>("WindowTypeEnum")
        .Value("Window", WindowTypeEnum::Window)
        .Value("FullWindow", WindowTypeEnum::FullWindow);
    types.AddEnum<eHandleType>("eHandleType").Value("HandlerClass", eHandleType::HandlerClass);
    // Ten kinds of configuration value have names here, while the script readers registered under
    // `UIConfigAgent` cover four of them: Int, Float, Bool and String.
    types.AddEnum<ConfigDataTypeEnum>("ConfigDataTypeEnum")
        .Value("Int", ConfigDataTypeEnum::Int)
        .Value("Float", ConfigDataTypeEnum::Float)
        .Value("Bool", ConfigDataTypeEnum::Bool)
        .Value("Color", ConfigDataTypeEnum::Color)
        .Value("AnimationCurve", ConfigDataTypeEnum::AnimationCurve)
        .Value("Vector3", ConfigDataTypeEnum::Vector3)
        .Value("Vector2", ConfigDataTypeEnum::Vector2)
        .Value("Rect", ConfigDataTypeEnum::Rect)
        .Value("String", ConfigDataTypeEnum::String)
        .Value("Long", ConfigDataTypeEnum::Long);
}

// Describes the data that a screen template carries, field by field through member pointers, so
// that a value is reached by its text name. A member left out of these lists stays unknown to the
// registry, even though the C++ code can use it.
void RegisterTemplate(Engine::TypeRegistry& types)
{
    types.Add<ConfigCurve>("ConfigCurve").Field("keys", &ConfigCurve::keys);
    // The third field is registered as `canBeNull` while the member is `mCanBeNull`. By-name
    // access goes by the text, so the member may be renamed freely but the string may not.
    types.Add<UIBindObject>("UIBindObject")
        .Field("tag", &UIBindObject::tag)
        .Field("path", &UIBindObject::path)
        .Field("canBeNull", &UIBindObject::mCanBeNull);
    types.Add<UIConfigElement>("UIConfigElement")
        .Field("cfgKey", &UIConfigElement::cfgKey)
        .Field("type", &UIConfigElement::type)
        .Field("rawValue", &UIConfigElement::rawValue);
    // The second template argument names the base type, here `Engine::Component`; the plain
    // records above have none. The strings follow the members' mixed capitals (`UILayer`,
    // `windowType`), and a change of case makes a different name.
    types.Add<UIConfigBehaviour, Engine::Component>("UIConfigBehaviour")
        .Field("handleType", &UIConfigBehaviour::handleType)
        .Field("UILayer", &UIConfigBehaviour::UILayer)
        .Field("windowType", &UIConfigBehaviour::windowType)
        .Field("IsMutex", &UIConfigBehaviour::IsMutex)
        .Field("MutexGroup", &UIConfigBehaviour::MutexGroup)
        .Field("UIMutexGroupLayer", &UIConfigBehaviour::UIMutexGroupLayer)
        .Field("handleName", &UIConfigBehaviour::handleName)
        .Field("bindObjectList", &UIConfigBehaviour::bindObjectList)
        .Field("dynamicObjectList", &UIConfigBehaviour::dynamicObjectList)
        .Field("configList", &UIConfigBehaviour::configList)
        .Field("dynamicConfigList", &UIConfigBehaviour::dynamicConfigList)
        .Field("bgSEId", &UIConfigBehaviour::bgSEId)
        .Field("isSetMaskCollider", &UIConfigBehaviour::isSetMaskCollider)
        .Field("MaskColor", &UIConfigBehaviour::MaskColor);
    types.Add<UIRoot, Engine::Component>("UIRoot")
        .Field("mRootCanvasTrans", &UIRoot::mRootCanvasTrans)
        .Field("mUICamera", &UIRoot::mUICamera);
}

// A pointer-event relay's events, listened to by script functions on the relay (`relay:AddListener("onPointerClick",
// f)`); the same function is the same listener.

UIEventListener::Slot& RelayEvent(UIEventListener& relay, const std::string& eventName)
{
    // This array and `kNames` run in parallel: the pointer at index i belongs to the name at index
    // i, so a new event goes to the same place in both. For "onDrag" the search stops at i = 6 and
    // returns `*events[6]`, which is `relay.onDrag`.
    UIEventListener::Slot* const events[] = {
        &relay.onPointerClick,
        &relay.onPointerDown,
        &relay.onPointerUp,
        &relay.onPointerEnter,
        &relay.onPointerExit,
        &relay.onBeginDrag,
        &relay.onDrag,
        &relay.onEndDrag,
        &relay.onDrop,
        &relay.onScroll,
        &relay.onInitializePotentialDrag,
    };
    // The names are the same for every relay and so can be static, whereas the pointers above lead
    // into the relay that was passed and have to be gathered anew at each call.
    static constexpr std::string_view kNames[] = {
        "onPointerClick",
        "onPointerDown",
        "onPointerUp",
        "onPointerEnter",
        "onPointerExit",
        "onBeginDrag",
        "onDrag",
        "onEndDrag",
        "onDrop",
        "onScroll",
        "onInitializePotentialDrag",
    };
    // The bound is the number of names, eleven, and it also indexes `events`. A name added without
    // its pointer would make the last step read past the end of that array.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == eventName) {
            return *events[i];
        }
    }
    // The comparison is exact, case included, so "OnDrag" or an empty name ends here. Throwing
    // keeps a misspelt event from becoming a listener that silently hears nothing.
    throw std::invalid_argument("UIEventListener has no event " + eventName);
}

// Wraps a script function as a delegate that takes the node and the event data. Adding and
// removing both build their delegate here, with the same argument types, because a removal has to
// produce a delegate equal to the one that was added.
UIEventListener::PointerEventDelegate RelayListener(const Engine::Value& listener, std::string_view call)
{
    return ScriptCallbacks::ToListener<Engine::Handle<Engine::Node>, Engine::PointerEventData*>(listener, call);
}

// The relay is the first parameter because this is registered as a static method:
// `relay:AddListener(name, f)` in a script passes the relay ahead of the other two. An unknown
// event name throws before anything is added.
void AddRelayListener(Engine::Handle<UIEventListener> relay, std::string eventName, Engine::Value listener)
{
    RelayEvent(*relay, eventName).Add(RelayListener(listener, "UIEventListener.AddListener"));
}

// No delegate is remembered from the time of adding. A new one is built from the same script
// function and `Remove` finds its equal, so a script has to keep the function itself: a second
// closure with the same body is another function.
void RemoveRelayListener(Engine::Handle<UIEventListener> relay, std::string eventName, Engine::Value listener)
{
    RelayEvent(*relay, eventName).Remove(RelayListener(listener, "UIEventListener.RemoveListener"));
}

// Describes the components that receive pointer input. `UIEventListener::Get` is bound directly,
// while the two listener calls go through the free functions above, since an event is chosen by
// text and the listener arrives as a script value.
void RegisterRelays(Engine::TypeRegistry& types)
{
    types.Add<UIEventListener, Engine::Component>("UIEventListener")
        .StaticMethod("Get", &UIEventListener::Get)
        .StaticMethod("AddListener", &AddRelayListener)
        .StaticMethod("RemoveListener", &RemoveRelayListener);
    types.Add<PopupTouchOnListen, Engine::Component>("PopupTouchOnListen")
        .Field("camera_view", &PopupTouchOnListen::camera_view)
        .Field("is_openTouchCheck", &PopupTouchOnListen::is_openTouchCheck)
        .Field("touchCheck_area", &PopupTouchOnListen::touchCheck_area)
        .Field("area_cell_count", &PopupTouchOnListen::area_cell_count)
        .Field("last_select_index", &PopupTouchOnListen::last_select_index);
    types.Add<RayCastArea, Engine::Graphic>("RayCastArea");
    types.Add<SceneNodeClickEvent, Engine::Component>("SceneNodeClickEvent")
        .Field("system", &SceneNodeClickEvent::system);
}

/// A script's created-callback: it receives the new screen; none makes no callback.
UIManager::CreatedCallback ScriptCreated(const Engine::Value& callback, std::string_view call)
{
    return ScriptCallbacks::ToCallback<const UIHandler::Ptr&>(callback, call);
}

/// A screen argument that may be none.
UIHandler::Ptr ScreenOrNone(const Engine::Value& screen, std::string_view call)
{
    // None is tested first because it is a valid answer, meaning no screen. Whatever remains must
    // hold a screen: a number passed by mistake throws with the name of the call and the kind of
    // the value, instead of passing for an absent screen.
    if (screen.IsNone()) {
        return nullptr;
    }
    const auto handler = screen.TryGet<UIHandler::Ptr>();
    if (!handler) {
        throw Engine::BadValueAccess(std::string(call) + " takes a screen, given " +
                                     Engine::Value::KindName(screen.GetKind()));
    }
    return *handler;
}

// Backs `CreateUI(type)` with the type alone. Types cross from scripts as plain integers and the
// cast checks nothing, so a number without an enumerator reaches the manager unchanged.
bool ScriptCreateHidden(std::int32_t type)
{
    return UIManager::Instance().CreateUI(static_cast<eUIType>(type));
}

/// `CreateUI(type, callback)` creates the screen hidden; `CreateUI(type, show)` shows it when `show` is true.
bool ScriptCreateUI(std::int32_t type, const Engine::Value& callbackOrShow)
{
    // The condition asks whether a boolean was given, not whether it is true. `CreateUI(type,
    // false)` therefore takes this branch as well, with `*show` false, and does not fall through
    // to be read as a callback.
    if (const auto show = callbackOrShow.TryGet<bool>()) {
        return UIManager::Instance().CreateUI(static_cast<eUIType>(type), nullptr, {}, *show, {});
    }
    // What is not a boolean has to be a function or nil. `CreateUI(type, nil)` arrives here and
    // creates the screen without a callback.
    return UIManager::Instance().CreateUI(static_cast<eUIType>(type), ScriptCreated(callbackOrShow, "CreateUI"));
}

// Parent and callback are taken as raw values because each may be nil on its own: a nil parent
// becomes a null pointer, so a script can give a callback without a parent or a parent without a
// callback.
bool ScriptCreateChildUI(std::int32_t type, const Engine::Value& parent, const Engine::Value& callback)
{
    return UIManager::Instance().CreateUI(static_cast<eUIType>(type), ScreenOrNone(parent, "CreateUI"),
                                          ScriptCreated(callback, "CreateUI"));
}

bool ScriptCreateAndShow(std::int32_t type)
{
    return UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(type));
}

// Here the second argument is a callback or nil and is not tested for a boolean as in
// `ScriptCreateUI`, since the name of the call already settles that the screen is shown.
bool ScriptCreateAndShowUI(std::int32_t type, const Engine::Value& callback)
{
    return UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(type),
                                                 ScriptCreated(callback, "CreateAndShowUI"));
}

// Both conversions name `CreateAndShowUI`, the name the script used, and not this function's own,
// so that an exception points to the script's call.
bool ScriptCreateAndShowChildUI(std::int32_t type, const Engine::Value& parent, const Engine::Value& callback)
{
    return UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(type), ScreenOrNone(parent, "CreateAndShowUI"),
                                                 ScriptCreated(callback, "CreateAndShowUI"));
}

// Takes the number that a screen returns from `sequenceId`. It is not a screen type and is not
// cast to one, so the two kinds of number must not be mixed up, though both are plain integers to
// a script.
UIHandler::Ptr ScriptGetUIBySeqId(std::int32_t sequenceId)
{
    return UIManager::Instance().GetUIBySeqId(sequenceId);
}

/// False for nil, which the manager logs as a missing screen.
bool ScriptIsUIExist(const Engine::Value& screen)
{
    // `get()` is taken from a temporary pointer, which lives until the end of the full expression
    // and so outlasts the call. Storing the raw pointer in a variable first would lose that
    // guarantee.
    return UIManager::Instance().IsUIExist(ScreenOrNone(screen, "IsUIExist").get());
}

void ScriptShowUI(std::int32_t type)
{
    UIManager::Instance().ShowUI(static_cast<eUIType>(type));
}

void ScriptHideUI(std::int32_t type)
{
    UIManager::Instance().HideUI(static_cast<eUIType>(type));
}

/// `CloseAllUI(type)` closes every screen of that type; `CloseAllUI(keep)` every top-level screen but `keep`.
void ScriptCloseAllUI(const Engine::Value& typeOrKeep)
{
    // An integer means a type; anything else must be a screen or nil, where nil becomes a null
    // `keep`. The early return is needed: without it the integer would go on to `ScreenOrNone`,
    // which refuses it with an exception.
    if (const auto type = typeOrKeep.TryGet<std::int32_t>()) {
        UIManager::Instance().CloseAllUI(static_cast<eUIType>(*type));
        return;
    }
    UIManager::Instance().CloseAllUI(ScreenOrNone(typeOrKeep, "CloseAllUI"));
}

// Takes the screen to spare, or nil for none. Unlike `CloseAllUI` it has no form by type, so a
// number given here throws.
void ScriptHideAllUI(const Engine::Value& keep)
{
    UIManager::Instance().HideAllUI(ScreenOrNone(keep, "HideAllUI"));
}

void ScriptRestoreHideAllUI()
{
    UIManager::Instance().RestoreHideAllUI();
}

// The parameter is a screen pointer and not a raw value, so the registry converts the script's
// argument and `ScreenOrNone` plays no part. The pointer goes to the manager without a null check
// here.
void ScriptSetUIToTop(const UIHandler::Ptr& screen)
{
    UIManager::Instance().SetUIToTop(screen);
}

void ScriptSortUI()
{
    UIManager::Instance().SortUI();
}

bool ScriptIsFadeInOutPlaying()
{
    return UIManager::Instance().IsFadeInOutPlaying();
}

glm::vec2 ScriptUIScreenSize()
{
    return UIManager::Instance().UIScreenSize();
}

std::shared_ptr<UIHandler> ScriptGetUI(std::int32_t type)
{
    return UIManager::Instance().GetUI(static_cast<eUIType>(type));
}

void ScriptCloseUI(std::int32_t type)
{
    UIManager::Instance().CloseUI(static_cast<eUIType>(type));
}

// Sends the message with an empty value as its data; the three-argument form below passes on the
// script's own value. In both, the sender goes to the manager as received.
void ScriptSendUIMessage(std::shared_ptr<UIHandler> sender, std::int32_t messageId)
{
    UIManager::Instance().SendUIMessage(sender, messageId, {});
}

void ScriptSendUIMessageWithData(std::shared_ptr<UIHandler> sender, std::int32_t messageId, const Engine::Value& data)
{
    UIManager::Instance().SendUIMessage(sender, messageId, data);
}

/// The screen that a screen call called through its type is made on: nil is refused, naming the call.
UIHandler& OnScreen(const UIHandler::Ptr& screen, std::string_view call)
{
    // Functions registered as static methods receive the screen as an ordinary first argument, so
    // nil can get this far and has to be stopped before the dereference. The returned reference
    // does not own the screen: it holds only as long as the caller's pointer does, which is enough
    // for the single call made on it.
    if (screen == nullptr) {
        throw std::invalid_argument(std::string(call) + " is called on a screen, given nil");
    }
    return *screen;
}

/// The bound object of the tag, or nil when the screen binds none under it.
Engine::Value ScriptGetBindObject(const UIHandler::Ptr& screen, const std::string& tag)
{
    // An empty handle is turned into an empty value on purpose, so that a script can compare the
    // result with nil and need not ask a handle whether it leads anywhere.
    const Engine::Handle<Engine::Node> node = OnScreen(screen, "GetBindObject").GetBindObject(tag);
    return node ? Engine::Value(node) : Engine::Value();
}

/// Runs a script function as a routine on the screen: it ends when the screen is hidden or closed.
std::uint64_t ScriptStartRoutine(const UIHandler::Ptr& screen, const Engine::Value& function)
{
    // The routine is built on the script state that `HotfixMgr` holds at the time of the call. The
    // number returned is the one that `StopRoutine` expects, so a script that may want to end the
    // routine early has to keep it.
    return OnScreen(screen, "StartRoutine").StartRoutine(ScriptRoutine(HotfixMgr::Instance().State(), function));
}

// The id is handed to the screen given first, so it should be one that `StartRoutine` returned for
// that same screen.
void ScriptStopRoutine(const UIHandler::Ptr& screen, std::uint64_t id)
{
    OnScreen(screen, "StopRoutine").StopRoutine(id);
}

// Leaves the choice of parent node to the screen. This function and the next share the script name
// `AddUIItem` and differ by one argument; they are separate functions because a pointer to a
// member carries no default arguments.
UIHandler::Ptr ScriptAddUIItem(const UIHandler::Ptr& screen, std::int32_t assetId)
{
    return OnScreen(screen, "AddUIItem").AddUIItem(assetId);
}

UIHandler::Ptr ScriptAddUIItemUnder(const UIHandler::Ptr& screen, std::int32_t assetId,
                                    Engine::Handle<Engine::Node> parent)
{
    return OnScreen(screen, "AddUIItem").AddUIItem(assetId, parent);
}

UIHandler::Ptr ScriptGetUIHandlerByTag(const UIHandler::Ptr& screen, const std::string& tag)
{
    return OnScreen(screen, "GetUIHandlerByTag").GetUIHandlerByTag(tag);
}

/// What scripts reach of a screen: the screen model's operations and, for `self:Base(name, ...)`, its own hooks.
void RegisterScreens(Engine::TypeRegistry& types)
{
    // `Method` binds a member of `UIHandler`, and `StaticMethod` a free function above that takes
    // the screen first; a script writes `screen:Name(...)` for either. The free functions serve
    // where an argument or result needs converting. `AddEventListener` leads to the member
    // `AddScriptEventListener`, so a search for the script name does not find the C++ method.
    types.Add<UIHandler>("UIHandler")
        .Method("Show", &UIHandler::Show)
        .Method("Hide", &UIHandler::Hide)
        .Method("Close", &UIHandler::Close)
        .Method("SetDirty", &UIHandler::SetDirty)
        .Method("SetAutoDestroy", &UIHandler::SetAutoDestroy)
        .Method("SelfUIType", &UIHandler::SelfUIType)
        .Method("sequenceId", &UIHandler::sequenceId)
        .Method("Priority", &UIHandler::Priority)
        .Method("SetPriority", &UIHandler::SetPriority)
        .Method("IsShow", &UIHandler::IsShow)
        .Method("IsClose", &UIHandler::IsClose)
        .Method("IsInnerUI", &UIHandler::IsInnerUI)
        .Method("IsVisible", &UIHandler::IsVisible)
        .Method("GetUIObject", &UIHandler::GetUIObject)
        .StaticMethod("GetBindObject", &ScriptGetBindObject)
        .Method("IsBindObjectExist", &UIHandler::IsBindObjectExist)
        .Method("SetMaskCollider", &UIHandler::SetMaskCollider)
        .Method("OnInit", &UIHandler::OnInit)
        .Method("OnAutoInit", &UIHandler::OnAutoInit)
        .Method("OnShow", &UIHandler::OnShow)
        .Method("OnHide", &UIHandler::OnHide)
        .Method("OnClose", &UIHandler::OnClose)
        .Method("OnUpdate", &UIHandler::OnUpdate)
        .Method("OnLateUpdate", &UIHandler::OnLateUpdate)
        .Method("OnDirtyUpdate", &UIHandler::OnDirtyUpdate)
        .Method("OnClickBtn", &UIHandler::OnClickBtn)
        .Method("OnCull", &UIHandler::OnCull)
        .Method("OnCullRevert", &UIHandler::OnCullRevert)
        .Method("SetUIData", &UIHandler::SetUIData)
        .Method("InitUIData", &UIHandler::InitUIData)
        .Method("MessageReceive", &UIHandler::MessageReceive)
        .Method("AddEventListener", &UIHandler::AddScriptEventListener)
        .Method("RemoveAllEventListeners", &UIHandler::RemoveAllEventListeners)
        .Method("AddUIData", &UIHandler::AddUIData)
        .Method("GetUIData", &UIHandler::GetUIData)
        .Method("AddObjectData", &UIHandler::AddObjectData)
        .Method("GetObjectData", &UIHandler::GetObjectData)
        .StaticMethod("AddUIItem", &ScriptAddUIItem)
        .StaticMethod("AddUIItem", &ScriptAddUIItemUnder)
        .StaticMethod("GetUIHandlerByTag", &ScriptGetUIHandlerByTag)
        .StaticMethod("StartRoutine", &ScriptStartRoutine)
        .StaticMethod("StopRoutine", &ScriptStopRoutine);
    // The bag that `InitUIData` hands a screen.
    types.Add<UIHandlerClassInheritanceAdaptor::Adaptor, UIHandler>("UIHandlerClassInheritanceAdaptor.Adaptor");
    // Naming `UIHandler` as the base connects these classes to the operations described above,
    // which is why their own entries list none. A class registered without it would be a type of
    // its own to the registry.
    types.Add<UILuaHandler, UIHandler>("UILuaHandler");
    types.Add<UITempter, UIHandler>("UITempter");
    types.Add<UISampleHandler, UIHandler>("UISampleHandler");
    types.Add<UIGameConsole, UIHandler>("UIGameConsole");
    // Script classes become screens through the adaptor that the host registers at each module load.
    HotfixMgr::Instance().SetScreenAdaptor(
        [](ScriptAdaptors& adaptors) { UIHandlerClassInheritanceAdaptor::Register(adaptors); });
}

// An empty type that only carries the script name "UIManager". The functions registered on it do
// not use an object of it: they go to the real manager through `UIManager::Instance()`.
struct UIManagerScript {};

/// The script name "UIHelper": the openers of the module's own screens that the module itself uses.
struct UIHelperScript {};

// All three parameters are plain integers, so a swapped pair still compiles and runs. The order is
// jump stage, jump chapter, selected stage, the same in the script's call and in the C++ one.
void ScriptShowUIChapter(std::int32_t jumpStageId, std::int32_t jumpChapterId, std::int32_t selectedStageId)
{
    UIHelper::ShowUIChapter(jumpStageId, jumpChapterId, selectedStageId);
}

void ScriptShowUIChapterComment(std::int32_t chapterId)
{
    UIHelper::ShowUIChapterComment(chapterId);
}

// A screen's template configuration, read by key with the screen first (`UIConfigAgent.GetInt(self, "Speed", 1)`).

bool IsContainsConfig(std::shared_ptr<UIHandler> screen, std::string key)
{
    // Either the screen or its agent may be absent, and both cases answer false. The agent pointer
    // is only borrowed from the screen, which the `screen` parameter keeps alive during the call.
    const UIConfigAgent* agent = screen != nullptr ? screen->GetConfigAgent() : nullptr;
    return agent != nullptr && agent->isContainsConfig(key);
}

// Unlike the calls that go through `OnScreen`, the readers do not throw on a null screen but fall
// back: with no screen and a default of 1 the result is 1. With a screen, the default is passed
// along to `GetConfigKey`.
std::int32_t GetConfigInt(std::shared_ptr<UIHandler> screen, std::string key, std::int32_t defaultValue)
{
    return screen != nullptr ? screen->GetConfigKey<std::int32_t>(key, defaultValue) : defaultValue;
}

float GetConfigFloat(std::shared_ptr<UIHandler> screen, std::string key, float defaultValue)
{
    return screen != nullptr ? screen->GetConfigKey<float>(key, defaultValue) : defaultValue;
}

// A false result may be a configured false or the default handed back. Where the difference
// matters, a script asks `isContainsConfig` first.
bool GetConfigBool(std::shared_ptr<UIHandler> screen, std::string key, bool defaultValue)
{
    return screen != nullptr ? screen->GetConfigKey<bool>(key, defaultValue) : defaultValue;
}

// Only one side of the conditional is evaluated, so the move happens only when there is a screen,
// and the other side still returns the default intact.
std::string GetConfigString(std::shared_ptr<UIHandler> screen, std::string key, std::string defaultValue)
{
    return screen != nullptr ? screen->GetConfigKey<std::string>(key, std::move(defaultValue)) : defaultValue;
}

} // namespace

// `UIHandler` is described through this function, and `RegisterUIUtilityTypes` names it as the
// base of further screens. A new group of types gets its own helper and a call here; without the
// call it is never described.
void RegisterUITypes(Engine::TypeRegistry& types)
{
    // The module knows the screens' skeletal 2D art, with its grey mode, by this name.
    types.AddAlias("QuillSkeletonGraphic", "SkeletonGraphic");
    RegisterEnums(types);
    RegisterTemplate(types);
    RegisterRelays(types);
    RegisterScreens(types);
    // Entries that share a name differ in their number of arguments: one, two and three for
    // `CreateUI` and `CreateAndShowUI`, two and three for `SendUIMessage`. That is why
    // `ScriptCreateUI` itself tells a callback from a boolean: a separate function for each would
    // have the same argument count.
    types.Add<UIManagerScript>("UIManager")
        .SingletonAccessor("Instance")
        .StaticMethod("CreateUI", &ScriptCreateHidden)
        .StaticMethod("CreateUI", &ScriptCreateUI)
        .StaticMethod("CreateUI", &ScriptCreateChildUI)
        .StaticMethod("CreateAndShowUI", &ScriptCreateAndShow)
        .StaticMethod("CreateAndShowUI", &ScriptCreateAndShowUI)
        .StaticMethod("CreateAndShowUI", &ScriptCreateAndShowChildUI)
        .StaticMethod("GetUI", &ScriptGetUI)
        .StaticMethod("GetUIBySeqId", &ScriptGetUIBySeqId)
        .StaticMethod("IsUIExist", &ScriptIsUIExist)
        .StaticMethod("ShowUI", &ScriptShowUI)
        .StaticMethod("HideUI", &ScriptHideUI)
        .StaticMethod("CloseUI", &ScriptCloseUI)
        .StaticMethod("CloseAllUI", &ScriptCloseAllUI)
        .StaticMethod("HideAllUI", &ScriptHideAllUI)
        .StaticMethod("RestoreHideAllUI", &ScriptRestoreHideAllUI)
        .StaticMethod("SetUIToTop", &ScriptSetUIToTop)
        .StaticMethod("SortUI", &ScriptSortUI)
        .StaticMethod("SendUIMessage", &ScriptSendUIMessage)
        .StaticMethod("SendUIMessage", &ScriptSendUIMessageWithData)
        .StaticMethod("IsFadeInOutPlaying", &ScriptIsFadeInOutPlaying)
        .StaticMethod("UIScreenSize", &ScriptUIScreenSize);
    // Two of these openers are bound directly to the C++ functions, and the two for chapters
    // through the wrappers above, which fix the arguments a script has to give.
    types.Add<UIHelperScript>("UIHelper")
        .StaticMethod("ShowShop", &UIHelper::ShowShop)
        .StaticMethod("ShowUICardSelectMain", &UIHelper::ShowUICardSelectMain)
        .StaticMethod("ShowUIChapter", &ScriptShowUIChapter)
        .StaticMethod("ShowUIChapterComment", &ScriptShowUIChapterComment);
    // The functions take a screen and not an agent, so a script reads configuration without ever
    // fetching the agent. The kind is part of the name because a script cannot pick the template
    // argument of `GetConfigKey`.
    types.Add<UIConfigAgent>("UIConfigAgent")
        .StaticMethod("isContainsConfig", &IsContainsConfig)
        .StaticMethod("GetInt", &GetConfigInt)
        .StaticMethod("GetFloat", &GetConfigFloat)
        .StaticMethod("GetBool", &GetConfigBool)
        .StaticMethod("GetString", &GetConfigString);
}
