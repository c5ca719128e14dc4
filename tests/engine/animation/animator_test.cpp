/*
 * Checks the animator by stepping it by hand and reading back the pose of one bone, the state of
 * each layer and the events fired. Play and CrossFade only file a request, which the next Advance
 * applies, so many tests call Advance(0) to make it take effect without moving time. The shared
 * clips are straight lines on different axes, which lets a blended position show how much each
 * clip contributed. Later tests cover root motion, rebinding, frame-driven updates and reading a
 * controller from JSON.
 */
#include "engine/animation/animator.h"
#include "engine/base/json.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::ClipProperty;
using Engine::ClipTrack;
using Engine::CurveInterpolation;

ClipTrack Line(std::string path, ClipProperty property, std::vector<float> times, std::vector<float> values)
{
    ClipTrack channel;
    channel.path = std::move(path);
    channel.property = property;
    channel.interpolation = CurveInterpolation::Linear;
    // Values are stored flat, this many per key: two position keys need six numbers.
    channel.components = Engine::ComponentsOf(property);
    channel.times = std::move(times);
    channel.values = std::move(values);
    return channel;
}

std::shared_ptr<Engine::Clip> MakeClip(std::string name, float length, bool loop, std::vector<ClipTrack> channels,
                                       std::vector<Engine::ClipEvent> events = {})
{
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->channels = std::move(channels);
    clip->events = std::move(events);
    return clip;
}

/// Idle (loop, 1 s): Bone x 0 to 1, "Tick" at 0.5. Run (once, 2 s): Bone y 0 to 2, "Start" at 0, "Step" at 1,
/// speed times "runSpeed". Walk (loop, 1 s): the root moves 2 along z. Wave on the upper layer holds Bone at z 4.
std::shared_ptr<Engine::AnimatorController> MakeController()
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {
        MakeClip("Idle", 1, true, {Line("Bone", ClipProperty::Position, {0, 1}, {0, 0, 0, 1, 0, 0})}, {{0.5f, "Tick"}}),
        MakeClip("Run", 2, false, {Line("Bone", ClipProperty::Position, {0, 2}, {0, 0, 0, 0, 2, 0})},
                 {{0.0f, "Start"}, {1.0f, "Step"}}),
        MakeClip("Walk", 1, true, {Line("", ClipProperty::Position, {0, 1}, {0, 0, 0, 0, 0, 2})}),
        MakeClip("Wave", 1, true, {Line("Bone", ClipProperty::Position, {0, 1}, {0, 0, 4, 0, 0, 4})}),
    };
    controller->parameters = {{"runSpeed", 1.0f}};
    // A state lists its name, clip, speed and speed parameter. "Empty" names no clip, so the upper
    // layer leaves the base pose alone until Wave is played.
    controller->layers = {
        {"Base", 1.0f, {{"Idle", "Idle"}, {"Run", "Run", 1.0f, "runSpeed"}, {"Walk", "Walk"}}, "Idle"},
        {"Upper", 1.0f, {{"Empty", ""}, {"Wave", "Wave"}}, "Empty"},
    };
    return controller;
}

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        root = Engine::Node::Create("Model");
        bone = Engine::Node::Create("Bone", root);
        animator = root->AddComponent<Engine::Animator>();
        // Stepped by hand, as the game's actors do.
        animator->SetEnabled(false);
        animator->SetController(MakeController());
        animator->SetEventHandler("Start", [this](const Engine::ClipEvent& e) { fired.push_back(e.function); });
        animator->SetEventHandler("Step", [this](const Engine::ClipEvent& e) { fired.push_back(e.function); });
        animator->SetEventHandler("Tick", [this](const Engine::ClipEvent& e) { fired.push_back(e.function); });
    }

    void TearDown() override
    {
        // The main clock outlives a test, so an injected frame time has to be taken back here.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    void ExpectBone(float x, float y, float z, const char* when)
    {
        EXPECT_NEAR(bone->LocalPosition().x, x, 1e-5f) << when;
        EXPECT_NEAR(bone->LocalPosition().y, y, 1e-5f) << when;
        EXPECT_NEAR(bone->LocalPosition().z, z, 1e-5f) << when;
    }

    Engine::Handle<Engine::Node> root;
    Engine::Handle<Engine::Node> bone;
    Engine::Handle<Engine::Animator> animator;
    std::vector<std::string> fired;
};

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextAdvanceAndAdvanceByZeroAppliesIt)
{
    EXPECT_TRUE(animator->HasState(0, "Run"));
    // The upper layer has no such state, and a layer index past the end answers false as well.
    EXPECT_FALSE(animator->HasState(1, "Run"));
    EXPECT_FALSE(animator->HasState(2, "Run"));
    // The start time is a fraction of the clip: 0.25 of 2 s is 0.5 s, hence y 0.5 below.
    animator->Play("Run", 0, 0.25f);
    EXPECT_EQ(animator->CurrentState(0).name, "Idle");
    animator->Advance(0.0f);
    EXPECT_EQ(animator->CurrentState(0).name, "Run");
    EXPECT_EQ(animator->CurrentClip(0)->name, "Run");
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(animator->CurrentState(0).length, 2.0f);
    ExpectBone(0, 0.5f, 0, "run at a quarter");
    EXPECT_TRUE(fired.empty()) << "Start lies before the start time";
}

TEST_F(AnimatorTest, SpeedsParametersAndEventsFollowTheStateTime)
{
    animator->SetFloat("runSpeed", 2.0f);
    animator->Play("Run", 0, 0.0f);
    animator->Advance(0.0f);
    // An event exactly at the start time fires even though the step is zero.
    EXPECT_EQ(fired, std::vector<std::string>{"Start"});
    EXPECT_FLOAT_EQ(animator->CurrentState(0).speed, 2.0f);
    animator->Advance(0.25f);
    ExpectBone(0, 0.5f, 0, "0.25 s at speed 2");
    animator->SetSpeed(0.5f);
    // State and animator speed multiply: 1 s * 2 * 0.5 adds 1 s to the 0.5 s already played, which
    // passes "Step" at 1 s.
    animator->Advance(1.0f);
    ExpectBone(0, 1.5f, 0, "1 s at half the animator speed");
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "Step"}));
    animator->SetSpeed(0.0f);
    animator->Advance(5.0f);
    ExpectBone(0, 1.5f, 0, "speed 0 holds");
    animator->SetSpeed(1.0f);
    // Adds 10 s to 1.5 s. The pose stays at the end of the clip while the state time runs on to
    // 11.5 / 2 = 5.75.
    animator->Advance(5.0f);
    ExpectBone(0, 2.0f, 0, "a clip played once holds its end");
    EXPECT_GT(animator->CurrentState(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndFireEachCycle)
{
    animator->Advance(0.0f);
    // Whole cycles stay in normalizedTime. The step crosses "Tick" at 0.5 and 1.5 but not at 2.5,
    // so one long step fires it twice.
    animator->Advance(2.25f);
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 2.25f);
    EXPECT_TRUE(animator->CurrentState(0).loop);
    ExpectBone(0.25f, 0, 0, "a quarter into the third cycle");
    EXPECT_EQ(fired, (std::vector<std::string>{"Tick", "Tick"}));
}

TEST_F(AnimatorTest, CrossFadesBlendByFractionOfThePreviousClipAndInFixedTime)
{
    animator->Play("Idle", 0, 0.2f);
    animator->Advance(0.0f);
    // Half of Idle's 1 s: a 0.5 s fade.
    animator->CrossFade("Run", 0.5f, 0, 0.0f);
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextState(0).name, "Run");
    ExpectBone(0.2f, 0, 0, "fade just begun");
    animator->Advance(0.25f);
    // Idle at 0.45 gives x 0.45, Run at 0.25 gives y 0.25; half way each.
    ExpectBone(0.225f, 0.125f, 0, "half way");
    animator->Advance(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->CurrentState(0).name, "Run");
    ExpectBone(0, 0.5f, 0, "fade done");

    // Here the length is in seconds. Taken as a fraction of Run's 2 s, the fade would last 2 s and
    // be only a quarter done after the next step.
    animator->CrossFadeInFixedTime("Idle", 1.0f, 0, 0.5f);
    animator->Advance(0.5f);
    // Run moves to 1.0 (y 1); Idle moves from 0.5 to 1.0, which wraps to 0 (x 0); the fade is half done.
    ExpectBone(0.0f, 0.5f, 0, "fixed-time fade half way");
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AnUnboundedFadeLengthStartsTheStateAtOnce)
{
    animator->Advance(0.0f);
    // NaN fails ordered comparisons, so a check for "length <= 0" alone would let it through;
    // infinity would give a fade that does not end.
    for (float length : {std::numeric_limits<float>::infinity(), std::nanf(""), 0.0f, -1.0f}) {
        animator->CrossFade("Run", length, 0, 0.5f);
        animator->Advance(0.0f);
        EXPECT_FALSE(animator->IsInTransition(0)) << length;
        EXPECT_EQ(animator->CurrentState(0).name, "Run") << length;
        ExpectBone(0, 1.0f, 0, "started at half");
        // Returns to Idle so that each length starts from the same state.
        animator->Play("Idle", 0, 0.0f);
        animator->Advance(0.0f);
    }
}

TEST_F(AnimatorTest, AnUpperLayerOverridesByItsWeight)
{
    animator->Play("Idle", 0, 0.5f);
    animator->Play("Wave", 1, 0.0f);
    animator->SetLayerWeight(1, 0.5f);
    animator->Advance(0.0f);
    // Idle at half gives x 0.5 and Wave gives z 4; equal shares make 0.25 and 2.
    ExpectBone(0.25f, 0, 2.0f, "half of Wave over Idle");
    animator->SetLayerWeight(1, 1.0f);
    animator->Advance(0.0f);
    // At full weight Wave's position track replaces the whole vector, so Idle's x vanishes too.
    ExpectBone(0, 0, 4.0f, "Wave alone");
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedAndChangesNothing)
{
    animator->Advance(0.0f);
    Testing::LogWatch::Current().Expect("Animator has no state \"Fly\"");
    animator->Play("Fly");
    animator->Advance(0.0f);
    EXPECT_EQ(animator->CurrentState(0).name, "Idle");
}

TEST_F(AnimatorTest, RootMotionMovesTheNodeAcrossCycles)
{
    animator->applyRootMotion = true;
    root->SetLocalEulerAngles({0, 90, 0});
    animator->Play("Walk", 0, 0.0f);
    animator->Advance(0.0f);
    // The step crosses the loop seam. Subtracting the start position from the end position would
    // give 1, losing the cycle in between.
    animator->Advance(1.5f);
    // One cycle carries 2 and half a cycle 1, along z of the node, which faces +x.
    EXPECT_NEAR(animator->DeltaPosition().z, 3.0f, 1e-4f);
    // DeltaPosition is in the node's own axes, whereas the local position is in its parent's; the
    // 90-degree turn carries z over to x.
    EXPECT_NEAR(root->LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(root->LocalPosition().z, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, RebindRestoresTheBoundPoseAndTheDefaultStates)
{
    // Set before the first Advance. Rebind is expected to restore this pose, not the one the bone
    // had when SetUp assigned the controller.
    bone->SetLocalPosition({7, 8, 9});
    animator->Play("Run", 0, 0.5f);
    animator->Advance(0.0f);
    ExpectBone(0, 1.0f, 0, "running");
    // Takes effect at once, without an Advance, and also discards the state that was playing.
    animator->Rebind();
    ExpectBone(7, 8, 9, "after rebind");
    EXPECT_EQ(animator->CurrentState(0).name, "Idle");
    EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, PosesAtAClipTimeOutsideTheStates)
{
    // Takes seconds, not a fraction, and writes the pose without touching the layers, so Idle
    // stays current.
    animator->SampleClip(*animator->Controller()->FindClip("Run"), 1.5f);
    ExpectBone(0, 1.5f, 0, "Run at 1.5 s");
    EXPECT_EQ(animator->CurrentState(0).name, "Idle");
}

TEST_F(AnimatorTest, AnEnabledAnimatorMovesWithTheFrameAndMayBeDestroyedByItsEvent)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.25);
    // The handler destroys the node that owns the animator while that animator is still updating,
    // so nothing of it may be used once the event returns. The lambda holds its own copy of the
    // handle.
    animator->SetEventHandler("Tick", [node = root](const Engine::ClipEvent&) { Engine::DestroyNow(node); });
    animator->SetEnabled(true);
    Engine::World::Instance().RunFrame();
    ExpectBone(0.25f, 0, 0, "one frame");
    // At 0.25 s a frame, "Tick" at 0.5 s falls on the edge of the second frame; the third makes
    // sure it has been passed.
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(root.IsAlive());
    // One more frame shows that the world runs on without the destroyed node.
    Engine::World::Instance().RunFrame();
}

TEST(AnimatorController, ReadsItsJsonFormAndNamesWhatIsMissing)
{
    Testing::EnsureTypesRegistered();
    // Stands in for clip loading: a null result is how a missing clip is reported to the reader.
    const auto clips = [](std::string_view name) -> std::shared_ptr<const Engine::Clip> {
        return name == "Idle" ? MakeClip("Idle", 1, true, {}) : nullptr;
    };
    // "Empty" has no clip key and is accepted; only a clip that is named but not found is an
    // error.
    const char* good = R"({"name": "Hero", "parameters": [{"name": "BodySpeed", "value": 1}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle", "speedParameter": "BodySpeed"}, {"name": "Empty"}]}]})";
    std::string error;
    const auto controller = Engine::ReadAnimatorController(*Engine::ParseJson(good), "hero.json", clips, &error);
    ASSERT_NE(controller, nullptr) << error;
    ASSERT_EQ(controller->layers.size(), 1u);
    EXPECT_EQ(controller->layers[0].states[0].speedParameter, "BodySpeed");
    EXPECT_EQ(controller->FindClip("Idle")->name, "Idle");
    EXPECT_EQ(controller->parameters[0].name, "BodySpeed");

    const struct {
        const char* json;
        // The second text misspells "states". Unknown keys are rejected by name, so a typing
        // mistake cannot pass as a layer without states.
        const char* mention;
    } bad[] = {
        {R"({"layers": [{"name": "Base", "states": [{"name": "Run", "clip": "Run"}]}]})",
         "hero.json: layer \"Base\", state \"Run\": no clip \"Run\""},
        {R"({"layers": [{"name": "Base", "stats": []}]})", "stats"},
    };

    for (const auto& c : bad) {
        // Cleared so that a message from the case before cannot satisfy the checks.
        error.clear();
        EXPECT_EQ(Engine::ReadAnimatorController(*Engine::ParseJson(c.json), "hero.json", clips, &error), nullptr);
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_NE(error.find("hero.json"), std::string::npos) << error;
    }
}

} // namespace
