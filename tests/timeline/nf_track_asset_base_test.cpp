/*
 * Tests how a timeline track binds its target and prepares its clips, and with it the helpers
 * around it: clip bind targets, quaternion maths, the time control and the animation controller's
 * argument checks. Several tests run a table of cases through one object. Where bad input is meant
 * to be logged, the expected message is given to `LogWatch` before the call that logs it, and the
 * state afterwards is checked as well.
 */
#include "engine/animation/clip.h"
#include "engine/scene/prefab.h"
#include "engine/timeline/playable_director.h"
#include "timeline/common_resource_bind.h"
#include "timeline/nf_clip_bind_data.h"
#include "timeline/playable_with_time_control.h"
#include "timeline/timeline_components.h"
#include "timeline/timeline_fixture.h"
#include "timeline/timeline_utility.h"

namespace Testing {
namespace {

// gtest builds a new fixture for each test, so `track` starts without a binding every time.
class NFTrackAssetBaseTest : public TimelineTest {
protected:
    NFTrackAssetBase track;
};

TEST_F(NFTrackAssetBaseTest, BindingFollowsTheMarker)
{
    // Each marker below carries the same ids 5, 7 and 31. The table holds what the track must
    // report for each kind, with -1 for an id that this kind does not use: a map editor marker
    // gives up its instance id, a scene object its asset id.
    const struct {
        int markerType;
        TimelineBindTypeEnum bindType;
        int assetId, instanceId, mapEditorId;
    } cases[] = {
        {CommonResourceBind::kStandAlone, TimelineBindTypeEnum::CustomeLoad, 5, 7, -1},
        {CommonResourceBind::kMapEditor, TimelineBindTypeEnum::MapEditorObject, 5, -1, 31},
        {CommonResourceBind::kSceneObject, TimelineBindTypeEnum::SceneObject, -1, 7, -1},
        {CommonResourceBind::kScreen, TimelineBindTypeEnum::UIObject, 5, 7, -1},
    };

    for (const auto& c : cases) {
        // A new track per case, so that an id left from the case before cannot pass for a right
        // answer.
        NFTrackAssetBase bound;
        const auto target = Engine::Node::Create("Target");
        const auto marker = target->AddComponent<CommonResourceBind>();
        marker->m_bindType = c.markerType;
        marker->m_bindAssetID = 5;
        marker->m_bindInstanceID = 7;
        marker->m_mapEditorID = 31;
        bound.SetBindObject(target);
        EXPECT_EQ(bound.BindObject(), target) << c.markerType;
        EXPECT_EQ(bound.BindObjectType(), c.bindType) << c.markerType;
        EXPECT_EQ(bound.BindAssetID(), c.assetId) << c.markerType;
        EXPECT_EQ(bound.BindInstanceID(), c.instanceId) << c.markerType;
        EXPECT_EQ(bound.MapEditorID(), c.mapEditorId) << c.markerType;
    }
}

TEST_F(NFTrackAssetBaseTest, UnmarkedTargetIsRefusedAndNoneUnbinds)
{
    const auto marked = Engine::Node::Create("Marked");
    marked->AddComponent<CommonResourceBind>()->InitForStandAlongBind(5, 7);
    track.SetBindObject(marked);

    // A refused target must leave the old binding whole: the node and its instance id 7 are still
    // those of `marked`.
    LogWatch::Current().Expect("对象没有 CommonResourceBind 组件，请检查！");
    track.SetBindObject(Engine::Node::Create("Bare"));
    EXPECT_EQ(track.BindObject(), marked);
    EXPECT_EQ(track.BindInstanceID(), 7);

    // An unknown marker type is refused in the same way, and the message ends with that type, 9.
    LogWatch::Current().Expect("尝试初始化轨道信息绑定，但是类型出错了！类型是：9");
    const auto odd = Engine::Node::Create("Odd");
    odd->AddComponent<CommonResourceBind>()->m_bindType = 9;
    track.SetBindObject(odd);
    EXPECT_EQ(track.BindObject(), marked);

    // An empty handle is no error. It clears the node and sets both ids back to -1.
    track.SetBindObject(Engine::Handle<Engine::Node>());
    EXPECT_FALSE(track.BindObject());
    EXPECT_EQ(track.BindAssetID(), -1);
    EXPECT_EQ(track.BindInstanceID(), -1);
    EXPECT_EQ(track.BindObjectType(), TimelineBindTypeEnum::CustomeLoad) << "the kind stays";

    // The toggle does not bring back the earlier kind: from `CustomeLoad` it goes to `MainCamera`,
    // and the second call ends at `None`.
    track.ToggleCameraBind();
    EXPECT_EQ(track.BindObjectType(), TimelineBindTypeEnum::MainCamera);
    track.ToggleCameraBind();
    EXPECT_EQ(track.BindObjectType(), TimelineBindTypeEnum::None);
}

TEST_F(NFTrackAssetBaseTest, GraphBuildPreparesClipsWithLinearBlendsUnlessManual)
{
    auto asset = std::make_shared<Engine::TimelineAsset>();
    auto owned = std::make_shared<NFTrackAssetBase>();
    // Two clips that differ only in their blend mode. Both carry the same authored curve, which
    // rises to just 0.2, so the weights show whether it was used.
    for (const auto mode : {Engine::BlendCurveMode::Auto, Engine::BlendCurveMode::Manual}) {
        Engine::TimelineClip clip;
        clip.duration = 2.0;
        clip.blendIn = 1.0;
        clip.blendInCurveMode = mode;
        clip.mixInCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.2f);
        clip.asset = std::make_shared<CountingClip>();
        owned->clips.push_back(clip);
    }
    asset->tracks.push_back(owned);
    const auto node = Engine::Node::Create("Director");
    auto director = node->AddComponent<Engine::PlayableDirector>();
    director->SetAsset(asset);
    // Half a second into a blend of one second is its midpoint. The automatic clip must weigh 0.5,
    // and the manual one 0.1, the curve's value halfway from 0 to 0.2.
    director->SetTime(0.5);
    director->Evaluate();
    EXPECT_EQ(CountingClip::inits, 2);
    const auto* first = static_cast<const CountingClip*>(owned->clips[0].asset.get());
    EXPECT_EQ(first->GetOwnerTrack(), owned.get());
    // Compares addresses: the clip must point at the entry inside the track's own vector, not at a
    // copy of it.
    EXPECT_EQ(first->GetOwnerTimelineClip(), &owned->clips[0]);
    Engine::Playable* mixer = director->TrackMixer(owned.get());
    EXPECT_FLOAT_EQ(mixer->InputWeight(0), 0.5f) << "linear";
    EXPECT_FLOAT_EQ(mixer->InputWeight(1), 0.1f) << "the authored curve";
    auto* behaviour = mixer->Input(0)->GetBehaviour<CountingBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetOwnerClip(), first);
}

TEST_F(NFTrackAssetBaseTest, ClipBindTargetFindsTheNamedNodeInTheCutScenesModel)
{
    ASSERT_TRUE(TimeLineManager::Ins().Load(kStory, false));
    const auto hero = TimeLineManager::Ins().GetAsset(kHeroModel, 7);
    // The node sits two levels below the model and is switched off, so the search has to go deeper
    // than direct children and must not skip inactive nodes.
    const auto hand = Engine::Node::Create("Hand", Engine::Node::Create("Arm", hero));
    hand->SetActive(false);
    NFCommonClipBindTargetData bind;
    bind.SetBindAssetID(kHeroModel);
    bind.SetBindInstanceID(7);
    bind.SetBindTransName("Hand");
    bind.Init();
    EXPECT_EQ(bind.BindTarget(), hand);

    // A name that is not in the model is logged, and the target stays empty.
    LogWatch::Current().Expect("无法获得绑定对象，绑定对象名字是：Foot");
    NFCommonClipBindTargetData missing;
    missing.SetBindAssetID(kHeroModel);
    missing.SetBindInstanceID(7);
    missing.SetBindTransName("Foot");
    missing.Init();
    EXPECT_FALSE(missing.BindTarget());
}

TEST(TimelineUtility, NormalizesAndRefusesZero)
{
    // glm takes w first, so both operands are the identity. Their sum has w 2, scaling by 3 makes
    // it 6, and normalizing brings it back to 1.
    const glm::quat sum = TimelineUtility::AddQuaternions(glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(TimelineUtility::QuaternionMagnitude(sum), 2.0f);
    const glm::quat unit = TimelineUtility::NormalizeQuaternion(TimelineUtility::ScaleQuaternion(sum, 3.0f));
    EXPECT_FLOAT_EQ(unit.w, 1.0f);
    LogWatch::Current().Expect("Cannot normalize a quaternion with zero magnitude.", Engine::LogChannel::Warning);
    // Length zero cannot be divided by, so the result falls back to the identity, with exactly one
    // warning.
    const glm::quat identity = TimelineUtility::NormalizeQuaternion(glm::quat(0, 0, 0, 0));
    EXPECT_EQ(identity, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(LogWatch::Current().Count("Cannot normalize", Engine::LogChannel::Warning), 1);
}

TEST_F(NFTrackAssetBaseTest, TimeControlWrapsTimesIntoTheClip)
{
    auto clip = std::make_shared<Engine::Clip>();
    clip->length = 1.0f;
    const auto node = Engine::Node::Create("Posed");
    auto control = node->AddComponent<PlayableWithTimeControl>();
    control->Init(clip);
    control->Play();

    // The clip is 1 s long. Its very end stays 1 instead of wrapping to 0, 2.5 shows 0.5, and a
    // negative time shows 0. 1000 shows 900, which is 100 lengths less and still outside the clip,
    // so callers cannot count on a large time being wrapped all the way.
    const struct {
        float current, shown;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {2.5f, 0.5f}, {1000.0f, 900.0f}, {-3.0f, 0.0f}};

    for (const auto& c : cases) {
        control->CurrentTime = c.current;
        EXPECT_FLOAT_EQ(control->PoseTime(), c.shown) << c.current;
    }
    control->Stop();
    EXPECT_FALSE(control->IsPlay());

    LogWatch::Current().Expect("错误，片段的长度有问题！");
    // A clip whose length was not set: the error is logged and the time passes through unchanged.
    control->Init(std::make_shared<Engine::Clip>());
    control->Play();
    control->CurrentTime = 5.0f;
    EXPECT_FLOAT_EQ(control->PoseTime(), 5.0f) << "no length to wrap by";
    // Nothing is checked after this call; it has to get through a clip without length or channels.
    control->ApplyPose();
}

TEST_F(NFTrackAssetBaseTest, TimeControlTakesItsClipFromTheFile)
{
    std::string error;
    // The clip moves "Arm" along x from 0 to 2 within 1 s, and the stored time of 2.5 lies beyond
    // its end. At the wrapped time the arm is halfway, at x 1.
    const auto prefab = Engine::Prefab::FromJson(R"({"name": "Posed", "children": [{"name": "Arm"}],
        "components": [{"type": "PlayableWithTimeControl", "currentTime": 2.5, "targetAnimationClip":
            {"name": "raise", "length": 1, "channels": [{"path": "Arm", "property": "Position",
             "interpolation": "Linear", "components": 3, "times": [0, 1], "values": [0, 0, 0, 2, 0, 0]}]}}]})",
                                                 "posed.json", nullptr, &error);
    ASSERT_NE(prefab, nullptr) << error;
    const Engine::Handle<Engine::Node> posed = prefab->Instantiate();
    const auto control = posed->GetComponent<PlayableWithTimeControl>();
    ASSERT_TRUE(control);
    ASSERT_NE(control->TargetAnimationClip, nullptr);
    EXPECT_EQ(control->TargetAnimationClip->name, "raise");

    // Without an argument, `Init` works with the clip that was read from the file.
    control->Init();
    control->Play();
    ASSERT_TRUE(control->IsPlay());
    control->ApplyPose();
    EXPECT_FLOAT_EQ(posed->Find("Arm")->LocalPosition().x, 1.0f) << "2.5 s into a 1 s clip shows 0.5 s";
}

TEST(NFTimelineAnimationController, ChecksTheWindowItIsAskedToPlay)
{
    // The two checks are independent. A start below 0 or after the end counts as bad arguments, an
    // end beyond the clip as a bad end. The last case, 4 to 3 in a clip of 2, breaks both rules
    // and must log both messages.
    const struct {
        float start, end, clip;
        int badArguments, badEnd;
    } cases[] = {{0.0f, 1.0f, 2.0f, 0, 0},
                 {-0.1f, 1.0f, 2.0f, 1, 0},
                 {1.5f, 1.0f, 2.0f, 1, 0},
                 {0.0f, 3.0f, 2.0f, 0, 1},
                 {4.0f, 3.0f, 2.0f, 1, 1}};

    NFTimelineAnimationController controller;
    LogWatch::Current().Expect("参数错误，请输入正确的参数");
    LogWatch::Current().Expect("结束时间参数无效，请检查！");
    for (const auto& c : cases) {
        // The counts run on through the whole test, so each case compares them with their values
        // just before its call.
        const int arguments = LogWatch::Current().Count("参数错误");
        const int ends = LogWatch::Current().Count("结束时间参数无效");
        controller.StartPlayWithInterception(c.start, c.end, c.clip);
        EXPECT_EQ(LogWatch::Current().Count("参数错误") - arguments, c.badArguments) << c.start << "-" << c.end;
        EXPECT_EQ(LogWatch::Current().Count("结束时间参数无效") - ends, c.badEnd) << c.start << "-" << c.end;
    }
}

} // namespace
} // namespace Testing
