#pragma once

#include "engine/base/routine.h"

#include <cstdint>
#include <memory>
#include <string_view>

class LoadingUIAgent;
class StageDrama;
class StageManager;

/// Loads a stage behind its loading screen while the state transition waits: the battle screen, the players'
/// heroes, the story actors of the map, the cut-scene and the barrage comments, and for a battle stage the battle's
/// opening up to the point where its scene takes over. The stage manager calls `LoadUpdate` once per frame while
/// the stage is loading; the last step tells the manager that loading is over.
class BattleLoadingHandler {
public:
    enum class LoadingStep : std::int32_t {
        LoadingUIFadeIn = 0,
        WaitLoadingUIFadeIn = 1,
        LoadBattleUI = 2,
        LoadHero = 3,
        LoadActor = 4,
        LoadTimeLineResources = 5,
        LoadForRealTimeComment = 6,
        WaitRealTimeCommentFinish = 7,
        Fake_80_Percente = 8,
        FixedLoadingTime = 9,
        Fake_100_percente = 10,
        FinishPerCheck = 11,
        LoadResourceFinish = 12,
        LoadingUIFadeOut = 13,
        RealFinish = 14,
        Done = 15,
    };

    static constexpr std::int32_t State_Loading = 1;
    static constexpr std::int32_t State_ReceiveStartByServer = 2;
    /// Seconds the loading waits for the barrage comments.
    static constexpr float kCommentWaitLimit = 10.0f;

    BattleLoadingHandler(StageDrama* drama, StageManager* manager);

    /// Makes the loading screen and hides it.
    void LoadResource();
    /// One step of loading; nothing while a loading routine runs.
    void LoadUpdate();
    void LoadTimeLineResources();
    /// The server's start arrived; the steps do not wait for it.
    void NotifyStartByServer();
    /// The local player's id; 0 (logged) without one.
    static std::int64_t GetMyControlActorPlayerId();
    /// True once the stage manager is gone or destroyed: late asynchronous results are dropped.
    bool IsObjectOldFunc() const;
    void DoClearData();

    bool IsLoading() const { return (state & State_Loading) != 0; }

    void SetIsLoading(bool loading);

    bool isReceiveStartByServer() const { return (state & State_ReceiveStartByServer) != 0; }

    void SetIsReceiveStartByServer(bool received);

    LoadingStep Step() const { return step; }

    /// The percent the loading screen shows.
    std::int32_t ProcessPercent() const { return mProcessPercent; }

    void SetProcessPercent(std::int32_t percent);

    static std::string_view StepName(LoadingStep step);

private:
    static Engine::Routine LoadHero(std::weak_ptr<StageManager> manager, std::int32_t percent);
    static Engine::Routine LoadActor(std::weak_ptr<StageManager> manager, std::int32_t percent);
    void StartBattleOfStage();
    void RunBattleOpening();
    bool IsStoryStage() const;
    float MinimumDisplayTime() const;
    bool IsLoadingUIFadeOver() const;

    StageDrama* mCurrentStageDrama = nullptr;
    StageManager* mStageManager = nullptr;
    bool mNeedPlayCurrentTimeline = true;
    std::int32_t mRealTimeComentTimelineID = -1;
    float mWaitLoadTime = 0.0f;
    LoadingStep step = LoadingStep::LoadingUIFadeIn;
    std::int32_t state = 0;
    float mFixedLoadingUITimer = 0.0f;
    std::int32_t mProcessPercent = 0;
    bool mReportedMissingBattle = false;
    /// The loading screen; none before `LoadResource` or when the stage has no data.
    std::shared_ptr<LoadingUIAgent> mLoadingUIAgent;
};
