/*
 * Runs cut-scenes with screen tracks and checks which screen a clip drives and how its alpha,
 * transform, depth, animator and particles follow the clip. Play writes the track JSON into the
 * timeline file, loads it and starts it; Update then moves the time by steps, so positions in the
 * tests add up, while SetTime jumps. ClipMixer and Behaviour walk the playable graph from the
 * track's mixer down to one clip's behaviour, whose bound screen the tests inspect. Screens come
 * in two kinds: those a clip makes and closes itself, and those bound to the track, which outlive
 * the single clip.
 */
#include "assets/asset_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable_director.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_runtime_data.h"
#include "timeline/tracks/nf_particle_control_track.h"
#include "timeline/tracks/nf_ui_track.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>

#include <string>

namespace Testing {
namespace {

/// Screen 22154 (a recording screen with an animator on "Puppet" and two particle systems under "Sparks") and
/// cut-scene 800003, whose screen track is written by each test.
class NFUITrackTest : public ScreenTest {
protected:
    static constexpr int kCaption = 22154;
    static constexpr int kCutScene = 800003;

    // The templates and the table are written before Init reads the table, and the UI root is made
    // last. DoStartScene is paired with DoExitScene in TearDown.
    void SetUp() override
    {
        ScreenTest::SetUp();
        EnsureTypesRegistered();
        // The screen's template and the cut-scene share the one asset table.
        folders.WriteResource(
            fmt::format("UI/Screen{}.prefab", kCaption),
            Screen("Caption", "RecordingScreen", "",
                   R"([{"name": "Puppet", "components": [{"type": "RectTransform"}, {"type": "Animator"}]},
                       {"name": "Sparks", "components": [{"type": "RectTransform"}, {"type": "ParticleSystem"}],
                        "children": [{"name": "More", "components": [{"type": "ParticleSystem"}]}]}])"));
        folders.WriteTable(CSVAssets::kSpec, fmt::format("Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                                         "{},UI,Screen{},.prefab,0,,\n"
                                                         "{},Timeline,Short,.timeline,8,,\n",
                                                         kCaption, kCaption, kCutScene));
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        assets.Init();
        assets.DoStartScene();
        MakeUIRoot();
    }

    // The player is destroyed first, while the asset scene it was loaded in is still running; the
    // base fixture is taken down last.
    void TearDown() override
    {
        Player().Destroy();
        Hearth::AssetManager::AssetManager::Instance().DoExitScene();
        ScreenTest::TearDown();
    }

    void Play(const std::string& track)
    {
        // `track` is pasted into the array, so it may hold several tracks joined by commas. The
        // cut-scene lasts 6 s whatever the clips say. The table row for kCutScene already points
        // at this path.
        folders.WriteResource("Timeline/Short.timeline", R"({"duration": 6, "tracks": [)" + track + "]}");
        ASSERT_TRUE(Player().Load(kCutScene, false));
        ASSERT_TRUE(Player().PlayCurrent());
    }

    static TimeLineManager& Player() { return TimeLineManager::Ins(); }

    /// The mixer of one clip: its own playable first, then the particle behaviours it drives.
    static Engine::Playable* ClipMixer(int index, std::size_t trackIndex = 0)
    {
        // Gives null when no cut-scene is loaded, there is no director or the track has no mixer.
        // `index` is the clip's place in its track and `trackIndex` the track's place in the JSON.
        const TimelineRuntimeData* data = Player().CurrentRuntimeData();
        if (data == nullptr || Player().Director() == nullptr) {
            return nullptr;
        }
        const auto& track = data->TimelineAsset()->tracks.at(trackIndex);
        Engine::Playable* mixer = Player().Director()->TrackMixer(track.get());
        return mixer != nullptr ? mixer->Input(index) : nullptr;
    }

    static NFUIMultiFuncAssetBehaviour* Behaviour(int index = 0, std::size_t trackIndex = 0)
    {
        // Input 0 of the clip's mixer is the clip's own playable; the particle behaviours follow
        // from input 1. A null at a higher level of the graph is passed on as null.
        Engine::Playable* clipMixer = ClipMixer(index, trackIndex);
        Engine::Playable* clip = clipMixer != nullptr ? clipMixer->Input(0) : nullptr;
        return clip != nullptr ? clip->GetBehaviour<NFUIMultiFuncAssetBehaviour>() : nullptr;
    }

    // The alpha is read from the CanvasGroup on the screen's root node, the one place where a
    // clip's fade shows.
    static float Alpha(const UIHandler::Ptr& screen)
    {
        return screen->GetUIObject()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }
};

TEST_F(NFUITrackTest, AClipOwnedScreenFadesInForItsLengthAndCloses)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 1, "duration": 2, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "startAlpha": 0.2, "endAlpha": 1}}]})");
    // Stepping 0.01 s past the start at 1 s enters the clip. The later steps are chosen to land on
    // round times.
    Player().Update(1.01f);
    ASSERT_NE(Behaviour(), nullptr);
    const auto screen = Behaviour()->BindTargetHandler();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(screen->IsDontDestroyOnStateTransform());
    EXPECT_TRUE(Behaviour()->IsOldData());
    const auto marker = screen->GetUIObject()->GetComponent<CommonResourceBind>();
    ASSERT_TRUE(marker);
    EXPECT_LT(marker->BindInstanceID(), -1) << "kept under an id no asset can name";

    // Clip time is 1 s and then 1.5 s of 2 s. Alpha goes from 0.2 to 1, so half way it is 0.2 +
    // 0.8 * 0.5 = 0.6 and at three quarters 0.2 + 0.8 * 0.75 = 0.8.
    const struct {
        float step;
        float alpha;
    } cases[] = {{0.99f, 0.6f}, {0.5f, 0.8f}};

    for (const auto& c : cases) {
        Player().Update(c.step);
        EXPECT_NEAR(Alpha(screen), c.alpha, 1e-3f) << "at " << Player().CurrentTime();
    }
    // This brings the time to 3.5 s, past the end at 3 s. A screen made by the clip is closed
    // there and not just hidden.
    Player().Update(1.0f);
    EXPECT_TRUE(screen->IsClose());
}

TEST_F(NFUITrackTest, UnsetPositionsAreNeverWrittenWhileTheScaleMoves)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 0.5, "duration": 2, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "useTransformData": true,
         "transformData": {"startScale": [1, 1, 1], "endScale": [3, 3, 3]}}},
        {"start": 3, "duration": 2, "asset": {"$type": "NFUIMultiFuncAsset", "assetID": 22154,
         "useTransformData": true, "transformData": {"startWorldPosition": [0, 0, 0],
         "endWorldPosition": [100, 0, 0], "startWorldRotation": [0, 0, 0], "endWorldRotation": [0, 0, 90]}}}]})");
    Player().Update(0.51f);
    const auto first = Behaviour(0)->BindTargetHandler();
    ASSERT_NE(first, nullptr);
    // Whatever place the screen was given when it was made is the reference: the first clip sets
    // no positions, so this must stay as it is while the scale runs.
    const glm::vec3 placed = first->GetUIObject()->Position();
    // The time is now 1.5 s, half way through a clip that runs from 0.5 s to 2.5 s, so the scale
    // stands half way between 1 and 3.
    Player().Update(0.99f);
    EXPECT_EQ(first->GetUIObject()->Position(), placed);
    EXPECT_NEAR(first->GetUIObject()->LocalScale().x, 2.0f, 1e-3f);

    // The time is now 4.0 s, the middle of the second clip, which runs from 3 s to 5 s: half of
    // 100 is 50 and half of 90 degrees is 45.
    Player().Update(2.5f);
    const auto second = Behaviour(1)->BindTargetHandler();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->GetUIObject()->Position().x, 50.0f, 0.1f);
    // For a turn about z alone the quaternion holds z = sin(a / 2) and w = cos(a / 2), so twice
    // atan2(z, w) gives the angle back.
    EXPECT_NEAR(
        glm::degrees(2.0f * std::atan2(second->GetUIObject()->Rotation().z, second->GetUIObject()->Rotation().w)),
        45.0f, 0.1f);
}

TEST_F(NFUITrackTest, OnItsOwnClockAScreenFadesThroughAPauseAndClosesWhenItsTimeIsUp)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 0.5, "duration": 1, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "isIgnoreTimeline": true}}]})");
    Player().Update(0.51f);
    const auto screen = Behaviour()->BindTargetHandler();
    ASSERT_NE(screen, nullptr);
    Player().Pause(TimeLineManager::PauseTypeEnum::DialogPause);
    // The clip gives no alphas, so the defaults of 0 and 1 apply and half of its 1 s length gives
    // 0.5. The tolerance of 0.02 leaves room for the 0.01 s by which the clip had been entered
    // before the pause.
    Player().Update(0.5f);
    EXPECT_NEAR(Alpha(screen), 0.5f, 0.02f) << "its own time ran on";
    EXPECT_FALSE(screen->IsClose());
    Player().Update(0.6f);
    EXPECT_TRUE(screen->IsClose()) << "its own time passed the clip's length, the cut-scene still paused";
    // The cut-scene itself stayed where the pause caught it, so the closing cannot have come from
    // passing the clip's end at 1.5 s.
    EXPECT_NEAR(Player().CurrentTime(), 0.51, 1e-3);
}

TEST_F(NFUITrackTest, ATrackBoundScreenIsHiddenBetweenItsClipsAndLayeredByTheTrack)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "bindObjectType": "UIObject", "bindAssetID": 22154,
        "bindInstanceID": 5, "isUseTrackLayer": true, "uiDepth": 40, "clips": [
        {"start": 1, "duration": 1, "asset": {"$type": "NFUIMultiFuncAsset"}},
        {"start": 3, "duration": 1, "asset": {"$type": "NFUIMultiFuncAsset", "manullySetUIDepth": true,
         "uiDepth": 7}}]})");
    // The track binds its screen under asset id and instance id, and the same pair finds it here
    // before a clip has begun.
    const auto bound = Player().CurrentRuntimeData()->GetUIAsset(kCaption, 5, false, false);
    ASSERT_NE(bound, nullptr);
    EXPECT_FALSE(bound->IsShow()) << "made hidden when the track was bound";
    EXPECT_FALSE(bound->CanAutoSortOrder()) << "the track sets its depth";

    // 1.5 s is inside the first clip. It has no asset id of its own, so it works on the track's
    // screen and only shows it.
    Player().Update(1.5f);
    EXPECT_EQ(Behaviour(0)->BindTargetHandler(), bound);
    EXPECT_FALSE(Behaviour(0)->IsOldData());
    EXPECT_TRUE(bound->IsShow());
    const auto canvas = bound->GetUIObject()->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingOrder(), 40);
    // 2.5 s falls in the gap between the clips, which end at 2 s and begin at 3 s.
    Player().Update(1.0f);
    EXPECT_FALSE(bound->IsShow());
    EXPECT_FALSE(bound->IsClose()) << "kept for the next clip";
    // 3.5 s is inside the second clip, which must find the very same screen again, now with depth
    // 7 in place of the track's 40.
    Player().Update(1.0f);
    EXPECT_EQ(Behaviour(1)->BindTargetHandler(), bound);
    EXPECT_TRUE(bound->IsShow());
    EXPECT_EQ(canvas->SortingOrder(), 7) << "a clip's own depth wins";
}

/// Talk (2 s) and Still (no length), one state each, named like the clip.
std::shared_ptr<Engine::AnimatorController> PuppetController()
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const auto& [name, length] : {std::pair{"Talk", 2.0f}, std::pair{"Still", 0.0f}}) {
        auto clip = std::make_shared<Engine::Clip>();
        clip->name = name;
        clip->length = length;
        clip->loop = true;
        controller->clips.push_back(std::move(clip));
    }
    // Talk is the default state, so an animator that was never posed cannot be found in Still. The
    // test for a motion without length depends on that.
    controller->layers = {{"Base", 1.0f, {{"Talk", "Talk"}, {"Still", "Still"}}, "Talk"}};
    return controller;
}

TEST_F(NFUITrackTest, TheScreensAnimatorIsPosedAtTheClipsTime)
{
    // One track a case, all looked at 5 s into the cut-scene; each clip starts where its time is `at` by then.
    const struct {
        // The start of a clip is 5 - `at`, so the four begin at 0, 1, 4 and 4 s. With cycling, the
        // time wraps by the length: 5 s in a 2 s motion leaves 1 s, or 0.5 of it. At 4 s nothing
        // is left over, and the expected pose is the end, 1.0, not the start.
        const char* state;
        bool cycle;
        float at;
        float normalized; // negative: the state is never played
    } cases[] = {
        {"Talk", true, 5.0f, 0.5f}, // wrapped once: 1 s into the 2 s motion
        {"Talk", true, 4.0f, 1.0f}, // a whole number of lengths shows the end
        {"Talk", false, 1.0f, 0.5f},
        {"Still", true, 1.0f, -1.0f}, // no length: not posed
    };

    std::string tracks;
    for (const auto& c : cases) {
        tracks += fmt::format(R"({}{{"$type": "NFUITrack", "name": "Screens", "clips": [{{"start": {}, "duration": 6,
            "asset": {{"$type": "NFUIMultiFuncAsset", "assetID": 22154, "isNeedControlAnimator": true,
            "animatorBindData": {{"bindNodeName": "Puppet", "bindStateName": "{}", "isAnimatorCycle": {}}}}}}}]}})",
                              tracks.empty() ? "" : ",", 5.0f - c.at, c.state, c.cycle ? "true" : "false");
    }
    Play(tracks);
    // Until the animators get their controllers below there is no motion to pose.
    LogWatch::Current().Expect("无法获得TargetAnimationClip，请检查！");
    // The latest clips start at 4 s, so at 4.01 s all four tracks have a screen whose animator can
    // be prepared.
    Player().Update(4.01f);
    std::vector<Engine::Handle<Engine::Animator>> animators;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        NFUIMultiFuncAssetBehaviour* behaviour = Behaviour(0, i);
        ASSERT_NE(behaviour, nullptr);
        const auto screen = behaviour->BindTargetHandler();
        ASSERT_NE(screen, nullptr);
        const auto animator = screen->GetUIObject()->Find("Puppet")->GetComponent<Engine::Animator>();
        animator->SetEnabled(false);
        animator->SetController(PuppetController());
        // The record finds its motion when it binds: bind again now that the animator has its controller.
        behaviour->SetBindTargetHandler(screen);
        animators.push_back(animator);
    }
    // This completes the 5 s for which the cases are worked out.
    Player().Update(0.99f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The clip sets the pose itself from its own time, so the animator's speed is held at 0
        // and adds nothing to it.
        EXPECT_EQ(animators[i]->Speed(), 0.0f) << c.state;
        const Engine::AnimatorStateInfo state = animators[i]->CurrentState(0);
        if (c.normalized < 0.0f) {
            EXPECT_NE(state.name, c.state) << c.state;
            continue;
        }
        EXPECT_EQ(state.name, c.state);
        EXPECT_NEAR(state.normalizedTime, c.normalized, 1e-3f) << c.state << " at " << c.at;
    }
}

TEST_F(NFUITrackTest, AClipPlayedAgainStartsItsAnimatorOnItsNewScreen)
{
    // This test's screen carries a puppet that stands still until it is told to talk.
    folders.WriteResource(
        fmt::format("UI/Screen{}.prefab", kCaption),
        Screen("Caption", "RecordingScreen", "",
               R"([{"name": "Puppet", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller":
                   {"layers": [{"name": "Base", "weight": 1, "states": [{"name": "Still"}, {"name": "Talk"}],
                    "defaultState": "Still"}]}}]}])"));
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 1, "duration": 1, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "isNeedControlAnimator": true, "animatorBindData":
         {"bindNodeName": "Puppet", "bindStateName": "Talk", "isAutoPlayAnimator": true}}}]})");
    UIHandler::Ptr previous;
    // A round enters the clip at 1.5 s, leaves it at 2.5 s and goes back to 0.5 s, before its
    // start, so that the next round enters it afresh. `previous` keeps the old screen alive, so a
    // new one cannot share its address.
    for (int play = 0; play < 2; ++play) {
        Player().SetTime(1.5f);
        const auto screen = Behaviour()->BindTargetHandler();
        ASSERT_NE(screen, nullptr) << play;
        EXPECT_NE(screen, previous) << "each play of a clip-owned screen makes a new one";
        const auto animator = screen->GetUIObject()->Find("Puppet")->GetComponent<Engine::Animator>();
        // The animator takes the request with its next step.
        animator->Advance(0.0f);
        EXPECT_EQ(animator->CurrentState(0).name, "Talk") << play;
        Player().SetTime(2.5f);
        EXPECT_TRUE(screen->IsClose()) << play;
        previous = screen;
        Player().SetTime(0.5f);
    }
}

TEST_F(NFUITrackTest, ParticleSystemsUnderTheBoundScreenAreDrivenOnlyWithASeedAndAnAnimator)
{
    // `inputs` counts the clip's own playable plus one for each particle system driven. The
    // template has two, on Sparks and on its child More, so the first case gives 1 + 2 = 3. A seed
    // of 0, or no animator control, leaves the clip's playable alone.
    const struct {
        bool controlAnimator;
        int seed;
        int inputs;
    } cases[] = {{true, 9, 3}, {true, 0, 1}, {false, 9, 1}};

    // One track a case, each bound to a screen of its own.
    std::string tracks;
    // Counting up gives the tracks instance ids 5, 6 and 7, so that they do not share one screen.
    int instance = 5;
    for (const auto& c : cases) {
        tracks += fmt::format(R"({}{{"$type": "NFUITrack", "name": "Screens", "bindObjectType": "UIObject",
            "bindAssetID": 22154, "bindInstanceID": {}, "clips": [{{"start": 1, "duration": 1, "asset":
            {{"$type": "NFUIMultiFuncAsset", "isNeedControlAnimator": {}, "randomParticleSeed": {}}}}}]}})",
                              tracks.empty() ? "" : ",", instance++, c.controlAnimator ? "true" : "false", c.seed);
    }
    Play(tracks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Time is not moved here: the inputs are already in place once Play returns, before the
        // clip's start at 1 s.
        Engine::Playable* clipMixer = ClipMixer(0, i);
        ASSERT_NE(clipMixer, nullptr);
        EXPECT_EQ(clipMixer->InputCount(), c.inputs) << c.controlAnimator << "/" << c.seed;
        // Only the first case gets here, which is why the seed below can be compared with a plain
        // 9.
        if (c.inputs > 1) {
            const auto* particles = clipMixer->Input(1)->GetBehaviour<NFParticleControlBehaviour>();
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->RandomSeed(), 9u);
        }
    }
}

TEST_F(NFUITrackTest, AlphasOutsideZeroToOneAreIgnored)
{
    NFUIMultiFuncAsset clip;
    clip.SetStartAlpha(1.5f);
    clip.SetEndAlpha(-0.1f);
    // A refused value is dropped, not clamped: 1.5 leaves the start at its default 0 and -0.1
    // leaves the end at its default 1. Clamping would have given 1 and 0.
    EXPECT_EQ(clip.StartAlpha(), 0.0f);
    EXPECT_EQ(clip.EndAlpha(), 1.0f);
    clip.SetStartAlpha(0.25f);
    EXPECT_EQ(clip.StartAlpha(), 0.25f);
    NFUIMultiFuncAsset other;
    EXPECT_NE(other.InstanceID(), clip.InstanceID());
}

} // namespace
} // namespace Testing
