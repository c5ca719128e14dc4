/*
 * Drives a PlayableDirector by hand through small timelines and compares the order of the hooks
 * its clips receive. Recording clips and tracks append to one shared journal, which the fixture
 * clears before each test and which tests clear again to look at a single evaluation. The usual
 * path is to add tracks to the fixture's asset, give that asset to the director and evaluate at
 * chosen times; the first evaluation builds the graph. Further tests cover teardown from inside a
 * hook, activation and nested timelines, and reading a timeline from JSON.
 */
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/timeline/activation_playable.h"
#include "engine/timeline/control_playable_asset.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

/// Every hook of every recording clip, in order, as "name:hook".
std::vector<std::string>& Journal()
{
    // One list serves every clip in the process, nested timelines included, so entries of
    // different tracks can be compared in order.
    static std::vector<std::string> journal;
    return journal;
}

// Writes state changes to the journal but keeps per-frame data in fields, so a journal comparison
// is not disturbed by how many frames ran. The -1 values mean that no frame has been processed
// yet.
class RecordingBehaviour : public PlayableBehaviour {
public:
    explicit RecordingBehaviour(std::string name) : mName(std::move(name)) {}

    void OnGraphStart(Playable&) override { Journal().push_back(mName + ":start"); }

    void OnGraphStop(Playable&) override { Journal().push_back(mName + ":stop"); }

    void OnBehaviourPlay(Playable&, const FrameInfo&) override { Journal().push_back(mName + ":play"); }

    void OnBehaviourPause(Playable&, const FrameInfo&) override { Journal().push_back(mName + ":pause"); }

    void ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData) override
    {
        lastTime = playable.Time();
        lastWeight = info.weight;
        lastPlayer = playerData;
        ++frames;
    }

    std::string mName;
    double lastTime = -1.0;
    float lastWeight = -1.0f;
    Handle<Node> lastPlayer;
    int frames = 0;
};

// Keeps a raw pointer to the behaviour it made last, while the graph takes over ownership. The
// pointer is null until a graph is built and is not cleared when that graph goes, so read it only
// while the graph lives.
class RecordingClip : public PlayableAsset {
public:
    std::string name;
    RecordingBehaviour* behaviour = nullptr;

    Playable* CreatePlayable(PlayableGraph& graph, Handle<Node>) override
    {
        auto made = std::make_unique<RecordingBehaviour>(name);
        // The pointer must be taken before the move below, which leaves made empty.
        behaviour = made.get();
        Journal().push_back(name + ":built");
        return graph.Create(std::move(made), 0);
    }
};

/// A track that notes when its mixer is made and which object it was bound to by then.
class RecordingTrack : public TrackAsset {
public:
    PlayableDirector* director = nullptr;

    Playable* CreateTrackMixer(PlayableGraph& graph, Handle<Node> owner, int inputCount) override
    {
        // The binding is looked up at the moment the mixer is made, so the journal shows whether
        // it was already in place by then. The mixer itself comes from the base class.
        const bool bound = director != nullptr && director->GetGenericBinding(this);
        Journal().push_back(name + ":mixer" + (bound ? " bound" : ""));
        return TrackAsset::CreateTrackMixer(graph, owner, inputCount);
    }
};

struct ClipPlan {
    const char* name;
    double start;
    double duration;
};

// Holds a director on its own node and an empty asset that tests fill before handing it over. The
// director pointer is owned by the node and is dead once that node is destroyed.
class PlayableDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Journal().clear();
        directorNode = Node::Create("Director");
        director = directorNode->AddComponent<PlayableDirector>().Get();
    }

    void TearDown() override { World::Reset(); }

    // Adds a track with one recording clip per plan, in the order of the plans, so a clip's index
    // matches its place in the list. The returned reference stays valid as long as the asset keeps
    // the track.
    RecordingTrack& AddTrack(const std::string& name, std::initializer_list<ClipPlan> plans)
    {
        auto track = std::make_shared<RecordingTrack>();
        track->name = name;
        track->director = director;
        for (const ClipPlan& plan : plans) {
            TimelineClip clip;
            clip.start = plan.start;
            clip.duration = plan.duration;
            auto asset = std::make_shared<RecordingClip>();
            asset->name = plan.name;
            clip.asset = asset;
            track->clips.push_back(std::move(clip));
        }
        asset->tracks.push_back(track);
        asset->LinkClips();
        return *track;
    }

    RecordingBehaviour* BehaviourOf(const TrackAsset& track, std::size_t clip)
    {
        // The cast is unchecked, so the index must name a RecordingClip. The result is null when
        // the clip has never been built.
        return static_cast<RecordingClip&>(*track.clips[clip].asset).behaviour;
    }

    // Jumps to a time and evaluates once, without any playback in between. It builds the graph
    // when there is none, as on the first call or after Stop.
    void EvaluateAt(double time)
    {
        director->SetTime(time);
        director->Evaluate();
    }

    Handle<Node> directorNode;
    PlayableDirector* director = nullptr;
    std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>();
};

TEST_F(PlayableDirectorTest, ClipsAreActiveFromStartToJustBeforeEnd)
{
    AddTrack("T", {{"a", 1.0, 1.0}});
    director->SetAsset(asset);

    // The rows run in order on one graph, and each depends on the state the previous one left. The
    // clip covers 1.0 up to but not including 2.0, so 1.0 plays it and 2.0 pauses it. The last two
    // rows go back in time: 1.0 plays it again and 0.5 pauses it from the front.
    const struct {
        double time;
        const char* journal; // hooks added by this evaluation
    } cases[] = {
        {0.0, "T:mixer a:built a:start"},
        {0.999, ""},
        {1.0, "a:play"},
        {1.5, ""},
        {2.0, "a:pause"},
        {1.0, "a:play"},
        {0.5, "a:pause"},
    };

    for (const auto& c : cases) {
        // Leaves only the hooks of this one evaluation to compare.
        Journal().clear();
        EvaluateAt(c.time);
        std::string joined;
        for (const std::string& entry : Journal()) {
            joined += (joined.empty() ? "" : " ") + entry;
        }
        EXPECT_EQ(joined, c.journal) << "at " << c.time;
    }
}

TEST_F(PlayableDirectorTest, BackToBackClipsStopBeforeTheNextStarts)
{
    AddTrack("Lines", {{"first", 0.0, 1.0}, {"second", 1.0, 1.0}});
    AddTrack("Other", {{"other", 0.5, 0.5}});
    director->SetAsset(asset);
    // At 0.6 both "first" (0 to 1) and "other" (0.5 to 1) are active, so both have an end to
    // report at 1.0.
    EvaluateAt(0.6);
    Journal().clear();
    EvaluateAt(1.0);
    // Both clips that end here are told before the one that starts, whatever their track.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first:pause", "other:pause", "second:play"}));
}

TEST_F(PlayableDirectorTest, MixerComesBeforeClipsAndAfterBinding)
{
    RecordingTrack& first = AddTrack("A", {{"a1", 0.0, 1.0}, {"a2", 1.0, 1.0}});
    AddTrack("B", {{"b1", 0.0, 1.0}});
    const Handle<Node> actor = Node::Create("Actor");
    director->SetAsset(asset);
    // Binding after SetAsset is early enough, because the graph is not built before the first
    // evaluation.
    director->SetGenericBinding(&first, actor);
    EvaluateAt(0.5);
    // Building goes track by track, each mixer before its own clips. Then every clip is started,
    // even "a2", which is not active at 0.5, and only after that do the active ones play.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:mixer bound", "a1:built", "a2:built", "B:mixer", "b1:built",
                                                   "a1:start", "a2:start", "b1:start", "a1:play", "b1:play"}));
    EXPECT_EQ(BehaviourOf(first, 0)->lastPlayer, actor);
}

TEST_F(PlayableDirectorTest, LocalTimeCountsClipInAndTimeScale)
{
    RecordingTrack& track = AddTrack("T", {{"a", 2.0, 4.0}});
    track.clips[0].clipIn = 0.5;
    track.clips[0].timeScale = 2.0;
    director->SetAsset(asset);

    // Local time is (time - start) * timeScale + clipIn. At 3.0 that is (3.0 - 2.0) * 2 + 0.5 =
    // 2.5, and at 5.5 it is 3.5 * 2 + 0.5 = 7.5.
    const struct {
        double time, local;
    } cases[] = {{2.0, 0.5}, {3.0, 2.5}, {5.5, 7.5}};

    for (const auto& c : cases) {
        EvaluateAt(c.time);
        EXPECT_DOUBLE_EQ(BehaviourOf(track, 0)->lastTime, c.local) << "at " << c.time;
    }
}

TEST_F(PlayableDirectorTest, BlendWeightsFollowTheMixCurves)
{
    RecordingTrack& track = AddTrack("T", {{"a", 0.0, 2.0}});
    // This reference points into the track's clip vector, so no clip may be added while it is in
    // use.
    TimelineClip& clip = track.clips[0];
    clip.blendIn = 0.5;
    clip.blendOut = 0.5;
    clip.mixInCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    clip.mixOutCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    director->SetAsset(asset);

    // The fade in covers 0 to 0.5, so 0.25 is halfway and weighs 0.5. The fade out covers 1.5 to
    // 2.0, so 1.75 is halfway down the falling curve. The last row lies past the end, where the
    // weight is 0.
    const struct {
        double time;
        float weight;
    } cases[] = {{0.0, 0.0f}, {0.25, 0.5f}, {0.5, 1.0f}, {1.0, 1.0f}, {1.75, 0.5f}, {2.5, 0.0f}};

    for (const auto& c : cases) {
        EvaluateAt(c.time);
        // The clip's index in its track is also its input on the track's mixer.
        EXPECT_NEAR(director->TrackMixer(&track)->InputWeight(0), c.weight, 1e-5) << "at " << c.time;
    }
}

TEST_F(PlayableDirectorTest, HoldKeepsTheEndAndNoneStopsEveryClip)
{
    // The asset lasts until the later end, 0.5 + 2.0 = 2.5. At 1.0 "a" has already ended and only
    // "b" is active.
    AddTrack("T", {{"a", 0.0, 1.0}, {"b", 0.5, 2.0}});
    director->SetAsset(asset);
    EvaluateAt(1.0);
    Journal().clear();
    EvaluateAt(5.0);
    // The default mode holds the time at the duration, so 5.0 becomes 2.5, and "b" is paused
    // although the clock stands exactly on its end.
    EXPECT_DOUBLE_EQ(director->Time(), 2.5);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b:pause"})) << "a clip ending at the duration is over there too";

    director->extrapolationMode = DirectorWrapMode::None;
    // Goes back inside "b" so that it plays again and has something to pause under the other mode,
    // which leaves the time at 5.0.
    EvaluateAt(1.0);
    Journal().clear();
    EvaluateAt(5.0);
    EXPECT_DOUBLE_EQ(director->Time(), 5.0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b:pause"}));
}

TEST_F(PlayableDirectorTest, MutedTracksAreNeitherBuiltNorEvaluated)
{
    AddTrack("Live", {{"live", 0.0, 1.0}});
    RecordingTrack& muted = AddTrack("Muted", {{"muted", 0.0, 1.0}});
    // Set before the first evaluation, since that is when the graph is built and muted tracks are
    // left out of it.
    muted.muted = true;
    director->SetAsset(asset);
    EvaluateAt(0.5);
    EXPECT_EQ(director->TrackMixer(&muted), nullptr);
    EXPECT_EQ(BehaviourOf(muted, 0), nullptr);
    // One evaluation processes the live clip exactly once, with the muted track beside it.
    EXPECT_EQ(BehaviourOf(*asset->tracks[0], 0)->frames, 1);
}

TEST_F(PlayableDirectorTest, TeardownStopsActiveClips)
{
    AddTrack("T", {{"a", 0.0, 1.0}, {"b", 2.0, 1.0}});
    director->SetAsset(asset);
    EvaluateAt(0.5);
    Journal().clear();
    director->Stop();
    // Only "a" was active, so only it is paused, but both clips were started with the graph and
    // both are stopped. The pause comes before the stops.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:pause", "a:stop", "b:stop"}));
    EXPECT_FALSE(director->IsGraphBuilt());
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);

    // Stop has dropped the graph, so this evaluation builds a new one. Destroying the director's
    // node must then give the same hooks as Stop, and the director pointer may not be used
    // afterwards.
    EvaluateAt(0.5);
    Journal().clear();
    DestroyNow(directorNode);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:pause", "a:stop", "b:stop"}));
}

/// A clip whose start replaces the director's asset, as a scene change does from inside a cut-scene.
class ReplacingBehaviour : public PlayableBehaviour {
public:
    ReplacingBehaviour(PlayableDirector* director, bool* replacedLives)
        : mDirector(director), mReplacedLives(replacedLives)
    {}

    void OnBehaviourPlay(Playable&, const FrameInfo&) override
    {
        // Held weakly so that the check does not itself keep the asset alive. It then tells
        // whether something else still owns the asset after the replacement.
        const std::weak_ptr<TimelineAsset> replaced = mDirector->Asset();
        mDirector->SetAsset(nullptr);
        // The flag is optional; the test that only looks at the teardown passes none.
        if (mReplacedLives != nullptr) {
            *mReplacedLives = !replaced.expired();
        }
    }

    PlayableDirector* mDirector;
    bool* mReplacedLives;
};

class ReplacingClip : public PlayableAsset {
public:
    PlayableDirector* director = nullptr;

    /// Set, when given, to whether the replaced asset still lives right after the replacement.
    bool* replacedLives = nullptr;

    Playable* CreatePlayable(PlayableGraph& graph, Handle<Node>) override
    {
        return graph.Create(std::make_unique<ReplacingBehaviour>(director, replacedLives), 0);
    }
};

/// Adds a replacing clip over the first second of `track`.
void AddReplacingClip(TrackAsset& track, PlayableDirector* director, bool* replacedLives = nullptr)
{
    TimelineClip replacing;
    replacing.duration = 1.0;
    auto clipAsset = std::make_shared<ReplacingClip>();
    clipAsset->director = director;
    clipAsset->replacedLives = replacedLives;
    replacing.asset = clipAsset;
    // Appending may move the track's clips, so references to them taken earlier are no longer
    // valid.
    track.clips.push_back(replacing);
}

TEST_F(PlayableDirectorTest, ClipMayTearDownItsGraphFromInsideTheEvaluation)
{
    // "a" is the first clip and is active too at 0.5, so the teardown set off by the second clip
    // has a recording clip to stop, and its "a:stop" must be the last entry.
    AddReplacingClip(AddTrack("T", {{"a", 0.0, 1.0}}), director);
    director->SetAsset(asset);
    EvaluateAt(0.5);
    EXPECT_FALSE(director->IsGraphBuilt());
    EXPECT_EQ(Journal().back(), "a:stop");
}

// When the director held the asset's last reference, its tracks and clips, which the graph still walks and whose
// clips are told of the teardown, stay until the evaluation has ended and the graph is gone.
TEST_F(PlayableDirectorTest, AnAssetReplacedFromInsideTheEvaluationLastsUntilItsGraphIsGone)
{
    bool replacedLives = false;
    AddReplacingClip(AddTrack("T", {{"a", 0.0, 1.0}}), director, &replacedLives);
    director->SetAsset(asset);
    const std::weak_ptr<TimelineAsset> held = asset;
    // Drops the fixture's reference once the director has its own, leaving the director as the
    // asset's only owner. The weak pointer above then shows when the asset really goes.
    asset.reset();
    EvaluateAt(0.5);
    // Starts as false, so true proves both that the clip's hook ran and that the asset was still
    // alive inside it. After the evaluation the weak pointer must have expired.
    EXPECT_TRUE(replacedLives);
    EXPECT_EQ(Journal().back(), "a:stop");
    EXPECT_FALSE(director->IsGraphBuilt());
    EXPECT_TRUE(held.expired());
}

TEST_F(PlayableDirectorTest, ActivationRevertsToTheStateBeforeTheGraph)
{
    // Each row gives the state before the graph, the setting for the end and the state expected
    // once the graph is destroyed. Revert is tried from both states, while the other two start
    // from the opposite of their result, so an unchanged target would fail.
    const struct {
        bool before;
        ActivationPostPlayback post;
        bool after;
    } cases[] = {
        {true, ActivationPostPlayback::Revert, true},
        {false, ActivationPostPlayback::Revert, false},
        {true, ActivationPostPlayback::Inactive, false},
        {false, ActivationPostPlayback::Active, true},
    };

    for (const auto& c : cases) {
        const Handle<Node> target = Node::Create("Target");
        target->SetActive(c.before);
        // The graph is driven without a director: its start hides the target, and setting the play
        // state by hand stands for entering and leaving the clip.
        PlayableGraph graph;
        Playable* playable = ActivationBehaviour::Create(graph, target, c.post);
        graph.Start();
        EXPECT_FALSE(target->ActiveSelf()) << "inactive outside its clip";
        PlayableGraph::SetPlayState(*playable, PlayState::Playing, {});
        EXPECT_TRUE(target->ActiveSelf());
        PlayableGraph::SetPlayState(*playable, PlayState::Paused, {});
        EXPECT_FALSE(target->ActiveSelf());
        // Destroyed explicitly, because the setting for the end takes effect here and the target
        // is checked right after.
        graph.Destroy();
        EXPECT_EQ(target->ActiveSelf(), c.after);
    }
}

TEST_F(PlayableDirectorTest, ControlClipShowsItsSourceAndPlaysNestedTimelines)
{
    // The nested timeline: one recording clip from 0.5 to 1.5 of its own time.
    const Handle<Node> source = Node::Create("Source");
    PlayableDirector* nested = source->AddComponent<PlayableDirector>().Get();
    auto inner = std::make_shared<TimelineAsset>();
    auto innerTrack = std::make_shared<TrackAsset>();
    TimelineClip innerClip;
    innerClip.start = 0.5;
    innerClip.duration = 1.0;
    auto recording = std::make_shared<RecordingClip>();
    recording->name = "inner";
    innerClip.asset = recording;
    innerTrack->clips.push_back(innerClip);
    inner->tracks.push_back(innerTrack);
    nested->SetAsset(inner);

    auto outerTrack = std::make_shared<TrackAsset>();
    TimelineClip control;
    control.start = 1.0;
    control.duration = 2.0;
    auto controlAsset = std::make_shared<ControlPlayableAsset>();
    controlAsset->sourceObject = "Effect";
    control.asset = controlAsset;
    outerTrack->clips.push_back(control);
    asset->tracks.push_back(outerTrack);
    // The control clip names its source only by the text "Effect"; this entry on the outer
    // director connects that name to the node.
    director->SetReferenceValue("Effect", source);
    director->SetAsset(asset);

    // The control clip covers 1.0 to 3.0, so at 0.5 the graph exists but the source is hidden.
    EvaluateAt(0.5);
    EXPECT_FALSE(source->ActiveSelf());
    EvaluateAt(1.75);
    EXPECT_TRUE(source->ActiveSelf());
    ASSERT_NE(recording->behaviour, nullptr);
    // The outer time 1.75 is 0.75 into the control clip and so 0.75 on the nested timeline. The
    // inner clip starts at 0.5, which leaves a local time of 0.25.
    EXPECT_DOUBLE_EQ(recording->behaviour->lastTime, 0.75 - 0.5);
    Journal().clear();
    // 3.0 is the end of the control clip. The nested graph is torn down here, not just paused,
    // which is why the inner clip is also told to stop.
    EvaluateAt(3.0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inner:pause", "inner:stop"})) << "the nested timeline stops";
    director->Stop();
    EXPECT_TRUE(source->ActiveSelf()) << "reverted to its state before the graph";
}

TEST(TimelineAsset, ReadsTracksAndClipsFromJson)
{
    // The JSON names its classes in "$type", so the types have to be registered before it is read.
    Testing::EnsureTypesRegistered();
    const char* json = R"({
        "tracks": [
            {"$type": "TrackAsset", "name": "Effects", "muted": true, "clips": [
                {"start": 1.5, "duration": 2, "clipIn": 0.25, "timeScale": 2, "blendIn": 0.5,
                 "blendInCurveMode": "Manual", "mixInCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 0.5}],
                 "asset": {"$type": "ControlPlayableAsset", "sourceObject": "Fire", "postPlayback": "Inactive"}}
            ]}
        ]
    })";
    std::string error;
    const auto asset = TimelineAsset::FromJson(json, "story.timeline", &error);
    ASSERT_NE(asset, nullptr) << error;
    ASSERT_EQ(asset->tracks.size(), 1u);
    const TrackAsset& track = *asset->tracks[0];
    EXPECT_EQ(track.name, "Effects");
    EXPECT_TRUE(track.muted);
    ASSERT_EQ(track.clips.size(), 1u);
    const TimelineClip& clip = track.clips[0];
    EXPECT_EQ(clip.ParentTrack(), &track);
    // The end is 1.5 + 2 = 3.5. A timeScale of 2 changes local time but not the clip's length on
    // the timeline.
    EXPECT_DOUBLE_EQ(clip.End(), 3.5);
    EXPECT_EQ(clip.blendInCurveMode, BlendCurveMode::Manual);
    EXPECT_FLOAT_EQ(clip.mixInCurve.Evaluate(1.0f), 0.5f);
    // The clip holds its asset through a base pointer, so the cast checks that "$type" produced
    // the right class before its own fields are read.
    const auto* control = dynamic_cast<const ControlPlayableAsset*>(clip.asset.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->sourceObject, "Fire");
    EXPECT_EQ(control->postPlayback, ActivationPostPlayback::Inactive);
    // The only track is muted, yet its clip still counts towards the duration.
    EXPECT_DOUBLE_EQ(asset->Duration(), 3.5);

    // An unknown type fails the whole read with a null result, and the message names both the file
    // and the type.
    EXPECT_EQ(TimelineAsset::FromJson(R"({"tracks": [{"$type": "NoSuchTrack"}]})", "bad.timeline", &error), nullptr);
    EXPECT_NE(error.find("bad.timeline"), std::string::npos) << error;
    EXPECT_NE(error.find("NoSuchTrack"), std::string::npos) << error;
}

} // namespace
