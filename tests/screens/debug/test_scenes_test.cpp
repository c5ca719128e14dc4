/*
 * Exercises the debug screens' helpers and components: level-up arithmetic, XML and JSON round
 * trips, room doors, behaviour trees, the battle card preview, the system report and the render
 * switches. The arithmetic, serialisation and report tests call static functions and compare
 * results. The component tests build small node trees by hand, run world frames where the
 * component needs them and then look at its state. Their fixture stops the game afterwards, so
 * that nodes and managers do not reach the next test. Where a failure is provoked, the log text it
 * leaves is announced to the log watch first.
 */
#include "app/game.h"
#include "assets/asset_fixture.h"
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "presentation/render/quality_settings_manager.h"
#include "screens/debug/battle_card_preview.h"
#include "screens/debug/system_info_test.h"
#include "screens/debug/test_json_and_xml.h"
#include "screens/debug/test_main.h"
#include "screens/debug/test_room.h"
#include "screens/debug/test_tree.h"
#include "screens/debug/ui_test.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Shared by the tests that create nodes; they build what they need themselves, so there is only a
// teardown.
class TestSceneComponents : public testing::Test {
protected:
    void TearDown() override { Skyvault::StopGame(); }
};

// WalkBack gets the level, the experience inside it and the amount just gained, and works out
// where the gain began. The result holds the amount, the starting experience, the starting level,
// the final level and the experience table from start to final level.
TEST(LevelUpTest, TheAddedExperienceIsWalkedBackLevelByLevel)
{
    // Experience of levels 1 to 3.
    const std::map<std::int32_t, std::int32_t> table{{1, 100}, {2, 400}, {3, 900}};
    // A level outside the table is worth 0, so a lookup never inserts an entry or throws.
    const auto valueOf = [&table](std::int32_t level) {
        const auto found = table.find(level);
        return found != table.end() ? found->second : 0;
    };

    // First case backwards: 500 less the 50 in level 3 leaves 450, less level 2's 400 leaves 50,
    // and level 1's 100 less 50 gives a start at 50. In the third, level 1 cannot be left, so the
    // start stops at 0 although 500 was claimed. In the last, a gain of 0 stays at level 2 and
    // does not slip back to the end of level 1.
    const struct {
        std::int32_t level, exp, added;
        LevelUpShow show;
    } cases[] = {
        // 500 from level 1 at 50: 50 to finish level 1, 400 for level 2, 50 into level 3.
        {3, 50, 500, {500, 50, 1, 3, {100, 400, 900}}},
        {3, 50, 30, {30, 20, 3, 3, {900}}},
        {1, 50, 500, {500, 0, 1, 1, {100}}},
        {2, 0, 100, {100, 0, 1, 2, {100, 400}}},
        {2, 0, 0, {0, 0, 2, 2, {400}}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(UITest::WalkBack(c.level, c.exp, c.added, valueOf), c.show)
            << c.level << " " << c.exp << " +" << c.added;
    }
}

TEST(SerialisationTest, EveryFormReadsBackTheGroupItWrote)
{
    const PersonGroup group = TestJsonAndXML::MakeGroup();
    ASSERT_EQ(group.persons.size(), 1000u);
    EXPECT_EQ(group.groupName, "测试Group");
    EXPECT_EQ(group.persons[999], (Person{"Test999", 999}));

    const std::string xml = TestJsonAndXML::WriteXml(group);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << xml.substr(0, 60);
    EXPECT_NE(xml.find("<Group groupName=\"测试Group\">"), std::string::npos);
    // The newline and two spaces pin the indentation, and the quoted id shows that numbers are
    // written as attributes.
    EXPECT_NE(xml.find("\n  <Person Name=\"Test1\" id=\"1\" />"), std::string::npos);
    EXPECT_EQ(TestJsonAndXML::ReadXml(xml), group);
    EXPECT_EQ(TestJsonAndXML::DeserializeJson(TestJsonAndXML::SerializeJson(group)), group);

    const std::string model = TestJsonAndXML::WriteJsonModel(group);
    EXPECT_EQ(model.find('\n'), std::string::npos);
    // In this model the id is written as a string, unlike the integer the Person holds, so both
    // readers have to convert it back.
    EXPECT_NE(model.find(R"({"Name":"Test7","id":"7"})"), std::string::npos);
    EXPECT_EQ(TestJsonAndXML::ReadJsonModel(model), group);
    EXPECT_EQ(TestJsonAndXML::MapJsonModel(model), group);
}

// Absent and broken input are kept apart: a missing name becomes empty, and a missing or
// non-numeric id becomes 0, but text that cannot be read as a group gives no value at all.
TEST(SerialisationTest, MissingPartsReadAsEmptyAndBrokenTextAsNothing)
{
    const auto partial = TestJsonAndXML::ReadXml(R"(<Group><Person Name="A"/><Person id="4"/></Group>)");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(*partial, (PersonGroup{"", {{"A", 0}, {"", 4}}}));
    EXPECT_EQ(TestJsonAndXML::MapJsonModel(R"({"Person": [{"Name": "B", "id": "x"}]})"), (PersonGroup{"", {{"B", 0}}}));

    Testing::LogWatch::Current().Expect("TestXML");
    EXPECT_FALSE(TestJsonAndXML::ReadXml("<Group>").has_value());
    Testing::LogWatch::Current().Expect("TestJson");
    EXPECT_FALSE(TestJsonAndXML::DeserializeJson("{").has_value());
    Testing::LogWatch::Current().Expect("TestJsonLib3");
    // The text is valid JSON, but an array where an object is needed, so it is refused on its
    // shape.
    EXPECT_FALSE(TestJsonAndXML::MapJsonModel("[1]").has_value());
}

TEST_F(TestSceneComponents, DoorsAreHandedOutFreeAndConnectedOnce)
{
    const auto roomNode = Engine::Node::Create("Room");
    // The room stays inactive while its doors, their directions and the floor are put in place, so
    // activating it later finds the complete set.
    roomNode->SetActive(false);
    std::vector<Engine::Handle<TestRoomDoor>> doors;
    for (const RoomDoorDirection side : {RoomDoorDirection::Up, RoomDoorDirection::Left, RoomDoorDirection::Left}) {
        doors.push_back(Engine::Node::Create("Door", roomNode)->AddComponent<TestRoomDoor>());
        doors.back()->m_direction = side;
    }
    const auto floorNode = Engine::Node::Create("Floor", roomNode);
    auto mesh = std::make_shared<Engine::Mesh>("floor");
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    floorNode->AddComponent<Engine::MeshFilter>()->mesh = mesh;
    floorNode->AddComponent<TestRoomFloor>();
    const auto room = roomNode->AddComponent<TestRoom>();
    roomNode->SetActive(true);

    EXPECT_EQ(room->TotalDoors().size(), 3u);
    EXPECT_EQ(room->GetFloorVertices(), mesh->positions);
    EXPECT_EQ(room->GetRandomIdleDoor(RoomDoorDirection::Up), doors[0]);
    EXPECT_FALSE(room->GetRandomIdleDoor(RoomDoorDirection::Down));
    std::set<TestRoomDoor*> lefts;
    // One draw shows only one of the two left doors. If both are equally likely, 64 draws miss one
    // of them with a chance of 2 in 2^64, so the set is practically certain to hold both.
    for (int i = 0; i < 64; ++i) {
        lefts.insert(room->GetRandomIdleDoor(RoomDoorDirection::Left).Get());
    }
    EXPECT_EQ(lefts, (std::set<TestRoomDoor*>{doors[1].Get(), doors[2].Get()}));

    EXPECT_TRUE(room->SetDoorConnected(doors[1]));
    EXPECT_FALSE(doors[1]->IsIdle());
    Testing::LogWatch::Current().Expect("此房间不包含这个门");
    // The first call took the door off the free list, so a second one no longer finds it and fails
    // with the logged message.
    EXPECT_FALSE(room->SetDoorConnected(doors[1]));
    EXPECT_EQ(room->GetRandomIdleDoor(RoomDoorDirection::Left), doors[2]);

    // A door taken elsewhere leaves the free list at the next draw.
    doors[0]->m_isIdle = false;
    // Without a direction any free door may be drawn. The first is marked as taken and the second
    // is connected, which leaves the third as the only possible result.
    EXPECT_EQ(room->GetRandomIdleDoor(), doors[2]);
    EXPECT_EQ(room->IdleDoors().size(), 1u);
    EXPECT_TRUE(room->SetDoorConnected(doors[2]));
    EXPECT_FALSE(room->GetRandomIdleDoor());
}

TEST_F(TestSceneComponents, TheTestTreeLogsWaitsThreeSecondsAndLogsAgain)
{
    const auto node = Engine::Node::Create("Tree");
    const auto test = node->AddComponent<QuillBehaviorTree::TestTree>();
    // The component has its tree only once a frame has run, so this must come before the tree is
    // used.
    Engine::World::Instance().RunFrame();
    ASSERT_NE(test->btTree, nullptr);
    // Counts the log lines that name the second sequence, skipping those with an opening brace.
    const auto lines = [] {
        int count = 0;
        for (const std::string& line : Testing::LogWatch::Current().Lines()) {
            count += line.find("Sequence02") != std::string::npos && line.find("{") == std::string::npos ? 1 : 0;
        }
        return count;
    };
    // Ten steps of 0.25 s add up to 2.5 s, short of the three-second wait. The two steps after the
    // check bring the total to 3.0 s and 3.1 s, by which time the line must have appeared exactly
    // once.
    for (int i = 0; i < 10; ++i) {
        test->btTree->RunNode(0.25f, std::monostate{});
    }
    EXPECT_EQ(lines(), 0) << "2.5 s into the wait";
    test->btTree->RunNode(0.5f, std::monostate{});
    test->btTree->RunNode(0.1f, std::monostate{});
    EXPECT_EQ(lines(), 1);
    for (const auto& tree :
         {QuillBehaviorTree::TestTree::ConditionSequenceTree(), QuillBehaviorTree::TestTree::ConditionSelectorTree(),
          QuillBehaviorTree::TestTree::ParallelTree()}) {
        // These trees are only built and stepped once; the check is that they exist and survive a
        // run.
        ASSERT_NE(tree, nullptr);
        tree->RunNode(0.1f, std::monostate{});
    }
}

// A leaf that keeps the scene node its runner hands it.
class NodeProbe : public QuillBehaviorTree::BaseNode {
public:
    int MaxChildCount() const override { return 0; }

    QuillBehaviorTree::ActionResult Excute(float, QuillBehaviorTree::TreeContext owner) override
    {
        // get_if returns null when the context holds something other than a node, so seen ends up
        // null and no exception is thrown.
        Engine::Node* const* node = std::get_if<Engine::Node*>(&owner);
        seen = node != nullptr ? *node : nullptr;
        return QuillBehaviorTree::ActionResult::Success;
    }

    Engine::Node* seen = nullptr;
};

TEST_F(TestSceneComponents, TheRunningTestTreeIsHandedItsComponentsNode)
{
    const auto node = Engine::Node::Create("Tree");
    const auto test = node->AddComponent<QuillBehaviorTree::TestTree>();
    Engine::World::Instance().RunFrame();
    const auto probe = std::make_shared<NodeProbe>();
    // Replaced after the first frame, because that frame gives the component its own tree. The
    // next frame then runs the probe, once isRunTree is set.
    test->btTree = std::make_shared<QuillBehaviorTree::BehaviourTree>();
    test->btTree->SetRoot(probe);
    test->isRunTree = true;
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(probe->seen, node.Get());
}

TEST_F(TestSceneComponents, TheArrowsWrapAndDoNothingWithoutHeroes)
{
    const auto node = Engine::Node::Create("Preview");
    // The node stays inactive, so the list holds just what the test puts in it: first nothing,
    // where both arrows must leave the index at 0, then three default entries.
    node->SetActive(false);
    const auto preview = node->AddComponent<BattleCardPreview>();
    preview->Next();
    preview->Previous();
    EXPECT_EQ(preview->curControlIndex, 0);
    preview->heroList.resize(3);

    // With three heroes the index goes 0, 2, 1, 2, 0, 1: left from 0 wraps to the last, right from
    // the last wraps to 0.
    const struct {
        bool right;
        int index;
    } steps[] = {{false, 2}, {false, 1}, {true, 2}, {true, 0}, {true, 1}};

    for (const auto& step : steps) {
        step.right ? preview->Next() : preview->Previous();
        EXPECT_EQ(preview->curControlIndex, step.index);
    }
}

// Without the card stage the heroes are still made and the buttons wired, and the label shows the selection.
using CardStagePreview = Testing::AssetFixture;

TEST_F(CardStagePreview, ThePreviewWiresItsButtonsWhenTheCardStageCannotBeOpened)
{
    PutAssets({{7, "A", "Other", ".txt"}});
    Hearth::AssetManager::AssetInfo::Load(false);
    Testing::LogWatch::Current().Expect("20408");
    Testing::LogWatch::Current().Expect("CreateUI() ERROR");
    const auto camera = Engine::Node::Create("UICamera");
    camera->SetTag(std::string(UIManager::kUICameraTag));
    camera->AddComponent<Engine::Camera>();
    const auto node = Engine::Node::Create("Preview");
    const auto preview = node->AddComponent<BattleCardPreview>();
    preview->RightAr = Engine::Node::Create("Right", node)->AddComponent<Engine::Button>();
    preview->controlId_Txt = Engine::Node::Create("Label", node)->AddComponent<Engine::Text>();
    // One frame is enough for the preview to try the card stage, fail and still wire the button
    // that is fired below.
    Engine::World::Instance().RunFrame();

    EXPECT_EQ(preview->mBattUiHandler, nullptr);
    // The label counts from one, so index 0 reads "1" and the step to index 1 reads "2".
    EXPECT_EQ(preview->controlId_Txt->Content(), "1");
    // Two entries make the step to the right land on index 1 and not wrap round to 0.
    preview->heroList.resize(2);
    preview->RightAr->onClick.Fire();
    EXPECT_EQ(preview->controlId_Txt->Content(), "2");
}

TEST(SystemInfoReport, EveryFactIsANumberedPaddedLine)
{
    const std::string report = SystemInfoTest::Report();
    EXPECT_EQ(report.rfind("total: 16 items\n", 0), 0u) << report.substr(0, 40);
    // Names are padded to 50 columns: "operatingSystem" has 15 letters, so 35 spaces follow before
    // the equals sign.
    EXPECT_NE(report.find("\n01. operatingSystem" + std::string(50 - 15, ' ') + " = "), std::string::npos);
    EXPECT_NE(report.find("\n16. screenDpi"), std::string::npos);
}

} // namespace

namespace {

// The panel's three switches start from the settings they switch and write them when flipped.
TEST_F(TestSceneComponents, ThePanelSwitchesTheRenderFeatures)
{
    Testing::EnsureTypesRegistered();
    QualitySettingsManager& quality = QualitySettingsManager::Instance();
    // Set before the panel exists, since its toggles take their first state from here. The two
    // values differ, so swapped switches would show up.
    quality.RealtimeReflectionManager().SetIsEnable(true);
    quality.TwistEffect().SetTwistSetting(false);
    // This one is read and not set, so the expectation follows whatever the manager starts with.
    const bool hdr = quality.PostEffectMgr().HDRSetting();

    const auto panelNode = Engine::Node::Create("Panel");
    const auto content = Engine::Node::Create("Content", panelNode);
    const auto templateNode = Engine::Node::Create("Toggle", panelNode);
    const auto label = Engine::Node::Create("Label", templateNode);
    label->AddComponent<Engine::RectTransform>();
    label->AddComponent<Engine::Text>();
    const auto panel = panelNode->AddComponent<TestUIPanel>();
    panel->toggle = templateNode->AddComponent<Engine::Toggle>();
    panel->configToggleContent = content;
    Engine::World::Instance().RunFrame();

    // The template only serves for copying: it is hidden, and the three copies sit under the
    // content node.
    EXPECT_FALSE(templateNode->ActiveSelf());
    ASSERT_EQ(content->ChildCount(), 3u);

    const struct {
        const char* caption;
        bool on;
    } expected[] = {{"实时反射开关", true}, {"扭曲开关", false}, {"Bloom开关", hdr}};

    for (std::size_t i = 0; i < 3; ++i) {
        const auto copy = content->Child(i);
        EXPECT_EQ(copy->Find("Label")->GetComponent<Engine::Text>()->Content(), expected[i].caption);
        EXPECT_EQ(copy->GetComponent<Engine::Toggle>()->IsOn(), expected[i].on) << expected[i].caption;
    }
    // Each switch is flipped away from its starting state, so the settings can only match if the
    // toggle wrote them.
    content->Child(0)->GetComponent<Engine::Toggle>()->SetIsOn(false);
    content->Child(1)->GetComponent<Engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(quality.RealtimeReflectionManager().isEnable());
    EXPECT_TRUE(quality.TwistEffect().TwistSetting());
    // The changed settings live in the singleton, so it is dropped to keep them from later tests.
    QualitySettingsManager::DestroyInstance();
}

} // namespace
