/*
 * Seeks a director to chosen times and checks what control clips do to the bound actor: its
 * visibility, the weight of its eye shape and the pausing of its blinking. Clips are added to the
 * fixture's track, and Show then moves the timeline to a time, so what lies between two shown
 * times is not played. The part-binding clip is tested by itself, without a director. The last
 * test goes through a timeline file and the manager instead, because there the object is found by
 * a name in the file.
 */
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/nf_control_track.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

class NFControlTrackTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        actor = Engine::Node::Create("Actor");
        track = AddTrack<NFControlTrack>();
        Bind(*track, actor);
    }

    /// A child "Face" whose mesh has two blend shapes, the eye at index 0.
    Engine::Handle<Engine::SkinnedMeshRenderer> AddFace()
    {
        const auto face = Engine::Node::Create("Face");
        face->SetParent(actor);
        // One vertex is enough, since the tests read weights and not positions; each shape has one
        // delta for it. The second shape is there to show that the eye clip leaves it alone.
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->positions = {{0, 0, 0}};
        mesh->blendShapes = {{"EYE_blk", {{0, 1, 0}}, {}}, {"MTH_a", {{1, 0, 0}}, {}}};
        const auto renderer = face->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        return renderer;
    }

    /// The automatic blinking; it has no face of its own here, so only its enabled flag matters.
    Engine::Handle<BlendShapeEyeCtrl> AddEyeBlink() { return actor->AddComponent<BlendShapeEyeCtrl>(); }

    Engine::Handle<Engine::Node> actor;
    std::shared_ptr<NFControlTrack> track;
};

TEST_F(NFControlTrackTest, VisibilityHoldsDuringTheClipAndFlipsAfter)
{
    const struct {
        bool reverse;
        bool during;
        bool after;
    } cases[] = {{false, true, false}, {true, false, true}};

    // The asset object is reused, so each round empties its tracks and takes it away from the
    // director before a new track is bound; nothing of the previous round's clip is left to act on
    // the actor.
    for (const auto& c : cases) {
        asset->tracks.clear();
        director->SetAsset(nullptr);
        track = AddTrack<NFControlTrack>();
        Bind(*track, actor);
        AddClip<NFVisibleControl>(*track, 1, 1)->mIsReverse = c.reverse;
        // The actor is put into the opposite state before the clip is shown, so a clip that wrote
        // nothing would fail the check. No such step is needed before 2.5 s, because the state
        // after the clip already differs from the one during it.
        actor->SetActive(!c.during);
        Show(1.5);
        EXPECT_EQ(actor->ActiveSelf(), c.during) << "reverse " << c.reverse;
        actor->SetActive(!c.during);
        Show(1.75);
        EXPECT_EQ(actor->ActiveSelf(), c.during) << "each frame sets it again, reverse " << c.reverse;
        Show(2.5);
        EXPECT_EQ(actor->ActiveSelf(), c.after) << "reverse " << c.reverse;
    }
}

TEST_F(NFControlTrackTest, EyeClipClosesTheEyeOverItsLengthWithTheBlinkingOff)
{
    const auto face = AddFace();
    const auto blink = AddEyeBlink();
    auto eye = AddClip<NFControlForEyeBlink>(*track, 1, 0.4);
    eye->mEyeStartValue = 0.0f;
    eye->mEyeEndValue = 1.0f;

    // The weight is the eye value times 100, and the value runs from 0 to 1 over the clip's 0.4 s:
    // at 1.1 s a quarter has passed, so 25.
    const struct {
        double time;
        float weight;
    } cases[] = {{1.0, 0.0f}, {1.1, 25.0f}, {1.2, 50.0f}, {1.3, 75.0f}};

    for (const auto& c : cases) {
        Show(c.time);
        EXPECT_NEAR(face->BlendShapeWeight(0), c.weight, 1e-3f) << "at " << c.time;
        EXPECT_FALSE(blink->Enabled()) << "the clip holds the eye at " << c.time;
    }
    EXPECT_FLOAT_EQ(face->BlendShapeWeight(1), 0.0f) << "only the eye shape is written";
    // The seek jumps from 1.3 s over the clip's end at 1.4 s, so a weight of 100 is never written
    // and 75 remains.
    Show(2.0);
    EXPECT_TRUE(blink->Enabled()) << "the blinking has the eye back";
    EXPECT_NEAR(face->BlendShapeWeight(0), 75.0f, 1e-3f) << "the last weight stays until the blinking writes";
}

TEST_F(NFControlTrackTest, EyeClipWithoutAFaceStillPausesTheBlinking)
{
    const auto blink = AddEyeBlink();
    AddClip<NFControlForEyeBlink>(*track, 0, 1)->mEyeEndValue = 1.0f;
    // The clip covers 0 s to 1 s, so this time lies inside it and 1.5 s after it. With no mesh to
    // write to, the pause has to work independently of finding a face.
    Show(0.5);
    EXPECT_FALSE(blink->Enabled());
    Show(1.5);
    EXPECT_TRUE(blink->Enabled());
}

TEST_F(NFControlTrackTest, BindPartClipKeepsTheIdsOfMarkedObjectsOnly)
{
    NFControlForBindPart clip;
    const auto plain = Engine::Node::Create("Plain");
    LogWatch::Current().Expect("绑定的对象没有 CommonResourceBind 组件");
    clip.SetBindTargetSceneNode(plain);
    EXPECT_FALSE(clip.BindTargetSceneNode());
    EXPECT_EQ(clip.BindTargetInstanceID(), 0);

    const auto marked = Engine::Node::Create("Marked");
    // The marker supplies the two ids that the clip copies, asset id first and instance id second.
    // The unmarked node above was refused whole, leaving no target and instance id 0.
    marked->AddComponent<CommonResourceBind>()->InitForStandAlongBind(kHeroModel, 12);
    clip.SetBindTargetSceneNode(marked);
    EXPECT_EQ(clip.BindTargetSceneNode(), marked);
    EXPECT_EQ(clip.BindTargetAssetID(), kHeroModel);
    EXPECT_EQ(clip.BindTargetInstanceID(), 12);
    clip.SetBindTargetSceneNode({});
    EXPECT_FALSE(clip.BindTargetSceneNode());
    EXPECT_EQ(clip.BindTargetInstanceID(), 12) << "clearing keeps the ids";
}

TEST_F(NFControlTrackTest, ControlClipFromAFileKeepsItsSourceActiveForItsLength)
{
    folders->WriteResource("Timeline/Short.timeline", R"({"duration": 3, "tracks": [
        {"$type": "NFControlTrack", "name": "Props", "clips": [
            {"start": 1, "duration": 1, "asset": {"$type": "NFControl", "sourceObject": "Lamp"}}]}
    ]})");
    const auto lamp = Engine::Node::Create("Lamp");
    // Starts inactive so that both the switch to active and the return to this state can be seen.
    lamp->SetActive(false);
    ASSERT_TRUE(Manager().Load(kShort, false));
    // The file knows its object only as "Lamp", so the node is supplied under that key after the
    // load. The graph is then rebuilt before playing, so that it is made with the node known.
    Manager().SetRefrenceTarget("Lamp", lamp);
    Manager().Director()->RebuildGraph();
    ASSERT_TRUE(Manager().PlayCurrent());
    Manager().Update(1.5f);
    EXPECT_TRUE(lamp->ActiveSelf());
    Manager().Update(1.0f);
    EXPECT_FALSE(lamp->ActiveSelf()) << "reverted to its own state after the clip";
}

} // namespace
} // namespace Testing
