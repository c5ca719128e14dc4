/*
 * Runs one turn-based battle from the opening fade to the return into the story scene, one logic
 * step at a time. DoUpdate drives it: a running active skill goes first, then the actors, then one
 * step of the turn cycle, then one handler of the battle's state. States follow their enum order
 * through MoveToNextStep, except for the jump to ShowResult on a win and the drop to None when the
 * battle ends or is aborted. Enemies arrive through a coroutine that can outlive the stage, so it
 * holds a weak reference, and mIsLoadingMonster stops the turn cycle meanwhile. What the opening
 * records of the story scene, its actors and the camera is put back by OnReturnToMainScene before
 * OnEnd hands control back to the manager.
 */
#include "battle/stage_turn_based.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/obstruct_agent.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/resource_manager.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/turn_battle_skill_manager.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/setting_key.h"
#include "engine/base/number_text.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "map/trigger_battle_data.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/render/projector_shadow.h"
#include "presentation/render/screen_trans_effect.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using State = StageTurnBased::StateTypeEnum;

/// The running stage's battle screen, none before it is made or once it closed.
UIMainBattleHandler* BattleHud(const StageManager* manager)
{
    return manager != nullptr ? manager->BattleUI().get() : nullptr;
}

using Turn = StageTurnBased::TurnStep;

/// Screen-transition styles of the opening and the closing.
constexpr int kPlainFadeStyle = 0;
constexpr int kStoryOpeningStyle = 5;
constexpr int kStoryClosingStyle = 6;

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one entry. The parts are views into the given text, which has to outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// "1001,3" gives Id 1001 and StandPointId 3. An empty text gives a default group without a log;
// any other number of parts than two is logged and gives the default group as well.
StageTurnBased::MonsterIdGroup ParseGroup(std::string_view text)
{
    StageTurnBased::MonsterIdGroup group;
    if (text.empty()) {
        return group;
    }
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 2) {
        Debug::LogErrorFormat("怪物组配置出错！configString={0}", std::string(text));
        return group;
    }
    // A part that is no integer becomes 0 instead of failing the whole table row; PreLoadEnemies
    // skips ids of 0 or less.
    group.Id = Engine::ParseInteger<std::int32_t>(parts[0]).value_or(0);
    group.StandPointId = Engine::ParseInteger<std::int32_t>(parts[1]).value_or(0);
    return group;
}

// Without a manager or stage data the answer is false, so callers then take the path of a battle
// stage: the plain fade, the short camera offset, and no step past ShowResult.
bool IsStoryStage(const StageManager* manager)
{
    return manager != nullptr && manager->CurrentStageData() != nullptr &&
           manager->CurrentStageData()->BattleType == EStageType::MainDrama;
}

/// The facing of Euler angles in degrees: the forward axis turned by them.
VInt3 FacingOf(const glm::vec3& eulerDegrees)
{
    // The model's forward axis is +Z, so zero angles give (0, 0, 1).
    const glm::vec3 forward = Engine::EulerToQuaternion(eulerDegrees) * glm::vec3(0.0f, 0.0f, 1.0f);
    return VInt3(forward);
}

// Finds the shared pointer that owns a raw stand point, since an actor's map data is set as a
// shared pointer. The match is by address, not by id, and null comes back when neither list holds
// the point.
std::shared_ptr<MapRoomDataBase> SharedPoint(const MapRoomLogicData& logic, const MapRoomDataForStandPoint* point)
{
    for (const auto* list : {&logic.mPlayerStandPoint, &logic.TotalStandPointList}) {
        for (const auto& entry : *list) {
            if (entry.get() == point) {
                return entry;
            }
        }
    }
    return nullptr;
}

// Accepts a null actor and an actor without an AI, so the turn steps can call it on whoever is up.
void SetAIPause(BaseActor* actor, bool pause)
{
    if (actor != nullptr) {
        if (const std::shared_ptr<AIAgent> ai = actor->AgentAI) {
            ai->SetAIPause(pause);
        }
    }
}

// Dead and destroyed are separate conditions: an actor can be dead while it still exists. Both
// rule it out of taking turns.
bool IsAliveMember(const BaseActor* actor)
{
    return actor != nullptr && !actor->IsDie() && !actor->IsDestroy;
}

// The handle can be empty, so callers test it before use.
Engine::Handle<SimpleCamera> FollowCamera()
{
    return CameraManager::Instance().SimpleCameraCom;
}

} // namespace

// The way to make a stage: it has to be owned by a shared pointer, because loading enemies takes
// weak_from_this, and it is unusable until SetUp has given it its table row. Returns null, logged,
// when the row is missing.
std::shared_ptr<StageTurnBased> StageTurnBased::Create(const TriggerBattleData& data, StageManager* manager)
{
    std::shared_ptr<CSVStageTurnBased> row = CSVStageTurnBased::GetStageTurnBased(data.TurnedBaseBattleStageID);
    if (!row) {
        Debug::LogErrorFormat("无法创建战斗StageTurnBased数据为null，Id是：{0}", data.TurnedBaseBattleStageID);
        return nullptr;
    }
    auto stage = std::make_shared<StageTurnBased>(manager);
    stage->SetUp(std::move(row), data);
    return stage;
}

// Leaves mCsvData unset; SetUp fills it and puts the turn count back to 0.
StageTurnBased::StageTurnBased(StageManager* manager)
    : mStageManager(manager), mTurnBattleSkillManager(std::make_unique<TurnBattleSkillManager>()), mCurrentTurnCount(1)
{}

// Defined in this file because destroying the owned managers through unique_ptr needs their
// complete types, which the includes above provide.
StageTurnBased::~StageTurnBased() = default;

// Batches are split by ';', the monsters of a batch by '~', and id and stand point by ','. So
// "1001,1~1002,2;1003,1" gives a first batch of two monsters and a second of one. Even an empty
// text gives one batch with one default group, so neither the list nor a batch comes out empty.
std::vector<StageTurnBased::MonsterBatch> StageTurnBased::ParseMonsterGroup(const std::string& text)
{
    std::vector<MonsterBatch> batches;
    for (const std::string_view batchText : Split(text, ';')) {
        MonsterBatch batch;
        for (const std::string_view groupText : Split(batchText, '~')) {
            batch.push_back(ParseGroup(groupText));
        }
        batches.push_back(std::move(batch));
    }
    return batches;
}

void StageTurnBased::SetUp(std::shared_ptr<CSVStageTurnBased> row, const TriggerBattleData& data)
{
    mCsvData = std::move(row);
    // The setting is in milliseconds and the wait is counted in seconds: 2000 becomes 2.0.
    m_timeWaitSendBattleResult =
        static_cast<float>(SettingKey::GetSettingValue(SettingKey::BattleEndWaitTime)) * 0.001f;
    mTime = 0;
    mSpPerTurn = SettingKey::GetSettingValue(SettingKey::PowerRecoverPerTurn);
    mTurnWaitTime = 0;

    mTurnBattleSkillManager->Init(this);
    PauseSelectTargetTime = false;

    mMonsterBatchList = ParseMonsterGroup(mCsvData->MonsterGroup());
    // Batch numbers start at 1, while mMonsterBatchList is indexed from 0.
    SetMonsterBatchIndex(1);
    mMonsterBatchMax = static_cast<std::int32_t>(mMonsterBatchList.size());
    // The parser returns at least one batch, so front() has an element to read.
    mMonsterIDList = mMonsterBatchList.front();

    CurrentBattleState = State::PrepareForBattle;
    mBattleVoiceOverIDList = data.BattleVoiceOverIDList;
    // Turn 0 means no turn has begun; the first OnPlayerTurnBegin makes it 1. This call also
    // refreshes the turn text again, now that the number of batches is known.
    SetCurrentTurnCount(0);
    if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
        // The battle screen stays transparent through the whole set-up; ShowTurnOne starts the
        // tween that brings it in.
        hud->SetUICanvasGroupAlpha(0.0f);
    }
}

// The turn number is held in three places: here, in the stage manager and in BattleTimer. Change
// it through this method, or they and the text on screen drift apart.
void StageTurnBased::SetCurrentTurnCount(std::int32_t turn)
{
    mCurrentTurnCount = turn;
    if (mStageManager != nullptr) {
        mStageManager->TurnCount = turn;
    }
    BattleTimer::Instance().TurnCount = turn;
    RefreshTurnText();
}

void StageTurnBased::SetMonsterBatchIndex(std::int32_t index)
{
    mMonsterBatchIndex = index;
    RefreshTurnText();
}

void StageTurnBased::RefreshTurnText() const
{
    if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
        hud->SetTurnCountText(mCurrentTurnCount, mMonsterBatchMax, mMonsterBatchIndex);
    }
}

// --- the logic step ---

void StageTurnBased::DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    // The skill is updated before the state and pause test, so a running active skill goes on
    // while the stage is paused. That is also why CleanData has to end a running skill: the state
    // None would not stop it.
    if (mTurnBattleSkillManager->IsRunning()) {
        mTurnBattleSkillManager->DoUpdate(seconds, ms, fixSeconds, fixMs);
    }
    if (CurrentBattleState == State::None || mIsPause) {
        return;
    }
    BattleUpdate(seconds, ms, fixSeconds, fixMs);
    // Asked again after the actors' update, because an actor may have started or finished a skill
    // in it. Turns stand still for as long as a skill runs.
    if (!mTurnBattleSkillManager->IsRunning()) {
        UpdateTurn(ms);
    }
    UpdateBattleState(seconds, ms);
}

void StageTurnBased::BattleUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    const auto state = static_cast<std::int32_t>(CurrentBattleState);
    // A range test on the enum values: it relies on every state from ShowResult to End being
    // declared without a gap or a fighting state between them.
    const bool isBattleEnd =
        state >= static_cast<std::int32_t>(State::ShowResult) && state <= static_cast<std::int32_t>(State::End);
    // Actors join (summons) and leave while the list is walked: by index, re-tested at each entry.
    for (std::size_t i = AllActorList.size(); i-- > 0;) {
        // One update can remove several actors, which may leave the index past the new end. Going
        // on with lower indexes gets back into the list.
        if (i >= AllActorList.size()) {
            continue;
        }
        if (BaseActor* actor = AllActorList[i]) {
            actor->DoUpdate(seconds, ms, fixSeconds, fixMs, isBattleEnd, false);
        }
    }
}

void StageTurnBased::UpdateTurn(std::int32_t ms)
{
    // Four gates hold the turn cycle without changing its position: the battle has not reached
    // StartBattle, turns are paused, a batch is still being loaded, or every enemy is dead. When
    // the gate opens, the cycle resumes at the step it stood at.
    if (!mStartTurn || mIsPauseTurn || mIsLoadingMonster || mAllMonsterIsDie) {
        return;
    }
    // Once the result has been requested, no further turn may change the fight.
    if (mStageManager != nullptr && mStageManager->IsBattleResultRequested) {
        return;
    }
    RunTurnFunction(ms);
}

// Runs one step of the cycle per call: the player side begins, its heroes act one after another,
// the side ends, then the same for the enemies, then back to the start. A "begin" step fills the
// queue, a "check queue" step starts the next actor, and a "check over" step waits for it, so a
// single actor's turn takes at least two logic steps.
void StageTurnBased::RunTurnFunction(std::int32_t ms)
{
    switch (m_currentUpdateFunc) {
    case Turn::None:
        return;
    case Turn::OnPlayerTurnBegin: {
        SetCurrentTurnCount(mCurrentTurnCount + 1);
        // Walked by index rather than by iterator, which stays usable if an actor's callback adds
        // to the list.
        for (std::size_t i = 0; i < AllActorList.size(); ++i) {
            if (BaseActor* actor = AllActorList[i]; actor != nullptr && !actor->IsDie()) {
                actor->OnBattleTurnStart();
            }
        }
        // Whoever was left from an interrupted player side, as when a batch fell in the middle of
        // it, is dropped, so that no hero is queued twice.
        mPlayerActionQueue.clear();
        for (std::size_t i = 0; i < mPlayerList.size(); ++i) {
            if (BaseActor* hero = mPlayerList[i]; IsAliveMember(hero)) {
                mPlayerActionQueue.push_back(hero);
                hero->OnCampTurnStart();
            }
        }
        m_currentUpdateFunc = Turn::CheckPlayerActionQueue;
        return;
    }
    case Turn::CheckPlayerActionQueue:
        if (mPlayerActionQueue.empty()) {
            m_currentUpdateFunc = Turn::OnPlayerTurnEnd;
            return;
        }
        mCurrentPlayer = mPlayerActionQueue.front();
        mPlayerActionQueue.erase(mPlayerActionQueue.begin());
        // A hero queued alive who died before its turn still takes its slot.
        if (mCurrentPlayer != nullptr) {
            // Set-up pauses the AI of all actors; it is released just for the actor whose turn it
            // is, and paused again when the turn ends.
            SetAIPause(mCurrentPlayer, false);
            mCurrentPlayer->SetIsTurnRunning(true);
            mCurrentPlayer->OnSelfTurnStart();
        }
        OneAction();
        m_currentUpdateFunc = Turn::CheckIsPlayerActionOver;
        return;
    case Turn::CheckIsPlayerActionOver:
        // A hero who dies or is destroyed during its own turn may never clear its running flag, so
        // its turn counts as over at once instead of blocking the queue.
        if (IsAliveMember(mCurrentPlayer) && mCurrentPlayer->IsTurnRunning()) {
            return;
        }
        EndCurrentPlayerTurn();
        m_currentUpdateFunc = Turn::CheckPlayerActionQueue;
        return;
    case Turn::OnPlayerTurnEnd:
        // The pause between the sides adds up logic steps: a wait of 300 ms would pass on the
        // sixth step of 50 ms. The enemy side uses the same counter, so it has to be back at 0
        // before the next step.
        mTurnWaitTime += ms;
        if (mTurnWaitTime < kPlayerTurnEndWait) {
            return;
        }
        for (std::size_t i = 0; i < mPlayerList.size(); ++i) {
            if (BaseActor* hero = mPlayerList[i]; IsAliveMember(hero)) {
                hero->OnCampTurnEnd();
            }
        }
        mTurnWaitTime = 0;
        m_currentUpdateFunc = Turn::OnEnemyTurnBegin;
        return;
    case Turn::OnEnemyTurnBegin:
        // The queue is not emptied first: an enemy left over from an earlier side acts again.
        for (std::size_t i = 0; i < mEnemyList.size(); ++i) {
            if (BaseActor* enemy = mEnemyList[i]; IsAliveMember(enemy)) {
                enemy->OnCampTurnStart();
                mEnemyActionQueue.push_back(enemy);
            }
        }
        m_currentUpdateFunc = Turn::CheckEnemyActionQueue;
        return;
    case Turn::CheckEnemyActionQueue:
        if (mEnemyActionQueue.empty()) {
            m_currentUpdateFunc = Turn::OnEnemyTurnEnd;
            return;
        }
        mCurrentEnemy = mEnemyActionQueue.front();
        mEnemyActionQueue.erase(mEnemyActionQueue.begin());
        // An enemy that died while queued gets no turn, but its slot still passes through
        // OneAction; the next step then finds it dead and goes on.
        if (mCurrentEnemy != nullptr && !mCurrentEnemy->IsDie()) {
            SetAIPause(mCurrentEnemy, false);
            mCurrentEnemy->SetIsTurnRunning(true);
            mCurrentEnemy->OnSelfTurnStart();
        }
        OneAction();
        m_currentUpdateFunc = Turn::CheckIsEnemyActionOver;
        return;
    case Turn::CheckIsEnemyActionOver:
        if (IsAliveMember(mCurrentEnemy) && mCurrentEnemy->IsTurnRunning()) {
            return;
        }
        if (mCurrentEnemy != nullptr) {
            SetAIPause(mCurrentEnemy, true);
            mCurrentEnemy->OnSelfTurnEnd();
        }
        mCurrentEnemy = nullptr;
        m_currentUpdateFunc = Turn::CheckEnemyActionQueue;
        return;
    case Turn::OnEnemyTurnEnd:
        mTurnWaitTime += ms;
        if (mTurnWaitTime < kEnemyTurnEndWait) {
            return;
        }
        for (std::size_t i = 0; i < mEnemyList.size(); ++i) {
            if (BaseActor* enemy = mEnemyList[i]; IsAliveMember(enemy)) {
                enemy->OnCampTurnEnd();
            }
        }
        // A battle turn covers both sides, so its end is announced here, after the enemies, to all
        // living actors, and not after the player side.
        for (std::size_t i = 0; i < AllActorList.size(); ++i) {
            if (BaseActor* actor = AllActorList[i]; actor != nullptr && !actor->IsDie()) {
                actor->OnBattleTurnEnd();
            }
        }
        mTurnWaitTime = 0;
        m_currentUpdateFunc = Turn::OnPlayerTurnBegin;
        return;
    }
}

void StageTurnBased::EndCurrentPlayerTurn()
{
    if (mCurrentPlayer != nullptr) {
        SetAIPause(mCurrentPlayer, true);
        mCurrentPlayer->OnSelfTurnEnd();
    }
    mCurrentPlayer = nullptr;
}

// Each slot taken from either queue gives the controlling player mSpPerTurn skill points, so enemy
// actions charge them too. The screen is told only when the value really changed, for example not
// when a gain of 0 is configured.
void StageTurnBased::OneAction()
{
    const std::shared_ptr<BattleUserPlayer> user = mStageManager != nullptr ? mStageManager->ControlUser() : nullptr;
    if (!user) {
        return;
    }
    const std::int32_t before = user->Sp();
    user->ChangeSp(mSpPerTurn);
    if (user->Sp() != before) {
        if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
            hud->TurnBasedOneAction();
        }
    }
}

// --- the battle's states ---

void StageTurnBased::MoveToNextStep()
{
    // Adding 1 makes the enum's declaration order the script of the battle: a new state has to be
    // declared exactly where it should run. Past End comes None, which stops the stage.
    const auto next = static_cast<std::int32_t>(CurrentBattleState) + 1;
    CurrentBattleState = next > static_cast<std::int32_t>(State::End) ? State::None : static_cast<State>(next);
}

// At most one state is handled per logic step, and a waiting state simply returns without moving
// on. A value without a case falls out of the switch and is logged at every step.
void StageTurnBased::UpdateBattleState(float seconds, std::int32_t ms)
{
    switch (CurrentBattleState) {
    case State::None:
        return;
    case State::PrepareForBattle:
        OnPrepareForBattle();
        MoveToNextStep();
        return;
    case State::StartBlackMaskFadeIn:
        StartOpeningFade();
        MoveToNextStep();
        return;
    case State::WaitBlackMaskFadeIn:
        mWaitTimeSpan += ms;
        // The time limit beside it keeps a fade that never reports its end from holding up the
        // battle.
        if (mBlackMaskIn == nullptr || mBlackMaskIn->IsEffectOver()) {
            MoveToNextStep();
        } else if (mWaitTimeSpan >= mSimpleWaitTime) {
            mWaitTimeSpan = 0;
            MoveToNextStep();
        }
        return;
    case State::HideAllOutResources:
        HideAllOutResources();
        return;
    case State::LoadBattleScene:
        // The loading steps move the state on themselves, because they can end in AbortBattle,
        // which leaves None. Moving on here as well would step on from None and revive an ended
        // battle, or skip a state after a success.
        LoadBattleScene();
        return;
    case State::WaitBattleSceneLoadEnd:
        WaitBattleSceneLoad();
        return;
    case State::LoadHero:
        LoadHero();
        return;
    case State::PreLoadEmeny:
        PreLoadEnemies();
        MoveToNextStep();
        return;
    case State::WaitLoadEnd:
        m_hasBegin = true;
        SnapCameraToBattle();
        MoveToNextStep();
        return;
    case State::StartBlackMaskFadeOut:
        StartOpeningFadeOut();
        return;
    case State::WaitBlackMaskFadeOut:
        mWaitTimeSpan += ms;
        if (mWaitTimeSpan >= kFadeOutWait) {
            if (mStageManager != nullptr) {
                // The speed-up chosen by the player takes effect only now, so the set-up before it
                // is not sped up by it. CheckBattleEndCondition takes it off again on a win.
                mStageManager->SetTurnBasedSpeedupTimeScale(mStageManager->GetIsTurnBasedSpeedup());
                mStageManager->SetActiveSkillAIPause();
            }
            MoveToNextStep();
        }
        return;
    case State::LoadEnemy:
        LoadEnemy();
        return;
    // AsyncLoadEnemy clears the flag once the batch has been spawned and the last entrance is
    // over.
    case State::WaitLoadEnemy:
        if (!mIsLoadingMonster) {
            MoveToNextStep();
        }
        return;
    case State::StartBattleVoice:
        if (!mBattleVoiceOverIDList.empty()) {
            Engine::ValueList ids;
            for (const std::int32_t id : mBattleVoiceOverIDList) {
                ids.push_back(Engine::Value(id));
            }
            Engine::ValueList data{Engine::Value(std::string("Init")), Engine::Value(std::move(ids))};
            // The list is captured by value, so the callback does not depend on this step's
            // locals. The battle does not wait for the screen itself: the next state waits a fixed
            // time.
            UIManager::Instance().CreateAndShowUI(eUIType::UI_BattleVoiceOver, [data](const UIHandler::Ptr& screen) {
                if (screen) {
                    screen->SetUIData(data);
                }
            });
        }
        MoveToNextStep();
        return;
    case State::WaitBattleVoiceEnd:
        // mTime is shared by the waits up to the card show, so each of them sets it back to 0 as
        // it leaves. Without voice-overs the limit is 0 and the wait passes on its first step.
        mTime += ms;
        if (mTime >= (mBattleVoiceOverIDList.empty() ? 0 : kVoiceOverWait)) {
            mTime = 0;
            ShowTurnOne();
            MoveToNextStep();
        }
        return;
    case State::WaitCamera:
        MoveToNextStep();
        return;
    case State::WaitUI:
        // ShowTurnOne hides the mask only if its fade was already over; here it goes in any case,
        // before the cards are shown.
        if (mBlackMaskIn != nullptr) {
            mBlackMaskIn->Hide();
        }
        mTime += ms;
        if (mTime >= kUiWait) {
            mTime = 0;
            if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
                hud->PlayCardStageShow();
            }
            MoveToNextStep();
        }
        return;
    case State::WaitCardShow:
        mTime += ms;
        if (mTime >= kCardShowWait) {
            mTime = 0;
            MoveToNextStep();
        }
        return;
    case State::StartBattle:
        // Opens the turn cycle, which has stood ready at OnPlayerTurnBegin since the preparation.
        // UpdateTurn has already run in this step, so the first turn begins in the next one.
        mStartTurn = true;
        MoveToNextStep();
        return;
    case State::BattleUpdate:
        CheckBattleEndCondition();
        return;
    case State::ShowResult:
        // A battle stage stays here until the stage ends.
        if (IsStoryStage(mStageManager)) {
            MoveToNextStep();
        }
        return;
    case State::BattleResultWait:
        // Counted in seconds of frame time, not in the step's milliseconds, to match
        // m_timeWaitSendBattleResult.
        m_battleEndWaitTime += JTime::deltaTime();
        if (m_battleEndWaitTime >= m_timeWaitSendBattleResult) {
            MoveToNextStep();
        }
        return;
    case State::PrepareQuit:
        SimpleCamera::SetIsFollow(false);
        MoveToNextStep();
        return;
    case State::EndBlackMaskFadeIn:
        StartClosingFade();
        MoveToNextStep();
        return;
    case State::WaitEndBlackMaskFadeIn:
        if (mBlackMaskOut == nullptr || mBlackMaskOut->IsEffectOver()) {
            MoveToNextStep();
        }
        return;
    case State::DoCleanThing:
        CleanAfterBattle(seconds);
        MoveToNextStep();
        return;
    case State::StartEndBlackMaskFadeOut:
        // Counts from 0, because CleanAfterBattle reset the counter one state earlier. The delay
        // leaves the story scene some time under the mask before it is revealed.
        mWaitTimeSpan += ms;
        if (mWaitTimeSpan >= kEndFadeOutDelay) {
            if (mBlackMaskOut != nullptr) {
                mBlackMaskOut->StartFadeOut(nullptr);
            }
            MoveToNextStep();
        }
        return;
    case State::WaitEndBlackMaskFadeOut:
        if (mBlackMaskOut == nullptr || mBlackMaskOut->IsEffectOver()) {
            MoveToNextStep();
        }
        return;
    case State::End:
        OnEnd();
        return;
    }
    Debug::LogErrorFormat("枚举类型没有处理函数，请检查，枚举类型是：{0}",
                          static_cast<std::int32_t>(CurrentBattleState));
}

void StageTurnBased::StartOpeningFade()
{
    if (mBlackMaskIn == nullptr) {
        mBlackMaskIn = std::make_unique<ScreenTransEffectManager>();
        mBlackMaskIn->Init(IsStoryStage(mStageManager) ? kStoryOpeningStyle : kPlainFadeStyle);
    }
    mBlackMaskIn->Show();
    // The picture has to be taken before the story scene is hidden. It is kept after the opening:
    // the fade-out and the closing fade use it too, and OnEnd releases it.
    if (Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera()) {
        timeLineSceneTexture = ZScreenEffectHelper::CaptureScreenRT(camera.Get());
    }
    mBlackMaskIn->StartFadeIn(timeLineSceneTexture);
}

void StageTurnBased::HideAllOutResources()
{
    EventManager::Instance().NotifyEvent(EventDefine::OnTimeLineSceneHide);
    Engine::Scene& active = Engine::World::Instance().ActiveScene();
    // The name is the way back: OnReturnToMainScene finds the story scene by it, and AbortBattle
    // takes a non-empty name as the sign that the scene has been hidden.
    mMainBattleScene = active.Name();
    mMainSceneSceneNodeMap.clear();
    for (const Engine::Handle<Engine::Node>& root : active.RootNodes()) {
        if (root) {
            // The active flag is recorded before the root is switched off. Roots that were already
            // inactive are recorded as such, so the return does not switch them on.
            mMainSceneSceneNodeMap.emplace_back(root, root->ActiveSelf());
            root->SetActive(false);
        }
    }
    if (StageDrama* drama = mStageManager != nullptr ? mStageManager->GetStageDrama() : nullptr) {
        const ActorList& storyActors = drama->GetAllObjects();
        for (std::size_t i = 0; i < storyActors.size(); ++i) {
            if (BaseActor* actor = storyActors[i]) {
                // Recorded, not just switched off: an actor the story had hidden itself must still
                // be hidden after the battle.
                actor->RecordVisibleAndSet(false);
                actor->RecordValidAndSet(false);
            }
        }
        drama->SetIsBattlePause(false);
    }
    if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
        hud->SetStageTurnBasedUIPanelActive(true);
    }
    // The state has moved on before the event goes out, so listeners already find the battle past
    // this step.
    MoveToNextStep();
    TimeLineManager::Instance().HideAllUI();
    EventManager::Instance().NotifyEvent(EventDefine::OnTurnBasedStageReadyToStart);
}

// A map that cannot be loaded is replaced by the default battle map. If no scene information can
// be found in the end, the battle is aborted, which also brings the hidden story scene back.
void StageTurnBased::LoadBattleScene()
{
    const std::int32_t mapId = mCsvData->MapId();
    std::shared_ptr<GameMapRoom> room = GameMapRoom::Load(mapId);
    if (!room) {
        Debug::LogErrorFormat("无法获得地图数据，MapId={0}，将使用默认战斗场景", mapId);
        room = GameMapRoom::Load(m_defaultBattleStageID);
        if (!room) {
            Debug::LogErrorFormat("无法获得地图数据，MapId={0}", m_defaultBattleStageID);
        }
    }
    std::shared_ptr<const Hearth::AssetManager::AssetInfo> info;
    if (room) {
        mGameMapRoomData = room;
        info = Hearth::AssetManager::AssetInfo::GetAssetInfo(room->SceneAssetID());
        if (!info) {
            Debug::LogErrorFormat("无法获得战斗场景的信息，STAGE ID是：[{0}] ，将使用默认战斗场景", mapId);
            info = Hearth::AssetManager::AssetInfo::GetAssetInfo(m_defaultBattleStageID);
        }
        if (!info) {
            // The set-up cannot go on; the battle ends instead of retrying at every step.
            Debug::LogError("战斗场景无法获得，请检查！");
            AbortBattle();
            return;
        }
    }
    if (!info) {
        Debug::LogError("无法获得场景信息，请检查代码及表格配置！");
        AbortBattle();
        return;
    }
    mBattleSceneName = info->assetName();
    Hearth::AssetManager::AssetManager::Instance().LoadSceneBundle(mBattleSceneName);
    StartSceneLoad();
    MoveToNextStep();
}

// Defers the load to the frame's Loads phase instead of loading in the middle of a logic step.
// WaitBattleSceneLoad polls the result.
void StageTurnBased::StartSceneLoad()
{
    mBattleSceneLoad = Engine::AsyncOperation();
    auto& world = Engine::World::Instance();
    // The system has to remove itself by its id, but AddSystem returns the id only after the
    // lambda was built. The shared integer lets the lambda read it later.
    auto systemId = std::make_shared<int>(0);
    *systemId = world.AddSystem(
        Engine::FramePhase::Loads,
        [operation = mBattleSceneLoad, systemId, name = mBattleSceneName]() mutable {
            auto& current = Engine::World::Instance();
            // Removed first, so the load runs once and not in every frame.
            current.RemoveSystem(*systemId);
            // Additive, so the hidden story scene stays loaded for the return. The lambda finishes
            // its own copy of the operation, while the stage polls mBattleSceneLoad, so the two
            // have to share their state.
            operation.Finish(current.LoadScene(name, Engine::SceneLoadMode::Additive) != nullptr);
        },
        "battle scene load");
}

void StageTurnBased::WaitBattleSceneLoad()
{
    if (!mBattleSceneLoad.IsDone()) {
        return;
    }
    // A failed load and a scene that cannot be found by name end the same way, in an abort, so the
    // state never waits for a scene that will not come.
    Engine::Scene* scene =
        mBattleSceneLoad.Succeeded() ? Engine::World::Instance().FindScene(mBattleSceneName) : nullptr;
    if (scene == nullptr) {
        Debug::LogErrorFormat("无法加载战斗场景：{0}", mBattleSceneName);
        AbortBattle();
        return;
    }
    Engine::World::Instance().SetActiveScene(*scene);
    MoveToNextStep();
}

void StageTurnBased::LoadHero()
{
    MapRoomLogicData* logic = mGameMapRoomData ? mGameMapRoomData->LogicData() : nullptr;
    if (logic == nullptr) {
        Debug::LogError("当前战斗场景没有逻辑数据！请检查代码及表格！");
        AbortBattle();
        return;
    }
    const std::shared_ptr<BattleUserPlayer> user = mStageManager != nullptr ? mStageManager->ControlUser() : nullptr;
    const ActorList heroes = user ? user->BattleHeroList : ActorList{};
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // Stand points are numbered from 1: the hero at index 0 takes point 1, the one at index 2
        // takes point 3. An empty place in the hero list keeps its number, so the heroes behind it
        // do not move up.
        const auto pointId = static_cast<std::int32_t>(i + 1);
        MapRoomDataForStandPoint* point = logic->GetPlayerStandPoint(pointId);
        if (point == nullptr) {
            Debug::LogError("该地图没有玩家站位，请检查策划配置！Id={}", pointId);
            AbortBattle();
            return;
        }
        BaseActor* hero = heroes[i];
        if (hero == nullptr) {
            continue;
        }
        hero->SetIsValid(true);
        hero->SetIsVisible(true);
        // The counterpart of OnReturnToMainScene, which switches the character obstacle off again
        // when the heroes leave the battle.
        if (hero->AgentObstruct) {
            hero->AgentObstruct->SetCharacterEnable(true);
        }
        hero->SetPosition(point->Position());
        hero->SetForward(FacingOf(point->eulerAngle));
        hero->SetMapData(SharedPoint(*logic, point));
        if (const std::shared_ptr<StateAgent> state = hero->AgentState) {
            state->ChangeActionStatus(kHeroEnterStatus, -1, true, true, false);
        }
        // A hero the stage refuses (a repeated id) would never act nor end its turn.
        if (AddActor(hero->shared_from_this())) {
            mPlayerList.push_back(hero);
        }
    }
    if (user) {
        user->OnTurnBattleStart();
    }
    MoveToNextStep();
}

// Covers every batch, not just the first, while the mask still hides the screen, so that later
// batches need not start loading in the middle of the fight.
void StageTurnBased::PreLoadEnemies() const
{
    for (const MonsterBatch& batch : mMonsterBatchList) {
        for (const MonsterIdGroup& group : batch) {
            if (group.Id <= 0) {
                continue;
            }
            // A monster without a model (asset 0) has nothing to load.
            if (const std::shared_ptr<CSVMonster> row = CSVMonster::GetMonster(group.Id); row && row->AssetId() > 0) {
                Hearth::AssetManager::ResourceManager::Instance().LoadAsset(row->AssetId());
            }
        }
    }
}

void StageTurnBased::SnapCameraToBattle() const
{
    Engine::Handle<SimpleCamera> camera = FollowCamera();
    if (!camera) {
        return;
    }
    camera->SetLookTarget({});
    CameraManager::Instance().ApplyBattlePos();
    // Following stays off until StartOpeningFadeOut has moved the camera to its starting offset;
    // following before that would work against the position set here.
    SimpleCamera::SetIsFollow(false);
    camera->smoothing = mBattleVoiceOverIDList.empty() ? 2.0f : 1.0f;
}

void StageTurnBased::StartOpeningFadeOut()
{
    if (mBlackMaskIn != nullptr) {
        mBlackMaskIn->StartFadeOut(timeLineSceneTexture);
    }
    for (std::size_t i = 0; i < AllActorList.size(); ++i) {
        if (BaseActor* actor = AllActorList[i]) {
            actor->SetIsValid(true);
            actor->SetIsVisible(true);
        }
    }
    mWaitTimeSpan = 0;
    MoveToNextStep();
    if (Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera()) {
        const float scale = IsStoryStage(mStageManager) ? 8.0f : 1.0f;
        Engine::Node& node = camera->GetNode();
        // On a battle stage the camera is moved by (0, 1.3, -2.5); in a story the factor 8 makes
        // that (0, 10.4, -20). Following is switched on only afterwards, so the opening camera
        // movement starts from this offset.
        node.SetPosition(node.Position() + glm::vec3(0.0f, 1.3f, -2.5f) * scale);
    }
    SimpleCamera::SetIsFollow(true);
}

void StageTurnBased::LoadEnemy()
{
    const bool hasLogic = mGameMapRoomData && mGameMapRoomData->LogicData() != nullptr;
    if (!hasLogic || mMonsterIDList.empty()) {
        Debug::LogError("尝试加载跳转战斗的数据，但是出错了，请检查代码！");
        AbortBattle();
        return;
    }
    // The first batch appears without HP bars, which ShowTurnOne switches on together with the
    // battle screen. Later batches pass true, since they arrive when the screen is already up.
    StartLoadEnemy(false, {});
    // The shadow falls on the battle scene's floor, not the story scene's.
    ProjectorShadow::Instance().InitShadowPlane();
    MoveToNextStep();
}

void StageTurnBased::ShowTurnOne()
{
    if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
        // Shows turn 1 while the count is still 0: the count rises only when the first player turn
        // begins, after the interface has come in.
        hud->SetTurnCountText(1, mMonsterBatchMax, mMonsterBatchIndex);
        hud->PlayTweenUICanvasGroup(false);
    }
    SoundParamData sound;
    sound.SetAssetID(kBattleStartSound);
    SoundManager::Instance().PlaySE(sound, {}, SoundTypeEnum::NormalSoundEffect);
    for (std::size_t i = 0; i < mEnemyList.size(); ++i) {
        if (BaseActor* enemy = mEnemyList[i]) {
            enemy->ShowBloodBar();
        }
    }
    if (mBlackMaskIn != nullptr && mBlackMaskIn->IsEffectOver()) {
        mBlackMaskIn->Hide();
    }
}

void StageTurnBased::StartClosingFade()
{
    // Only a stage with a story has its sounds faded out here, over half a second.
    if (mStageManager != nullptr && mStageManager->GetStageDrama() != nullptr) {
        SoundManager::Instance().StopAllSound(0.5f);
    }
    if (mBlackMaskOut == nullptr) {
        mBlackMaskOut = std::make_unique<ScreenTransEffectManager>();
        mBlackMaskOut->Init(IsStoryStage(mStageManager) ? kStoryClosingStyle : kPlainFadeStyle);
    }
    mBlackMaskOut->Show();
    mBlackMaskOut->StartFadeIn(timeLineSceneTexture);
}

void StageTurnBased::CleanAfterBattle(float seconds)
{
    // Comes first, because it sets the story's roots back to their recorded flags, which would
    // otherwise overwrite node visibility that the timeline restores after it.
    OnReturnToMainScene();
    TimeLineManager& timeline = TimeLineManager::Instance();
    timeline.RecoverSceneNodeVisibility();
    timeline.Continue(TimeLineManager::PauseTypeEnum::TriggerBattle);
    timeline.ShowUI();
    // Zero means that no jump was asked for and the timeline goes on from where it was paused. The
    // comparison allows for rounding in the float.
    if (mStageManager != nullptr && std::fabs(mStageManager->TimelineTimeAfterBattle) > 1e-6f) {
        timeline.SetTime(mStageManager->TimelineTimeAfterBattle);
    }
    // Updates the timeline at once, so the story already stands at the right moment when the mask
    // lifts.
    timeline.Update(seconds);
    mWaitTimeSpan = 0;
}

// --- heroes and enemies ---

void StageTurnBased::AddBattleMonster(const std::shared_ptr<BaseActor>& actor)
{
    // An enemy the stage refuses (a repeated id) would never act, die nor end its turn.
    if (!actor || !AddActor(actor)) {
        return;
    }
    // The order is the stand points' acting order. The list is kept sorted, so the newcomer goes after every enemy
    // of its index or lower; one off a stand point counts as index 0.
    const auto turnIndex = [](const BaseActor* enemy) -> std::int32_t {
        const auto* point =
            enemy != nullptr ? dynamic_cast<const MapRoomDataForStandPoint*>(enemy->MapData().get()) : nullptr;
        return point != nullptr ? point->TurnIndex() : 0;
    };
    const std::int32_t index = turnIndex(actor.get());
    // The first enemy of a higher index marks the place. With 1, 2, 2, 4 in the list, a newcomer
    // of index 2 goes before the 4 and becomes fourth; when none is higher, end() appends it.
    const auto place = std::find_if(mEnemyList.begin(), mEnemyList.end(),
                                    [&](const BaseActor* enemy) { return turnIndex(enemy) > index; });
    mEnemyList.insert(place, actor.get());
}

void StageTurnBased::StartLoadEnemy(bool showHp, std::function<void()> callback)
{
    // Set here as well as in the coroutine, so the turn cycle and WaitLoadEnemy see the loading at
    // once, whenever the routine first runs.
    mIsLoadingMonster = true;
    Global::StartRoutine(AsyncLoadEnemy(weak_from_this(), showHp, std::move(callback)), "AsyncLoadEnemy");
}

// Spawns the current batch one enemy at a time, then waits for the last one's entrance. It takes
// the stage as a weak pointer and drops its strong one before each wait, so a pending routine
// neither keeps an ended stage alive nor touches one that is gone.
Engine::Routine StageTurnBased::AsyncLoadEnemy(std::weak_ptr<StageTurnBased> self, bool showHp,
                                               std::function<void()> callback)
{
    std::shared_ptr<StageTurnBased> stage = self.lock();
    if (!stage) {
        co_return;
    }
    stage->mIsLoadingMonster = true;
    // A copy, because the loop goes on across waits during which the stage is not held and its own
    // list may be replaced or destroyed.
    const MonsterBatch batch = stage->mMonsterIDList;
    const bool canCreate =
        stage->mStageManager != nullptr && stage->mStageManager->CurrentStageData() != nullptr && !batch.empty();
    std::weak_ptr<BaseActor> last;
    if (canCreate) {
        for (const MonsterIdGroup& group : batch) {
            std::shared_ptr<BaseActor> monster =
                ActorFactory::Instance().CreateBattleMonster(group.Id, group.StandPointId, showHp);
            // Set even when the creation failed: if the last monster could not be made, there is
            // no entrance to wait for.
            last = monster;
            if (!monster) {
                continue;
            }
            stage->AddBattleMonster(monster);
            // Both strong pointers are given up before the wait; otherwise the suspended routine
            // would keep the actor and the stage alive.
            monster.reset();
            stage.reset();
            co_await Engine::WaitSeconds{kMonsterSpawnGap};
            stage = self.lock();
            // None means that the battle ended or was aborted during the wait: no more enemies may
            // join, and the callback is not called.
            if (!stage || stage->CurrentBattleState == State::None) {
                co_return;
            }
        }
    }
    stage.reset();
    // The last enemy's entrance runs to its end before turns start, but never blocks them for long.
    double waited = 0.0;
    while (true) {
        const std::shared_ptr<BaseActor> monster = last.lock();
        const StateAgent* state = monster && !monster->IsDestroy ? monster->AgentState.get() : nullptr;
        // The entrance counts as over when the enemy is gone or destroyed, has no state agent or
        // no current action, or has reached Idle. When the limit passes first, the wait is given
        // up with a log and the fight goes on.
        if (state == nullptr || !state->CurAction() ||
            state->CurAction()->animatorStatus == ActionCommon::eAnimatorStatusType::Idle) {
            break;
        }
        if (waited > kMonsterEntranceLimit) {
            Debug::LogError("怪物出厂动作等待时间超过10s，请检查！");
            break;
        }
        co_await Engine::NextFrame{};
        waited += JTime::deltaTime();
    }
    stage = self.lock();
    if (!stage) {
        co_return;
    }
    // Cleared before the callback, which for later batches sets the turn cycle back to the player
    // side; from here on the cycle may run.
    stage->mIsLoadingMonster = false;
    if (callback) {
        callback();
    }
}

// --- the end of the battle ---

void StageTurnBased::CheckBattleEndCondition()
{
    bool won = false;
    if (!mEnemyList.empty()) {
        std::size_t dead = 0;
        std::size_t destroyed = 0;
        for (const BaseActor* enemy : mEnemyList) {
            dead += enemy == nullptr || enemy->IsDie() ? 1 : 0;
            destroyed += enemy == nullptr || enemy->IsDestroy ? 1 : 0;
        }
        mAllMonsterIsDie = dead == mEnemyList.size();
        // The order matters: CheckMonsterBatchIsOver is more than a question, as it starts the
        // next batch when there is one. It may run only once the whole batch has been destroyed.
        won = destroyed == mEnemyList.size() && CheckMonsterBatchIsOver();
    } else {
        won = CheckMonsterBatchIsOver();
    }
    if (!won) {
        return;
    }
    mBattleResult = e_battle_result::WIN;
    if (mStageManager != nullptr) {
        mStageManager->SetTurnBasedSpeedupTimeScale(false);
    }
    // Set directly, and the turn cycle is stopped with it, so no actor begins another turn while
    // the result is shown.
    CurrentBattleState = State::ShowResult;
    m_currentUpdateFunc = Turn::None;
}

// True when the last batch has been beaten; otherwise it starts the next one and returns false.
// With three batches, index 2 moves to 3 and reads entry 2 of the list; at index 3 the test 4 > 3
// ends the battle.
bool StageTurnBased::CheckMonsterBatchIsOver()
{
    if (mMonsterBatchIndex + 1 > mMonsterBatchMax) {
        return true;
    }
    SetMonsterBatchIndex(mMonsterBatchIndex + 1);
    mMonsterIDList = mMonsterBatchList[static_cast<std::size_t>(mMonsterBatchIndex - 1)];
    mEnemyList.clear();
    // The hero whose action finished the batch may still be in its turn. It is closed here,
    // because the cycle will not come back to it but starts over with a new player side.
    EndCurrentPlayerTurn();
    std::weak_ptr<StageTurnBased> weak = weak_from_this();
    StartLoadEnemy(true, [weak] {
        if (const std::shared_ptr<StageTurnBased> stage = weak.lock()) {
            // The heroes act first against each new batch, and the turn count goes on rising
            // rather than starting again.
            stage->m_currentUpdateFunc = Turn::OnPlayerTurnBegin;
        }
    });
    return false;
}

// Starts a hero's active skill outside the turn order; false means that nothing was started. It is
// refused when input is locked, the actor is dead or barred, the battle is not in its fighting
// state, a batch is loading, no enemy is alive or another skill is running.
bool StageTurnBased::UseActiveSkill(BaseActor* actor, std::shared_ptr<BattleSkill> skill)
{
    if (mStageManager == nullptr || mStageManager->IsLockKeyCatch() || actor == nullptr || actor->IsDie() ||
        CurrentBattleState != State::BattleUpdate || mIsLoadingMonster || actor->IsBanActiveSkill()) {
        return false;
    }
    const bool anyEnemyAlive = std::any_of(mEnemyList.begin(), mEnemyList.end(),
                                           [](const BaseActor* enemy) { return enemy != nullptr && !enemy->IsDie(); });
    if (!anyEnemyAlive || !skill || mTurnBattleSkillManager->IsRunning()) {
        return false;
    }
    if (Engine::Handle<SimpleCamera> camera = FollowCamera()) {
        // Gives the camera back its default view before the skill begins, so the skill does not
        // start from a view locked on a target.
        camera->SetLookTarget({});
        camera->smoothing = 3.0f;
        camera->ResetDefault();
    }
    mTurnBattleSkillManager->StartSkill(actor, std::move(skill));
    return true;
}

void StageTurnBased::SetInitiativeSkillTarget(BaseActor* actor)
{
    mTurnBattleSkillManager->SetSkillTarget(actor);
}

bool StageTurnBased::TurnBattleSkillIsRunning() const
{
    return mTurnBattleSkillManager->IsRunning();
}

void StageTurnBased::OnPrepareForBattle()
{
    // Read before following is switched off in the next line; OnEnd restores this value.
    mCameraFollowStateBeforeBattle = SimpleCamera::IsFollow();
    SimpleCamera::SetIsFollow(false);
    mBattleResult = e_battle_result::NONE;
    m_battleEndWaitTime = 0.0f;
    // All AIs start out paused; the turn cycle wakes them one at a time.
    SetIsAIPause(true);
    if (mStageManager != nullptr) {
        mStageManager->CanPlayerMoveManually = false;
    }
    m_currentUpdateFunc = Turn::OnPlayerTurnBegin;
    if (Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera()) {
        m_originCameraFieldView = camera->fieldOfView;
        // Local position and forward axis are saved, and OnReturnToMainScene writes back the same
        // two after the battle has moved the camera.
        m_originCameraPos = camera->GetNode().LocalPosition();
        m_originCameraForward = camera->GetNode().Forward();
    }
}

void StageTurnBased::OnReturnToMainScene()
{
    auto& world = Engine::World::Instance();
    if (Engine::Scene* story = world.FindScene(mMainBattleScene)) {
        // The story scene becomes active again before the battle scene is unloaded below, so the
        // active scene is not the one being removed.
        world.SetActiveScene(*story);
    }
    if (StageBase* drama = mStageManager != nullptr ? mStageManager->GetStageDrama() : nullptr) {
        const ActorList& storyActors = drama->GetAllObjects();
        for (std::size_t i = 0; i < storyActors.size(); ++i) {
            if (BaseActor* actor = storyActors[i]; IsAliveMember(actor)) {
                actor->ResetVisibleFromRecord();
                actor->ResetIsValidFromRecord();
                actor->HideActorValueBar();
            }
        }
    }
    for (const auto& [root, active] : mMainSceneSceneNodeMap) {
        // A root may have been destroyed during the battle; its handle is then empty and is passed
        // over.
        if (root) {
            root->SetActive(active);
        }
    }
    mMainSceneSceneNodeMap.clear();
    // When the battle took place in the story's own scene, the names are equal and unloading would
    // remove the scene the player returns to.
    if (!mBattleSceneName.empty() && mMainBattleScene != mBattleSceneName) {
        world.UnloadScene(mBattleSceneName);
    }
    if (Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera()) {
        CameraManager::Instance().SetFieldOfView(m_originCameraFieldView);
        camera->GetNode().SetLocalPosition(m_originCameraPos);
        camera->GetNode().SetForward(m_originCameraForward);
    }
    if (Engine::Handle<SimpleCamera> follow = FollowCamera()) {
        follow->smoothing = 3.0f;
    }
    mBattleSceneName.clear();
    if (UIMainBattleHandler* hud = BattleHud(mStageManager)) {
        hud->SetStageTurnBasedUIPanelActive(false);
    }
    for (std::size_t i = 0; i < mPlayerList.size(); ++i) {
        BaseActor* hero = mPlayerList[i];
        if (hero == nullptr) {
            continue;
        }
        // A fallen hero returns to the story with 1 HP. The HP is set before the death is lifted,
        // so the hero is not alive without any.
        if (hero->IsDie()) {
            hero->SetAttribute(EAttributeType::HP, 1);
            hero->SetDie(false, nullptr, nullptr, false);
        }
        // The kind, not a status id: each hero's action group names its own default status.
        if (const std::shared_ptr<StateAgent> state = hero->AgentState) {
            state->ChangeActionStatus(ActionCommon::eActorStatusType::Default, -1);
        }
        // Hidden again as the loading left it: the heroes outlive the battle scene, so a shown hero would stand in
        // the story scene at its battle stand point, in front of the camera and in the player's way. It stays valid
        // until the battle ends (`OnEnd`): until then the map's defeat check still counts the battle's heroes.
        hero->SetIsVisible(false);
        if (hero->AgentObstruct) {
            hero->AgentObstruct->SetCharacterEnable(false);
        }
    }
    // Tells OnEnd that the heroes are back in the story and have to be taken out of its logic.
    mHeroesBackInStory = true;
}

// Ends a battle whose set-up failed, from whatever point it had reached. A battle stage has no
// story to fall back on, so the manager is asked to return to the town.
void StageTurnBased::AbortBattle()
{
    // Stopping in None alone would leave the story scene hidden and the player on an empty screen for good.
    if (!mMainBattleScene.empty()) {
        OnReturnToMainScene();
    }
    // This and the manager are read before OnEnd takes the battle down, so the choice rests on the
    // stage as it was during the battle.
    const bool battleStage = !IsStoryStage(mStageManager);
    StageManager* manager = mStageManager;
    OnEnd();
    if (battleStage && manager != nullptr) {
        manager->RequestReturnToWorld();
    }
}

// The single way out, for a finished and for an aborted battle. The flag makes a second call do
// nothing, so the manager is told of the end once.
void StageTurnBased::OnEnd()
{
    if (mEnded) {
        return;
    }
    mEnded = true;
    SimpleCamera::SetIsFollow(mCameraFollowStateBeforeBattle);
    CleanData();
    if (mStageManager != nullptr) {
        // The manager keeps a stage that ends inside its own update, so the members used below
        // still exist after this call.
        mStageManager->EndTurnBasedBattle();
    }
    // Back in the story, the heroes wait for the next battle out of the story's logic, as the loading left them.
    if (mHeroesBackInStory) {
        for (std::size_t i = 0; i < mPlayerList.size(); ++i) {
            if (BaseActor* hero = mPlayerList[i]) {
                hero->SetIsValid(false);
            }
        }
    }
    timeLineSceneTexture.reset();
    // Sent last, so listeners find the battle already closed and the heroes put away.
    EventManager::Instance().NotifyEvent(EventDefine::OnTurnBasedStageReadyToEnd);
}

void StageTurnBased::CleanData()
{
    // None comes first: it stops the state handlers, and a loading routine that wakes up later
    // sees it and gives up.
    CurrentBattleState = State::None;
    m_hasBegin = false;
    m_battleEndWaitTime = 0.0f;
    if (mStageManager != nullptr) {
        mStageManager->CanPlayerMoveManually = true;
    }
    // Dead enemies not yet destroyed would leave their models and HP bars behind.
    for (std::size_t i = 0; i < mEnemyList.size(); ++i) {
        if (BaseActor* enemy = mEnemyList[i]; enemy != nullptr && !enemy->IsDestroy) {
            enemy->DoDestroy();
        }
    }
    // DoUpdate would go on running the skill in the None state, so it has to be ended here.
    if (mTurnBattleSkillManager->IsRunning()) {
        mTurnBattleSkillManager->OnSkillEnd();
    }
    if (mBlackMaskIn != nullptr) {
        mBlackMaskIn->Close();
    }
    if (mBlackMaskOut != nullptr) {
        mBlackMaskOut->Close();
    }
}
