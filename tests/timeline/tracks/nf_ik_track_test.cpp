/*
 * Plays small cut-scenes written as JSON and checks how an aim clip sets up the AimIK solver on
 * the hero and bends the bones towards a target. Play writes and starts the timeline, then finds
 * the hero and its head; each test advances the time with Update and measures the result with Aim
 * or on the solver. The target is either a node of another loaded model or a marker node that the
 * track owns and moves between two positions. Files have to be written before Play, since loading
 * reads them.
 */
#include "core/settings/setting_manager.h"
#include "core/utility/scene_utility.h"
#include "engine/animation/aim_ik.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "timeline/timeline_runtime_data.h"
#include "timeline/tracks/nf_ik_track.h"
#include "timeline/tracks/track_fixture.h"

#include <glm/geometric.hpp>

namespace Testing {
namespace {

/// How closely the head's up axis points at a world point: 1 when straight at it.
float Aim(const Engine::Node& head, const glm::vec3& point)
{
    const glm::vec3 up = glm::normalize(head.Rotation() * glm::vec3(0, 1, 0));
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees. A point at the head's own position has no direction and
    // cannot be measured.
    return glm::dot(up, glm::normalize(point - head.Position()));
}

/// The hero (model 5, instance 7) has a spine at height 1 and a head above it; a lamp (model 6, instance 9) has a
/// bulb to look at, at (0, 2, 4).
class NFIKTrackTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        folders->WriteResource("Model/Hero.prefab", R"({"name": "Hero", "children": [
            {"name": "Spine", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 1, 0]}]}]})");
        folders->WriteResource("Model/Prop.prefab", R"({"name": "Lamp", "children": [
            {"name": "Bulb", "position": [0, 2, 4]}]})");
    }

    void Play(const std::string& clips)
    {
        // The caller's text is spliced in as the elements of the clips array, so several clips
        // must be separated by commas. The single track is bound to model 5, instance 7, the hero
        // fetched below.
        folders->WriteResource("Timeline/Short.timeline", R"({"duration": 4, "tracks": [
            {"$type": "NFIKTrack", "name": "Look", "bindObjectType": "CustomeLoad", "bindAssetID": 5,
             "bindInstanceID": 7, "clips": [)" + clips + "]}]}");
        // A failing ASSERT returns from Play only; the calling test goes on with empty handles.
        ASSERT_TRUE(Manager().Load(kShort, false));
        ASSERT_TRUE(Manager().PlayCurrent());
        hero = Manager().GetAsset(kHeroModel, 7);
        ASSERT_TRUE(hero);
        head = GUtility::FindChild(hero, "Head", true);
        ASSERT_TRUE(head);
    }

    Engine::Handle<Engine::Node> Marker() const
    {
        const auto* data = Manager().CurrentRuntimeData();
        // Index 0 is enough because Play writes exactly one track. An empty handle stands both for
        // a track of another type and for a marker that is not there.
        const auto track = std::dynamic_pointer_cast<NFIKTrack>(data->TimelineAsset()->tracks[0]);
        return track != nullptr ? track->CubeForIK() : Engine::Handle<Engine::Node>();
    }

    Engine::Handle<Engine::Node> hero;
    Engine::Handle<Engine::Node> head;
};

// The spine is listed before its child, the head, with half the head's weight.
constexpr const char* kChain = R"("aimBoneName": "Head", "bindBoneDataList": [
    {"boneName": "Spine", "bindBoneWeight": 0.5}, {"boneName": "Head", "bindBoneWeight": 1}])";

TEST_F(NFIKTrackTest, TheChainTurnsTheHeadTowardsTheLookAtTarget)
{
    // The start at 0.05 leaves a moment after Play in which the pose is still untouched. The
    // upright head at height 2 then looks along y while the bulb lies along z, so Aim is near 0.
    Play(std::string(R"({"start": 0.05, "duration": 2, "asset": {"$type": "NFAimIKPlayableAsset", )") + kChain +
         R"(, "lookAtTargetData": {"bindAssetID": 6, "bindInstanceID": 9, "bindTransName": "Bulb"}}})");
    const auto bulb = GUtility::FindChild(Manager().GetAsset(kProp, 9), "Bulb", true);
    ASSERT_TRUE(bulb);
    EXPECT_LT(Aim(*head, bulb->Position()), 0.5f) << "upright before the clip plays";
    Manager().Update(0.1f);
    EXPECT_GT(Aim(*head, bulb->Position()), 0.999f);
    const auto spine = GUtility::FindChild(hero, "Spine", true);
    // This is the x part of a quaternion, not an angle: the bulb lies ahead in the y-z plane, so
    // the bend is about the x axis, and 0.05 corresponds to roughly 6 degrees.
    EXPECT_GT(std::fabs(spine->Rotation().x), 0.05f) << "the spine took its share of the bend";
    const auto solver = hero->GetComponent<Engine::AimIK>();
    ASSERT_TRUE(solver);
    EXPECT_EQ(solver->bones.size(), 2u);
    EXPECT_EQ(solver->Root(), hero);
    // The time is now 2.1, past the clip's end at 2.05 but well inside the timeline's 4 seconds,
    // so it is the clip's end that switches the solver off.
    Manager().Update(2.0f);
    EXPECT_FALSE(solver->Enabled()) << "switched off at the clip's end, and kept on the actor";
}

TEST_F(NFIKTrackTest, AnEmptyChainLeavesTheSkeletonAlone)
{
    Play(R"({"start": 0, "duration": 2, "asset": {"$type": "NFAimIKPlayableAsset", "aimBoneName": "Head",
        "lookAtTargetData": {"bindAssetID": 6, "bindInstanceID": 9, "bindTransName": "Bulb"}}})");
    Manager().Update(0.5f);
    const auto solver = hero->GetComponent<Engine::AimIK>();
    ASSERT_TRUE(solver);
    EXPECT_TRUE(solver->bones.empty());
    EXPECT_EQ(solver->aimTransform, head) << "only the aimed bone";
    // A w of 1 is the identity rotation: the head has not turned, although the solver has both a
    // target and an aimed bone.
    EXPECT_FLOAT_EQ(head->Rotation().w, 1.0f);
}

TEST_F(NFIKTrackTest, MissingBonesAreLoggedAndLeftEmpty)
{
    LogWatch::Current().Expect("无法获得对应的骨骼，名字是：Neck");
    LogWatch::Current().Expect("无法找到对应的骨骼，名字是：Tail");
    Play(R"({"start": 0, "duration": 1, "asset": {"$type": "NFAimIKPlayableAsset", "aimBoneName": "Neck",
        "bindBoneDataList": [{"boneName": "Tail"}]}})");
    Manager().Update(0.5f);
    const auto solver = hero->GetComponent<Engine::AimIK>();
    ASSERT_TRUE(solver);
    // The size has to be asserted before the entry is indexed, as an empty list would make the
    // next line invalid.
    ASSERT_EQ(solver->bones.size(), 1u) << "the missing bone is an empty entry";
    EXPECT_FALSE(solver->bones[0].node);
    EXPECT_FALSE(solver->aimTransform);
}

TEST_F(NFIKTrackTest, ARelativeTargetMovesFromStartToEndAndTheMarkerIsShared)
{
    const std::string relative = std::string(R"("$type": "NFAimIKPlayableAsset", )") + kChain +
                                 R"(, "isUseRelativeTarget": true, "relativeObjectStartPos": [0, 2, 4],
                                    "relativeObjectEndPos": [4, 2, 0])";
    // Both clips use the same positions and meet at 2 seconds, so the second one begins again at
    // the start position.
    Play(R"({"start": 0, "duration": 2, "asset": {)" + relative + R"(}}, {"start": 2, "duration": 1, "asset": {)" +
         relative + "}}");
    Manager().Update(0.01f);
    const auto marker = Marker();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->Parent(), hero);
    EXPECT_FALSE(marker->ActiveSelf()) << "hidden outside debug mode";
    EXPECT_EQ(hero->GetComponent<Engine::AimIK>()->target, marker);

    // The steps add to the 0.01 already played. At 1.0 the marker is halfway, (2, 2, 2); at 1.9999
    // its x is 4 * 1.9999 / 2 = 3.9998, within the tolerance. Reaching 2 exactly would enter the
    // second clip and put the marker back at its start.
    const struct {
        float step;
        glm::vec3 local;
    } cases[] = {{0.99f, {2, 2, 2}}, {0.9999f, {4, 2, 0}}};

    for (const auto& c : cases) {
        Manager().Update(c.step);
        EXPECT_NEAR(marker->LocalPosition().x, c.local.x, 1e-2f);
        EXPECT_NEAR(marker->LocalPosition().z, c.local.z, 1e-2f);
        EXPECT_GT(Aim(*head, marker->Position()), 0.999f) << "the head follows the marker";
    }
    Manager().Update(0.5f);
    EXPECT_EQ(Marker(), marker) << "the second clip reuses the track's marker";
}

TEST_F(NFIKTrackTest, InDebugModeTheMarkerIsRed)
{
    SettingManager::Instance().SetDebugMode(true);
    Play(R"({"start": 0, "duration": 2, "asset": {"$type": "NFAimIKPlayableAsset", "aimBoneName": "Head",
        "isUseRelativeTarget": true, "relativeObjectStartPos": [0, 1, 1], "relativeObjectEndPos": [0, 1, 1]}})");
    Manager().Update(0.1f);
    // Switched back before the first ASSERT of this test, which could return and leave the shared
    // setting on for later tests. The marker stays visible because no update follows.
    SettingManager::Instance().SetDebugMode(false);
    const auto marker = Marker();
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->ActiveSelf());
    const auto renderer = marker->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    const auto material = renderer->OwnMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetVector("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST_F(NFIKTrackTest, TearingTheCutSceneDownTakesTheMarker)
{
    Play(R"({"start": 0, "duration": 2, "asset": {"$type": "NFAimIKPlayableAsset", "aimBoneName": "Head",
        "isUseRelativeTarget": true}})");
    Manager().Update(0.1f);
    const auto marker = Marker();
    ASSERT_TRUE(marker);
    // The shared pointer is taken before Stop, so the track can still be asked for its marker once
    // the cut-scene has been torn down.
    const auto track = std::dynamic_pointer_cast<NFIKTrack>(Manager().CurrentRuntimeData()->TimelineAsset()->tracks[0]);
    Manager().Stop();
    EXPECT_FALSE(track->CubeForIK()) << "the track forgets it with the clip's playable";
    // Destruction is deferred, so a frame has to run before the handle turns empty.
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(marker) << "destroyed at the frame's end";
}

} // namespace
} // namespace Testing
