/*
 * A probe tween records each sample it receives, so the tests can check how a tweener advances its
 * factor, finishes, loops and tells its listeners. Frames are a fixed 0.5 s on the main clock,
 * which SetUp injects and TearDown releases. Idle returns a probe that enabling has already
 * played, so many tests first turn off reset and play on enable to count just the play they make
 * themselves. The static current tween is shared state, set while listeners run and restored
 * afterwards.
 */
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"
#include "ui/tween/tweener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Records every sample it is handed.
class Probe : public Tweener {
public:
    struct Seen {
        float eased;
        bool finished;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    std::vector<Seen> samples;

protected:
    // What arrives here is the factor after easing, along with whether this sample ends the play.
    void OnUpdate(float eased, bool isFinished) override { samples.push_back({eased, isFinished}); }
};

// Lets a failed comparison print samples in readable form.
std::ostream& operator<<(std::ostream& out, const Probe::Seen& sample)
{
    return out << sample.eased << (sample.finished ? " finished" : "");
}

class GameTweenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Clock::Main().SetInjectedFrameTime(0.5);
        node = Engine::Node::Create("tweened");
    }

    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        // The time scale is put back as well, since it would otherwise stay changed on the shared
        // clock for later tests.
        Engine::Clock::Main().SetTimeScale(1.0f);
        Engine::World::Reset();
    }

    /// A probe set up as a template sets it up: its fields are in place before it is first enabled, which plays
    /// it. Its samples start empty.
    Engine::Handle<Probe> Idle(float duration, float delay = 0.0f, bool ignoreTimeScale = true)
    {
        auto holder = Engine::Node::Create("holder", node);
        holder->SetActive(false);
        auto probe = holder->AddComponent<Probe>();
        probe->duration = duration;
        probe->delay = delay;
        probe->ignoreTimeScale = ignoreTimeScale;
        // Enabling plays the probe at once. One with no duration and no delay therefore comes back
        // finished and disabled, while one with a duration comes back enabled and running.
        holder->SetActive(true);
        probe->samples.clear();
        return probe;
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    Engine::Handle<Engine::Node> node;
};

// A frame adds 0.5 s / 2 s = 0.25 to the factor. Reaching 1 is still sampled as unfinished; the
// sample after it carries the finish, which is why four steps are not enough.
TEST_F(GameTweenerTest, TwoSecondsInHalfSecondFramesFinishOnTheFifthFrame)
{
    auto probe = Idle(2.0f);
    int finishes = 0;
    probe->onFinished.Connect([&](Tweener&) { ++finishes; });
    probe->PlayForward();
    EXPECT_EQ(probe->samples, (std::vector<Probe::Seen>{{0.0f, false}, {0.0f, false}}));
    probe->samples.clear();

    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    // The first frame's start notification samples where the factor stands before the frame's step.
    const std::vector<Probe::Seen> expected{{0.0f, false},  {0.0f, false}, {0.25f, false}, {0.5f, false},
                                            {0.75f, false}, {1.0f, false}, {1.0f, true}};
    EXPECT_EQ(probe->samples, expected);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(probe->Enabled());
    EXPECT_TRUE(probe->IsFinished());
    Frame();
    EXPECT_EQ(probe->samples.size(), expected.size()) << "a finished tween is not stepped";
}

// Two frames at scale 0 leave the factor at 0. The next frame at scale 1 adds 0.5 s of a 1 s
// tween, so the stopped frames are not caught up.
TEST_F(GameTweenerTest, ScaledTimeStandsStillAtTimeScaleZero)
{
    // Scaled and unscaled time part after any pause, so the clock is chosen before the tween first starts.
    auto probe = Idle(1.0f, 0.0f, false);
    probe->PlayForward();
    Engine::Clock::Main().SetTimeScale(0.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(probe->TweenFactor(), 0.0f);
    Engine::Clock::Main().SetTimeScale(1.0f);
    Frame();
    EXPECT_FLOAT_EQ(probe->TweenFactor(), 0.5f);
}

// A play without duration finishes where it starts: forward at factor 0, reverse at factor 1.
// Begin is the exception and finishes at factor 1.
TEST_F(GameTweenerTest, ZeroDurationFinishesAtTheStartOfThePlayAndBeginAtTheEnd)
{
    const struct {
        const char* name;
        bool forward;
        float finishedAt;
    } plays[] = {{"forward", true, 0.0f}, {"reverse", false, 1.0f}};

    for (const auto& c : plays) {
        auto probe = Idle(0.0f);
        // The probe is disabled by now, so the play has to enable it; with the flag on it would
        // finish twice, as the case further down shows.
        probe->SetIsResetAndPlayOnEnable(false);
        int finishes = 0;
        probe->onFinished.Connect([&](Tweener&) { ++finishes; });
        probe->Play(c.forward);
        ASSERT_FALSE(probe->samples.empty()) << c.name;
        EXPECT_EQ(probe->samples.back(), (Probe::Seen{c.finishedAt, true})) << c.name;
        EXPECT_EQ(finishes, 1) << c.name;
        EXPECT_TRUE(probe->IsFinished()) << c.name;
        Engine::DestroyNow(probe);
    }

    // With the default reset on enable, playing a disabled tween first plays it from the enable notification:
    // a zero-length one finishes there, then once more as the outer play goes on.
    auto disabled = Idle(0.0f);
    int twice = 0;
    disabled->onFinished.Connect([&](Tweener&) { ++twice; });
    disabled->PlayForward();
    EXPECT_EQ(twice, 2);

    auto begun = Tweener::Begin<Probe>(node, 0.0f);
    int finishes = 0;
    begun->onFinished.Connect([&](Tweener&) { ++finishes; });
    // Drops the samples of the first Begin, so that the last one belongs to the second.
    begun->samples.clear();
    // The same probe is found and used again, and a negative duration is treated like zero.
    Tweener::Begin<Probe>(node, -1.0f);
    EXPECT_EQ(begun->samples.back(), (Probe::Seen{1.0f, true}));
    EXPECT_EQ(finishes, 0) << "Begin finishes without telling listeners";
    EXPECT_FALSE(begun->Enabled());
}

// Enabling starts the wait. After two frames 1.0 s have passed, still short of 1.2, so the tween
// has neither finished nor sent a finishing sample.
TEST_F(GameTweenerTest, AZeroDurationWithADelayShowsItsStartUntilTheDelayHasPassed)
{
    auto probe = Idle(0.0f, 1.2f);
    Frame();
    Frame();
    EXPECT_FALSE(probe->IsFinished());
    EXPECT_FALSE(probe->samples.back().finished);
    Frame(); // 1.5 s: past the delay
    EXPECT_TRUE(probe->IsFinished());
}

TEST_F(GameTweenerTest, LoopsWrapAndPingPongsTurn)
{
    const struct {
        Tweener::Style style;
        float factor;
        float amount; // factor change per second, stepped for one second
        float expected;
        float sampled;
        Tweener::Direction direction;
    } cases[] = {
        {Tweener::Style::PingPong, 0.9f, 0.4f, 0.7f, 0.7f, Tweener::Direction::Reverse},
        {Tweener::Style::PingPong, 0.1f, -0.3f, 0.2f, 0.2f, Tweener::Direction::Forward},
        {Tweener::Style::Loop, 0.9f, 0.35f, 0.25f, 0.25f, Tweener::Direction::Forward},
        {Tweener::Style::Loop, 0.2f, -0.5f, -0.3f, 0.0f, Tweener::Direction::Reverse}, // stays at 0, unfinished
    };

    for (const auto& c : cases) {
        // The duration is the inverse of the wanted speed: 0.4 per second needs 2.5 s. The sign
        // comes from the direction of the play.
        auto probe = Idle(1.0f / std::fabs(c.amount));
        probe->style = c.style;
        probe->PlayAbsolute(c.amount > 0.0f);
        probe->SetTweenFactor(c.factor);
        // Well after any start the first update took from the world's clock, which earlier tests may have run on.
        const Engine::Clock& clock = Engine::World::Instance().GetClock();
        // The first argument is the current time and the second the length of the step, here one
        // second.
        probe->Step(std::max(clock.Time(), clock.UnscaledTime()) + 1000.0, 1.0f);
        EXPECT_NEAR(probe->TweenFactor(), c.expected, 1e-5f) << c.factor << " + " << c.amount;
        EXPECT_NEAR(probe->samples.back().eased, c.sampled, 1e-5f);
        EXPECT_FALSE(probe->samples.back().finished);
        EXPECT_EQ(probe->direction(), c.direction) << c.factor << " + " << c.amount;
        EXPECT_TRUE(probe->Enabled());
        Engine::DestroyNow(probe);
    }
}

// The replay finishes inside the listener's own call, and that inner finish is not passed on to
// the listener. Otherwise a listener that replays its tween would be called again from within
// itself.
TEST_F(GameTweenerTest, AListenerThatReplaysItsTweenDoesNotHearTheSecondFinish)
{
    auto probe = Idle(0.0f);
    probe->SetIsResetAndPlayOnEnable(false);
    int heard = 0;
    std::vector<bool> currentWasProbe;
    probe->onFinished.Connect([&](Tweener& finished) {
        ++heard;
        // While listeners run, current names the tween that finished.
        currentWasProbe.push_back(Tweener::current.Get() == &finished);
        if (heard == 1) {
            finished.PlayForward(); // finishes again inside this call
        }
    });
    probe->PlayForward();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(probe->IsFinished());
    EXPECT_EQ(currentWasProbe, std::vector<bool>{true});
    EXPECT_FALSE(Tweener::current) << "restored after the listeners";
}

// The inner tween finishes in the middle of the outer one's listener. Current must go to inner and
// then back to outer, not to empty, or the rest of the outer listener would see the wrong tween.
// The inner note comes first because the outer one is written after the inner play returns.
TEST_F(GameTweenerTest, NestedFinishesRestoreTheOuterCurrent)
{
    auto outer = Idle(0.0f);
    auto inner = Idle(0.0f);
    outer->SetIsResetAndPlayOnEnable(false);
    inner->SetIsResetAndPlayOnEnable(false);
    std::vector<std::string> journal;
    inner->onFinished.Connect([&](Tweener&) { journal.push_back(Tweener::current == inner ? "inner" : "?"); });
    outer->onFinished.Connect([&](Tweener&) {
        inner->PlayForward();
        journal.push_back(Tweener::current == outer ? "outer" : "?");
    });
    outer->PlayForward();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(Tweener::current);
}

TEST_F(GameTweenerTest, AddingAListenerTwiceKeepsOneCopy)
{
    auto probe = Idle(0.0f);
    probe->SetIsResetAndPlayOnEnable(false);
    int heard = 0;
    // The listener is kept in a variable because adding and removing compare it with those already
    // held; the same object is passed each time.
    const auto listener = Tweener::FinishListener::FromClosure([&](Tweener&) { ++heard; });
    probe->AddOnFinished(listener);
    probe->AddOnFinished(listener);
    probe->PlayForward();
    EXPECT_EQ(heard, 1);
    probe->RemoveOnFinished(listener);
    probe->PlayForward();
    EXPECT_EQ(heard, 1);
}

// The probe in group 3 is passed over, so the first Begin adds a second component. The next Begin
// finds that one and gives it the new duration: 1 / 2 s = 0.5 per second.
TEST_F(GameTweenerTest, BeginReusesOnlyATweenOfGroupZero)
{
    auto grouped = node->AddComponent<Probe>();
    grouped->tweenGroup = 3;
    auto begun = Tweener::Begin<Probe>(node, 1.0f);
    EXPECT_NE(begun, grouped);
    EXPECT_EQ(node->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(Tweener::Begin<Probe>(node, 2.0f), begun);
    EXPECT_EQ(node->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(begun->style, Tweener::Style::Once);
    EXPECT_FLOAT_EQ(begun->AmountPerDelta(), 0.5f);
}

// An enabled tween goes on from 0.6. A disabled one has to be enabled first, which restarts it
// from 0 when reset on enable is set and leaves it at 0.6 when it is not.
TEST_F(GameTweenerTest, PlayAbsoluteContinuesUnlessEnablingRestartsIt)
{
    const struct {
        bool enabled;
        bool resetOnEnable;
        float factorAfter;
    } cases[] = {{true, true, 0.6f}, {false, true, 0.0f}, {false, false, 0.6f}};

    for (const auto& c : cases) {
        auto probe = Idle(1.0f);
        probe->SetIsResetAndPlayOnEnable(c.resetOnEnable);
        probe->PlayForward();
        probe->SetTweenFactor(0.6f);
        // The factor is set before this, so the disabled cases start from 0.6 as well.
        probe->SetEnabled(c.enabled);
        probe->PlayAbsolute(true);
        EXPECT_FLOAT_EQ(probe->TweenFactor(), c.factorAfter) << c.enabled << c.resetOnEnable;
        EXPECT_TRUE(probe->Enabled());
        Engine::DestroyNow(probe);
    }
}

// The speed is 1 / duration with the sign of the direction, and it follows a changed duration
// without a new play: -1 / 2, then -1 / 4. A zero duration gives a fixed 1000 in place of a
// division by zero, and the sign is kept there too.
TEST_F(GameTweenerTest, ChangingTheDurationKeepsTheDirection)
{
    auto probe = Idle(2.0f);
    probe->PlayReverse();
    EXPECT_FLOAT_EQ(probe->AmountPerDelta(), -0.5f);
    probe->duration = 4.0f;
    EXPECT_FLOAT_EQ(probe->AmountPerDelta(), -0.25f);
    probe->duration = 0.0f;
    EXPECT_FLOAT_EQ(probe->AmountPerDelta(), -1000.0f);
    EXPECT_EQ(probe->direction(), Tweener::Direction::Reverse);
}

TEST_F(GameTweenerTest, ResetAndToggleNeitherEnableNorClearTheFinish)
{
    auto probe = Idle(0.0f);
    probe->PlayForward();
    ASSERT_TRUE(probe->IsFinished());
    // Passing false rewinds for a reverse play, so the beginning is factor 1. It is sampled as
    // unfinished, while the probe stays disabled and keeps its finished state.
    probe->ResetToBeginning(false);
    EXPECT_EQ(probe->samples.back(), (Probe::Seen{1.0f, false}));
    EXPECT_FALSE(probe->Enabled());
    EXPECT_TRUE(probe->IsFinished());

    probe->SetIsResetAndPlayOnEnable(false);
    // Toggling turns the last forward play into a reverse one and enables the probe, yet the
    // earlier finish still reads true.
    probe->Toggle();
    EXPECT_TRUE(probe->Enabled());
    EXPECT_EQ(probe->direction(), Tweener::Direction::Reverse);
    EXPECT_TRUE(probe->IsFinished());
}

// With no easing method the factor goes through the tween's curve, which maps 0, 0.5 and 1 to
// themselves by default.
TEST_F(GameTweenerTest, TheCurveEasesWhenTheMethodIsNone)
{
    auto probe = Idle(1.0f);
    probe->method = EaseType::none;
    for (const float t : {0.0f, 1.0f}) {
        probe->Sample(t, false);
        EXPECT_FLOAT_EQ(probe->samples.back().eased, t);
    }
    probe->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(probe->samples.back().eased, 0.5f); // the default tangents make it a straight line
}

// The recycle setting decides what RecycleInit does: Nothing leaves the factor at 0.7, and
// ResetOnly takes it back to 0.
TEST_F(GameTweenerTest, APooledObjectHandedOutAgainResetsItsTween)
{
    auto probe = Idle(1.0f);
    probe->PlayForward();
    probe->SetTweenFactor(0.7f);
    probe->do_when_recycle_init = Tweener::DoWhenRecycleInit::Nothing;
    probe->RecycleInit();
    EXPECT_FLOAT_EQ(probe->TweenFactor(), 0.7f);
    probe->do_when_recycle_init = Tweener::DoWhenRecycleInit::ResetOnly;
    probe->RecycleInit();
    EXPECT_FLOAT_EQ(probe->TweenFactor(), 0.0f);
}

} // namespace
