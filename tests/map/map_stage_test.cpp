/*
 * Checks a story stage's manager together with the triggers, map events, objectives and characters
 * that act on it. A trigger test parses an XML record, gives it to an actor, whose controller is
 * built from it, and then calls UpdateTrigger with the approaching actor; a started battle shows
 * up in the manager's TurnBased. Behaviour nodes and characters are not handed the manager but
 * find it through the global battle instance, so it must be set before they run. Expected log
 * messages are announced before the call that logs them.
 */
#include "../battle/stage_fixture.h"
#include "battle/battle_result_data.h"
#include "battle/combat/battle_target_system.h"
#include "behaviour_tree/map_event/map_event_nodes.h"
#include "core/event/event_define.h"
#include "map/game_map_room.h"
#include "map/map_logic_agent.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"
#include "map/nf_trigger.h"
#include "map/nf_trigger_controller.h"
#include "map/path_finder.h"
#include "map/ui_interact_button.h"
#include "net/client_send_message.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <span>
#include <string>

namespace {

/// A story stage's manager with its turn-based battle row (50), a controlled hero and a map object's owner.
class MapStage : public StageTesting::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        // No event file is ever found, so a stage with a map event id cannot load its set,
        // whatever is on disk.
        MapRoomLogicEventData::SetFileSource([](std::string_view) { return std::optional<std::string>(); });
        hero = std::make_shared<BattleHero>();
        owner = std::make_shared<BattleMonster>();
    }

    void TearDown() override
    {
        // The owner is destroyed before the base fixture tears down.
        owner->DoDestroy();
        MapRoomLogicEventData::SetFileSource(nullptr);
        StageTest::TearDown();
    }

    // Builds the owner's controller from the first XML element. The document is a member, so the
    // parsed nodes outlive the call. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void Place(const std::string& xml)
    {
        ASSERT_TRUE(document.load_string(xml.c_str()));
        auto record = std::make_shared<MapRoomDataForActor>();
        record->Load(document.first_child());
        owner->SetMapData(record);
        ASSERT_NE(owner->TriggerController, nullptr);
    }

    // Valid only after Place, with a record that yields a trigger: front() on an empty list is
    // undefined. The records placed here describe one trigger each.
    NFTrigger& Trigger() { return *owner->TriggerController->TriggerControllerListEnumerator().front(); }

    pugi::xml_document document;
    // Triggers and the manager are given the hero as a raw pointer, so the fixture keeps it alive.
    std::shared_ptr<BattleHero> hero;
    std::shared_ptr<BattleMonster> owner;
};

/// An objective whose completion the test decides.
class FixedObjective : public BattleTargetData {
public:
    explicit FixedObjective(bool complete) : mComplete(complete) {}

    bool IsComplete(const BattleTargetContext& /*context*/) override { return mComplete; }

private:
    bool mComplete;
};

} // namespace

TEST_F(MapStage, ABattleTriggerStartsItsBattleAndIsSpent)
{
    MakeManager(EStageType::MainDrama);
    Place(R"(<Actor ID="9" InteractType="9" m_newBattleSceneStageID="50" InteractTriggerType="1" InteractTimeType="3"
               InteractCount="1" InteractRange="2000"/>)");
    // Starting the battle stops the sound, which these tests do not set up.
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    // Neither actor has been moved since it was made, so the hero counts as within InteractRange
    // and one update is enough. Starting the battle takes InteractCount from 1 to 0.
    owner->TriggerController->UpdateTrigger(hero.get());
    ASSERT_NE(manager->TurnBased(), nullptr);
    EXPECT_EQ(Testing::LogWatch::Current().Count("SoundManager 尚未進行INIT 無法使用"), 1);
    EXPECT_EQ(Trigger().Data()->InteractCount(), 0);
}

TEST_F(MapStage, ABattleTriggerWithoutItsRowIsSpent)
{
    MakeManager(EStageType::MainDrama);
    // Row 99 is not in the table. The interval of 0 keeps a cooldown from being the reason that
    // the second update below does nothing.
    Place(R"(<Actor ID="9" InteractType="9" m_newBattleSceneStageID="99" InteractTriggerType="1" InteractTimeType="3"
               InteractCount="1" InteractIntervalTime="0" InteractRange="2000"/>)");
    Testing::LogWatch::Current().Expect("无法创建战斗StageTurnBased数据为null，Id是：99");
    Testing::LogWatch::Current().Expect("StageTurnBased 表 key 99 出错了");
    // The first update logs the failure and uses up the count even though no battle starts; the
    // second finds the trigger spent, so the message stays at 1.
    owner->TriggerController->UpdateTrigger(hero.get());
    owner->TriggerController->UpdateTrigger(hero.get());
    EXPECT_EQ(manager->TurnBased(), nullptr);
    EXPECT_EQ(Testing::LogWatch::Current().Count("无法创建战斗StageTurnBased数据为null"), 1) << "it is not retried";
    EXPECT_EQ(Testing::LogWatch::Current().Count("SoundManager"), 0) << "a refused battle keeps the sound";
    EXPECT_EQ(Trigger().Data()->InteractCount(), 0);
}

TEST_F(MapStage, ABattleTriggerWaitsWhileAnotherBattleRuns)
{
    MakeManager(EStageType::MainDrama);
    Place(R"(<Actor ID="9" InteractType="9" m_newBattleSceneStageID="50" InteractTriggerType="1" InteractTimeType="3"
               InteractCount="1" InteractIntervalTime="0" InteractRange="2000"/>)");
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    // This battle is already running when the trigger fires. Unlike a missing row, that is a
    // passing obstacle, so the trigger must keep its count of 1 and stay active.
    StageTurnBased& running = StartBattle();
    Testing::LogWatch::Current().Expect("回合战斗还没有结束，又来了一个，请检查原因！");
    owner->TriggerController->UpdateTrigger(hero.get());
    // Comparing addresses shows that the running battle was kept, not replaced by a new one.
    EXPECT_EQ(manager->TurnBased(), &running);
    EXPECT_EQ(Trigger().Data()->InteractCount(), 1) << "the trigger's battle is not lost";
    EXPECT_TRUE(Trigger().IsActive());

    // With the first battle over, the same trigger starts its own on the next update and only then
    // drops to 0.
    manager->EndTurnBasedBattle();
    owner->TriggerController->UpdateTrigger(hero.get());
    EXPECT_NE(manager->TurnBased(), nullptr);
    EXPECT_EQ(Trigger().Data()->InteractCount(), 0);
}

TEST_F(MapStage, TheStageKeepsAMapLogicAgentOnlyWhenItsEventSetIsRead)
{
    MakeManager(EStageType::MainDrama);
    ASSERT_NE(manager->GetMapLogicAgent(), nullptr) << "a stage without map events gets an empty set";
    EXPECT_TRUE(manager->GetMapLogicAgent()->Data()->MapBehaviourTrees().empty());

    // The node gets no manager or agent, so point 3 can reach this stage's agent only through the
    // global battle instance.
    QuillBehaviorTree::MEASetEventPoint set;
    set.EventPointID = 3;
    set.Value = 9;
    set.RunNode(0.05f, std::monostate{});
    EXPECT_EQ(manager->GetMapLogicAgent()->GetMapEventPoint(3), 9);
    QuillBehaviorTree::MECEventPoint multiple;
    multiple.EventPointID = 3;
    // Multiple succeeds when the point is a multiple of Value: the 9 set above is 3 times 3.
    multiple.CompareType = QuillBehaviorTree::ComparisonType::Multiple;
    multiple.Value = 3;
    EXPECT_EQ(multiple.RunNode(0.05f, std::monostate{}), QuillBehaviorTree::ActionResult::Success);

    // The old manager is cleaned before it is replaced below.
    manager->CleanData();
    auto data = std::make_shared<StageData>();
    data->StageId = kStageId;
    // Id 12 makes the constructor load a set, the fixture's source finds none, and the manager is
    // left with no agent. That differs from the first half, where no map events gave an agent with
    // an empty set.
    data->StageMapEventId = 12;
    Testing::LogWatch::Current().Expect("地图房间事件加载失败,Id:12");
    manager = std::make_shared<StageManager>(data);
    Global::SetBattleInstance(manager);
    EXPECT_EQ(manager->GetMapLogicAgent(), nullptr);
}

TEST_F(MapStage, TheEndGameNodeUploadsTheObjectiveMaskOnceAndCapsItsWait)
{
    MakeManager(EStageType::MainDrama);
    // Each objective is one bit by its place in the list: the first is incomplete and the second
    // complete, so the mask is 0 + 2 = 2, logged as cheatStartCount=2.
    manager->GetBattleTargetSystem()->TargetList = {std::make_shared<FixedObjective>(false),
                                                    std::make_shared<FixedObjective>(true)};
    QuillBehaviorTree::MEAEngGame node;
    node.endGameType = EndGameType::Dogfall;
    node.waitTime = 20000;
    node.RunNode(0.05f, std::monostate{});
    // The second run must stay silent in the node itself. If it sent again, the duplicate warning
    // counted below would no longer be 0.
    node.RunNode(0.05f, std::monostate{});
    EXPECT_TRUE(manager->IsBattleResultRequested);
    EXPECT_EQ(Testing::LogWatch::Current().Count("TeamId=2 cheatStartCount=2", Engine::LogChannel::Info), 1);
    EXPECT_EQ(Testing::LogWatch::Current().Count("重复请求了战斗结算", Engine::LogChannel::Warning), 0)
        << "the node asks once";
    // A direct request after the node's is refused, because the result has already been requested.
    // The first argument, 2, appears in the warning as Dogfall.
    EXPECT_FALSE(CClientSendMessage::SendBattleResult(2, 2));
    EXPECT_EQ(Testing::LogWatch::Current().Count("重复请求了战斗结算，为什么还请求！type=Dogfall",
                                                 Engine::LogChannel::Warning),
              1)
        << "a second outcome names its end-game type";

    auto result = std::make_shared<BattleResultData>();
    result->BattleType = EStageType::MainDrama;
    result->IsWin = false;
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    manager->SetBattleEndResultData(result);
    // The node asked for 20000, which is cut to 10000.
    EXPECT_EQ(manager->EndTimer(), 10000);
}

TEST_F(MapStage, TappingAButtonAsksForTheWayToTheFirstActiveClickTrigger)
{
    std::vector<std::shared_ptr<NFTrigger>> asked;
    // The closure refers to a local vector, so the listener is removed at the end of the test. An
    // event without a trigger is noted as null, which keeps it apart from no event at all.
    const auto listener = EventManager::EventDelegate::FromClosure([&asked](const EventManager::EventArgs* args) {
        asked.push_back((*args)[0].TryGet<std::shared_ptr<NFTrigger>>().value_or(nullptr));
    });
    EventManager::Instance().AddEventListener(EventDefine::StartFindPathToInteract, listener);
    auto controller = std::make_shared<NFTriggerController>();
    // Listed so that the wanted trigger comes last: spent will be a click trigger with no count
    // left, stay is active but not a click trigger, so the search has to pass over both to reach
    // click.
    auto spent = std::make_shared<NFTrigger>(TriggerTypeEnum::TriggerByEnterOrStay);
    auto stay = std::make_shared<NFTrigger>(TriggerTypeEnum::TriggerByEnterOrStay);
    auto click = std::make_shared<NFTrigger>(TriggerTypeEnum::TriggerByEnterOrStay);
    for (const auto& trigger : {spent, stay, click}) {
        ASSERT_TRUE(controller->AddTrigger(owner.get(), trigger));
    }
    // Made click triggers once listed, so that they ask for no button screen.
    spent->Data()->SetTriggerType(TriggerTypeEnum::TriggerByEnterAndClick);
    spent->Data()->SetInteractCount(0);
    click->Data()->SetTriggerType(TriggerTypeEnum::TriggerByEnterAndClick);
    auto button = std::make_shared<UIInteractButton>();
    // The button takes its data by position: the owner, the controller, then the trigger.
    button->SetUIData({Engine::Value::FromObject(std::shared_ptr<BaseActor>(owner)),
                       Engine::Value::FromObject(controller), Engine::Value::FromObject(click)});

    button->OnClickBtn("Button", Engine::Node::Create("tap"));
    EXPECT_TRUE(asked.empty()) << "no controlled hero yet";
    MakeManager(EStageType::MainDrama);
    manager->SetControlActor(hero.get());
    button->OnClickBtn("Button", Engine::Node::Create("tap"));
    // With click spent as well, no active click trigger is left. The tap still sends the event,
    // now with a null trigger.
    click->Data()->SetInteractCount(0);
    button->OnClickBtn("Button", Engine::Node::Create("tap"));
    // Three taps leave two entries, since the one without a controlled hero sent nothing.
    EXPECT_EQ(asked, (std::vector<std::shared_ptr<NFTrigger>>{click, nullptr}));
    EventManager::Instance().RemoveEventListener(EventDefine::StartFindPathToInteract, listener);
    controller->CleanData();
}

// On a story map the player walks a story actor, and the characters met there are story actors too: their triggers
// are built from their records, the walked actor starts and cancels activations, and any other story actor does
// not.
TEST_F(MapStage, AStoryCharactersTriggerRunsForTheWalkedStoryActorOnly)
{
    MakeManager(EStageType::MainDrama);
    ASSERT_TRUE(document.load_string(R"(<Actor ID="9" InteractType="9" m_newBattleSceneStageID="50"
        InteractTriggerType="1" InteractTimeType="3" InteractCount="1" InteractRange="2000"/>)"));
    auto record = std::make_shared<MapRoomDataForActor>();
    record->Load(document.first_child());
    auto character = std::make_shared<DramaActor>();
    character->SetMapData(record);
    ASSERT_NE(character->TriggerController, nullptr) << "a story character carries its record's triggers";
    // Holds a shared pointer, so the trigger can still be read whatever the controller does with
    // its list.
    const std::shared_ptr<NFTrigger> trigger = character->TriggerController->TriggerControllerListEnumerator().front();

    auto walker = std::make_shared<DramaActor>();
    auto stranger = std::make_shared<DramaActor>();
    manager->SetControlActor(walker.get());
    // Sends the activation request as an event naming the actor and the trigger, so the receiver
    // has to decide whether that actor may activate it.
    const auto ask = [&](const std::shared_ptr<DramaActor>& actor) {
        EventManager::Instance().NotifyEvent(
            EventDefine::OnPlayerTryActiveInteract,
            EventManager::EventArgs{Engine::Value::FromObject(std::shared_ptr<BaseActor>(actor)),
                                    Engine::Value::FromObject(trigger)});
    };
    ask(stranger);
    // An active time of -1 means that the actor has no activation running; 0, as for the walker
    // below, means that one has started and no time has passed yet.
    EXPECT_EQ(trigger->GetActorActiveTime(stranger.get()), -1) << "only the walked actor activates";
    ask(walker);
    EXPECT_EQ(trigger->GetActorActiveTime(walker.get()), 0);
    // Walking by hand cancels the activation without complaint.
    EventManager::Instance().NotifyEvent(
        EventDefine::OnPlayerManuallyMove,
        EventManager::EventArgs{Engine::Value::FromObject(std::shared_ptr<BaseActor>(walker))});
    EXPECT_EQ(trigger->GetActorActiveTime(walker.get()), -1);

    // In range the enter-or-stay trigger starts at once and, spending no time, starts its battle.
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    character->TriggerController->UpdateTrigger(walker.get());
    EXPECT_NE(manager->TurnBased(), nullptr);
    EXPECT_EQ(trigger->Data()->InteractCount(), 0);
    // The fixture destroys only its own owner, so this character has to be destroyed here.
    character->DoDestroy();
}

// A story character blocks the cells of its record while it is valid, from the moment it is placed: a battle that
// sets it aside opens them and its end closes them again, and once its spent trigger has it die they stay open,
// however often the spent trigger ends it again.
TEST_F(MapStage, AStoryCharacterBlocksItsCellsWhileValidAndOpensThemOnce)
{
    // Four by four cells of 100 hundredths, one unit each, with no blocking data, so the cells
    // start free.
    const std::string map = R"(<Map ServerGridSizeX="100" ServerGridSizeY="100" GridCountX="4" GridCountY="4"/>)";
    auto logic = std::make_unique<MapRoomLogicData>(600);
    logic->Load(std::span(reinterpret_cast<const std::uint8_t*>(map.data()), map.size()));
    auto room = std::make_shared<GameMapRoom>(600);
    room->SetLogicData(std::move(logic));
    auto data = std::make_shared<StageData>();
    data->StageId = kStageId;
    data->BattleType = EStageType::MainDrama;
    data->GameMapRoomData = room;
    // Built by hand because the room has to be in the stage data before the manager is
    // constructed. The manager is made global before the character is placed, as SetMapData is not
    // given the path finder whose cells it blocks.
    manager = std::make_shared<StageManager>(data);
    Global::SetBattleInstance(manager);
    ASSERT_NE(manager->MapPathFinder(), nullptr);

    // The character stands in cell (1, 1), index 5; its one trigger is spent from the start and ends it.
    ASSERT_TRUE(document.load_string(
        R"(<Actor ID="9" BlockGridIndexList="5" InteractType="9" InteractCount="0" InteractTriggerType="1"
        InteractEndActionType="1" m_newBattleSceneStageID="50"/>)"));
    auto record = std::make_shared<MapRoomDataForActor>();
    record->Load(document.first_child());
    auto character = std::make_shared<DramaActor>();
    // Positions are in thousandths, so 1500 falls in column 1 and row 1: 1 * 4 + 1 = 5, the index
    // in the record. The neighbour at x 500 is column 0, index 4, and shows that only the listed
    // cell is blocked.
    const auto cell = [this] { return manager->MapPathFinder()->GetMapBlockValue(VInt3(1500, 0, 1500)); };
    const auto neighbour = [this] { return manager->MapPathFinder()->GetMapBlockValue(VInt3(500, 0, 1500)); };

    character->SetMapData(record);
    EXPECT_EQ(cell(), GameMapRoom::Block_Building_Inc) << "placed valid";
    EXPECT_EQ(neighbour(), GameMapRoom::GridPass_Yes);
    // Setting valid twice must not block twice, or the single release below would not open the
    // cell.
    character->SetIsValid(true);
    EXPECT_EQ(cell(), GameMapRoom::Block_Building_Inc) << "made valid again while valid";
    // Remembers the current validity before clearing it, so that ResetIsValidFromRecord can bring
    // it back; the two calls belong together.
    character->RecordValidAndSet(false);
    EXPECT_EQ(cell(), GameMapRoom::GridPass_Yes) << "set aside by a battle";
    character->ResetIsValidFromRecord();
    EXPECT_EQ(cell(), GameMapRoom::Block_Building_Inc) << "back after the battle";

    auto walker = std::make_shared<DramaActor>();
    manager->SetControlActor(walker.get());
    // The count is 0 from the start, so the first update already ends the character and opens the
    // cell. The further steps end it again and must not release the cell a second time, which
    // would change its value from GridPass_Yes.
    for (int step = 1; step <= 3; ++step) {
        character->TriggerController->UpdateTrigger(walker.get());
        EXPECT_EQ(cell(), GameMapRoom::GridPass_Yes) << "step " << step << " after the trigger was spent";
    }
    character->DoDestroy();
}
