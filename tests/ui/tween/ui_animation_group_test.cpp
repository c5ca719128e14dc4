/*
 * Plays a UIAnimationGroup under a clock that steps 0.03 s per frame and checks when its tweens
 * start, which direction they run in and how often the group reports its end. The fixture puts one
 * group in the world; tests hang tweened child nodes under it, wrap those nodes in takes, hand the
 * takes to the group and then run frames. The listener connected in SetUp raises `finishes`, so a
 * test sees the end of a play as a change of that count. Clock and world are global, so TearDown
 * has to put both back before the next test.
 */
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "support/types.h"
#include "ui/tween/tween_transform.h"
#include "ui/tween/ui_animation_group.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::Node;

class UIAnimationGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the first component is made. The template test also names its component
        // types by string.
        Testing::EnsureTypesRegistered();
        Engine::Clock::Main().SetInjectedFrameTime(FrameSeconds);
        groupNode = Node::Create("group");
        group = groupNode->AddComponent<UIAnimationGroup>();
        // The closure holds the fixture's `this`, so the group must not report once the fixture is
        // gone. TearDown resets the world while the fixture still exists.
        group->on_finish.Connect([this](UIAnimationGroup&) { ++finishes; });
    }

    void TearDown() override
    {
        // An empty value drops the injected time. Without this, later tests in the same process
        // would go on running at 0.03 s per frame.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    /// A child of `parent` carrying a disabled scale tween from 0 to 1, as templates hold them.
    static Handle<TweenScale> TweenedChild(const Handle<Node>& parent, const std::string& name, float duration,
                                           int tweenGroup = 0)
    {
        auto node = Node::Create(name, parent);
        // The node stays inactive while the tween is added and filled in, and the tween is
        // disabled before the node is activated again. So it cannot begin by itself with half-set
        // values; the group has to start it.
        node->SetActive(false);
        auto tween = node->AddComponent<TweenScale>();
        tween->from = glm::vec3(0.0f);
        tween->to = glm::vec3(1.0f);
        tween->duration = duration;
        tween->tweenGroup = tweenGroup;
        tween->SetEnabled(false);
        node->SetActive(true);
        return tween;
    }

    // A take names a node, not a tween: the group looks up what to play on that node. With
    // `AnimGroup` the node is expected to carry a nested group instead. The test and the group
    // share the take, so a test can still inspect it after handing it over.
    std::shared_ptr<UITweenTake> TakeOf(const Handle<Node>& target,
                                        UITweenTake::EPlayTargetType type = UITweenTake::EPlayTargetType::Tweens)
    {
        auto take = std::make_shared<UITweenTake>();
        take->target_go = target;
        take->play_target_type = type;
        return take;
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    /// Runs frames until nothing moves and gives, per tween, the first frame in which it left `start`.
    static std::vector<int> FramesUntilMoving(const std::vector<Handle<TweenScale>>& tweens, float start)
    {
        // -1 stays in place for a tween that never left `start`. The comparison is exact, so the
        // smallest step away counts as moving.
        std::vector<int> first(tweens.size(), -1);
        // A fixed 40 frames make 1.2 s, which covers the longest play measured here: 0.4 s of
        // delay plus 0.3 s of tween is about 24 frames. The play has therefore ended on return,
        // and callers can check `finishes` at once.
        for (int frame = 1; frame <= 40; ++frame) {
            Frame();
            for (std::size_t i = 0; i < tweens.size(); ++i) {
                if (first[i] < 0 && tweens[i]->GetNode().LocalScale().x != start) {
                    first[i] = frame;
                }
            }
        }
        return first;
    }

    static constexpr double FrameSeconds = 0.03;

    Handle<Node> groupNode;
    Handle<UIAnimationGroup> group;
    // Counts over the whole test and is not reset between plays, so a second play is expected to
    // bring it to 2.
    int finishes = 0;
};

TEST_F(UIAnimationGroupTest, AFixedStaggerStartsForwardFromTheFirstTakeAndBackwardFromTheLast)
{
    std::vector<Handle<TweenScale>> tweens;
    for (const char* name : {"a", "b", "c"}) {
        tweens.push_back(TweenedChild(groupNode, name, 0.3f));
        group->tween_takes.push_back(TakeOf(tweens.back()->Owner()));
    }
    // The stagger is set before playing because PlayForward writes it into the tweens' own
    // `delay`: take i waits i * 0.1 s.
    group->SetFixForwardDelay(0.1f);
    group->SetFixReverseDelay(0.2f);
    group->SetDelayType(UIAnimationGroup::eDelay::Fix);

    group->PlayForward();
    EXPECT_EQ(finishes, 0);
    EXPECT_FLOAT_EQ(tweens[0]->delay, 0.0f);
    EXPECT_FLOAT_EQ(tweens[1]->delay, 0.1f);
    EXPECT_FLOAT_EQ(tweens[2]->delay, 0.2f);
    // 30 ms frames: the delays of 0.1 and 0.2 s run out at 0.12 and 0.21 s.
    EXPECT_EQ(FramesUntilMoving(tweens, 0.0f), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(group->isPlaying());

    // No separate reverse tweens: the forward ones run backwards, the last take first.
    group->PlayReverse();
    // Backward, take i of n waits (n - 1 - i) * 0.2 s, so the first of three waits 2 * 0.2 = 0.4 s
    // and the last starts at once.
    EXPECT_FLOAT_EQ(tweens[0]->delay, 0.4f);
    EXPECT_FLOAT_EQ(tweens[1]->delay, 0.2f);
    EXPECT_FLOAT_EQ(tweens[2]->delay, 0.0f);
    // The forward play left the scales at 1, hence that start value. In 0.03 s frames, 0.4 s has
    // run out at frame 14 (0.42 s) and 0.2 s at frame 7 (0.21 s).
    EXPECT_EQ(FramesUntilMoving(tweens, 1.0f), (std::vector<int>{14, 7, 1}));
    EXPECT_EQ(finishes, 2);
    for (const auto& tween : tweens) {
        EXPECT_FLOAT_EQ(tween->GetNode().LocalScale().x, 0.0f);
    }
}

TEST_F(UIAnimationGroupTest, TweensJoinByGroupNumberAndLoopingOnesNeverCount)
{
    auto target = Node::Create("target", groupNode);
    // Group number 0 joins the forward tweens and 1 the reverse ones. Number 7 matches neither, so
    // that tween must stay untouched by any play.
    auto forward = TweenedChild(target, "forward", 0.06f, 0);
    auto reverse = TweenedChild(target, "reverse", 0.06f, 1);
    auto other = TweenedChild(target, "other", 0.06f, 7);
    auto looping = TweenedChild(target, "looping", 0.06f, 0);
    looping->style = Tweener::Style::Loop;
    auto take = TakeOf(target);
    // The target node has no tween of its own; they sit on its children and would not be found
    // without this.
    take->is_include_child = true;
    group->tween_takes.push_back(take);
    // Init builds the take's tween lists, so they can be checked before anything plays.
    group->Init();

    ASSERT_TRUE(take->Tweens());
    EXPECT_EQ(take->Tweens()->ForwardTweens(), std::vector<Handle<Tweener>>{forward});
    EXPECT_EQ(take->Tweens()->ReverseTweens(), std::vector<Handle<Tweener>>{reverse});

    group->PlayReverse(); // the separate reverse animation plays forward
    EXPECT_TRUE(reverse->Enabled());
    EXPECT_FALSE(forward->Enabled());
    // 0.06 s is two frames of 0.03 s; the third leaves room for rounding.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(reverse->GetNode().LocalScale().x, 1.0f);
    EXPECT_FALSE(other->Enabled());
}

TEST_F(UIAnimationGroupTest, ATweenThatEndsInsideThePlayDoesNotReportBeforeTheOthers)
{
    auto instant = TweenedChild(groupNode, "instant", 0.0f);
    auto slow = TweenedChild(groupNode, "slow", 0.06f);
    group->tween_takes = {TakeOf(instant->Owner()), TakeOf(slow->Owner())};

    // The second round shows that a play starts its count of running tweens afresh: `finishes` is
    // still 1 right after the second PlayForward and reaches 2 once the slow tween is done.
    for (int play = 1; play <= 2; ++play) {
        group->PlayForward();
        EXPECT_EQ(finishes, play - 1) << "play " << play;
        // The zero-length tween has already ended inside PlayForward, yet the group stays in play
        // until the slow one ends too.
        EXPECT_TRUE(group->isPlaying());
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(finishes, play) << "play " << play;
    }
}

TEST_F(UIAnimationGroupTest, APlayWhoseTweensAllEndAtOnceReportsOnceAfterStartingThemAll)
{
    auto first = TweenedChild(groupNode, "first", 0.0f);
    auto second = TweenedChild(groupNode, "second", 0.0f);
    group->tween_takes = {TakeOf(first->Owner()), TakeOf(second->Owner())};
    std::vector<bool> secondStarted;
    // Notes at the moment of the report whether the last tween has finished. A single `true`
    // proves two things: there was one report, and it came after the second take had been started.
    group->on_finish.Connect([&](UIAnimationGroup&) { secondStarted.push_back(second->IsFinished()); });

    group->PlayForward();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(secondStarted, std::vector<bool>{true});
    EXPECT_FALSE(group->isPlaying());
}

TEST_F(UIAnimationGroupTest, AGroupWithNothingToPlayNeverReports)
{
    // A node without tweens and a null take: neither gives the group anything to wait for, so
    // whoever waits for on_finish after such a play gets no call.
    group->tween_takes = {TakeOf(Node::Create("bare", groupNode)), nullptr};
    group->PlayForward();
    Frame();
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(group->tween_takes.size(), 1u) << "a missing take is dropped";
}

TEST_F(UIAnimationGroupTest, StopEndsThePlayAndResetsTheForwardTweens)
{
    auto tween = TweenedChild(groupNode, "t", 1.0f);
    group->tween_takes = {TakeOf(tween->Owner())};
    group->PlayForward();
    Frame();
    // One frame into a 1 s tween the scale is still far from 1, so the 1.0 below comes from the
    // reset. Stop(false) leaves the group facing backward, with the tween resting at its `to`
    // value.
    group->Stop(false);
    EXPECT_FALSE(group->isPlaying());
    EXPECT_FALSE(tween->Enabled());
    EXPECT_FLOAT_EQ(tween->GetNode().LocalScale().x, 1.0f); // reset to the beginning of the backward direction
    EXPECT_FALSE(group->CurForward());
}

TEST_F(UIAnimationGroupTest, NestedGroupsPlayAndReportThroughTheirParent)
{
    auto innerNode = Node::Create("inner", groupNode);
    auto inner = innerNode->AddComponent<UIAnimationGroup>();
    auto tween = TweenedChild(innerNode, "t", 0.06f);
    inner->tween_takes = {TakeOf(tween->Owner())};
    auto take = TakeOf(innerNode, UITweenTake::EPlayTargetType::AnimGroup);
    take->forward_delay = 0.05f;
    group->tween_takes = {take};

    group->PlayForward();
    // The delay is written into the inner group's own take, not merely applied while playing.
    EXPECT_FLOAT_EQ(inner->tween_takes[0]->forward_delay, 0.05f) << "the outer delay is added to the inner takes";
    EXPECT_TRUE(group->isPlaying());
    // Six frames are 0.18 s, enough for 0.05 s of delay and 0.06 s of tween. The listener sits on
    // the outer group, so the count shows that the inner end was passed up.
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(tween->GetNode().LocalScale().x, 1.0f);
}

TEST_F(UIAnimationGroupTest, GroupsThatNestEachOtherLeaveTheirTakesEmpty)
{
    // A -> B -> A, and a loop further down: A -> C -> D -> C, which only a walk of every nested group finds.
    const auto make = [](const std::string& name) { return Node::Create(name)->AddComponent<UIAnimationGroup>(); };
    // These groups sit on separate root nodes: the loops run through the takes' targets, not
    // through the node tree.
    auto a = make("A");
    auto b = make("B");
    auto c = make("C");
    auto d = make("D");
    const auto nest = [this](const Handle<UIAnimationGroup>& outer, const Handle<UIAnimationGroup>& inner) {
        outer->tween_takes.push_back(TakeOf(inner->Owner(), UITweenTake::EPlayTargetType::AnimGroup));
    };
    nest(a, b);
    nest(b, a);
    nest(c, d);
    nest(d, c);
    auto e = make("E");
    auto f = make("F");
    nest(e, f);
    nest(e, c); // a second nested group of E's list, whose chain loops
    auto leaf = make("leaf");
    nest(f, leaf);

    a->Init();
    b->Init();
    e->Init();
    // Both sides of the loop end up empty, although `a` was set up before `b`.
    EXPECT_EQ(a->tween_takes[0]->Playable(), nullptr);
    EXPECT_EQ(b->tween_takes[0]->Playable(), nullptr);
    // The check is made per take: the looping second take does not cost E its first one.
    EXPECT_NE(e->tween_takes[0]->Playable(), nullptr) << "E -> F -> leaf has no loop";
    EXPECT_EQ(e->tween_takes[1]->Playable(), nullptr) << "E -> C -> D -> C loops";
}

TEST_F(UIAnimationGroupTest, AddingATakeForAListedTargetReplacesItInPlace)
{
    auto first = TweenedChild(groupNode, "first", 1.0f);
    auto second = TweenedChild(groupNode, "second", 1.0f);
    group->tween_takes = {TakeOf(first->Owner()), TakeOf(second->Owner())};
    auto replacement = TakeOf(first->Owner());
    // Takes are matched by their target node. The replacement gets slot 0, where the old take was,
    // and adding the same take again leaves the list at two entries.
    group->AddTweenTake(replacement);
    group->AddTweenTake(replacement);
    ASSERT_EQ(group->tween_takes.size(), 2u);
    EXPECT_EQ(group->tween_takes[0], replacement);
    // Neither Init nor a play has run here, so AddTweenTake itself sets up the take it is given.
    EXPECT_NE(replacement->Playable(), nullptr);
}

TEST_F(UIAnimationGroupTest, EnableThenPlayActivatesTheTweensNodesFirst)
{
    auto tween = TweenedChild(groupNode, "hidden", 0.06f);
    tween->GetNode().SetActive(false);
    group->tween_takes = {TakeOf(tween->Owner())};
    group->PlayForward();
    EXPECT_FALSE(tween->GetNode().ActiveSelf()) << "by default a hidden tween stays hidden";
    group->ifDisabledOnPlay = EnableCondition::EnableThenPlay;
    group->PlayForward();
    EXPECT_TRUE(tween->GetNode().ActiveSelf());
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    // One report for two plays: the first, whose tween stayed hidden, adds none.
    EXPECT_EQ(finishes, 1);
}

TEST_F(UIAnimationGroupTest, DisableAfterReverseDeactivatesOnlyAfterABackwardPlay)
{
    // With no duration both plays end inside their own call, so no frames are needed before the
    // checks.
    auto tween = TweenedChild(groupNode, "t", 0.0f);
    group->tween_takes = {TakeOf(tween->Owner())};
    group->disableWhenFinished = DisableCondition::DisableAfterReverse;
    group->PlayForward();
    EXPECT_TRUE(tween->GetNode().ActiveSelf());
    group->PlayReverse();
    EXPECT_FALSE(tween->GetNode().ActiveSelf());
    EXPECT_EQ(finishes, 2);
}

} // namespace

namespace {

TEST_F(UIAnimationGroupTest, ATemplateSetsUpItsGroupTweensAndCurves)
{
    std::string error;
    // `tween_take_targets` gives the node for the take at the same position in `tween_takes`; here
    // the reference names the child Icon.
    const auto prefab = Engine::Prefab::FromJson(R"({
        "name": "Panel",
        "components": [{"type": "UIAnimationGroup", "trigger": "OnWake", "delay_type": "Fix",
                        "tween_takes": [{"play_target_type": "Tweens"}], "tween_take_targets": [{"$ref": "Icon"}]}],
        "children": [{"name": "Icon", "components": [
            {"type": "TweenScale", "enabled": false, "duration": 0.06, "method": "none",
             "from": [0, 0, 0], "to": [2, 2, 2],
             "animationCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                {"time": 1, "value": 0.5, "inTangent": 0, "outTangent": 0}]}]}]
    })",
                                                 "panel.json", {}, &error);
    ASSERT_NE(prefab, nullptr) << error;
    auto panel = prefab->Instantiate();
    auto instance = panel->GetComponent<UIAnimationGroup>();
    // Connected after Instantiate and still in time to hear the play that the template's trigger
    // starts.
    instance->on_finish.Connect([this](UIAnimationGroup&) { ++finishes; });
    for (int frame = 0; frame < 5; ++frame) { // it plays on its own before its first frame
        Frame();
    }
    EXPECT_EQ(finishes, 1);
    // The last curve key has value 0.5, so the scale ends at 0 + (2 - 0) * 0.5 = 1, not at the
    // `to` value of 2.
    EXPECT_FLOAT_EQ(panel->Find("Icon")->LocalScale().x, 1.0f) << "the curve ends at half the way";

    // A copy plays its own takes on its own nodes.
    auto copy = prefab->Instantiate();
    const auto copied = copy->GetComponent<UIAnimationGroup>();
    ASSERT_EQ(copied->tween_takes.size(), 1u);
    EXPECT_NE(copied->tween_takes[0], instance->tween_takes[0]);
    // The reference is resolved anew in each instance; a shared take would make the copy move the
    // first panel's icon.
    EXPECT_EQ(copied->tween_takes[0]->target_go, copy->Find("Icon"));
}

} // namespace
