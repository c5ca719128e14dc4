/*
 * Runs the logic step of a story stage and keeps its pause count, clocks, state bits, dialogue log
 * and barrage comments. DoUpdate passes each step to the scene-change sequencer, then to the
 * actors, then to the timeline manager, and counts the milliseconds as running or paused time in
 * between. PauseAll turns its counter into the two pause flags that DoUpdate reads and into the
 * game's time scale. Comments are held per cut-scene id until they are replaced or removed.
 */
#include "timeline/stage_drama.h"

#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "core/debug.h"
#include "core/time/time_scale_manager.h"
#include "data/player/user_player.h"
#include "map/ts_scene_manager.h"
#include "protocol/Barrage.pb.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

namespace {

constexpr int kTimeScaleStopped = 0;
constexpr int kTimeScaleNormal = 100;

} // namespace

std::shared_ptr<StageDrama> StageDrama::CreateDrama(std::shared_ptr<StageData> stageData)
{
    if (stageData == nullptr) {
        Debug::LogError("Battle.CreateDrama() ERROR, battleData is null!");
        return nullptr;
    }
    return std::make_shared<StageDrama>(stageData);
}

StageDrama::StageDrama(const std::shared_ptr<StageData>& stageData)
{
    if (stageData == nullptr) {
        Debug::LogError("尝试初始化 BATTLE 但是 BattleData 为空！");
    }
}

StageDrama::~StageDrama() = default;

void StageDrama::SetIsBattleStart(bool start)
{
    // Start and end are separate bits, so one can change without the other: a started stage (1)
    // that ends becomes 3, and clearing the start then leaves 2.
    mState = start ? (mState | State_BattleStart) : (mState & ~State_BattleStart);
}

void StageDrama::SetIsBattleEnd(bool end)
{
    mState = end ? (mState | State_BattleEnd) : (mState & ~State_BattleEnd);
}

void StageDrama::SetIsBattleTimePause(bool pause)
{
    mBattleTimePause = pause;
    BattleTimer::Instance().IsRealTimePause = pause;
}

void StageDrama::DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs)
{
    // The scene-change sequencer steps first, paused or not.
    TSSceneManager::Ins().DoUpdate(seconds, ms);
    // Read once before the actors step, so they all see the same value; an end raised by an actor
    // in this step takes effect in the next one.
    const bool battleEnd = IsBattleEnd();
    if (!mBattlePause) {
        // Last to first, so that an actor leaving the stage in its own step does not make the next one skipped.
        for (std::size_t i = AllActorList.size(); i-- > 0;) {
            // One step may remove several actors. If 5 are listed and the last one's step leaves
            // 2, indexes 3 and 2 are passed over and the loop goes on at 1.
            if (i < AllActorList.size()) {
                AllActorList[i]->DoUpdate(seconds, ms, fixSeconds, fixMs, battleEnd, mBattleTimePause);
            }
        }
        if (battleEnd) {
            return;
        }
        if (mBattleTimePause) {
            mPauseTime += ms;
        } else {
            mRunningTime += ms;
        }
    }
    // A paused stage still gets here; the cut-scene has pause reasons of its own in the timeline
    // manager.
    TimeLineManager::Ins().Update(seconds);
}

bool StageDrama::SetMyActor(BaseActor* actor)
{
    if (MyActor == actor) {
        return false;
    }
    MyActor = actor;
    return true;
}

void StageDrama::PauseAll(bool pause, bool isForce)
{
    // With isForce the pause argument is not read: the count goes to 0 and the stage runs.
    // Otherwise two pauses need two releases, and a release at 0 changes nothing.
    if (isForce) {
        mPauseCount = 0;
    } else if (pause) {
        ++mPauseCount;
    } else if (mPauseCount > 0) {
        --mPauseCount;
    }
    const bool paused = mPauseCount > 0;
    SetIsBattlePause(paused);
    SetIsBattleTimePause(paused);
    TimeScaleManager::Ins().SetTimeScale(TimeScaleManager::TimeScaleType::GamePause,
                                         paused ? kTimeScaleStopped : kTimeScaleNormal);
}

void RealTimeCommentData::SetPlayerID(std::int64_t id)
{
    mPlayerID = id;
    if (const auto& me = UserPlayer::MyUserPlayer(); me != nullptr && me->PlayerID() == id) {
        IsPlayer = true;
    }
}

void StageDrama::AddRealTimeCommentData(std::int32_t timelineAssetId,
                                        const std::vector<const Proto::BarrageInfo*>& comments)
{
    if (comments.empty()) {
        return;
    }
    std::deque<RealTimeCommentData>& held = mRealTimeCommentMap[timelineAssetId];
    // Cleared only after the empty check, so an empty answer leaves the held comments alone. Null
    // entries are skipped.
    held.clear();
    for (const Proto::BarrageInfo* info : comments) {
        if (info == nullptr) {
            continue;
        }
        RealTimeCommentData data;
        data.SetPlayerID(info->playerid());
        data.ContentStr = info->content();
        // Milliseconds to seconds: 2500 becomes 2.5.
        data.RelativeTime = static_cast<float>(info->relativetime()) / 1000.0f;
        held.push_back(std::move(data));
    }
}

void StageDrama::RemoveRealTimeCommentData(std::int32_t timelineAssetId)
{
    mRealTimeCommentMap.erase(timelineAssetId);
}

const std::deque<RealTimeCommentData>* StageDrama::GetRealTimeCommentDataList(std::int32_t timelineAssetId) const
{
    const auto found = mRealTimeCommentMap.find(timelineAssetId);
    return found == mRealTimeCommentMap.end() ? nullptr : &found->second;
}

std::deque<RealTimeCommentData>* StageDrama::GetRealTimeCommentDataList(std::int32_t timelineAssetId)
{
    const auto found = mRealTimeCommentMap.find(timelineAssetId);
    return found == mRealTimeCommentMap.end() ? nullptr : &found->second;
}

void StageDrama::LogConversation(std::string name, std::string content, std::string headIconAssetId)
{
    mConversationDataList.push_back({std::move(name), std::move(content), std::move(headIconAssetId)});
}

void StageDrama::CleanData()
{
    // A copy: destroying an actor may reach back into the stage.
    const ActorList actors = AllActorList;
    for (BaseActor* actor : actors) {
        actor->DoDestroy();
    }
    AllActorMap.clear();
    AllActorList.clear();
    if (UIManager::HasInstance()) {
        if (const auto quit = UIManager::Instance().GetUI(eUIType::UI_BattleQuit)) {
            quit->Close();
        }
    }
}
