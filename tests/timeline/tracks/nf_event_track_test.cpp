#include "app/main_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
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
    Show(3.0);
    Show(1.0);
    EXPECT_EQ(event->executions, 2);
    EXPECT_NE(Manager().GetCustomParam(event.get()), nullptr);
}

TEST_F(NFEventTrackTest, WithoutAStageTheStageActionsDoNothing)
{
    NFEventChangeScene change;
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

TEST_F(NFEventTrackTest, ActorCardKeepsItsTimesForNegativeValues)
{
    NFEventShowActor card;
    card.SetFadeInTime(1.0f);
    card.SetShowTime(-1.0f);
    card.SetFadeOutTime(0.0f);
    card.SetFadeInTime(-0.5f);
    EXPECT_EQ(card.FadeInTime(), 1.0f);
    EXPECT_EQ(card.ShowTime(), 0.5f);
    EXPECT_EQ(card.FadeOutTime(), 0.0f);
}

} // namespace
} // namespace Testing
