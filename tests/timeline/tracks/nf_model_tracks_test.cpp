/*
 * Checks the clips that act on a model: holding a prop on another model's node, dissolving, fading
 * and swapping materials, together with the record that picks an animator's clip. The binding
 * tests load a whole cut-scene from JSON and move its time; the effect tests place clips on a
 * track bound to a two-part model and read the values back from its materials. Many checks depend
 * on the order of the times shown, because a clip acts on being entered and left as well as on
 * each frame. Expected log messages are registered before the step that causes them.
 */
#include "actor/actor_dissolve_effect.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "timeline/tracks/nf_model_tracks.h"
#include "timeline/tracks/nf_node_bind_records.h"
#include "timeline/tracks/track_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace Testing {
namespace {

// Builds a child node with a quad and one material created for it alone, so a value read from one
// renderer cannot come from another. The effect fixture passes the toon shader instead of the
// default.
Engine::Handle<Engine::MeshRenderer> AddBody(Engine::Handle<Engine::Node> parent, std::string name,
                                             std::string_view shader = "Skyvault/Unlit")
{
    const auto node = Engine::Node::Create(std::move(name), parent);
    node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Quad();
    const auto renderer = node->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(EffectShaders::Load(shader)));
    return renderer;
}

/// A cut-scene whose prop (asset 6, instance 8) is held by the hero's hand (asset 5, instance 7) in two clips:
/// 1-3 s sitting on the hand, 4-6 s with offsets.
class NFModelBindTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        folders->WriteResource("Model/Hero.prefab",
                               R"({"name": "Hero", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]})");
        // The counter lets the tests see the shadow event, which nothing on the prop itself shows.
        EventManager::Instance().AddEventListener(
            EventDefine::OnActorShadowActiveChange,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++shadowChanges; }));
    }

    void Write(std::string_view nodeName)
    {
        // The node name goes into the first clip only; the second has neither IDs nor a node name,
        // which makes it the clip without a target. The prop's track is bound to asset 6, instance
        // 8, and its first clip points at the hero's 5 and 7.
        folders->WriteResource("Timeline/Story.timeline", R"({"tracks": [
            {"$type": "NFTrackAssetBase", "name": "Hero", "bindObjectType": "CustomeLoad", "bindAssetID": 5,
             "bindInstanceID": 7},
            {"$type": "NFModelBindTrack", "name": "Prop", "bindObjectType": "CustomeLoad", "bindAssetID": 6,
             "bindInstanceID": 8, "clips": [
                {"start": 1, "duration": 2, "asset": {"$type": "NFModelBind", "bindAssetID": 5, "bindInstanceID": 7,
                 "bindNodeName": ")" + std::string(nodeName) +
                                                              R"("}},
                {"start": 4, "duration": 2, "asset": {"$type": "NFModelBind", "needApplyTransformChange": true,
                 "positionOffset": [0, 0.5, 0], "rotationOffset": [0, 90, 0], "scaleOffset": [2, 2, 2]}}]}
        ], "duration": 7})");
    }

    int shadowChanges = 0;
};

TEST_F(NFModelBindTest, ThePropIsHiddenUntilItsClipThenSitsOnTheHand)
{
    Write("Hand");
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto hero = Manager().GetAsset(kHeroModel, 7);
    const auto prop = Manager().GetAsset(kProp, 8);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(prop);
    EXPECT_FALSE(prop->ActiveSelf()) << "the prop waits hidden for its clip";

    // Moved away first, so that the zero position checked below proves the clip placed the prop
    // and did not merely find it there.
    prop->SetLocalPosition({3, 0, 0});
    Manager().SetTime(1.5f);
    EXPECT_TRUE(prop->ActiveSelf());
    EXPECT_EQ(prop->Parent(), hero->Find("Arm/Hand"));
    EXPECT_EQ(prop->LocalPosition(), glm::vec3(0.0f)) << "without offsets it sits exactly on the node";
    EXPECT_EQ(prop->LocalScale(), glm::vec3(1.0f));

    Manager().SetTime(3.5f);
    EXPECT_FALSE(prop->ActiveSelf()) << "the prop is hidden when its clip ends";
    // One event for the whole run so far, although the prop was hidden at load, shown at 1.5 and
    // hidden again. The second clip brings the total to 2 in the same way.
    EXPECT_EQ(shadowChanges, 1);
    EXPECT_EQ(prop->Parent(), hero->Find("Arm/Hand")) << "it stays under the node";

    // A clip without a target still shows the prop and places it by its offsets relative to its parent.
    Manager().SetTime(4.5f);
    EXPECT_TRUE(prop->ActiveSelf());
    EXPECT_NEAR(prop->LocalPosition().y, 0.5f, 1e-6f);
    EXPECT_EQ(prop->LocalScale(), glm::vec3(2.0f));
    // A quarter turn about y carries the z axis onto the x axis, so checking x near 1 also fixes
    // the direction of the turn.
    const glm::vec3 forward = prop->LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "turned 90 degrees about y";
    Manager().SetTime(6.5f);
    EXPECT_FALSE(prop->ActiveSelf());
    EXPECT_EQ(shadowChanges, 2);
}

TEST_F(NFModelBindTest, ANodeThatIsNotThereLeavesThePropShownAndUnattached)
{
    Write("Foot");
    LogWatch::Current().Expect("无法找到绑定节点，节点名字是: Foot");
    ASSERT_TRUE(Manager().Load(kStory, false));
    const auto prop = Manager().GetAsset(kProp, 8);
    ASSERT_TRUE(prop);
    EXPECT_TRUE(prop->ActiveSelf()) << "a clip that found no node does not hide the prop";
    // Taken after loading and compared inside the clip's time, so the check covers the moment at
    // which the prop would otherwise be attached.
    const auto parent = prop->Parent();
    Manager().SetTime(1.5f);
    EXPECT_EQ(prop->Parent(), parent) << "with no node the prop stays where it was";
}

TEST_F(NFModelBindTest, WritingATargetTakesTheIdsOfItsMarker)
{
    NFModelBind clip;
    const auto marked = Engine::Node::Create("Marked");
    marked->AddComponent<CommonResourceBind>()->InitForStandAlongBind(5, 9);
    // Given a value so that the last check can show that clearing the target empties the node name
    // too.
    clip.mBindNodeName = "Hand";
    clip.SetBindTarget(marked);
    EXPECT_EQ(clip.BindAssetID(), 5);
    EXPECT_EQ(clip.BindInstanceID(), 9);

    LogWatch::Current().Expect("绑定的对象没有 CommonResourceBind 组件，请重新选择对象！");
    clip.SetBindTarget(Engine::Node::Create("Plain"));
    EXPECT_EQ(clip.BindTarget(), marked) << "an object without a marker is refused";

    // An empty handle is a valid way to clear the binding, unlike a node without a marker: both
    // IDs go to -1 instead of keeping 5 and 9.
    clip.SetBindTarget({});
    EXPECT_FALSE(clip.BindTarget());
    EXPECT_EQ(clip.BindAssetID(), -1);
    EXPECT_EQ(clip.BindInstanceID(), -1);
    EXPECT_TRUE(clip.BindNodeName().empty());
}

// Supplies a model with two renderers, so that tests can tell an effect on the whole model from
// one on a single part, and a track already bound to it.
class NFModelEffectTrackTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        model = Engine::Node::Create("Model");
        body = AddBody(model, "Body", EffectShaders::kToonV2);
        cape = AddBody(model, "Cape", EffectShaders::kToonV2);
        track = AddTrack<NFModelEffectTrack>();
        Bind(*track, model);
    }

    void TearDown() override
    {
        // Dispose is static, so what it releases does not belong to the fixture and has to be
        // cleared between tests; it runs before the base class tears down.
        ActorDissolveEffect::Dispose();
        TrackTest::TearDown();
    }

    static float Value(Engine::MeshRenderer& renderer, std::string_view property)
    {
        // Reads the first material the renderer wears at this moment. Each body here has exactly
        // one; an empty list would make front() invalid.
        return renderer.Materials().front()->GetFloat(property);
    }

    Engine::Handle<Engine::Node> model;
    Engine::Handle<Engine::MeshRenderer> body;
    Engine::Handle<Engine::MeshRenderer> cape;
    std::shared_ptr<NFModelEffectTrack> track;
};

TEST_F(NFModelEffectTrackTest, ADissolveRunsOverItsEffectTimeAndHidesTheModelAtTheEnd)
{
    auto slow = AddClip<NFModelDissolve>(*track, 0, 3);
    slow->mEffectDuration = 2.0f;
    slow->DissvoleLineWidth = 0.05f;
    // An effect time of zero must give the finished value at once: the clip reads 1 on its first
    // frame at 4.0.
    AddClip<NFModelDissolve>(*track, 4, 1)->mEffectDuration = 0.0f;
    // The model starts hidden, so the active check at 0.0 proves that the clip itself shows it.
    model->SetActive(false);

    // The first clip lasts 3 seconds but its effect takes 2: 1.5 gives 1.5 / 2 = 0.75, and 2.5 is
    // held at 1 instead of growing to 1.25.
    const struct {
        double time;
        float value;
    } cases[] = {{0.0, 0.0f}, {1.0, 0.5f}, {1.5, 0.75f}, {2.5, 1.0f}, {4.0, 1.0f}, {4.5, 1.0f}};

    for (const auto& c : cases) {
        Show(c.time);
        EXPECT_TRUE(model->ActiveSelf()) << "at " << c.time;
        EXPECT_FLOAT_EQ(Value(*body, "_DisolveValue"), c.value) << "at " << c.time;
        EXPECT_FLOAT_EQ(Value(*cape, "_DisolveValue"), c.value) << "at " << c.time;
        EXPECT_TRUE(body->Materials().front()->IsKeywordEnabled("_UseDissovle"));
    }
    EXPECT_FLOAT_EQ(Value(*body, "_DisolveLineWidth"), 0.025f) << "the second clip's own width";

    // Goes back into the gap between the clips, which leaves the second one. The keyword goes off
    // with the clip, while the model stays hidden.
    Show(3.5);
    EXPECT_FALSE(model->ActiveSelf()) << "a dissolved model stays hidden";
    EXPECT_FALSE(body->Materials().front()->IsKeywordEnabled("_UseDissovle"));
}

TEST_F(NFModelEffectTrackTest, ATransparencyTweenFadesTheRenderersItFoundOnItsFirstFrame)
{
    auto fade = AddClip<NFModelTransparentTween>(*track, 0, 2);
    fade->StartAlphaValue = 1.0f;
    fade->EndAlphaValue = 0.2f;
    // Disabled before the first frame, since that is when the clip gathers the renderers it will
    // fade.
    cape->SetEnabled(false);

    // Alpha falls by 0.8 over 2 seconds: at 0.5 a quarter of the way is done, so 1 - 0.8 * 0.25 =
    // 0.8.
    const struct {
        double time;
        float alpha;
    } cases[] = {{0.5, 0.8f}, {1.0, 0.6f}, {1.5, 0.4f}};

    for (const auto& c : cases) {
        Show(c.time);
        EXPECT_NEAR(Value(*body, "_MainAlpha"), c.alpha, 1e-5f) << "at " << c.time;
    }
    cape->SetEnabled(true);
    // Still inside the same clip, so this is not a new entry and the renderers are not gathered
    // again.
    Show(1.0);
    EXPECT_NEAR(Value(*cape, "_MainAlpha"), 1.0f, 1e-5f) << "a renderer switched on later is not faded";
    // The last frame inside the clip was at 1.0, so 0.6 remains. Leaving the clip does not write
    // the end value 0.2.
    Show(3.0);
    EXPECT_NEAR(Value(*body, "_MainAlpha"), 0.6f, 1e-5f) << "the last alpha stays";
}

TEST_F(NFModelEffectTrackTest, AMaterialClipFindsTheRenderersByName)
{
    auto swap = AddClip<NFModelMaterialControl>(*track, 0, 2);
    // The entry for Hat comes first in the list on purpose: its failure is logged and leaves its
    // renderer empty, yet the Body entry after it is still resolved.
    LogWatch::Current().Expect("错误，无法在：[Model] 找到名字为 [Hat] 的节点");
    auto hat = std::make_shared<NFModelMaterialControl::NFModelMaterialBindData>();
    hat->mBindTargetName = "Hat";
    swap->mBindDataList.push_back(hat);
    auto bodyEntry = std::make_shared<NFModelMaterialControl::NFModelMaterialBindData>();
    bodyEntry->mBindTargetName = "Body";
    swap->mBindDataList.push_back(bodyEntry);
    auto filled = AddClip<NFModelMaterialControl>(*track, 3, 1);
    const auto before = body->SharedMaterial();

    Show(0.5);
    EXPECT_FALSE(hat->mBindRenderer);
    EXPECT_EQ(bodyEntry->mBindRenderer, body);
    EXPECT_EQ(body->SharedMaterial(), before) << "an entry without a material asset leaves its renderer alone";

    // An empty list is filled from the model's renderers, in order, each without a material.
    ASSERT_EQ(filled->mBindDataList.size(), 2u);
    EXPECT_EQ(filled->mBindDataList[0]->mBindTargetName, "Body");
    EXPECT_EQ(filled->mBindDataList[1]->mBindRenderer, cape);
    EXPECT_EQ(filled->mBindDataList[1]->mMaterialAssetID, -1);
}

TEST_F(NFModelEffectTrackTest, AMaterialClipWearsTheMaterialAssetAndPutsTheOldLookBack)
{
    // The cut-scene's tables with a material asset added: 9 "Glow", and 10 which has no file.
    folders->WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                          "9,Material,Glow,.mat,10,,\n"
                                          "10,Material,Lost,.mat,10,,\n");
    folders->WriteResource("Material/Glow.mat", R"({"shader": "Skyvault/Unlit", "vectors": {"_Color": [0, 1, 0, 1]}})");
    // The catalogue was read at set-up: it is read again from the new table.
    CSVAssets::UnLoad(true);
    // The old catalogue entries are dropped before Init reads the table again; both steps have to
    // come before the clip is shown, or ID 9 would not be known.
    Hearth::AssetManager::AssetInfo::Clear();
    Hearth::AssetManager::AssetManager::Instance().Init();

    auto swap = AddClip<NFModelMaterialControl>(*track, 0, 2);
    auto bodyEntry = std::make_shared<NFModelMaterialControl::NFModelMaterialBindData>();
    bodyEntry->mBindTargetName = "Body";
    bodyEntry->mMaterialAssetID = 9;
    swap->mBindDataList.push_back(bodyEntry);
    auto capeEntry = std::make_shared<NFModelMaterialControl::NFModelMaterialBindData>();
    capeEntry->mBindTargetName = "Cape";
    // Row 10 is in the table but no file is written for it, so the lookup succeeds and the loading
    // fails, which is a different case from an unknown ID.
    capeEntry->mMaterialAssetID = 10;
    swap->mBindDataList.push_back(capeEntry);
    const auto before = body->SharedMaterial();
    const auto capeBefore = cape->SharedMaterial();

    Testing::LogWatch::Current().Expect("无法获得Material资源，ID是:10");
    Show(0.5);
    ASSERT_NE(body->SharedMaterial(), nullptr);
    EXPECT_EQ(body->SharedMaterial()->Name(), "Glow");
    EXPECT_EQ(body->SharedMaterial()->GetShader()->Name(), "Skyvault/Unlit");
    EXPECT_EQ(body->SharedMaterial()->GetVector("_Color"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(cape->SharedMaterial(), capeBefore) << "a material that does not load leaves its renderer alone";

    Show(2.5);
    ASSERT_NE(body->SharedMaterial(), nullptr);
    // Compared by shader and name and not by pointer, so the check does not require the very same
    // material object to return. It can tell the two apart because the body started with the toon
    // shader and Glow uses the unlit one.
    EXPECT_EQ(body->SharedMaterial()->GetShader(), before->GetShader()) << "the old look is back";
    EXPECT_NE(body->SharedMaterial()->Name(), "Glow");
}

// Without a fixture, the test registers the engine types itself and resets the world before and
// after, so that its nodes do not meet those of other tests.
TEST(NFNodeBindDataForAnimatorTest, TheClipNamedLikeTheStateWins)
{
    EnsureTypesRegistered();
    Engine::World::Reset();
    const auto motion = [](std::string name) {
        auto clip = std::make_shared<Engine::Clip>();
        clip->name = std::move(name);
        return clip;
    };
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {motion("Wave"), motion("Greet"), motion("Bow")};
    const auto root = Engine::Node::Create("Screen");
    const auto animator = Engine::Node::Create("Figure", root)->AddComponent<Engine::Animator>();
    animator->SetController(controller);

    // The state name is tried first, then the stored clip name. Greet finds its own clip although
    // Wave is stored; Idle matches none and falls back to Wave; Idle with an empty clip name finds
    // nothing; Bow needs no stored name.
    const struct {
        const char* state;
        const char* stateClip;
        const char* found;
    } cases[] = {{"Greet", "Wave", "Greet"}, {"Idle", "Wave", "Wave"}, {"Idle", "", nullptr}, {"Bow", "", "Bow"}};

    for (const auto& c : cases) {
        // A new record for each case, so a clip found earlier cannot be carried into the case that
        // expects none.
        NFNodeBindDataForAnimator record;
        record.mBindNodeName = "Figure";
        record.mBindStateName = c.state;
        record.mBindStateClipName = c.stateClip;
        // Init takes the root and finds the animator on the node named Figure beneath it; the
        // names must be set beforehand, because the clip is chosen here too.
        record.Init(root);
        EXPECT_EQ(record.BindTemplate(), animator);
        if (c.found == nullptr) {
            EXPECT_EQ(record.TargetAnimationClip(), nullptr) << c.state;
        } else {
            ASSERT_NE(record.TargetAnimationClip(), nullptr) << c.state;
            EXPECT_EQ(record.TargetAnimationClip()->name, c.found) << c.state;
        }
        record.SetBindStateName({});
        EXPECT_EQ(record.TargetAnimationClip(), nullptr) << "an empty state forgets the clip";
    }
    Engine::World::Reset();
}

} // namespace
} // namespace Testing
