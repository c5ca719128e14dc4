/*
 * Exercises particle clips on a timeline track: when the effect shows, which random seed its
 * systems take, how far the preview simulates, and how systems are bound to nodes of a model. The
 * first fixture builds a two-system effect in memory and moves through time with Show. The second
 * writes prefabs and a timeline as JSON resources and loads them through the manager. The last
 * test works on the clip assets directly, without a director. Expected log messages are registered
 * before the call that logs them.
 */
#include "engine/base/clock.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "timeline/tracks/nf_particle_control_track.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

class NFParticleControlTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        effect = Engine::Node::Create("Sparks");
        core = effect->AddComponent<Engine::ParticleSystem>();
        const auto trail = Engine::Node::Create("Trail", effect);
        tail = trail->AddComponent<Engine::ParticleSystem>();
        // An inactive child lets the tests check that systems on hidden nodes are seeded and
        // switched on as well.
        trail->SetActive(false);
        // A playing system keeps its seed, so the system is stopped and cleared here to leave it
        // ready for the clip's seed.
        core->Stop(true, true);
        track = AddTrack<NFParticleControlTrack>();
        Bind(*track, effect);
    }

    Engine::Handle<Engine::Node> effect;
    Engine::Handle<Engine::ParticleSystem> core;
    Engine::Handle<Engine::ParticleSystem> tail;
    std::shared_ptr<NFParticleControlTrack> track;
};

TEST_F(NFParticleControlTest, TheEffectIsShownWithTheClipsSeedWhileTheClipPlays)
{
    // The clip covers 1 s to 3 s, so 0.5 lies before it, 1.5 inside it and 3.5 after it.
    auto clip = AddClip<NFParticleControl>(*track, 1, 2);
    clip->SetParticleRandomSeed(1234);

    // The seeds are already in place before the clip starts, so seeding does not wait for the clip
    // to become active.
    Show(0.5);
    EXPECT_EQ(core->RandomSeed(), 1234u) << "a system not yet playing takes the clip's seed";
    EXPECT_EQ(tail->RandomSeed(), 1234u) << "inactive systems too";
    EXPECT_FALSE(effect->ActiveSelf()) << "outside its clip the effect is hidden";

    LogWatch::Current().Expect("设置特效为显示！");
    Show(1.5);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(tail->GetNode().ActiveSelf()) << "a hidden system of the effect is shown";
    Show(3.5);
    EXPECT_FALSE(effect->ActiveSelf());

    // The effect is hidden at 3.5 s, so the stop has to undo the hiding and not just end playback.
    director->Stop();
    EXPECT_TRUE(effect->ActiveSelf()) << "when the cut-scene stops the effect gets back its own state";
}

TEST_F(NFParticleControlTest, SeedsAreNeverZero)
{
    // A clip draws its seed at random, so one clip could miss a wrong bound; fifty fresh ones
    // sample the range.
    for (int i = 0; i < 50; ++i) {
        NFParticleControl clip;
        EXPECT_GE(clip.ParticleRandomSeed(), 1u);
        EXPECT_LE(clip.ParticleRandomSeed(), 9999u);
        clip.SetParticleRandomSeed(0);
        EXPECT_GE(clip.ParticleRandomSeed(), 1u) << "a stored seed of 0 draws one";
    }
    NFParticleControlBehaviour behaviour;
    // The behaviour turns a seed of 0 into the fixed value 1, where the clip draws a random one.
    behaviour.Initialize(core, 0);
    EXPECT_EQ(behaviour.RandomSeed(), 1u);
    EXPECT_EQ(core->RandomSeed(), 1u);

    // Playing is the only difference from the call above: the stopped system took the seed, this
    // one ignores 77.
    core->Play();
    behaviour.Initialize(core, 77);
    EXPECT_EQ(core->RandomSeed(), 1u) << "a playing system keeps its seed";
}

TEST_F(NFParticleControlTest, AnEffectWithoutParticleSystemsGivesNoPlayable)
{
    const auto empty = Engine::Node::Create("Empty");
    auto other = AddTrack<NFParticleControlTrack>();
    Bind(*other, empty);
    AddClip<NFParticleControl>(*other, 0, 1);
    // This second track is never bound. It has its own message, apart from the one for a bound
    // node that holds no particle system.
    AddClip<NFParticleControl>(*AddTrack<NFParticleControlTrack>(), 0, 1);
    LogWatch::Current().Expect("特效：Empty 没有粒子系统");
    LogWatch::Current().Expect("轨道绑定物体为空，请检查！");
    Show(0.5);
    EXPECT_TRUE(empty->ActiveSelf()) << "an effect without a playable is left as it is";
}

TEST_F(NFParticleControlTest, ThePreviewSimulatesOnlyWhatTheTimeNeeds)
{
    NFParticleControlBehaviour behaviour;
    behaviour.Initialize(core, 5);
    // The record takes the behaviour's address, so the behaviour is declared first and outlives
    // it.
    NFTimelineUpdateDataForClip record(&behaviour);
    core->Stop(true, true);

    // Each step: the played time asked for, and the system's time after it.
    const struct {
        float played;
        float shown;
    } steps[] = {
        {0.1f, 0.1f},   // a short step forward
        {0.25f, 0.25f}, // a longer one, in fixed steps
        {0.1f, 0.1f},   // back: simulated again from a restart
        {0.102f, 0.1f}, // less than 1/240 s: skipped
        {1.0f, 1.0f},   // more than 0.2 s ahead: from a restart, the last 2/3 s in fixed steps
    };

    // The steps share one system and must run in this order, since each case depends on where the
    // last one left the time. For example, 0.102 is only 0.002 s past the 0.1 before it, under
    // 1/240 s (about 0.0042), so the time stays at 0.1; 1.0 is then 0.9 s ahead.
    for (const auto& step : steps) {
        record.SetPlayedTime(step.played);
        behaviour.CustomProcess(record);
        EXPECT_NEAR(core->Time(), step.shown, 1e-4f) << "asked for " << step.played;
        EXPECT_FALSE(core->IsPlaying()) << "the preview leaves the system paused";
    }

    core->loop = false;
    // The table ended at 1.0, so asking for 0.5 is also a step back in time.
    record.SetPlayedTime(0.5f);
    behaviour.CustomProcess(record);
    EXPECT_NEAR(core->Time(), 0.5f, 1e-4f) << "a system that does not loop is simulated from its start";
}

/// A cut-scene whose effect (asset 6) is copied onto the hero's left hand (asset 5, instance 7) and emits from
/// the hero's body.
class NFParticleBindTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        // HandL is a bare node to hang copies on, while Body carries the skinned mesh that can
        // serve as an emission surface.
        folders->WriteResource("Model/Hero.prefab", R"({"name": "Hero", "children": [
            {"name": "HandL"}, {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]})");
        // The root holds no particle system itself; the one system sits on the child Burst, which
        // the bind entries look up by name.
        folders->WriteResource("Model/Prop.prefab", R"({"name": "Sparks", "children": [
            {"name": "Burst", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})");
    }

    // Makes a JSON string literal of the text by escaping its quotes and dropping line breaks, so
    // [{"a": 1}] becomes "[{\"a\": 1}]". Backslashes are copied as they are, so the text passed in
    // must hold none.
    static std::string Quoted(std::string_view text)
    {
        std::string quoted = "\"";
        for (const char c : text) {
            if (c == '"') {
                quoted += "\\\"";
            } else if (c != '\n') {
                quoted += c;
            }
        }
        return quoted + "\"";
    }

    // The bind list is JSON stored as a string inside the clip's JSON, which is why it goes
    // through Quoted. The Hero track has no clips; it brings in the model instance that the clip's
    // bindModel ids 5 and 7 refer to.
    void Write(std::string_view clipType, std::string_view binds)
    {
        folders->WriteResource("Timeline/Story.timeline", R"({"tracks": [
            {"$type": "NFTrackAssetBase", "name": "Hero", "bindObjectType": "CustomeLoad", "bindAssetID": 5,
             "bindInstanceID": 7},
            {"$type": "NFParticleControlTrack", "name": "Sparks", "bindObjectType": "CustomeLoad", "bindAssetID": 6,
             "bindInstanceID": 8, "clips": [{"start": 1, "duration": 2, "asset": {"$type": ")" +
                                                              std::string(clipType) +
                                                              R"(", "particleRandomSeed": 42,
                 "bindModelAssetID": 5, "bindModelInstanceID": 7, "dataSaveString": )" +
                                                              Quoted(binds) + "}}]}], \"duration\": 4}");
    }
};

TEST_F(NFParticleBindTest, BoxCopiesSitOnTheModelNodesWithTheirShapesAndShowWithTheClip)
{
    // The second entry names a model node that the hero lacks, and the load still has to succeed.
    // BoxType 5 is expected back as the Box shape.
    Write("NFParticleControlWithBoxBind", R"([
        {"BindParticleNodeName": "", "BindModelNodeName": "HandL", "ComponentDataList": [{"ComponentName": "Burst",
         "PositionValue": {"x": 0, "y": 1, "z": 0}, "RotationValue": {"x": 0, "y": 90, "z": 0},
         "ScaleValue": {"x": 2, "y": 2, "z": 2}, "BoxThickness": {"x": 0, "y": 0, "z": 0}, "BoxType": 5}]},
        {"BindModelNodeName": "Tail"}])");
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    const auto sparks = Manager().GetAsset(kProp, 8);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(sparks);
    EXPECT_FALSE(sparks->ActiveSelf()) << "only the copies are shown";

    const auto hand = hero->Find("HandL");
    // Stops the test when there is no copy, because front() below needs a child.
    ASSERT_EQ(hand->ChildCount(), 1u);
    const auto copy = hand->Children().front();
    ASSERT_TRUE(copy->Find("Burst"));
    const auto burst = copy->Find("Burst")->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(burst->shape, Engine::ParticleShape::Box);
    EXPECT_EQ(burst->shapePosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(burst->shapeRotation, glm::vec3(0, 90, 0));
    EXPECT_EQ(burst->shapeScale, glm::vec3(2));
    EXPECT_EQ(burst->RandomSeed(), 42u);

    // The clip runs from 1 s to 3 s; the bound effect stays hidden even inside it, where only its
    // copy shows.
    Manager().SetTime(1.5f);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(sparks->ActiveSelf());
    Manager().SetTime(3.5f);
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(NFParticleBindTest, NamedSystemsEmitFromTheSkinnedMeshOfTheModelNode)
{
    // The prefab has no Smoke node, so the second entry causes the logged error while the first
    // must still be bound.
    Write("NFParticleControlWithSkinnedMesh", R"([{"BindParticleNodeName": "Burst", "BindModelNodeName": "Body"},
        {"BindParticleNodeName": "Smoke", "BindModelNodeName": "Body"}])");
    LogWatch::Current().Expect("错误，没有 ParticleSystem 组件！");
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    const auto sparks = Manager().GetAsset(kProp, 8);
    const auto burst = sparks->Find("Burst")->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(burst->shapeSurface, hero->Find("Body"));
}

TEST(NFParticleBindListTest, TheBindTextRoundTripsAndTheListGrowsByItsOwnEntries)
{
    // No fixture runs for a plain TEST, so the types are registered here before any clip is made.
    EnsureTypesRegistered();
    NFParticleControlWithBoxBind box;
    box.OnBindCountChange(2);
    ASSERT_EQ(box.BindDataCount(), 2);
    auto* first = dynamic_cast<NFParticleControlBindDataForBox*>(box.GetBindDataByIndex(0).get());
    ASSERT_NE(first, nullptr) << "a box clip grows by box entries";
    first->mBindModelNodeName = "Hand";
    NFParticleControlComponentDataForBox data;
    // The scale is left unset, so the later check for 1 on each axis covers a default passing
    // through the text.
    data.ComponentName = "Burst";
    data.mRotationValue = {10, 20, 30};
    data.BoxType = Engine::ParticleShape::Sphere;
    first->ComponentDataList.push_back(data);

    NFParticleControlWithBoxBind copy;
    // OnBeforeSerialize writes the entries out as text and SetDataSaveString builds them again
    // from it. The untouched second entry must survive too, or the count would fall to 1.
    copy.SetDataSaveString(box.OnBeforeSerialize());
    ASSERT_EQ(copy.BindDataCount(), 2);
    const auto* read = dynamic_cast<const NFParticleControlBindDataForBox*>(copy.GetBindDataByIndex(0).get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mBindModelNodeName, "Hand");
    ASSERT_EQ(read->ComponentDataList.size(), 1u);
    EXPECT_EQ(read->ComponentDataList[0].ComponentName, "Burst");
    EXPECT_EQ(read->ComponentDataList[0].mRotationValue, glm::vec3(10, 20, 30));
    EXPECT_EQ(read->ComponentDataList[0].mScaleValue, glm::vec3(1));
    EXPECT_EQ(read->ComponentDataList[0].BoxType, Engine::ParticleShape::Sphere);
    // An index just past the end gives null, so callers have to check the result before using it.
    EXPECT_EQ(copy.GetBindDataByIndex(2), nullptr);

    copy.OnBindCountChange(1);
    EXPECT_EQ(copy.BindDataCount(), 1);
    EXPECT_EQ(copy.GetBindDataByIndex(0)->mBindModelNodeName, "Hand") << "shrinking drops from the end";
    copy.SetDataSaveString("");
    EXPECT_EQ(copy.BindDataCount(), 0);

    // Choosing the clip's model takes the ids of its marker.
    Engine::World::Reset();
    const auto model = Engine::Node::Create("Hero");
    model->AddComponent<CommonResourceBind>()->InitForStandAlongBind(5, 7);
    copy.SetClipBindObject(model);
    EXPECT_EQ(copy.BindModelAsseID(), 5);
    EXPECT_EQ(copy.BindModelInstanceID(), 7);
    LogWatch::Current().Expect("选择绑定的对象没有CommonResourceBind组件，请从剧情资源窗口加载资源！");
    copy.SetClipBindObject(Engine::Node::Create("Plain"));
    EXPECT_EQ(copy.BindModelInstanceID(), 7) << "a node without a marker leaves the ids";
    // An empty handle clears both ids to -1, unlike a node without a marker, which leaves them
    // alone.
    copy.SetClipBindObject({});
    EXPECT_EQ(copy.BindModelAsseID(), -1);
    EXPECT_EQ(copy.BindModelInstanceID(), -1);
    // There is no TearDown here, so the nodes made above are removed by hand before the next test.
    Engine::World::Reset();

    NFParticleControlWithSkinnedMesh skinned;
    skinned.OnBindCountChange(1);
    EXPECT_NE(dynamic_cast<NFParticleControlBindDataForSkinnedMeshRender*>(skinned.GetBindDataByIndex(0).get()),
              nullptr);
}

} // namespace
} // namespace Testing
