/*
 * Drives the battle loading screen as a step machine: LoadUpdate does one step per call and either
 * advances the step or stays on it until a wait ends. Hero and actor loading run as routines
 * spread over frames; while one holds the loading bit, LoadUpdate returns at once, which keeps the
 * steps in order. Progress goes through SetProcessPercent, which stores the value and passes it to
 * the screen. Story stages skip the battle request and the battle opening. LoadResource creates
 * the screen and has to come before the first step for one to appear; DoClearData cuts the links
 * and leaves LoadUpdate idle.
 */
#include "battle/battle_loading_handler.h"

#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/obstruct_agent.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/time/jtime.h"
#include "core/utility/g_utility.h"
#include "core/utility/scene_utility.h"
#include "data/player/user_player.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/scene/node.h"
#include "map/game_map_room.h"
#include "map/loading_ui_agent.h"
#include "map/map_room_data.h"
#include "map/trigger_battle_data.h"
#include "net/client_send_message.h"
#include "protocol/Fight.pb.h"
#include "screens/player/ui_game_start_anim_confirm.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Step = BattleLoadingHandler::LoadingStep;

// Compared with StageType of the stage's table row, and only to decide on the comment request.
// IsStoryStage is a separate test that reads BattleType from the stage data.
constexpr std::int32_t kStoryStageType = 1;
constexpr std::int32_t kPlayerTeam = 1;
// Ceiling of the bar while comments are awaited and the point from which FixedLoadingTime climbs
// to 100. The 70 in that step's formula has to match this value, or the bar jumps.
constexpr std::int32_t kCommentPercent = 70;

// Relies on the enumerators being consecutive and in execution order, so a step inserted in the
// enum runs at its place there. Done has no successor and is never passed in by LoadUpdate.
Step Next(Step step)
{
    return static_cast<Step>(static_cast<std::int32_t>(step) + 1);
}

// Rotates the +Z axis by the record's angles, so an actor with no rotation faces along +Z.
VInt3 FacingOf(const glm::vec3& eulerDegrees)
{
    return VInt3(Engine::EulerToQuaternion(eulerDegrees) * glm::vec3(0.0f, 0.0f, 1.0f));
}

} // namespace

// Either pointer may be null: without a manager LoadUpdate does nothing, and without a drama the
// two comment steps pass straight through.
BattleLoadingHandler::BattleLoadingHandler(StageDrama* drama, StageManager* manager)
    : mCurrentStageDrama(drama), mStageManager(manager)
{}

// The table is indexed by the enum's value and has to keep the enum's order. A value outside it
// gives "?"; a negative one turns into a huge index and is caught by the same comparison.
std::string_view BattleLoadingHandler::StepName(LoadingStep value)
{
    static constexpr std::string_view names[] = {"LoadingUIFadeIn",
                                                 "WaitLoadingUIFadeIn",
                                                 "LoadBattleUI",
                                                 "LoadHero",
                                                 "LoadActor",
                                                 "LoadTimeLineResources",
                                                 "LoadForRealTimeComment",
                                                 "WaitRealTimeCommentFinish",
                                                 "Fake_80_Percente",
                                                 "FixedLoadingTime",
                                                 "Fake_100_percente",
                                                 "FinishPerCheck",
                                                 "LoadResourceFinish",
                                                 "LoadingUIFadeOut",
                                                 "RealFinish",
                                                 "Done"};
    const auto index = static_cast<std::size_t>(value);
    return index < std::size(names) ? names[index] : std::string_view("?");
}

// This bit is what stalls LoadUpdate. A routine that sets it has to clear it on every way out on
// which the handler still exists, or loading stops at the current step.
void BattleLoadingHandler::SetIsLoading(bool loading)
{
    GUtility::SetBit(state, State_Loading, loading);
}

void BattleLoadingHandler::SetIsReceiveStartByServer(bool received)
{
    GUtility::SetBit(state, State_ReceiveStartByServer, received);
}

// The value is kept even when there is no screen, because later steps add to mProcessPercent
// rather than set it.
void BattleLoadingHandler::SetProcessPercent(std::int32_t percent)
{
    mProcessPercent = percent;
    if (mLoadingUIAgent != nullptr) {
        mLoadingUIAgent->SetProcessPercent(percent);
    }
}

// The screen starts hidden; the first step of LoadUpdate fades it in. If this was not called,
// fades count as over and the minimum display time is zero, so the steps still run through.
void BattleLoadingHandler::LoadResource()
{
    mLoadingUIAgent = std::make_shared<LoadingUIAgent>(mStageManager, GetMyControlActorPlayerId(),
                                                       IsStoryStage() ? LoadingUIAgent::LoadingType::Drama
                                                                      : LoadingUIAgent::LoadingType::Battle);
    mLoadingUIAgent->Hide();
}

bool BattleLoadingHandler::IsStoryStage() const
{
    return mStageManager != nullptr && mStageManager->CurrentStageData() != nullptr &&
           mStageManager->CurrentStageData()->BattleType == EStageType::MainDrama;
}

float BattleLoadingHandler::MinimumDisplayTime() const
{
    // Despite its name the call yields a number of seconds, which FixedLoadingTime compares with
    // its timer.
    return mLoadingUIAgent != nullptr ? mLoadingUIAgent->IsLoadingUiFixedTime() : 0.0f;
}

bool BattleLoadingHandler::IsLoadingUIFadeOver() const
{
    return mLoadingUIAgent == nullptr || mLoadingUIAgent->IsFadeEffectOver();
}

void BattleLoadingHandler::LoadUpdate()
{
    if (IsLoading() || mStageManager == nullptr) {
        return;
    }
    const float frameSeconds = JTime::deltaTime();
    switch (step) {
    case Step::LoadingUIFadeIn:
        if (mLoadingUIAgent != nullptr) {
            mLoadingUIAgent->MaskFadeIn(false);
        }
        step = Next(step);
        return;
    case Step::WaitLoadingUIFadeIn:
        if (IsLoadingUIFadeOver()) {
            step = Next(step);
        }
        return;
    case Step::LoadBattleUI:
        GUtility::HideExtraCamera();
        mStageManager->LoadBattleUI();
        SetProcessPercent(mProcessPercent + 5);
        step = Next(step);
        return;
    case Step::LoadHero:
        // The step advances right away, but LoadActor's case does not run while the routine holds
        // the loading bit. The weak pointer lets the stage be destroyed while the routine is
        // suspended.
        mStageManager->StartRoutine(LoadHero(mStageManager->weak_from_this(), 10));
        step = Next(step);
        return;
    case Step::LoadActor:
        mStageManager->StartRoutine(LoadActor(mStageManager->weak_from_this(), 40));
        step = Next(step);
        return;
    case Step::LoadTimeLineResources:
        LoadTimeLineResources();
        step = Next(step);
        return;
    case Step::LoadForRealTimeComment:
        if (mCurrentStageDrama != nullptr) {
            const auto& data = mStageManager->CurrentStageData();
            const std::shared_ptr<CSVStage> row = data ? CSVStage::GetStage(data->StageId) : nullptr;
            if (row && row->StageType() == kStoryStageType) {
                // The opening branch of LoadTimeLineResources may already have set this id; -1
                // means it did not, and the timeline current now is used.
                if (mRealTimeComentTimelineID == -1) {
                    mRealTimeComentTimelineID = TimeLineManager::Instance().CurrentTimelineID();
                }
                CClientSendMessage::SendGetRealTimeComment(data->StageId, mRealTimeComentTimelineID, false);
            } else {
                // No request goes out for other stages, so the comments are marked as loaded here;
                // otherwise the next step would wait for its full time limit.
                mCurrentStageDrama->SetHasLoadRealTimeComment(true);
            }
        }
        mWaitLoadTime = 0.0f;
        step = Next(step);
        return;
    case Step::WaitRealTimeCommentFinish:
        mWaitLoadTime += frameSeconds;
        // The time limit keeps a reply that never comes from holding the loading screen. Until
        // then the bar creeps by 2 a frame: from 60 it reaches 70 in five frames and stays there.
        if (mCurrentStageDrama == nullptr || mCurrentStageDrama->HasLoadRealTimeComment() ||
            mWaitLoadTime >= kCommentWaitLimit) {
            SetProcessPercent(kCommentPercent);
            step = Next(step);
        } else if (mProcessPercent < kCommentPercent) {
            SetProcessPercent(std::min(mProcessPercent + 2, kCommentPercent));
        }
        return;
    case Step::Fake_80_Percente:
        // Sent before the fixed display time, so the battle has that time to come into being
        // before RunBattleOpening looks for it.
        if (!IsStoryStage()) {
            StartBattleOfStage();
        }
        SetProcessPercent(kCommentPercent);
        step = Next(step);
        return;
    case Step::FixedLoadingTime: {
        mFixedLoadingUITimer += frameSeconds;
        const float minimum = MinimumDisplayTime();
        // A minimum of zero fails this test on the first frame, which also keeps it out of the
        // division below. With a minimum of 12 seconds, 1 second gives 72.5 and shows 72; with a
        // minimum of 4, 1 second gives 77.5 and shows 78.
        if (mFixedLoadingUITimer < minimum) {
            // Halves go to the even neighbour.
            SetProcessPercent(
                static_cast<std::int32_t>(std::nearbyint(70.0f + 30.0f * mFixedLoadingUITimer / minimum)));
            return;
        }
        step = Next(step);
        return;
    }
    case Step::Fake_100_percente:
        SetProcessPercent(100);
        // For a battle stage RunBattleOpening advances the step itself, so this case is entered
        // again each frame until the opening is far enough.
        if (!IsStoryStage()) {
            RunBattleOpening();
            return;
        }
        step = Next(step);
        return;
    case Step::FinishPerCheck:
        step = Next(step);
        return;
    case Step::LoadResourceFinish:
        if (mLoadingUIAgent != nullptr) {
            mLoadingUIAgent->MaskFadeOut(true);
        }
        // The scene change's fade ends under the loading screen; otherwise it would cover the battle and swallow
        // every tap.
        UIManager::Instance().CleanFadeInOut();
        step = Next(step);
        return;
    case Step::LoadingUIFadeOut:
        if (IsLoadingUIFadeOver()) {
            step = Next(step);
        }
        return;
    case Step::RealFinish:
        if (mLoadingUIAgent != nullptr) {
            mLoadingUIAgent->CloseLoadingUI();
        }
        // Done is set before the notifications go out, so a listener that looks at the step
        // already finds loading finished.
        step = Next(step);
        mStageManager->NotifyLoadFinsh();
        EventManager::Instance().NotifyEvent(EventDefine::OnBattleLoadEnd);
        // False only when the first stage's opening was handed to the drag screen or the confirm
        // dialog, which take over its start. The flag is set back to true afterwards.
        if (mNeedPlayCurrentTimeline) {
            TimeLineManager::Instance().PlayCurrent();
        }
        mNeedPlayCurrentTimeline = true;
        return;
    case Step::Done:
        return;
    }
}

// A stage without a table row still sends the request, with battle stage id 0.
void BattleLoadingHandler::StartBattleOfStage()
{
    const auto& data = mStageManager->CurrentStageData();
    const std::shared_ptr<CSVStage> row = data ? CSVStage::GetStage(data->StageId) : nullptr;
    TriggerBattleData request;
    request.TurnedBaseBattleStageID = row ? row->TurnedBaseBattleStageID() : 0;
    CClientSendMessage::SendTriggerBattle(request);
}

// Runs the battle's own state machine one update per frame behind the loading screen, until it
// reaches HideAllOutResources.
void BattleLoadingHandler::RunBattleOpening()
{
    StageTurnBased* battle = mStageManager->TurnBased();
    if (battle == nullptr) {
        // Without its battle a battle stage would keep its loading screen for ever: it goes back to the town.
        if (!mReportedMissingBattle) {
            mReportedMissingBattle = true;
            Debug::LogError("关卡的回合战斗无法创建，返回主城");
            mStageManager->RequestReturnToWorld();
        }
        step = Next(step);
        return;
    }
    // States are compared as numbers, so any state numbered at or after HideAllOutResources ends
    // the opening; a battle that has already gone past it is not updated here.
    if (static_cast<std::int32_t>(battle->CurrentBattleState) >=
        static_cast<std::int32_t>(StageTurnBased::StateTypeEnum::HideAllOutResources)) {
        step = Next(step);
        return;
    }
    const float seconds = JTime::deltaTime();
    // The milliseconds are cut, not rounded: a frame of 1/60 second passes 16.
    battle->UpdateBattleState(seconds, static_cast<std::int32_t>(seconds * 1000.0f));
}

void BattleLoadingHandler::LoadTimeLineResources()
{
    // The 10 points are added even when the stage has no timeline, so the bar moves the same way
    // for both.
    SetProcessPercent(mProcessPercent + 10);
    const auto& data = mStageManager != nullptr ? mStageManager->CurrentStageData() : nullptr;
    if (!data || data->TimeLineAssetID < 1) {
        return;
    }
    mNeedPlayCurrentTimeline = true;
    TimeLineManager& player = TimeLineManager::Instance();
    // Only stage 1 with no current timeline (-1) gets the opening treatment. Otherwise the
    // timeline is just loaded here and PlayCurrent starts it in the RealFinish step.
    if (data->StageId != 1 || player.CurrentTimelineID() != -1) {
        player.Load(data->TimeLineAssetID, false);
        return;
    }
    // The first stage's opening plays under the screen that lets the player drag through it; a player who has
    // seen it is asked first whether to watch it again.
    mNeedPlayCurrentTimeline = false;
    // Copied into a local because the dialog's callback below captures it by value and may run
    // long after this method has returned.
    const std::int32_t openingId = data->TimeLineAssetID;
    player.Load(openingId, false);
    mRealTimeComentTimelineID = openingId;
    const auto showDragScreen = [] {
        UIManager::Instance().CreateAndShowUI(eUIType::UI_TimelineDrag);
        TimeLineManager::Instance().SetIsOpenAnim(true);
    };
    const std::shared_ptr<UserPlayer>& me = UserPlayer::MyUserPlayer();
    // With no user player it cannot be known whether the opening was seen, so it is treated as
    // unseen and shown without asking.
    if (me == nullptr || !me->HasLookOpenAnim()) {
        showDragScreen();
        player.RecoverSceneNodeVisibility();
        return;
    }
    UIGameStartAnimConfirm::ShowUI(
        showDragScreen, [] { TimeLineManager::Instance().RecoverSceneNodeVisibility(); },
        [openingId] { TimeLineManager::Instance().Load(openingId, false); },
        [] { TimeLineManager::Instance().PlayCurrent(); });
}

// A start that arrives at a step other than FinishPerCheck is logged with the step's name but
// still recorded.
void BattleLoadingHandler::NotifyStartByServer()
{
    if (step != Step::FinishPerCheck) {
        Debug::LogError("为什么在奇怪的step收到了服务器加载完成，cur step={}", StepName(step));
    }
    SetIsReceiveStartByServer(true);
}

// Returns 0 when there is no user player; LoadHero then finds its own user only if a record has
// the id 0.
std::int64_t BattleLoadingHandler::GetMyControlActorPlayerId()
{
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    if (!player) {
        Debug::LogError("BattleLoadingHandler.GetMyControllActor() ERROR myUserPlayer is null!");
        return 0;
    }
    return player->PlayerID();
}

bool BattleLoadingHandler::IsObjectOldFunc() const
{
    return mStageManager == nullptr || mStageManager->isDestroy();
}

// Once the manager is null, LoadUpdate returns at its guard and IsObjectOldFunc reports true. The
// step and the percent keep their last values.
void BattleLoadingHandler::DoClearData()
{
    mCurrentStageDrama = nullptr;
    mStageManager = nullptr;
    mLoadingUIAgent.reset();
}

// Creates one hero per frame to spread the cost. The manager is held by a strong pointer only
// between suspensions: it is released before each co_await and locked again after it, so a waiting
// routine does not keep the stage alive. After each wait the handler is looked up anew, and the
// routine ends if the stage is gone.
Engine::Routine BattleLoadingHandler::LoadHero(std::weak_ptr<StageManager> weak, std::int32_t percent)
{
    const auto handlerOf = [](const std::shared_ptr<StageManager>& manager) {
        return manager && !manager->isDestroy() ? manager->GetLoadingHandler() : nullptr;
    };
    std::shared_ptr<StageManager> manager = weak.lock();
    BattleLoadingHandler* handler = handlerOf(manager);
    if (handler == nullptr) {
        co_return;
    }
    handler->SetIsLoading(true);
    if (manager->GetStageDrama() == nullptr) {
        handler->SetIsLoading(false);
        co_return;
    }
    const std::shared_ptr<StageData> data = manager->CurrentStageData();
    if (!data || data->mServerFightPlayerList.empty()) {
        // No one to fight for: loading goes on without heroes.
        Debug::LogError("BattleLoadingHandler.LoadHero() ERROR, 没有战斗玩家数据！");
        handler->SetIsLoading(false);
        co_return;
    }
    const std::int64_t myId = GetMyControlActorPlayerId();
    // The list is copied because the loop suspends: the copy keeps the player records alive, and
    // with them the hero records the inner loop refers to, even if the stage data changes
    // meanwhile.
    const std::vector<std::shared_ptr<Proto::FightPlayer>> players = data->mServerFightPlayerList;
    for (const std::shared_ptr<Proto::FightPlayer>& player : players) {
        auto user = std::make_shared<BattleUserPlayer>(player.get());
        manager->AddBattleUser(user);
        for (const Proto::FightHero& record : player->fightheros()) {
            auto heroData = std::make_shared<BattleHeroData>(record.uniqueid(), kPlayerTeam);
            // Left out: without its row a hero has no AI tree, the only thing that ends its turn, so the battle
            // would wait for it for ever; without HPMax it has no attributes to fight with.
            if (!heroData->InitHeroData(record)) {
                continue;
            }
            std::shared_ptr<BaseActor> hero = ActorFactory::Instance().CreateActor(heroData, true);
            // A hero that could not be created is skipped without waiting a frame; the remaining
            // heroes still load.
            if (!hero) {
                continue;
            }
            if (hero->TransformAgent) {
                Engine::KeepAcrossScenes(hero->TransformAgent);
            }
            hero->SetIsValid(false);
            hero->SetIsVisible(false);
            // Until the battle places it, the hidden hero stands at the origin of the story map: its collider
            // would stop whoever walks there.
            if (hero->AgentObstruct) {
                hero->AgentObstruct->SetCharacterEnable(false);
            }
            hero->SetBattleUserPlayer(user);
            hero->PlayerId = player->playerid();
            // The user gets a plain pointer while the manager takes ownership on the next line.
            // The order matters: after the move `hero` is empty and get() would give null.
            user->AddHero(hero.get());
            manager->KeepActor(std::move(hero));
            manager.reset();
            co_await Engine::NextFrame{};
            manager = weak.lock();
            if (handlerOf(manager) == nullptr) {
                co_return;
            }
        }
        // Done after the player's heroes were added, so the manager receives a user that is
        // already filled.
        if (user->UniqueId == myId) {
            manager->SetMyUser(user);
        }
        manager.reset();
        co_await Engine::NextFrame{};
        manager = weak.lock();
        if (handlerOf(manager) == nullptr) {
            co_return;
        }
        // Sets the same value after each player instead of adding, so the number of players does
        // not change the total.
        manager->GetLoadingHandler()->SetProcessPercent(percent);
        manager.reset();
        co_await Engine::NextFrame{};
        manager = weak.lock();
        if (handlerOf(manager) == nullptr) {
            co_return;
        }
    }
    // Cleared only after the last player: later players' heroes are still being made before that.
    manager->GetLoadingHandler()->SetIsLoading(false);
}

// Creates the story actors of the map, one per frame, with the same release and relock of the
// manager around each wait as in LoadHero. The percent is a budget to be added here, not a target,
// except when there is no logic data or drama.
Engine::Routine BattleLoadingHandler::LoadActor(std::weak_ptr<StageManager> weak, std::int32_t percent)
{
    std::shared_ptr<StageManager> manager = weak.lock();
    BattleLoadingHandler* handler = manager && !manager->isDestroy() ? manager->GetLoadingHandler() : nullptr;
    if (handler == nullptr) {
        co_return;
    }
    const std::shared_ptr<StageData> data = manager->CurrentStageData();
    MapRoomLogicData* logic = data && data->GameMapRoomData ? data->GameMapRoomData->LogicData() : nullptr;
    StageBase* drama = manager->GetStageDrama();
    if (logic == nullptr || drama == nullptr) {
        // Sets the bar to the whole value at once. The loading bit has not been set yet, so these
        // early exits have nothing to clear.
        handler->SetProcessPercent(percent);
        co_return;
    }
    // A map with logic data but no story actors adds nothing to the percent.
    if (logic->ActorDataList.empty()) {
        co_return;
    }
    handler->SetIsLoading(true);
    float counter = 0.0f;
    const float share = static_cast<float>(percent) / static_cast<float>(logic->ActorDataList.size());
    // Copied so that a change to the map's list during a wait cannot invalidate the loop; `logic`
    // is not used after this line.
    const auto records = logic->ActorDataList;
    for (const std::shared_ptr<MapRoomDataForActor>& record : records) {
        if (!record) {
            continue;
        }
        const std::int64_t id = ServerBattleRoomManager::Instance().SpawnDramaObjectId();
        auto actorData = std::make_shared<ActorDataBase>(id, record->TeamID);
        actorData->ActorType = EActorType::DramaActor;
        actorData->ModelId = record->ModelAssetId();
        actorData->HasShadow = true;
        actorData->InitActionModel(record->ActionModelId());
        std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActor(actorData, true);
        if (actor) {
            actor->SetPosition(record->Position());
            actor->SetForward(FacingOf(record->eulerAngle));
            actor->SetMapData(record);
            // Taken before the move on the next line empties `actor`; the drama owns the actor
            // from then on and the manager only gets the plain pointer.
            BaseActor* raw = actor.get();
            drama->AddActor(std::move(actor));
            if (record->IsMainControlActor) {
                manager->SetControlActor(raw);
            }
        }
        counter += share;
        // The bar takes whole points, so fractions gather in the counter. With 80 records and 40
        // percent the share is 0.5, and the bar moves one point on every second record.
        if (counter >= 1.0f) {
            handler->SetProcessPercent(handler->ProcessPercent() + 1);
            counter -= 1.0f;
        }
        manager.reset();
        co_await Engine::NextFrame{};
        manager = weak.lock();
        handler = manager && !manager->isDestroy() ? manager->GetLoadingHandler() : nullptr;
        if (handler == nullptr) {
            co_return;
        }
        drama = manager->GetStageDrama();
        // Leaves the loop rather than the routine, so the loading bit is still cleared below and
        // the remaining steps can run without the other actors.
        if (drama == nullptr) {
            break;
        }
    }
    handler->SetIsLoading(false);
}
