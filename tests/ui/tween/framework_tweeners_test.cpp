/*
 * Tests the tween manager and the tweeners it puts on a node, with a frame time fixed at 0.25 s.
 * Most tweens here last 0.5 s, so a pass takes two steps, and the first of them happens inside the
 * call that starts it. A tweener is a component that removes itself at its end, which is why the
 * tests check that its handle has become false. The last part drives the same manager from a Lua
 * module.
 */
#include "app/game.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/tween/framework_tweeners.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::Node;
using Hearth::EN_TransformTweenerType;
using Hearth::EN_TweenerPlayMode;
using Hearth::TweenManager;

class FrameworkTweenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Clock::Main().SetInjectedFrameTime(0.25);
        node = Node::Create("moved");
        Frame(); // the clock now holds a frame time of 0.25 s
    }

    void TearDown() override
    {
        // The main clock is shared by the whole process, so the fixed frame time must be taken
        // back or later tests would run on it.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    float X() const { return node->LocalPosition().x; }

    /// A half-second move of x from 0 to 10 of the given kind; the call-back counts.
    Handle<Hearth::TransformTweener> MoveX(EN_TweenerPlayMode mode, int limit, float delay = 0.0f, float stay = 0.0f)
    {
        return TweenManager::Instance().ChangeTransform(
            EN_TransformTweenerType::LocalPosition, mode, node, glm::vec3(10, 0, 0), 0.5f, [this] { ++callbacks; },
            limit, delay, stay, false, true, false, glm::vec3(0.0f));
    }

    /// x after the play call and after each of `frames` frames.
    std::vector<float> Trace(int frames)
    {
        // The play call has already made its first step, so an undelayed move from 0 to 10 starts
        // its trace at 5.
        std::vector<float> xs{X()};
        for (int i = 0; i < frames; ++i) {
            Frame();
            xs.push_back(X());
        }
        return xs;
    }

    Handle<Node> node;
    int callbacks = 0;
};

TEST_F(FrameworkTweenerTest, LimitedLoopsReverseAtEachEndAndFinishOnTheTarget)
{
    // The limit counts the passes after the first. With 2 the node goes 0 to 10, back to 0 and
    // again to 10, two steps each. With 1 the second pass heads for 0, but its last step is
    // replaced by the target: 5, 10, 5, 10. Once ignores its limit, and limits of 0 or below leave
    // a single pass.
    const struct {
        EN_TweenerPlayMode mode;
        int limit;
        std::vector<float> trace;
    } cases[] = {
        {EN_TweenerPlayMode::LimitNumberPingPong, 2, {5, 10, 5, 0, 5, 10, 10}},
        {EN_TweenerPlayMode::LimitNumberLoop, 2, {5, 10, 5, 0, 5, 10, 10}}, // reverses too
        {EN_TweenerPlayMode::LimitNumberPingPong, 1, {5, 10, 5, 10, 10}},   // ends backwards, set to the target
        {EN_TweenerPlayMode::LimitNumberLoop, 0, {5, 10, 10}},
        {EN_TweenerPlayMode::Once, 5, {5, 10, 10}},
        {EN_TweenerPlayMode::LimitNumberPingPong, std::numeric_limits<int>::min(), {5, 10, 10}}, // counts down safely
    };

    for (const auto& c : cases) {
        callbacks = 0;
        // All cases move the same node, so it must go back to 0 or a case would start where the
        // last one ended.
        node->SetLocalPosition(glm::vec3(0.0f));
        auto tweener = MoveX(c.mode, c.limit);
        // The first entry of a trace belongs to the play call, so the number of frames is one less
        // than its length.
        const auto trace = Trace(static_cast<int>(c.trace.size()) - 1);
        // Exact comparison works because 0.25 and 0.5 have exact binary forms and each step covers
        // half the way.
        EXPECT_EQ(trace, c.trace) << static_cast<int>(c.mode) << " limit " << c.limit;
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(tweener) << "removed at its end";
    }
}

TEST_F(FrameworkTweenerTest, APassOfNoLengthEndsOnTheTargetInsideThePlay)
{
    // On real time the play's own frame has no elapsed time yet, which a pass of no length must not divide by.
    for (const bool realTime : {true, false}) {
        callbacks = 0;
        node->SetLocalPosition(glm::vec3(0.0f));
        auto tweener = node->AddComponent<Hearth::TransformTweener>();
        tweener->ChangeTransform(
            EN_TransformTweenerType::LocalPosition, EN_TweenerPlayMode::Once, node, glm::vec3(10, 0, 0), 0.0f, 0.0f,
            0.0f, 0, [this] { ++callbacks; }, realTime, glm::vec3(0.0f));
        // No frame has run since the call, so the move, the call-back and the removal all took
        // place inside it.
        EXPECT_FLOAT_EQ(X(), 10.0f) << "real time " << realTime;
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(tweener) << "removed at its end";
    }
}

TEST_F(FrameworkTweenerTest, LoopsRestartInTheSameDirectionUntilRemoved)
{
    auto tweener = MoveX(EN_TweenerPlayMode::Loop, 0);
    // The second 10 tells this mode from a reversing one, which would reach 0 there: after each
    // pass x starts again from 0.
    EXPECT_EQ(Trace(4), (std::vector<float>{5, 10, 5, 10, 5}));
    EXPECT_TRUE(tweener->is_playing);
    tweener->SetEnabled(false); // jumps to the target and goes, without its call-back
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(tweener);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(FrameworkTweenerTest, ADelayHoldsTheStartAndAStayHoldsTheEnd)
{
    auto tweener = MoveX(EN_TweenerPlayMode::Once, 0, 0.5f, 0.5f);
    // The delay counts this frame's time at once: 0.25 s in the call, 0.5 s at the first frame's end.
    EXPECT_EQ(Trace(4), (std::vector<float>{0, 5, 10, 10, 10}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(tweener);
}

TEST_F(FrameworkTweenerTest, ATweenOfTheSamePropertyReplacesTheRunningOne)
{
    auto first = MoveX(EN_TweenerPlayMode::Once, 0);
    ASSERT_FLOAT_EQ(X(), 5.0f);
    auto second = TweenManager::Instance().ChangeTransform(EN_TransformTweenerType::LocalPosition, node,
                                                           glm::vec3(20, 0, 0), 0.5f, 0.0f, 0.0f, nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(node->GetComponents<Hearth::TransformTweener>().size(), 1u);
    // Had the second move started from the current 5, its first step would give 12.5. The restored
    // start of 0 gives the 10 checked below.
    EXPECT_EQ(second->vct_start, glm::vec3(0.0f)) << "the old start was put back first";
    EXPECT_FLOAT_EQ(X(), 10.0f);
    Frame();
    EXPECT_FLOAT_EQ(X(), 20.0f);
    EXPECT_FALSE(second);
}

TEST_F(FrameworkTweenerTest, ValueTweenersAccelerateAndAreKilledWithoutCallBacks)
{
    std::vector<float> values;
    auto tweener = TweenManager::Instance().CreateValueTweener(node, 1.0f, 2.0f, 4.0f, 1.0f,
                                                               [&](float value) { values.push_back(value); });
    tweener->ChangeValue(0.5f);
    EXPECT_FLOAT_EQ(values.back(), 2.5f); // 1 + 2 * 0.5 + 4 * 0.5^2 / 2
    // Going back to 0 gives the start value again, so the result depends on the argument alone and
    // not on earlier calls.
    tweener->ChangeValue(0.0f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);

    // A refused tweener is an empty handle, so callers must test it before chaining calls on it.
    EXPECT_FALSE(TweenManager::Instance().CreateValueTweener(node, 3.0f, 3.0f, 1.0f, nullptr)) << "equal ends";
    EXPECT_FALSE(TweenManager::Instance().CreateValueTweener(node, 0.0f, nullptr)) << "no duration";
    auto other = TweenManager::Instance().CreateValueTweener(node, 1.0f, [&](float value) { values.push_back(value); });
    tweener->SetOverCallBack([this] { ++callbacks; }).Open();
    other->SetOverCallBack([this] { ++callbacks; }).Open();
    // The kill takes all value tweeners of the node, here two that are already open. The frame
    // after it shows that no call-back arrives late.
    TweenManager::Instance().KillValueTweener(node);
    EXPECT_FALSE(tweener);
    EXPECT_FALSE(other);
    Frame();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(FrameworkTweenerTest, OpeningWithoutADurationLogsAndPlaysNothing)
{
    // Adding the component by hand goes round the manager's check for a missing duration, so Open
    // has to deal with it.
    auto tweener = node->AddComponent<Hearth::ValueTweener>();
    Testing::LogWatch::Current().Expect("");
    tweener->Open();
    EXPECT_FALSE(tweener->is_playing);
}

TEST_F(FrameworkTweenerTest, TheClipScaleFlattensToNothingHalfWayAndGrowsBack)
{
    auto tweener = TweenManager::Instance().ClipScale(node, 1.0f, 0.0f, 0.0f);

    const struct {
        float p;
        float y;
    } cases[] = {{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}};

    for (const auto& c : cases) {
        // The tweener is not open, so the test sets the progress itself. The expected height is |1
        // - 2p|: 0.25 gives 0.5, 0.5 gives 0 and 0.75 gives 0.5 again, while the width stays at 1.
        tweener->ChangeValue(c.p);
        EXPECT_FLOAT_EQ(node->LocalScale().y, c.y) << c.p;
        EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    }
    EXPECT_FALSE(tweener->is_playing) << "handed out unopened";
}

} // namespace

namespace {

TEST_F(FrameworkTweenerTest, ARectangleMovesAndAScaleTweenerWaitsToBeOpened)
{
    auto rect = node->AddComponent<Engine::RectTransform>();
    TweenManager::Instance().ChangeRectTransformPos(rect, {0, 0}, {10, 20}, 0.5f, 0.0f, [this] { ++callbacks; });
    // Half the way from (0, 0) to (10, 20) is covered inside the call; the next frame finishes the
    // move and removes the tweener.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(5, 10));
    Frame();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(node->GetComponents<Hearth::ValueTweener>().empty());

    // A time of 0 only removes the earlier value tweeners.
    auto earlier = TweenManager::Instance().CreateValueTweener(node, 1.0f, nullptr);
    TweenManager::Instance().ChangeRectTransformPos(rect, {0, 0}, {1, 1}, 0.0f, 0.0f, nullptr);
    EXPECT_FALSE(earlier);
    // The rectangle keeps its place and does not jump to (1, 1).
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));

    auto scale = TweenManager::Instance().ChangeScale(node, glm::vec3(1.0f), glm::vec3(3.0f), 0.5f, 0.0f, 0.0f);
    ASSERT_TRUE(scale);
    // Unlike the rectangle move, a scale tween does nothing until it is opened. Open then makes
    // the first step, from 1 halfway to 3.
    EXPECT_FALSE(scale->is_playing);
    scale->Open();
    EXPECT_EQ(node->LocalScale(), glm::vec3(2.0f));
    Frame();
    EXPECT_EQ(node->LocalScale(), glm::vec3(3.0f));
    EXPECT_FALSE(scale);
}

// Fade runs from 0 to 10 in 0.5 s and chains its setters, which works because each returns the
// tweener. Refused asks for a duration of 0. Values and the end call-back go into one journal, so
// their order can be compared.
constexpr const char* kTweeningModule = R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local journal = {}
local function note(text) journal[#journal + 1] = text end
Main:Static("Fade", 1, function(node)
    local tweens = Native("Hearth.TweenManager").Instance()
    local tweener = tweens:CreateValueTweener(node, 0, 10, 0.5, function(value) note(tostring(value)) end)
    tweener:SetOverDelayTime(0):SetOverCallBack(function() note("over") end):Open()
end)
Main:Static("Refused", 1, function(node)
    Native("Hearth.TweenManager").Instance():CreateValueTweener(node, 0, function() end)
end)
Main:Static("Kill", 1, function(node) Native("Hearth.TweenManager").Instance():KillValueTweener(node) end)
Main:Static("Journal", 0, function() return table.concat(journal, ",") end)
)lua";

// The hot-fix module drives the same facade: a value tweener made, chained and opened from a script.
class ScriptedFrameworkTweenerTest : public FrameworkTweenerTest {
protected:
    void SetUp() override
    {
        FrameworkTweenerTest::SetUp();
        folders.WriteModule(kTweeningModule);
        HotfixMgr::Instance().Init();
    }

    void TearDown() override
    {
        // The module is unloaded before the base stops the game, the reverse of the order in
        // SetUp.
        HotfixMgr::Instance().UnLoad();
        FrameworkTweenerTest::TearDown();
    }

    Engine::Value Call(const char* name)
    {
        // The node is the single argument, so this helper fits only the statics declared with one
        // parameter; Journal takes none and has its own call.
        Engine::ValueList args{Engine::Value(node)};
        return HotfixMgr::Instance().CallStatciMethod("HotfixMain", name, 1, &args);
    }

    static std::string Journal()
    {
        return HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Journal", 0, nullptr).ToString();
    }

    Testing::GameFolders folders;
};

TEST_F(ScriptedFrameworkTweenerTest, AScriptMakesChainsAndOpensAValueTweener)
{
    Call("Fade");
    EXPECT_EQ(Journal(), "5.0") << "the first value comes inside the open call";
    Frame();
    // With an over delay of 0 the end call-back comes in the same frame as the last value,
    // directly after it.
    EXPECT_EQ(Journal(), "5.0,10.0,over");
    EXPECT_FALSE(node->GetComponent<Hearth::ValueTweener>()) << "the finished tweener removed itself";

    Call("Refused");
    EXPECT_FALSE(node->GetComponent<Hearth::ValueTweener>()) << "no duration, no tweener";
    Call("Fade");
    // The second Fade has already noted its first 5.0 when the kill comes, so one more 5.0 is the
    // only addition to the journal.
    Call("Kill");
    Frame();
    EXPECT_EQ(Journal(), "5.0,10.0,over,5.0") << "a killed tweener neither goes on nor calls back";
}

} // namespace
