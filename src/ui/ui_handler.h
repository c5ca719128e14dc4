#pragma once

#include "core/event/event_manager.h"
#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/base/signal.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"
#include "ui/ui_bind_object_agent.h"
#include "ui/ui_config_agent.h"
#include "ui/ui_sorter.h"
#include "ui/ui_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KeyParams;
class UI3DModel;
class UIConfigBehaviour;

namespace Engine {
class Button;
class Canvas;
class PointerEventData;
class RectTransform;
} // namespace Engine

/// The base of every screen and of every screen part with logic of its own, bound to one instance of a screen
/// template. Screens are held by shared ownership: the manager keeps top-level and child screens from creation to
/// `Close`, a parent keeps its children, and the template component keeps its handler until the instance is
/// destroyed at the frame's end, so a screen may close itself inside its own hooks and be read afterwards.
/// Hooks run through a guard: an exception out of one is logged and the framework goes on.
class UIHandler : public std::enable_shared_from_this<UIHandler> {
public:
    static constexpr std::int32_t State_Init = 1;
    static constexpr std::int32_t State_Show = 2;
    static constexpr std::int32_t State_HideInParent = 4;
    static constexpr std::int32_t State_InnerUI = 8;
    static constexpr std::int32_t State_Close = 16;
    static constexpr std::int32_t State_HideScene3DModel = 32;
    static constexpr std::int32_t State_DontDestroyOnStateTransform = 64;
    static constexpr std::int32_t State_HideWhenGotoBattle = 128;

    /// One canvas of the screen as the sort pass sees it: its order when first seen, and whether the pass may move it.
    struct SortUIInfo {
        Engine::Handle<Engine::Canvas> TargetCanvas;
        std::int32_t TargetSortOrder = 0;
        bool CanChangeSortSorder = true;
    };

    /// A pointer-event handler: the object and the event's record (null for the deactivation call of `RegisterUp`).
    using PointerEventDelegate = Engine::Delegate<void(Engine::Handle<Engine::Node>, Engine::PointerEventData*)>;
    using Ptr = std::shared_ptr<UIHandler>;

    UIHandler();
    UIHandler(const UIHandler&) = delete;
    UIHandler& operator=(const UIHandler&) = delete;
    virtual ~UIHandler();

    // Lifecycle.

    /// Binds the handler to its template instance (`behaviour` defaults to the root's template component), sets up
    /// the template's inner screens, joins `parent` and binds the bind list. The screen is left hidden. False, with
    /// a log, when already initialised or given no root or template component.
    bool InitUI(std::int32_t type, Engine::Handle<Engine::Node> uiObject, const Ptr& parent,
                Engine::Handle<UIConfigBehaviour> behaviour);
    /// `OnAutoInit`, then `OnInit`.
    void OnInitImpl();

    /// Shows the screen unless a mutex group holds another (it then waits in the group and shows on its turn);
    /// children hidden with it show again. True when shown.
    virtual bool Show();
    /// Hides the screen and its shown child screens; false when it was not shown.
    virtual bool Hide();
    /// Closes the screen and its children and destroys its objects; a second close only warns and gives false.
    virtual bool Close();
    /// Counts hide requests: the screen shows again only when every hider has released it.
    void SignalShowOrHide(bool show);
    void RecordVisibleAndHide();
    void RecoverVisibleFromRecord();
    /// Shows or hides the screen as its parent is; false without a parent.
    bool FollowParentUIVisible();

    /// The per-frame update: the dirty hook, `OnUpdate`, the children (last first), then the auto-close countdown.
    /// A hidden screen is updated unless it asks not to be or its root screen hides on state changes.
    void Update(float dt);
    /// `OnLateUpdate` here, then on each direct child, last first.
    virtual void LateUpdate(float dt);

    /// The next update calls `OnDirtyUpdate` once.
    void SetDirty() { mIsDirty = true; }

    /// Closes the screen after that many milliseconds of updates; 0 or less changes nothing.
    void SetAutoDestroy(std::int32_t milliseconds);
    void HideScene3DModel();

    // Hooks. Screens override these; the framework calls them in the documented order.

    virtual void OnCull() {}

    virtual void OnCullRevert() {}

    virtual void SetUIData(const Engine::ValueList& /*data*/) {}

    virtual void InitUIData(const std::shared_ptr<KeyParams>& /*params*/) {}

    virtual void OnChildHide(const Ptr& child);
    virtual void OnChildClose(const Ptr& child);

    virtual void OnInit() {}

    virtual void OnAutoInit() {}

    virtual void OnShow() {}

    /// Base: `OnHideEvent`, then the screen's mutex groups show their next screen.
    virtual void OnHide();

    virtual void OnUpdate() {}

    virtual void OnDirtyUpdate() {}

    virtual void OnLateUpdate() {}

    /// Base: `OnCloseEvent`, then the screen's mutex groups show their next screen.
    virtual void OnClose();

    /// Once, before the first frame in which the template component is active.
    virtual void OnStart() {}

    virtual void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node);
    virtual void OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    virtual void OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    virtual void OnDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);

    /// Whether the screen took the back key.
    virtual bool OnKeyPressEscape() { return false; }

    virtual void MessageReceive(const Ptr& /*sender*/, std::int32_t /*messageId*/, const Engine::Value& /*data*/) {}

    // State.

    std::int32_t State() const { return state; }

    bool IsInit() const { return HasState(State_Init); }

    bool IsShow() const { return HasState(State_Show); }

    bool IsHideInParent() const { return HasState(State_HideInParent); }

    bool IsInnerUI() const { return HasState(State_InnerUI); }

    bool IsClose() const { return HasState(State_Close); }

    bool IsHideScene3DModel() const { return HasState(State_HideScene3DModel); }

    /// Read from the topmost ancestor; written on this screen.
    bool IsDontDestroyOnStateTransform() const { return RootHasState(State_DontDestroyOnStateTransform); }

    void SetDontDestroyOnStateTransform(bool on) { SetState(State_DontDestroyOnStateTransform, on); }

    /// Read from the topmost ancestor; written on this screen.
    bool IsHideWhenGotoBattle() const { return RootHasState(State_HideWhenGotoBattle); }

    void SetHideWhenGotoBattle(bool on) { SetState(State_HideWhenGotoBattle, on); }

    bool HasState(std::int32_t bit) const { return (state & bit) != 0; }

    void SetState(std::int32_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); }

    // Queries.

    Engine::Handle<Engine::Node> GetUIObject() const { return mUIObject; }

    void SetUIObject(Engine::Handle<Engine::Node> node) { mUIObject = node; }

    /// The root object exists and is active in the hierarchy.
    bool IsVisible() const;
    Engine::Handle<Engine::RectTransform> SelfRectTrans();

    std::int32_t SelfUIType() const { return mUIType; }

    std::int32_t sequenceId() const { return mSequenceId; }

    std::int32_t Priority() const { return priority; }

    void SetPriority(std::int32_t value) { priority = value; }

    eUIRequestStatus RequestStatus() const { return reqStatus; }

    void SetRequestStatus(eUIRequestStatus status) { reqStatus = status; }

    Ptr ParentHandler() const { return parentHandler.lock(); }

    /// The nearest screen that is not inner, walking up from this one.
    Ptr GetRootUI();

    bool CanAutoSortOrder() const { return mCanAutoSortOrder; }

    void SetCanAutoSortOrder(bool value) { mCanAutoSortOrder = value; }

    /// The sorting order of the root object's canvas, -1 without one.
    std::int32_t CanvasSortOrder() const;

    /// Whether the nearest template component above `node` (skipping `behaviour`) is this screen's.
    bool IsChildUI(Engine::Handle<Engine::Node> node, Engine::Handle<UIConfigBehaviour> behaviour) const;

    bool IsFullScreen() const { return isFullSceen; }

    bool IsOnHidePool() const { return isOnHidePool; }

    Engine::Handle<UIConfigBehaviour> ConfigBehaviour() const { return uiConfigBehaviour; }

    /// Child and inner screens in the order added.
    const std::vector<Ptr>& ChildUIList() const { return mChildUIList; }

    // Children.

    void AddChildUI(const Ptr& child, bool inner);
    void RemoveChildUI(const Ptr& child);
    /// Instantiates the template of `assetId` as an inner screen under `parent` (this screen's root when empty).
    /// None when there is no template or it yields no handler; the instance is then destroyed.
    Ptr AddUIItem(std::int32_t assetId, Engine::Handle<Engine::Node> parent = {});

    template <typename T>
    std::shared_ptr<T> AddUIItem(std::int32_t assetId, Engine::Handle<Engine::Node> parent = {})
    {
        return std::dynamic_pointer_cast<T>(AddUIItem(assetId, parent));
    }

    /// A copy of this inner screen under `parent`, as a sibling under the same parent screen; none for a screen
    /// that is not inner (the copy is destroyed when it yields no handler).
    Ptr CloneUIHandler(Engine::Handle<Engine::Node> parent);

    template <typename T>
    std::shared_ptr<T> CloneUIHandler(Engine::Handle<Engine::Node> parent)
    {
        return std::dynamic_pointer_cast<T>(CloneUIHandler(parent));
    }

    /// Adopts `screen` as an inner screen bound to `tag`, its root placed under the object bound to `targetTag`.
    bool AddInnerUI(const Ptr& screen, const std::string& tag, const std::string& targetTag);

    // Events and data.

    /// Subscribes the handler on the event bus for this screen, replacing the screen's earlier handler of that id.
    /// Closing the screen drops every subscription.
    void AddEventListener(std::int32_t eventId, const EventManager::EventDelegate& handler);
    /// The same for a script function (a function value); the same function replaces itself.
    void AddScriptEventListener(std::int32_t eventId, const Engine::Value& handler);
    void RemoveAllEventListeners();
    void AddUIData(const std::string& key, Engine::Value value);
    Engine::Value GetUIData(const std::string& key) const;
    void AddObjectData(Engine::Handle<Engine::Node> node, Engine::Value data);
    Engine::Value GetObjectData(Engine::Handle<Engine::Node> node) const;

    // Routines, run on the template component: they end when the screen is hidden or its objects go.

    /// The routine's id, or 0 (logged) without a template component.
    Engine::RoutineId StartRoutine(Engine::Routine routine);
    void StopRoutine(Engine::RoutineId id);

    // Input on any object, through its pointer-event relay.

    void RegisterClick(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    void RegisterDown(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    /// Pointer up and exit; adding also calls the handler (with no event record) when the object is deactivated.
    void RegisterUp(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    void RegisterDragBegin(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    void RegisterDrag(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    void RegisterDragEnd(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add);
    /// Adds the action to (or removes it from) the button's click.
    void Register(Engine::Handle<Engine::Button> button, const Engine::Delegate<void()>& action, bool add);

    void RegisterEvent(Engine::Handle<Engine::Node> /*node*/, std::int32_t /*eventType*/) {}

    /// A button's clicks arrive as `OnClickBtn` (tag, object); an object without a button gets nothing.
    void RegisterObjectClick(const std::string& tag, Engine::Handle<Engine::Node> node);

    bool KeyPress_Escape() { return OnKeyPressEscape(); }

    // Bindings and configuration.

    Engine::Handle<Engine::Node> GetBindObject(const std::string& tag) const;
    bool IsBindObjectExist(const std::string& tag) const;
    std::shared_ptr<UIBindEntity> GetBindEntityByTag(std::string_view tag) const;
    std::shared_ptr<UIBindEntity> GetBindEntityBySceneNode(Engine::Handle<Engine::Node> node) const;
    /// A dynamic binding in this screen; a missing object is reported.
    void AddBindObject(const std::string& tag, Engine::Handle<Engine::Node> node);
    void AddBindObject(const std::string& tag, SceneNodeProvider provider);
    /// A dynamic binding in the root screen.
    void AddBindEntityByTag(const std::string& tag, Engine::Handle<Engine::Node> node);
    /// The binding of the tag here, else in the inner screens, depth first.
    std::shared_ptr<UIBindEntity> GetUIBindEntityInChildren(std::string_view tag);

    /// The component `T` on the object bound to the tag, or empty (logged with `log`).
    template <typename T>
    Engine::Handle<T> GetComByTag(std::string_view tag, bool log = true) const
    {
        const Engine::Handle<Engine::Node> node = GetBindObject(std::string(tag));
        if (!node) {
            if (log) {
                LogMissingTag("Get Obj Error Failed  Tags = ", tag);
            }
            return {};
        }
        Engine::Handle<T> component = node->GetComponent<T>();
        if (!component && log) {
            LogMissingTag("Get Com Error Failed  Tags = ", tag);
        }
        return component;
    }

    /// The handler of the inner screen bound to the tag, or none (logged).
    Ptr GetUIHandlerByTag(std::string_view tag) const;

    template <typename T>
    std::shared_ptr<T> GetUIHandlerByTag(std::string_view tag) const
    {
        auto typed = std::dynamic_pointer_cast<T>(GetUIHandlerByTag(tag));
        if (typed == nullptr) {
            LogMissingTag("tag =", tag, "，getUIHandler By tag == NULL");
        }
        return typed;
    }

    UIConfigAgent* GetConfigAgent() const { return configAgent.get(); }

    /// The configuration value of the key, or `defaultValue`.
    template <typename T>
    T GetConfigKey(std::string_view key, T defaultValue) const
    {
        return configAgent != nullptr ? configAgent->GetConfig<T>(key, std::move(defaultValue)) : defaultValue;
    }

    /// Makes (or shows and hides) the full-screen background "UITag_Mask" that catches clicks behind the screen.
    void SetMaskCollider(bool flag);

    // Framework steps.

    /// Moves the root object out of the hide pool (`visible`) or into it, with its render layers, and the same for
    /// each child; inner screens only take the flag.
    void SetUIIsOnHidePool(bool visible);
    /// Gives the screen's canvases their sorting orders from `depth` on, then sorts its child screens above them.
    void Sort(std::int32_t& depth, std::int32_t& modelOrder);
    /// Records every canvas of the screen not yet recorded, then orders the records by their first order.
    void InitPanels();
    /// Fills `ui3DModelList` with the model sorters of the screen's objects (inactive ones too), lowest order first.
    void Init3DModels();
    /// Orders two canvases by their sorting orders: negative, zero or positive. A missing canvas compares equal.
    static std::int32_t Comparison(const Engine::Handle<Engine::Canvas>& a, const Engine::Handle<Engine::Canvas>& b);
    /// Orders two canvas records by the order their canvases had when first seen.
    static std::int32_t Comparison(const SortUIInfo& a, const SortUIInfo& b);
    /// Orders two model sorters by their sorting order: negative, zero or positive.
    static std::int32_t Comparison3DModel(const Engine::Handle<UI3DModel>& a, const Engine::Handle<UI3DModel>& b);

    /// The screen's model sorters as `Init3DModels` last found them.
    std::vector<Engine::Handle<UI3DModel>> ui3DModelList;

    /// Kept for screens; the framework does not read them.
    Engine::Handle<Engine::Node> parentContent;
    bool IsHideNotUpdate = false;
    bool IsMutex = false;
    std::int32_t MutexGroup = 1;
    std::int32_t UIMutexGroupLayer = 0;
    Engine::Signal<> OnCloseEvent;
    Engine::Signal<> OnHideEvent;
    /// Frame time handed to the last update, in seconds.
    float deltaTime = 0.0f;

protected:
    /// Runs a hook; an exception out of it is logged with the hook's and the screen's names.
    template <typename Hook>
    void Guard(const char* hookName, Hook&& hook)
    {
        try {
            hook();
        } catch (const std::exception& error) {
            LogHookError(hookName, error);
        }
    }

private:
    friend class UIManager;

    bool RootHasState(std::int32_t bit) const;
    void InitInnerUIs();
    void Destroy();
    void SetPoolFlagOnChildren(bool visible);
    void LogHookError(const char* hookName, const std::exception& error) const;
    static void LogMissingTag(std::string_view prefix, std::string_view tag, std::string_view suffix = {});
    Ptr FinishItem(const Ptr& item, Engine::Handle<Engine::Node> instance, Engine::Handle<Engine::Node> parent);
    void DeliverClick(const std::string& tag, Engine::Handle<Engine::Node> node);

    Ptr Self() { return weak_from_this().lock(); }

    /// The deactivation calls that `RegisterUp` added, so that removing the handler takes them away again.
    struct UpOnDisable {
        std::int64_t nodeId;
        PointerEventDelegate handler;
        Engine::Delegate<void()> call;
    };

    std::unique_ptr<UIConfigAgent> configAgent;
    std::unique_ptr<UIBindObjectAgent> bindObjectAgent;
    Engine::Handle<Engine::Node> mUIObject;
    std::int32_t m_recordVisible = -1;
    Engine::Handle<UIConfigBehaviour> uiConfigBehaviour;
    Engine::Handle<Engine::RectTransform> mSelfRectTrans;
    std::int32_t state = 0;
    bool mIsDirty = false;
    std::weak_ptr<UIHandler> parentHandler;
    std::int32_t mUIType = 0;
    std::int32_t mSequenceId = 0;
    std::int32_t priority = 0;
    bool isFullSceen = false;
    bool isOnHidePool = false;
    eUIRequestStatus reqStatus = eUIRequestStatus::None;
    float autoDestroyTimer = 0.0f;
    std::int32_t signalHideCount = 0;
    std::unordered_map<std::int64_t, std::int32_t> mCullLayerRevertDic;
    UISorter mChildUISorter;
    std::unordered_map<std::int32_t, Ptr> mChildUIHash;
    std::vector<Ptr> mChildUIList;
    /// The records by the instance id of their canvas, for finding a recorded canvas without a walk of the list.
    std::unordered_map<std::int64_t, SortUIInfo> mSortUIDic;
    std::vector<SortUIInfo> mSortUIList;
    std::vector<SortUIInfo> mRemoveSortUIList;
    bool mCanAutoSortOrder = true;
    Engine::Handle<Engine::Canvas> mSelfCanvas;
    std::unordered_map<std::string, Engine::Value> dataHash;
    std::unordered_map<std::int32_t, EventManager::EventDelegate> eventHash;
    std::vector<UpOnDisable> mUpOnDisable;
};
