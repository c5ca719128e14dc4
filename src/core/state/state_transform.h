#pragma once

#include "core/global/singleton.h"
#include "core/state/key_params.h"
#include "core/state/state_define.h"
#include "core/state/transform_effect.h"
#include "engine/base/routine.h"
#include "engine/base/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIHandler;

namespace Hearth {

/// Carries every change of game state over several frames: an effect covers the screen, the old state exits, the
/// new state's scene loads (or stays when it is loaded and the change is not forced), unreferenced assets go, the
/// new state sets up, the effect uncovers the screen and the new state starts. A request during a transition
/// replaces it; what the old one did stays done. The main loop calls `Update` once a frame.
class StateTransform : public Singleton<StateTransform> {
public:
    enum class TransformType : std::int32_t {
        Nothing = 0,
        FadeInOut = 1,
        FadeInOut_White = 2,
        FadeInOut_White_LoginFirst = 3,
        OpenAnim = 4,
        EnterBattle = 5,
    };

    /// Steps 1, 5 and 7 are never entered: a transition ends in `StateStart`.
    enum class TransformStep : std::int32_t {
        SceneTransformStart = 0,
        NextStateLevelBefore = 1,
        StateExit = 2,
        LoadResource = 3,
        SceneTransformEnd = 4,
        NextStateLevelAfter = 5,
        StateStart = 6,
        Over = 7,
    };

    enum class SceneLoadStep : std::int32_t { None = 0, Loading = 1, Complete = 2 };

    // Bits of `Action()`, each set once per transition when its action has run.
    static constexpr std::int32_t Action_SceneTransformStart = 1;
    static constexpr std::int32_t Action_StateExit = 2;
    static constexpr std::int32_t Action_LoadResource = 4;
    static constexpr std::int32_t Action_SceneTransformEnd = 16;
    static constexpr std::int32_t Action_UnLoadAsset = 1024;
    static constexpr std::int32_t Action_UnLoadSuccess = 2048;
    static constexpr std::int32_t Action_OnLoad = 4096;

    /// Requests the state with its own scene; the bag is kept for the transition's effect.
    void TransformState(StateDefine state, TransformType type, bool isForce, KeyParamsPtr keyParams);
    /// Requests the state with a scene given by asset id; the bag of the last request stays.
    void TransformStateWithID(StateDefine state, int sceneAssetID, const Engine::Value* param, TransformType type,
                              bool isForce);

    static bool IsTransform();

    /// The target while a transition runs, none otherwise.
    StateDefine GetNextState() const;

    TransformStep CurrentStep() const { return mCurrentStep; }

    void SetCurrentStep(TransformStep step) { mCurrentStep = step; }

    /// The new state's set-up is done.
    void NotifyLoadOver() { mCurrentStep = TransformStep::SceneTransformEnd; }

    void NotifySceneTransformStart() { mCurrentStep = TransformStep::StateExit; }

    void NotifySceneTransformEnd() { mCurrentStep = TransformStep::StateStart; }

    /// The frame step.
    void Update();

    std::int32_t Action() const { return mAction; }

    TransformType Type() const { return mType; }

    SceneLoadStep SceneWasLoaded() const { return gSceneWasLoaded; }

    const std::string& CurrentSceneName() const { return mCurrentSceneName; }

    /// The asset id of the loaded scene; -1 when it was loaded by name.
    int CurrentSceneAssetId() const { return curSceneAssetId; }

    int LoadTaskNum() const { return loadTaskNum; }

    TransformEffect* TransitionEffect() const { return mTransitionEffect.get(); }

    const KeyParamsPtr& KeyParams() const { return keyParams; }

    /// The scene of a state for requests by id; empty for ids without one.
    static std::string_view SceneNameOf(StateDefine state);

private:
    friend class Singleton<StateTransform>;

    StateTransform() = default;

    void Request(StateDefine state, std::string_view sceneName, int sceneAssetId, const Engine::Value* param,
                 TransformType type, bool isForce);
    void StepSceneTransformStart();
    void StepStateExit();
    void StepLoadResource();
    void StepPostLoad();
    void StepSceneTransformEnd();
    void StepStateStart();
    void StartEffectIn();
    /// Puts a new effect in place, taking an old one off the screen when its out part never ran.
    void ReplaceEffect(std::unique_ptr<TransformEffect> effect);
    bool CheckNextSceneCanLoad() const;
    void StartLoadScene();
    bool CompleteLoadScene();

    static Engine::Routine LoadSceneRoutine(std::string sceneName);
    static Engine::Routine ReleaseRoutine(std::uint64_t transition);

    TransformType mType = TransformType::Nothing;
    std::unique_ptr<TransformEffect> mTransitionEffect;
    bool mEffectOutDone = false;
    /// The screens open when the transition was asked for; those a state change closes or hides.
    std::vector<std::shared_ptr<UIHandler>> mUICloseList;
    TransformStep mCurrentStep = TransformStep::SceneTransformStart;
    std::int32_t mAction = 0;
    std::string mCurrentSceneName;
    bool mForce = true;
    /// The new state's `DoLevelBefore` parameter; no request passes one on.
    const Engine::Value* next_param = nullptr;
    StateDefine nextState = StateDefine::STATE_NONE;
    std::string nextSceneName;
    int nextSceneAssetId = -1;
    int curSceneAssetId = -1;
    bool isTransform = false;
    KeyParamsPtr keyParams;
    int loadTaskNum = 0;
    SceneLoadStep gSceneWasLoaded = SceneLoadStep::None;
    // Counts requests, so that a routine reports only to the transition that started it.
    std::uint64_t mTransition = 0;
};

/// The enumerator's name.
std::string_view TransformTypeName(StateTransform::TransformType type);

} // namespace Hearth
