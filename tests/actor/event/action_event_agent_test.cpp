/*
 * Checks how timed action events are fired and how they are created and loaded. Events that write
 * their percent into a shared journal stand in a track, and the journal then shows which fired and
 * in what order. One agent is told the current percent by its caller; the other adds up step times
 * itself and reports when its pass is finished. The factory tests need no actor and cover the type
 * numbers, the attribute parsing and both ways of cloning.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fixture.h"
#include "actor/event/action_event_agent.h"
#include "actor/event/base_event.h"
#include "actor/motion/movement_events.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

/// Writes its trigger percent into a shared journal when it fires.
class JournalEvent final : public EventOf<JournalEvent> {
public:
    // The percent goes into the field the agents compare with the current time. The journal
    // belongs to the caller and must outlive the event.
    JournalEvent(std::vector<std::int32_t>* journal, std::int32_t percent) : journal(journal)
    {
        triggerPecTime = percent;
    }

    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/) override
    {
        EXPECT_NE(owner, nullptr);
        journal->push_back(triggerPecTime);
        return true;
    }

    std::vector<std::int32_t>* journal;
};

// A negative percent puts a null entry into the list, which is how the tests describe a damaged
// track. The 7 and "Attack" are the status id and name that show up in the error message.
ActionEventTrack Track(std::vector<std::int32_t>* journal, const std::vector<std::int32_t>& percents,
                       std::int32_t aniTime = 1000)
{
    auto events = std::make_shared<ActionEventList>();
    for (const std::int32_t percent : percents) {
        events->push_back(percent < 0 ? nullptr : std::make_shared<JournalEvent>(journal, percent));
    }
    return ActionEventTrack{events, aniTime, 7, "Attack"};
}

class ActionEventPlayerTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        // Stops the setup if no actor was made, since the agents below are given its raw pointer.
        ASSERT_NE(actor, nullptr);
    }

    std::shared_ptr<BaseActor> actor;
    std::vector<std::int32_t> journal;
};

TEST_F(ActionEventPlayerTest, RealTimeTicksFireDueEventsOnceInListOrder)
{
    // Ticks at 0, 40, 150 and 200: a not yet due event holds back a lower one listed after it.
    const ActionEventTrack track = Track(&journal, {0, 30, 30, 120, 50, 150, 199});
    ActionEventAgent agent(actor.get());

    // `fired` is the whole journal so far, not just the news of one tick. At 40 the scan stops at
    // the 120 in place 3, so the 50 behind it waits until 150, when 120, 50 and 150 fire together.
    // The repeated 200 shows that nothing fires twice.
    const struct {
        std::int32_t percent;
        std::vector<std::int32_t> fired;
        std::int32_t index;
    } ticks[] = {{0, {0}, 1},
                 {40, {0, 30, 30}, 3},
                 {150, {0, 30, 30, 120, 50, 150}, 6},
                 {200, {0, 30, 30, 120, 50, 150, 199}, 7},
                 {200, {0, 30, 30, 120, 50, 150, 199}, 7}};

    for (const auto& tick : ticks) {
        agent.ProcessEventList(track, tick.percent);
        EXPECT_EQ(journal, tick.fired) << "at percent " << tick.percent;
        EXPECT_EQ(agent.EventIndex(), tick.index) << "at percent " << tick.percent;
    }
    // The reset only rewinds the agent; the journal is cleared separately so that the replay can
    // be compared from its start.
    agent.Reset();
    journal.clear();
    agent.ProcessEventList(track, 200);
    EXPECT_EQ(journal, (std::vector<std::int32_t>{0, 30, 30, 120, 50, 150, 199})) << "re-entering replays all";
}

TEST_F(ActionEventPlayerTest, EmptyEntriesAreLoggedAndPassedOverWithoutMovingTheIndex)
{
    const ActionEventTrack track = Track(&journal, {10, -1, 20});
    ActionEventAgent agent(actor.get());
    Testing::LogWatch::Current().Expect("ProcessEventList() ERROR, event is null, i = 1,actionStatus=(7,Attack)");
    // 10 fires and moves the index to 1. The empty entry is logged and skipped, and 20 is not due
    // yet, so the index stays at 1.
    agent.ProcessEventList(track, 15);
    EXPECT_EQ(journal, std::vector<std::int32_t>{10});
    EXPECT_EQ(agent.EventIndex(), 1);
    // The scan starts again at the empty entry, so the same error is logged a second time. Once 20
    // fires, the index jumps to 3, past the gap.
    Testing::LogWatch::Current().Expect("ProcessEventList() ERROR, event is null, i = 1,actionStatus=(7,Attack)");
    agent.ProcessEventList(track, 20);
    EXPECT_EQ(journal, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(agent.EventIndex(), 3);
}

TEST_F(ActionEventPlayerTest, TurnBasedPassFiresOnItsOwnClockAndFinishesAtTheAnimationTime)
{
    // 1000 ms in 50 ms steps: percent 5, 10, ... 100; an event above the finishing percent never fires.
    NewActionEventAgent agent;
    agent.Init(actor.get(), Track(&journal, {10, 55, 100, 120}), nullptr);

    // Each step adds 50 ms to the clock: step 2 is 100 ms or 10 %, step 11 is 550 ms or 55 %, and
    // step 19 is still at 95 %. Step 20 reaches 1000 ms, where the last event fires and the pass
    // finishes in the same call.
    const struct {
        int step;
        std::vector<std::int32_t> fired;
        bool finished;
    } expected[] = {
        {1, {}, false}, {2, {10}, false}, {11, {10, 55}, false}, {19, {10, 55}, false}, {20, {10, 55, 100}, true}};

    // The counter lives outside the loop, so each row runs only the steps missing since the row
    // before.
    int step = 0;
    for (const auto& e : expected) {
        while (step < e.step) {
            agent.ProcessEventList(0.05f, 50, 0.05f, 50);
            ++step;
        }
        EXPECT_EQ(journal, e.fired) << "after step " << e.step;
        EXPECT_EQ(agent.IsFinish(), e.finished) << "after step " << e.step;
    }
    EXPECT_EQ(agent.ActionTime(), 1000);
    // Clearing drops the track as well as the clock and the finished flag, so further steps have
    // nothing to advance.
    agent.Clear();
    EXPECT_FALSE(agent.IsFinish());
    EXPECT_EQ(agent.ActionTime(), 0);
    agent.ProcessEventList(0.05f, 50, 0.05f, 50);
    EXPECT_EQ(agent.ActionTime(), 0) << "with nothing bound the clock stands still";
}

TEST_F(ActionEventPlayerTest, TurnBasedPassWithoutAnimationTimeEndsAtOnce)
{
    // A missing status (no events, no time) or a zero time would otherwise hold the interlude for ever.
    for (const ActionEventTrack& track : {ActionEventTrack{}, Track(&journal, {0}, 0)}) {
        NewActionEventAgent agent;
        agent.Init(actor.get(), track, nullptr);
        // One message is expected for two calls: the first ends the pass, and the second finds it
        // ended and stays silent.
        Testing::LogWatch::Current().Expect("has no animation time, the pass ends at once");
        agent.ProcessEventList(0.05f, 50, 0.05f, 50);
        EXPECT_TRUE(agent.IsFinish());
        agent.ProcessEventList(0.05f, 50, 0.05f, 50);
        EXPECT_TRUE(agent.IsFinish()) << "logged once";
    }
    // Even the event at percent 0 does not fire when the animation time is 0.
    EXPECT_TRUE(journal.empty());
}

TEST(ActionEventFactory, NamedTypesMakeEventsAndOthersWarn)
{
    const std::vector<std::int32_t> named = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,
                                             14, 15, 16, 17, 18, 21, 22, 24, 25, 26, 29, 32, 33,
                                             34, 35, 37, 40, 41, 44, 45, 48, 49, 50, 51, 52, 53};
    // Guards the list itself, so that a number dropped by mistake does not quietly shrink the
    // test.
    ASSERT_EQ(named.size(), 39u);
    for (const std::int32_t type : named) {
        const std::shared_ptr<BaseEvent> event = BaseEvent::GetEventFromType(type);
        ASSERT_NE(event, nullptr) << type;
        EXPECT_EQ(static_cast<std::int32_t>(event->type), type);
    }
    // The movement types make their own classes, not a placeholder.
    EXPECT_NE(std::dynamic_pointer_cast<VelocityEvent>(BaseEvent::GetEventFromType(5)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ForceRushEvent>(BaseEvent::GetEventFromType(13)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TurnToJoyStickEvent>(BaseEvent::GetEventFromType(37)), nullptr);
    // Takes numbers from the gaps in the list as well as from below and above it. Each must give a
    // warning and a null pointer, so callers have to check the result.
    for (const std::int32_t type : {10, 19, 23, 36, 54, -1, 1000}) {
        Testing::LogWatch::Current().Expect("事件类型未定义：" + std::to_string(type), Engine::LogChannel::Warning);
        EXPECT_EQ(BaseEvent::GetEventFromType(type), nullptr) << type;
    }
}

TEST(ActionEventFactory, BaseAttributesAndTheSharedConventions)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<event type="29" percent="150" index="3" one="1" two="2" t="TRUE" bad="yes"
        v="1,2,3" v2="1,2" empty=""/>)"));
    // The node is only a handle into the document, which therefore has to stay alive for the whole
    // test.
    const pugi::xml_node element = document.first_child();
    const std::shared_ptr<BaseEvent> event = BaseEvent::GetEventFromType(29);
    event->Load(element);
    EXPECT_EQ(static_cast<std::int32_t>(event->type), 29);
    EXPECT_EQ(event->triggerPecTime, 150);
    EXPECT_EQ(event->index, 3);

    // An attribute that is present but empty counts as missing and gives the default.
    EXPECT_EQ(EventAttributes::Int(element, "empty", 7), 7);
    EXPECT_TRUE(EventAttributes::Flag1(element, "one"));
    // This flag is true only for "1". Any other text is false even when the default is true; the
    // default applies only if the attribute is absent.
    EXPECT_FALSE(EventAttributes::Flag1(element, "two", true));
    EXPECT_TRUE(EventAttributes::Flag1(element, "missing", true));
    EXPECT_TRUE(EventAttributes::Flag(element, "t"));
    // The other kind of flag ignores case, and text it does not recognise, such as "yes", falls
    // back to the default instead of false.
    EXPECT_TRUE(EventAttributes::Flag(element, "bad", true));
    EXPECT_EQ(EventAttributes::Vector(element, "v"), glm::vec3(1, 2, 3));
    // Two components are not enough: the whole default is returned, with no mixing of read and
    // default values.
    EXPECT_EQ(EventAttributes::Vector(element, "v2", glm::vec3(9.0f)), glm::vec3(9.0f));

    // Cloning without an argument makes a new event that keeps the index too, unlike the form
    // below, which copies into an existing event.
    const std::shared_ptr<BaseEvent> copy = event->Clone();
    EXPECT_EQ(copy->triggerPecTime, 150);
    EXPECT_EQ(copy->index, 3);
    const std::shared_ptr<BaseEvent> other = BaseEvent::GetEventFromType(3);
    // Copying from null reports failure through the return value, so the caller can tell that
    // nothing was taken over.
    EXPECT_FALSE(other->Clone(nullptr));
    EXPECT_TRUE(other->Clone(event.get()));
    EXPECT_EQ(static_cast<std::int32_t>(other->type), 29);
    EXPECT_EQ(other->index, 0) << "only the type and the percent are copied";
}

} // namespace
