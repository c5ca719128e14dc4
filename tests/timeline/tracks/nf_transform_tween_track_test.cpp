/*
 * Covers the clips that move nodes and cameras: blended tweens, one-time placements, field-of-view
 * sweeps and camera shake. The tween tests build a track in memory and jump between times with
 * Show. The camera tests load JSON timelines through the manager and step it with Update, so that
 * a dialogue pause can separate the cut-scene's time from the player's own clock. Camera moves are
 * also announced as events, which a small listener counts.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/camera.h"
#include "presentation/camera/camera_animation.h"
#include "timeline/common_resource_bind.h"
#include "timeline/tracks/nf_camera_track.h"
#include "timeline/tracks/nf_transform_tween_track.h"
#include "timeline/tracks/track_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <map>

namespace Testing {
namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

float YawOf(const Engine::Node& node)
{
    // For a turn about y alone the quaternion has y = sin(a/2) and w = cos(a/2), so the angle is
    // twice their arctangent; other axes must be zero. The negated quaternion is the same turn but
    // reads 360 degrees apart: 170 becomes -190.
    return glm::degrees(2.0f * std::atan2(node.Rotation().y, node.Rotation().w));
}

class NFTransformTweenTrackTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        mover = Engine::Node::Create("Mover");
        track = AddTrack<NFTransformTweenTrack>();
        Bind(*track, mover);
    }

    std::shared_ptr<NFTransformTween> AddMove(double start, double duration, glm::vec3 from, glm::vec3 to)
    {
        // Only positions are set here; rotations stay unset and the scale keeps its default unless
        // a test changes them.
        auto clip = AddClip<NFTransformTween>(*track, start, duration);
        clip->StartWorldPosition = from;
        clip->EndWorldPosition = to;
        return clip;
    }

    Engine::Handle<Engine::Node> mover;
    std::shared_ptr<NFTransformTweenTrack> track;
};

TEST_F(NFTransformTweenTrackTest, BlendsClipsByWeightOverTheCurrentPose)
{
    // The height of 4 marks the current pose, so the checks show how much of it is left after
    // blending.
    mover->SetPosition({0, 4, 0});
    auto full = AddMove(0, 2, {0, 0, 0}, {10, 0, 0});
    full->StartWorldRotation = {0, 0, 0};
    full->EndWorldRotation = {0, 90, 0};
    full->mEndScale = {3, 3, 3};
    auto half = AddMove(4, 2, {0, 0, 0}, {8, 0, 0});
    // The blend takes the whole 2 s of the clip that starts at 4 s, so at 5 s its weight is 0.5.
    // The tween is then at (4, 0, 0), and half of that plus half of (0, 4, 0) gives (2, 2, 0).
    track->clips[1].blendIn = 2.0;

    Show(1.0);
    ExpectVec(mover->Position(), {5, 0, 0}, "weight 1 replaces the pose");
    ExpectVec(mover->LocalScale(), {2, 2, 2}, "scale");
    EXPECT_NEAR(YawOf(*mover), 45.0f, 1e-3f);

    // Puts back a known pose, since the first clip has written over position, rotation and scale.
    mover->SetPosition({0, 4, 0});
    mover->SetRotation(glm::quat(1, 0, 0, 0));
    mover->SetLocalScale({1, 1, 1});
    Show(5.0);
    ExpectVec(mover->Position(), {2, 2, 0}, "weight 0.5 lies halfway between the tween at 4 and the current pose");
    EXPECT_NEAR(YawOf(*mover), 0.0f, 1e-3f) << "unset rotations leave the rotation alone";
}

TEST_F(NFTransformTweenTrackTest, UnsetPositionsStillBlendScale)
{
    mover->SetPosition({1, 2, 3});
    auto clip = AddClip<NFTransformTween>(*track, 0, 2);
    clip->mStartScale = {2, 2, 2};
    clip->mEndScale = {4, 4, 4};
    // Three quarters through the clip the scale is 2 + 0.75 * 2 = 3.5.
    Show(1.5);
    ExpectVec(mover->Position(), {1, 2, 3}, "the unset marker is never written");
    ExpectVec(mover->LocalScale(), {3.5f, 3.5f, 3.5f}, "scale");
}

TEST_F(NFTransformTweenTrackTest, OppositeHemispheresBlendTheShortWay)
{
    auto a = AddClip<NFTransformTween>(*track, 0, 2);
    a->StartWorldRotation = a->EndWorldRotation = {0, 170, 0};
    auto b = AddClip<NFTransformTween>(*track, 1, 2);
    // The two turns lie 20 degrees apart through the back, but their quaternions point into
    // opposite halves. Added as they are, the y parts cancel and the node would face the front at
    // 0 degrees; with one negated first, the w parts cancel and it faces 180.
    b->StartWorldRotation = b->EndWorldRotation = {0, -170, 0};
    // The clips overlap from 1 s to 2 s, and with these blends each weighs 0.5 at 1.5 s.
    track->clips[0].blendOut = 1.0;
    track->clips[1].blendIn = 1.0;
    Show(1.5);
    // Weights 0.5 and 0.5 leave the current pose none: the sum stays at the back, not swung through the front.
    EXPECT_GT(std::fabs(YawOf(*mover)), 150.0f);
}

TEST_F(NFTransformTweenTrackTest, ZeroLengthTweenIsRefusedAndMovesNothing)
{
    mover->SetPosition({1, 1, 1});
    AddMove(0, 0, {0, 0, 0}, {5, 5, 5});
    // A normal clip on the same track shows that refusing one leaves the other working: halfway at
    // 1.5 s, x is 1, and the full weight takes y and z from 1 to 0.
    AddMove(1, 1, {0, 0, 0}, {2, 0, 0});
    LogWatch::Current().Expect("A TransformTween cannot have a duration of zero.");
    Show(0.0);
    ExpectVec(mover->Position(), {1, 1, 1}, "the zero-length clip");
    Show(1.5);
    ExpectVec(mover->Position(), {1, 0, 0}, "the other clip still plays");
}

TEST_F(NFTransformTweenTrackTest, PointClipPlacesOnceAndLeavesUnsetValues)
{
    mover->SetRotation(Engine::EulerToQuaternion({0, 30, 0}));
    auto point = AddClip<NFTransformPointAsset>(*track, 1, 2);
    point->mTargetWorldPosition = {3, 0, 0};
    Show(1.0);
    ExpectVec(mover->Position(), {3, 0, 0}, "placed when it starts");
    EXPECT_NEAR(YawOf(*mover), 30.0f, 1e-3f) << "an unset rotation is not written";
    // Moving the node by hand reveals whether the clip writes again while it stays active.
    mover->SetPosition({9, 9, 9});
    Show(1.5);
    ExpectVec(mover->Position(), {9, 9, 9}, "once per activation");
    // Going back before the start at 1 s ends the activation, so entering again at 2 s places the
    // node anew, even in the middle of the clip.
    Show(0.5);
    Show(2.0);
    ExpectVec(mover->Position(), {3, 0, 0}, "again after entering again");
}

/// Counts camera-move announcements and keeps the last start argument.
class CameraMoves {
public:
    CameraMoves()
    {
        // The closures hold this object's address, which is why it cannot be copied and removes
        // them in its destructor.
        start = EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            ++starts;
            // An argument that is missing or not a number is recorded as -1, which no squared
            // distance can give.
            lastArgument =
                args != nullptr && !args->empty() ? static_cast<float>((*args)[0].Number().value_or(-1.0)) : -1.0f;
        });
        end = EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++ends; });
        EventManager::Instance().AddEventListener(EventDefine::OnTimelineCameraMoveStart, start);
        EventManager::Instance().AddEventListener(EventDefine::OnTimelineCameraMoveEnd, end);
    }

    ~CameraMoves()
    {
        EventManager::Instance().RemoveEventListener(EventDefine::OnTimelineCameraMoveStart, start);
        EventManager::Instance().RemoveEventListener(EventDefine::OnTimelineCameraMoveEnd, end);
    }

    CameraMoves(const CameraMoves&) = delete;
    CameraMoves& operator=(const CameraMoves&) = delete;

    int starts = 0;
    int ends = 0;
    float lastArgument = 0.0f;
    // Kept as members because removal is given the same delegates that were registered.
    EventManager::EventDelegate start;
    EventManager::EventDelegate end;
};

class CameraTrackTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        cameraNode = Engine::Node::Create("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<Engine::Camera>();
        camera->fieldOfView = 30.0f;
        Global::SetMainCamera(camera);
    }

    void TearDown() override
    {
        // Cleared so that the global does not go on referring to this test's camera.
        Global::SetMainCamera({});
        TimelineTest::TearDown();
    }

    Engine::Handle<Engine::Node> cameraNode;
    Engine::Handle<Engine::Camera> camera;
};

TEST_F(CameraTrackTest, OwnClockTweenGlidesThroughADialoguePause)
{
    // A right-hand glide on the player's own clock, then a timeline-driven move back to the left.
    folders->WriteResource("Timeline/Short.timeline", R"({"duration": 4, "tracks": [
        {"$type": "NFTransformTweenTrack", "name": "Camera", "bindObjectType": "MainCamera", "clips": [
            {"start": 0, "duration": 2, "asset": {"$type": "NFTransformTween", "startWorldPosition": [0, 0, 0],
             "endWorldPosition": [4, 0, 0], "isIgnoreTimeline": true}},
            {"start": 2, "duration": 1, "asset": {"$type": "NFTransformTween", "startWorldPosition": [4, 0, 0],
             "endWorldPosition": [0, 0, 0]}}]}
    ]})");
    // Must exist before playback starts, because the first move is announced by PlayCurrent
    // itself.
    CameraMoves moves;
    ASSERT_TRUE(Manager().Load(kShort, false));
    ASSERT_TRUE(Manager().PlayCurrent());
    EXPECT_EQ(moves.starts, 1);
    // The move covers 4 units in 2 s, so the value is 4 * 4 / 2 = 8.
    EXPECT_FLOAT_EQ(moves.lastArgument, 8.0f) << "squared distance over the clip's 2 s";

    Manager().Update(1.0f);
    EXPECT_NEAR(cameraNode->Position().x, 2.0f, 1e-3f);
    Manager().Pause(TimeLineManager::PauseTypeEnum::DialogPause);
    // The glide's own clock reaches 1.5 of its 2 s, giving x = 3, while the cut-scene stays at 1
    // s.
    Manager().Update(0.5f);
    EXPECT_NEAR(Manager().CurrentTime(), 1.0, 1e-3) << "the cut-scene waits";
    EXPECT_NEAR(cameraNode->Position().x, 3.0f, 1e-3f) << "the glide goes on";
    // The camera was set up with 30, so this value can only have been written by the tween.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << "the tween's own field of view";

    Manager().Continue(TimeLineManager::PauseTypeEnum::DialogPause);
    Manager().Update(1.5f);
    EXPECT_NEAR(cameraNode->Position().x, 2.0f, 1e-2f) << "halfway back at 2.5 s";
    // At 3.5 s both clips are over, the second having ended at 3 s, so two ends have been
    // announced.
    Manager().Update(1.0f);
    EXPECT_EQ(moves.starts, 1) << "a move to the left announces no start";
    EXPECT_EQ(moves.ends, 2);
}

TEST_F(CameraTrackTest, FieldOfViewSweepIsRestoredAtItsEnd)
{
    folders->WriteResource("Timeline/Short.timeline", R"({"duration": 4, "tracks": [
        {"$type": "NFCameraTrack", "name": "Lens", "clips": [
            {"start": 1, "duration": 2, "asset": {"$type": "NFCameraParamaters",
             "fieldOfView": {"startValue": 40, "endValue": 60}}}]}
    ]})");
    ASSERT_TRUE(Manager().Load(kShort, false));

    // The sweep runs from 40 to 60 between 1 s and 3 s, so 2.5 s gives 40 + 0.75 * 20 = 55. Times
    // outside the clip show the camera's own 30.
    const struct {
        float to;
        float fieldOfView;
    } cases[] = {{0.5f, 30.0f}, {1.0f, 40.0f}, {2.0f, 50.0f}, {2.5f, 55.0f}, {3.5f, 30.0f}};

    for (const auto& c : cases) {
        Manager().SetTime(c.to);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f) << c.to;
    }
    // Changed while the clip is inactive; entering and leaving it again still brings back 30, so
    // the value is not captured anew for each activation.
    camera->fieldOfView = 70.0f;
    Manager().SetTime(2.0f);
    Manager().SetTime(3.5f);
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 1e-3f) << "the value captured first is what comes back";
}

TEST_F(CameraTrackTest, ShakeOffsetsTheCameraOnThePlayersClock)
{
    const auto shake = Engine::Node::Create("Shake");
    // The id 42 is what the track's bindInstanceID looks for in the scene.
    shake->AddComponent<CommonResourceBind>()->InitForSceneObject(42);
    const auto player = shake->AddComponent<Engine::ClipPlayer>();
    // With automatic play off, the animation can only be running because the clip started it.
    player->playAutomatically = false;
    auto motion = std::make_shared<Engine::Clip>();
    motion->name = "Shake";
    motion->length = 1.0f;
    player->AddClip(motion);
    const auto part = Engine::Node::Create("Part", shake);
    part->AddComponent<CameraAnimation>();
    // Stands in for the animated offset: 0.1 times the amplitude of 2 adds 0.2 to the camera for
    // each slice of time.
    part->SetLocalPosition({0.1f, 0, 0});
    folders->WriteResource("Timeline/Short.timeline", R"({"duration": 4, "tracks": [
        {"$type": "NFAnimatorTrack", "name": "Shake", "bindObjectType": "SceneObject", "bindInstanceID": 42,
         "clips": [{"start": 0, "duration": 0.5, "asset": {"$type": "NFAnimatorForCamera", "frequence": 2,
                    "amplitude": 2}}]}
    ]})");
    ASSERT_TRUE(Manager().Load(kShort, false));
    ASSERT_TRUE(Manager().PlayCurrent());
    EXPECT_TRUE(player->IsPlaying("Shake"));
    EXPECT_EQ(player->State("Shake")->speed, 2.0f) << "the frequency is the animation's speed";

    Manager().Pause(TimeLineManager::PauseTypeEnum::DialogPause);
    Manager().Update(0.1f);
    // Three slices and a remainder, each adding the part's offset times the amplitude, while the cut-scene waits.
    EXPECT_NEAR(cameraNode->LocalPosition().x, 0.8f, 1e-4f);
    // From 0.8 to 3.2 is twelve more slices of 0.2, all within the 0.4 s left of the clip,
    // although the update covers a full second.
    Manager().Update(1.0f);
    EXPECT_NEAR(cameraNode->LocalPosition().x, 3.2f, 1e-3f) << "no offset once the clip's 0.5 s have passed";

    auto* clip = dynamic_cast<NFAnimatorForCamera*>(Manager().Director()->Asset()->tracks[0]->clips[0].asset.get());
    ASSERT_NE(clip, nullptr);
    // The animation lasts 1 s, so at four times the speed one pass takes 1 / 4 = 0.25 s; the
    // setter writes that into the timeline clip's duration.
    clip->SetFrequence(4.0f);
    EXPECT_DOUBLE_EQ(Manager().Director()->Asset()->tracks[0]->clips[0].duration, 0.25) << "one pass of the animation";
}

} // namespace
} // namespace Testing
