/*
 * Runs the one-shot events of a cut-scene: moving to another story timeline, starting or skipping
 * a battle, showing an actor card and going back to town. The behaviour calls the clip's Execute
 * when the clip starts and records a success in TimeLineManager, which keeps the event from
 * running twice until the clip's pause callback removes the record. Events that hold the cut-scene
 * pause it under a reason of their own, and the paths that resume it must pass the same reason.
 * Later steps run in callbacks holding copies or weak pointers, because the clip or stage may be
 * gone by then.
 */
#include "timeline/tracks/nf_event_track.h"

#include "app/main_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "data/player/user_player.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/story_tables.h"
#include "data/tables/setting_key.h"
#include "dialogue/ui_timeline_actor_show.h"
#include "engine/base/value.h"
#include "map/trigger_battle_data.h"
#include "map/trigger_types.h"
#include "map/ts_scene_manager.h"
#include "net/client_send_message.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/message_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

#include <memory>

namespace {

using Pause = TimeLineManager::PauseTypeEnum;

constexpr float kSoundFadeSeconds = 0.5f;
// The longest a scene change waits for the real-time comments; after that it goes on without them.
constexpr float kCommentWaitSeconds = 1.0f;
constexpr float kSkipMaskSeconds = 0.5f;
constexpr std::int32_t kFirstStageId = 1;
/// This cut-scene starts when the mask begins to uncover, not when the scene change has finished.
constexpr std::int32_t kEarlyStartTimelineAssetId = 901011;
constexpr std::int32_t kWonTarget = 1;

// Looked up again inside the loading callbacks rather than captured, since the drama may have
// changed or gone while the scene was loading.
StageDrama* CurrentDrama()
{
    const auto& stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->GetStageDrama() : nullptr;
}

void MarkOpeningSeen(const StageManager& stage)
{
    const auto& data = stage.CurrentStageData();
    const auto& player = UserPlayer::MyUserPlayer();
    // Applies to the first stage only, and the setter is not called again once the flag is on.
    if (data != nullptr && data->StageId == kFirstStageId && player != nullptr && !player->HasLookOpenAnim()) {
        player->SetHasLookOpenAnim(true);
    }
}

/// What starting a battle of the story stage amounts to: nothing goes to the server.
void StartBattle(const std::weak_ptr<StageManager>& weakStage, const std::shared_ptr<TriggerBattleData>& data)
{
    // The player may answer the question after the stage has gone; there is then nothing to start.
    const auto stage = weakStage.lock();
    if (stage == nullptr) {
        return;
    }
    SoundManager::Instance().StopAllSound(kSoundFadeSeconds);
    if (stage->StartTurnBasedBattle(data)) {
        return;
    }
    // No battle will come back to continue the cut-scene: it goes on without one rather than stay paused.
    Debug::LogError("The turn-based battle {} could not start; the cut-scene goes on",
                    data != nullptr ? data->TurnedBaseBattleStageID : 0);
    TimeLineManager::Ins().Continue(TimeLineManager::PauseTypeEnum::TriggerBattle);
}

/// Covers the screen, moves the cut-scene past the battle clip and uncovers it again.
void SkipBattle(const std::weak_ptr<StageManager>& weakStage, float timeAfterBattle)
{
    UIManager::Instance().CreateAndShowUI(eUIType::SimpleBlackMask,
                                          [weakStage, timeAfterBattle](const UIHandler::Ptr& screen) {
                                              const auto mask = std::dynamic_pointer_cast<UISimpleLoading>(screen);
                                              if (mask == nullptr) {
                                                  return;
                                              }
                                              mask->Init(ESimpleFadeStyleType::Dissovle, kSkipMaskSeconds, false, true);
                                              // The callback is handed to the mask itself, so a
                                              // shared pointer in it could keep the mask alive
                                              // through its own callback.
                                              const std::weak_ptr<UISimpleLoading> weakMask = mask;
                                              // The jump waits until the screen is covered, so the
                                              // player does not see the cut-scene change place.
                                              mask->StartFadeIn([weakStage, weakMask, timeAfterBattle]() {
                                                  if (const auto stage = weakStage.lock()) {
                                                      stage->TimelineTimeAfterBattle = timeAfterBattle;
                                                  }
                                                  // The time is set before the hold is released; the
                                                  // other way round the cut-scene could run on from
                                                  // the battle clip.
                                                  TimeLineManager::Ins().SetTime(timeAfterBattle);
                                                  TimeLineManager::Ins().Continue(Pause::TriggerBattle);
                                                  if (const auto covering = weakMask.lock()) {
                                                      covering->StartFadeOut({});
                                                  }
                                              });
                                          });
}

} // namespace

// --- behaviour ---

void NFEventClipBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFEventClipBase*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    auto& manager = TimeLineManager::Ins();
    if (manager.GetCustomParam(clip) != nullptr) {
        return;
    }
    // An Execute that returns false leaves no record, so the event is tried again the next time
    // the clip starts.
    if (clip->Execute()) {
        manager.RecordCustomParams(clip, Engine::Value(true));
    }
}

void NFEventClipBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFEventClipBase*>(mOwnerClip);
    if (clip != nullptr) {
        clip->OnBehaviourPause();
    }
    // The callback can arrive when the manager no longer exists, and then there is no record left
    // to remove.
    if (mOwnerClip != nullptr && TimeLineManager::HasInstance()) {
        TimeLineManager::Ins().RemoveCustomParams(mOwnerClip);
    }
}

// --- change scene ---

bool NFEventChangeScene::Execute()
{
    const auto& stage = Global::GlobalStageManager();
    StageDrama* drama = stage != nullptr ? stage->GetStageDrama() : nullptr;
    // True although nothing was done: without a drama there is nothing to switch, and the event
    // counts as handled instead of being tried again.
    if (drama == nullptr) {
        return true;
    }
    // The target is checked before the cut-scene is held, so that a bad one leaves it running.
    if (mTargetTimelineID < 1) {
        Debug::LogError("跳转的剧情ID无效，请检查配置！");
        return false;
    }
    const auto row = CSVTimeline::GetTimeline(mTargetTimelineID);
    if (row == nullptr) {
        Debug::LogError("无法获得剧情表格信息，ID是：{}", mTargetTimelineID);
        return false;
    }
    auto& manager = TimeLineManager::Ins();
    // Held from here until the new timeline plays; the failure path at the end has to release it.
    manager.Pause(Pause::ChangeScene);
    EventManager::Instance().NotifyEvent(EventDefine::OnTimelineChangeScene);
    if (!mIsStoreOldTimeline) {
        // Has to come before the load, while CurrentTimelineID still names the timeline being
        // left. A stored timeline keeps its comments because it can be returned to.
        drama->RemoveRealTimeCommentData(manager.CurrentTimelineID());
    }
    MarkOpeningSeen(*stage);
    SoundManager::Instance().StopAllSound(kSoundFadeSeconds);

    // The callbacks below run during loading, when this clip may already be gone, so they capture
    // plain copies instead of the clip.
    const std::int32_t timelineAssetId = row->AssetID();
    const bool storeOld = mIsStoreOldTimeline;
    const std::int32_t stageId = stage->CurrentStageData() != nullptr ? stage->CurrentStageData()->StageId : 0;
    auto customLoad = [timelineAssetId, storeOld, stageId]() {
        auto& timelines = TimeLineManager::Ins();
        if (timelineAssetId > 0) {
            timelines.Load(timelineAssetId, storeOld);
        }
        // Sent after Load, so that CurrentTimelineID names the new timeline. Without a timeline
        // asset nothing is loaded and the request goes out for the current one.
        CClientSendMessage::SendGetRealTimeComment(stageId, timelines.CurrentTimelineID(), false);
        if (StageDrama* current = CurrentDrama()) {
            // Makes loadEndCheck wait for the answer to this request instead of accepting comments
            // loaded for the previous timeline.
            current->SetHasLoadRealTimeComment(false);
        }
    };
    // On the heap so that copies of the callback add to one total; a counter captured by value
    // would start afresh in each copy.
    auto waited = std::make_shared<float>(0.0f);
    auto loadEndCheck = [waited](float seconds) {
        *waited += seconds;
        // Ends the wait as soon as the comments are in. If they never come, calls of 0.25 s each
        // end it at the fourth, when the total reaches 1 s.
        const StageDrama* current = CurrentDrama();
        return (current != nullptr && current->HasLoadRealTimeComment()) || *waited >= kCommentWaitSeconds;
    };
    auto atFadeOut = []() {
        // This callback and the next test opposite conditions on the same id, so a timeline is
        // started by one of them and not by both.
        if (TimeLineManager::Ins().CurrentTimelineID() == kEarlyStartTimelineAssetId) {
            TimeLineManager::Ins().PlayCurrent();
        }
    };
    auto finished = []() {
        if (TimeLineManager::Ins().CurrentTimelineID() != kEarlyStartTimelineAssetId) {
            TimeLineManager::Ins().PlayCurrent();
        }
    };
    // Storing the old timeline needs its scene as well, so the new scene is added beside it
    // instead of replacing it.
    const auto mode = mIsStoreOldTimeline ? Engine::SceneLoadMode::Additive : Engine::SceneLoadMode::Single;
    if (!TSSceneManager::Ins().LoadSceneSync(row->BindSceneAssetID(), mode, customLoad, loadEndCheck, finished,
                                             mLoadingFadeStyle, atFadeOut)) {
        Debug::LogError("无法切换到剧情场景，剧情ID是：{}，场景ID是：{}", mTargetTimelineID, row->BindSceneAssetID());
        // No callback will start a timeline after a refused load, so without this the old
        // cut-scene would stay paused.
        manager.Continue(Pause::ChangeScene);
        return false;
    }
    return true;
}

// --- battle ---

bool NFEventTriggerBattle::Execute()
{
    const auto& stage = Global::GlobalStageManager();
    if (stage == nullptr || stage->CurrentStageData() == nullptr) {
        return true;
    }
    auto data = std::make_shared<TriggerBattleData>();
    data->TurnedBaseBattleStageID = mTurnedBaseBattleStageID;
    TimeLineManager::Ins().Pause(Pause::TriggerBattle);
    if (!MainManager::HasStart()) {
        return true;
    }
    const Engine::TimelineClip* clip = GetOwnerTimelineClip();
    // The clip's end, so that the return from battle lands behind this clip and does not trigger
    // it again: a clip from 12 s lasting 2 s gives 14.
    const float timeAfterBattle = clip != nullptr ? static_cast<float>(clip->End()) : 0.0f;
    const std::weak_ptr<StageManager> weakStage = stage;
    // Shared by the three ways into the battle: a first visit, a missing message row and the
    // cancel button. The return time is stored before the battle starts, since the stage has to
    // know it when the battle is over.
    auto fight = [weakStage, data, timeAfterBattle]() {
        if (const auto running = weakStage.lock()) {
            running->TimelineTimeAfterBattle = timeAfterBattle;
        }
        StartBattle(weakStage, data);
    };

    const auto& player = UserPlayer::MyUserPlayer();
    // With no player data the stage counts as not fought, so the battle starts without a question.
    const bool fought =
        player != nullptr && player->GetStageDataManager().IsStageFighted(stage->CurrentStageData()->StageId);
    if (!fought) {
        fight();
        return true;
    }
    const auto message = CSVMessage::GetMessage(MessageKey::StorySkipBattle);
    if (message == nullptr) {
        // Without the question the battle is fought, so that the cut-scene does not wait for ever.
        Debug::LogError("无法获得消息表格信息，ID是：{}", MessageKey::StorySkipBattle);
        fight();
        return true;
    }
    // Confirming skips the battle, cancelling fights it. The cut-scene stays paused while the box
    // is open, and both answers lead to a path that can resume it.
    MessageManager::Instance().ShowMessageBox(
        message->Title(), message->Content(), message->Confirm(),
        [weakStage, timeAfterBattle]() { SkipBattle(weakStage, timeAfterBattle); }, message->Cancel(), fight);
    return true;
}

// --- actor card ---

void NFEventShowActor::SetFadeInTime(float seconds)
{
    // A negative time is ignored and the former value stays; zero is accepted. The two setters
    // below follow the same rule.
    if (seconds >= 0.0f) {
        mFadeInTime = seconds;
    }
}

void NFEventShowActor::SetShowTime(float seconds)
{
    if (seconds >= 0.0f) {
        mShowTime = seconds;
    }
}

void NFEventShowActor::SetFadeOutTime(float seconds)
{
    if (seconds >= 0.0f) {
        mFadeOutTime = seconds;
    }
}

bool NFEventShowActor::Execute()
{
    const auto card = static_cast<eUIType>(UITimelineActorShow::ScreenId);
    // A card still open from an earlier clip is closed first, so that the new data goes to a
    // freshly opened one.
    if (const UIHandler::Ptr open = UIManager::Instance().GetUI(card); open != nullptr && !open->IsClose()) {
        open->Close();
    }
    // The card may open after this clip is gone: it gets copies.
    UIManager::Instance().CreateAndShowUI(card, [icon = mActorIconAssetID, fadeIn = mFadeInTime, show = mShowTime,
                                                 fadeOut = mFadeOutTime, blur = mMaxBlurValue, delay = mDelayShowTime,
                                                 name = mActorName, one = mInfoOne,
                                                 two = mInfoTwo](const UIHandler::Ptr& screen) {
        if (const auto shown = std::dynamic_pointer_cast<UITimelineActorShow>(screen)) {
            shown->InitData(icon, fadeIn, show, fadeOut, blur, delay, name, one, two);
        }
    });
    // An id of 0 or less means the card comes without a sound.
    if (mAudioAssetID > 0) {
        SoundParamData param;
        param.SetAssetID(mAudioAssetID);
        param.CurrentVolume = 1.0f;
        SoundManager::Instance().PlaySE(param);
    }
    return true;
}

void NFEventShowActor::OnBehaviourPause()
{
    // The card is looked up again rather than kept from Execute, as it may not have opened or may
    // be closed already. It fades out instead of vanishing when the clip ends before the card's
    // own times have run.
    if (const auto card =
            UIManager::Instance().GetUI<UITimelineActorShow>(static_cast<eUIType>(UITimelineActorShow::ScreenId));
        card != nullptr && !card->IsClose()) {
        card->FadeOut();
    }
}

// --- back to town ---

bool NFEventBackToMainTown::Execute()
{
    SoundManager::Instance().StopAllSound(kSoundFadeSeconds);
    // Nothing here releases this hold: the cut-scene stays where it is once the result has been
    // sent.
    TimeLineManager::Ins().Pause(Pause::ChangeScene);
    CClientSendMessage::SendBattleResult(kWonTarget, 0);
    return true;
}
