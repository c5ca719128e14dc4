/*
 * Tests a stage list against a table and a screen template that the fixture writes itself. Stages
 * fills the table and ListTemplate registers the screen and makes the UI root, so both must run
 * before OpenList. The list then makes one entry per valid stage, sizes the grid to them and
 * shifts it to stay centred. Messages to the server end in an offline handler, which stores
 * message ID and stage ID in `sent` for the tests to read.
 */
#include "data/tables/csv_manager.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "net/service.h"
#include "protocol/FightRoom.pb.h"
#include "screens/hud_fixture.h"
#include "screens/stage/ui_mission_hander.h"
#include "ui/input/ui_event_listener.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kStageList = 10012;

class StageListTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // A message of another type is stored with stage -1, so an unwanted send still shows up in
        // `sent`. The handler holds `this`, which is why TearDown clears it before the fixture
        // goes.
        Service::Instance().SetOffline(
            [this](std::int32_t msgId, std::int32_t, std::shared_ptr<google::protobuf::Message> message) {
                const auto enter = std::dynamic_pointer_cast<Proto::C2SEnterStage>(message);
                sent.emplace_back(msgId, enter ? enter->stageid() : -1);
            });
    }

    void TearDown() override
    {
        Service::Instance().SetOffline(nullptr);
        HudTest::TearDown();
    }

    /// `valid` stages 1..n that are listed, and one more that is not.
    void Stages(int valid)
    {
        std::vector<std::map<std::string, std::string>> rows;
        // With `valid` at 3 this writes IDs 1 to 4, and only row 4 has IsValid false. A list that
        // ignored the flag would show one entry too many.
        for (int id = 1; id <= valid + 1; ++id) {
            rows.push_back({{"StageId", std::to_string(id)},
                            {"StageName", "Stage " + std::to_string(id)},
                            {"IsValid", id <= valid ? "true" : "false"}});
        }
        folders.WriteTable(CSVStage::kSpec, Csv(CSVStage::kSpec, rows));
        // The first test writes this table twice, so rows already read must be dropped or its
        // second round would still see 12 stages.
        CSVManager::Instance().UnLoadALl();
        CSVStage::UnLoad(false);
    }

    void ListTemplate()
    {
        const std::string entry =
            Node("Button",
                 R"(, {"type": "Image"}, {"type": "UISelectStageItem",
                "text": {"$ref": "Scroll/Grid/Button/Label", "component": "Text"},
                "normalBg": {"$ref": "Scroll/Grid/Button/Normal"}, "selectBg": {"$ref": "Scroll/Grid/Button/Select"}})",
                 "[" + Node("Normal") + "," + Node("Select") + "," + Node("Label", R"(, {"type": "Text"})") + "]");
        // Cells as wide as the grid force a single column, so each stage adds exactly one row of
        // 100 to the height.
        const std::string grid =
            Node("Grid", R"(, {"type": "GridLayoutGroup", "cellSize": [600, 100], "spacing": [0, 0]})",
                 "[" + entry + "]", true, "[600, 600]");
        // Unrestricted movement keeps the scroll view from pulling the content back to its bounds,
        // which would mix a correction into the offsets that the drag test measures.
        const std::string children =
            "[" +
            Node("Scroll",
                 R"(, {"type": "ScrollRect", "horizontal": false, "movementType": "Unrestricted",
                                              "content": {"$ref": "Scroll/Grid", "component": "RectTransform"}})",
                 "[" + grid + "]", true, "[600, 600]") +
            "," + ButtonNode("EnterStage") + "," + ButtonNode("Close") + "]";
        Templates({{kStageList, Screen("StageList", "UIMissionHander",
                                       R"(, "bindObjectList": [{"tag": "ScrollRect", "path": "Scroll"},
                                          {"tag": "Grid", "path": "Scroll/Grid"}, {"tag": "Button", "path": "Scroll/Grid/Button"},
                                          {"tag": "EnterStage", "path": "EnterStage"}, {"tag": "Close", "path": "Close"}])",
                                       children)}});
        MakeUIRoot();
    }

    std::shared_ptr<UIMissionHander> OpenList() { return std::dynamic_pointer_cast<UIMissionHander>(Open(kStageList)); }

    // Goes through the entry's pointer listener, the path of a real click, because entries have no
    // tag of their own to pass to OnClickBtn.
    static void ClickEntry(const UISelectStageItem& item)
    {
        Engine::PointerEventData data;
        UIEventListener::Get(item.Owner())->OnPointerClick(data);
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> sent;
};

TEST_F(StageListTest, TheGridGrowsWithTheValidStagesAndStaysCentred)
{
    struct Case {
        int valid;
        float height;
        float y;
    };

    // Rows of 100 in a grid 600 high at the start.
    ListTemplate();
    // The offset is half of what the rows leave of the 600: 12 rows need 1200, so y is (600 -
    // 1200) / 2 = -300. Four rows need only 400, so the height stays at 600 and y is (600 - 400) /
    // 2 = 100.
    for (const Case c : {Case{12, 1200.0f, -300.0f}, Case{4, 600.0f, 100.0f}}) {
        Stages(c.valid);
        const auto list = OpenList();
        ASSERT_NE(list, nullptr);
        // The table holds one stage more than this, the one marked as not valid.
        ASSERT_EQ(list->Items().size(), static_cast<std::size_t>(c.valid)) << c.valid;
        const auto grid = list->GetBindObject("Grid");
        EXPECT_FLOAT_EQ(grid->GetComponent<Engine::RectTransform>()->SizeDelta().y, c.height) << c.valid;
        EXPECT_FLOAT_EQ(grid->LocalPosition().y, c.y) << c.valid;
        EXPECT_EQ(list->Items().front()->text->Content(), "Stage 1");
        EXPECT_FALSE(list->GetBindObject("Button")->ActiveSelf()) << "the template stays hidden";
        list->Close();
        Frame();
    }
}

TEST_F(StageListTest, TheGridStaysCentredThroughADragAWheelTurnAndAHide)
{
    Stages(12);
    ListTemplate();
    const auto list = OpenList();
    ASSERT_NE(list, nullptr);
    const auto grid = list->GetBindObject("Grid");
    const auto rect = grid->GetComponent<Engine::RectTransform>();
    const auto scroll = list->GetBindObject("ScrollRect")->GetComponent<Engine::ScrollRect>();
    ASSERT_TRUE(rect && scroll);
    ASSERT_FLOAT_EQ(grid->LocalPosition().y, -300.0f);

    // The view moves the grid by its anchored position; the centring offset must stay under what it adds.
    float anchored = rect->AnchoredPosition().y;
    Engine::PointerEventData drag;
    drag.position = {667.0f, 375.0f};
    scroll->OnBeginDrag(drag);
    drag.position.y += 40.0f;
    scroll->OnDrag(drag);
    scroll->OnEndDrag(drag);
    // The shift is measured instead of taken to be the 40 of the pointer, so the test doesn't
    // depend on how the view scales a drag. If it were 40, the grid would have to stand at -260.
    const float dragged = rect->AnchoredPosition().y - anchored;
    ASSERT_NE(dragged, 0.0f) << "the drag moved nothing";
    EXPECT_FLOAT_EQ(grid->LocalPosition().y, -300.0f + dragged) << "after the drag";

    // A new baseline keeps the wheel's share apart from the drag's; the expected position then
    // adds both to the centring offset.
    anchored = rect->AnchoredPosition().y;
    Engine::PointerEventData wheel;
    wheel.scrollDelta = {0.0f, -1.0f};
    scroll->OnScroll(wheel);
    const float turned = rect->AnchoredPosition().y - anchored;
    ASSERT_NE(turned, 0.0f) << "the wheel moved nothing";
    EXPECT_FLOAT_EQ(grid->LocalPosition().y, -300.0f + dragged + turned) << "after the wheel";

    // Showing the list again must neither centre the grid afresh, which would lose the scrolled
    // distance, nor apply the offset a second time.
    UIManager::Instance().HideUI(static_cast<eUIType>(kStageList));
    Frame();
    UIManager::Instance().ShowUI(static_cast<eUIType>(kStageList));
    Frame();
    EXPECT_FLOAT_EQ(grid->LocalPosition().y, -300.0f + dragged + turned) << "after a hide and a show";
}

TEST_F(StageListTest, EnterSendsTheLastClickedStageAndNothingBeforeAClick)
{
    Stages(3);
    ListTemplate();
    const auto list = OpenList();
    ASSERT_NE(list, nullptr);
    // No entry is chosen when the list opens, so this press must not send a default stage.
    list->OnClickBtn("EnterStage", list->GetBindObject("EnterStage"));
    EXPECT_TRUE(sent.empty());

    // Two clicks show that a later choice replaces the earlier one: the first entry has to go back
    // to its normal background.
    ClickEntry(*list->Items()[0]);
    ClickEntry(*list->Items()[2]);
    for (std::size_t i = 0; i < list->Items().size(); ++i) {
        const auto& item = list->Items()[i];
        EXPECT_EQ(item->selectBg->ActiveSelf(), i == 2) << i;
        EXPECT_EQ(item->normalBg->ActiveSelf(), i != 2) << i;
    }
    list->OnClickBtn("EnterStage", list->GetBindObject("EnterStage"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 300001);
    // Entries start at index 0 and stage IDs at 1, so the entry at index 2 is stage 3.
    EXPECT_EQ(sent[0].second, 3);

    list->OnClickBtn("Close", list->GetBindObject("Close"));
    EXPECT_TRUE(list->IsClose());
}

} // namespace
