/*
 * Creates screens, keeps the registry of those that are open and drives them each frame. Init
 * finds the camera and the root canvas on which creation relies. CreateUI registers a new handler
 * in a list by age, in a map by sequence id and, if it has no parent, in the sorter; OnCloseUI
 * takes it out again. Changes of order or visibility only raise a flag, and Update turns the flags
 * into one sort and one culling pass after the screens have been updated.
 */
#include "ui/ui_manager.h"

#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/params/key_params.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_search.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_manager.h"
#include "ui/script_screen.h"
#include "ui/ui_config_behaviour.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// One below the largest 32-bit signed value, so the increment in GenerateSequence can't overflow.
constexpr std::int32_t kLastSequence = 0x7FFFFFFE;
// The bits of a screen's MutexGroup mask, one for each group. A mask of 5 is 1 + 4 and puts the
// screen into MutexGroup1 and MutexGroup3.
constexpr std::int32_t kMutexBits[] = {1, 2, 4};

// Searches the trees of all root nodes and returns the first match, or an empty handle when the
// tag is not found.
Engine::Handle<Engine::Node> FindTagged(std::string_view tag)
{
    for (const auto& root : Engine::AllRootNodes()) {
        Engine::Handle<Engine::Node> found;
        root->Walk(true, [&](const Engine::Node& node) {
            if (node.CompareTag(tag)) {
                found = node.Self();
                // Returning false ends the walk at the first match.
                return false;
            }
            return true;
        });
        if (found) {
            return found;
        }
    }
    return {};
}

std::string Describe(const UIHandler& screen)
{
    return fmt::format("UIHandler(type={},seq={})", screen.SelfUIType(), screen.sequenceId());
}

Engine::ValueList ScreenArgs(const UIHandler::Ptr& screen)
{
    return Engine::ValueList{ScreenValue(screen)};
}

} // namespace

// Throws when the tagged camera node or its Camera is missing. Without a root canvas it returns
// before mHasInit is set, while a missing event system is only logged.
void UIManager::Init()
{
    const Engine::Handle<Engine::Node> cameraNode = FindTagged(kUICameraTag);
    if (!cameraNode) {
        throw std::runtime_error("无法找到主UI摄像机！");
    }
    const auto camera = cameraNode->GetComponent<Engine::Camera>();
    if (!camera) {
        throw std::runtime_error("无法找到主UI摄像机 Component！");
    }
    // Also picks the root canvas from below the camera node, so it has to come before the canvas
    // is used further down.
    SetMainUICamera(camera);
    if (const Engine::Handle<Engine::Node> root = cameraNode->Root(); root && !root->Parent()) {
        if (root->GetScene() != &Engine::World::Instance().PersistentScene()) {
            Engine::KeepAcrossScenes(root);
        }
    }
    if (!mRootCanvas || !RootCanvasTrans()) {
        return;
    }
    Engine::Node& canvasNode = mRootCanvas->GetNode();
    mRaycaster = canvasNode.GetComponent<Engine::GraphicRaycaster>();
    canvasScaler = canvasNode.GetComponent<Engine::CanvasScaler>();
    // Made once, so a repeated Init keeps the pool and the screens parked in it. The pool is a
    // child of the root canvas, and anchors from 0 to 1 with zero offsets stretch it over the
    // whole canvas.
    if (!mHideRootTransform) {
        const auto pool = Engine::Node::Create(std::string(kHidePoolName), canvasNode.Self());
        pool->SetAsFirstSibling();
        auto rect = pool->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        rect->SetOffsetMin(glm::vec2(0.0f));
        rect->SetOffsetMax(glm::vec2(0.0f));
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        pool->SetLocalScale(glm::vec3(1.0f));
        mHideRootTransform = rect;
    }
    mUIEventSystem = cameraNode->GetComponentInChildren<Engine::EventSystem>(true);
    if (!mUIEventSystem) {
        Debug::LogError("无法找到EventSystem");
    }
    mHasInit = true;
}

void UIManager::SetMainUICamera(Engine::Handle<Engine::Camera> camera)
{
    _uiCamera = camera;
    if (camera) {
        SetRootCanvas(camera->GetNode().GetComponentInChildren<Engine::Canvas>(true));
    }
}

void UIManager::SetRootCanvas(Engine::Handle<Engine::Canvas> canvas)
{
    mRootCanvas = canvas;
    // Drops the cached transform of the previous canvas; RootCanvasTrans looks it up again on its
    // next call.
    mRootCanvasTrans = {};
}

Engine::Handle<Engine::RectTransform> UIManager::RootCanvasTrans()
{
    if (!mRootCanvasTrans && mRootCanvas) {
        mRootCanvasTrans = mRootCanvas->GetNode().GetComponent<Engine::RectTransform>();
    }
    return mRootCanvasTrans;
}

// Gives a zero size while there is no root canvas, so callers should not divide by it unchecked.
glm::vec2 UIManager::UIScreenSize()
{
    const auto rect = RootCanvasTrans();
    return rect ? rect->Size() : glm::vec2(0.0f);
}

bool UIManager::CreateUI(eUIType type, CreatedCallback created)
{
    return CreateUI(type, nullptr, std::move(created), false, {});
}

bool UIManager::CreateUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created)
{
    return CreateUI(type, parent, std::move(created), false, {});
}

bool UIManager::CreateAndShowUI(eUIType type, CreatedCallback created)
{
    return CreateUI(type, nullptr, std::move(created), true, {});
}

bool UIManager::CreateAndShowUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created)
{
    return CreateUI(type, parent, std::move(created), true, {});
}

// Does the whole creation before returning: load, instantiate, initialise, register, show or hide,
// and at last run the callback. Each failure returns false without running the callback, and an
// instance that lacks its behaviour or its handler is destroyed first.
bool UIManager::CreateUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created, bool show,
                         Engine::Handle<Engine::Node> parentTransform)
{
    using Hearth::AssetManager::PrefabAsset;
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    const auto id = static_cast<std::int32_t>(type);
    const std::shared_ptr<PrefabAsset> prefab = assets.LoadAsset<PrefabAsset>(id);
    if (prefab == nullptr) {
        Debug::LogError("CreateUI() ERROR, uiObj is null!!!!");
        return false;
    }
    // A screen without an explicit parent node goes directly under the root canvas, which is where
    // SetUIIsOnHidePool expects to find it.
    if (!parentTransform) {
        if (mRootCanvas) {
            parentTransform = mRootCanvas->Owner();
        } else {
            Debug::LogError("出错了，没有UI ROOT节点！");
        }
    }
    const Engine::Handle<Engine::Node> instance =
        assets.Instantiate(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parentTransform, false);
    if (!instance) {
        Debug::LogError("CreateUI() ERROR, objWindow is null!!!!");
        return false;
    }
    const auto behaviour = instance->GetComponent<UIConfigBehaviour>();
    if (!behaviour) {
        Debug::LogError("CreateUI() ERROR, configBehaviour is null,请挂载UIConfigBehaviour脚本在此ui根节点上!!");
        assets.DestroySceneNode(instance);
        return false;
    }
    const UIHandler::Ptr handler = behaviour->GetUIHandler();
    if (handler == nullptr) {
        Debug::LogError(fmt::format("CreateUI() ERROR, configBehaviour.GetUIHandler() is null!! Type is :{}", id));
        assets.DestroySceneNode(instance);
        return false;
    }
    instance->SetParent(parentTransform, false);
    instance->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    // Comes before the registration, because InitUI is given the parent, and AddUIToHash reads
    // ParentHandler() to decide whether the screen is sorted here.
    handler->InitUI(id, instance, parent, behaviour);
    // Done before OnInitImpl, so code running there can already find the screen through the
    // registry.
    AddUIToHash(handler);
    handler->OnInitImpl();
    if (show) {
        handler->Show();
    } else {
        handler->Hide();
    }
    if (created) {
        created(handler);
    }
    return true;
}

// Walks from the back, so with several screens of one type the one registered last is returned.
UIHandler::Ptr UIManager::GetUI(eUIType type) const
{
    for (std::size_t i = mUIList.size(); i-- > 0;) {
        if (mUIList[i]->SelfUIType() == static_cast<std::int32_t>(type)) {
            return mUIList[i];
        }
    }
    return nullptr;
}

UIHandler::Ptr UIManager::GetUIBySeqId(std::int32_t sequenceId) const
{
    const auto found = mUIMap.find(sequenceId);
    return found != mUIMap.end() ? found->second : nullptr;
}

bool UIManager::IsUIExist(const UIHandler* screen) const
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.IsUIExist() ERROR, uiBase is null!");
        return false;
    }
    const auto found = mUIMap.find(screen->sequenceId());
    // The pointer is compared as well as the id, because sequence numbers start over and another
    // screen may hold the same one.
    return found != mUIMap.end() && found->second.get() == screen;
}

void UIManager::ShowUI(eUIType type)
{
    if (const auto screen = GetUI(type)) {
        screen->Show();
    }
}

void UIManager::HideUI(eUIType type)
{
    if (const auto screen = GetUI(type)) {
        screen->Hide();
    }
}

void UIManager::CloseUI(eUIType type)
{
    if (const auto screen = GetUI(type)) {
        screen->Close();
    }
}

void UIManager::CloseAllUI(eUIType type)
{
    for (std::size_t i = mUIList.size(); i-- > 0;) {
        // Closing a screen can remove others too, so the index is tested again. If closing index 4
        // of five shrinks the list to two, indexes 3 and 2 are skipped and the walk goes on at 1.
        if (i < mUIList.size() && mUIList[i]->SelfUIType() == static_cast<std::int32_t>(type)) {
            // The copy keeps the screen alive while Close takes it out of the list.
            const UIHandler::Ptr screen = mUIList[i];
            screen->Close();
        }
    }
}

// Closes top-level screens except `keep` and those marked to survive a state change. Screens with
// a parent are not closed directly here. A null `keep` spares nothing.
void UIManager::CloseAllUI(const UIHandler::Ptr& keep)
{
    for (std::size_t i = mUIList.size(); i-- > 0;) {
        if (i >= mUIList.size()) {
            continue;
        }
        const UIHandler::Ptr screen = mUIList[i];
        if (screen != keep && screen->ParentHandler() == nullptr && !screen->IsDontDestroyOnStateTransform()) {
            screen->Close();
        }
    }
}

// Leaves the sorter and enters it again, so AddUI places the screen as if it had just been opened.
// Inner screens, children and screens unknown to the sorter are refused with a log entry.
void UIManager::SetUIToTop(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        return;
    }
    if (screen->IsInnerUI() || screen->ParentHandler() != nullptr || !uiSorter.Contains(screen.get())) {
        Debug::LogError("子UI不允许使用SetUIToTop:" + Describe(*screen));
        return;
    }
    uiSorter.RemoveUI(screen.get());
    uiSorter.AddUI(screen);
    uiDepthChange = true;
}

void UIManager::SetAsLastSibling(const UIHandler::Ptr& screen)
{
    uiSorter.SetAsLastSibling(screen.get());
    uiDepthChange = true;
}

void UIManager::SortUIDepth()
{
    if (!uiDepthChange) {
        return;
    }
    mMaxDepth = 1;
    mMax3DModelZOrder = 300;
    // Cleared before sorting, so a request raised during the sort is kept for the next frame.
    uiDepthChange = false;
    uiSorter.SortUIs(mMaxDepth, mMax3DModelZOrder);
}

// Hides the visible screens and remembers them for RestoreHideAllUI. They are remembered weakly,
// so the list does not keep a closed screen alive.
void UIManager::HideAllUI(const UIHandler::Ptr& keep)
{
    for (std::size_t i = mUIList.size(); i-- > 0;) {
        if (i >= mUIList.size()) {
            continue;
        }
        const UIHandler::Ptr screen = mUIList[i];
        if (screen == keep || !screen->IsVisible()) {
            continue;
        }
        screen->SignalShowOrHide(false);
        // Repeated calls before a restore add to the same list, so a screen already in it is not
        // entered twice.
        const bool remembered = std::any_of(mHideAllUIList.begin(), mHideAllUIList.end(),
                                            [&](const auto& entry) { return entry.lock() == screen; });
        if (!remembered) {
            mHideAllUIList.push_back(screen);
        }
    }
}

void UIManager::RestoreHideAllUI()
{
    if (mHideAllUIList.empty()) {
        return;
    }
    // Taken out before any screen is signalled: a HideAllUI called from within starts a new list
    // instead of changing the one being walked.
    const auto remembered = std::move(mHideAllUIList);
    mHideAllUIList.clear();
    for (const auto& entry : remembered) {
        // A screen closed since it was hidden keeps its root until the frame's end, but it must not show again.
        if (const auto screen = entry.lock(); screen != nullptr && !screen->IsClose() && screen->GetUIObject()) {
            screen->SignalShowOrHide(true);
        }
    }
}

void UIManager::RecordVisibleAndHideAllUI()
{
    // Walked by index with a fresh bound on each step, since hiding a screen may change the list.
    for (std::size_t i = 0; i < mUIList.size(); ++i) {
        const UIHandler::Ptr screen = mUIList[i];
        if (!screen->IsClose() && screen->SelfUIType() != static_cast<std::int32_t>(eUIType::UI_Guide)) {
            screen->RecordVisibleAndHide();
        }
    }
}

void UIManager::RecoverVisibleFromRecordForAllUI()
{
    for (std::size_t i = 0; i < mUIList.size(); ++i) {
        const UIHandler::Ptr screen = mUIList[i];
        if (!screen->IsClose()) {
            screen->RecoverVisibleFromRecord();
        }
    }
}

// Delivers to registered screens, newest first, and the sender gets its own message too if it is
// registered. A null sender is allowed and only leaves the description in the log empty.
void UIManager::SendUIMessage(const UIHandler::Ptr& sender, std::int32_t messageId, const Engine::Value& data)
{
    const std::string from =
        sender != nullptr ? fmt::format(" uiBase.type = {},seq={}", sender->SelfUIType(), sender->sequenceId()) : "";
    Debug::Log(fmt::format("UIManager.SendUIMessage() uiStr = {},msg id = {}", from, messageId));
    for (std::size_t i = mUIList.size(); i-- > 0;) {
        if (i < mUIList.size()) {
            const UIHandler::Ptr screen = mUIList[i];
            screen->Guard("MessageReceive", [&] { screen->MessageReceive(sender, messageId, data); });
        }
    }
}

// Offers the key from the back of the sorted list to the front until a screen takes it. With A, B
// and C in the list and B taking the key, C is asked first and A not at all.
void UIManager::DoKeyPressEscape()
{
    const auto& list = uiSorter.UISortList();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            continue;
        }
        const UIHandler::Ptr screen = list[i];
        bool taken = false;
        screen->Guard("OnKeyPressEscape", [&] { taken = screen->KeyPress_Escape(); });
        if (taken) {
            return;
        }
    }
}

// Appends copies of the pointers, which gives DoCleanWhenStateChange a list that does not shrink
// while it closes screens.
void UIManager::GetUICloseListWhenStateTransform(std::vector<UIHandler::Ptr>& out) const
{
    out.insert(out.end(), mUIList.begin(), mUIList.end());
}

// Closes the given screens, except that those flagged for battle are only hidden and the ones
// marked to survive are left alone.
void UIManager::DoCleanWhenStateChange(const std::vector<UIHandler::Ptr>& screens)
{
    for (const UIHandler::Ptr& screen : screens) {
        if (screen == nullptr || screen->IsDontDestroyOnStateTransform()) {
            continue;
        }
        if (screen->IsHideWhenGotoBattle()) {
            screen->Hide();
        } else {
            screen->Close();
        }
    }
    // Comes last, so that screens closed above are already marked as closed and are not shown
    // again.
    RestoreHideAllUI();
}

void UIManager::FadeIn(const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
                       std::int32_t texture)
{
    Fade(true, colour, duration, easeType, openAnimation, texture);
}

void UIManager::FadeOut(const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
                        std::int32_t texture)
{
    Fade(false, colour, duration, easeType, openAnimation, texture);
}

void UIManager::Fade(bool fadeIn, const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
                     std::int32_t texture)
{
    LoadFadeInOutUI();
    // A copy of its own, because a fade that ends within InitUIData can reset TransitionFade
    // during that call.
    const UIHandler::Ptr fade = TransitionFade;
    if (fade == nullptr) {
        return;
    }
    const std::shared_ptr<KeyParams> params = KeyParams::Get();
    params->Set("isFadeIn", Engine::Value(fadeIn));
    params->Set("color", colour);
    params->Set("duration", Engine::Value(duration));
    params->Set("easeType", Engine::Value(easeType));
    params->Set("IsOpenAnim", Engine::Value(openAnimation));
    params->Set("Texture", Engine::Value(texture));
    // Raised before the screen starts: a fade of no length ends inside the call and clears it again.
    IsFadeing = true;
    fade->Guard("InitUIData", [&] { fade->InitUIData(params); });
}

// Finds or creates the fade screen and may leave TransitionFade null if creation fails, which Fade
// checks for.
void UIManager::LoadFadeInOutUI()
{
    if (TransitionFade != nullptr) {
        return;
    }
    TransitionFade = GetUI(eUIType::TransitionsFade);
    if (TransitionFade == nullptr) {
        // The callback runs before CreateUI returns, so TransitionFade can be tested right after
        // it.
        CreateUI(eUIType::TransitionsFade, nullptr, [this](const UIHandler::Ptr& made) { TransitionFade = made; }, true,
                 {});
    }
    if (TransitionFade != nullptr) {
        // Lets the fade outlive a state change, since both CloseAllUI(keep) and
        // DoCleanWhenStateChange pass over marked screens.
        TransitionFade->SetDontDestroyOnStateTransform(true);
    }
}

void UIManager::CleanFadeInOut(bool /*unused*/)
{
    IsFadeing = false;
    mFadeOutTimer = 0.0f;
    // Moved into a local first, so code run by Close finds TransitionFade already empty and can't
    // close the same screen through it again.
    const UIHandler::Ptr fade = std::move(TransitionFade);
    TransitionFade.reset();
    if (fade != nullptr && !fade->IsClose()) {
        fade->Close();
    }
}

// A full cache is emptied completely before the new entry goes in, even if the key was already
// present. Readers must therefore expect GetCacheObject to give them the default for something
// stored earlier.
void UIManager::AddCacheObject(const std::string& key, Engine::Value object)
{
    if (mCacheObjectDict.size() > kCacheLimit - 1) {
        Debug::LogError(fmt::format("AddCacheObject() ERROR, too much object, Count = {}", mCacheObjectDict.size()));
        mCacheObjectDict.clear();
    }
    mCacheObjectDict[key] = std::move(object);
}

Engine::Value UIManager::GetCacheObject(std::string_view key, Engine::Value defaultValue) const
{
    const auto found = mCacheObjectDict.find(std::string(key));
    return found != mCacheObjectDict.end() ? found->second : defaultValue;
}

void UIManager::RemoveCacheObject(std::string_view key)
{
    mCacheObjectDict.erase(std::string(key));
}

// Collects from the descendants and not from the node itself, each child before its own children,
// with one GetComponent result per child. An unknown type name adds nothing.
void UIManager::GetComponentsInChild(Engine::Handle<Engine::Node> node, std::string_view typeName,
                                     std::vector<Engine::Handle<Engine::Component>>& out)
{
    if (!node || typeName.empty()) {
        return;
    }
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeName);
    for (const Engine::Handle<Engine::Node>& child : node->Children()) {
        if (type != nullptr) {
            if (auto component = child->GetComponent(*type)) {
                out.push_back(component);
            }
        }
        GetComponentsInChild(child, typeName, out);
    }
}

void UIManager::Update(float dt)
{
    // Watchdog for a fade that never reports its end: the time spent fading is summed up, and at
    // the limit the fade screen is closed by force.
    if (IsFadeing) {
        mFadeOutTimer += dt;
        if (mFadeOutTimer >= kFadeWatchdogSeconds) {
            Debug::LogError("为什么淡出效果超过10秒都没有关闭!!!");
            CleanFadeInOut();
        }
    }
    const UISorter::UIList& list = uiSorter.UISortList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The held copy keeps the screen alive if its own Update closes it and so changes the
        // list.
        const UIHandler::Ptr screen = list[i];
        screen->Update(dt);
    }
    // Runs after the screens' updates, so an order change they ask for takes effect in the same
    // frame.
    SortUIDepth();
    UpdateCullInvsableUI();
}

void UIManager::LateUpdate(float dt)
{
    const UISorter::UIList& list = uiSorter.UISortList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const UIHandler::Ptr screen = list[i];
        screen->LateUpdate(dt);
    }
}

// Goes down from the topmost screen and pools everything below the first one that is full-screen
// and shown. With A, B and C from bottom to top and B full-screen, C and B stay on the canvas and
// A goes to the pool.
void UIManager::UpdateCullInvsableUI()
{
    if (!mIsUIVisibleChange) {
        return;
    }
    // Cleared first, so a show or hide triggered by the culling callbacks leads to another pass in
    // the next frame.
    mIsUIVisibleChange = false;
    isHasFullSceenUI = false;
    const UISorter::UIList& list = uiSorter.UISortList();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            continue;
        }
        const UIHandler::Ptr screen = list[i];
        if (!isHasFullSceenUI) {
            if (screen->IsFullScreen() && screen->IsShow()) {
                isHasFullSceenUI = true;
            }
            // Still reached for the full-screen one itself, because the branch was chosen before
            // the flag was set. It is thus brought back if it was pooled.
            if (screen->IsOnHidePool()) {
                screen->SetUIIsOnHidePool(true);
            }
        } else if (!screen->IsOnHidePool()) {
            screen->SetUIIsOnHidePool(false);
        }
    }
    // Nothing behind a full-screen screen needs drawing, so the cameras are told to cull
    // everything as long as one is up.
    CameraManager::Instance().SetCameraCullEverything(isHasFullSceenUI);
}

// Hands out 1 up to kLastSequence and then starts at 1 again, so 0 is not given to a screen.
std::int32_t UIManager::GenerateSequence()
{
    if (ui_create_sequence >= kLastSequence) {
        ui_create_sequence = 0;
    }
    return ++ui_create_sequence;
}

void UIManager::AddUIToHash(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.AddUI() ERROR, uiBase is null!");
        return;
    }
    if (mUIMap.contains(screen->sequenceId())) {
        Debug::LogError(fmt::format("UIManager.AddUI() ERROR, the ui had already exist, uiBase.sequenceId = {} "
                                    "uibase.type:{}",
                                    screen->sequenceId(), screen->SelfUIType()));
        return;
    }
    // A screen with a parent stays out of this sorter; child depths are handed out by the parent's
    // own sorter in UIHandler::Sort.
    if (screen->ParentHandler() == nullptr) {
        uiSorter.AddUI(screen);
    }
    uiDepthChange = true;
    mUIList.push_back(screen);
    mUIMap.emplace(screen->sequenceId(), screen);
    AddUIToMutexGroup(screen);
}

// Removes the screen from the list, the map and the sorter. Mutex groups are not touched here.
// `log` is false for callers to whom an unregistered screen is normal, such as OnInnerUIAdd.
void UIManager::RemoveUIFromHash(const UIHandler* screen, bool log)
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.RemoveUI() ERROR, uiBase is null!");
        return;
    }
    if (!IsUIExist(screen)) {
        if (log) {
            Debug::LogError(fmt::format("UIManager.RemoveUI() ERROR, ui have not exist ,  ui.sequenceId = {},"
                                        "ui.uiType={}",
                                        screen->sequenceId(), screen->SelfUIType()));
        }
        return;
    }
    // Held: the registry may hold the last reference.
    const UIHandler::Ptr keep = mUIMap[screen->sequenceId()];
    mUIMap.erase(screen->sequenceId());
    std::erase_if(mUIList, [&](const UIHandler::Ptr& entry) { return entry.get() == screen; });
    uiSorter.RemoveUI(screen);
}

void UIManager::OnShowUI(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.OnShowUI() ERROR, uiBase is null!");
        return;
    }
    // Which screens are covered may have changed, so the next Update works out the culling again.
    mIsUIVisibleChange = true;
    EventManager::Instance().NotifyEvent(EventDefine::uiShow, ScreenArgs(screen));
}

void UIManager::OnHideUI(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.OnHideUI() ERROR, uiBase is null!");
        return;
    }
    mIsUIVisibleChange = true;
    EventManager::Instance().NotifyEvent(EventDefine::uiHide, ScreenArgs(screen));
}

void UIManager::OnCloseUI(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        Debug::LogError("UIManager.OnCloseUI() ERROR, uiBase is null!");
        return;
    }
    // Makes a second close notice for the same screen do nothing, so listeners hear of it once.
    if (!IsUIExist(screen.get())) {
        return;
    }
    mIsUIVisibleChange = true;
    // Sent before the removal, so listeners can still find the screen in the registry.
    EventManager::Instance().NotifyEvent(EventDefine::uiClose, ScreenArgs(screen));
    RemoveUIFromHash(screen.get(), true);
}

// An inner screen is managed by its host and not by this registry, so it is taken out if CreateUI
// had put it in.
void UIManager::OnInnerUIAdd(const UIHandler* screen)
{
    RemoveUIFromHash(screen, false);
    uiDepthChange = true;
}

UIMutex& UIManager::MutexGroupOf(std::int32_t bit)
{
    switch (bit) {
    case 2:
        return MutexGroup2;
    case 4:
        return MutexGroup3;
    default:
        return MutexGroup1;
    }
}

void UIManager::AddUIToMutexGroup(const UIHandler::Ptr& screen)
{
    if (screen == nullptr || !screen->IsMutex) {
        return;
    }
    for (const std::int32_t bit : kMutexBits) {
        if ((screen->MutexGroup & bit) != 0) {
            MutexGroupOf(bit).AddUI(screen);
        }
    }
}

// Answers whether the screen may show: true for a null screen, for one that is not exclusive, and
// when each group it belongs to agrees.
bool UIManager::IsMutexUIShow(const UIHandler* screen)
{
    if (screen == nullptr || !screen->IsMutex) {
        return true;
    }
    bool all = true;
    // Every group is asked: one that refuses must not keep another from taking the screen as its holder.
    for (const std::int32_t bit : kMutexBits) {
        if ((screen->MutexGroup & bit) != 0) {
            // The call stands to the left of &&, so it still runs when `all` is already false.
            all = MutexGroupOf(bit).IsMutexUIShow(screen) && all;
        }
    }
    return all;
}

void UIManager::OnShowNextHandler(const UIHandler* screen)
{
    if (screen == nullptr || !screen->IsMutex) {
        return;
    }
    for (const std::int32_t bit : kMutexBits) {
        if ((screen->MutexGroup & bit) != 0) {
            MutexGroupOf(bit).OnShowNextHandler(screen);
        }
    }
}

// Goes by what the groups actually hold and not by the screen's own mask or IsMutex, so it still
// works if those have changed since the screen was added.
void UIManager::RemoveFromMutexGroups(const UIHandler* screen)
{
    for (const std::int32_t bit : kMutexBits) {
        UIMutex& group = MutexGroupOf(bit);
        if (group.Holds(screen)) {
            group.OnShowNextHandler(screen);
        }
    }
}
