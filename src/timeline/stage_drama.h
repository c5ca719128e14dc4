#pragma once

#include "battle/stage_base.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Proto {
class BarrageInfo;
}

/// One real-time comment (barrage) of a cut-scene.
struct RealTimeCommentData {
    std::int64_t mPlayerID = 0;
    bool IsPlayer = false;
    std::string ContentStr;
    /// Seconds from the start of the cut-scene.
    float RelativeTime = 0.0f;

    std::int64_t PlayerID() const { return mPlayerID; }

    /// Also marks the comment as the player's own when the id is the local player's.
    void SetPlayerID(std::int64_t id);
};

/// One logged dialogue line.
struct DramaConversationData {
    std::string mName;
    std::string mContent;
    std::string mHeadIconAssetIDStr;

    const std::string& Name() const { return mName; }

    const std::string& Content() const { return mContent; }

    const std::string& HeadIconAssetIDStr() const { return mHeadIconAssetIDStr; }
};

/// The story stage that every stage manager runs: the actors on the map, the scene-change sequencer and the
/// cut-scene of each logic step, the stage's own clocks, a counted pause of the whole stage, the conversation log
/// and the real-time comments of each cut-scene.
class StageDrama : public StageBase {
public:
    static constexpr std::int32_t State_BattleStart = 1;
    static constexpr std::int32_t State_BattleEnd = 2;

    /// None (logged) without stage data.
    static std::shared_ptr<StageDrama> CreateDrama(std::shared_ptr<StageData> stageData);

    /// Logs missing stage data and still completes.
    explicit StageDrama(const std::shared_ptr<StageData>& stageData);
    ~StageDrama() override;

    /// Destroys every actor (first to last), forgets them and closes the quit-battle screen.
    void CleanData() override;

    void DoLateUpdate() override {}

    /// One logic step: the scene-change sequencer, the actors (unless paused), the stage's clocks and the cut-scene.
    /// Once the stage has ended, the actors still step but no time is counted and the cut-scene stands still.
    void DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs) override;
    /// False when the same actor is already set.
    virtual bool SetMyActor(BaseActor* actor);

    bool IsBattleStart() const { return (mState & State_BattleStart) != 0; }

    void SetIsBattleStart(bool start);

    bool IsBattleEnd() const { return (mState & State_BattleEnd) != 0; }

    void SetIsBattleEnd(bool end);

    void DoStart() { SetIsBattleStart(true); }

    void DoBattleEnd() { SetIsBattleEnd(true); }

    bool IsBattlePause() const { return mBattlePause; }

    void SetIsBattlePause(bool pause) { mBattlePause = pause; }

    bool IsBattleTimePause() const { return mBattleTimePause; }

    /// Also pauses the battle timer's real time.
    void SetIsBattleTimePause(bool pause);

    bool HasLoadRealTimeComment() const { return mHasLoadRealTimeComment; }

    void SetHasLoadRealTimeComment(bool loaded) { mHasLoadRealTimeComment = loaded; }

    std::int32_t PauseTime() const { return mPauseTime; }

    std::int32_t RunningTime() const { return mRunningTime; }

    /// A counted pause of the whole stage: `pause` adds one request, its opposite takes one back, `isForce` drops
    /// them all. While any is held the stage, its battle time and the game time scale stand still.
    void PauseAll(bool pause, bool isForce);

    std::int32_t PauseCount() const { return mPauseCount; }

    /// Replaces the comments of a cut-scene, in the order received; an empty list keeps the held ones.
    void AddRealTimeCommentData(std::int32_t timelineAssetId, const std::vector<const Proto::BarrageInfo*>& comments);
    void RemoveRealTimeCommentData(std::int32_t timelineAssetId);
    /// The comments of a cut-scene, or null. The list is the stored one: a comment taken from it is consumed. Taking
    /// one near the front costs little however long the list is.
    const std::deque<RealTimeCommentData>* GetRealTimeCommentDataList(std::int32_t timelineAssetId) const;
    std::deque<RealTimeCommentData>* GetRealTimeCommentDataList(std::int32_t timelineAssetId);
    /// Appends a line to the conversation log, which lives as long as the stage.
    void LogConversation(std::string name, std::string content, std::string headIconAssetId);

    const std::vector<DramaConversationData>& GetConversationList() const { return mConversationDataList; }

    bool IsPauseAI = false;
    BaseActor* MyActor = nullptr;

private:
    bool mHasLoadRealTimeComment = false;
    std::map<std::int32_t, std::deque<RealTimeCommentData>> mRealTimeCommentMap;
    std::vector<DramaConversationData> mConversationDataList;
    std::int32_t mPauseTime = 0;
    std::int32_t mRunningTime = 0;
    std::int32_t mState = 0;
    bool mBattlePause = false;
    bool mBattleTimePause = false;
    std::int32_t mPauseCount = 0;
};
