/*
 * Samples keyframe tracks at chosen times and compares the results with values worked out by hand.
 * The first tests call a single track directly, covering interpolation, times outside the keys and
 * missing data. The fixture then samples a whole clip into a small node tree, where each track
 * finds its target by path and writes a transform, blend shape weights or a registered field. A
 * last test checks the limits of the weight set on its own.
 */
#include "engine/animation/blend_shapes.h"
#include "engine/animation/clip.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

using Engine::ClipProperty;
using Engine::ClipTrack;
using Engine::CurveInterpolation;

// Values lie key after key, with `components` floats to a key. A cubic spline needs three times as
// many, since each of its keys holds in-tangent, value and out-tangent.
ClipTrack Channel(ClipProperty property, CurveInterpolation interpolation, std::vector<float> times,
                  std::vector<float> values, int components, std::string path = {})
{
    ClipTrack channel;
    channel.path = std::move(path);
    channel.property = property;
    channel.interpolation = interpolation;
    channel.components = components;
    channel.times = std::move(times);
    channel.values = std::move(values);
    return channel;
}

std::vector<float> At(const ClipTrack& channel, float time)
{
    // Filled with a number that no key uses, so a component that Sample does not write can be told
    // from one it sets to zero.
    std::vector<float> out(static_cast<std::size_t>(channel.components), -99.0f);
    channel.Sample(time, out);
    return out;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    // The loop indexes both lists by the length of the first, so a difference in size has to end
    // the check here.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " component " << i;
    }
}

TEST(ClipTrack, SamplesEachInterpolationAtChosenTimes)
{
    const auto linear = Channel(ClipProperty::Position, CurveInterpolation::Linear, {0, 1}, {0, 0, 0, 2, 4, -2}, 3);
    const auto step = Channel(ClipProperty::Float, CurveInterpolation::Step, {0, 1, 2}, {1, 3, 5}, 1);
    // 45 degrees about y halfway between identity and 90 degrees.
    const auto turn = Channel(ClipProperty::Rotation, CurveInterpolation::Linear, {0, 2},
                              {0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f}, 4);
    // Keys (0, value 0, out-tangent 1) and (2, in-tangent 0, value 1): tangents are per second, so they scale by 2.
    const auto spline = Channel(ClipProperty::Float, CurveInterpolation::CubicSpline, {0, 2}, {9, 0, 1, 0, 1, 9}, 1);

    // Times before the first key or after the last take the nearest key. A step holds until the
    // next key's time is reached, so 0.99 still gives 1 and 1.0 gives 3. Linear at 0.25 gives a
    // quarter of (2, 4, -2). The 9s in the spline are the tangents outside its two keys, and they
    // would show in the result if they were read.
    const struct {
        const ClipTrack* channel;
        float time;
        std::vector<float> expected;
    } cases[] = {
        {&linear, -1.0f, {0, 0, 0}},
        {&linear, 0.25f, {0.5f, 1, -0.5f}},
        {&linear, 1.0f, {2, 4, -2}},
        {&linear, 7.0f, {2, 4, -2}},
        {&step, 0.99f, {1}},
        {&step, 1.0f, {3}},
        {&step, 1.5f, {3}},
        {&step, 2.5f, {5}},
        {&turn, 1.0f, {0, 0.38268343f, 0, 0.92387953f}},
        {&spline, 1.0f, {0.75f}},   // 0.5 * 0 + 0.125 * 2 * 1 + 0.5 * 1 - 0.125 * 2 * 0
        {&spline, 0.5f, {0.4375f}}, // h10 = 0.140625 -> 0.28125, h01 = 0.15625
        {&spline, 2.0f, {1}},
    };

    for (const auto& c : cases) {
        ExpectNear(At(*c.channel, c.time), c.expected, "t=" + std::to_string(c.time));
    }
}

TEST(ClipTrack, RotationTakesTheShorterWay)
{
    // The second key is the same 90 degrees about y with its sign flipped.
    const auto turn = Channel(ClipProperty::Rotation, CurveInterpolation::Linear, {0, 1},
                              {0, 0, 0, 1, 0, -0.70710678f, 0, -0.70710678f}, 4);
    // The dot product of the keys is about -0.707, so the second has to be negated before
    // blending. The result is then 22.5 degrees in half-angle terms, the same as for the unflipped
    // key. Without that the blend would go the long way round, through 270 degrees.
    ExpectNear(At(turn, 0.5f), {0, 0.38268343f, 0, 0.92387953f}, "halfway");
}

TEST(ClipTrack, ShortOrEmptyDataLeavesTheOutputAlone)
{
    const auto empty = Channel(ClipProperty::Position, CurveInterpolation::Linear, {}, {}, 3);
    ExpectNear(At(empty, 0.5f), {-99, -99, -99}, "no keys");
    // Two times but values for one key only: the key that exists is used.
    const auto truncated = Channel(ClipProperty::Position, CurveInterpolation::Linear, {0, 1}, {1, 2, 3}, 3);
    ExpectNear(At(truncated, 0.5f), {1, 2, 3}, "one key of values");
}

// Holds a plain float that a track can set once the type is registered.
class Glow : public Engine::Component {
public:
    float intensity = 0.0f;
};

// Offers blend shapes without any mesh, so the test shows that sampling reaches them through the
// interface alone.
class Face : public Engine::Component, public Engine::BlendShapeTarget {
public:
    Engine::BlendShapeSet shapes{{"blink", "smile"}};

    Engine::BlendShapeSet& BlendShapes() override { return shapes; }
};

class ClipSampleTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        auto& types = Engine::TypeRegistry::Instance();
        // The registry is shared by the whole process while SetUp runs before each test, so the
        // type is added only when it is not there yet.
        if (types.Get<Glow>() == nullptr) {
            types.Add<Glow, Engine::Component>("ClipTestGlow").Field("intensity", &Glow::intensity);
        }
    }

    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(ClipSampleTest, PosesNodesMeshesAndFieldsByPath)
{
    auto root = Engine::Node::Create("Hero");
    auto arm = Engine::Node::Create("Arm", root);
    auto hand = Engine::Node::Create("Hand", arm);
    auto glow = hand->AddComponent<Glow>();
    auto face = root->AddComponent<Face>();

    Engine::Clip clip;
    clip.channels.push_back(
        Channel(ClipProperty::Position, CurveInterpolation::Linear, {0, 2}, {0, 0, 0, 4, 0, 2}, 3, "Arm"));
    clip.channels.push_back(
        Channel(ClipProperty::Scale, CurveInterpolation::Step, {0, 1}, {1, 1, 1, 2, 2, 2}, 3, "Arm/Hand"));
    // Without a path the track applies to the root itself. Its values are fractions, two to a key,
    // while the shape set counts in percent: 0.5 becomes 50.
    clip.channels.push_back(
        Channel(ClipProperty::BlendShapeWeights, CurveInterpolation::Linear, {0, 1}, {0, 1, 1, 0}, 2));
    auto field = Channel(ClipProperty::Float, CurveInterpolation::Linear, {0, 1}, {0, 10}, 1, "Arm/Hand");
    // A field is named by the type's registered name, a dot and the field, so this must match the
    // name given in SetUp and not the C++ class name.
    field.field = "ClipTestGlow.intensity";
    clip.channels.push_back(field);
    clip.channels.push_back(
        Channel(ClipProperty::Position, CurveInterpolation::Linear, {0, 3}, {0, 0, 0, 1, 1, 1}, 3, "Missing"));
    // The latest key decides, even though it belongs to a track whose path matches no node.
    EXPECT_FLOAT_EQ(clip.LastKeyTime(), 3.0f);

    // The position is a quarter of the way through its 2 s, so (4, 0, 2) gives x = 1 and z = 0.5.
    // The scale still holds its first key, and the field is halfway to 10. The track for "Missing"
    // must not keep the others from being applied.
    clip.SampleInto(*root, 0.5f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().z, 0.5f);
    EXPECT_FLOAT_EQ(hand->LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(face->shapes.Weight(0), 50.0f);
    EXPECT_FLOAT_EQ(face->shapes.Weight(1), 50.0f);
    EXPECT_FLOAT_EQ(glow->intensity, 5.0f);

    clip.SampleInto(*root, 1.0f);
    EXPECT_FLOAT_EQ(hand->LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(face->shapes.Weight(0), 100.0f);
    EXPECT_FLOAT_EQ(face->shapes.Weight(1), 0.0f);
}

TEST(BlendShapeSet, WeightsByNameAndIndexStayWithinRange)
{
    Engine::BlendShapeSet shapes({"a", "b"});

    // The cases run in order on one set. A weight outside 0 to 100 is accepted and clamped, so 140
    // is stored as 100 and -3 as 0. An index outside the two shapes is refused and reads as 0.
    const struct {
        int index;
        float weight;
        bool accepted;
        float stored;
    } cases[] = {{0, 40, true, 40}, {1, 140, true, 100}, {1, -3, true, 0}, {2, 10, false, 0}, {-1, 10, false, 0}};

    for (const auto& c : cases) {
        EXPECT_EQ(shapes.SetWeight(c.index, c.weight), c.accepted) << c.index;
        EXPECT_FLOAT_EQ(shapes.Weight(c.index), c.stored) << c.index;
    }
    EXPECT_TRUE(shapes.SetWeight("b", 25));
    EXPECT_FLOAT_EQ(shapes.Weight(shapes.IndexOf("b")), 25.0f);
    EXPECT_FALSE(shapes.SetWeight("c", 25));
    // Shape 0 still holds the 40 from the first case, so the zero below can only come from the
    // clearing.
    shapes.ClearAll();
    EXPECT_FLOAT_EQ(shapes.Weight(0), 0.0f);
}

} // namespace
