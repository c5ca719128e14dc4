/*
 * The tests build one small node tree with an inactive branch and run the scene helpers over it:
 * lookup, layers, visibility, renderers, ground rays, placement, components, cameras, screen
 * rectangles and destruction. The fixture creates the layer names and the tree before each test
 * and resets the world and the layer table afterwards, because both are shared by the whole
 * process. Many checks turn on whether a helper sees inactive nodes, and many pass an empty
 * handle, which the helpers must accept. The ground test also has to rebuild the VeltDefine
 * instance, which keeps the layer mask it resolved earlier.
 */
#include "core/global/velt_define.h"
#include "core/math/qx_game_math.h"
#include "core/utility/scene_utility.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// A volume holder standing in for an audio source.
class FakeSource : public Engine::Component {
public:
    float Volume() const { return volume; }

    // Stores the number as given, with no clamping, so a limit seen in a test comes from the
    // helper that called it.
    void SetVolume(float value) { volume = value; }

    float volume = 0.5f;
};

class SceneUtilityTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Layers::Define(8, "Actor");
        Engine::Layers::Define(9, "Particles");
        Engine::Layers::Define(10, "Hide");
        // root / a / a1, root / b (inactive) / b1
        root = Node::Create("root");
        a = Node::Create("a", root);
        a1 = Node::Create("a1", a);
        b = Node::Create("b", root);
        b1 = Node::Create("b1", b);
        // Only b's own flag is switched off. b1 keeps its flag on but is inactive through its
        // parent, which is what the inactive-search cases depend on.
        b->SetActive(false);
    }

    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Layers::Reset();
    }

    Handle<Node> root, a, a1, b, b1;
};

TEST_F(SceneUtilityTest, FindingByNameAndPath)
{
    EXPECT_EQ(GUtility::FindChild(root, "root", false), root);
    EXPECT_EQ(GUtility::FindChild(root, "a1", false), a1);
    // b1 sits under the inactive b, so it turns up only when the last argument is true.
    EXPECT_FALSE(GUtility::FindChild(root, "b1", false));
    EXPECT_EQ(GUtility::FindChild(root, "b1", true), b1);
    EXPECT_FALSE(GUtility::FindChild({}, "a", true));
    EXPECT_EQ(GUtility::FindObjectInScene("a1", false), a1);

    // An empty path and a lone slash both give the starting node, and a leading slash changes
    // nothing. Path lookup reaches b1 without any inactive flag, while "a/b1" fails because b1 is
    // not a child of a.
    const struct {
        const char* path;
        Handle<Node> expected;
    } paths[] = {{"", root}, {"/", root}, {"a/a1", a1}, {"/a/a1", a1}, {"b/b1", b1}, {"a/b1", {}}};

    for (const auto& c : paths) {
        EXPECT_EQ(GUtility::GetTransform(root, c.path), c.expected) << c.path;
    }
    EXPECT_FALSE(GUtility::GetTransform({}, "a"));

    Testing::LogWatch::Current().Expect("尝试查找场景中的物体，但是目标名位空！");
    EXPECT_FALSE(GUtility::FindObjectInScene("", true));
}

TEST_F(SceneUtilityTest, LayersOverTheTreeAndOverDirectChildren)
{
    // This helper stops at direct children: root and a become 3 while a1, one level deeper, stays
    // at 0. SetLayer below covers the whole tree, inactive nodes included.
    GUtility::SetTransformLayer(root, 3);
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(a->Layer(), 3);
    EXPECT_EQ(a1->Layer(), 0);
    GUtility::SetLayer(root, 5);
    for (const auto& node : {root, a, a1, b, b1}) {
        EXPECT_EQ(node->Layer(), 5) << node->Name();
    }
}

TEST_F(SceneUtilityTest, VisibilityMovesModelsToTheHideLayerButSkipsIndicators)
{
    // The tag makes hiding root pass over a and a1, which stay on layer 0, while b1 is still
    // hidden through b.
    a->SetTag("SCI");
    QXGame_Math::SetGameObjVisible(root, false);
    EXPECT_TRUE(QXGame_Math::IsGameObjHidden(root));
    EXPECT_TRUE(QXGame_Math::IsGameObjHidden(b1));
    EXPECT_EQ(a->Layer(), 0);
    EXPECT_EQ(a1->Layer(), 0);
    // a is not hidden, so b is shown to match it. Showing puts b and b1 on layer 8, "Actor", not
    // back on the 0 they started with.
    QXGame_Math::SetVisibleSameAs(b, a);
    EXPECT_EQ(b->Layer(), 8);
    EXPECT_EQ(b1->Layer(), 8);

    // A node tagged "SCI" skips its whole subtree, itself included.
    QXGame_Math::SetGameObjVisible(a, false);
    EXPECT_FALSE(QXGame_Math::IsGameObjHidden(a));
    // Setting a layer by name pays no heed to the tag: a1 moves to 9 although its parent is
    // tagged.
    QXGame_Math::SetLayer(a, "Particles", false);
    EXPECT_EQ(a1->Layer(), 9);
}

TEST_F(SceneUtilityTest, ParticleSystemsTakeTheParticleLayerWhenShown)
{
    // On showing, the layer is chosen node by node: a1 goes to 9 because it holds a particle
    // system, and its parent a goes to 8.
    a1->AddComponent<Engine::ParticleSystem>();
    QXGame_Math::SetGameObjVisible(root, false);
    QXGame_Math::SetGameObjVisible(root, true);
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_EQ(a1->Layer(), 9);
    EXPECT_EQ(b1->Layer(), 8);
}

TEST_F(SceneUtilityTest, RenderersAreFoundOnTheNodeFirstThenDepthFirst)
{
    // root / a / a1 (skinned), root / b (inactive, mesh) / b1 (mesh): a's subtree comes before b.
    const auto skinned = a1->AddComponent<Engine::SkinnedMeshRenderer>();
    const auto inactiveMesh = b->AddComponent<Engine::MeshRenderer>();
    b1->AddComponent<Engine::MeshRenderer>();
    // A breadth-first search would meet b's mesh before reaching a1, so this result pins the
    // depth-first order. The mesh search then returns b's renderer and not b1's, which shows that
    // a parent comes before its child and that inactive nodes count.
    EXPECT_EQ(QXGame_Math::GetRendererInChildren(root), Engine::Handle<Engine::Renderer>(skinned));
    EXPECT_EQ(QXGame_Math::GetSkinnedMeshRendererInChildren(root), skinned);
    EXPECT_EQ(QXGame_Math::GetMeshRendererInChildren(root), inactiveMesh);
    EXPECT_EQ(QXGame_Math::GetRendererInChildren(b), Engine::Handle<Engine::Renderer>(inactiveMesh));
    EXPECT_FALSE(QXGame_Math::GetSkinnedMeshRendererInChildren(b));
    EXPECT_FALSE(QXGame_Math::GetRendererInChildren(Handle<Node>()));
}

TEST_F(SceneUtilityTest, TheGroundRayReachesFiftyAboveAndBelowOnTheFloorLayersOnly)
{
    Engine::Layers::Define(11, "Floor");
    Engine::Layers::Define(12, "Wall");
    // The floor mask is resolved when the layer table is first read; this one must see "Floor".
    VeltDefine::DestroyInstance();
    // A floor whose top is y = 3 over x, z in -10..10, and a wall block that the ray must pass through.
    auto floor = Node::Create("floor");
    floor->SetLayer(11);
    // The box is 1 high and centred on 2.5, so its top is 2.5 + 0.5 = 3.
    floor->SetPosition(glm::vec3(0.0f, 2.5f, 0.0f));
    floor->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(20.0f, 1.0f, 20.0f));
    auto wall = Node::Create("wall");
    wall->SetLayer(12);
    wall->SetPosition(glm::vec3(5.0f, 10.0f, 5.0f));
    wall->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(2.0f, 2.0f, 2.0f));

    // The ray starts 50 above the reference and ends 50 below it. From 52 it reaches down to 2 and
    // meets the top at 3; from -46.9 it starts at 3.1, just above the top; from -47.1 it starts at
    // 2.9, already under it, and misses. At x = 11 there is no floor, and at (5, 5) the wall block
    // from y = 9 to 11 is ignored.
    const struct {
        glm::vec3 reference;
        bool found;
        float height;
    } cases[] = {
        {{1, 0, 1}, true, 3.0f},       {{1, 52, 1}, true, 3.0f},  {{1, -46.9f, 1}, true, 3.0f},
        {{1, -47.1f, 1}, false, 0.0f}, {{11, 3, 1}, false, 0.0f}, {{5, 0, 5}, true, 3.0f},
    };

    for (const auto& c : cases) {
        // Starting from -1 shows that a miss writes 0 to the height instead of leaving it alone.
        float height = -1.0f;
        EXPECT_EQ(GUtility::RaycastGround(c.reference, height), c.found) << c.reference.x << " " << c.reference.y;
        EXPECT_NEAR(height, c.height, 1e-3f) << c.reference.x << " " << c.reference.y;
    }
    // Drops the mask resolved with this test's "Floor" layer, so a later test resolves its own.
    VeltDefine::DestroyInstance();
}

TEST_F(SceneUtilityTest, PlacementAndParents)
{
    a->SetLocalPlacement({1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)), {2, 2, 2});
    GUtility::SetIdentityPosition(a);
    EXPECT_EQ(a->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(a->LocalScale(), glm::vec3(1.0f));
    GUtility::SetIdentityPosition({});

    a1->SetPosition({5, 0, 0});
    // The new holder takes the first vector as its position and a1 takes the second as its offset
    // from it: (1,1,1) + (0,2,0) = (1,3,1). The earlier position (5,0,0) is lost.
    GUtility::SetTransformToNewParent(a1, "holder", {1, 1, 1}, {0, 2, 0});
    const Handle<Node> holder = a1->Parent();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Name(), "holder");
    EXPECT_EQ(holder->Position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(a1->Position(), glm::vec3(1, 3, 1));

    // Moving under an existing parent puts the node on the parent's origin.
    GUtility::SetTransformToParent(a1, b);
    EXPECT_EQ(a1->Parent(), b);
    EXPECT_EQ(a1->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(SceneUtilityTest, ComponentsAreFoundOrAdded)
{
    const Handle<FakeSource> own = GUtility::AddComponent<FakeSource>(a);
    // A second call returns the component already present, and so do the other two helpers below;
    // none of them adds a duplicate.
    EXPECT_EQ(GUtility::AddComponent<FakeSource>(a), own);
    EXPECT_EQ(BehaviourExtendtions::GetOrAddComponent<FakeSource>(Handle<Engine::Component>(own)), own);
    EXPECT_EQ(Hearth::ComponentExtentions::GetOrAddComponent<FakeSource>(a), own);
    EXPECT_FALSE(SceneNodeUtil::AddComponent<FakeSource>({}));
    const Handle<FakeSource> hidden = GUtility::AddComponent<FakeSource>(b1);

    EXPECT_EQ(GUtility::GetComponent<FakeSource>(root, true).size(), 2u);
    // The active node a holds a component, yet the list is empty. The flag therefore decides
    // whether descendants are searched, not merely whether inactive ones count.
    EXPECT_TRUE(GUtility::GetComponent<FakeSource>(root, false).empty());
    EXPECT_TRUE(GUtility::GetComponent<FakeSource>({}, true).empty());
    EXPECT_EQ(GUtility::GetComponentInChild<FakeSource>(root, "b/b1"), hidden);
    EXPECT_EQ(BehaviourExtendtions::FindParent<FakeSource>(a1), own);
    // The search begins at the parent, so a's own component is not a match.
    EXPECT_FALSE(BehaviourExtendtions::FindParent<FakeSource>(a));
}

TEST_F(SceneUtilityTest, GuardedSettersSayWhetherTheyChangedAnything)
{
    EXPECT_FALSE(VeltExtension::TrySetActive(a, true));
    EXPECT_TRUE(VeltExtension::TrySetActive(b, true));
    EXPECT_TRUE(b1->ActiveInHierarchy());
    EXPECT_FALSE(VeltExtension::TrySetActive({}, true));

    const Handle<FakeSource> source = a->AddComponent<FakeSource>();
    // The limit is 1 unless a third argument lowers it, so 1.5 becomes 1.0 and later 0.9 becomes
    // 0.8. There is no lower limit: -0.2 is stored unchanged.
    EXPECT_TRUE(VeltExtension::TrySetVolume(source, 1.5f));
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_TRUE(VeltExtension::TrySetVolume(source, -0.2f, 0.8f));
    EXPECT_EQ(source->volume, -0.2f);
    EXPECT_TRUE(VeltExtension::TrySetVolume(source, 0.9f, 0.8f));
    EXPECT_EQ(source->volume, 0.8f);
    EXPECT_FALSE(VeltExtension::TrySetVolume(Handle<FakeSource>(), 0.5f));
}

TEST_F(SceneUtilityTest, OnlyTheMainCameraStaysOn)
{
    const Handle<Node> tagged = Node::Create("tagged");
    tagged->SetTag("MainCamera");
    tagged->AddComponent<Engine::Camera>();
    tagged->SetActive(false);
    const Handle<Node> extra = Node::Create("extra");
    extra->AddComponent<Engine::Camera>();

    // The tagged camera is found even though its node is inactive, and asking for it switches that
    // node on.
    EXPECT_EQ(GUtility::GetOnlyCamera(), tagged);
    EXPECT_TRUE(tagged->ActiveSelf());
    GUtility::HideExtraCamera();
    EXPECT_TRUE(tagged->ActiveSelf());
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());

    extra->SetActive(true);
    const Handle<Engine::Camera> main = extra->GetComponent<Engine::Camera>();
    // A camera passed in takes precedence over the tag, so the tagged node is now the one switched
    // off.
    GUtility::HideExtraCamera(main);
    EXPECT_FALSE(tagged->ActiveSelf());
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_EQ(GUtility::GetOnlyCamera(main), extra);
}

TEST_F(SceneUtilityTest, RectanglesCentreOnAScreenEdge)
{
    const Handle<Engine::RectTransform> rect = a->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({100, 50});
    rect->SetAnchoredPosition({7, 9});
    const glm::vec2 screen(800, 600);
    const glm::vec2 offset(1, 2);

    // Edges 0 to 3 are left, right, top and bottom, with the rectangle kept just inside the
    // screen. Left gives -400 + 50 + 1 = -349 and top gives 300 - 25 + 2 = 277. With any other
    // number, as with 7 here, the offset is added to the current anchored position: (7,9) + (1,2)
    // = (8,11).
    const struct {
        int edge;
        glm::vec2 expected;
    } cases[] = {{0, {-349, 2}}, {1, {351, 2}}, {2, {1, 277}}, {3, {1, -273}}, {7, {8, 11}}};

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::GetRectTransformCentreAnchorePos(*rect, c.edge, screen, offset), c.expected) << c.edge;
    }
}

TEST_F(SceneUtilityTest, DestructionWaitsForTheFrameEnd)
{
    GUtility::DestoryObject(a1);
    // The handle stays valid until the frame has run, so code later in the same frame can still
    // use the node.
    EXPECT_TRUE(a1);
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(a1);
    GUtility::DestoryObject({});
    GUtility::SetFrameRate(30);
    EXPECT_EQ(Engine::Clock::Main().TargetFrameRate(), 30);
    // The main clock is reached through a static call, so the rate is not left at 30.
    GUtility::SetFrameRate(-1);
}

} // namespace
