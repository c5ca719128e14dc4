#pragma once

#include "engine/base/routine.h"
#include "engine/scene/world.h"
#include "map/ui_simple_loading.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// Moves a story stage to another 3D scene in stepped phases, behind a transition mask: cover the screen, load the
/// new scene, unload the old one, set the scene's shadow up again, run the caller's loading and wait for it,
/// uncover, report the end. The story stage steps it at the start of each logic step. One instance per process.
class TSSceneManager {
public:
    enum class StageEnumType : std::int32_t {
        None = 0,
        Start = 1,
        ShowFadeInUI = 2,
        WaitFadeIn = 3,
        LoadScene = 4,
        WaitSceneLoaded = 5,
        WaitPreSceneUnload = 6,
        StartCustomLoad = 7,
        WaitCustomLoaded = 8,
        ShowFadeOutUI = 9,
        WaitFadeOut = 10,
        End = 11,
    };

    using Action = std::function<void()>;
    using LoadEndCheck = std::function<bool(float deltaSeconds)>;

    /// The longest wait, in seconds of step time, for each of the two mask effects.
    static constexpr float kSafeTime = 5.0f;
    static constexpr float kMaskFadeSeconds = 0.5f;

    static TSSceneManager& Ins();
    /// Forgets the instance (tests and shutdown).
    static void Reset();

    /// Prepares a sequence to the scene of `sceneAssetId`; it runs from the next step. An id the catalogue does not
    /// know is logged and changes nothing, so a sequence under way goes on. A new request restarts a running
    /// sequence, closing its mask.
    bool InitLoad(std::int32_t sceneAssetId, bool isAsync, Engine::SceneLoadMode mode, Action customLoad,
                  LoadEndCheck customLoadEndCheck, Action finishCallback, ESimpleFadeStyleType fadeStyle,
                  Action specialCallback);
    bool LoadSceneSync(std::int32_t sceneAssetId, Engine::SceneLoadMode mode, Action customLoad,
                       LoadEndCheck customLoadEndCheck, Action finishCallback, ESimpleFadeStyleType fadeStyle,
                       Action specialCallback);
    bool LoadSceneAsync(std::int32_t sceneAssetId, Engine::SceneLoadMode mode, Action customLoad,
                        LoadEndCheck customLoadEndCheck, Action finishCallback, ESimpleFadeStyleType fadeStyle);

    /// One step of the running sequence; the milliseconds are not used.
    void DoUpdate(float deltaTime, std::int32_t milliseconds);
    void MoveNextStep();
    /// Back to the plain black mask, the finish callback, and the mask closed and forgotten.
    void OnFinish();

    ESimpleFadeStyleType LoadingFadeStyle() const { return mLoadingFadeStyle; }

    void SetLoadingFadeStyle(ESimpleFadeStyleType style) { mLoadingFadeStyle = style; }

    StageEnumType CurrentStep() const { return mCurrentStep; }

    bool IsChangingScene() const { return mIsChangingScene; }

    const std::string& CurrentSceneName() const { return mCurrentSceneName; }

    const std::shared_ptr<UISimpleLoading>& BlackMask() const { return mBlackMask; }

    /// Run right after the caller's loading starts, when set.
    Action mLoadFinishCallback;

private:
    void StepStart();
    void StepShowFadeInUI();
    bool StepWaitFadeIn(float deltaTime);
    void StepLoadScene();
    bool StepWaitSceneLoaded();
    bool StepWaitPreSceneUnload();
    void StepStartCustomLoad();
    bool StepWaitCustomLoaded(float deltaTime);
    void StepShowFadeOutUI();
    bool StepWaitFadeOut(float deltaTime);
    void StepEnd();
    void CloseMask();

    StageEnumType mCurrentStep = StageEnumType::None;
    bool mIsChangingScene = false;
    Action mBlackMaskEndCallback;
    Action mCustomLoad;
    LoadEndCheck mCustomLoadEndCheckFunc;
    Action mSpecialCallback;
    std::shared_ptr<UISimpleLoading> mBlackMask;
    float mSafeTime = kSafeTime;
    float mUITimeCounter = 0.0f;
    bool mIsAsync = false;
    std::string mNextSceneName;
    std::string mCurrentSceneName;
    std::optional<Engine::AsyncOperation> mAsyncOperation;
    std::optional<Engine::AsyncOperation> mUnloadAsyncOperation;
    Engine::SceneLoadMode mLoadMode = Engine::SceneLoadMode::Single;
    ESimpleFadeStyleType mLoadingFadeStyle = ESimpleFadeStyleType::SimpleBlackMask;
};
