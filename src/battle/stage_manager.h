#pragma once

#include "actor/actor_types.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Node;
}

class BattleBehaviour;
class BattleResultData;
class BattleSkill;
class BattleTargetSystem;
class BattleUserPlayer;
class KeyInputHandler;
class BattleLoadingHandler;
class MapLogicAgent;
class PathFinder;
class ServerEventHandler;
class StageBase;
class StageData;
class StageDrama;
class StageTurnBased;
class TriggerBattleData;
class UIMainBattleHandler;

/// The running stage: everything that lives as long as STAGE does. It turns frame time into fixed 50 ms logic
/// steps, runs each step in a fixed order, counts down the timed map time scale and the wait before the result
/// screens, and ends the stage by opening them. `Global::GlobalStageManager()` reaches the one running manager.
///
/// Ownership: the manager owns its handlers, the story stage, the turn-based stage and the result. A turn-based
/// stage that ends inside its own update is kept until the manager's `CleanData`, with the actors it holds.
class StageManager : public std::enable_shared_from_this<StageManager> {
public:
    enum class StateStep : std::int32_t { Loading = 0, LoadFinish = 1, Init = 2, Update = 3, End = 4, Close = 5 };

    static constexpr std::int32_t LocalUpdateLockMillTime = 50;
    static constexpr float LocalUpdateLockTime = 0.05f;

    explicit StageManager(std::shared_ptr<StageData> stageData);
    ~StageManager();
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    // --- loading and start ---
    void StartLoad();
    void UpdateLoad();
    void NotifyLoadFinsh();
    void StartBattle();
    void LoadBattleUI();
    void CheckUICanVisible();
    void SetBattleUIVisible(bool visible);
    void SetBattleUISwitch(std::int32_t panelType, bool visible);

    // --- the logic clock ---
    void DoUpdateBeforeFrameSync();
    /// Turns this frame's time into logic steps.
    void NotifyLocalBattleStateUpdate();
    void NotifyBattleStateUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs);
    void DoLogicUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs);
    void DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs);
    void UpdateTimeScale(std::int32_t ms);
    void UpdataEndCheck(float seconds, std::int32_t ms);
    void SetTimeScale(std::int32_t durationMs, std::int32_t scale);
    void CloseTimeScale();
    void SetOverUIWaitTime(std::int32_t ms);

    // --- the end ---
    void SetBattleEndResultData(std::shared_ptr<BattleResultData> result);
    void DoBattleEnd();
    void ExceteBattleEnd();
    void ExecuteBattleEndUI();
    void OpenBattleOverUI();
    void CreateBattleSuccessUI();
    void CreateBattleFailureUI();
    void DoBattleClose();

    // --- battles inside the stage ---
    /// False (logged) while a turn-based battle runs or without the battle's `StageTurnBased` row.
    bool CanStartTurnBasedBattle(const TriggerBattleData& data) const;
    /// Makes the battle of the request the current stage; false (logged) when it is refused.
    bool StartTurnBasedBattle(std::shared_ptr<TriggerBattleData> data);
    void EndTurnBasedBattle();
    void NotifyActorDie(BattleActor* attacker, BaseActor* hurtActor, std::shared_ptr<BattleSkill> skill,
                        BaseActor* deadActor);

    // --- control ---
    void SetControlActor(BaseActor* actor);
    void SetMyCameraUnit(BaseActor* actor);
    void SetMyUser(std::shared_ptr<BattleUserPlayer> user);
    void InitTurnBasedSpeedup();
    void SetTurnBasedSpeedup(bool speedup);
    void PauseTurnBasedSpeedup(bool pause);
    bool GetIsTurnBasedSpeedup() const;
    void SetTurnBasedSpeedupTimeScale(bool speedup);

    bool GamePause() const { return mPause; }

    void SetGamePause(bool pause);

    bool IsTimePause() const { return mTimePause; }

    void SetIsTimePause(bool pause);
    void SetPauseStageTurnBased(bool pause);
    void SetPauseStageTurnBasedTurn(bool pause);
    void SetPauseSelectTargetTime(bool pause);
    void PauseBattle(bool pause);
    void InitAutoActiveSkill();
    /// The AI of every actor of the current stage uses active skills by itself only while that is switched on.
    void SetActiveSkillAIPause();
    bool IsAllowAutoActiveSkill() const;
    bool IsOpenAutoActiveSkill() const;
    void SetIsOpenAutoActiveSkill(bool open);

    /// Runs a routine on the "[BattleManager]" object; nothing (0) once it is gone.
    Engine::RoutineId StartRoutine(Engine::Routine routine);
    void StopRoutine(Engine::RoutineId routine);

    /// Keeps an actor made for the stage (a hero before it joins a battle) until the stage ends.
    void KeepActor(std::shared_ptr<BaseActor> actor);
    /// Keeps a side of the battle until the stage ends, when its heroes are destroyed.
    void AddBattleUser(std::shared_ptr<BattleUserPlayer> user);

    /// Every side of the stage's fight, in the order of the fight record.
    const std::vector<std::shared_ptr<BattleUserPlayer>>& BattleUsers() const { return mBattleUsers; }

    /// A battle stage whose battle cannot run goes back to the town at the next logic step.
    void RequestReturnToWorld() { mReturnToWorldRequested = true; }

    /// Ends the stage's life: handlers, stages, actors, caches.
    void CleanData();

    // --- getters ---
    const std::shared_ptr<StageData>& CurrentStageData() const { return mCurrentStageData; }

    bool IsLocal() const;
    bool IsSingle() const;

    BaseActor* ControlActor() const { return mControlActor; }

    const std::shared_ptr<BattleUserPlayer>& ControlUser() const { return mControlUser; }

    BaseActor* MyCameraUnit() const { return mMyCameraUnit; }

    const std::shared_ptr<UIMainBattleHandler>& BattleUI() const { return mBattleUI; }

    PathFinder* MapPathFinder() const { return curPathFinder.get(); }

    MapLogicAgent* GetMapLogicAgent() const { return mapLogicAgent.get(); }

    StageBase* CurrentStage() const { return mCurrentStage; }

    StageDrama* GetStageDrama() const { return mStageDrama.get(); }

    StageTurnBased* TurnBased() const { return mTurnBased.get(); }

    BattleTargetSystem* GetBattleTargetSystem() const { return mBattleTargetSystem.get(); }

    KeyInputHandler* GetKeyInputHandler() const { return mKeyInputHandler.get(); }

    BattleLoadingHandler* GetLoadingHandler() const { return mLoadingHandler.get(); }

    const std::shared_ptr<BattleResultData>& battleResultData() const { return mResultData; }

    bool IsBattleHaveResult() const { return mResultData != nullptr; }

    bool IsLockKeyCatch() const { return mIsLockKeyCatch; }

    void SetIsLockKeyCatch(bool lock) { mIsLockKeyCatch = lock; }

    bool isDestroy() const { return mIsDestroy; }

    StateStep CurrentStep() const { return mCurrentStep; }

    std::int32_t RemainTime() const { return mRemainTime; }

    /// Scaled milliseconds left of the timed map time scale; 0 when none runs.
    std::int32_t ScaleLastTime() const { return scaleLastTime; }

    /// Whether the result-screen countdown runs, and what is left of it.
    bool IsEndCheck() const { return mIsEndCheck; }

    std::int32_t EndTimer() const { return mEndTimer; }

    void SetRemainTime(std::int32_t ms) { mRemainTime = ms < 0 ? 0 : ms; }

    // --- plain fields ---
    float TimelineTimeAfterBattle = 0.0f;
    std::int32_t RealRunningTime = 0;
    std::int32_t RunningTime = 0;
    BattleActor* FinalAttacker = nullptr;
    std::int32_t TurnCount = 0;
    std::vector<std::shared_ptr<BattleSkill>> UseActiveSkillList;
    std::map<std::int32_t, std::int32_t> TurnMonsterDieNum;
    bool IsBattleResultRequested = false;
    bool CanPlayerMoveManually = false;
    bool IsTurnBasedSpeedup = false;
    bool isUIVisibleCheck = false;

private:
    std::shared_ptr<StageData> mCurrentStageData;
    std::shared_ptr<StageDrama> mStageDrama;
    std::shared_ptr<StageTurnBased> mTurnBased;
    /// Turn-based stages that ended, kept with their actors until `CleanData`.
    std::vector<std::shared_ptr<StageTurnBased>> mEndedTurnBased;
    StageBase* mCurrentStage = nullptr;
    std::int32_t mRemainTime = 0;
    Engine::Handle<Engine::Node> mBattleManagerGO;
    Engine::Handle<BattleBehaviour> mBattleBehaviourInstance;
    bool mIsReceiveResultData = false;
    std::shared_ptr<BattleResultData> mResultData;
    std::unique_ptr<KeyInputHandler> mKeyInputHandler;
    std::unique_ptr<BattleLoadingHandler> mLoadingHandler;
    std::unique_ptr<ServerEventHandler> mServerEventHandler;
    std::unique_ptr<BattleTargetSystem> mBattleTargetSystem;
    BaseActor* mMyCameraUnit = nullptr;
    std::shared_ptr<BattleUserPlayer> mControlUser;
    BaseActor* mControlActor = nullptr;
    bool mIsLockKeyCatch = false;
    StateStep mCurrentStep = StateStep::Loading;
    bool mIsDestroy = false;
    bool mPause = false;
    bool mTimePause = false;
    std::unique_ptr<PathFinder> curPathFinder;
    // Shared, so that the manager builds without the map-event runner's definition.
    std::shared_ptr<MapLogicAgent> mapLogicAgent;
    std::shared_ptr<UIMainBattleHandler> mBattleUI;
    std::int32_t mOverWaittime = 0;
    std::int32_t mOverWaitTimeBattleTimer = 0;
    std::int32_t mMaxEndWaitTime = 10000;
    std::int32_t mEndTimer = 0;
    bool mIsEndCheck = false;
    std::int32_t scaleLastTime = 0;
    /// The unscaled milliseconds left of the timed map time scale: a scale so small that steps round to 0 ms
    /// would otherwise never count down.
    std::int32_t mScaleUnscaledLeft = 0;
    /// The current logic step's length before the map time scale.
    std::int32_t mUnscaledStepMs = 0;
    std::vector<std::shared_ptr<BaseActor>> mKeptActors;
    std::vector<std::shared_ptr<BattleUserPlayer>> mBattleUsers;
    bool mReturnToWorldRequested = false;
};
