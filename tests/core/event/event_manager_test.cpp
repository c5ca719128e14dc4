/*
 * Drives the event bus with listeners that append to a journal, so that who was called, in which
 * order and with how many arguments can be compared as a list of strings. The tests share one bus
 * instance, which the fixture empties after each of them. Several tests give a listener a
 * follow-up action that changes the bus from inside an announcement; the bus holds such changes
 * back until an announcement ends.
 */
#include "core/event/event_manager.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Delegate = EventManager::EventDelegate;

/// Listeners that write their name to a shared journal; a screen stand-in gives owners an identity.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> then;

    void Hear(const EventManager::EventArgs* args)
    {
        // A null argument list is written as "(none)" and an empty one as "(0)", so the journal
        // tells the two apart.
        journal->push_back(name + (args == nullptr ? "(none)" : "(" + std::to_string(args->size()) + ")"));
        if (then) {
            then();
        }
    }
};

class EventManagerTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The bus outlives the fixture. Without this, listeners would leak into the next test, and
        // a notifying flag left set would make that test's changes wait.
        bus.CleanData();
        bus.SetIsNotifying(false);
    }

    std::shared_ptr<Listener> Make(std::string name)
    {
        // The fixture keeps one owning reference and the caller gets another. A listener is gone
        // only when both are dropped.
        return listeners.emplace_back(std::make_shared<Listener>(Listener{std::move(name), &journal, {}}));
    }

    // Builds a new delegate on each call. Removal still finds the registration, because delegates
    // match by their target and method and not by being the same object.
    static Delegate Of(const std::shared_ptr<Listener>& listener) { return Delegate::Bind(listener, &Listener::Hear); }

    EventManager& bus = EventManager::Instance();
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<Listener>> listeners;
};

const UIHandler* Screen(int n)
{
    // The address is invented and must never be dereferenced; the bus only compares it. Screen(1)
    // is 0x1000 and Screen(2) is 0x2000, so they count as two owners.
    return reinterpret_cast<const UIHandler*>(static_cast<std::uintptr_t>(0x1000 * n));
}

} // namespace

TEST_F(EventManagerTest, RegistrationsMatchByCallbackAndOwner)
{
    auto a = Make("a");
    bus.AddEventListener(5, Of(a));
    bus.AddEventListener(5, Of(a));
    EXPECT_EQ(bus.ListenerCount(5), 1u) << "same callback twice without owner";
    bus.AddUIEventListener(Screen(1), 6, Of(a));
    bus.AddUIEventListener(Screen(2), 6, Of(a));
    EXPECT_EQ(bus.ListenerCount(6), 2u) << "one per owner";
    // Without an owner the callback already matches the entries of both screens, so this add is
    // taken as a duplicate.
    bus.AddEventListener(6, Of(a));
    EXPECT_EQ(bus.ListenerCount(6), 2u) << "no owner matches any owner";
    bus.RemoveUIEventListener(Screen(2), 6, Of(a));
    EXPECT_EQ(bus.ListenerCount(6), 1u);
    // The remaining entry belongs to Screen(1), yet a removal without an owner takes it out as
    // well.
    bus.RemoveEventListener(6, Of(a));
    EXPECT_EQ(bus.ListenerCount(6), 0u);
    // Removing from an event that nobody listens to must be harmless.
    bus.RemoveEventListener(99, Of(a));

    const EventManager::EventArgs args{Engine::Value(3), Engine::Value("x")};
    bus.NotifyEvent(5, args);
    // Nobody listens to this event yet, so it leaves no trace in the journal. The same call after
    // the add below gives "a(none)".
    bus.NotifyEvent(EventDefine::UserPlayerInfoUpdate);
    bus.AddEventListener(EventDefine::UserPlayerInfoUpdate, Of(a));
    bus.NotifyEvent(EventDefine::UserPlayerInfoUpdate);
    EXPECT_EQ(journal, (std::vector<std::string>{"a(2)", "a(none)"}));
}

TEST_F(EventManagerTest, ChangesDuringAnAnnouncementWaitForItsEnd)
{
    auto first = Make("first");
    auto second = Make("second");
    auto late = Make("late");
    // This runs while the bus is still announcing event 1. The repeated removal of first must do
    // no further harm: once the held-back changes are applied, only late is left.
    first->then = [&] {
        bus.RemoveEventListener(1, Of(second));
        bus.RemoveEventListener(1, Of(first));
        bus.RemoveEventListener(1, Of(first));
        bus.AddEventListener(1, Of(late));
    };
    bus.AddEventListener(1, Of(first));
    bus.AddEventListener(1, Of(second));

    bus.NotifyEvent(1, EventManager::EventArgs{});
    EXPECT_EQ(journal, (std::vector<std::string>{"first(0)", "second(0)"})) << "removed, still called; added, not yet";
    EXPECT_FALSE(bus.IsNotifying());
    EXPECT_EQ(bus.ListenerCount(1), 1u);

    journal.clear();
    bus.NotifyEvent(1, EventManager::EventArgs{});
    EXPECT_EQ(journal, (std::vector<std::string>{"late(0)"}));
}

TEST_F(EventManagerTest, RemovingOneAddedInTheSameAnnouncementLogsButKeepsIt)
{
    auto a = Make("a");
    auto b = Make("b");
    a->then = [&] {
        bus.AddEventListener(1, Of(b));
        // The add of b is still held back, so the removal finds no such entry and logs an error.
        // The add is applied afterwards, which leaves a and b, hence the count of 2.
        bus.RemoveEventListener(1, Of(b));
    };
    bus.AddEventListener(1, Of(a));
    Testing::LogWatch::Current().Expect("错误，无法找到对应的消息，请检查！");
    bus.NotifyEvent(1);
    EXPECT_EQ(bus.ListenerCount(1), 2u);
    EXPECT_EQ(Testing::LogWatch::Current().Count("错误，无法找到对应的消息"), 1);
}

TEST_F(EventManagerTest, ANestedAnnouncementSkipsNobodyOfTheOuterOne)
{
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    auto inner = Make("inner");
    // a removes itself, then announces another event, whose end applies the removal at once.
    a->then = [&] {
        bus.RemoveEventListener(1, Of(a));
        bus.NotifyEvent(2);
    };
    bus.AddEventListener(1, Of(a));
    bus.AddEventListener(1, Of(b));
    bus.AddEventListener(1, Of(c));
    bus.AddEventListener(2, Of(inner));
    bus.NotifyEvent(1);
    // If the outer loop went by index over the live list, dropping a from index 0 would move b
    // there, and the next step to index 1 would reach c. Finding b in the journal shows that this
    // does not happen.
    EXPECT_EQ(journal, (std::vector<std::string>{"a(none)", "inner(none)", "b(none)", "c(none)"}));
}

TEST_F(EventManagerTest, AListenerThatRaisesStillEndsTheAnnouncementCleanly)
{
    auto a = Make("a");
    auto b = Make("b");
    auto late = Make("late");
    a->then = [&] {
        bus.AddEventListener(1, Of(late));
        throw std::runtime_error("listener failed");
    };
    bus.AddEventListener(1, Of(a));
    bus.AddEventListener(1, Of(b));
    // The exception reaches the caller, but the work due at the end must still be done: the flag
    // is cleared and late is added, making three with a and b.
    EXPECT_THROW(bus.NotifyEvent(1), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a(none)"})) << "the rest of the announcement does not run";
    EXPECT_FALSE(bus.IsNotifying());
    EXPECT_EQ(bus.ListenerCount(1), 3u) << "the held-back add was applied";
}

TEST_F(EventManagerTest, DeadListenersAreSkippedAndCleanDataForgetsAll)
{
    auto a = Make("a");
    auto b = Make("b");
    bus.AddEventListener(1, Of(a));
    bus.AddEventListener(1, Of(b));
    // Both owning references to a have to go, the fixture's here and the local one below. The bus
    // must not keep the listener alive itself.
    listeners.erase(listeners.begin());
    a.reset();
    bus.NotifyEvent(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b(none)"}));
    bus.CleanData();
    EXPECT_EQ(bus.TotalListenerCount(), 0u);
}
