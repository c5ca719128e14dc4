/*
 * Checks how parked instances travel through PoolManager, and how MaterialRestore undoes what a
 * use did to an instance's materials. Returned nodes are kept by name under a root, newest on top,
 * and a Listener on a child node records each handover in the shared Journal. Later tests go
 * through the asset manager with a bundled prefab, then count the users of template records and
 * compare tints after a round trip through the pool. The pool and the journal outlive a single
 * test, so the fixture sets up both each time.
 */
#include "asset_fixture.h"
#include "assets/hash_stack.h"
#include "assets/material_restore.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "support/types.h"

#include <iterator>
#include <vector>

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

// The list is a function-local static, shared by every Listener in the process; without the clear
// in SetUp, notices from one test would show up in the next.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

/// Writes each pool notice it gets as "name.Taken" or "name.Returned".
class Listener final : public Engine::Component, public IRecycle {
public:
    void RecycleInit() override { Journal().push_back(Owner()->Name() + ".Taken"); }

    void Recycled() override { Journal().push_back(Owner()->Name() + ".Returned"); }
};

class InstancePools : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Journal().clear();
        Pool().Init();
    }

    static PoolManager& Pool() { return PoolManager::Instance(); }

    static Engine::Handle<Engine::Node> Make(const std::string& name)
    {
        auto node = Engine::Node::Create(name);
        // The Listener sits on a child, so a journal line also proves that the pool's notices
        // reach below the instance's root.
        Engine::Node::Create("child", node)->AddComponent<Listener>();
        return node;
    }
};

TEST(HashStack, EnumeratesAndCopiesFromTheTopDown)
{
    HashStack<int> stack;
    for (int element : {1, 2, 3}) {
        stack.Push(element);
    }
    EXPECT_EQ(std::vector<int>(stack.begin(), stack.end()), (std::vector<int>{3, 2, 1}));
    // Copying starts at index 1 and writes three elements, so slots 0 and 4 have to keep their
    // zeros.
    int copied[5] = {};
    stack.CopyTo(copied, 1);
    EXPECT_EQ(std::vector<int>(std::begin(copied), std::end(copied)), (std::vector<int>{0, 3, 2, 1, 0}));

    EXPECT_EQ(stack.Pop(), 3);
    std::vector<int> walked;
    for (int element : stack) {
        walked.push_back(element);
    }
    EXPECT_EQ(walked, (std::vector<int>{2, 1}));
    EXPECT_FALSE(stack.Contains(3));
}

TEST_F(InstancePools, TheLastReturnedComesBackFirst)
{
    auto a = Make("Spark");
    auto b = Make("Spark");
    Pool().ReturnToPool(a);
    Pool().ReturnToPool(b);
    // Returning an instance that is already parked must change nothing: the count stays at 2 and
    // the journal below holds two Returned lines, not three.
    Pool().ReturnToPool(b);
    EXPECT_EQ(Pool().CountOf("Spark"), 2);
    EXPECT_FALSE(a->ActiveInHierarchy());

    EXPECT_EQ(Pool().GetFromPool("Spark"), b);
    EXPECT_FALSE(b->Parent());
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(Pool().GetFromPool("Spark"), a);
    // An empty pool gives an empty handle; it does not create an instance.
    EXPECT_FALSE(Pool().GetFromPool("Spark"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Returned", "child.Returned", "child.Taken", "child.Taken"}));
}

TEST_F(InstancePools, InstancesGoneWhileParkedOrRenamedAreNotHandedOut)
{
    auto destroyed = Make("Spark");
    Pool().ReturnToPool(destroyed);
    // The pool still has an entry for this node, and must pass over it because the node is gone.
    Engine::DestroyNow(destroyed);
    EXPECT_FALSE(Pool().GetFromPool("Spark"));

    auto renamed = Make("Spark");
    // An instance is filed under the name it has when it is returned, so this one is found as
    // "Used" although it was made as "Spark".
    renamed->SetName("Used");
    Pool().ReturnToPool(renamed);
    EXPECT_FALSE(Pool().GetFromPool("Spark"));
    EXPECT_EQ(Pool().GetFromPool("Used"), renamed);
}

TEST_F(InstancePools, WithoutARootAReturnDestroys)
{
    // With the pool's root gone there is nowhere to park an instance, so a return destroys it.
    Pool().DoDestroy();
    auto lost = Make("Spark");
    Pool().ReturnToPool(lost);
    // Runs a frame before the check, so the destruction does not have to be immediate.
    Frame();
    EXPECT_FALSE(lost);
}

TEST_F(InstancePools, SceneExitDestroysParkedInstancesAndLoadsTakeFromThePool)
{
    PutAssets({{5, "Fx", "Spark", ".prefab"}});
    WriteTables(PackagedBundles(), {{"fx.abpak", {}}}, {{"5", "Fx/Spark.prefab", "fx.abpak"}});
    WriteZip(PackagedBundles() / "fx.abpak", {{"Fx/Spark.prefab", R"({"name": "Spark"})"}});
    Assets().Init();
    // Parks two instances ahead of use; the load below, whose last argument is true, takes one of
    // them and brings the count from 2 to 1.
    Assets().CacheObject(5, 2);
    EXPECT_EQ(Pool().CountOf("Spark"), 2);
    auto pooled = Assets().LoadAssetAndInstantiate(5, glm::vec3(4.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0), {}, true);
    EXPECT_EQ(Pool().CountOf("Spark"), 1);
    EXPECT_EQ(pooled->Position(), glm::vec3(4.0f, 0.0f, 0.0f));

    auto parked = Assets().LoadAssetAndInstantiate(5, false);
    Assets().RecycleSceneNode(parked);
    // Leaving the scene destroys what is parked. The instance in use survives, because it had left
    // the pool before.
    Assets().DoExitScene();
    EXPECT_FALSE(parked);
    EXPECT_TRUE(pooled);
    EXPECT_FALSE(Pool().Root());
}

} // namespace

namespace {

using Hearth::AssetManager::MaterialRestore;

TEST_F(InstancePools, HierarchyPathsSkipTheRootAndUnnamedNodes)
{
    auto root = Engine::Node::Create("Root");
    auto body = Engine::Node::Create("Body", root);
    auto unnamed = Engine::Node::Create("", body);
    auto hand = Engine::Node::Create("Hand", unnamed);

    // The root gives an empty path. A node without a name adds neither text nor a slash, so it
    // shares its parent's path and its child is "Body/Hand", not "Body//Hand".
    const struct {
        Engine::Handle<Engine::Node> target;
        const char* path;
    } cases[] = {{root, ""}, {body, "Body"}, {unnamed, "Body"}, {hand, "Body/Hand"}};

    for (const auto& c : cases) {
        EXPECT_EQ(MaterialRestore::GetTransformHierarchyPath(root, c.target), c.path);
    }
}

TEST_F(InstancePools, TemplatesCarryMaterialRestore)
{
    // The prefab names its component as text, so the type has to be registered before the JSON is
    // read.
    Testing::EnsureTypesRegistered();
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(R"({"name": "Fx", "components": [{"type": "MaterialRestore"}]})",
                                                 "fx.prefab", {}, &error);
    ASSERT_NE(prefab, nullptr) << error;
    EXPECT_TRUE(prefab->Instantiate()->GetComponent<MaterialRestore>());
}

TEST_F(InstancePools, TemplateRecordsLiveWhileAComponentUsesThem)
{
    auto templateRoot = Engine::Node::Create("Template");
    const std::int64_t id = templateRoot->InstanceId();
    auto first = Engine::Node::Create("A")->AddComponent<MaterialRestore>();
    auto second = Engine::Node::Create("B")->AddComponent<MaterialRestore>();
    first->Init(templateRoot);
    // A repeated Init with the same template must not count twice: two components give a ref_count
    // of 2, not 3.
    first->Init(templateRoot);
    second->Init(templateRoot);
    ASSERT_NE(MaterialRestore::FindTemplateData(id), nullptr);
    EXPECT_EQ(MaterialRestore::FindTemplateData(id)->ref_count, 2);

    Engine::DestroyNow(first->Owner());
    // Unloading drops records without users. One component is left here, so the record stays with
    // a count of 1; it goes after the second is destroyed.
    MaterialRestore::UnloadUnusedTemplateData();
    EXPECT_EQ(MaterialRestore::FindTemplateData(id)->ref_count, 1);
    Engine::DestroyNow(second->Owner());
    MaterialRestore::UnloadUnusedTemplateData();
    EXPECT_EQ(MaterialRestore::FindTemplateData(id), nullptr);
}

} // namespace

namespace {

TEST_F(InstancePools, AReturnedInstanceGetsItsTemplatesTintBack)
{
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    auto original = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
    original->SetColor("_Color", red);
    auto templateRoot = Engine::Node::Create("Spark");
    Engine::Node::Create("Glow", templateRoot)->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(original);

    auto make = [&] {
        auto instance = Engine::Node::Create("Spark");
        auto glow = Engine::Node::Create("Glow", instance);
        // Each instance gets its own copy of the material, so a change to one instance reaches
        // neither the other nor the template.
        glow->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(*original));
        instance->AddComponent<MaterialRestore>()->Init(templateRoot);
        return instance;
    };
    auto a = make();
    auto b = make();
    // Keeps the material itself, to show later that the pool hands back this same object and not a
    // replacement.
    const auto used = b->Find("Glow")->GetComponent<Engine::Renderer>()->SharedMaterial();
    used->SetColor("_Color", green);
    used->SetShader(Engine::Shader::Find("Skyvault/Lit"));

    // b is returned last and therefore comes out first, which makes the instance checked below the
    // one that was changed.
    Pool().ReturnToPool(a);
    Pool().ReturnToPool(b);
    const auto taken = Pool().GetFromPool("Spark");
    ASSERT_EQ(taken, b);
    const auto restored = taken->Find("Glow")->GetComponent<Engine::Renderer>()->SharedMaterial();
    EXPECT_EQ(restored, used);
    EXPECT_EQ(restored->GetColor("_Color"), red);
    // The shader has to come back along with the colour. The original is read again afterwards to
    // show that the restore wrote to the instance's copy alone.
    EXPECT_EQ(restored->GetShader(), original->GetShader());
    EXPECT_EQ(original->GetColor("_Color"), red);
}

} // namespace
