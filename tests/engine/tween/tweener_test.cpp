/*
 * Drives tweens with hand-fed time and checks the values, callbacks and handle states they leave
 * behind. The fixture's own tweener moves only when a test calls Step with a scaled and an
 * unscaled delta, so results are exact and need no real clock. Tweens write into the fixture's
 * value or a node, and callbacks append to the journal, which shows their order. The last two
 * tests use World::RunFrame with an injected frame time instead, to cover the authored component.
 */
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweener.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::TweenHandle;

// Gives each test a fresh tweener, value and journal, and resets the process-wide state that would
// otherwise leak into the next test.
class TweenerTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    // The main tweener, the clock's injected time and the world outlive a fixture object, so a
    // tween or a fixed frame time left by one test would change the next.
    void TearDown() override
    {
        Engine::Tweener::Main().KillAll();
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    // Builds the linear tween that the tests share. The start is not passed in but read through
    // the getter, so a test sets value before the tween begins. Linear easing keeps the expected
    // numbers simple: progress times distance.
    TweenHandle Line(float to, float seconds)
    {
        return tweener.Float([this] { return value; }, [this](float v) { value = v; }, to, seconds)
            .SetEase(Ease::Linear);
    }

    Engine::Tweener tweener;
    float value = 0.0f;
    std::vector<std::string> journal;
};

TEST_F(TweenerTest, FloatRunsToItsEndAndItsHandleThenReadsDead)
{
    TweenHandle tween = Line(10, 2).OnComplete([this] { journal.push_back("done"); });
    EXPECT_TRUE(tween.IsActive());
    // A quarter of the two seconds gives 10 * 0.25 = 2.5.
    tweener.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    // The total of 2.5 seconds overshoots the duration; the value must stop at 10 and not run on
    // to 12.5.
    tweener.Step(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweener.ActiveCount(), 0);
    tween.SetLoops(3).Kill(true);
    EXPECT_EQ(journal.size(), 1u) << "a dead handle does nothing";
}

// Unlike Kill, Clear runs neither OnComplete nor OnKill, and it leaves values where they were.
TEST_F(TweenerTest, ClearDropsEveryTweenWithoutCallingIt)
{
    TweenHandle plain = Line(10, 2).OnComplete([this] { journal.push_back("completed"); }).OnKill([this] {
        journal.push_back("killed");
    });
    TweenHandle sequence =
        tweener.Sequence().AppendInterval(1).AppendCallback([this] { journal.push_back("called back"); });
    tweener.Step(0.5f, 0.5f);
    const float reached = value;
    tweener.Clear();
    EXPECT_EQ(tweener.ActiveCount(), 0);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    tweener.Step(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(value, reached);
    // The streamed front() is evaluated only if the check fails, which is exactly when the journal
    // has an entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    // New tweens take the freed slots; the old handles do not reach them.
    TweenHandle next = Line(1, 1);
    TweenHandle after = Line(1, 1);
    plain.Kill();
    sequence.Kill();
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(after.IsActive());
    EXPECT_EQ(tweener.ActiveCount(), 2);
}

TEST_F(TweenerTest, TheDefaultEaseIsOutQuad)
{
    // No SetEase here. OutQuad at the midpoint is 0.75, and 4 * 0.75 = 3; a linear default would
    // give 2.
    tweener.Float([this] { return value; }, [this](float v) { value = v; }, 4, 1);
    tweener.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenerTest, DelayLoopsAndCallbacksAtChosenTimes)
{
    // The column at counts seconds of play after the delay, over two loops of one second. At 1.5
    // the second loop is half done: Restart gives 5, Incremental adds the first loop's 10 to give
    // 15. Yoyo at 1.25 is a quarter of the way back, 7.5. At 3 the tween has ended, and Yoyo rests
    // at its start, 0.
    const struct {
        LoopType type;
        float at;
        float expected;
    } cases[] = {
        {LoopType::Restart, 1.5f, 5.0f},      {LoopType::Restart, 3.0f, 10.0f}, {LoopType::Yoyo, 1.5f, 5.0f},
        {LoopType::Yoyo, 1.25f, 7.5f},        {LoopType::Yoyo, 3.0f, 0.0f},     {LoopType::Incremental, 1.5f, 15.0f},
        {LoopType::Incremental, 3.0f, 20.0f},
    };

    for (const auto& c : cases) {
        value = 0.0f;
        int steps = 0;
        TweenHandle tween = Line(10, 1).SetLoops(2, c.type).SetDelay(0.5f).OnStepComplete([&] { ++steps; });
        tweener.Step(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(value, 0.0f) << "still in the delay";
        // The rest of the delay, then `at` seconds of play.
        tweener.Step(c.at + 0.25f, c.at + 0.25f);
        EXPECT_FLOAT_EQ(value, c.expected) << static_cast<int>(c.type) << " at " << c.at;
        // One Step may cross both loop ends, and OnStepComplete must still run once for each.
        EXPECT_EQ(steps, c.at >= 2.0f ? 2 : 1);
        EXPECT_EQ(tween.IsActive(), c.at < 2.0f);
        // Rows below 2 leave the tween running. Without this kill it would go on writing value
        // during the next row and would hold a reference to a steps variable that no longer
        // exists.
        tween.Kill();
    }
}

TEST_F(TweenerTest, ScaledAndUnscaledTimeAndPause)
{
    float other = 0.0f;
    Line(10, 1);
    TweenHandle unscaled =
        tweener.Float([&] { return other; }, [&](float v) { other = v; }, 10, 1).SetEase(Ease::Linear).SetUnscaled();
    // Scaled time stands still while half a second of unscaled time passes, so only the second
    // tween moves.
    tweener.Step(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    unscaled.Pause();
    EXPECT_FALSE(unscaled.IsPlaying());
    tweener.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    unscaled.Play();
    // The pause adds nothing to the elapsed time: the tween resumes from 5 and gains 2.5.
    tweener.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(other, 7.5f);
}

TEST_F(TweenerTest, KillWithAndWithoutCompleting)
{
    for (bool complete : {false, true}) {
        value = 0.0f;
        journal.clear();
        TweenHandle tween = Line(10, 1).OnComplete([this] { journal.push_back("complete"); }).OnKill([this] {
            journal.push_back("kill");
        });
        tweener.Step(0.5f, 0.5f);
        // Kill(true) first jumps to the end value and runs OnComplete, then OnKill; Kill(false)
        // leaves the value at 5 and runs OnKill alone.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FLOAT_EQ(value, complete ? 10.0f : 5.0f);
        EXPECT_EQ(journal,
                  complete ? (std::vector<std::string>{"complete", "kill"}) : std::vector<std::string>{"kill"});
    }
}

TEST_F(TweenerTest, CallbacksMayKillAndCreateTweens)
{
    float other = 0.0f;
    TweenHandle victim = tweener.Float([&] { return other; }, [&](float v) { other = v; }, 10, 1);
    // These handles are declared ahead of the tween because its callback captures them by
    // reference; self is filled in once the chain returns.
    TweenHandle self;
    TweenHandle born;
    self = Line(10, 0.5f).OnComplete([&] {
        // Completing itself from inside its own OnComplete must not run the callback again, which
        // would recurse without end.
        self.Kill(true);
        victim.Kill();
        born = tweener.Float([&] { return other; }, [&](float v) { other = v; }, -10, 1).SetEase(Ease::Linear);
    });
    // The victim was made first and steps before the killer in the same step.
    tweener.Step(1.0f, 1.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(born.IsActive());
    EXPECT_FLOAT_EQ(other, 10.0f) << "the new tween begins on the next step";
    // The new tween starts from the 10 the victim left and heads for -10, so halfway is 0.
    tweener.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_EQ(tweener.ActiveCount(), 1);
}

TEST_F(TweenerTest, RewindShowsTheStartAndWaitsForPlay)
{
    TweenHandle tween = Line(10, 1).SetDelay(0.5f);
    // Half of this second goes to the delay and half to play, hence 5.
    tweener.Step(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Rewind also pauses, so a whole second passes without effect until Play.
    tweener.Step(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.Play();
    tweener.Step(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(value, 2.5f) << "the delay runs again";
    // Goto takes a position in play time, with the delay left out: 0.9 of one second gives 9.
    tween.Goto(0.9f);
    EXPECT_FLOAT_EQ(value, 9.0f);
    // Restart needs no Play after it, but it brings the delay back, which uses up the whole next
    // half second.
    tween.Restart();
    tweener.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenerTest, NodeTweensRelativeFromAndTargetGone)
{
    auto node = Engine::Node::Create("Mover");
    node->SetPosition({1, 0, 0});
    // Relative makes {2, 0, 0} an offset: from 1 to 3, so 2 at the midpoint. From swaps the ends:
    // the scale runs from 3 back to the node's 1, also 2 at the midpoint.
    tweener.Move(node, {2, 0, 0}, 1).SetRelative().SetEase(Ease::Linear);
    tweener.Scale(node, {3, 3, 3}, 1).From().SetEase(Ease::Linear);
    tweener.Rotate(node, {0, 90, 0}, 1).SetEase(Ease::Linear);
    tweener.Step(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 3.0f) << "from shows the given value at once";
    tweener.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(node->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f);
    EXPECT_NEAR(node->LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(tweener.KillTweensOf(node), 3);

    tweener.LocalMove(node, {5, 5, 5}, 1);
    // The target dies under a running tween. The next step must drop the tween rather than write
    // to the node.
    Engine::DestroyNow(node);
    tweener.Step(0.5f, 0.5f);
    EXPECT_EQ(tweener.ActiveCount(), 0);
}

TEST_F(TweenerTest, SequencesPlaceTweensIntervalsAndCallbacks)
{
    auto node = Engine::Node::Create("Seq");
    TweenHandle sequence = tweener.Sequence();
    // The move fills 0 to 1, the gap 1 to 1.5 and the scale 1.5 to 2.5. Join starts its tween
    // together with the scale, at 1.5, and adds no length. InsertCallback takes a time from the
    // start of the sequence, while AppendCallback lands at the end.
    sequence.Append(tweener.LocalMove(node, {1, 0, 0}, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(tweener.Scale(node, {3, 3, 3}, 1).SetEase(Ease::Linear))
        .Join(Line(10, 0.5f))
        .InsertCallback(0.25f, [this] { journal.push_back("quarter"); })
        .AppendCallback([this] { journal.push_back("end"); })
        .OnComplete([this] { journal.push_back("complete"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    // The step column holds deltas, so the rows stand at 0.5, 1.25, 1.75 and 2.75 seconds. At 1.75
    // the scale is a quarter done, 1 + 2 * 0.25 = 1.5, and the joined half-second tween is half
    // done, 5.
    const struct {
        float step;
        float x, scale, value;
        std::size_t callbacks;
    } cases[] = {
        {0.5f, 0.5f, 1.0f, 0.0f, 1},
        {0.75f, 1.0f, 1.0f, 0.0f, 1},
        {0.5f, 1.0f, 1.5f, 5.0f, 1},
        {1.0f, 1.0f, 3.0f, 10.0f, 3},
    };

    for (const auto& c : cases) {
        tweener.Step(c.step, c.step);
        EXPECT_FLOAT_EQ(node->LocalPosition().x, c.x) << sequence.Elapsed();
        EXPECT_FLOAT_EQ(node->LocalScale().x, c.scale) << sequence.Elapsed();
        EXPECT_FLOAT_EQ(value, c.value) << sequence.Elapsed();
        EXPECT_EQ(journal.size(), c.callbacks) << sequence.Elapsed();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter", "end", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweener.ActiveCount(), 0) << "a sequence takes its tweens with it";
}

TEST_F(TweenerTest, ShakesStayWithinStrengthAndComeBack)
{
    // Each run has its own tweener and node, so the seed is the only thing that two runs share.
    auto positions = [](std::uint64_t seed) {
        Engine::Tweener shaker;
        shaker.Seed(seed);
        auto node = Engine::Node::Create("Shaken");
        node->SetLocalPosition({1, 1, 1});
        shaker.ShakePosition(node, 1.0f, {0.5f, 0.5f, 0.5f}, 10, 90.0f, true);
        std::vector<glm::vec3> seen;
        for (int i = 0; i < 10; ++i) {
            shaker.Step(0.1f, 0.1f);
            seen.push_back(node->LocalPosition());
        }
        return seen;
    };
    const auto first = positions(7);
    const auto again = positions(7);
    EXPECT_EQ(first, again) << "one seed, one shake";
    float largest = 0.0f;
    // The last sample is left out because by then the node is back at rest; it is checked for
    // exact equality below.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        const glm::vec3 offset = first[i] - glm::vec3(1.0f);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
        largest = std::max(largest, glm::length(offset));
    }
    // Without a lower bound, a shake that never moved the node would pass the checks above.
    EXPECT_GT(largest, 0.1f);
    EXPECT_EQ(first.back(), glm::vec3(1.0f));
}

TEST_F(TweenerTest, ACurveCanEase)
{
    // The curve replaces the ease function: 3t^2 - 2t^3 at 0.25 is 0.15625, times 10.
    Line(10, 1).SetEase(std::make_shared<Engine::Curve>(Engine::Curve::EaseInOut(0, 0, 1, 1)));
    tweener.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 1.5625f);
}

TEST_F(TweenerTest, TheMainTweenerAndTheAuthoredComponentRunWithTheFrame)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.25);
    auto node = Engine::Node::Create("Authored");
    // The node is inactive while the fields are set, so the component is first enabled with its
    // final target, end value and ease.
    node->SetActive(false);
    auto authored = node->AddComponent<Engine::TweenAnimation>();
    authored->target = Engine::TweenTarget::LocalMove;
    authored->to = {2, 0, 0};
    authored->ease = Ease::Linear;
    node->SetActive(true);
    Engine::World::Instance().RunFrame();
    // One frame of 0.25 seconds covers a quarter of the way to 2, as the duration left unset is
    // one second.
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.5f);
    node->SetActive(false);
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.5f) << "paused while disabled";
    node->SetActive(true);
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
    const TweenHandle tween = authored->Tween();
    EXPECT_TRUE(tween.IsActive());
    // Destroying the component must end its tween too; the handle was taken beforehand to show
    // that.
    Engine::DestroyNow(authored);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, AnAuthoredTweenReadsFromAPrefab)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.5);
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(R"({"name": "Badge", "components": [{"type": "TweenAnimation",
        "target": "Scale", "to": [3, 3, 3], "duration": 1, "ease": "Linear", "loops": 2, "loopType": "Yoyo"}]})",
                                                 "badge.json", nullptr, &error);
    // A failed read gives a null prefab and puts the reason in error, so the test must stop here
    // before using it.
    ASSERT_NE(prefab, nullptr) << error;
    auto badge = prefab->Instantiate();
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 2.0f);
    // With half-second frames the scale goes 1, 2, 3 and then, on the Yoyo's second loop, back to
    // 2.
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 2.0f) << "on its way back";
}

} // namespace
