/*
 * A runner drives a float from 0 to 10 as a routine on a host component, and the tests record the
 * values written and the finishes heard. Frames are a fixed 0.25 s, so a one-second tween moves
 * 2.5 per frame. The tests then interrupt that run by pausing, restarting, stopping or
 * deactivating the host, and compare what was written. A separate test covers the list pool's
 * handling of a double release.
 */
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/tween/list_pool.h"
#include "ui/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UI::RoutineTween::FloatTween;
using UI::RoutineTween::TweenRunner;

/// A component that only hosts routines.
class Host : public Engine::Component {};

class TweenRunnerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        // A quarter of a second is exact in binary, so the sums can be compared with exact
        // equality.
        Engine::Clock::Main().SetInjectedFrameTime(0.25);
        host = Engine::Node::Create("host")->AddComponent<Host>();
        runner.Init(host);
        Frame(); // so that the clock holds a frame time of 0.25 s
    }

    void TearDown() override
    {
        // The main clock outlives the fixture, so the injected time is taken off again for later
        // tests.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    // Both callbacks hold the fixture's this, so the tween must not run beyond the test. Ignoring
    // the time scale ties its progress to the injected frame time.
    FloatTween Tween(float seconds)
    {
        FloatTween tween;
        tween.m_StartValue = 0.0f;
        tween.m_TargetValue = 10.0f;
        tween.m_Duration = seconds;
        tween.m_IgnoreTimeScale = true;
        tween.m_Target = [this](float value) { values.push_back(value); };
        tween.m_OnFinish = [this] { ++finishes; };
        return tween;
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    Engine::Handle<Host> host;
    TweenRunner<FloatTween> runner;
    std::vector<float> values;
    int finishes = 0;
};

TEST_F(TweenRunnerTest, AValueRunsToItsEndAndFinishesOnce)
{
    runner.StartTween(Tween(1.0f));
    EXPECT_EQ(values, std::vector<float>{2.5f}) << "the first step runs inside the start, with this frame's time";
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // 10 appears twice: once when the elapsed time reaches 1 s, and once more as the closing write
    // that comes with the finish. The fifth frame adds nothing.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(finishes, 1);
}

// There is no step to wait for, so just the closing write and the finish happen, before StartTween
// returns.
TEST_F(TweenRunnerTest, AZeroDurationEndsInsideTheStart)
{
    runner.StartTween(Tween(0.0f));
    EXPECT_EQ(values, std::vector<float>{10.0f});
    EXPECT_EQ(finishes, 1);
}

// Paused frames do not count as elapsed time: the run goes on from 2.5 to 5, just as it would have
// without the pause.
TEST_F(TweenRunnerTest, PausingHoldsTheValueAndDelaysTheEnd)
{
    runner.StartTween(Tween(1.0f));
    runner.PauseTween();
    Frame();
    Frame();
    EXPECT_EQ(values.size(), 1u) << "nothing is written while paused";
    runner.ContinueTween();
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(finishes, 1);
}

// A start replaces the running tween, and each of the two starts writes its own first step, which
// gives the two 2.5 values.
TEST_F(TweenRunnerTest, StartingAgainOrStoppingEndsWithoutTheFinish)
{
    runner.StartTween(Tween(1.0f));
    runner.StartTween(Tween(1.0f));
    runner.StopTween();
    Frame();
    Frame();
    EXPECT_EQ(values, (std::vector<float>{2.5f, 2.5f}));
    EXPECT_EQ(finishes, 0);
}

TEST_F(TweenRunnerTest, DeactivatingTheHostEndsTheTweenWithoutTheFinish)
{
    runner.StartTween(Tween(1.0f));
    host->GetNode().SetActive(false);
    Frame();
    // Activating the host again does not resume the tween.
    host->GetNode().SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(values, std::vector<float>{2.5f});
    EXPECT_EQ(finishes, 0);
}

// The end value is written as with a zero duration, but here the finish is not called.
TEST_F(TweenRunnerTest, AnInactiveHostShowsTheEndAtOnceWithoutTheFinish)
{
    host->GetNode().SetActive(false);
    runner.StartTween(Tween(1.0f));
    EXPECT_EQ(values, std::vector<float>{10.0f});
    EXPECT_EQ(finishes, 0);
}

TEST_F(TweenRunnerTest, ARunnerWithoutAHostWarnsAndRunsNothing)
{
    TweenRunner<FloatTween> unset;
    unset.StartTween(Tween(1.0f));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(Testing::LogWatch::Current().Count("did you forget to call Init?", Engine::LogChannel::Warning), 1);
}

TEST(UIListPool, AReleasedListComesBackEmptyAndIsNotTakenTwice)
{
    auto list = UI::ListPool<int>::Get();
    list->assign({1, 2, 3});
    UI::ListPool<int>::Release(list);
    Testing::LogWatch::Current().Expect("already released");
    // The second release is reported and changes nothing; were the list stored twice, two later
    // callers would share it.
    UI::ListPool<int>::Release(list);
    EXPECT_EQ(Testing::LogWatch::Current().Count("already released"), 1);
    auto again = UI::ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_NE(UI::ListPool<int>::Get(), again) << "the pool held it once";
}

} // namespace
