/*
 * Runs a change of game state as a step machine. A request records the target and resets the
 * progress; Update then runs the current step once per call, through effect in, exit of the old
 * state, scene load and asset release, effect out, and start of the new state. Bits in mAction
 * keep the one-time part of a step from repeating while the step lasts several frames. The load
 * and release coroutines finish later, so gSceneWasLoaded, loadTaskNum and mTransition decide
 * whether their result still belongs to the current request.
 */
#include "core/state/state_transform.h"

#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/global/routine_runner.h"
#include "core/global/velt_define.h"
#include "core/state/scene_loader.h"
#include "core/state/state_manager.h"
#include "core/time/jtime.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "ui/ui_manager.h"

namespace Hearth {
namespace {

constexpr int kEaseLinear = 1;
constexpr int kEaseInFlash = 33;
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Builds a new effect for each fade type and returns null for Nothing. EnterBattle is the one type
// that reads the request's bag; without a "FadeTextureId" it gets 0, which means no image.
std::unique_ptr<TransformEffect> MakeEffect(StateTransform::TransformType type, const KeyParamsPtr& keyParams)
{
    using Type = StateTransform::TransformType;
    switch (type) {
    case Type::FadeInOut:
        return std::make_unique<FadeInOutEffect>(kBlack, 0.5f, 0.5f, kEaseLinear, kEaseLinear, false, 0);
    case Type::FadeInOut_White:
        return std::make_unique<FadeInOutEffect>(kWhite, 1.0f, 1.0f, kEaseLinear, kEaseLinear, false, 0);
    case Type::FadeInOut_White_LoginFirst:
        return std::make_unique<FadeInOutEffect>(kWhite, 1.0f, 4.0f, kEaseLinear, kEaseInFlash, false, 0);
    case Type::OpenAnim:
        return std::make_unique<FadeInOutEffect>(kBlack, 0.5f, 0.5f, kEaseLinear, kEaseLinear, true, 0);
    case Type::EnterBattle:
        return std::make_unique<FadeInOutEffect>(kWhite, 0.7f, 0.0f, kEaseLinear, kEaseLinear, false,
                                                 ReadKeyParamInt(keyParams, "FadeTextureId"));
    case Type::Nothing:
        break;
    }
    return nullptr;
}

bool IsFadeType(StateTransform::TransformType type)
{
    const auto value = static_cast<std::int32_t>(type);
    // Tests the enumerator's number, so a new fade type outside 1 to 5 would get no effect from
    // StartEffectIn unless this range grows with it.
    return value >= 1 && value <= 5;
}

} // namespace

std::string_view TransformTypeName(StateTransform::TransformType type)
{
    using Type = StateTransform::TransformType;
    switch (type) {
    case Type::Nothing:
        return "Nothing";
    case Type::FadeInOut:
        return "FadeInOut";
    case Type::FadeInOut_White:
        return "FadeInOut_White";
    case Type::FadeInOut_White_LoginFirst:
        return "FadeInOut_White_LoginFirst";
    case Type::OpenAnim:
        return "OpenAnim";
    case Type::EnterBattle:
        return "EnterBattle";
    }
    return "?";
}

std::string_view StateTransform::SceneNameOf(StateDefine state)
{
    switch (state) {
    case StateDefine::STATE_DEBUG_CONFIG:
        return VeltDefine::Scene_Name_DebugConfig;
    case StateDefine::STATE_LOGO:
        return VeltDefine::Scene_Name_Logo;
    case StateDefine::STATE_CHECK:
        return VeltDefine::Scene_Name_Check;
    case StateDefine::STATE_LOGIN:
        return VeltDefine::Scene_Name_Login;
    case StateDefine::STATE_SELECT_ROLE:
        return VeltDefine::Scene_Name_SelectRole;
    case StateDefine::STATE_CREATE_ROLE:
        return VeltDefine::Scene_Name_CreateRole;
    case StateDefine::STATE_WORLD:
        return VeltDefine::Scene_Name_World;
    case StateDefine::STATE_STAGE:
        return VeltDefine::Scene_Name_Battle;
    default:
        // An empty name for ids without a scene of their own, such as the two range markers.
        return {};
    }
}

void StateTransform::TransformState(StateDefine state, TransformType type, bool isForce, KeyParamsPtr params)
{
    keyParams = std::move(params);
    // The asset id -1 marks it as unused: StartLoadScene looks an id up only when it is above 0
    // and the name is empty.
    Request(state, SceneNameOf(state), -1, nullptr, type, isForce);
}

void StateTransform::TransformStateWithID(StateDefine state, int sceneAssetID, const Engine::Value*, TransformType type,
                                          bool isForce)
{
    // The empty name makes StartLoadScene take the scene's name from the asset id.
    Request(state, {}, sceneAssetID, nullptr, type, isForce);
}

bool StateTransform::IsTransform()
{
    // The instance check keeps a mere question from creating the singleton; StateManager asks this
    // in its update passes.
    return HasInstance() && Instance().isTransform;
}

StateDefine StateTransform::GetNextState() const
{
    return isTransform ? nextState : StateDefine::STATE_NONE;
}

// Starts a transition, or restarts from the first step when one is already running; in that case
// only a warning is logged. Nothing is loaded here, since the work begins with the next Update.
void StateTransform::Request(StateDefine state, std::string_view sceneName, int sceneAssetId,
                             const Engine::Value* param, TransformType type, bool isForce)
{
    Debug::Log("场景转换：state = [{}], scene=[{}] , type=[{}]", StateName(state), sceneName, TransformTypeName(type));
    if (isTransform) {
        Debug::LogWarning("【警告】场景正在转换中重新插入 旧场景={} 新场景={}", nextSceneName, sceneName);
    }
    // Checked before the transition fields are touched, so an unknown state leaves a running
    // transition going.
    if (!StateManager::Instance().IsHasState(state)) {
        Debug::LogError("state error = {}", StateName(state));
        return;
    }
    // Gives this request its own number, by which ReleaseRoutine recognises whether its transition
    // is still the current one.
    ++mTransition;
    isTransform = true;
    mCurrentStep = TransformStep::SceneTransformStart;
    mAction = 0;
    // Also disowns a load still in flight: when it ends, CompleteLoadScene finds None instead of
    // Loading and discards it. loadTaskNum is deliberately left out of the reset, because that
    // load still counts.
    gSceneWasLoaded = SceneLoadStep::None;
    mUICloseList.clear();
    UIManager::Instance().GetUICloseListWhenStateTransform(mUICloseList);
    // Key input to the UI stays off until StepStateStart turns it on again.
    UIManager::Instance().SetIsUICanCatchKey(false);
    next_param = param;
    nextState = state;
    nextSceneName = std::string(sceneName);
    nextSceneAssetId = sceneAssetId;
    mType = type;
    mForce = isForce;
}

void StateTransform::Update()
{
    if (!isTransform) {
        return;
    }
    // A step that changes mCurrentStep takes effect at the next call, so each step gets at least
    // one Update of its own.
    switch (mCurrentStep) {
    case TransformStep::SceneTransformStart:
        StepSceneTransformStart();
        break;
    case TransformStep::StateExit:
        StepStateExit();
        break;
    case TransformStep::LoadResource:
        StepLoadResource();
        break;
    case TransformStep::SceneTransformEnd:
        StepSceneTransformEnd();
        break;
    case TransformStep::StateStart:
        StepStateStart();
        break;
    default:
        break;
    }
}

void StateTransform::StepSceneTransformStart()
{
    if ((mAction & Action_SceneTransformStart) == 0) {
        EventManager::Instance().NotifyEvent(EventDefine::StateChangeStart, EventManager::EventArgs{});
        mAction |= Action_SceneTransformStart;
        // Runs once per request; the calls after it only advance the effect through DoInUpdate.
        StartEffectIn();
    }
    if (mTransitionEffect != nullptr) {
        mTransitionEffect->DoInUpdate();
    }
}

void StateTransform::StartEffectIn()
{
    if (mType == TransformType::Nothing) {
        // Without an effect there is nothing to wait for, so the old state is left on the next
        // Update.
        mCurrentStep = TransformStep::StateExit;
        return;
    }
    if (IsFadeType(mType)) {
        ReplaceEffect(MakeEffect(mType, keyParams));
    }
    if (mTransitionEffect != nullptr) {
        mEffectOutDone = false;
        mTransitionEffect->DoInAction();
    }
}

void StateTransform::ReplaceEffect(std::unique_ptr<TransformEffect> effect)
{
    // An effect dropped before its out part would leave the fade screen covering everything.
    if (mTransitionEffect != nullptr && !mEffectOutDone) {
        mTransitionEffect->Destroy();
    }
    mTransitionEffect = std::move(effect);
    mEffectOutDone = false;
}

// Swaps the states in a single pass. The exit comes before SetActiveState because it must reach
// the old state and record its type. Listeners of StateChange are told between the two, so they
// get the new id as argument while StateManager still reports the old state as current.
void StateTransform::StepStateExit()
{
    auto& states = StateManager::Instance();
    if ((mAction & Action_StateExit) == 0) {
        mAction |= Action_StateExit;
        states.DoStateExit(nextState);
        if (SoundManager::HasInstance() && SoundManager::Instance().IsInit()) {
            SoundManager::Instance().StopAllSE(0.5f);
        }
    }
    EventManager::Instance().NotifyEvent(EventDefine::StateChange,
                                         EventManager::EventArgs{static_cast<std::int32_t>(nextState)});
    states.SetActiveState(nextState);
    // Closes the UI collected when the request was made, after the new state has become the active
    // one.
    UIManager::Instance().DoCleanWhenStateChange(mUICloseList);
    mUICloseList.clear();
    JTime::CleanWhenStateChange();
    Hearth::AssetManager::AssetManager::Instance().DoExitScene();
    next_param = nullptr;
    mCurrentStep = TransformStep::LoadResource;
}

void StateTransform::StepLoadResource()
{
    switch (gSceneWasLoaded) {
    case SceneLoadStep::None:
        // While an earlier load is still counted, gSceneWasLoaded stays None and the check is
        // repeated, with its error log, on every Update. Once the count is back at 0, the bit lets
        // the load start a single time.
        if (CheckNextSceneCanLoad() && (mAction & Action_LoadResource) == 0) {
            mAction |= Action_LoadResource;
            // Goes to the new state, which StepStateExit has already made active, before its scene
            // starts to load.
            StateManager::Instance().DoLevelBefore(next_param);
            next_param = nullptr;
            StartLoadScene();
        }
        break;
    case SceneLoadStep::Loading:
        break;
    case SceneLoadStep::Complete:
        StepPostLoad();
        CameraManager::Instance().SetFieldOfView(Global::DefaultCameraFieldView);
        break;
    }
}

// Takes several frames after the scene is in. The first pass starts the release of unused assets,
// later ones wait for Action_UnLoadSuccess, the next calls DoLevelAfter once, and from then on
// each pass calls DoStateUpdateLoad. The step is not advanced here, so the state's load update
// repeats until mCurrentStep is moved on.
void StateTransform::StepPostLoad()
{
    if ((mAction & Action_UnLoadSuccess) != 0) {
        if ((mAction & Action_OnLoad) != 0) {
            StateManager::Instance().DoStateUpdateLoad();
        } else {
            mAction |= Action_OnLoad;
            StateManager::Instance().DoLevelAfter();
        }
    } else if ((mAction & Action_UnLoadAsset) == 0) {
        mAction |= Action_UnLoadAsset;
        RoutineRunner::Run(ReleaseRoutine(mTransition));
    }
}

Engine::Routine StateTransform::ReleaseRoutine(std::uint64_t transition)
{
    // Lets the current frame finish before the unused assets are released.
    co_await Engine::EndOfFrame{};
    const Engine::AsyncOperation release = Hearth::AssetManager::AssetManager::Instance().UnloadUnusedAssets();
    co_await release;
    Hearth::AssetManager::AssetManager::Instance().DoStartScene();
    auto& self = Instance();
    // A transition that replaced the one that started this release runs its own.
    if (self.mTransition == transition && self.isTransform) {
        self.mAction |= Action_UnLoadSuccess;
    }
}

void StateTransform::StepSceneTransformEnd()
{
    if ((mAction & Action_SceneTransformEnd) == 0) {
        mAction |= Action_SceneTransformEnd;
        if (mType != TransformType::Nothing) {
            if (mTransitionEffect != nullptr) {
                // Set once the out part begins, which tells ReplaceEffect that the effect no
                // longer needs Destroy to uncover the screen.
                mEffectOutDone = true;
                mTransitionEffect->DoOutAction();
            }
        } else {
            // With no out effect to play, the new state can start on the next Update.
            mCurrentStep = TransformStep::StateStart;
        }
    }
    if (mTransitionEffect != nullptr) {
        mTransitionEffect->DoOutUpdate();
    }
    // Only checks that a state is active; the state's own DoBeforeStart already ran inside
    // StateManager::DoLevelAfter.
    StateManager::Instance().DoBeforeStart();
}

void StateTransform::StepStateStart()
{
    // Also clears up an effect left from a fade that a request of type Nothing interrupted: its
    // out part never ran, so ReplaceEffect destroys it.
    ReplaceEffect(nullptr);
    mUICloseList.clear();
    UIManager::Instance().SetIsUICanCatchKey(true);
    // Cleared before DoStateStart so that the new state may request another transition from its
    // DoStart; clearing it afterwards would cancel that request.
    isTransform = false;
    StateManager::Instance().DoStateStart();
}

bool StateTransform::CheckNextSceneCanLoad() const
{
    if (loadTaskNum < 1) {
        return true;
    }
    Debug::LogError(
        "CheckNextSceneCanLoad() ERROR,当前还有场景在加载中，等待完成才能进行新场景加载！！！nextSceneName={}"
        ",nextSceneAssetId={},nextState={}",
        nextSceneName, nextSceneAssetId, StateName(nextState));
    return false;
}

void StateTransform::StartLoadScene()
{
    // Has to be set before CompleteLoadScene can run, which accepts a load only in this phase.
    gSceneWasLoaded = SceneLoadStep::Loading;
    std::string sceneName = nextSceneName;
    if (sceneName.empty() && nextSceneAssetId > 0) {
        const auto info = Hearth::AssetManager::AssetInfo::GetAssetInfo(nextSceneAssetId);
        if (info == nullptr) {
            Debug::LogError("StateTransform.StartLoadScene() ERROR, 没有这个场景，iAssetID={}", nextSceneAssetId);
            return;
        }
        sceneName = info->assetName();
    }
    if (sceneName.empty()) {
        Debug::LogError("尝试加载场景，但是场景的名字为空！");
        return;
    }
    // Counted before either path below, because CompleteLoadScene takes one off in both cases. For
    // a scene that is already current the count goes from 0 to 1 and straight back to 0.
    ++loadTaskNum;
    // A scene that is already in place is not loaded again unless the request forces it; the state
    // still goes through the release and level calls.
    if (mCurrentSceneName == sceneName && !mForce) {
        CompleteLoadScene();
        return;
    }
    Hearth::AssetManager::AssetManager::Instance().LoadSceneBundle(sceneName);
    // On the persistent host: ending a stage stops the main script's routines, and the load must outlive that.
    RoutineRunner::Run(LoadSceneRoutine(std::move(sceneName)));
}

// Takes the name by value, so the coroutine owns its copy while it is suspended and a newer
// request can change nextSceneName freely.
Engine::Routine StateTransform::LoadSceneRoutine(std::string sceneName)
{
    const bool loaded = co_await LoadSceneAsync(sceneName);
    if (!loaded) {
        Debug::LogError("Scene : [{}] is empty!, Please check data!", sceneName);
        // Given back, so that a later request can load: the refused load will never complete.
        --Instance().loadTaskNum;
        co_return;
    }
    Instance().CompleteLoadScene();
}

// Ends one counted load and returns whether it was accepted. Example: a load runs with the count
// at 1 and a new request sets the phase to None; when the load ends, the count drops to 0 and the
// result is discarded, and the next Update in the load step can start the new scene.
bool StateTransform::CompleteLoadScene()
{
    // Done before the phase check, so a discarded load frees its place too; otherwise
    // CheckNextSceneCanLoad would block later loads.
    --loadTaskNum;
    if (gSceneWasLoaded != SceneLoadStep::Loading) {
        Debug::Log("CompleteLoadScene() 加载了旧场景（可能由于多次场景切换导致），抛弃～～～");
        return false;
    }
    curSceneAssetId = nextSceneAssetId;
    mCurrentSceneName = nextSceneName;
    gSceneWasLoaded = SceneLoadStep::Complete;
    return true;
}

} // namespace Hearth
