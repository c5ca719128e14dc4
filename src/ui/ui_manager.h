#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "ui/ui_handler.h"
#include "ui/ui_sorter.h"
#include "ui/ui_types.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class CanvasScaler;
class Component;
class EventSystem;
class GraphicRaycaster;
class Node;
class RectTransform;
} // namespace Engine

/// Owns every open screen: creates screens from their templates by screen type, keeps the registry of top-level and
/// child screens, updates them in drawing order, re-sorts their canvases when asked, moves the screens under a shown
/// full window to the hide pool, closes or hides screens on state changes and drives the fade screen. The main
/// loop calls `Update` after the game state's update and `LateUpdate` after every update. Main thread only.
class UIManager final : public Singleton<UIManager> {
public:
    using CreatedCallback = std::function<void(const UIHandler::Ptr&)>;

    static constexpr std::string_view kUICameraTag = "MainUICamera";
    static constexpr std::string_view kHidePoolName = "UIHidePool";
    static constexpr float kFadeWatchdogSeconds = 10.0f;
    static constexpr std::size_t kCacheLimit = 10;

    /// Finds the camera tagged "MainUICamera", the first canvas below it (the root canvas) with its ray caster and
    /// scaler, and the event system, and makes the hide pool. Without that camera it throws `std::runtime_error`:
    /// nothing can be shown.
    void Init();

    // Creating screens. Each gives false (logged) when the type has no template, the template no template component
    // or no handler class; nothing is left behind then. A screen that a mutex group holds back is still created.

    bool CreateUI(eUIType type, CreatedCallback created = {});
    bool CreateUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created);
    bool CreateAndShowUI(eUIType type, CreatedCallback created = {});
    bool CreateAndShowUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created);
    /// The full form: under `parentTransform`, else the root canvas; a child screen of `parent` when given.
    bool CreateUI(eUIType type, const UIHandler::Ptr& parent, CreatedCallback created, bool show,
                  Engine::Handle<Engine::Node> parentTransform);

    // The registry.

    /// The most recently registered screen of the type, or none.
    UIHandler::Ptr GetUI(eUIType type) const;

    template <typename T>
    std::shared_ptr<T> GetUI(eUIType type) const
    {
        return std::dynamic_pointer_cast<T>(GetUI(type));
    }

    UIHandler::Ptr GetUIBySeqId(std::int32_t sequenceId) const;
    bool IsUIExist(const UIHandler* screen) const;
    void ShowUI(eUIType type);
    void HideUI(eUIType type);
    void CloseUI(eUIType type);
    /// Closes every registered screen of the type, the newest first.
    void CloseAllUI(eUIType type);
    /// Closes every registered top-level screen but `keep` and those that survive state changes, the newest first.
    void CloseAllUI(const UIHandler::Ptr& keep);

    /// The registered screens in registration order (top-level and child screens, never inner ones).
    const std::vector<UIHandler::Ptr>& UIList() const { return mUIList; }

    // Order.

    /// Puts a top-level screen last among equals; child and inner screens are refused with a log.
    void SetUIToTop(const UIHandler::Ptr& screen);
    void SetAsLastSibling(const UIHandler::Ptr& screen);

    /// The canvases are given new orders in the next update.
    void SortUI() { uiDepthChange = true; }

    /// Runs the sort pass when it is due.
    void SortUIDepth();

    const UISorter& TopSorter() const { return uiSorter; }

    // Visibility of many screens.

    /// Hides every visible registered screen but `keep` with a hide signal, remembering each once.
    void HideAllUI(const UIHandler::Ptr& keep);
    /// Releases the hide signals of `HideAllUI`.
    void RestoreHideAllUI();
    void RecordVisibleAndHideAllUI();
    void RecoverVisibleFromRecordForAllUI();

    // Messages and keys.

    /// Delivers to every registered screen, the newest first, the sender included.
    void SendUIMessage(const UIHandler::Ptr& sender, std::int32_t messageId, const Engine::Value& data);
    /// Offers the back key to the top-level screens, topmost first, until one takes it.
    void DoKeyPressEscape();

    void ExitGame() {}

    // Game-state changes.

    /// Appends every registered screen, in registration order.
    void GetUICloseListWhenStateTransform(std::vector<UIHandler::Ptr>& out) const;
    /// Closes the listed screens, except those that survive state changes and those that only hide, then releases
    /// the hide signals of `HideAllUI`.
    void DoCleanWhenStateChange(const std::vector<UIHandler::Ptr>& screens);

    // The full-screen fade.

    void FadeIn(const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
                std::int32_t texture);
    void FadeOut(const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
                 std::int32_t texture);
    /// Stops the fade and closes the fade screen.
    void CleanFadeInOut(bool unused = false);
    /// Makes the fade screen (type 10005) once; it survives state changes.
    void LoadFadeInOutUI();

    bool IsFadeInOutPlaying() const { return IsFadeing; }

    /// The fade screen clears the flag when a fade-in completes.
    void SetFadeInOutPlaying(bool playing) { IsFadeing = playing; }

    UIHandler::Ptr TransitionFadeScreen() const { return TransitionFade; }

    // The object cache.

    /// Stores the object under the key; a cache already holding ten entries is cleared first (logged).
    void AddCacheObject(const std::string& key, Engine::Value object);
    Engine::Value GetCacheObject(std::string_view key, Engine::Value defaultValue = {}) const;
    void RemoveCacheObject(std::string_view key);

    std::size_t CacheCount() const { return mCacheObjectDict.size(); }

    /// The components of that registered type name on every descendant of `node`, depth first.
    static void GetComponentsInChild(Engine::Handle<Engine::Node> node, std::string_view typeName,
                                     std::vector<Engine::Handle<Engine::Component>>& out);

    // The frame.

    /// The fade watchdog, the update of every top-level screen in drawing order, the sort pass when due, and the
    /// cull pass when a screen was shown, hidden or closed.
    void Update(float dt);
    /// The late update of every top-level screen in drawing order.
    void LateUpdate(float dt);

    // Parts of the scene.

    Engine::Handle<Engine::Camera> MainUICamera() const { return _uiCamera; }

    /// Also takes the first canvas below the camera as the root canvas.
    void SetMainUICamera(Engine::Handle<Engine::Camera> camera);

    Engine::Handle<Engine::Canvas> RootCanvas() const { return mRootCanvas; }

    void SetRootCanvas(Engine::Handle<Engine::Canvas> canvas);
    Engine::Handle<Engine::RectTransform> RootCanvasTrans();

    Engine::Handle<Engine::RectTransform> HideRootTransform() const { return mHideRootTransform; }

    Engine::Handle<Engine::CanvasScaler> CanvasScaler() const { return canvasScaler; }

    /// The ray caster of the root canvas, or none.
    Engine::Handle<Engine::GraphicRaycaster> TargetRaycaster() const { return mRaycaster; }

    void SetTargetRaycaster(Engine::Handle<Engine::GraphicRaycaster> raycaster) { mRaycaster = raycaster; }

    /// The size of the root canvas's rectangle.
    glm::vec2 UIScreenSize();

    bool HasInit() const { return mHasInit; }

    Engine::Handle<Engine::EventSystem> UIEventSystem() const { return mUIEventSystem; }

    std::int32_t MaxDepth() const { return mMaxDepth; }

    bool IsUICanCatchKey() const { return isUICanCatchKey; }

    void SetIsUICanCatchKey(bool value) { isUICanCatchKey = value; }

    bool IsUIVisibleChange() const { return mIsUIVisibleChange; }

    // Called by screens.

    /// The next sequence id: 1 after 2147483646.
    std::int32_t GenerateSequence();
    void AddUIToHash(const UIHandler::Ptr& screen);
    void RemoveUIFromHash(const UIHandler* screen, bool log);
    void OnShowUI(const UIHandler::Ptr& screen);
    void OnHideUI(const UIHandler::Ptr& screen);
    void OnCloseUI(const UIHandler::Ptr& screen);
    /// An adopted or added inner screen leaves the registry; the sort is due.
    void OnInnerUIAdd(const UIHandler* screen);
    void AddUIToMutexGroup(const UIHandler::Ptr& screen);
    bool IsMutexUIShow(const UIHandler* screen);
    void OnShowNextHandler(const UIHandler* screen);
    /// Takes a closed screen out of every mutex queue, also when its close hook skipped the base.
    void RemoveFromMutexGroups(const UIHandler* screen);
    /// The mutex group of a group bit (1, 2 or 4).
    UIMutex& MutexGroupOf(std::int32_t bit);
    void UpdateCullInvsableUI();

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    void Fade(bool fadeIn, const glm::vec4& colour, float duration, std::int32_t easeType, bool openAnimation,
              std::int32_t texture);

    std::unordered_map<std::string, Engine::Value> mCacheObjectDict;
    Engine::Handle<Engine::RectTransform> mRootCanvasTrans;
    Engine::Handle<Engine::RectTransform> mHideRootTransform;
    Engine::Handle<Engine::CanvasScaler> canvasScaler;
    std::unordered_map<std::int32_t, UIHandler::Ptr> mUIMap;
    std::vector<UIHandler::Ptr> mUIList;
    Engine::Handle<Engine::Camera> _uiCamera;
    Engine::Handle<Engine::Canvas> mRootCanvas;
    static constexpr std::int32_t mCameraFar = 300;
    Engine::Handle<Engine::GraphicRaycaster> mRaycaster;
    bool mHasInit = false;
    Engine::Handle<Engine::EventSystem> mUIEventSystem;
    std::vector<std::weak_ptr<UIHandler>> mHideAllUIList;
    bool uiDepthChange = false;
    std::int32_t mMaxDepth = 0;
    UISorter uiSorter;
    std::int32_t mMax3DModelZOrder = 0;
    std::int32_t ui_create_sequence = 0;
    bool isUICanCatchKey = true;
    UIMutex MutexGroup1;
    UIMutex MutexGroup2;
    UIMutex MutexGroup3;
    UIHandler::Ptr TransitionFade;
    bool IsFadeing = false;
    float mFadeOutTimer = 0.0f;
    bool mIsUIVisibleChange = false;
    bool isHasFullSceenUI = false;
};
