/*
 * Drives the cut-scene player through loading, stepping, pausing, seeking, storing and destroying,
 * and judges it by counters instead of pictures. A test loads a timeline by id, which initialises
 * its clips and binds its tracks, then plays it and feeds Update with seconds. Update cuts that
 * time into slices, whose evaluations and record updates show up in CountingBehaviour. A rise in
 * CountingClip::inits tells that a graph was built anew, while an unchanged value tells that the
 * loaded one was kept. Events are heard only during the life of an Announcements object, so where
 * it is created decides what is counted.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "engine/timeline/playable_director.h"
#include "presentation/render/projector_shadow.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_fixture.h"
#include "timeline/timeline_runtime_data.h"

#include <map>

namespace Testing {
namespace {

using Pause = TimeLineManager::PauseTypeEnum;

/// Counts the cut-scene player's announcements by event id.
class Announcements {
public:
    Announcements()
    {
        for (const std::int32_t id : kIds) {
            // The delegate is stored beside its id because removal in the destructor has to pass
            // the same one again.
            listeners.emplace_back(id, EventManager::EventDelegate::FromClosure(
                                           [this, id](const EventManager::EventArgs*) { ++counts[id]; }));
            EventManager::Instance().AddEventListener(id, listeners.back().second);
        }
    }

    ~Announcements()
    {
        for (const auto& [id, listener] : listeners) {
            EventManager::Instance().RemoveEventListener(id, listener);
        }
    }

    // The closures capture this, so a copy would still count into the first object and would
    // remove its listeners when destroyed.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    static constexpr std::int32_t kIds[] = {EventDefine::OnIsAutoPlayPlotChange, EventDefine::OnTimelineSpeedChange,
                                            EventDefine::OnTimelineJumpDialog,   EventDefine::OnTimeLineSceneHide,
                                            EventDefine::OnTimelinePause,        EventDefine::OnTimelineContinue};
    // An entry appears when its event is first heard, but also when a test reads it with []. A
    // check for empty counts must therefore come before such reads.
    std::map<std::int32_t, int> counts;
    std::vector<std::pair<std::int32_t, EventManager::EventDelegate>> listeners;
};

class TimelineManagerTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        door = Engine::Node::Create("Door");
        // This marker lets the Door track find its node by instance 42. It is made after the base
        // set-up, which stops the game, and before any test loads a timeline.
        door->AddComponent<CommonResourceBind>()->InitForSceneObject(42);
    }

    // The reset comes last because loading already evaluates the start once, and that frame should
    // not count. A failed assertion leaves only this helper, not the calling test.
    void LoadAndPlay(int id)
    {
        ASSERT_TRUE(Manager().Load(id, false));
        ASSERT_TRUE(Manager().PlayCurrent());
        CountingBehaviour::Reset();
    }

    Engine::Handle<Engine::Node> door;
};

TEST_F(TimelineManagerTest, LoadBindsTracksAndShowsTheStart)
{
    ASSERT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(Manager().CurrentTimelineID(), kStory);
    EXPECT_FALSE(Manager().IsPlay());
    EXPECT_EQ(CountingClip::inits, 1);
    EXPECT_EQ(CountingBehaviour::plays, 1) << "the load evaluates once at the played time";
    EXPECT_DOUBLE_EQ(Manager().CurrentTime(), 0.0);

    // Asset id and instance id together form the key, as the Hero track asks for model 5 as
    // instance 7.
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    ASSERT_TRUE(hero);
    const auto marker = hero->GetComponent<CommonResourceBind>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->BindType(), CommonResourceBind::kStandAlone);
    EXPECT_EQ(marker->BindInstanceID(), 7);
    EXPECT_TRUE(hero->GetComponent<ShadowRenderChecker>()) << "hero models cast shadows";

    const auto& tracks = Manager().CurrentRuntimeData()->TimelineAsset()->tracks;
    const auto& heroTrack = static_cast<const NFTrackAssetBase&>(*tracks[0]);
    const auto& doorTrack = static_cast<const NFTrackAssetBase&>(*tracks[1]);
    EXPECT_EQ(heroTrack.BindObject(), hero);
    EXPECT_EQ(doorTrack.BindObject(), door);
    // The director must hold the same binding as the track itself, since the two are read
    // separately.
    EXPECT_EQ(Manager().Director()->GetGenericBinding(&doorTrack), door);

    // The same id again changes nothing: no new build, no move.
    Manager().SetTime(2.0f);
    EXPECT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(CountingClip::inits, 1);
    EXPECT_DOUBLE_EQ(Manager().CurrentTime(), 2.0);
}

// Speed 2 repeats each slice instead of stretching it. The four slices of 0.1 s give 4 x 2 = 8
// frames and move the time by 0.2 s.
TEST_F(TimelineManagerTest, StepRunsWholeSlicesThenTheRemainder)
{
    LoadAndPlay(kStory);
    Manager().SetPlaySpeed(2);
    Manager().Update(0.1f);
    // Three slices of 0.0333333 and a remainder of about 1e-7, each evaluated twice; the records once a slice.
    EXPECT_EQ(CountingBehaviour::frames, 8);
    EXPECT_EQ(CountingBehaviour::recordUpdates, 4);
    EXPECT_NEAR(Manager().CurrentTime(), 0.2, 1e-6);
}

// The pause stops the director but not the slicing: 0.05 s splits into 0.0333333 and a rest of
// about 0.0166667, hence two record updates and a time still at 0.01.
TEST_F(TimelineManagerTest, PausedStepsEvaluateNothingButAdvanceTheRecords)
{
    LoadAndPlay(kStory);
    Manager().Update(0.01f); // registers the clip record
    CountingBehaviour::Reset();
    Manager().Pause(Pause::DialogPause);
    Manager().Update(0.05f);
    EXPECT_EQ(CountingBehaviour::frames, 0);
    EXPECT_EQ(CountingBehaviour::recordUpdates, 2);
    EXPECT_NEAR(Manager().CurrentTime(), 0.01, 1e-6);
    EXPECT_FALSE(Manager().IsUpdating());
}

TEST_F(TimelineManagerTest, AutoPlayLiftsTheDialoguePauseWhenTheStayIsOver)
{
    LoadAndPlay(kStory);
    Manager().SetIsAutoPlayPlot(true);
    // Two slices add up to about 0.067, short of 0.09, so the pause holds. Three give about 0.1
    // and end the stay.
    Manager().RecordDialogStayTime(0.09f);
    Manager().Pause(Pause::DialogPause);
    Announcements heard;
    Manager().Update(0.0333333f);
    Manager().Update(0.0333333f);
    EXPECT_TRUE(Manager().IsPauseSet(Pause::DialogPause));
    EXPECT_EQ(CountingBehaviour::frames, 0);
    // The third slice brings the stay past 0.09: it lifts the pause but does not itself evaluate.
    Manager().Update(0.0333333f);
    EXPECT_FALSE(Manager().IsPauseSet(Pause::DialogPause));
    EXPECT_EQ(heard.counts[EventDefine::OnTimelineContinue], 1);
    EXPECT_EQ(CountingBehaviour::frames, 0);
    Manager().Update(0.0333333f);
    EXPECT_EQ(CountingBehaviour::frames, 1) << "the next slice moves the director";
}

// The two updates ask for 1.4 s of a 1 s timeline. Both current and played time stop at exactly
// 1.0, and a further update evaluates no frame.
TEST_F(TimelineManagerTest, ReachingTheEndHoldsTheLastFrameAndStops)
{
    LoadAndPlay(kShort);
    Manager().Update(0.9f);
    EXPECT_TRUE(Manager().IsPlay());
    Manager().Update(0.5f);
    EXPECT_DOUBLE_EQ(Manager().CurrentTime(), 1.0);
    EXPECT_FALSE(Manager().IsPlay());
    const int frames = CountingBehaviour::frames;
    Manager().Update(0.5f);
    EXPECT_EQ(CountingBehaviour::frames, frames);
    EXPECT_DOUBLE_EQ(Manager().CurrentRuntimeData()->PlayedTime(), 1.0);
}

// Pause reasons are bits, not counters. One Continue clears TriggerBattle although it was set
// twice, and a continue is announced only when no bit is left, which also holds if none was set
// before.
TEST_F(TimelineManagerTest, PausesAndContinuesAnnounceThemselves)
{
    Announcements heard;
    Manager().Pause(Pause::TriggerBattle);
    Manager().Pause(Pause::TriggerBattle);
    Manager().Pause(Pause::ChangeScene);
    Manager().Continue(Pause::TriggerBattle);
    EXPECT_EQ(heard.counts[EventDefine::OnTimelinePause], 3) << "a reason already set is announced again";
    EXPECT_EQ(heard.counts[EventDefine::OnTimelineContinue], 0) << "another reason still holds";
    Manager().Continue(Pause::ChangeScene);
    Manager().Continue(Pause::ManullyPause);
    EXPECT_EQ(heard.counts[EventDefine::OnTimelineContinue], 2) << "a reason never set still announces";
    EXPECT_EQ(Manager().PauseBits(), 0);
}

// Each value steps up by one until 3, which wraps to 1. A speed outside the cycle, such as 7, also
// lands on 1. Four rounds give four announcements.
TEST_F(TimelineManagerTest, SpeedCyclesOneToThree)
{
    const struct {
        int from, to;
    } cases[] = {{1, 2}, {2, 3}, {3, 1}, {7, 1}};

    Announcements heard;
    for (const auto& c : cases) {
        Manager().SetPlaySpeed(c.from);
        Manager().TryChangeSpeed();
        EXPECT_EQ(Manager().PlaySpeed(), c.to) << "from " << c.from;
    }
    EXPECT_EQ(heard.counts[EventDefine::OnTimelineSpeedChange], 4);
}

TEST_F(TimelineManagerTest, JumpSkipsToTheEndOfTheCurrentLine)
{
    LoadAndPlay(kStory);
    Announcements heard;
    Manager().JumpToEndForCurrentDialog();
    // Has to run before the indexed reads below, which would add entries to the map.
    EXPECT_TRUE(heard.counts.empty()) << "no line to skip";

    Manager().SetIsAutoPlayPlot(true);
    Manager().RecordDialogJumpTimeSpan(2.5f);
    Manager().JumpToEndForCurrentDialog();
    EXPECT_FALSE(Manager().IsAutoPlayPlot());
    EXPECT_EQ(heard.counts[EventDefine::OnTimelineJumpDialog], 1);
    Manager().Update(0.01f);
    EXPECT_NEAR(Manager().CurrentTime(), 2.5, 1e-6) << "the slice is replaced by the time left of the line";
    // -1 marks that no line is left to skip, so the following update moves by its own 0.01 again.
    EXPECT_FLOAT_EQ(Manager().CurrentDialogLeftTime(), -1.0f);
    Manager().Update(0.01f);
    EXPECT_NEAR(Manager().CurrentTime(), 2.51, 1e-6);
}

// The first slice is shorter than the 0.05 s wait and evaluates nothing. The second brings the sum
// to about 0.067, ends the wait and evaluates in the same update, unlike the slice that lifts a
// dialogue pause under auto-play.
TEST_F(TimelineManagerTest, FullTimeWaitHoldsAnEarlyEndedLine)
{
    LoadAndPlay(kStory);
    Manager().SetWaitForDialogFullTime(0.05f);
    Manager().WaitFullTimeDialogEnd();
    Manager().Update(0.0333333f);
    EXPECT_EQ(CountingBehaviour::frames, 0);
    Manager().Update(0.0333333f);
    EXPECT_FALSE(Manager().IsWaitForFullTimeDialog());
    EXPECT_EQ(CountingBehaviour::frames, 1);
}

// Both calls clamp to 0 and the length of 1 s: 0.05 - 0.1 gives 0, 0.9 + 0.5 gives 1.0, and 0.2 +
// 0.1 stays 0.3. Played time is tracked separately and moves only through Update.
TEST_F(TimelineManagerTest, SetTimeAndDragStayWithinTheTimeline)
{
    LoadAndPlay(kShort);

    const struct {
        float set;
        float drag;
        double expected;
    } cases[] = {{5.0f, 0.0f, 1.0}, {0.05f, -0.1f, 0.0}, {0.2f, 0.1f, 0.3}, {0.9f, 0.5f, 1.0}};

    for (const auto& c : cases) {
        Manager().SetTime(c.set);
        Manager().UpdateByDrag(c.drag);
        EXPECT_NEAR(Manager().CurrentTime(), c.expected, 1e-6) << c.set << " then " << c.drag;
    }
    EXPECT_DOUBLE_EQ(Manager().CurrentRuntimeData()->PlayedTime(), 0.0) << "scrubbing is not playing";
}

TEST_F(TimelineManagerTest, FailedLoadForgetsTheLoadedId)
{
    ASSERT_TRUE(Manager().Load(kStory, false));
    // Two messages are expected, one with the failing id and one naming the file.
    LogWatch::Current().Expect("加载TIMELINE数据失败！ID是：800002");
    LogWatch::Current().Expect("Broken");
    EXPECT_FALSE(Manager().Load(kBroken, false));
    EXPECT_EQ(Manager().CurrentTimelineID(), -1);
    // The old one was cleaned on the way; asking for it again loads it again.
    const int inits = CountingClip::inits;
    EXPECT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(CountingClip::inits, inits + 1);
    EXPECT_TRUE(Manager().GetAsset(kHeroModel, 7));
}

TEST_F(TimelineManagerTest, StoppedCutSceneLoadsAfreshAfterAnother)
{
    LoadAndPlay(kStory);
    EXPECT_TRUE(Manager().Stop());
    EXPECT_FALSE(Manager().IsPlay());
    EXPECT_TRUE(Manager().IsTimeLineEmpty());
    ASSERT_TRUE(Manager().Load(kShort, false));
    // Taken after the short timeline has loaded, so the rise by one belongs to the story alone.
    const int inits = CountingClip::inits;
    ASSERT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(CountingClip::inits, inits + 1);
    const auto& heroTrack =
        static_cast<const NFTrackAssetBase&>(*Manager().CurrentRuntimeData()->TimelineAsset()->tracks[0]);
    EXPECT_TRUE(heroTrack.BindObject()) << "its models were cleaned with it, so they are made and bound again";
}

TEST_F(TimelineManagerTest, StoredCutSceneResumesWhereItWas)
{
    LoadAndPlay(kStory);
    Manager().Update(0.5f);
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    ASSERT_TRUE(Manager().Load(kShort, true));
    EXPECT_TRUE(hero) << "kept with its cut-scene";
    EXPECT_FALSE(hero->ActiveInHierarchy());
    const int inits = CountingClip::inits;
    ASSERT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(CountingClip::inits, inits + 1) << "its graph is built again, its tracks are not bound again";
    EXPECT_NEAR(Manager().CurrentTime(), 0.5, 1e-6);
    EXPECT_TRUE(hero->ActiveInHierarchy());
}

// The story is in the cache and the short one is current when Destroy runs, so both cases are
// covered. The hero handle turns false once its node is gone, which shows that the stored model
// was removed.
TEST_F(TimelineManagerTest, DestroyCleansEveryCachedCutScene)
{
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    ASSERT_TRUE(Manager().Load(kShort, true));
    Manager().SetPlaySpeed(3);
    Manager().SetIsAutoPlayPlot(true);
    Manager().Destroy();
    EXPECT_FALSE(hero) << "the stored cut-scene's model goes too";
    EXPECT_EQ(Manager().CurrentTimelineID(), -1);
    EXPECT_EQ(Manager().Director(), nullptr);
    EXPECT_EQ(Manager().PlaySpeed(), 3) << "the speed outlives the stage";
    EXPECT_TRUE(Manager().IsAutoPlayPlot()) << "so does auto-play";
    // Loading the story must build its clip again, as it would on a first load.
    const int inits = CountingClip::inits;
    ASSERT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(CountingClip::inits, inits + 1) << "the cache is empty";
}

// With the door gone nothing carries instance 42. The load still succeeds, the Door track stays
// empty, and the Hero track binds on its own.
TEST_F(TimelineManagerTest, UnboundTrackIsLoggedAndTheRestBinds)
{
    DestroyNow(door);
    ASSERT_TRUE(Manager().Load(kStory, false));
    EXPECT_EQ(LogWatch::Current().Count("无法获得绑定的物体"), 0) << "a scene object without an asset id is quiet";
    const auto& tracks = Manager().CurrentRuntimeData()->TimelineAsset()->tracks;
    EXPECT_FALSE(static_cast<const NFTrackAssetBase&>(*tracks[1]).BindObject());
    EXPECT_TRUE(static_cast<const NFTrackAssetBase&>(*tracks[0]).BindObject());
}

TEST_F(TimelineManagerTest, HideSceneRemembersTheRoots)
{
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto lamp = Engine::Node::Create("Lamp");
    // Switched off before hiding, so the test can tell restoring each root's earlier state from
    // simply switching all of them on.
    lamp->SetActive(false);
    Announcements heard;
    Manager().HideScene();
    EXPECT_EQ(heard.counts[EventDefine::OnTimeLineSceneHide], 1);
    EXPECT_FALSE(door->ActiveSelf());
    Manager().RecoverScene();
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_FALSE(lamp->ActiveSelf());
}

} // namespace
} // namespace Testing
