/*
 * Drives interaction triggers from XML to announced events and checks the frame on which each
 * event comes. Place loads an element into map data and hands it to the owner, whose trigger
 * controller must then exist. Each Step advances the driven clock, moves the hero and updates that
 * controller. Listeners on the global event manager store each recorded event with the current
 * step number, and StepsOf reads them back as the expected lists. Place therefore has to come
 * before Step or FirstTrigger, and TearDown must take the listeners off again because their
 * closures point at the fixture.
 */
#include "actor/base_actor.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "engine/base/clock.h"
#include "map/map_room_data.h"
#include "map/nf_trigger.h"
#include "map/nf_trigger_controller.h"
#include "map/ui_interact_button.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// The expected step numbers in the tests rest on this value: 1500 ms takes 46 steps of 33 ms, and
// 99 ms takes 3.
constexpr double kFrameSeconds = 0.033;

/// A hero and an owner whose map object carries the triggers of one XML element, stepped at 33 ms frames, with
/// every trigger announcement recorded, and the interaction button's template.
class TriggerTest : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Click triggers get a button as soon as their map data is set, so its template has to be
        // registered before any test calls Place.
        Templates({{static_cast<int>(eUIType::InteractButton),
                    Screen("Interact", "UIInteractButton", R"(, "bindObjectList": [{"tag": "Button", "path": "Tap"}])",
                           "[" + ButtonNode("Tap") + "]")}});
        MakeUIRoot();
        Engine::Clock::Main().SetDriven(kFrameSeconds);
        for (const std::int32_t id : kRecorded) {
            // The closure reads `step` when the event fires, so an event raised between two steps
            // carries the number of the step before it.
            const auto listener = EventManager::EventDelegate::FromClosure(
                [this, id](const EventManager::EventArgs*) { announced.push_back({id, step}); });
            // The delegate is kept because removal needs the same id and delegate again.
            listeners.emplace_back(id, listener);
            EventManager::Instance().AddEventListener(id, listener);
        }
        hero = std::make_shared<BattleHero>();
        owner = std::make_shared<BattleMonster>();
    }

    void TearDown() override
    {
        // Some tests have already destroyed the owner themselves, so this can be the second
        // DoDestroy on the same actor.
        owner->DoDestroy();
        for (const auto& [id, listener] : listeners) {
            EventManager::Instance().RemoveEventListener(id, listener);
        }
        // The clock is reached through a static accessor and outlives the fixture, so the fixed
        // frame time has to be undone here.
        Engine::Clock::Main().SetDriven(0.0);
        ScreenTest::TearDown();
    }

    /// Gives the owner the map object of `xml`, which makes its trigger controller.
    void Place(const std::string& xml)
    {
        // A failed ASSERT returns from Place alone; the calling test goes on.
        ASSERT_TRUE(document.load_string(xml.c_str()));
        auto record = std::make_shared<MapRoomDataForActor>();
        record->Load(document.first_child());
        owner->SetMapData(record);
        ASSERT_NE(owner->TriggerController, nullptr);
    }

    /// One frame and one controller update with the hero at `position`.
    void Step(const VInt3& position = VInt3(0, 0, 1000))
    {
        // Counting comes before the update, so the first step is 1 and events raised inside the
        // update carry this step's number.
        ++step;
        Engine::Clock::Main().StartFrame();
        // The default position lies 1000 from the origin, exactly on the edge of a trigger there
        // with range 1000, and the edge counts as inside.
        hero->SetPosition(position);
        owner->TriggerController->UpdateTrigger(hero.get());
    }

    // Keeps the order and the repeats, so comparing the whole list also checks how often an event
    // came: finishes at 46 and 92 give {46, 92}.
    std::vector<int> StepsOf(std::int32_t id) const
    {
        std::vector<int> steps;
        for (const auto& [eventId, at] : announced) {
            if (eventId == id) {
                steps.push_back(at);
            }
        }
        return steps;
    }

    // Needs a successful Place first, since front() has no meaning on an empty list.
    NFTrigger& FirstTrigger() { return *owner->TriggerController->TriggerControllerListEnumerator().front(); }

    // An id missing from this list yields an empty StepsOf, so a test that expects no event would
    // pass without checking anything.
    static constexpr std::int32_t kRecorded[] = {
        EventDefine::OnPlayerEnterInteractRange, EventDefine::OnPlayerExitInteractRange,
        EventDefine::OnInteractTriggerFinish,    EventDefine::OnInteractTriggerAllOver,
        EventDefine::OnPlayerDoActiveInteract,
    };

    // pugixml nodes are handles into their document, and loading again discards the earlier tree,
    // so nodes from a previous Place are dead after the next one.
    pugi::xml_document document;
    std::shared_ptr<BattleHero> hero;
    std::shared_ptr<BattleMonster> owner;
    std::vector<std::pair<std::int32_t, EventManager::EventDelegate>> listeners;
    std::vector<std::pair<std::int32_t, int>> announced;
    int step = 0;
};

} // namespace

TEST(NFTriggerData, AbsentIntegersReadZeroAndEventsComeFromTheElementOrItsChildren)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<r>
        <InteractTrigger InteractType="2" IsValid="FALSE"/>
        <InteractTrigger TriggerID="4" InteractCount="-1" InteractRange="1500" IsValid="maybe">
          <InteractData InteractType="5"/><InteractData InteractType="2"/>
        </InteractTrigger>
      </r>)"));
    NFTrigger bare(TriggerTypeEnum::TriggerByEnterOrStay);
    bare.Load(document.first_child().first_child());
    const NFTriggerData& data = *bare.Data();
    EXPECT_EQ(data.InteractCount(), 0);
    EXPECT_EQ(data.InteractIntervalTime(), 0);
    EXPECT_EQ(data.InteractRange(), 0);
    // The missing InteractTriggerType reads as 0, the click type, and replaces the type given to
    // the constructor.
    EXPECT_EQ(data.TriggerType(), TriggerTypeEnum::TriggerByEnterAndClick);
    EXPECT_EQ(data.InteractActiveTimeType(), InteractActiveTimeEnum::SpecificTimeOne);
    EXPECT_FALSE(bare.IsValid());
    EXPECT_FALSE(bare.IsActive());
    // With no InteractData children, the element's own InteractType supplies the single event.
    ASSERT_EQ(data.TriggerEventList().size(), 1u);
    EXPECT_EQ(data.TriggerEventList()[0]->OwnerTrigger(), &bare);

    NFTrigger full(TriggerTypeEnum::TriggerByEnterOrStay);
    full.Load(document.first_child().last_child());
    // "maybe" loads as valid while "FALSE" above loads as invalid, so an unrecognised word does
    // not switch a trigger off.
    EXPECT_TRUE(full.IsValid());
    EXPECT_TRUE(full.IsActive());
    EXPECT_EQ(full.EffectRange(), 1500);
    // Each child gives one event in document order, so type 5 comes first.
    ASSERT_EQ(full.Data()->TriggerEventList().size(), 2u);
    EXPECT_EQ(full.Data()->TriggerEventList()[0]->GetInteractType(), InteractEventTypeEnum::MapCustomIDInteract);

    pugi::xml_document bad;
    ASSERT_TRUE(bad.load_string(R"(<InteractTrigger InteractType="8"/>)"));
    NFTrigger plot(TriggerTypeEnum::TriggerByEnterOrStay);
    // A type 8 event makes Load itself throw, rather than leave a trigger without events.
    EXPECT_THROW(plot.Load(bad.first_child()), TriggerFactoryError);
}

TEST(NFTriggerData, ActivationTimeByKind)
{
    const struct {
        InteractActiveTimeEnum type;
        std::int32_t ms;
    } cases[] = {{InteractActiveTimeEnum::SpecificTimeOne, 1500},
                 {InteractActiveTimeEnum::SpecificTimeTwo, 2000},
                 {InteractActiveTimeEnum::Immediatelly, 0},
                 {InteractActiveTimeEnum::CustomTime, 0},
                 {static_cast<InteractActiveTimeEnum>(9), -1}};

    // The kind 9 matches no enumerator used here: it is logged and answered with -1, whereas 0
    // means no waiting. The expectation is set before the loop reaches it.
    Testing::LogWatch::Current().Expect("互动激活时间出错，请检查代码！类型是：9");
    for (const auto& c : cases) {
        NFTriggerData data(TriggerTypeEnum::TriggerByEnterOrStay);
        data.SetInteractActiveTimeType(c.type);
        EXPECT_EQ(data.InteractActiveTime(), c.ms) << static_cast<int>(c.type);
    }
}

TEST_F(TriggerTest, StayTriggerCompletesAfterItsTimeOfFrameTimeAndTheJoystickKeepsRestartingIt)
{
    // A count of -1 is not used up by executing, and the interval of 0 leaves no pause between two
    // activations.
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="1" InteractTimeType="0" InteractCount="-1"
               InteractIntervalTime="0" InteractRange="2000"/>)");
    for (int i = 0; i < 92; ++i) {
        Step();
    }
    // The entering step already counts: 46 x 33 = 1518 >= 1500. The step after an execution restarts at 0.
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerFinish), (std::vector<int>{46, 92}));
    // The hero stays inside throughout, so entering is announced once although the trigger
    // executes twice.
    EXPECT_EQ(StepsOf(EventDefine::OnPlayerEnterInteractRange), (std::vector<int>{1}));

    const EventManager::EventArgs moved{Engine::Value::FromObject(std::shared_ptr<BaseActor>(hero))};
    for (int i = 0; i < 100; ++i) {
        // The move notice precedes each step: the hero's time drops to 0 and the step adds 33. It
        // ends at 33 and never nears 1500, so no third finish comes.
        EventManager::Instance().NotifyEvent(EventDefine::OnPlayerManuallyMove, moved);
        Step();
    }
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerFinish).size(), 2u);
    EXPECT_EQ(FirstTrigger().GetActorActiveTime(hero.get()), 33);
}

TEST_F(TriggerTest, TheCoolDownStepThatReachesZeroAlreadyCountsTowardTheActivation)
{
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="1" InteractTimeType="3" InteractCount="3"
               InteractIntervalTime="100" InteractRange="2000"/>)");
    for (int i = 0; i < 12; ++i) {
        Step();
    }
    // Step 1 executes at once and starts the 100 ms pause. Steps 2 to 4 leave 67, 34 and 1; step 5
    // uses up the rest and executes in the same step. The third execution follows at step 9 and
    // announces AllOver instead of Finish.
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerFinish), (std::vector<int>{1, 5}));
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerAllOver), (std::vector<int>{9}));
    EXPECT_FALSE(FirstTrigger().IsActive());
}

TEST_F(TriggerTest, TheRangeIsASphereWithItsEdgeInside)
{
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="0" InteractCount="1" InteractRange="1000"/>)");

    // The height counts as much as the other axes. 600² + 800² is exactly 1000², so that point is
    // inside; 2 x 708² = 1002528 exceeds 1000000, so the last one is outside. The cases alternate
    // so that each step crosses the border.
    const struct {
        VInt3 position;
        bool inside;
    } cases[] = {{VInt3(600, 800, 0), true},
                 {VInt3(0, 1001, 0), false},
                 {VInt3(0, 0, -1000), true},
                 {VInt3(708, 0, 708), false}};

    for (const auto& c : cases) {
        Step(c.position);
        EXPECT_EQ(FirstTrigger().InRangeActor.size(), c.inside ? 1u : 0u)
            << c.position.x << "," << c.position.y << "," << c.position.z;
    }
    // Enter, exit, enter, exit; a click trigger only announces.
    EXPECT_EQ(StepsOf(EventDefine::OnPlayerEnterInteractRange), (std::vector<int>{1, 3}));
    EXPECT_EQ(StepsOf(EventDefine::OnPlayerExitInteractRange), (std::vector<int>{2, 4}));
    EXPECT_TRUE(StepsOf(EventDefine::OnPlayerDoActiveInteract).empty());
}

TEST_F(TriggerTest, ClickTriggerRunsOnlyOnRequestAndLeavingRangeCancelsNothing)
{
    // Time type 2 takes its length from InteractActiveTime: 99 ms is three steps of 33.
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="0" InteractTimeType="2" InteractActiveTime="99"
               InteractCount="1" InteractRange="1000"/>)");
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    EXPECT_TRUE(StepsOf(EventDefine::OnInteractTriggerFinish).empty());

    const auto trigger = owner->TriggerController->TriggerControllerListEnumerator().front();
    // The arguments are the actor, then the trigger. The answer comes during this call, so it
    // still bears step 10.
    EventManager::Instance().NotifyEvent(
        EventDefine::OnPlayerTryActiveInteract,
        EventManager::EventArgs{Engine::Value::FromObject(std::shared_ptr<BaseActor>(hero)),
                                Engine::Value::FromObject(trigger)});
    EXPECT_EQ(StepsOf(EventDefine::OnPlayerDoActiveInteract), (std::vector<int>{10}));
    // At 5000 the hero is far outside the range of 1000, yet the time runs on through 33, 66 and
    // 99 and completes at step 13. The single count is then spent, hence AllOver.
    Step(VInt3(0, 0, 5000));
    Step(VInt3(0, 0, 5000));
    Step(VInt3(0, 0, 5000));
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerAllOver), (std::vector<int>{13}));

    // The spent controller closes its button at the next step.
    ASSERT_EQ(owner->TriggerController->InteractButtons().size(), 1u);
    // This copy keeps the button alive after the controller drops it, so that its closed state can
    // still be asked.
    const std::shared_ptr<UIInteractButton> button = owner->TriggerController->InteractButtons().front();
    Step();
    EXPECT_TRUE(owner->TriggerController->InteractButtons().empty());
    EXPECT_TRUE(button->IsClose());
    // The element names no end action, so being spent does not kill the owner.
    EXPECT_FALSE(owner->IsDie());
}

TEST_F(TriggerTest, AClickTriggerGetsAButtonThatADialogueGroupHides)
{
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="0" InteractCount="1" InteractRange="1000"/>)");
    ASSERT_EQ(owner->TriggerController->InteractButtons().size(), 1u);
    const std::shared_ptr<UIInteractButton> button = owner->TriggerController->InteractButtons().front();
    EXPECT_EQ(button->OwnerTrigger(), owner->TriggerController->TriggerControllerListEnumerator().front());
    EXPECT_EQ(button->OwnerActor(), owner.get());
    // An owner without a shown controller hides its button.
    EXPECT_FALSE(button->IsShow());
    const Engine::Handle<Engine::Node> tap = button->GetBindObject("Button");
    ASSERT_TRUE(tap);
    // The event switches the bound "Button" node on and off; it is the node's active state that is
    // checked, not the screen's shown state.
    EventManager::Instance().NotifyEvent(EventDefine::ChangeInteractButtonVisible, EventManager::EventArgs{false});
    EXPECT_FALSE(tap->ActiveSelf());
    EventManager::Instance().NotifyEvent(EventDefine::ChangeInteractButtonVisible, EventManager::EventArgs{true});
    EXPECT_TRUE(tap->ActiveSelf());
    Testing::LogWatch::Current().Expect("传入的参数错误，请检查代码！");
    EventManager::Instance().NotifyEvent(EventDefine::ChangeInteractButtonVisible, EventManager::EventArgs{});

    // Destroying the owner closes the button at once, without waiting for a frame.
    owner->DoDestroy();
    EXPECT_TRUE(button->IsClose());
}

TEST_F(TriggerTest, AButtonWhoseActorIsGoneClosesItself)
{
    // A separate actor is used because TearDown still calls DoDestroy on `owner`, which must not
    // be null.
    auto gone = std::make_shared<BattleMonster>();
    ASSERT_TRUE(document.load_string(R"(<Actor ID="9" InteractType="2" InteractTriggerType="0" InteractCount="1"/>)"));
    auto record = std::make_shared<MapRoomDataForActor>();
    record->Load(document.first_child());
    gone->SetMapData(record);
    ASSERT_EQ(gone->TriggerController->InteractButtons().size(), 1u);
    const std::shared_ptr<UIInteractButton> button = gone->TriggerController->InteractButtons().front();
    // The actor goes away without DoDestroy, so nothing tells the button; it finds out in its next
    // frame.
    gone.reset();
    EXPECT_FALSE(button->IsClose());
    Frame();
    EXPECT_TRUE(button->IsClose());
}

TEST_F(TriggerTest, ASpentOwnerDiesByItsEndAction)
{
    const struct {
        const char* endAction;
        bool dies;
    } cases[] = {{"1", true}, {"0", false}};

    for (const auto& c : cases) {
        // Every case needs a fresh owner, since the first one dies.
        owner = std::make_shared<BattleMonster>();
        // Without InteractCount the count is 0: spent from the start.
        Place(std::string(R"(<Actor ID="9" InteractType="2" InteractTriggerType="1" InteractEndActionType=")") +
              c.endAction + "\"/>");
        EXPECT_FALSE(owner->TriggerController->IsAlive());
        // Being spent shows right after loading, but the end action is carried out by the next
        // controller update.
        Step();
        EXPECT_EQ(owner->IsDie(), c.dies) << c.endAction;
        EXPECT_TRUE(StepsOf(EventDefine::OnInteractTriggerFinish).empty());
        owner->DoDestroy();
    }
}

TEST_F(TriggerTest, OneExecutionRunsEveryEventAndCanSpendSeveralCounts)
{
    Place(R"(<Actor ID="9"><InteractRoot><InteractTrigger InteractTriggerType="1" InteractTimeType="3"
               InteractCount="2" InteractRange="2000">
               <InteractData InteractType="2"/><InteractData InteractType="4"/>
             </InteractTrigger></InteractRoot></Actor>)");
    Step();
    // Each of the two events takes one count, so a single execution goes from 2 to 0, and AllOver
    // is still announced once.
    EXPECT_EQ(FirstTrigger().Data()->InteractCount(), 0);
    EXPECT_EQ(StepsOf(EventDefine::OnInteractTriggerAllOver), (std::vector<int>{1}));
}

TEST_F(TriggerTest, MakingASetValidTriggerValidRunsItWhateverItsCount)
{
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="2" InteractCount="1" IsValid="false"
               InteractRange="2000"/>)");
    NFTrigger& trigger = FirstTrigger();
    // Setting the flag runs the trigger immediately, with no step and no hero near. The count goes
    // from 1 to 0, and the second call leaves it at 0 instead of going negative.
    trigger.SetIsValid(true);
    EXPECT_EQ(trigger.Data()->InteractCount(), 0);
    trigger.SetIsValid(true);
    EXPECT_EQ(trigger.Data()->InteractCount(), 0);
    EXPECT_TRUE(announced.empty());

    // With a count again the trigger takes part in updates: the step announces the hero's entry,
    // and the update logs that it has no handling for this type.
    trigger.Data()->SetInteractCount(1);
    Testing::LogWatch::Current().Expect("错误的类型：TriggerBySetValid");
    Step();
    EXPECT_EQ(StepsOf(EventDefine::OnPlayerEnterInteractRange), (std::vector<int>{1}));
}

TEST_F(TriggerTest, RequestsWithBadArgumentsAreLogged)
{
    Place(R"(<Actor ID="9" InteractType="2" InteractTriggerType="1" InteractCount="1"/>)");
    // Each expectation precedes its request. The three cases are a try without arguments, an
    // interrupt without arguments and an interrupt whose argument is a number, not an actor.
    Testing::LogWatch::Current().Expect("参数错误，请检查代码！");
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerTryActiveInteract, EventManager::EventArgs{});
    Testing::LogWatch::Current().Expect("参数不正确请检查！");
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerInterruptActive, EventManager::EventArgs{});
    Testing::LogWatch::Current().Expect("传入的参数不是 BATTLE ACTOR，请检查！");
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerInterruptActive, EventManager::EventArgs{1});

    owner->DoDestroy();
    // Destroying the owner must unsubscribe the controller, or later requests would still reach
    // it.
    EXPECT_EQ(EventManager::Instance().ListenerCount(EventDefine::OnPlayerTryActiveInteract), 0u);
}
