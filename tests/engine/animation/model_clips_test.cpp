/*
 * Checks that clips made from loaded model files pose the nodes as the files' own keys say. One
 * test samples each checked channel at its second key and halfway between its first two, then
 * compares the node with values computed here from the raw keys. The other plays a clip by name
 * through an animator and checks one channel. Poses and keys are brought into the same order and
 * units first, so that one comparison serves every kind of target.
 */
#include "engine/animation/animator.h"
#include "engine/animation/model_clips.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/fixtures.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Engine::ChannelTarget;
using Engine::KeyInterpolation;

std::filesystem::path Fixture(const std::string& name)
{
    return Testing::FixtureFile("gltf") / name;
}

/// The value a channel should have halfway between its first two keys, worked from the keys as the file gives them.
std::vector<float> Halfway(const Engine::ClipChannel& channel)
{
    // The stride is the number of floats in one value. The caller must make sure that there are
    // two keys and that the second is later than the first.
    const auto stride = static_cast<std::size_t>(channel.stride);
    const float span = channel.times[1] - channel.times[0];
    std::vector<float> out(stride);
    if (channel.interpolation == KeyInterpolation::CubicSpline) {
        // Key k holds in-tangent, value, out-tangent; at u = 1/2 the Hermite weights are 1/2, 1/8, 1/2, -1/8.
        const float* p0 = &channel.values[stride];
        const float* m0 = &channel.values[2 * stride];
        // Key 0 fills the first three strides, so key 1 begins at the fourth with its in-tangent
        // and has its value in the fifth. For a position with stride 3 these start at 9 and 12.
        const float* m1 = &channel.values[3 * stride];
        const float* p1 = &channel.values[4 * stride];
        for (std::size_t i = 0; i < stride; ++i) {
            out[i] = 0.5f * p0[i] + 0.125f * span * m0[i] + 0.5f * p1[i] - 0.125f * span * m1[i];
        }
    } else if (channel.interpolation == KeyInterpolation::Step) {
        // Halfway is still before the second key, so a step shows the first.
        std::copy_n(channel.values.begin(), stride, out.begin());
    } else if (channel.target == ChannelTarget::Rotation) {
        // The keys hold x, y, z, w, but this constructor takes w first, hence index 3 before 0, 1
        // and 2.
        const glm::quat a(channel.values[3], channel.values[0], channel.values[1], channel.values[2]);
        glm::quat b(channel.values[7], channel.values[4], channel.values[5], channel.values[6]);
        // A quaternion and its negation are the same rotation; choosing the one on a's side makes
        // the blend take the shorter way.
        b = glm::dot(a, b) < 0.0f ? -b : b;
        const glm::quat q = glm::slerp(a, b, 0.5f);
        out = {q.x, q.y, q.z, q.w};
    } else {
        for (std::size_t i = 0; i < stride; ++i) {
            out[i] = 0.5f * (channel.values[i] + channel.values[stride + i]);
        }
    }
    // A spline blends the four components separately, which leaves a quaternion that is not of
    // unit length. It is normalized before it can be compared with a node's rotation.
    if (channel.target == ChannelTarget::Rotation) {
        const glm::quat q = glm::normalize(glm::quat(out[3], out[0], out[1], out[2]));
        out = {q.x, q.y, q.z, q.w};
    }
    return out;
}

// Reads the node back in the layout of the channel's keys, quaternions as x, y, z, w. For weights
// the stride is the number of shapes to read.
std::vector<float> Pose(const Engine::Node& node, ChannelTarget target, int stride)
{
    switch (target) {
    case ChannelTarget::Position:
        return {node.LocalPosition().x, node.LocalPosition().y, node.LocalPosition().z};
    case ChannelTarget::Scale:
        return {node.LocalScale().x, node.LocalScale().y, node.LocalScale().z};
    case ChannelTarget::Rotation: {
        const glm::quat& q = node.LocalRotation();
        return {q.x, q.y, q.z, q.w};
    }
    case ChannelTarget::Weights: {
        std::vector<float> weights;
        const auto mesh = node.GetComponent<Engine::SkinnedMeshRenderer>();
        for (int i = 0; i < stride; ++i) {
            // The renderer counts in percent and the file in fractions, so 50 becomes 0.5. A node
            // without a renderer gives -1, which stands out in the comparison.
            weights.push_back(mesh ? mesh->BlendShapeWeight(i) / 100.0f : -1.0f);
        }
        return weights;
    }
    }
    // A target outside the four cases gives an empty list, which then fails the size check in
    // ExpectSame.
    return {};
}

// Takes both lists by value because it may negate the expected one before comparing.
void ExpectSame(std::vector<float> actual, std::vector<float> expected, ChannelTarget target, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // A quaternion and its negation are one rotation.
    if (target == ChannelTarget::Rotation && actual[3] * expected[3] + actual[1] * expected[1] < 0.0f) {
        for (float& v : expected) {
            v = -v;
        }
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " component " << i;
    }
}

class ModelClipsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        SKIP_WITHOUT_FIXTURES("no models to animate");
    }

    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(ModelClipsTest, PosesAtChosenTimesMatchTheKeysOfTheFile)
{
    for (const char* file :
         {"InterpolationTest.glb", "BoxAnimated.glb", "AnimatedMorphCube.glb", "Fox.glb", "Knight.glb"}) {
        std::string error;
        auto model = Engine::Model::LoadFile(Fixture(file), &error);
        ASSERT_NE(model, nullptr) << error;
        ASSERT_FALSE(model->clips.empty()) << file;
        std::vector<Engine::Handle<Engine::Node>> nodes;
        // Fills `nodes` so that a channel's node index can be used on it directly; the clips
        // themselves find their nodes by path from the root.
        auto root = model->Instantiate({}, &nodes);
        const auto clips = Engine::ClipsFromModel(*model);
        // Counts the channels really compared, so a file whose channels were all passed over fails
        // instead of passing unseen.
        int checked = 0;
        // Knight has 76 clips; a few of them show the binding as well as all would.
        for (std::size_t c = 0; c < std::min<std::size_t>(clips.size(), 4); ++c) {
            // The converted clips are matched to the model's by index, so the conversion has to
            // keep their order.
            for (const auto& channel : model->clips[c].channels) {
                // Without a second, later key there is no halfway point to compute, and Halfway
                // would read past the keys.
                if (channel.times.size() < 2 || channel.times[1] <= channel.times[0]) {
                    continue;
                }
                const Engine::Node& node = *nodes[static_cast<std::size_t>(channel.node)];
                const std::string what = std::string(file) + " clip " + model->clips[c].name + " node " + node.Name();
                clips[c]->SampleInto(*root, channel.times[1]);
                const auto stride = static_cast<std::size_t>(channel.stride);
                // Finds the second key's value, counted in strides. A spline stores three entries
                // to a key, so the second value is entry 4; otherwise it is entry 1.
                const std::size_t keyValue = channel.interpolation == KeyInterpolation::CubicSpline ? 4 : 1;
                ExpectSame(
                    Pose(node, channel.target, channel.stride),
                    std::vector<float>(channel.values.begin() + static_cast<std::ptrdiff_t>(keyValue * stride),
                                       channel.values.begin() + static_cast<std::ptrdiff_t>((keyValue + 1) * stride)),
                    channel.target, what + " at its second key");
                // The second sample goes back in time on the same nodes, so a pose must depend on
                // the time asked for and not on the sample before it.
                clips[c]->SampleInto(*root, 0.5f * (channel.times[0] + channel.times[1]));
                ExpectSame(Pose(node, channel.target, channel.stride), Halfway(channel), channel.target,
                           what + " halfway");
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << file;
        // Removes this model before the next one is loaded. A failed ASSERT returns earlier and
        // leaves that to TearDown.
        Engine::DestroyNow(root);
    }
}

TEST_F(ModelClipsTest, AnAnimatorPlaysAModelClipByName)
{
    std::string error;
    auto model = Engine::Model::LoadFile(Fixture("Knight.glb"), &error);
    ASSERT_NE(model, nullptr) << error;
    std::vector<Engine::Handle<Engine::Node>> nodes;
    auto root = model->Instantiate({}, &nodes);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = Engine::ClipsFromModel(*model, true);
    const Engine::ModelClip& source = model->clips.back();
    // Each state pairs its own name with the name of a clip in the controller. "Idle" is the
    // layer's starting state, so reaching "Last" takes an explicit call.
    controller->layers = {{"Base", 1.0f, {{"Idle", model->clips.front().name}, {"Last", source.name}}, "Idle"}};
    auto animator = root->AddComponent<Engine::Animator>();
    // Switched off so that no frame adds time to the pose being checked.
    animator->SetEnabled(false);
    animator->SetController(controller);
    const Engine::ClipChannel& channel = source.channels.front();
    ASSERT_GE(channel.times.size(), 2u);
    // The start is given in seconds, here the time of the second key. Advancing by zero then
    // applies the pose without moving past that key.
    animator->PlayInFixedTime("Last", 0, channel.times[1]);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->CurrentClip(0)->name, source.name);
    const auto stride = static_cast<std::size_t>(channel.stride);
    const std::size_t keyValue = channel.interpolation == KeyInterpolation::CubicSpline ? 4 : 1;
    ExpectSame(Pose(*nodes[static_cast<std::size_t>(channel.node)], channel.target, channel.stride),
               std::vector<float>(channel.values.begin() + static_cast<std::ptrdiff_t>(keyValue * stride),
                                  channel.values.begin() + static_cast<std::ptrdiff_t>((keyValue + 1) * stride)),
               channel.target, "Knight " + source.name);
}

} // namespace
