/*
 * Follows what reaches a battle from outside: the stage end message copied into result data,
 * network events taken in by ServerEventHandler, and key input passed by KeyInputHandler to the
 * controlled actor. Plain tests give the handlers a null owner, while the stage tests call
 * MakeManager first and work on its manager. EventManager is one shared instance, so listeners are
 * counted against a starting value and handlers must remove their own.
 */
#include "actor/action/key_agent.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "battle/battle_result_data.h"
#include "battle/key_input_handler.h"
#include "battle/server_event_handler.h"
#include "battle/stage_fixture.h"
#include "core/event/event_define.h"
#include "protocol/Common.pb.h"
#include "protocol/FightRoom.pb.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleResultData, CopiesTheStageEndMessage)
{
    // A null message gives a null result.
    EXPECT_FALSE(BattleResultData::CreateBattleResultData(nullptr));
    Proto::S2CStageEnd message;
    // Room and hero ids here are larger than 32 bits can hold (4294967295), so a narrowing copy
    // would show up as a wrong number.
    message.set_roomid(6000000000LL);
    message.set_fighttype(3);
    message.set_iswin(true);
    message.set_playerexp(120);
    (*message.mutable_herpexps())[7000000000LL] = 30;
    for (int id : {5, 6}) {
        Proto::Award* award = message.add_awards();
        // The number is ten times the id, so the second award must come back as 6 and 60, in
        // message order.
        award->set_id(id);
        award->set_num(id * 10);
    }
    const auto result = BattleResultData::CreateBattleResultData(&message);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->roomId, 6000000000LL);
    EXPECT_EQ(result->BattleType, EStageType::EquipDup);
    EXPECT_TRUE(result->IsWin);
    EXPECT_EQ(result->PlayerExp(), 120);
    EXPECT_EQ(result->HeroExpMap(), (std::map<std::int64_t, std::int32_t>{{7000000000LL, 30}}));
    ASSERT_EQ(result->battleAwardItems.size(), 2u);
    EXPECT_EQ(result->battleAwardItems[1]->id(), 6);
    EXPECT_EQ(result->battleAwardItems[1]->num(), 60);
}

TEST(ServerEventHandler, ListensWhileRegisteredAndChecksTheUploadReply)
{
    const std::int32_t events[] = {EventDefine::BattleResult,      EventDefine::BattleResultSendResponse,
                                   EventDefine::BattleResultReGet, EventDefine::FightRoomLoadPercent,
                                   EventDefine::BattleStart,       EventDefine::BattleFrameDataReconnect};
    EventManager& bus = EventManager::Instance();
    // The counts are taken first because other listeners may already be on the shared bus.
    // Registering must add exactly one to each.
    std::vector<std::size_t> before;
    for (std::int32_t id : events) {
        before.push_back(bus.ListenerCount(id));
    }
    {
        // The inner scope ends the handler's life before the last loop, so the destructor's own
        // clean-up can be counted.
        ServerEventHandler handler(nullptr);
        handler.RegisterEvent();
        for (std::size_t i = 0; i < std::size(events); ++i) {
            EXPECT_EQ(bus.ListenerCount(events[i]), before[i] + 1) << events[i];
        }

        // without an owner a result is ignored
        bus.NotifyEvent(EventDefine::BattleResult);

        // Three unusable replies, each with its own log line: no argument list at all, an empty
        // list, and a value of another type.
        Testing::LogWatch::Current().Expect("OnBattleResultSendResponse() ERROR, agrs is null!");
        bus.NotifyEvent(EventDefine::BattleResultSendResponse);
        Testing::LogWatch::Current().Expect("OnBattleResultSendResponse() ERROR, agrs.Length=0");
        bus.NotifyEvent(EventDefine::BattleResultSendResponse, EventManager::EventArgs{});
        Testing::LogWatch::Current().Expect("data(S2CFightEndResponse) is null!");
        bus.NotifyEvent(EventDefine::BattleResultSendResponse, EventManager::EventArgs{Engine::Value(5)});
        // the network client announces its messages as constant objects
        const EventManager::EventArgs reply{
            Engine::Value::FromObject(std::make_shared<const Proto::S2CStageEndUpload>())};
        bus.NotifyEvent(EventDefine::BattleResultSendResponse, reply);
        // The count of 1 comes from the wrong-typed value above. A proper reply must add no second
        // line.
        EXPECT_EQ(Testing::LogWatch::Current().Count("S2CFightEndResponse"), 1);

        handler.DoClean();
        for (std::size_t i = 0; i < std::size(events); ++i) {
            EXPECT_EQ(bus.ListenerCount(events[i]), before[i]) << events[i];
        }
        // Registered again after DoClean, as otherwise the destructor would have nothing to
        // remove.
        handler.RegisterEvent();
    }
    for (std::size_t i = 0; i < std::size(events); ++i) {
        EXPECT_EQ(bus.ListenerCount(events[i]), before[i]) << "the destructor unregisters " << events[i];
    }
}

TEST(KeyInputHandler, RegistrationAndDirections)
{
    KeyInputHandler handler(nullptr);
    BattleMonster a;
    BattleMonster b;
    handler.Register(&a);
    // Null is ignored, so it does not clear the controlled actor. That takes an UnRegister with
    // the very actor in control; any other actor changes nothing.
    handler.Register(nullptr);
    EXPECT_EQ(handler.ControlPlayer(), &a);
    handler.UnRegister(&b);
    EXPECT_EQ(handler.ControlPlayer(), &a);
    handler.UnRegister(&a);
    EXPECT_EQ(handler.ControlPlayer(), nullptr);

    // no camera: camera space is world space
    const glm::vec3 flat = KeyInputHandler::ToWorldDirection(glm::vec3(3.0f, 5.0f, 4.0f));
    EXPECT_FLOAT_EQ(flat.x, 0.6f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.z, 0.8f);
    // Without its height nothing is left of this direction, and the result must be zero rather
    // than a division by zero length.
    const glm::vec3 up = KeyInputHandler::ToWorldDirection(glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(up, glm::vec3(0.0f));
}

using KeyInputTest = StageTesting::StageTest;

TEST_F(KeyInputTest, KeysReachTheControlledActorsKeyAgentInALocalBattleOnly)
{
    MakeManager();
    const auto hero = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    KeyInputHandler handler(manager.get());
    handler.Register(hero.get());
    constexpr std::int32_t direction = static_cast<std::int32_t>(J_KEY_BIND::DIRECTION);
    // Held by reference, so each check below sees what the handler last did to the hero's agent.
    const KeyAgent& keys = *hero->AgentKey;

    handler.HandleKeyPress(direction, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(keys.Key(direction)->_keyPress) << "not a local battle";

    // Presses only pass in a local battle. The same press that was ignored above now sets the key
    // and the wanted direction.
    manager->CurrentStageData()->IsLocal = true;
    handler.HandleKeyPress(direction, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(keys.Key(direction)->_keyPress);
    EXPECT_EQ(hero->AgentState->_directionWanted, VInt3(1000, 0, 0)) << "the world direction in thousandths";
    handler.HandleKeyRelease(direction);
    EXPECT_FALSE(keys.Key(direction)->_keyPress);

    handler.HandleKeyPress(direction, glm::vec3(0.0f, 0.0f, 1.0f));
    // Lets go of the held key without a release call for it.
    handler.ClearControllerKeyPress();
    EXPECT_FALSE(keys.Key(direction)->_keyPress);

    manager->SetIsLockKeyCatch(true);
    handler.HandleKeyPress(direction, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(keys.Key(direction)->_keyPress) << "the stage holds the keys";

    // a key held when the stage locks the keys is still let go
    manager->SetIsLockKeyCatch(false);
    // The press has to come while the lock is off. If the lock also stopped releases, the key
    // would stay pressed after the player let go.
    handler.HandleKeyPress(direction, glm::vec3(1.0f, 0.0f, 0.0f));
    manager->SetIsLockKeyCatch(true);
    handler.HandleKeyRelease(direction);
    EXPECT_FALSE(keys.Key(direction)->_keyPress) << "releases pass the lock";
}

using ResultCheckTest = StageTesting::StageTest;

TEST_F(ResultCheckTest, OnlyTheRunningRoomsResultEndsTheStage)
{
    MakeManager();
    manager->CurrentStageData()->ServerRoomID = 6000000001LL;
    // The stage ends only for a result whose roomId equals this number. The two rooms used below
    // differ by one.
    const auto announce = [](std::int64_t roomId) {
        auto result = std::make_shared<BattleResultData>();
        result->roomId = roomId;
        // the network client announces the result as a constant object
        EventManager::Instance().NotifyEvent(
            EventDefine::BattleResult,
            EventManager::EventArgs{Engine::Value::FromObject(std::shared_ptr<const BattleResultData>(result))});
        // Handed back so that the test can check that the manager keeps this very object, not a
        // copy.
        return result;
    };

    // The first number in this text is the stage's own room, the second the room of the result
    // that came in.
    Testing::LogWatch::Current().Expect(
        "为什么收到不是这场战斗的结算，battleData.roomId=6000000001,serverRoomId=6000000002");
    announce(6000000002LL);
    EXPECT_NE(manager->CurrentStep(), StageManager::StateStep::End) << "another room's result does not end the stage";
    EXPECT_EQ(manager->battleResultData(), nullptr);

    const auto right = announce(6000000001LL);
    EXPECT_EQ(manager->CurrentStep(), StageManager::StateStep::End);
    EXPECT_EQ(manager->battleResultData(), right);
    // Ending the stage also locks the keys, so new presses no longer reach the actor.
    EXPECT_TRUE(manager->IsLockKeyCatch());
}

} // namespace
