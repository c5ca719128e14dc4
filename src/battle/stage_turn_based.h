#pragma once

#include "battle/stage_base.h"
#include "core/math/vint3.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Node;
class RenderTexture;
} // namespace Engine

class BattleSkill;
class CSVStageTurnBased;
class ScreenTransEffectManager;
class StageManager;
class TriggerBattleData;
class TurnBattleSkillManager;

/// A turn-based battle as a stage of its own. It hides the story scene, loads the battle map's scene beside it,
/// puts the heroes on the player stand points, brings the enemies in batch by batch and then lets each living hero
/// act once, then each living enemy, turn after turn. It declares a win when the last batch is destroyed; defeat
/// is the map events' to declare. A battle inside a story stage then hands the story scene back.
///
/// Ownership: the stage manager owns it (and keeps it after it ends until the manager's `CleanData`); the stage
/// keeps its actors as every stage does. The enemy loader runs as a routine that holds the stage weakly.
class StageTurnBased final : public StageBase, public std::enable_shared_from_this<StageTurnBased> {
public:
    /// The steps of a battle, in order; `UpdateBattleState` runs one of them per logic step.
    enum class StateTypeEnum : std::int32_t {
        None = 0,
        PrepareForBattle = 1,
        StartBlackMaskFadeIn = 2,
        WaitBlackMaskFadeIn = 3,
        HideAllOutResources = 4,
        LoadBattleScene = 5,
        WaitBattleSceneLoadEnd = 6,
        LoadHero = 7,
        PreLoadEmeny = 8,
        WaitLoadEnd = 9,
        StartBlackMaskFadeOut = 10,
        WaitBlackMaskFadeOut = 11,
        LoadEnemy = 12,
        WaitLoadEnemy = 13,
        StartBattleVoice = 14,
        WaitBattleVoiceEnd = 15,
        WaitCamera = 16,
        WaitUI = 17,
        WaitCardShow = 18,
        StartBattle = 19,
        BattleUpdate = 20,
        ShowResult = 21,
        BattleResultWait = 22,
        PrepareQuit = 23,
        EndBlackMaskFadeIn = 24,
        WaitEndBlackMaskFadeIn = 25,
        DoCleanThing = 26,
        StartEndBlackMaskFadeOut = 27,
        WaitEndBlackMaskFadeOut = 28,
        End = 29,
    };

    /// The turn function: which part of a turn runs at the next logic step.
    enum class TurnStep : std::int32_t {
        None = 0,
        OnPlayerTurnBegin,
        CheckPlayerActionQueue,
        CheckIsPlayerActionOver,
        OnPlayerTurnEnd,
        OnEnemyTurnBegin,
        CheckEnemyActionQueue,
        CheckIsEnemyActionOver,
        OnEnemyTurnEnd,
    };

    /// Only this flow sets NONE and WIN; the other values are the battle's result codes.
    enum class e_battle_result : std::int32_t { NONE = -1, DRAW = 0, WIN = 1, FAIL = 101, FAIL_TIMEOUT = 102 };

    /// One enemy of a batch: a monster row and the stand point it appears on.
    struct MonsterIdGroup {
        std::int32_t Id = 0;
        std::int32_t StandPointId = 0;

        bool operator==(const MonsterIdGroup&) const = default;
    };

    using MonsterBatch = std::vector<MonsterIdGroup>;

    /// The battle map used when the battle's own map cannot be loaded.
    static constexpr std::int32_t m_defaultBattleStageID = 501002;
    /// The longest wait for the opening fade.
    static constexpr std::int32_t mSimpleWaitTime = 3000;
    static constexpr std::int32_t kPlayerTurnEndWait = 200;
    static constexpr std::int32_t kEnemyTurnEndWait = 100;
    static constexpr std::int32_t kFadeOutWait = 800;
    static constexpr std::int32_t kVoiceOverWait = 3000;
    static constexpr std::int32_t kUiWait = 500;
    static constexpr std::int32_t kCardShowWait = 1000;
    static constexpr std::int32_t kEndFadeOutDelay = 100;
    /// Status a hero takes on its stand point.
    static constexpr std::int32_t kHeroEnterStatus = 1001;
    static constexpr std::int32_t kBattleStartSound = 6040003;
    static constexpr std::int32_t kBattleVoiceOverScreen = 22148;
    /// Seconds between two enemies of a batch, and the longest wait for the last one's entrance.
    static constexpr double kMonsterSpawnGap = 0.2;
    static constexpr double kMonsterEntranceLimit = 10.0;

    /// None (logged) when the turn-based table has no row for the request.
    static std::shared_ptr<StageTurnBased> Create(const TriggerBattleData& data, StageManager* manager);

    explicit StageTurnBased(StageManager* manager);
    ~StageTurnBased() override;

    /// Batches separated by ";", groups by "~", each group "monster id,stand point id"; a malformed group is
    /// logged and reads (0, 0). An empty text is one batch of one group (0, 0).
    static std::vector<MonsterBatch> ParseMonsterGroup(const std::string& text);

    /// Stops the flow (state None), releases the stage manager's movement lock and destroys the living enemies.
    void CleanData() override;

    void DoLateUpdate() override {}

    /// The interlude's step first while it runs, then the actors, the turns and the battle state.
    void DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs) override;

    void BattleUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs);
    /// Runs the turn function when turns may advance.
    void UpdateTurn(std::int32_t ms);
    /// One step of the battle's state machine; also driven by the battle stage's loading screen.
    void UpdateBattleState(float seconds, std::int32_t ms);
    void MoveToNextStep();

    /// Starts an active-skill interlude; false when the battle cannot take one now.
    bool UseActiveSkill(BaseActor* actor, std::shared_ptr<BattleSkill> skill);
    /// Hands the interlude its target (none cancels it).
    void SetInitiativeSkillTarget(BaseActor* actor);
    bool TurnBattleSkillIsRunning() const;

    /// Registers an enemy of the current batch and keeps the enemies in their stand points' acting order.
    void AddBattleMonster(const std::shared_ptr<BaseActor>& actor);

    /// Batches not yet started.
    std::int32_t GetMonsterBatchRemainingCount() const { return mMonsterBatchMax - mMonsterBatchIndex; }

    /// Creates the current batch's enemies one by one on the main script; `callback` runs once they are in.
    void StartLoadEnemy(bool showHp, std::function<void()> callback);
    /// True when every batch is done; otherwise starts the next batch and gives false.
    bool CheckMonsterBatchIsOver();
    void CheckBattleEndCondition();
    void OnPrepareForBattle();
    void OnReturnToMainScene();
    /// Hands the stage back to the story stage; safe to call more than once.
    void OnEnd();

    // --- state ---

    bool IsBattleing() const { return CurrentBattleState == StateTypeEnum::BattleUpdate; }

    bool IsRunning() const { return CurrentBattleState != StateTypeEnum::None; }

    bool IsStart() const { return mStartTurn; }

    bool IsPause() const { return mIsPause; }

    void SetIsPause(bool pause) { mIsPause = pause; }

    bool IsPauseTurn() const { return mIsPauseTurn; }

    void SetIsPauseTurn(bool pause) { mIsPauseTurn = pause; }

    bool HasBegin() const { return m_hasBegin; }

    void SetHasBegin(bool begin) { m_hasBegin = begin; }

    std::int32_t CurrentTurnCount() const { return mCurrentTurnCount; }

    /// Also copies the turn to the stage manager and the battle timer, and shows it.
    void SetCurrentTurnCount(std::int32_t turn);

    std::int32_t MonsterBatchIndex() const { return mMonsterBatchIndex; }

    void SetMonsterBatchIndex(std::int32_t index);

    std::int32_t MonsterBatchMax() const { return mMonsterBatchMax; }

    e_battle_result BattleResult() const { return mBattleResult; }

    TurnStep CurrentTurnStep() const { return m_currentUpdateFunc; }

    bool AllMonsterIsDie() const { return mAllMonsterIsDie; }

    std::int32_t SpPerTurn() const { return mSpPerTurn; }

    const ActorList& EnemyList() const { return mEnemyList; }

    const ActorList& PlayerList() const { return mPlayerList; }

    BaseActor* CurrentPlayer() const { return mCurrentPlayer; }

    BaseActor* CurrentEnemy() const { return mCurrentEnemy; }

    TurnBattleSkillManager* SkillManager() const { return mTurnBattleSkillManager.get(); }

    StageManager* GetStageManager() const { return mStageManager; }

    StateTypeEnum CurrentBattleState = StateTypeEnum::None;
    bool PauseSelectTargetTime = false;

private:
    void SetUp(std::shared_ptr<CSVStageTurnBased> row, const TriggerBattleData& data);
    static Engine::Routine AsyncLoadEnemy(std::weak_ptr<StageTurnBased> self, bool showHp,
                                          std::function<void()> callback);
    void OneAction();
    void RunTurnFunction(std::int32_t ms);
    void EndCurrentPlayerTurn();
    void RefreshTurnText() const;

    // the states that do more than a line
    void StartOpeningFade();
    void HideAllOutResources();
    void LoadBattleScene();
    void WaitBattleSceneLoad();
    void LoadHero();
    void PreLoadEnemies() const;
    void SnapCameraToBattle() const;
    void StartOpeningFadeOut();
    void LoadEnemy();
    void ShowTurnOne();
    void StartClosingFade();
    void CleanAfterBattle(float seconds);
    void StartSceneLoad();
    /// Ends a battle that cannot be set up: the story scene comes back, and a battle stage returns to the town.
    void AbortBattle();

    std::int32_t mSpPerTurn = 1000;
    StageManager* mStageManager = nullptr;
    std::string mBattleSceneName;
    Engine::AsyncOperation mBattleSceneLoad;
    bool mCameraFollowStateBeforeBattle = false;
    std::string mMainBattleScene;
    float m_originCameraFieldView = 0.0f;
    glm::vec3 m_originCameraPos{0.0f};
    glm::vec3 m_originCameraForward{0.0f, 0.0f, 1.0f};
    float m_battleEndWaitTime = 0.0f;
    float m_timeWaitSendBattleResult = 1.5f;
    std::int32_t mWaitTimeSpan = 0;
    std::int32_t mTime = 0;
    std::int32_t mTurnWaitTime = 0;
    /// Each root object of the story scene with its active flag before the battle.
    std::vector<std::pair<Engine::Handle<Engine::Node>, bool>> mMainSceneSceneNodeMap;
    std::unique_ptr<TurnBattleSkillManager> mTurnBattleSkillManager;
    TurnStep m_currentUpdateFunc = TurnStep::None;
    std::shared_ptr<Engine::RenderTexture> timeLineSceneTexture;
    bool m_hasBegin = false;
    std::unique_ptr<ScreenTransEffectManager> mBlackMaskIn;
    std::unique_ptr<ScreenTransEffectManager> mBlackMaskOut;
    bool mIsLoadingMonster = false;
    bool mAllMonsterIsDie = false;
    e_battle_result mBattleResult = e_battle_result::NONE;
    std::vector<std::int32_t> mBattleVoiceOverIDList;
    std::int32_t mCurrentTurnCount = 0;
    bool mStartTurn = false;
    bool mIsPause = false;
    bool mIsPauseTurn = false;
    MonsterBatch mMonsterIDList;
    std::vector<MonsterBatch> mMonsterBatchList;
    std::int32_t mMonsterBatchMax = 0;
    std::int32_t mMonsterBatchIndex = 0;
    ActorList mEnemyList;
    ActorList mEnemyActionQueue;
    BaseActor* mCurrentEnemy = nullptr;
    ActorList mPlayerList;
    ActorList mPlayerActionQueue;
    BaseActor* mCurrentPlayer = nullptr;
    std::shared_ptr<CSVStageTurnBased> mCsvData;
    bool mEnded = false;
    /// The battle has handed the story scene back, its heroes hidden (`OnReturnToMainScene`).
    bool mHeroesBackInStory = false;
};
