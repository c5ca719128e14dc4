/*
 * Drives event clips through a track and runs event actions directly, checking when an action is
 * performed and which pause bits it leaves on the timeline manager. The track tests move the time
 * with Show; a performed action leaves a custom parameter keyed by the clip's address until the
 * clip is left. The stage tests call Execute without a track, with the global battle instance
 * either absent or unable to carry out the request. Log messages are announced with Expect before
 * the call that writes them.
 */
#include "app/main_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/rows/story_tables.h"
#include "timeline/tracks/nf_event_track.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

using Pause = TimeLineManager::PauseTypeEnum;

/// An event whose action only counts, and is performed or not as the test says.
class CountingEvent : public NFEventClipBase {
public:
    bool Execute() override
    {
        ++executions;
        return performs;
    }

    void OnBehaviourPause() override { ++stops; }

    int executions = 0;
    int stops = 0;
    bool performs = true;
};

class NFEventTrackTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        track = AddTrack<NFEventTrack>();
    }

    std::shared_ptr<NFEventTrack> track;
};

TEST_F(NFEventTrackTest, EachEntryPerformsTheActionOnce)
{
    auto event = AddClip<CountingEvent>(*track, 1, 2);

    // The clip covers 1 up to but not including 3. Both counters are running totals, so the jump
    // back from 3.0 to 1.2 raises executions to 2 while stops stays at 1 from the earlier exit.
    const struct {
        double time;
        int executions, stops;
    } steps[] = {
        {0.5, 0, 0}, {1.0, 1, 0}, {1.5, 1, 0}, {2.9, 1, 0}, // evaluated across the clip in several steps
        {3.0, 1, 1},                                        // the end is not part of the clip
        {1.2, 2, 1},                                        // entering again performs it again
    };

    for (const auto& s : steps) {
        Show(s.time);
        EXPECT_EQ(event->executions, s.executions) << s.time;
        EXPECT_EQ(event->stops, s.stops) << s.time;
    }
    EXPECT_NE(Manager().GetCustomParam(event.get()), nullptr);
    Show(0.0);
    EXPECT_EQ(Manager().GetCustomParam(event.get()), nullptr) << "the mark goes when the clip stops";
}

TEST_F(NFEventTrackTest, ActionNotPerformedIsNotMarked)
{
    auto event = AddClip<CountingEvent>(*track, 0, 2);
    event->performs = false;
    Show(0.5);
    Show(1.0);
    EXPECT_EQ(event->executions, 1) << "tried once per entry";
    EXPECT_EQ(Manager().GetCustomParam(event.get()), nullptr);
    event->performs = true;
    // Leaving the clip is what allows another try: turning performs on at 1.0 would change
    // nothing, because that entry has already been used up.
    Show(3.0);
    Show(1.0);
    EXPECT_EQ(event->executions, 2);
    EXPECT_NE(Manager().GetCustomParam(event.get()), nullptr);
}

TEST_F(NFEventTrackTest, WithoutAStageTheStageActionsDoNothing)
{
    NFEventChangeScene change;
    // Target 0 is refused with false once a stage exists, so the true result here comes from there
    // being no stage and not from the ID.
    change.mTargetTimelineID = 0;
    EXPECT_TRUE(change.Execute()) << "no stage: nothing to change, and no error";
    NFEventTriggerBattle battle;
    EXPECT_TRUE(battle.Execute());
    EXPECT_EQ(Manager().PauseBits(), 0) << "neither holds the cut-scene";

    LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    NFEventBackToMainTown home;
    EXPECT_TRUE(home.Execute());
    EXPECT_TRUE(Manager().IsPauseSet(Pause::ChangeScene));
}

TEST_F(NFEventTrackTest, ABattleThatCannotStartLeavesTheCutSceneRunning)
{
    LogWatch::Current().Expect("Stage 表 key 0");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    // Both globals outlive the fixture. The checks below are EXPECTs, which do not return early,
    // so the two resetting lines at the end run even when a check fails.
    MainManager::SetHasStart(true);
    NFEventTriggerBattle battle;
    battle.mTurnedBaseBattleStageID = 77;
    LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    LogWatch::Current().Expect("StageTurnBased");
    LogWatch::Current().Expect("The turn-based battle 77 could not start");

    EXPECT_TRUE(battle.Execute());
    EXPECT_EQ(stage->TurnBased(), nullptr);
    EXPECT_FALSE(Manager().IsPauseSet(Pause::TriggerBattle)) << "no battle will come back to continue it";
    MainManager::SetHasStart(false);
    Global::SetBattleInstance(nullptr);
}

TEST_F(NFEventTrackTest, SceneChangeThatCannotStartLeavesTheCutSceneRunning)
{
    // Row 3 names a scene that is not among the assets.
    folders->WriteTable(CSVTimeline::kSpec, "ID,AssetID,BindSceneAssetID\n3,800003,999\n");
    LogWatch::Current().Expect("Stage 表 key 0 出错了");
    Global::SetBattleInstance(std::make_shared<StageManager>(std::make_shared<StageData>()));

    const struct {
        std::int32_t target;
        std::vector<const char*> logs;
    } cases[] = {
        {0, {"跳转的剧情ID无效，请检查配置！"}},
        {77, {"Timeline 表 key 77 出错了", "无法获得剧情表格信息，ID是：77"}},
        {3,
         {"SoundManager 尚未進行INIT 無法使用", "找不到资源ID = 999", "需要加载的场景出错咯！",
          "无法切换到剧情场景，剧情ID是：3，场景ID是：999"}},
    };

    for (const auto& c : cases) {
        for (const char* log : c.logs) {
            LogWatch::Current().Expect(log);
        }
        NFEventChangeScene change;
        change.mTargetTimelineID = c.target;
        EXPECT_FALSE(change.Execute()) << c.target;
        // The last message of each case is the one peculiar to that failure, so counting it shows
        // that the change stopped at the intended point and reported it once.
        EXPECT_EQ(LogWatch::Current().Count(c.logs.back()), 1) << c.target;
        EXPECT_EQ(Manager().PauseBits(), 0) << c.target << ": no pause is left for a change that never comes";
    }
    Global::SetBattleInstance(nullptr);
}

TEST_F(NFEventTrackTest, ActorCardKeepsItsTimesForNegativeValues)
{
    NFEventShowActor card;
    card.SetFadeInTime(1.0f);
    card.SetShowTime(-1.0f);
    card.SetFadeOutTime(0.0f);
    // A negative value is ignored and the previous one kept: fade-in stays at the 1.0 set above,
    // while the show time, given nothing but -1, still has its initial 0.5. Zero is accepted.
    card.SetFadeInTime(-0.5f);
    EXPECT_EQ(card.FadeInTime(), 1.0f);
    EXPECT_EQ(card.ShowTime(), 0.5f);
    EXPECT_EQ(card.FadeOutTime(), 0.0f);
}

} // namespace
} // namespace Testing
