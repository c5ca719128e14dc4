/*
 * Loads a binary glTF model through the asset manager and checks that it behaves as a template: it
 * can be instantiated, nested in another template and animated. The fixture writes the model, a
 * template that refers to it and the asset tables, then initialises the manager, and the tests
 * load by id. Poses from the animator are compared with the model's clip sampled directly, or with
 * the pose before some frames have run.
 */
#include "asset_fixture.h"
#include "engine/animation/animator.h"
#include "engine/animation/model_clips.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/fixtures.h"

#include <cstdlib>

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

// The ids under which SetUp registers the two assets and the tests load them.
constexpr int FoxId = 3001;
constexpr int HeroId = 3002;

// Returns nothing when no fixture folder is configured, which SetUp turns into a skipped test
// instead of a failure.
std::optional<std::string> FixtureBytes(const std::string& name)
{
    if (!Testing::FixtureFolder()) {
        return std::nullopt;
    }
    return Engine::Files::Read(Testing::FixtureFile("gltf") / name);
}

class ModelAssets : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        const auto fox = FixtureBytes("Fox.glb");
        if (!fox) {
            // The skip leaves SetUp at once, and GoogleTest then does not run the test body, so
            // the tests can rely on the files being there.
            GTEST_SKIP() << "SKYVAULT_FIXTURES is not set: no model to read";
        }
        // Folder, name and extension must match the paths written below under Resources.
        PutAssets({{FoxId, "Models", "Fox", ".glb"}, {HeroId, "Heroes", "Hero", ".prefab"}});
        Write(content / "Resources" / "Models" / "Fox.glb", *fox);
        // A template that nests the model by path and places it.
        Write(content / "Resources" / "Heroes" / "Hero.prefab",
              R"({"name": "Hero", "children": [{"prefab": "Models/Fox.glb", "position": [2, 0, 0]}]})");
        WriteTables(PackagedBundles(), {}, {});
        // Comes last, when the files and tables are in place.
        Assets().Init();
    }
};

TEST_F(ModelAssets, AModelIsATemplateWithAnAnimatorOfItsClips)
{
    // The load asks for a PrefabAsset, and the cast then checks that a .glb yields the model kind
    // of it.
    const auto asset = std::dynamic_pointer_cast<ModelAsset>(Assets().LoadAsset<PrefabAsset>(FoxId));
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->Controller(), nullptr);
    std::vector<std::string> states;
    for (const auto& state : asset->Controller()->layers.at(0).states) {
        states.push_back(state.name);
    }
    // The order counts as well as the names: the first state is the one entered by default, and
    // the next test takes the clip at index 2 as "Run".
    EXPECT_EQ(states, (std::vector<std::string>{"Survey", "Walk", "Run"}));
    // Without an "idle" clip the first state is entered.
    EXPECT_EQ(asset->Controller()->layers.at(0).defaultState, "");

    const Engine::Handle<Engine::Node> instance = Assets().Instantiate(asset, false);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "Fox");
    const auto animator = instance->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->HasState(0, "Run"));

    const auto skinned = instance->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_EQ(skinned.size(), 1u);
    // One bone per joint of the skin, and the loop below checks that each one refers to a node.
    ASSERT_EQ(skinned[0]->bones.size(), asset->Model()->skins.at(0).joints.size());
    for (const auto& bone : skinned[0]->bones) {
        EXPECT_TRUE(bone);
    }
}

// Poses two separate instances by different routes, through the animator and by sampling the clip
// straight into the nodes, and expects the same rotations.
TEST_F(ModelAssets, TheAnimatorPosesTheTemplateAsTheClipPosesTheModel)
{
    const auto asset = std::dynamic_pointer_cast<ModelAsset>(Assets().LoadAsset<PrefabAsset>(FoxId));
    ASSERT_NE(asset, nullptr);
    const Engine::Handle<Engine::Node> fromTemplate = Assets().Instantiate(asset, false);
    const Engine::Handle<Engine::Node> fromModel = asset->Model()->Instantiate();
    ASSERT_TRUE(fromTemplate && fromModel);

    auto animator = fromTemplate->GetComponent<Engine::Animator>();
    animator->Play("Run", 0, 0.0f);
    animator->Advance(0.3f);
    // Samples at 0.3, the same time the animator reached by starting "Run" at 0 and advancing by
    // 0.3.
    Engine::ClipFromModel(*asset->Model(), asset->Model()->clips.at(2))->SampleInto(*fromModel, 0.3f);

    const auto a = fromTemplate->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    const auto b = fromModel->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Bones are compared by index, so both lists must have the same length.
    ASSERT_EQ(a[0]->bones.size(), b[0]->bones.size());
    for (std::size_t i = 0; i < a[0]->bones.size(); ++i) {
        const glm::quat qa = a[0]->bones[i]->LocalRotation();
        const glm::quat qb = b[0]->bones[i]->LocalRotation();
        // A quaternion and its negative describe the same rotation, so a dot product of -1 is as
        // good a match as 1. The absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(qa, qb)), 1.0f, 1e-4f) << a[0]->bones[i]->Name();
    }
}

TEST_F(ModelAssets, ATemplateNestsAModelByItsPath)
{
    const Engine::Handle<Engine::Node> hero = Assets().Instantiate(Assets().LoadAsset<PrefabAsset>(HeroId), false);
    ASSERT_TRUE(hero);
    // The child entry in the template gives no name, so the nested node is found under the model's
    // own name.
    const Engine::Handle<Engine::Node> fox = hero->Find("Fox");
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->LocalPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(fox->GetComponent<Engine::Animator>());
}

} // namespace

namespace {

// Nothing calls Play or Advance here: the running frames alone must start the first state and move
// the bones.
TEST_F(ModelAssets, AnInstancePlaysItsFirstStateAsFramesRun)
{
    const auto asset = std::dynamic_pointer_cast<ModelAsset>(Assets().LoadAsset<PrefabAsset>(FoxId));
    ASSERT_NE(asset, nullptr);
    const Engine::Handle<Engine::Node> fox = Assets().Instantiate(asset, false);
    const auto skinned = fox->GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_EQ(skinned.size(), 1u);
    // Holds copies of the rotations, since the nodes themselves change as frames run.
    std::vector<glm::quat> before;
    for (const auto& bone : skinned[0]->bones) {
        before.push_back(bone->LocalRotation());
    }
    Frames(30);
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The dot product is the cosine of half the angle between the rotations, so falling below
        // 0.9999 means a turn of more than about 1.6 degrees. Smaller differences are not counted
        // as movement.
        moved += std::abs(glm::dot(before[i], skinned[0]->bones[i]->LocalRotation())) < 0.9999f ? 1 : 0;
    }
    // One moved bone is enough, as a clip need not turn every joint.
    EXPECT_GT(moved, 0);
}

} // namespace
