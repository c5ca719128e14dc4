/*
 * Drives the state events the way the game does: each test builds an event, mostly by parsing a
 * short piece of XML, runs Execute on a real hero actor and reads the result back from the agent
 * or data the event writes to. Loaded turns the XML into an event and the fixture supplies a fresh
 * actor for each test. Several checks set an event built in code beside one loaded without the
 * attribute, because the two start from different values. Log messages an event is meant to
 * produce are registered before the call that writes them.
 */
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fade_agent.h"
#include "actor/actor_fixture.h"
#include "actor/event/effect_agent.h"
#include "actor/event/state_events.h"
#include "map/path_move_agent.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace {

// The caller passes the rest of the tag, attributes and closing included, so "/>" gives an event
// with no attributes and longer text can add children.
template <typename TEvent>
std::shared_ptr<TEvent> Loaded(const std::string& inner)
{
    pugi::xml_document document;
    const std::string text = "<event " + inner;
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    auto event = std::make_shared<TEvent>();
    // The document dies when this function returns, so the tests can rely only on what Load has
    // taken out of the node.
    event->Load(document.first_child());
    return event;
}

class StateEventTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        ASSERT_NE(actor, nullptr);
    }

    std::shared_ptr<BaseActor> actor;
};

TEST_F(StateEventTest, AttributeBitsSwitchMovementAndRotation)
{
    // Bit 0 allows movement and bit 1 rotation. State 7 also sets bit 2, which must not disturb
    // the other two.
    const struct {
        std::int32_t state;
        bool move, rotate;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, true, true}};

    for (const auto& c : cases) {
        const auto event = Loaded<SetActorAttributeEvent>("attributeState=\"" + std::to_string(c.state) + "\"/>");
        EXPECT_EQ(event->IsCanMove(), c.move) << c.state;
        EXPECT_EQ(event->IsCanRotate(), c.rotate) << c.state;
        EXPECT_TRUE(event->Execute(actor.get(), nullptr));
        EXPECT_EQ(actor->AgentPathMove->CanMove(), c.move) << c.state;
        EXPECT_EQ(actor->AgentPathMove->CanRotate(), c.rotate) << c.state;
    }
    // Jump is set and cleared around the move bit: clearing it must take away its own bit and
    // leave 1, the move bit alone.
    SetActorAttributeEvent event;
    event.SetIsCanJump(true);
    event.SetIsCanMove(true);
    event.SetIsCanJump(false);
    EXPECT_EQ(event.attributeState, 1);
}

TEST_F(StateEventTest, CustomVariablesReadTheirChild)
{
    // Ids count from 0 while the enumerators count from 1, so id 3 is Variable04 and a missing id,
    // read as 0, is Variable01.
    const auto event = Loaded<CustomVarEvent>(R"(type="0"><variable customType="0" variableId="3" data="5"/></event>)");
    EXPECT_EQ(event->customType, 0);
    EXPECT_EQ(event->variableId, ActionCommon::eVariable::Variable04);
    EXPECT_EQ(event->value, 5);
    EXPECT_EQ(CustomVarEvent().customType, 1) << "a new event adds";

    // One message for each of the three values read from the missing child: the type, the id and
    // the data. They are written during Load, so they are registered before it.
    for (int i = 0; i < 3; ++i) {
        Testing::LogWatch::Current().Expect("尝试获得XML 里面的 数据，但是 node 为空");
    }
    const auto bare = Loaded<CustomVarEvent>(R"(type="0"/>)");
    EXPECT_EQ(bare->customType, 0) << "without the child every read is 0: set Variable01 to 0";
    EXPECT_EQ(bare->variableId, ActionCommon::eVariable::Variable01);

    const auto unknown = Loaded<CustomVarEvent>(R"(type="0"><variable customType="2"/></event>)");
    // Type 2 loads without complaint and is reported when the event runs. Execute still returns
    // true for it; false is the answer to a missing actor.
    Testing::LogWatch::Current().Expect("DoCustomVarEvent() ERROR, 不知道的变量设置类型，type = 2");
    EXPECT_TRUE(unknown->Execute(actor.get(), nullptr));
    EXPECT_FALSE(unknown->Execute(nullptr, nullptr));
}

TEST_F(StateEventTest, CustomVariablesAddAndSetOnTheStateAgent)
{
    if (!actor->AgentState) {
        actor->AgentState = std::make_shared<StateAgent>(actor.get());
    }
    const auto add = Loaded<CustomVarEvent>(R"(type="0"><variable customType="1" variableId="4" data="5"/></event>)");
    const auto set = Loaded<CustomVarEvent>(R"(type="0"><variable customType="0" variableId="4" data="-2"/></event>)");
    // Adding 5 twice gives 10. The set event then has to replace that with -2, where an addition
    // would leave 8, and variable 5 beside it stays at 0.
    EXPECT_TRUE(add->Execute(actor.get(), nullptr));
    EXPECT_TRUE(add->Execute(actor.get(), nullptr));
    EXPECT_EQ(actor->AgentState->GetCustomVar(4), 10);
    EXPECT_TRUE(set->Execute(actor.get(), nullptr));
    EXPECT_EQ(actor->AgentState->GetCustomVar(4), -2);
    EXPECT_EQ(actor->AgentState->GetCustomVar(5), 0);
}

TEST_F(StateEventTest, StealthFadesAndSetsTheSearchFlag)
{
    // The fade and the search flag are separate: isUnitStealth is 0 here, so the actor fades while
    // the AI can still find it. The next event changes the flag.
    const auto event = Loaded<RoleStealthEvent>(R"(isActorStealth="1" stealthTime="400" isUnitStealth="0"/>)");
    EXPECT_TRUE(event->Execute(actor.get(), nullptr));
    ASSERT_NE(actor->AgentEffect->FadeAgent(), nullptr);
    EXPECT_TRUE(actor->AgentEffect->FadeAgent()->IsFading());
    EXPECT_TRUE(actor->Data->IsAiCanSearch()) << "faded out but still findable";

    EXPECT_TRUE(Loaded<RoleStealthEvent>(R"(isUnitStealth="1"/>)")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(actor->Data->IsAiCanSearch());
    EXPECT_FALSE(Loaded<RoleStealthEvent>("/>")->Execute(nullptr, nullptr));

    // The value is accepted in capitals. An event built in code starts enabled, but loading one
    // without the attribute turns it off.
    EXPECT_TRUE(Loaded<SetActorAISearchEvent>(R"(isEnable="TRUE"/>)")->Execute(actor.get(), nullptr));
    EXPECT_TRUE(actor->Data->IsAiCanSearch());
    EXPECT_TRUE(SetActorAISearchEvent().isEnable);
    EXPECT_FALSE(Loaded<SetActorAISearchEvent>("/>")->isEnable);
}

TEST_F(StateEventTest, StageEventsWithoutAStage)
{
    // Without a stage the input switch and the summon report failure, while the time scale and the
    // destroy event still report success.
    EXPECT_FALSE(Loaded<PlayerInputSwitchEvent>("/>")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(Loaded<SummonEvent>(R"(MonsterId="5"/>)")->Execute(actor.get(), nullptr));
    EXPECT_TRUE(Loaded<SetBattleTimeScaleEvent>(R"(scaleTime="20000"/>)")->Execute(actor.get(), nullptr));
    EXPECT_TRUE(Loaded<DieDestroyEvent>("/>")->Execute(actor.get(), nullptr));
    // A successful destroy event does not mark the actor as destroyed by the time Execute returns.
    EXPECT_FALSE(actor->IsDestroy);
    EXPECT_EQ(SetBuffEvent().buff_num, 1);
    EXPECT_EQ(Loaded<SetBuffEvent>(R"(mType="0"/>)")->buff_num, 0) << "a missing count adds nothing";
    EXPECT_FALSE(Loaded<SetBuffEvent>("/>")->Execute(nullptr, nullptr));
}

} // namespace
