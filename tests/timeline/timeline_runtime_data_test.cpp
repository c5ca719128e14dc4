/*
 * Checks the object that holds a cut-scene's run-time state: models, sounds, hidden scene roots,
 * played time and per-frame records. Most tests share a fixture with a fresh instance, ask it for
 * assets or register callbacks, then look at handles, parents, counts and log lines. Records are
 * driven by hand: CustomUpdate takes a slice of seconds, moves the records on and runs their
 * callbacks, so a test decides in which call a duration is passed. CleanData drops models and
 * records together and may be called from inside a callback. The weight test needs no fixture,
 * because it builds its own mixer record.
 */
#include "engine/audio/audio_source.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_fixture.h"
#include "timeline/timeline_runtime_data.h"

#include <string>
#include <vector>

namespace Testing {
namespace {

class TimelineRuntimeDataTest : public TimelineTest {
protected:
    TimelineRuntimeData data{"800001"};
};

TEST_F(TimelineRuntimeDataTest, GetAssetKeysModelsByInstanceAndSharesThoseWithout)
{
    // The first request for instance 7 settles its model. The later request names kProp, yet gets
    // the kHeroModel node, because an instance id already in use wins over the asset id.
    const auto first = data.GetAsset(kHeroModel, 7);
    ASSERT_TRUE(first);
    EXPECT_EQ(data.GetAsset(kHeroModel, 7), first) << "a second track of the instance gets the same model";
    EXPECT_EQ(data.GetAsset(kProp, 7), first) << "the instance id is the key";
    EXPECT_EQ(first->Parent(), data.TimelineAssetRoot());

    // Without an instance id, each asset has its own model, shared by every request for it.
    const auto hero = data.GetAsset(kHeroModel, -1);
    const auto prop = data.GetAsset(kProp, -1);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(prop);
    EXPECT_NE(prop, hero);
    EXPECT_EQ(data.GetAsset(kProp, -1), prop);
    EXPECT_EQ(prop->GetComponent<CommonResourceBind>()->BindInstanceID(), -1);
    EXPECT_EQ(data.GetAssetByAssetID(kProp), prop);

    const auto door = Engine::Node::Create("Door");
    // The node is stored under instance 42 without having an asset id, so the lookup with asset -1
    // must succeed by the instance id alone.
    data.AddSceneAsset(42, door);
    EXPECT_EQ(data.GetAsset(-1, 42), door);
}

TEST_F(TimelineRuntimeDataTest, GetAssetWithoutIdsLogs)
{
    // An asset id of 0 counts as given but unusable: it takes the second message with or without
    // an instance id, while -1 for both takes the first.
    const struct {
        int assetId, instanceId;
        const char* log;
    } cases[] = {
        {-1, -1, "尝试加载资源，但是没有InstanceID 没有资源ID，请检查！"},
        {0, -1, "无法获取绑定对象！"},
        {0, 9, "无法获取绑定对象！"},
    };

    for (const auto& c : cases) {
        LogWatch::Current().Expect(c.log);
        // The last two rows expect the same text, so the count is compared with its value just
        // before the call. A plain check that the text was logged would pass for the third row on
        // the strength of the second.
        const int before = LogWatch::Current().Count(c.log);
        EXPECT_FALSE(data.GetAsset(c.assetId, c.instanceId));
        EXPECT_EQ(LogWatch::Current().Count(c.log), before + 1) << c.assetId << ", " << c.instanceId;
    }
}

TEST_F(TimelineRuntimeDataTest, SoundsHangUnderTheAudioRootUnlessSingle)
{
    // Sound id 0 gives an empty result, while id 7 gives a source with a clip, on a node named
    // after the sound.
    EXPECT_FALSE(data.CreateAudioResource(0, false));
    const auto bell = data.CreateAudioResource(7, false);
    ASSERT_TRUE(bell);
    ASSERT_NE(bell->Clip(), nullptr);
    const Engine::Node& node = bell->GetNode();
    EXPECT_EQ(node.Name(), "Bell");
    ASSERT_TRUE(node.Parent());
    EXPECT_EQ(node.Parent()->Name(), TimelineRuntimeData::AudioRootName);
    EXPECT_EQ(node.Parent()->Parent(), data.TimelineAssetRoot());
    EXPECT_EQ(node.GetComponent<CommonResourceBind>()->BindAssetID(), 7);
    // With the second argument true the source stays without a parent, so it is not part of the
    // tree under the asset root.
    const auto single = data.CreateAudioResource(7, true);
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->GetNode().Parent());

    LogWatch::Current().Expect("无法加载AudioClip，assetID=8");
    LogWatch::Current().Expect("Cracked");
    EXPECT_FALSE(data.CreateAudioResource(8, false));
}

TEST_F(TimelineRuntimeDataTest, SceneRootsComeBackAsTheyWere)
{
    const auto shown = Engine::Node::Create("Shown");
    const auto hidden = Engine::Node::Create("Hidden");
    // This root is inactive before the hiding starts. Recovery has to bring back the state from
    // before, so switching on whatever is inactive would wrongly show this one.
    hidden->SetActive(false);
    data.HideSceneObjects();
    EXPECT_FALSE(shown->ActiveSelf());
    data.RecoverSceneObjects();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(TimelineRuntimeDataTest, CleanDataDestroysModelsAndKeepsThePlayedTime)
{
    // Both handles are taken before the clean-up so that they can be tested afterwards: a handle
    // turns false once its node is destroyed, which tells destruction apart from merely forgetting
    // the node.
    const auto model = data.GetAsset(kHeroModel, 7);
    const auto root = data.TimelineAssetRoot();
    data.SetPlayedTime(3.5);
    data.CleanData();
    EXPECT_FALSE(model);
    EXPECT_FALSE(root);
    EXPECT_DOUBLE_EQ(data.PlayedTime(), 3.5);
    EXPECT_FALSE(data.GetAssetByAssetID(kHeroModel));
}

/// A behaviour whose owner clip's timeline clip lasts `duration`.
struct TimedBehaviour {
    explicit TimedBehaviour(double duration)
    {
        // The links are made by address between members of the same object, so an instance has to
        // stay where it was built while its behaviour is in use.
        timelineClip.duration = duration;
        timelineClip.blendIn = 0.0;
        clip.SetOwnerTimelineClip(&timelineClip);
        behaviour.SetOwnerClip(&clip);
    }

    // Members are destroyed in reverse order, so the behaviour goes before the clip it points to,
    // and the clip before its timeline clip.
    Engine::TimelineClip timelineClip;
    CountingClip clip;
    CountingBehaviour behaviour;
};

TEST_F(TimelineRuntimeDataTest, ClipRecordEndsOnceInTheSliceThatPassesItsDuration)
{
    TimedBehaviour timed(0.05);
    std::vector<double> seen;
    int ends = 0;
    data.RegisterForClipUpdate(
        &timed.behaviour, [&](NFTimelineUpdateDataForClip& record) { seen.push_back(record.CurrentPlayedTime()); },
        [&] { ++ends; });
    LogWatch::Current().Expect("重复注册了，请自行检查！");
    // A second registration of the same behaviour is logged and ignored. The first callbacks stay
    // in place, which the two entries in `seen` confirm later.
    data.RegisterForClipUpdate(&timed.behaviour, [](NFTimelineUpdateDataForClip&) {}, {});
    EXPECT_EQ(data.ClipRecordCount(), 1u);

    // With a duration of 0.05, the first slice reaches 0.03 and the record lives on. The second
    // reaches 0.06, so the update callback still sees the overshot time, then the end is announced
    // and the record removed. The third slice finds nothing to run.
    data.CustomUpdate(0.03f);
    EXPECT_EQ(ends, 0);
    data.CustomUpdate(0.03f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data.ClipRecordCount(), 0u);
    data.CustomUpdate(0.03f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 0.06, 1e-6);

    // A behaviour without a clip lasts 0: one update with the slice, its end, and it is gone.
    CountingBehaviour loose;
    ends = 0;
    seen.clear();
    data.RegisterForClipUpdate(
        &loose, [&](NFTimelineUpdateDataForClip& record) { seen.push_back(record.CurrentPlayedTime()); },
        [&] { ++ends; });
    data.CustomUpdate(0.02f);
    // The slice travels as a float, and 0.02f widened to double is not the double 0.02. The cast
    // keeps this exact comparison valid.
    EXPECT_EQ(seen, (std::vector<double>{static_cast<double>(0.02f)}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data.ClipRecordCount(), 0u);
}

TEST_F(TimelineRuntimeDataTest, ClipRecordMayUnregisterItselfWhileUpdating)
{
    TimedBehaviour first(1.0);
    TimedBehaviour second(1.0);
    int secondUpdates = 0;
    data.RegisterForClipUpdate(&first.behaviour,
                               [&](NFTimelineUpdateDataForClip&) { data.UnRegisterClipUpdate(&first.behaviour); }, {});
    data.RegisterForClipUpdate(&second.behaviour, [&](NFTimelineUpdateDataForClip&) { ++secondUpdates; }, {});
    // Removing the first record shifts or invalidates a plain walk over the list, so the second
    // record must still get its update within this same call.
    data.CustomUpdate(0.01f);
    EXPECT_EQ(secondUpdates, 1) << "the next record is not skipped";
    EXPECT_EQ(data.ClipRecordCount(), 1u);
}

TEST_F(TimelineRuntimeDataTest, RecordCallbackMayDiscardTheCutScene)
{
    TimedBehaviour first(1.0);
    TimedBehaviour second(1.0);
    TimedBehaviour mixed(1.0);
    int laterUpdates = 0;
    // The track serves as the key of the mixer record by its address; its content is not needed
    // here.
    const Engine::TrackAsset track;
    data.RegisterForMixerUpdate(&track, &mixed.behaviour, [&](NFTimelineUpdateDataForMixer&) { data.CleanData(); });
    data.RegisterForClipUpdate(&first.behaviour, [&](NFTimelineUpdateDataForClip&) { ++laterUpdates; }, {});
    data.RegisterForClipUpdate(&second.behaviour, [&](NFTimelineUpdateDataForClip&) { ++laterUpdates; }, {});
    // Mixer records run ahead of clip records: the mixer callback empties everything, and neither
    // clip callback has been reached by then. The walk over the records must therefore survive its
    // containers being cleared.
    data.CustomUpdate(0.01f);
    EXPECT_EQ(laterUpdates, 0) << "records of a discarded cut-scene do not run";
    EXPECT_EQ(data.MixerRecordCount(), 0u);
    EXPECT_EQ(data.ClipRecordCount(), 0u);
}

TEST_F(TimelineRuntimeDataTest, MixerRecordDropsOneFinishedEntryAnUpdate)
{
    TimedBehaviour a(0.1);
    TimedBehaviour b(0.1);
    std::vector<int> counts;
    const Engine::TrackAsset track;
    const auto callback = [&](NFTimelineUpdateDataForMixer& record) { counts.push_back(record.GetClipCount()); };
    LogWatch::Current().Expect("错误，输入的 TrackAsset 为空，请检查！");
    data.RegisterForMixerUpdate(nullptr, &a.behaviour, callback);
    data.RegisterForMixerUpdate(&track, &a.behaviour, callback);
    data.RegisterForMixerUpdate(&track, &b.behaviour, callback);
    // Adding b twice leaves a single entry, so the first callback counts 2 and not 3.
    data.RegisterForMixerUpdate(&track, &b.behaviour, callback);
    EXPECT_TRUE(data.IsBehaviourInUpdate(&b.behaviour));
    data.CustomUpdate(0.2f);  // both pass their durations
    data.CustomUpdate(0.01f); // the later one leaves
    data.CustomUpdate(0.01f); // then the other; the empty record goes
    // The callback runs before a finished entry is taken out, so the second update still counts 2
    // although one entry leaves in it. The third counts 1, then the record is empty and goes.
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(data.MixerRecordCount(), 0u);
    EXPECT_FALSE(data.IsBehaviourInUpdate(&a.behaviour));
}

// The weight is time / blendIn while blending in, for example 0.25 / 0.5 = 0.5. Blend-out is used
// if there is no blend-in: (2.0 - 1.75) / 0.5 = 0.5. With both set, 1.8 still gives 1.0, not 0.4.
// Past the duration, as at 2.01, the weight is 0.
TEST(NFTimelineUpdateDataForMixer, WeightRampsOverBlendInElseBlendOut)
{
    const struct {
        double blendIn, blendOut, time, weight;
    } cases[] = {
        {0.5, 0.5, 0.0, 0.0},  {0.5, 0.5, 0.25, 0.5}, {0.5, 0.5, 0.5, 1.0}, {0.5, 0.5, 1.8, 1.0},  {0.0, 0.5, 1.5, 1.0},
        {0.0, 0.5, 1.75, 0.5}, {0.0, 0.5, 2.0, 0.0},  {0.0, 0.0, 1.0, 1.0}, {0.5, 0.0, 2.01, 0.0},
    };

    for (const auto& c : cases) {
        Engine::TimelineClip timelineClip;
        timelineClip.duration = 2.0;
        timelineClip.blendIn = c.blendIn;
        timelineClip.blendOut = c.blendOut;
        CountingClip clip;
        clip.SetOwnerTimelineClip(&timelineClip);
        CountingBehaviour behaviour;
        behaviour.SetOwnerClip(&clip);
        NFTimelineUpdateDataForMixer record([](NFTimelineUpdateDataForMixer&) {});
        record.AddNewClip(&behaviour);
        record.SetPlayTime(0, c.time);
        EXPECT_NEAR(record.GetWeight(0), c.weight, 1e-9) << c.blendIn << "/" << c.blendOut << " at " << c.time;
    }
}

} // namespace
} // namespace Testing
