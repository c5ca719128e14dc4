/*
 * Carries a scene change through consecutive steps, at most one per update, behind a mask that
 * covers the screen. A request only records what to do; the update then runs the current step and
 * moves on once that step no longer waits. Asynchronous loads and the unload of the previous scene
 * are queued as one-shot systems in the world's loads phase, and later steps poll the operations
 * these give back. Steps that announce an event change the state first, so a listener may request
 * the next change from inside its handler.
 */
#include "map/ts_scene_manager.h"

#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/utility/scene_utility.h"
#include "engine/scene/scene.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/render/projector_shadow.h"
#include "ui/ui_manager.h"

#include <memory>

namespace {

// Held by pointer, so that `Reset` can destroy the manager and the next `Ins` builds a fresh one
// with default state.
std::unique_ptr<TSSceneManager>& Instance()
{
    static std::unique_ptr<TSSceneManager> instance;
    return instance;
}

/// Runs `work` once in the "finished loads" step of the next frame and finishes the operation with its answer.
Engine::AsyncOperation InLoadsStep(std::function<bool()> work, std::string name)
{
    Engine::AsyncOperation operation;
    auto& world = Engine::World::Instance();
    // The id is known only after `AddSystem` returns, yet the lambda needs it to remove its own
    // system; the shared integer carries it there.
    auto systemId = std::make_shared<int>(0);
    *systemId = world.AddSystem(
        Engine::FramePhase::Loads,
        [operation, systemId, work = std::move(work)]() mutable {
            // Once only: the system leaves before the work, which may start another one.
            Engine::World::Instance().RemoveSystem(*systemId);
            // Finishes the lambda's copy of the operation; the waiting steps poll the copy that
            // was returned to them.
            operation.Finish(work());
        },
        std::move(name));
    return operation;
}

void Announce(std::int32_t eventId)
{
    EventManager::Instance().NotifyEvent(eventId, EventManager::EventArgs{});
}

} // namespace

TSSceneManager& TSSceneManager::Ins()
{
    if (Instance() == nullptr) {
        Instance() = std::make_unique<TSSceneManager>();
    }
    return *Instance();
}

void TSSceneManager::Reset()
{
    Instance().reset();
}

bool TSSceneManager::InitLoad(std::int32_t sceneAssetId, bool isAsync, Engine::SceneLoadMode mode, Action customLoad,
                              LoadEndCheck customLoadEndCheck, Action finishCallback, ESimpleFadeStyleType fadeStyle,
                              Action specialCallback)
{
    // Looked up first: a bad request must not halt a sequence that is under way.
    const std::shared_ptr<const Hearth::AssetManager::AssetInfo> info =
        Hearth::AssetManager::AssetInfo::GetAssetInfo(sceneAssetId);
    if (info == nullptr) {
        Debug::LogError("需要加载的场景出错咯！");
        return false;
    }
    mCurrentStep = StageEnumType::None;
    // The mask of an interrupted sequence survives state changes: left alone, it would stay on screen for good.
    CloseMask();
    mLoadMode = mode;
    mIsChangingScene = true;
    mNextSceneName = info->assetName();
    mCurrentStep = StageEnumType::Start;
    mIsAsync = isAsync;
    mBlackMaskEndCallback = std::move(finishCallback);
    mCustomLoad = std::move(customLoad);
    mCustomLoadEndCheckFunc = std::move(customLoadEndCheck);
    mSpecialCallback = std::move(specialCallback);
    mLoadingFadeStyle = fadeStyle;
    return true;
}

bool TSSceneManager::LoadSceneSync(std::int32_t sceneAssetId, Engine::SceneLoadMode mode, Action customLoad,
                                   LoadEndCheck customLoadEndCheck, Action finishCallback,
                                   ESimpleFadeStyleType fadeStyle, Action specialCallback)
{
    return InitLoad(sceneAssetId, false, mode, std::move(customLoad), std::move(customLoadEndCheck),
                    std::move(finishCallback), fadeStyle, std::move(specialCallback));
}

bool TSSceneManager::LoadSceneAsync(std::int32_t sceneAssetId, Engine::SceneLoadMode mode, Action customLoad,
                                    LoadEndCheck customLoadEndCheck, Action finishCallback,
                                    ESimpleFadeStyleType fadeStyle)
{
    return InitLoad(sceneAssetId, true, mode, std::move(customLoad), std::move(customLoadEndCheck),
                    std::move(finishCallback), fadeStyle, nullptr);
}

void TSSceneManager::MoveNextStep()
{
    // `DoUpdate` leaves End through `StepEnd`, so this branch serves a direct call made while the
    // sequence stands at End. It stops the sequence without the finish callback or the closing
    // announcement.
    if (mCurrentStep >= StageEnumType::End) {
        mIsChangingScene = false;
        mCurrentStep = StageEnumType::None;
        return;
    }
    // Relies on consecutive enum values: LoadScene (4) becomes WaitSceneLoaded (5). An added step
    // needs its number in running order and a case in `DoUpdate`.
    mCurrentStep = static_cast<StageEnumType>(static_cast<std::int32_t>(mCurrentStep) + 1);
}

void TSSceneManager::DoUpdate(float deltaTime, std::int32_t /*milliseconds*/)
{
    if (!mIsChangingScene || mCurrentStep < StageEnumType::Start || mCurrentStep > StageEnumType::End) {
        return;
    }
    bool waiting = false;
    // Cases that return have set the next step themselves, before their events or callbacks go
    // out. Were they to fall through to the shared advance below, a listener that had just
    // requested a new change would have its Start step skipped.
    switch (mCurrentStep) {
    case StageEnumType::Start:
        StepStart();
        return;
    case StageEnumType::ShowFadeInUI:
        StepShowFadeInUI();
        break;
    case StageEnumType::WaitFadeIn:
        // Moves on by itself, announcing as it goes.
        StepWaitFadeIn(deltaTime);
        return;
    case StageEnumType::LoadScene:
        StepLoadScene();
        break;
    case StageEnumType::WaitSceneLoaded:
        waiting = StepWaitSceneLoaded();
        break;
    case StageEnumType::WaitPreSceneUnload:
        waiting = StepWaitPreSceneUnload();
        break;
    case StageEnumType::StartCustomLoad:
        StepStartCustomLoad();
        break;
    case StageEnumType::WaitCustomLoaded:
        waiting = StepWaitCustomLoaded(deltaTime);
        break;
    case StageEnumType::ShowFadeOutUI:
        StepShowFadeOutUI();
        return;
    case StageEnumType::WaitFadeOut:
        waiting = StepWaitFadeOut(deltaTime);
        break;
    case StageEnumType::End:
        StepEnd();
        return;
    case StageEnumType::None:
        return;
    }
    if (!waiting) {
        MoveNextStep();
    }
}

void TSSceneManager::StepStart()
{
    // Drops a load operation left by an interrupted sequence, so that this one does not wait for
    // it.
    mAsyncOperation.reset();
    MoveNextStep();
    Announce(EventDefine::OnChangeSceneStart);
}

void TSSceneManager::StepShowFadeInUI()
{
    // If the screen is not a `UISimpleLoading`, the mask stays null. The change then runs
    // uncovered, and both fade waits pass without holding.
    UIManager::Instance().CreateAndShowUI(eUIType::SimpleBlackMask, [this](const UIHandler::Ptr& screen) {
        mBlackMask = std::dynamic_pointer_cast<UISimpleLoading>(screen);
    });
    if (mBlackMask != nullptr) {
        mBlackMask->SetDontDestroyOnStateTransform(true);
        mBlackMask->Init(mLoadingFadeStyle, kMaskFadeSeconds, false, false);
        mBlackMask->StartFadeIn(nullptr);
    }
    mUITimeCounter = 0.0f;
}

bool TSSceneManager::StepWaitFadeIn(float deltaTime)
{
    // The time limit is tested before the effect. With steps of 0.25 s and the limit of 5 s, the
    // 20th call gives up: it closes the mask and moves on without announcing that the screen is
    // covered.
    mUITimeCounter += deltaTime;
    if (mUITimeCounter >= mSafeTime) {
        CloseMask();
        MoveNextStep();
        Debug::LogError("场景转化的UI效果出问题里，请检查一下！");
        return false;
    }
    if (mBlackMask != nullptr && !mBlackMask->IsEffectOver()) {
        return true;
    }
    mUITimeCounter = 0.0f;
    MoveNextStep();
    Announce(EventDefine::OnChangeSceneMaskCoverd);
    return false;
}

void TSSceneManager::StepLoadScene()
{
    auto& world = Engine::World::Instance();
    // A scene that is already loaded is kept as it is. No operation is stored then, so the next
    // step has no load to wait for.
    if (world.FindScene(mNextSceneName) != nullptr) {
        return;
    }
    Hearth::AssetManager::AssetManager::Instance().LoadSceneBundle(mNextSceneName);
    if (mIsAsync) {
        // Name and mode are copied into the lambda, since it runs in a later phase, when a new
        // request may have changed the members.
        mAsyncOperation =
            InLoadsStep([name = mNextSceneName,
                         mode = mLoadMode] { return Engine::World::Instance().LoadScene(name, mode) != nullptr; },
                        "scene change");
        return;
    }
    world.LoadScene(mNextSceneName, mLoadMode);
}

bool TSSceneManager::StepWaitSceneLoaded()
{
    if (mAsyncOperation && !mAsyncOperation->IsDone()) {
        return true;
    }
    auto& world = Engine::World::Instance();
    // An additive change keeps the previous scene loaded and only makes the new one active,
    // waiting until the world can find it. Otherwise the previous scene is queued for unloading:
    // going from A to B unloads A, while the first change has no previous name and unloads
    // nothing.
    if (mLoadMode == Engine::SceneLoadMode::Additive) {
        Engine::Scene* scene = world.FindScene(mNextSceneName);
        if (scene == nullptr) {
            return true;
        }
        // TODO(TimeLineManager.HideScene): hide the running cut-scene's scene objects.
        world.SetActiveScene(*scene);
    } else if (!mCurrentSceneName.empty() && mCurrentSceneName != mNextSceneName &&
               world.FindScene(mCurrentSceneName) != nullptr) {
        // Never the destination: a change to the scene already shown keeps it.
        mUnloadAsyncOperation = InLoadsStep(
            [name = mCurrentSceneName] {
                Engine::World::Instance().UnloadScene(name);
                return true;
            },
            "scene unload");
    }
    mAsyncOperation.reset();
    // From here on the destination counts as the current scene and is what the next non-additive
    // change unloads. The unload queued above holds its own copy of the old name.
    mCurrentSceneName = mNextSceneName;
    mNextSceneName.clear();
    return false;
}

bool TSSceneManager::StepWaitPreSceneUnload()
{
    // No operation means nothing had to be unloaded, and the step passes at once. The shadow is
    // set up only after the wait, so that the old scene is gone by then.
    if (mUnloadAsyncOperation && !mUnloadAsyncOperation->IsDone()) {
        return true;
    }
    mUnloadAsyncOperation.reset();
    ProjectorShadow::Instance().Init();
    ProjectorShadow::Instance().InitShadowPlane();
    return false;
}

void TSSceneManager::StepStartCustomLoad()
{
    CameraManager::Instance().SetFieldOfView(Global::DefaultCameraFieldView);
    // Called through a local copy: a callback that replaces the member would otherwise destroy the
    // function while it runs. `mLoadFinishCallback` runs only when there is a custom load.
    if (const Action customLoad = mCustomLoad) {
        customLoad();
        if (const Action loaded = mLoadFinishCallback) {
            loaded();
        }
    }
    GUtility::HideExtraCamera();
}

bool TSSceneManager::StepWaitCustomLoaded(float deltaTime)
{
    // The check answers true when loading is done, while this step answers true to keep waiting,
    // hence the negation. Without a check the sequence moves on at once.
    if (const LoadEndCheck check = mCustomLoadEndCheckFunc) {
        return !check(deltaTime);
    }
    return false;
}

void TSSceneManager::StepShowFadeOutUI()
{
    if (mBlackMask != nullptr) {
        mBlackMask->Init(mLoadingFadeStyle, kMaskFadeSeconds, false, false);
        mBlackMask->StartFadeOut(nullptr);
    }
    // Starts the time limit afresh; after a fade-in that timed out, the counter still holds the
    // old total.
    mUITimeCounter = 0.0f;
    MoveNextStep();
    if (const Action special = mSpecialCallback) {
        special();
    }
    Announce(EventDefine::OnChangeSceneStartFadeOut);
}

bool TSSceneManager::StepWaitFadeOut(float deltaTime)
{
    mUITimeCounter += deltaTime;
    // On timeout the mask is closed here and the sequence still goes on to End, where `CloseMask`
    // finds nothing left to close.
    if (mUITimeCounter >= mSafeTime) {
        CloseMask();
        Debug::LogError("场景转化的UI效果出问题里，请检查一下！");
        return false;
    }
    return mBlackMask != nullptr && !mBlackMask->IsEffectOver();
}

void TSSceneManager::StepEnd()
{
    CloseMask();
    // Set before the finish callback runs, because that callback may request the next change;
    // clearing the step afterwards would cancel it. The finished event goes out last, so its
    // listeners can already find a new change prepared.
    mCurrentStep = StageEnumType::None;
    OnFinish();
    Announce(EventDefine::OnChangeSceneFinished);
}

void TSSceneManager::OnFinish()
{
    // Reset before the callback, so that the style of a change requested there is kept.
    mLoadingFadeStyle = ESimpleFadeStyleType::SimpleBlackMask;
    // Taken out and run last, so that a finish callback may start the next change.
    const Action finish = std::move(mBlackMaskEndCallback);
    // A moved-from `std::function` has an unspecified value, so it is emptied explicitly.
    mBlackMaskEndCallback = nullptr;
    mIsChangingScene = false;
    CloseMask();
    if (finish) {
        finish();
    }
}

void TSSceneManager::CloseMask()
{
    // The member is emptied before `Close` is called, so a call that leads back here finds no mask
    // and does not close it twice.
    const std::shared_ptr<UISimpleLoading> mask = std::move(mBlackMask);
    mBlackMask.reset();
    if (mask != nullptr && !mask->IsClose()) {
        mask->Close();
    }
}
