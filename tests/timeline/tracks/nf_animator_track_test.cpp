/*
 * Checks how timeline clips pose an animator, start dialogue animations, cross-fade, freeze, and
 * prepare the bound model's face and feet, with a plain animation track and the time wrapping
 * function beside them. The fixture binds a track to an actor whose controller has states of known
 * lengths, and Show moves the timeline to a given second. Ordinary clips are posed from timeline
 * time with the animator's speed at 0, while dialogue clips are started once and then run at speed
 * 1. For those a test steps the animator itself through Advance.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "timeline/tracks/nf_animation_track.h"
#include "timeline/tracks/nf_animator_track.h"
#include "timeline/tracks/timeline_foot_steps.h"
#include "timeline/tracks/track_fixture.h"

#include <cmath>

namespace Testing {
namespace {

// Builds a motion from name, length and loop flag alone, without curves. That is enough here,
// since the tests look at states and times and not at bones.
std::shared_ptr<Engine::Clip> Motion(std::string name, float length, bool loop)
{
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

/// Idle (loop, 1 s), Talk (loop, 2 s), Run (once, 2 s) and Still (length 0), one state each, named like the clip.
std::shared_ptr<Engine::AnimatorController> Controller()
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {Motion("Idle", 1, true), Motion("Talk", 2, true), Motion("Run", 2, false),
                         Motion("Still", 0, false)};
    controller->layers = {
        {"Base", 1.0f, {{"Idle", "Idle"}, {"Talk", "Talk"}, {"Run", "Run"}, {"Still", "Still"}}, "Idle"}};
    return controller;
}

// The controller is set before the track is bound, so the bound animator already has its states.
// The animator is disabled and the tests call Advance where its own clock matters.
class NFAnimatorTrackTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        actor = Engine::Node::Create("Actor");
        animator = actor->AddComponent<Engine::Animator>();
        animator->SetEnabled(false);
        animator->SetController(Controller());
        track = AddTrack<NFAnimatorTrack>();
        Bind(*track, actor);
    }

    // The state name and type are filled in after the clip is added and before the first Show,
    // when the clip looks up its motion.
    std::shared_ptr<NFAnimator> AddState(double start, double duration, std::string state,
                                         TimeLineAnimationClipType type = TimeLineAnimationClipType::Loop)
    {
        auto clip = AddClip<NFAnimator>(*track, start, duration);
        clip->mPlayStateName = std::move(state);
        clip->mAnimationType = type;
        return clip;
    }

    // Time as a fraction of the motion on layer 0: Talk lasts 2 s, so 0.5 s into it gives 0.25.
    float ShownTime() const { return animator->CurrentState(0).normalizedTime; }

    Engine::Handle<Engine::Node> actor;
    Engine::Handle<Engine::Animator> animator;
    std::shared_ptr<NFAnimatorTrack> track;
};

TEST_F(NFAnimatorTrackTest, PosesTheStateAtTheClipTimeEveryFrame)
{
    auto idle = AddState(0, 4, "Idle");
    AddState(4, 4, "Run", TimeLineAnimationClipType::Single);

    // Idle lasts 1 s, so 2.5 s into the clip wraps to 0.5. Run fills its clip from 4 to 8, so
    // second 5 is a quarter of the way through.
    const struct {
        double time;
        const char* state;
        float normalized;
    } cases[] = {
        {0.25, "Idle", 0.25f}, {1.0, "Idle", 1.0f}, // an exact multiple of the motion shows its end, not its start
        {2.5, "Idle", 0.5f},   {3.0, "Idle", 1.0f}, {0.5, "Idle", 0.5f}, // scrubbing back shows the earlier pose
        {5.0, "Run", 0.25f}, // a single motion is stretched over the 4 s clip
        {7.0, "Run", 0.75f},
    };

    for (const auto& c : cases) {
        Show(c.time);
        EXPECT_EQ(animator->CurrentState(0).name, c.state) << c.time;
        EXPECT_NEAR(ShownTime(), c.normalized, 1e-5f) << c.time;
        EXPECT_EQ(animator->Speed(), 0.0f) << "the animator never runs on by itself";
    }
    // Second 9 lies after both clips, so the idle clip is left and has to be entered anew. With
    // its cached motion cleared it searches again by the changed name. The motion search ignores
    // case, but the animator's own state lookup does not, hence the expected log line.
    Show(9.0);
    idle->mPlayStateName = "IDLE";
    idle->mBindAnimationClip = nullptr;
    LogWatch::Current().Expect("Animator has no state \"IDLE\"");
    Show(1.0);
    EXPECT_NE(idle->mBindAnimationClip, nullptr) << "the motion is found by name without case";
}

TEST_F(NFAnimatorTrackTest, MotionOfLengthZeroSkipsThePose)
{
    AddState(0, 2, "Idle");
    AddState(2, 2, "Still");
    Show(0.5);
    // 1.5 s into Still there is no length to divide by, so the pose is left out and Idle keeps the
    // 0.5 it had from the call before.
    Show(3.5);
    EXPECT_EQ(animator->CurrentState(0).name, "Idle") << "the zero-length state is not entered";
    EXPECT_FALSE(std::isnan(ShownTime()));
    EXPECT_NEAR(ShownTime(), 0.5f, 1e-5f);
}

TEST_F(NFAnimatorTrackTest, DialogueAnimationStartsOnceAndRunsOnItsOwnClock)
{
    auto talk = AddState(0, 4, "Talk");
    talk->m_isDialogAnimation = true;
    Show(0.0);
    EXPECT_EQ(animator->CurrentState(0).name, "Idle") << "the start applies at the animator's next step";
    EXPECT_EQ(animator->Speed(), 1.0f);
    animator->Advance(0.5f);
    EXPECT_EQ(animator->CurrentState(0).name, "Talk");
    EXPECT_NEAR(ShownTime(), 0.25f, 1e-5f);

    // Posed from the timeline, second 3 of the 2 s loop would show 0.5. Advance(0) applies pending
    // changes without moving time, so an unwanted pose would come to light here.
    Show(3.0);
    animator->Advance(0.0f);
    EXPECT_NEAR(ShownTime(), 0.25f, 1e-5f) << "a started dialogue animation is not posed from the timeline";
    EXPECT_EQ(animator->Speed(), 1.0f);

    // Second 5 lies after the clip, which ends it and clears its started mark. Second 1 then
    // starts Talk from 0 and not from the 0.5 that the timeline time would give.
    Show(5.0);
    Show(1.0);
    animator->Advance(0.0f);
    EXPECT_NEAR(ShownTime(), 0.0f, 1e-5f) << "entering the clip again starts it again";
}

TEST_F(NFAnimatorTrackTest, OverlapCrossFadesBetweenTheFirstTwoClips)
{
    auto idle = AddState(0, 3, "Idle");
    auto run = AddState(2, 3, "Run");
    // At 2.75 the three clips overlap (0 to 3, 2 to 5, 2.5 to 5.5), but a transition has room for
    // two states.
    AddState(2.5, 3, "Talk");
    // The clips are placed by hand, so the blend lengths for the shared second from 2 to 3 are
    // entered by hand as well.
    track->clips[0].blendOut = 1.0;
    track->clips[1].blendIn = 1.0;
    Show(2.75);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextState(0).name, "Run") << "the third clip is not used";
    EXPECT_EQ(animator->Speed(), 0.0f);
    EXPECT_TRUE(idle->mBindAnimationClip && run->mBindAnimationClip);
}

TEST_F(NFAnimatorTrackTest, FadeIntoADialogueAnimationRunsOnTheAnimatorsClock)
{
    AddState(0, 3, "Idle");
    auto talk = AddState(2, 3, "Talk");
    talk->m_isDialogAnimation = true;
    track->clips[0].blendOut = 1.0;
    track->clips[1].blendIn = 1.0;
    Show(2.5);
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextState(0).name, "Talk");
    EXPECT_EQ(animator->Speed(), 1.0f);
    animator->Advance(0.25f);
    // Kept to compare with the value after the timeline has moved on by 0.1 s. Since Advance(0)
    // adds no time, a difference could come only from the timeline or from a restarted fade.
    const float shown = animator->NextState(0).normalizedTime;
    Show(2.6);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->Speed(), 1.0f) << "the fade is started once and not driven from the timeline";
    EXPECT_FLOAT_EQ(animator->NextState(0).normalizedTime, shown);
}

TEST_F(NFAnimatorTrackTest, FadeOutOfADialogueAnimationIsPosedFromTheTimeline)
{
    auto talk = AddState(0, 3, "Talk");
    talk->m_isDialogAnimation = true;
    AddState(2, 3, "Idle");
    track->clips[0].blendOut = 1.0;
    track->clips[1].blendIn = 1.0;
    // The dialogue clip is entered on its own first, so the animator is running at speed 1 when
    // the fade begins. The clip being faded in decides who drives: Idle is an ordinary one, so the
    // speed drops to 0.
    Show(0.5);
    Show(2.5);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextState(0).name, "Idle");
    EXPECT_EQ(animator->Speed(), 0.0f);
}

TEST_F(NFAnimatorTrackTest, ClipEndFreezesTheAnimatorOnlyWhenAsked)
{
    auto talk = AddState(0, 1, "Talk");
    talk->m_isDialogAnimation = true;
    auto frozen = AddState(2, 1, "Talk");
    frozen->m_isDialogAnimation = true;
    frozen->mIsPauseWhenClipOver = true;
    Show(0.5);
    // Second 1.5 lies in the gap between the clips, so the first one has ended and the second has
    // not begun.
    Show(1.5);
    EXPECT_EQ(animator->Speed(), 1.0f) << "without the flag the animator keeps its speed";
    Show(2.5);
    Show(3.5);
    EXPECT_EQ(animator->Speed(), 0.0f);
}

TEST_F(NFAnimatorTrackTest, MissingStateAndTargetWithoutAnimatorAreLogged)
{
    // The controller has no such state. The clip logs the name, leaves its motion null and goes on
    // without a pose.
    auto clip = AddState(0, 1, "Dance");
    LogWatch::Current().Expect("无法找到动作Clip信息，Animator State 名字是： Dance");
    Show(0.5);
    EXPECT_EQ(clip->mBindAnimationClip, nullptr);

    LogWatch::Current().Expect("错误，无法获得 Animator 组件，请检查！");
    // A target without an animator is refused as a whole: the clip keeps both its former animator
    // and its state name.
    clip->OnTrackBindTargetChange(Engine::Node::Create("Bare"));
    EXPECT_EQ(clip->BindAnimator(), animator) << "the old animator stays";
    EXPECT_EQ(clip->mPlayStateName, "Dance");
}

TEST_F(NFAnimatorTrackTest, HeroFacesAreClearedWhenTheSceneHides)
{
    const auto face = Engine::Node::Create("Face", actor)->AddComponent<Engine::SkinnedMeshRenderer>();
    face->mesh = std::make_shared<Engine::Mesh>();
    // The mesh needs two shapes for index 1 to be valid; their content plays no part.
    face->mesh->blendShapes.resize(2);
    face->SetBlendShapeWeight(1, 80.0f);
    auto talk = AddState(0, 2, "Talk");
    Show(0.5);
    EXPECT_EQ(talk->mFaceMeshRenderer, face) << "the face of a hero model is found";
    EventManager::Instance().NotifyEvent(EventDefine::OnTimeLineSceneHide);
    EXPECT_EQ(face->BlendShapeWeight(1), 0.0f);

    face->SetBlendShapeWeight(1, 80.0f);
    // Second 3 is past the clip's end at 2, where it has to give up its event subscription.
    // Otherwise the hide event would clear the weight set just before.
    Show(3.0);
    EventManager::Instance().NotifyEvent(EventDefine::OnTimeLineSceneHide);
    EXPECT_EQ(face->BlendShapeWeight(1), 80.0f) << "the clip stopped listening when it ended";

    // A prop's animator gets no face handling.
    actor->GetComponent<CommonResourceBind>()->InitForStandAlongBind(kProp, 7);
    // The target is cleared before it is bound again, so the binding is gone through anew with the
    // prop's id on the marker.
    track->SetBindObject(Engine::Handle<Engine::Node>());
    Bind(*track, actor);
    Show(0.5);
    EventManager::Instance().NotifyEvent(EventDefine::OnTimeLineSceneHide);
    EXPECT_EQ(face->BlendShapeWeight(1), 80.0f);
}

TEST_F(NFAnimatorTrackTest, BindingPreparesTheFeetOnAKinematicBody)
{
    // The table is written before the bind, because binding initialises the footstep components.
    folders->WriteTable(CSVFootSteps::kSpec, kFootStepsTable);
    const auto hero = Engine::Node::Create("Hero");
    hero->AddComponent<Engine::Animator>();
    const auto left = Engine::Node::Create("FootL", hero);
    // 0.2 serves as a mark: binding resets the volume to 1.0, which shows that the track reached
    // the component on a child node.
    left->AddComponent<TimelineFootSteps>()->SetSoundVolume(0.2f);
    Bind(*track, hero);
    const auto body = hero->GetComponent<Engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(left->GetComponent<TimelineFootSteps>()->SoundVolume(), 1.0f) << "initialised by the track";

    // Together with FootL these make three footstep components, one more than the track accepts
    // without a message.
    for (const char* name : {"FootR", "Tail"}) {
        Engine::Node::Create(name, hero)->AddComponent<TimelineFootSteps>();
    }
    LogWatch::Current().Expect("Hero , 绑定的脚步组件多于2个，请检查！");
    track->SetBindObject(Engine::Handle<Engine::Node>());
    track->SetBindObject(hero);
}

TEST_F(NFAnimatorTrackTest, AnimationClipPlaysItsNamedClip)
{
    const auto prop = Engine::Node::Create("Prop");
    const auto player = prop->AddComponent<Engine::ClipPlayer>();
    // Automatic playing is off, so whatever plays later was started by the clip.
    player->playAutomatically = false;
    player->AddClip(Motion("Open", 1, false));
    auto clipTrack = AddTrack<NFAnimationTrack>();
    Bind(*clipTrack, prop);
    auto open = AddClip<NFAnimationPlayable>(*clipTrack, 1, 1);
    open->mBindAnimationName = "Open";
    // The player holds just the motion Open, so this clip finds nothing and logs the name when it
    // is entered.
    auto missing = AddClip<NFAnimationPlayable>(*clipTrack, 3, 1);
    missing->mBindAnimationName = "Close";

    Show(0.5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(open->mBindAnimation) << "found when the graph is built";
    Show(1.5);
    EXPECT_TRUE(player->IsPlaying("Open"));
    LogWatch::Current().Expect("无法获得AnimationState,名字是：Close");
    Show(3.5);
}

// A positive time wraps into the range above 0 up to and including the length: 2.25 by 1 gives
// 0.25, but 2.0 by 1 gives 1.0, so a loop shows its last pose at the seam. A negative time passes
// unchanged, and a length of 0 returns false and leaves the time alone.
TEST(WrapByLength, CountsLoopsLikeTheClips)
{
    const struct {
        float time, length;
        bool ok;
        float wrapped;
    } cases[] = {
        {0.5f, 1.0f, true, 0.5f},   {1.0f, 1.0f, true, 1.0f},  {2.0f, 1.0f, true, 1.0f},   {2.25f, 1.0f, true, 0.25f},
        {-0.5f, 1.0f, true, -0.5f}, {3.0f, 0.0f, false, 3.0f}, {1e9f, 0.001f, true, 0.0f},
    };

    for (const auto& c : cases) {
        float time = c.time;
        EXPECT_EQ(WrapByLength(time, c.length), c.ok) << c.time << " by " << c.length;
        // A `wrapped` of 0 marks the row whose exact result is not checked. Floats near 1e9 lie 64
        // apart, so a remainder by 0.001 says little, and staying within the range is what counts.
        if (c.wrapped != 0.0f) {
            EXPECT_FLOAT_EQ(time, c.wrapped) << c.time << " by " << c.length;
        } else {
            EXPECT_GT(time, 0.0f);
            EXPECT_LE(time, c.length);
        }
    }
}

} // namespace
} // namespace Testing
