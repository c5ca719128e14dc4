/*
 * Runs one stage from loading to clean-up. The story stage lives throughout, and a turn-based
 * battle takes its place as current stage while it lasts. Each frame is cut into logic steps,
 * scaled by the map time scale, and passed to the battle timer, the current stage, the map events
 * and the emitters. A battle result moves the step to `End`, where a countdown opens the result
 * screen. `CleanData` must be called when the stage is left, since the destructor does none of
 * that work.
 */
#include "battle/stage_manager.h"

#include "actor/action/key_agent.h"
#include "actor/base_actor.h"
#include "battle/battle_behaviour.h"
#include "battle/battle_loading_handler.h"
#include "battle/battle_result_data.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/battle_target_system.h"
#include "battle/key_input_handler.h"
#include "battle/server_event_handler.h"
#include "battle/stage_base.h"
#include "battle/stage_turn_based.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/json/battle_condition_nodes.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "core/preferences/data_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "core/time/time_scale_manager.h"
#include "data/tables/rows/stage_tables.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/node.h"
#include "map/game_map_room.h"
#include "map/map_logic_agent.h"
#include "map/path_finder.h"
#include "map/trigger_battle_data.h"
#include "net/client_send_message.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "protocol/Common.pb.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "timeline/stage_drama.h"
#include "ui/ui_helper.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

using Step = StageManager::StateStep;

constexpr float kSoundFade = 0.5f;
constexpr std::int32_t kTimeScaleDurationCap = 10000;
// Bounds the logic work of one frame, so that a slow frame cannot cause an even slower one.
constexpr std::int32_t kMaxFullStepsPerFrame = 4;
/// A remainder of this many milliseconds or less is dropped.
constexpr std::int32_t kDroppedRemainder = 2;
constexpr std::int32_t kSpeedupPercent = 200;
constexpr std::int32_t kNormalPercent = 100;
/// Award types that a story stage's result screen shows.
constexpr std::int32_t kDramaAwardFirst = 300;
constexpr std::int32_t kDramaAwardLast = 399;
constexpr auto kBattleAwardScreen = static_cast<eUIType>(20404);

std::string_view StepName(Step step)
{
    switch (step) {
    case Step::Loading:
        return "Loading";
    case Step::LoadFinish:
        return "LoadFinish";
    case Step::Init:
        return "Init";
    case Step::Update:
        return "Update";
    case Step::End:
        return "End";
    case Step::Close:
        return "Close";
    }
    return "?";
}

// The scale is in thousandths: 20 ms at a scale of 500 gives 10 ms. The product is formed in 64
// bits because a duration times a scale can exceed 32 bits.
std::int32_t ScaleMs(std::int32_t ms, std::int32_t scale)
{
    return static_cast<std::int32_t>(IntMath::Divide(std::int64_t{ms} * scale, std::int64_t{1000}));
}

/// The battle conditions of the trees read the running stage through these.
QuillBehaviorTree::TreeBattleQueries RunningStageQueries()
{
    using Count = std::optional<std::int32_t>;
    // The manager is looked up on every query and not captured, so the queries never hold a
    // pointer to one that is gone. When the manager or the part asked about is missing, they
    // return no value, which differs from a count of 0.
    const auto manager = []() -> StageManager* { return Global::GlobalStageManager().get(); };
    QuillBehaviorTree::TreeBattleQueries queries;
    queries.turnCount = [manager]() -> Count {
        return manager() != nullptr ? Count(manager()->TurnCount) : std::nullopt;
    };
    queries.controlUserSp = [manager]() -> Count {
        StageManager* stage = manager();
        return stage != nullptr && stage->ControlUser() ? Count(stage->ControlUser()->Sp()) : std::nullopt;
    };
    queries.activeSkillsUsed = [manager]() -> Count {
        StageManager* stage = manager();
        return stage != nullptr ? Count(static_cast<std::int32_t>(stage->UseActiveSkillList.size())) : std::nullopt;
    };
    queries.monsterBatchesRemaining = [manager]() -> Count {
        StageManager* stage = manager();
        return stage != nullptr && stage->TurnBased() != nullptr
                   ? Count(stage->TurnBased()->GetMonsterBatchRemainingCount())
                   : std::nullopt;
    };
    queries.aliveUnits = [manager](std::int32_t idType, std::int32_t value, bool validOnly) -> Count {
        StageManager* stage = manager();
        return stage != nullptr && stage->CurrentStage() != nullptr
                   ? Count(stage->CurrentStage()->GetAliveUnitsNum(static_cast<MEAEleIdType>(idType), value, validOnly))
                   : std::nullopt;
    };
    queries.deadActors = [manager](std::int32_t idType, std::int32_t value) -> Count {
        StageManager* stage = manager();
        return stage != nullptr && stage->CurrentStage() != nullptr
                   ? Count(stage->CurrentStage()->GetDieActorNum(static_cast<MEAEleIdType>(idType), value))
                   : std::nullopt;
    };
    queries.turnBased = [manager]() -> std::optional<QuillBehaviorTree::TurnBasedBattleState> {
        StageManager* stage = manager();
        if (stage == nullptr || stage->TurnBased() == nullptr) {
            return std::nullopt;
        }
        return QuillBehaviorTree::TurnBasedBattleState{stage->TurnBased()->IsStart(), stage->TurnBased()->IsRunning()};
    };
    return queries;
}

} // namespace

StageManager::StageManager(std::shared_ptr<StageData> stageData)
{
    // Without stage data there is no story stage, and the manager stays without handlers.
    mStageDrama = StageDrama::CreateDrama(stageData);
    if (!mStageDrama) {
        return;
    }
    // The story stage is the current stage while no battle runs.
    mCurrentStageData = std::move(stageData);
    mCurrentStage = mStageDrama.get();

    mKeyInputHandler = std::make_unique<KeyInputHandler>(this);
    mServerEventHandler = std::make_unique<ServerEventHandler>(this);
    mLoadingHandler = std::make_unique<BattleLoadingHandler>(mStageDrama.get(), this);
    mBattleTargetSystem = std::make_unique<BattleTargetSystem>(this);

    QuillBehaviorTree::SetTreeBattleQueries(RunningStageQueries());
    mIsLockKeyCatch = false;
    IsTurnBasedSpeedup = DataManager::Instance().IsTurnBasedSpeedup();

    // Both the path finder and the map events are optional. The stage goes on without them, so
    // users of `curPathFinder` and `mapLogicAgent` have to check for null.
    if (mCurrentStageData->GameMapRoomData) {
        curPathFinder = std::make_unique<PathFinder>(mCurrentStageData->GameMapRoomData.get());
    }
    if (std::shared_ptr<MapRoomLogicEventData> events =
            MapRoomLogicEventData::LoadData(mCurrentStageData->StageMapEventId)) {
        mapLogicAgent = std::make_shared<MapLogicAgent>();
        mapLogicAgent->InitData(std::move(events));
    } else {
        Debug::LogError("地图房间事件加载失败,Id:{}", mCurrentStageData->StageMapEventId);
    }
}

// The stage state cleans the manager when the stage is left; dropping it cleans nothing more, so that a manager
// that outlives the managers it would reach (at process end) touches none of them.
StageManager::~StageManager() = default;

// --- loading and start ---

void StageManager::StartLoad()
{
    SoundManager::Instance().StopAllSound(kSoundFade);
    mCurrentStep = Step::Loading;
    mBattleManagerGO = Engine::Node::Create("[BattleManager]");
    // This component hosts the manager's routines, so `StartRoutine` returns 0 until loading has
    // begun.
    mBattleBehaviourInstance = mBattleManagerGO->AddComponent<BattleBehaviour>();
    if (mLoadingHandler) {
        mLoadingHandler->LoadResource();
    }
}

void StageManager::UpdateLoad()
{
    // Loading only advances in the `Loading` step. The first `DoUpdate` moves the step on to
    // `Update`, so logic updates must not begin before loading is done.
    if (mCurrentStep != Step::Loading) {
        Debug::LogError("UpdateLoad why state_step == {}", StepName(mCurrentStep));
        return;
    }
    if (mLoadingHandler) {
        mLoadingHandler->LoadUpdate();
    }
}

void StageManager::NotifyLoadFinsh()
{
    mCurrentStep = Step::LoadFinish;
    Hearth::StateTransform::Instance().NotifyLoadOver();
}

void StageManager::StartBattle()
{
    mCurrentStep = Step::Init;
    CheckUICanVisible();
    EventManager::Instance().NotifyEvent(EventDefine::BattleManagerStart);
}

void StageManager::LoadBattleUI()
{
    // The screen may be ready after the stage has gone, and a weak pointer neither keeps the
    // manager alive nor dangles. It requires that a `shared_ptr` owns the manager; otherwise
    // `lock` fails and the screen is not attached.
    const std::weak_ptr<StageManager> self = weak_from_this();
    UIManager::Instance().CreateUI(eUIType::Battle, [self](const UIHandler::Ptr& screen) {
        const std::shared_ptr<StageManager> manager = self.lock();
        auto hud = std::dynamic_pointer_cast<UIMainBattleHandler>(screen);
        if (!manager || !hud) {
            return;
        }
        manager->mBattleUI = std::move(hud);
        manager->mBattleUI->InitHandler(manager->mKeyInputHandler.get());
        // The user may be set before or after the screen is ready. This covers the first order and
        // `SetMyUser` covers the second.
        if (manager->mControlUser) {
            manager->mBattleUI->SetUser(manager->mControlUser);
        }
    });
    BloodValueUIManager::Instance().Init({});
}

// Shows the battle screen once, at the start. `SetBattleUIVisible` sets the same flag, so a screen
// that was hidden on purpose earlier is not shown again by `StartBattle`.
void StageManager::CheckUICanVisible()
{
    if (isUIVisibleCheck) {
        return;
    }
    isUIVisibleCheck = true;
    if (mBattleUI) {
        mBattleUI->Show();
    }
}

void StageManager::SetBattleUIVisible(bool visible)
{
    if (!mBattleUI) {
        return;
    }
    isUIVisibleCheck = true;
    if (visible) {
        mBattleUI->Show();
    } else {
        mBattleUI->Hide();
    }
}

void StageManager::SetBattleUISwitch(std::int32_t panelType, bool visible)
{
    if (mBattleUI) {
        mBattleUI->SetFunctionPanelVisible(static_cast<ShowHideType>(panelType), visible);
    }
}

// --- the logic clock ---

void StageManager::DoUpdateBeforeFrameSync()
{
    // Input stops when the battle has ended, while logic steps go on so that the end countdown can
    // run.
    if (mCurrentStep == Step::End || mCurrentStep == Step::Close) {
        return;
    }
    if (mKeyInputHandler) {
        mKeyInputHandler->DoUpdate();
    }
}

// Splits a frame into steps no longer than the lock time. With a lock of 33 ms, a frame of 80 ms
// runs 33, 33 and 14. One of 100 ms runs 33 three times and drops the last 1 ms, and one of 140 ms
// runs four steps and drops 8 ms.
void StageManager::NotifyLocalBattleStateUpdate()
{
    const float frameSeconds = JTime::deltaTime();
    const auto frameMs = static_cast<std::int32_t>(frameSeconds * 1000.0f);
    if (frameMs <= LocalUpdateLockMillTime) {
        NotifyBattleStateUpdate(frameSeconds, frameMs, frameSeconds, frameMs);
        return;
    }
    std::int32_t remain = frameMs;
    std::int32_t steps = 0;
    do {
        NotifyBattleStateUpdate(LocalUpdateLockTime, LocalUpdateLockMillTime, LocalUpdateLockTime,
                                LocalUpdateLockMillTime);
        // A long frame (a hitch, a load) must not snowball: beyond four full steps the rest is dropped.
        if (++steps == kMaxFullStepsPerFrame) {
            return;
        }
        remain -= LocalUpdateLockMillTime;
    } while (remain > LocalUpdateLockMillTime);
    if (remain > kDroppedRemainder) {
        const float seconds = static_cast<float>(remain) * 0.001f;
        NotifyBattleStateUpdate(seconds, remain, seconds, remain);
    }
}

void StageManager::NotifyBattleStateUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    // Stored before scaling, because `UpdateTimeScale` also counts down in unscaled time.
    mUnscaledStepMs = ms;
    const std::int32_t scale = JTime::MapTimeScale();
    // A scale of 0 means that no scale is set, not that time stands still; `CloseTimeScale` relies
    // on this. The seconds are derived again from the scaled milliseconds so that both forms
    // agree: 20 ms at 500 becomes 10 ms and 0.01 s.
    if (scale >= 1) {
        ms = ScaleMs(ms, scale);
        fixMs = ScaleMs(fixMs, scale);
        seconds = static_cast<float>(ms) * 0.001f;
        fixSeconds = static_cast<float>(fixMs) * 0.001f;
    }
    DoLogicUpdate(seconds, ms, fixSeconds, fixMs);
}

void StageManager::DoLogicUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    // Bad content (an enumeration out of range, a missing scene) throws; one step is lost, not the process.
    try {
        // Read once, so a pause that begins or ends during the stage update takes effect on timer
        // and emitters together from the next step. A paused battle still runs `DoUpdate`, which
        // keeps the story stage and the map events going.
        const bool battlePause = mStageDrama != nullptr && mStageDrama->IsBattlePause();
        if (!battlePause) {
            BattleTimer::Instance().DoUpdate(ms);
        }
        DoUpdate(seconds, ms, fixSeconds, fixMs);
        if (!battlePause) {
            // A step can be 0 ms long, for example in a very short frame. The fixed update is
            // still called then.
            if (ms > 0) {
                FlyEmitterManager::Instance().DoUpdate(seconds, ms);
            }
            FlyEmitterManager::Instance().DoFixUpdate(fixSeconds, fixMs);
        }
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void StageManager::DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    if (mReturnToWorldRequested) {
        // Cleared before sending, so one request sends one message.
        mReturnToWorldRequested = false;
        CClientSendMessage::SendSceneRefresh();
    }
    // The stage can be replaced during its own update when a battle starts or ends. The call
    // finishes on the stage it began with, and an ended battle stays alive in `mEndedTurnBased`.
    if (StageBase* stage = mCurrentStage) {
        stage->DoUpdate(seconds, ms, fixSeconds, fixMs);
    }
    if (mapLogicAgent) {
        mapLogicAgent->DoUpdate(seconds);
    }
    // The step is read after the stage update, so a result that arrives during it is handled in
    // the same logic step.
    switch (mCurrentStep) {
    case Step::Loading:
    case Step::LoadFinish:
    case Step::Init:
        mCurrentStep = Step::Update;
        UpdateTimeScale(ms);
        return;
    case Step::Update:
        UpdateTimeScale(ms);
        return;
    case Step::End:
        UpdateTimeScale(ms);
        UpdataEndCheck(seconds, ms);
        return;
    case Step::Close:
        return;
    }
    mCurrentStep = Step::Update;
    UpdateTimeScale(ms);
}

void StageManager::UpdateTimeScale(std::int32_t ms)
{
    if (scaleLastTime < 1) {
        return;
    }
    scaleLastTime -= ms;
    mScaleUnscaledLeft -= mUnscaledStepMs;
    // Either countdown can end the effect. At a very small scale the scaled step may round to 0
    // and `scaleLastTime` would never fall, so the unscaled count sets the limit.
    if (scaleLastTime < 1 || mScaleUnscaledLeft < 1) {
        CloseTimeScale();
    }
}

void StageManager::UpdataEndCheck(float /*seconds*/, std::int32_t ms)
{
    if (!mIsEndCheck) {
        return;
    }
    mEndTimer -= ms;
    if (mEndTimer < 1) {
        // Cleared first, so that the end screen opens once even though `End` steps continue.
        mIsEndCheck = false;
        ExecuteBattleEndUI();
    }
}

// The duration is given in unscaled time. For 2000 ms at a scale of 500 the counts start at 1000
// scaled and 2000 unscaled; steps of 20 ms take off 10 and 20, so both run out after 100 steps.
// Longer durations are cut to 10000 ms before scaling.
void StageManager::SetTimeScale(std::int32_t durationMs, std::int32_t scale)
{
    const std::int32_t duration = std::min(durationMs, kTimeScaleDurationCap);
    scaleLastTime = ScaleMs(duration, scale);
    mScaleUnscaledLeft = duration;
    JTime::SetMapTimeScale(scale);
}

void StageManager::CloseTimeScale()
{
    scaleLastTime = 0;
    mScaleUnscaledLeft = 0;
    JTime::SetMapTimeScale(0);
}

void StageManager::SetOverUIWaitTime(std::int32_t ms)
{
    // The wait is stored with the moment it was asked for and not started here, because the result
    // may come much later.
    mOverWaittime = std::min(ms, mMaxEndWaitTime);
    mOverWaitTimeBattleTimer = BattleTimer::Instance().PassTime();
}

// --- the end ---

void StageManager::SetBattleEndResultData(std::shared_ptr<BattleResultData> result)
{
    // Has to be stored before `DoBattleEnd`, since the end screen is built from it and is not
    // opened without it.
    mResultData = std::move(result);
    mIsReceiveResultData = true;
    DoBattleEnd();
}

void StageManager::DoBattleEnd()
{
    mCurrentStep = Step::End;
    if (mStageDrama) {
        mStageDrama->SetIsBattleEnd(true);
    }
    mIsLockKeyCatch = true;
    ExceteBattleEnd();
}

void StageManager::ExceteBattleEnd()
{
    mIsEndCheck = true;
    mEndTimer = 0;
    if (mOverWaittime > 0) {
        // What is left of the wait that the end node asked for, in logic time since it asked.
        mEndTimer = mOverWaittime + mOverWaitTimeBattleTimer - BattleTimer::Instance().PassTime();
    }
}

void StageManager::ExecuteBattleEndUI()
{
    SetBattleUIVisible(false);
    SoundManager::Instance().StopAllSound(kSoundFade);
    if (!mResultData) {
        Debug::LogError("ExecuteBattleEndUI() ERROR, battleResultData is null!!");
        return;
    }
    // The local copy keeps the battle alive through `OnEnd`, even if `mTurnBased` is reset
    // meanwhile.
    if (const std::shared_ptr<StageTurnBased> battle = mTurnBased) {
        battle->OnEnd();
    }
    OpenBattleOverUI();
    EventManager::Instance().NotifyEvent(EventDefine::OnBattleEndUIOpen);
}

void StageManager::OpenBattleOverUI()
{
    if (!mResultData) {
        return;
    }
    // A story stage shows only the first award whose type lies in the range, so 350 qualifies and
    // 400 does not. With no such award there is no result screen, and a scene refresh is requested
    // instead.
    if (mResultData->BattleType == EStageType::MainDrama) {
        for (const std::shared_ptr<Proto::Award>& award : mResultData->battleAwardItems) {
            if (award && award->type() >= kDramaAwardFirst && award->type() <= kDramaAwardLast) {
                // Scripts read a record's fields through the message base type only.
                UIHelper::ShowUIDramaAward(Engine::Value::FromObject(std::shared_ptr<google::protobuf::Message>(award)),
                                           1);
                return;
            }
        }
        CClientSendMessage::SendSceneRefresh();
        return;
    }
    if (mResultData->IsWin) {
        CreateBattleSuccessUI();
    } else {
        CreateBattleFailureUI();
    }
}

void StageManager::CreateBattleSuccessUI()
{
    // A copy of the award screen that is still open is closed first, so that the new result opens
    // on a fresh one.
    if (UIManager::Instance().GetUI(kBattleAwardScreen)) {
        UIManager::Instance().CloseUI(kBattleAwardScreen);
    }
    UIHelper::ShowUIBattleAward(Engine::Value::FromObject(mResultData));
}

void StageManager::CreateBattleFailureUI()
{
    UIHelper::ShowUIBattleAward(Engine::Value::FromObject(mResultData));
}

void StageManager::DoBattleClose()
{
    mCurrentStep = Step::Close;
}

// --- battles inside the stage ---

bool StageManager::CanStartTurnBasedBattle(const TriggerBattleData& data) const
{
    if (mTurnBased) {
        Debug::LogError("回合战斗还没有结束，又来了一个，请检查原因！");
        return false;
    }
    if (!CSVStageTurnBased::GetStageTurnBased(data.TurnedBaseBattleStageID)) {
        Debug::LogErrorFormat("无法创建战斗StageTurnBased数据为null，Id是：{0}", data.TurnedBaseBattleStageID);
        return false;
    }
    return true;
}

bool StageManager::StartTurnBasedBattle(std::shared_ptr<TriggerBattleData> data)
{
    if (mTurnBased) {
        Debug::LogError("回合战斗还没有结束，又来了一个，请检查原因！");
        return false;
    }
    if (!data) {
        return false;
    }
    // While `Create` runs, `mTurnBased` is still null and the story stage is still current. Only a
    // battle that was created successfully is installed, so a failure leaves the manager
    // unchanged.
    std::shared_ptr<StageTurnBased> battle = StageTurnBased::Create(*data, this);
    if (!battle) {
        return false;
    }
    mTurnBased = std::move(battle);
    mCurrentStage = mTurnBased.get();
    return true;
}

void StageManager::EndTurnBasedBattle()
{
    if (mTurnBased) {
        // The stage may be ending inside its own update: it is kept, with its actors, until `CleanData`.
        mEndedTurnBased.push_back(mTurnBased);
        // Cleaned while `mTurnBased` still points to it, so clean-up code that asks the manager
        // for the battle still finds it.
        mTurnBased->CleanData();
        if (Engine::Handle<SimpleCamera> camera = CameraManager::Instance().SimpleCameraCom) {
            camera->ResetDefault();
        }
        mTurnBased.reset();
    }
    // These last two lines also run when there is no battle, so a repeated call just restores
    // normal speed and the story stage. The player's saved speed-up choice is not touched.
    SetTurnBasedSpeedupTimeScale(false);
    mCurrentStage = mStageDrama.get();
}

void StageManager::NotifyActorDie(BattleActor* attacker, BaseActor* hurtActor, std::shared_ptr<BattleSkill> skill,
                                  BaseActor* deadActor)
{
    if (deadActor != nullptr && deadActor->ActorType == EActorType::Monster) {
        // Counted before the stage check, and for monsters only. The tally is kept per turn, under
        // the current `TurnCount`.
        ++TurnMonsterDieNum[TurnCount];
    }
    StageBase* stage = mCurrentStage;
    if (stage == nullptr) {
        return;
    }
    auto* hurt = dynamic_cast<BattleActor*>(hurtActor);
    // Scripts may add or remove actors: the list is walked by index.
    const ActorList& actors = stage->GetAllObjects();
    for (std::size_t i = 0; i < actors.size(); ++i) {
        BaseActor* actor = actors[i];
        // Only living actors react, so one that already counts as dead gets no event about its own
        // death. The size is read again on each pass, so actors added by a script are reached too.
        if (actor != nullptr && !actor->IsDie()) {
            actor->ExecuteScriptEvent(ScriptEventTriggerType::OnActorDie, attacker, hurt, skill, nullptr, nullptr,
                                      deadActor);
        }
    }
}

// --- control ---

void StageManager::SetControlActor(BaseActor* actor)
{
    // The actor losing control drops its pressed keys first; otherwise a key held during the
    // switch would stay pressed on it.
    if (mControlActor != nullptr) {
        if (const std::shared_ptr<KeyAgent> keys = mControlActor->AgentKey) {
            keys->ClearKeyPress();
        }
    }
    mControlActor = actor;
    if (mKeyInputHandler) {
        mKeyInputHandler->Register(actor);
    }
    if (mStageDrama) {
        mStageDrama->SetMyActor(actor);
    }
    // With a null actor, input and story are released but the camera stays on its last unit,
    // because `SetMyCameraUnit` ignores null.
    SetMyCameraUnit(actor);
}

void StageManager::SetMyCameraUnit(BaseActor* actor)
{
    if (actor == nullptr) {
        return;
    }
    mMyCameraUnit = actor;
    CameraManager::Instance().SetMyActor(actor);
}

void StageManager::SetMyUser(std::shared_ptr<BattleUserPlayer> user)
{
    mControlUser = std::move(user);
    if (mBattleUI) {
        mBattleUI->SetUser(mControlUser);
    }
}

void StageManager::InitTurnBasedSpeedup()
{
    SetTurnBasedSpeedupTimeScale(IsTurnBasedSpeedup);
}

// The only one of these speed-up methods that changes the saved choice. `PauseTurnBasedSpeedup`
// suspends the effect and later restores that choice, and `InitTurnBasedSpeedup` applies it.
void StageManager::SetTurnBasedSpeedup(bool speedup)
{
    IsTurnBasedSpeedup = speedup;
    DataManager::Instance().SetIsTurnBasedSpeedup(speedup);
    SetTurnBasedSpeedupTimeScale(speedup);
}

void StageManager::PauseTurnBasedSpeedup(bool pause)
{
    SetTurnBasedSpeedupTimeScale(pause ? false : IsTurnBasedSpeedup);
}

bool StageManager::GetIsTurnBasedSpeedup() const
{
    return IsTurnBasedSpeedup;
}

void StageManager::SetTurnBasedSpeedupTimeScale(bool speedup)
{
    TimeScaleManager::Ins().SetTimeScale(TimeScaleManager::TimeScaleType::TurnBasedSpeedup,
                                         speedup ? kSpeedupPercent : kNormalPercent);
}

void StageManager::SetGamePause(bool pause)
{
    mPause = pause;
    // Set under its own type, apart from the speed-up, so ending a pause does not need to know
    // whether the speed-up is on.
    TimeScaleManager::Ins().SetTimeScale(TimeScaleManager::TimeScaleType::GamePause, pause ? 0 : kNormalPercent);
}

// Affects the battle timer's real-time flag only; the time scale that `SetGamePause` uses is left
// alone.
void StageManager::SetIsTimePause(bool pause)
{
    mTimePause = pause;
    BattleTimer::Instance().IsRealTimePause = pause;
}

void StageManager::SetPauseStageTurnBased(bool pause)
{
    if (mTurnBased) {
        mTurnBased->SetIsPause(pause);
    }
}

void StageManager::SetPauseStageTurnBasedTurn(bool pause)
{
    if (mTurnBased) {
        mTurnBased->SetIsPauseTurn(pause);
    }
}

void StageManager::SetPauseSelectTargetTime(bool pause)
{
    if (mTurnBased) {
        mTurnBased->PauseSelectTargetTime = pause;
    }
}

// The pause state lives in the story stage, where `DoLogicUpdate` reads it to hold the battle
// timer and the emitters. Key input is locked along with it.
void StageManager::PauseBattle(bool pause)
{
    if (mStageDrama) {
        mIsLockKeyCatch = pause;
        mStageDrama->SetIsBattlePause(pause);
    }
}

void StageManager::InitAutoActiveSkill()
{
    SetActiveSkillAIPause();
}

void StageManager::SetActiveSkillAIPause()
{
    StageBase* stage = mCurrentStage;
    if (stage == nullptr) {
        return;
    }
    // Automatic active skills need both the stage's `IsAutoFight` and the player's saved
    // preference. If the stage allows them but the preference is off, each AI gets a pause of
    // true. Only actors present now are reached, so the call must be repeated for later ones.
    const bool pause = !IsOpenAutoActiveSkill();
    const ActorList& actors = stage->GetAllObjects();
    for (std::size_t i = 0; i < actors.size(); ++i) {
        if (BaseActor* actor = actors[i]; actor != nullptr && actor->AgentAI) {
            actor->AgentAI->IsActiveSkillAIPause = pause;
        }
    }
}

bool StageManager::IsAllowAutoActiveSkill() const
{
    return mCurrentStageData != nullptr && mCurrentStageData->IsAutoFight;
}

bool StageManager::IsOpenAutoActiveSkill() const
{
    return IsAllowAutoActiveSkill() && DataManager::Instance().IsAutoActiveSkill();
}

void StageManager::SetIsOpenAutoActiveSkill(bool open)
{
    // On a stage that forbids automatic skills the saved preference stays as it was, ready for the
    // next stage that allows them.
    if (!IsAllowAutoActiveSkill()) {
        return;
    }
    DataManager::Instance().SetIsAutoActiveSkill(open);
    SetActiveSkillAIPause();
}

Engine::RoutineId StageManager::StartRoutine(Engine::Routine routine)
{
    // Without a live host the routine is dropped and 0 is returned, so callers must not take 0 for
    // a running routine.
    if (Engine::Handle<BattleBehaviour> host = mBattleBehaviourInstance) {
        return host->StartRoutine(std::move(routine));
    }
    return 0;
}

void StageManager::StopRoutine(Engine::RoutineId routine)
{
    if (Engine::Handle<BattleBehaviour> host = mBattleBehaviourInstance) {
        host->StopRoutine(routine);
    }
}

// Holds ownership for actors that need to live as long as the manager. `CleanData` does not empty
// this list.
void StageManager::KeepActor(std::shared_ptr<BaseActor> actor)
{
    if (actor) {
        mKeptActors.push_back(std::move(actor));
    }
}

void StageManager::AddBattleUser(std::shared_ptr<BattleUserPlayer> user)
{
    // Null users are kept out here, because `CleanData` calls each entry without a check.
    if (user) {
        mBattleUsers.push_back(std::move(user));
    }
}

// --- leaving ---

void StageManager::CleanData()
{
    mCurrentStep = Step::Close;
    mIsDestroy = true;
    mMyCameraUnit = nullptr;
    UseActiveSkillList.clear();
    TurnMonsterDieNum.clear();
    // If the local user was also added through `AddBattleUser`, it is cleaned twice, so its
    // `CleanData` has to bear a repeat.
    if (mControlUser) {
        mControlUser->CleanData();
        mControlUser = nullptr;
    }
    // Every side's heroes go with the stage, not only the local player's.
    for (const std::shared_ptr<BattleUserPlayer>& user : mBattleUsers) {
        user->CleanData();
    }
    if (const std::shared_ptr<StageTurnBased> battle = mTurnBased) {
        // The battle is kept before it is cleaned, so its actors outlive pointers still held by
        // the story stage, which is cleaned next.
        mEndedTurnBased.push_back(battle);
        battle->CleanData();
        mTurnBased.reset();
    }
    if (StageBase* story = mStageDrama.get()) {
        story->CleanData();
    }
    // Cleared only after both stages are cleaned, since their clean-up may still ask the manager
    // for the current stage or its data. From here on `IsLocal`, `IsSingle` and the automatic
    // skill checks return false.
    mCurrentStage = nullptr;
    mCurrentStageData = nullptr;
    if (mLoadingHandler) {
        mLoadingHandler->DoClearData();
    }
    if (mKeyInputHandler) {
        mKeyInputHandler->DoClearData();
    }
    if (mServerEventHandler) {
        mServerEventHandler->DoClean();
    }
    if (mBattleTargetSystem) {
        mBattleTargetSystem->CleanData();
    }
    // Replaces the queries installed by the constructor, so that behaviour tree conditions stop
    // reading this stage.
    QuillBehaviorTree::SetTreeBattleQueries({});
    if (mBattleUI) {
        // The screen was given a plain pointer to the key input handler, so it has to be closed
        // while the manager still owns that handler.
        mBattleUI->Close();
        mBattleUI = nullptr;
    }
}

bool StageManager::IsLocal() const
{
    return mCurrentStageData != nullptr && mCurrentStageData->IsLocal;
}

bool StageManager::IsSingle() const
{
    return mCurrentStageData != nullptr && mCurrentStageData->IsSingle;
}
