/*
 * Drives a screen's life: binding to its template instance, showing, hiding, per-frame updates and
 * closing, with its child screens following it. InitUI must succeed first, since it sets the root
 * object and the agents, and it leaves the screen inactive until Show. Show, Hide and Close change
 * the state bits, tell UIManager, pass the change on to children and run the screen's own hook
 * late, so the hook sees the work done. Hooks may add or close screens, so methods hold a shared
 * pointer to the screen and walk the child list by index.
 */
#include "ui/ui_handler.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/rect_transform.h"
#include "ui/input/ui_event_listener.h"
#include "ui/ui_config_behaviour.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>

UIHandler::UIHandler() = default;

UIHandler::~UIHandler() = default;

// The three checks come before any member is written, so a refused call leaves the handler as it
// was. State_Init is raised only near the end, so IsInit is still false while inner screens are
// being set up.
bool UIHandler::InitUI(std::int32_t type, Engine::Handle<Engine::Node> uiObject, const Ptr& parent,
                       Engine::Handle<UIConfigBehaviour> behaviour)
{
    if (IsInit()) {
        Debug::LogError(fmt::format("UIHandler.InitUI() ERROR, ui had already init,type = {},uiObj={}", type,
                                    uiObject ? uiObject->Name() : std::string()));
        return false;
    }
    if (!uiObject) {
        Debug::LogError("UIHandler.Init() ERROR, uiObj is null!");
        return false;
    }
    if (!behaviour) {
        behaviour = uiObject->GetComponent<UIConfigBehaviour>();
    }
    if (!behaviour) {
        Debug::LogError("UIHandler.Init() ERROR, no UIConfigBehaviour find !!");
        return false;
    }
    mUIType = type;
    mSequenceId = UIManager::Instance().GenerateSequence();
    uiConfigBehaviour = behaviour;
    mUIObject = uiObject;
    mSelfCanvas = uiObject->GetComponent<Engine::Canvas>();
    configAgent = std::make_unique<UIConfigAgent>(this, behaviour);
    bindObjectAgent = std::make_unique<UIBindObjectAgent>(this, behaviour);

    // Needs uiConfigBehaviour and mUIObject set above. Each inner screen joins this one's child
    // list through its own InitUI call, which receives this screen as parent.
    InitInnerUIs();
    if (parent != nullptr) {
        parentHandler = parent;
        parent->AddChildUI(Self(), IsInnerUI());
    }
    bindObjectAgent->InitComBindObjects();
    if (behaviour->isSetMaskCollider) {
        SetMaskCollider(true);
    }
    // These template settings overwrite values assigned before InitUI. OnInit of an inner screen
    // runs after its InitUI, so changes made there last.
    priority = static_cast<std::int32_t>(behaviour->UILayer);
    UIMutexGroupLayer = static_cast<std::int32_t>(behaviour->UIMutexGroupLayer);
    IsMutex = behaviour->IsMutex;
    MutexGroup = static_cast<std::int32_t>(behaviour->MutexGroup);
    isFullSceen = behaviour->windowType == WindowTypeEnum::FullWindow;

    SetState(State_Init, true);
    SetState(State_Show, false);
    if (mUIObject) {
        mUIObject->SetActive(false);
    }
    return true;
}

// The search returns template components at every depth, but only those whose nearest enclosing
// screen is this one are taken. With A containing B containing C, A skips C because B is nearer; C
// is set up when B's InitUI reaches this method.
void UIHandler::InitInnerUIs()
{
    const Ptr self = Self();
    for (const Engine::Handle<UIConfigBehaviour>& inner : mUIObject->GetComponentsInChildren<UIConfigBehaviour>(true)) {
        if (!inner || inner == uiConfigBehaviour || !IsChildUI(inner->Owner(), inner)) {
            continue;
        }
        const Ptr handler = inner->GetUIHandler();
        if (handler == nullptr) {
            continue;
        }
        // Must precede InitUI, which reads the flag when it adds the screen to its parent.
        handler->SetState(State_InnerUI, true);
        handler->InitUI(0, inner->Owner(), self, inner);
        handler->OnInitImpl();
    }
}

// The walk starts at the node itself, so a second template component on the same node counts as
// well. The first component other than the given one decides the answer; reaching the top without
// finding one gives false.
bool UIHandler::IsChildUI(Engine::Handle<Engine::Node> node, Engine::Handle<UIConfigBehaviour> behaviour) const
{
    for (Engine::Handle<Engine::Node> at = node; at; at = at->Parent()) {
        for (const Engine::Handle<UIConfigBehaviour>& found : at->GetComponents<UIConfigBehaviour>()) {
            if (found != behaviour) {
                return found == uiConfigBehaviour;
            }
        }
    }
    return false;
}

void UIHandler::OnInitImpl()
{
    Guard("OnAutoInit", [&] { OnAutoInit(); });
    Guard("OnInit", [&] { OnInit(); });
}

bool UIHandler::Show()
{
    if (IsShow()) {
        return true;
    }
    const Ptr self = Self();
    UIManager& manager = UIManager::Instance();
    // The screen joins its group before asking whether it may show. On refusal it returns with its
    // state, object and hide count untouched.
    if (IsMutex) {
        manager.AddUIToMutexGroup(self);
        if (!manager.IsMutexUIShow(this)) {
            return false;
        }
    }
    // A show that gets this far cancels all outstanding hide requests. After three signalled
    // hides, a direct Show sets the count from 3 to 0, and later releases find the screen already
    // shown.
    signalHideCount = 0;
    SetState(State_Show, true);
    SetState(State_HideInParent, false);
    if (mUIObject) {
        mUIObject->SetActive(true);
    }
    manager.OnShowUI(self);
    for (std::size_t i = 0; i < mChildUIList.size(); ++i) {
        const Ptr child = mChildUIList[i];
        // Only children that went down with this screen carry the flag; a child hidden on its own
        // beforehand stays hidden.
        if (child->IsHideInParent()) {
            child->SetState(State_HideInParent, false);
            if (!child->IsShow()) {
                child->Show();
            }
        }
    }
    Guard("OnShow", [&] { OnShow(); });
    return true;
}

bool UIHandler::Hide()
{
    if (!IsShow()) {
        return false;
    }
    const Ptr self = Self();
    // Cleared before anyone is notified, so a nested Hide from a hook returns at once.
    SetState(State_Show, false);
    if (mUIObject) {
        mUIObject->SetActive(false);
    }
    UIManager::Instance().OnHideUI(self);
    if (const Ptr parent = ParentHandler()) {
        Guard("OnChildHide", [&] { parent->OnChildHide(self); });
    }
    for (std::size_t i = 0; i < mChildUIList.size(); ++i) {
        const Ptr child = mChildUIList[i];
        // Inner screens are left out and keep their own State_Show, so IsShow can be true for an
        // inner screen whose parent is hidden.
        if (!child->IsInnerUI() && child->IsShow()) {
            child->SetState(State_HideInParent, true);
            child->Hide();
        }
    }
    Guard("OnHide", [&] { OnHide(); });
    return true;
}

bool UIHandler::Close()
{
    if (IsClose()) {
        Debug::LogWarning(fmt::format("UIHandler.close() ERROR，ui已经被关闭了，为什么还请求关闭,uiTYpe={}", mUIType));
        return false;
    }
    // Held to the end: the owners drop the screen during its own close.
    const Ptr self = Self();
    UIManager& manager = UIManager::Instance();
    manager.OnCloseUI(self);
    if (const Ptr parent = ParentHandler()) {
        Guard("OnChildClose", [&] { parent->OnChildClose(self); });
        parent->RemoveChildUI(self);
    }
    // Each child removes itself from this list while closing, and its hooks may remove others.
    // Walking from the end with a fresh bounds check keeps the index valid as the list shrinks.
    for (std::size_t i = mChildUIList.size(); i-- > 0;) {
        if (i < mChildUIList.size()) {
            const Ptr child = mChildUIList[i];
            child->Close();
        }
    }
    SetState(State_Close, true);
    Guard("OnClose", [&] { OnClose(); });
    // A close hook that skipped its base must not leave the screen waiting to be shown.
    manager.RemoveFromMutexGroups(this);
    RemoveAllEventListeners();
    dataHash.clear();
    // The agent exists only after a successful InitUI, yet Close may be called without one.
    if (bindObjectAgent != nullptr) {
        bindObjectAgent->ClearData();
    }
    Destroy();
    return true;
}

// The recorded objects may lie outside this screen's tree and outlive it, so the calls are taken
// off their listeners first. Objects are looked up by id because some may already be gone; those
// are skipped.
void UIHandler::Destroy()
{
    for (const UpOnDisable& entry : mUpOnDisable) {
        if (auto* node = dynamic_cast<Engine::Node*>(Engine::ObjectTable::FindByInstanceId(entry.nodeId))) {
            if (auto listener = node->GetComponent<UIEventListener>()) {
                listener->onDisable.Remove(entry.call);
            }
        }
    }
    mUpOnDisable.clear();
    Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mUIObject);
}

// Two hides raise the count to 2; the first show lowers it to 1 and only warns, the second lowers
// it to 0 and shows. A hide counts even when the screen is already hidden, so each one needs its
// own release. With the count at 0, a show goes straight through.
void UIHandler::SignalShowOrHide(bool show)
{
    if (!show) {
        ++signalHideCount;
        Hide();
        return;
    }
    if (signalHideCount >= 1) {
        --signalHideCount;
        if (signalHideCount >= 1) {
            Debug::LogWarning(
                fmt::format("SignalShowOrHide:Show,还有对象操作了隐藏，show失败，signalHideCount={}", signalHideCount));
            return;
        }
    }
    Show();
}

// The record is 1 for active, 0 for inactive and -1 for nothing to restore. It must be taken
// before Hide, which deactivates the object.
void UIHandler::RecordVisibleAndHide()
{
    if (!mUIObject || IsClose()) {
        m_recordVisible = -1;
        return;
    }
    m_recordVisible = mUIObject->ActiveSelf() ? 1 : 0;
    Hide();
}

// The record is kept after use, so a second call applies it again; -1 changes nothing.
void UIHandler::RecoverVisibleFromRecord()
{
    if (!mUIObject || IsClose()) {
        return;
    }
    if (m_recordVisible == 1) {
        Show();
    } else if (m_recordVisible == 0) {
        Hide();
    }
}

// True means only that a parent exists; Show may still be refused by a mutex group.
bool UIHandler::FollowParentUIVisible()
{
    const Ptr parent = ParentHandler();
    if (parent == nullptr) {
        return false;
    }
    if (parent->IsShow()) {
        SetState(State_HideInParent, false);
        Show();
    } else {
        // Set even if the screen was already hidden, so the parent's next Show brings it up.
        SetState(State_HideInParent, true);
        Hide();
    }
    return true;
}

void UIHandler::Update(float dt)
{
    // Returning here also pauses the dirty hook, the children and the auto-close countdown.
    if (!IsShow() && (IsHideNotUpdate || IsHideWhenGotoBattle())) {
        return;
    }
    // Keeps the screen alive to the end of the update, as a hook or the countdown may close it and
    // its owners then let go.
    const Ptr self = Self();
    deltaTime = dt;
    if (mIsDirty) {
        // Cleared before the hook, so a SetDirty made inside it asks for another call on the next
        // update.
        mIsDirty = false;
        Guard("OnDirtyUpdate", [&] { OnDirtyUpdate(); });
    }
    Guard("OnUpdate", [&] { OnUpdate(); });
    if (IsClose()) {
        return;
    }
    for (std::size_t i = mChildUIList.size(); i-- > 0;) {
        if (i < mChildUIList.size()) {
            const Ptr child = mChildUIList[i];
            child->Update(dt);
        }
    }
    // Zero means no countdown. A timer of 1.5 with updates of 0.5 s goes to 1.0, 0.5 and 0.0,
    // closing on the third.
    if (autoDestroyTimer > 0.0f && !IsClose()) {
        autoDestroyTimer -= dt;
        if (autoDestroyTimer <= 0.0f) {
            Close();
        }
    }
}

// Visibility is not tested here, so hidden screens and hidden children get the hook too.
void UIHandler::LateUpdate(float /*dt*/)
{
    const Ptr self = Self();
    Guard("OnLateUpdate", [&] { OnLateUpdate(); });
    // The children's hook only: their own children get no late update from here.
    for (std::size_t i = mChildUIList.size(); i-- > 0;) {
        if (i < mChildUIList.size()) {
            const Ptr child = mChildUIList[i];
            child->Guard("OnLateUpdate", [&] { child->OnLateUpdate(); });
        }
    }
}

// A later positive value restarts the countdown; zero or less does not cancel one already running.
void UIHandler::SetAutoDestroy(std::int32_t milliseconds)
{
    if (milliseconds > 0) {
        // Divided rather than scaled by 0.001, which would leave 1500 ms a hair above 1.5 s.
        autoDestroyTimer = static_cast<float>(milliseconds) / 1000.0f;
    }
}

void UIHandler::HideScene3DModel()
{
    SetState(State_HideScene3DModel, true);
}

void UIHandler::OnChildHide(const Ptr& child)
{
    if (child == nullptr) {
        Debug::LogError("UIHandler.OnChildHide() ERROR, childUI is null!");
    }
}

void UIHandler::OnChildClose(const Ptr& child)
{
    if (child == nullptr) {
        Debug::LogError("UIHandler.OnChildClose() ERROR, childUI is null!");
    }
}

// An override that skips this base neither fires OnHideEvent nor lets the next screen of its mutex
// groups show from here.
void UIHandler::OnHide()
{
    OnHideEvent.Fire();
    UIManager::Instance().OnShowNextHandler(this);
}

void UIHandler::OnClose()
{
    OnCloseEvent.Fire();
    UIManager::Instance().OnShowNextHandler(this);
}

// The base only reports a missing object, and only while the manager lets screens catch keys.
void UIHandler::OnClickBtn(const std::string& /*tag*/, Engine::Handle<Engine::Node> node)
{
    if (UIManager::Instance().IsUICanCatchKey() && !node) {
        Debug::LogError("UIHandler.OnClick() ERROR, gameObj is null!");
    }
}

void UIHandler::OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    if (UIManager::Instance().IsUICanCatchKey() && !node) {
        Debug::LogError("UIHandler.OnDown() ERROR, gameObj is null!");
    }
}

void UIHandler::OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    if (UIManager::Instance().IsUICanCatchKey() && !node) {
        Debug::LogError("UIHandler.OnUp() ERROR, gameObj is null!");
    }
}

void UIHandler::OnDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    if (UIManager::Instance().IsUICanCatchKey() && !node) {
        Debug::LogError("UIHandler.OnDrag() ERROR, gameObj is null!");
    }
}

// Climbs past inner and ordinary screens alike to the one without a parent. The holder keeps the
// current ancestor alive while the raw pointer refers to it, and is replaced only after the next
// parent has been locked.
bool UIHandler::RootHasState(std::int32_t bit) const
{
    const UIHandler* at = this;
    Ptr holder;
    while (true) {
        Ptr parent = at->ParentHandler();
        if (parent == nullptr) {
            return at->HasState(bit);
        }
        holder = std::move(parent);
        at = holder.get();
    }
}

bool UIHandler::IsVisible() const
{
    return mUIObject && mUIObject->ActiveInHierarchy();
}

// Cached once found; while there is no such component, every call looks again.
Engine::Handle<Engine::RectTransform> UIHandler::SelfRectTrans()
{
    if (!mSelfRectTrans && mUIObject) {
        mSelfRectTrans = mUIObject->GetComponent<Engine::RectTransform>();
    }
    return mSelfRectTrans;
}

// Stops at the first screen that is not inner, which may itself have a parent, unlike
// RootHasState. An inner screen without a parent is logged and returned itself.
UIHandler::Ptr UIHandler::GetRootUI()
{
    Ptr at = Self();
    while (at != nullptr && at->IsInnerUI()) {
        Ptr parent = at->ParentHandler();
        if (parent == nullptr) {
            Debug::LogError(fmt::format("UIHandler.GetRootUI() ERROR,IsInner内部ui为什么没有parent UI!!!!! uitype={}",
                                        at->mUIType));
            break;
        }
        at = std::move(parent);
    }
    return at;
}

// The canvas is fetched in InitUI, so the result is -1 before that as well.
std::int32_t UIHandler::CanvasSortOrder() const
{
    const Engine::Canvas* canvas = mSelfCanvas.Get();
    return canvas != nullptr ? canvas->SortingOrder() : -1;
}

void UIHandler::LogHookError(const char* hookName, const std::exception& error) const
{
    Debug::LogError(fmt::format("UIHandler.{}() ERROR, type={},seq={},obj={}: {}", hookName, mUIType, mSequenceId,
                                mUIObject ? mUIObject->Name() : std::string(), error.what()));
}

void UIHandler::LogMissingTag(std::string_view prefix, std::string_view tag, std::string_view suffix)
{
    Debug::LogError(std::string(prefix) + std::string(tag) + std::string(suffix));
}
