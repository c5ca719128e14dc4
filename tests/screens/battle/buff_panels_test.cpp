/*
 * Checks the two views of a monster's buffs: the row of icons on a blood bar and the detail panel
 * with hp and texts. Buffs are stand-alone objects with a row made in code, so no buff table is
 * needed. The icon row listens to the add and remove delegates of the monster's buff agent, which
 * the tests fire by hand. The detail panel instead reads the agent's buff list on each Refresh, so
 * its test puts buffs into that list.
 */
#include "battle/combat/buff.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_buff_panel.h"
#include "screens/hud_fixture.h"

namespace {

constexpr int kRowHost = 5101;
constexpr int kDetail = 5102;

/// A buff as the panels read it: its row's icon, priority and texts, its show bits, layers and turns.
class ShownBuff : public BaseBuff {
public:
    // The priority doubles as part of the name, so a buff can be recognised by its number. The
    // default icon id is not empty, as a buff with an empty one is left out of the icon row.
    ShownBuff(int priority, int showConfig, std::string icon = "1")
    {
        auto row = std::make_shared<CSVBuff>();
        row->SetSortPriority(priority);
        row->SetBuffIconID(std::move(icon));
        row->SetBuffName("Buff" + std::to_string(priority));
        row->SetBuffInfo("Deals {0} over {1} turns");
        // These fill {0} and {1} of the text above, giving "Deals 30 over 2 turns".
        row->BuffInfoNum = {"30", "2"};
        mCsvData = row;
        mShowConfig = showConfig;
    }

    // The panels under test do not depend on the type, so the zero value of the enum will do.
    EBuffType BuffType() const override { return EBuffType{}; }
};

class BuffPanelsTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        const std::string entry =
            Inner("Entry", "UIBattleDetialBuffItem",
                  "[" + Bind("BuffIcon", "Icon") + "," + Bind("BuffName", "Name") + "," + Bind("BuffCount", "Count") +
                      "," + Bind("BuffLeftTime", "Left") + "," + Bind("BuffInfo", "Info") + "]",
                  "[" + Node("Icon", R"(, {"type": "Image"})") + "," + Node("Name", R"(, {"type": "Text"})") + "," +
                      Node("Count", R"(, {"type": "Text"})") + "," + Node("Left", R"(, {"type": "Text"})") + "," +
                      Node("Info", R"(, {"type": "Text"})") + "]");
        const std::string detail = Node("Scroll", "", "[" + Node("Grid", "", "[" + entry + "]") + "]");
        // The icon row is not a screen of its own. It sits inside a host screen that binds it
        // under the tag "row", as it would sit inside a bar.
        Templates(
            {{kRowHost, Screen("Host", "UITempter", R"(, "bindObjectList": [{"tag": "row", "path": "BuffRow"}])",
                               "[" + BuffRow() + "]")},
             {kDetail,
              Screen("Detail", "UIBattleDetailInfoPanel",
                     R"(, "bindObjectList": )" + std::string("[") + Bind("BuffItemSample", "Scroll/Grid/Entry") + "," +
                         Bind("BuffItemGrid", "Scroll/Grid") + "," + Bind("BattleActorName", "Name") + "," +
                         Bind("ActorBlood", "Hp") + "," + Bind("ActorBloodPercentage", "Percent") + "," +
                         Bind("ScrollRect", "Scroll") + "]",
                     "[" + detail + "," + Node("Name", R"(, {"type": "Text"})") + "," +
                         Node("Hp", R"(, {"type": "Text"})") + "," + Node("Percent", R"(, {"type": "Text"})") + "]")}});
        MakeUIRoot();
        // Icons name an asset no table holds; the panels go on without the picture.
        Testing::LogWatch::Current().Expect("找不到资源ID");
    }

    // Adds the buff agent that both views go through. The agent holds a plain pointer back to the
    // actor, which owns it.
    std::shared_ptr<BattleMonster> WithBuffs(int hp = 100, int hpMax = 100)
    {
        auto actor = Monster(hp, hpMax);
        actor->AgentBuff = std::make_shared<BuffAgent>(actor.get());
        return actor;
    }

    // Opens a new host for each call and returns the row inside it. The owner is set before the
    // row is shown. Hosts are collected in opening order, so the last entry belongs to the latest
    // row.
    std::shared_ptr<UIBattleBuffPanel> Row(const std::shared_ptr<BattleMonster>& owner)
    {
        const auto host = Open(kRowHost);
        auto row = host->GetUIHandlerByTag<UIBattleBuffPanel>("row");
        row->SetUIData(ActorData(owner));
        row->Show();
        hosts.push_back(host);
        return row;
    }

    // Lists the sort priorities of the shown icons from first to last, which lets a test compare
    // order and content in one go.
    static std::vector<int> Priorities(const UIBattleBuffPanel& row)
    {
        std::vector<int> shown;
        for (const auto& item : row.ShownItems()) {
            shown.push_back(item->GetBuff()->SortPriority());
        }
        return shown;
    }

    // Fires the add delegate as the agent would, without entering the buff in the agent's list. A
    // listening row sees the buff, but a detail panel would not find it.
    static void Add(const BattleMonster& actor, const std::shared_ptr<BaseBuff>& buff)
    {
        actor.AgentBuff->DelegateOnAddBuff.Fire(buff);
    }

    std::vector<UIHandler::Ptr> hosts;
};

TEST_F(BuffPanelsTest, TheRowKeepsItsIconsInPriorityOrderAndReusesRemovedOnes)
{
    const auto actor = WithBuffs();
    const auto row = Row(actor);
    std::vector<std::shared_ptr<BaseBuff>> buffs;
    // The order is mixed on purpose: 5, 3, 4, 1 must come out as 1, 3, 4, 5, which takes inserts
    // at the front and in the middle.
    for (const int priority : {5, 3, 4, 1}) {
        buffs.push_back(std::make_shared<ShownBuff>(priority, BaseBuff::ShowConfig_Blood));
        Add(*actor, buffs.back());
    }
    // Both of these have priority 0 and would head the row if they were let in by mistake.
    Add(*actor, std::make_shared<ShownBuff>(0, BaseBuff::ShowConfig_DetailInfo));
    Add(*actor, std::make_shared<ShownBuff>(0, BaseBuff::ShowConfig_Blood, ""));
    EXPECT_EQ(Priorities(*row), (std::vector<int>{1, 3, 4, 5})) << "not marked for the bar, or no icon: left out";
    const auto grid = row->GetBindObject("BuffItemGrid");
    // The order must hold in the scene as well as in the list, since the icons are laid out as
    // children of the grid.
    for (std::size_t i = 0; i < row->ShownItems().size(); ++i) {
        EXPECT_EQ(row->ShownItems()[i]->GetUIObject()->SiblingIndex(), static_cast<int>(i));
        EXPECT_EQ(row->ShownItems()[i]->GetUIObject()->Parent(), grid);
    }

    // Index 1 of the row shows priority 3, and so does index 1 of buffs, the second one added. The
    // same item is expected back below.
    const auto removed = row->ShownItems()[1];
    actor->AgentBuff->DelegateOnRemoveBuff.Fire(buffs[1]);
    actor->AgentBuff->DelegateOnRemoveBuff.Fire(std::make_shared<ShownBuff>(9, BaseBuff::ShowConfig_Blood));
    EXPECT_EQ(Priorities(*row), (std::vector<int>{1, 4, 5})) << "a buff that is not shown changes nothing";
    EXPECT_FALSE(removed->IsShow());
    // Priority 2 belongs between 1 and 4, so the reused item lands at index 1 again.
    Add(*actor, std::make_shared<ShownBuff>(2, BaseBuff::ShowConfig_Blood));
    EXPECT_EQ(row->ShownItems()[1], removed) << "the hidden item serves again";
    EXPECT_EQ(Priorities(*row), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(BuffPanelsTest, TheLayerCountShowsFromTwoLayers)
{
    const auto actor = WithBuffs();
    const auto row = Row(actor);
    const auto buff = std::make_shared<ShownBuff>(1, BaseBuff::ShowConfig_Blood);

    // Going from 1 to 3 and back to 1 shows that the count is hidden again and not merely hidden
    // at the start.
    const struct {
        int layers;
        bool shown;
    } cases[] = {{1, false}, {3, true}, {1, false}};

    buff->LayerCount = 1;
    Add(*actor, buff);
    const auto count = row->ShownItems().front()->GetBindObject("LayerCountText");
    for (const auto& c : cases) {
        // No delegate is fired for the change. The row has to notice the new layer count by itself
        // during the next frame.
        buff->LayerCount = c.layers;
        Step(1.0f / 60.0f);
        EXPECT_EQ(count->ActiveSelf(), c.shown) << c.layers;
        if (c.shown) {
            EXPECT_EQ(count->GetComponent<Engine::Text>()->Content(), std::to_string(c.layers));
        }
    }
}

// The agent serves one row at a time: when the second row is bound to the same actor, the first
// stops hearing about new buffs.
TEST_F(BuffPanelsTest, ASecondRowTakesOverTheAgentAndAClosedRowLetsGo)
{
    const auto actor = WithBuffs();
    const auto first = Row(actor);
    const auto second = Row(actor);
    Add(*actor, std::make_shared<ShownBuff>(1, BaseBuff::ShowConfig_Blood));
    EXPECT_TRUE(first->ShownItems().empty());
    EXPECT_EQ(second->ShownItems().size(), 1u);
    // This is the host of the second row. Afterwards both delegates are empty, so the first row
    // does not come back in its place.
    hosts.back()->Close();
    EXPECT_EQ(actor->AgentBuff->DelegateOnAddBuff.Count(), 0u);
    EXPECT_EQ(actor->AgentBuff->DelegateOnRemoveBuff.Count(), 0u);
}

TEST_F(BuffPanelsTest, TheDetailPanelShowsHpAndTheBuffsMarkedForIt)
{
    const auto panel = std::dynamic_pointer_cast<UIBattleDetailInfoPanel>(Open(kDetail));

    // The percentage has at least two digits: 150 of 3000 is 5 percent and reads 05, and 1 of 3000
    // is about 0.03 percent and reads 00. A maximum of zero also gives 00 instead of a division by
    // zero.
    const struct {
        int hp;
        int hpMax;
        const char* fraction;
        const char* percent;
    } cases[] = {{1, 3000, "1/3000", "(00%)"},
                 {150, 3000, "150/3000", "(05%)"},
                 {3000, 3000, "3000/3000", "(100%)"},
                 {5, 0, "5/0", "(00%)"}};

    for (const auto& c : cases) {
        const auto actor = WithBuffs(c.hp, c.hpMax);
        panel->Refresh(std::static_pointer_cast<BaseActor>(actor));
        EXPECT_EQ(panel->GetBindObject("ActorBlood")->GetComponent<Engine::Text>()->Content(), c.fraction);
        EXPECT_EQ(panel->GetBindObject("ActorBloodPercentage")->GetComponent<Engine::Text>()->Content(), c.percent)
            << c.fraction;
    }

    const auto actor = WithBuffs();
    auto lasting = std::make_shared<ShownBuff>(7, BaseBuff::ShowConfig_DetailInfo);
    // With 101 turns the panel writes the word for permanent, while the 3 turns of the other buff
    // are shown as a number.
    lasting->LiveTurnCount = 101;
    // Carries both show bits, so the panel has to test for its own bit and not for an exact match.
    auto shortLived = std::make_shared<ShownBuff>(2, BaseBuff::ShowConfig_DetailInfo | BaseBuff::ShowConfig_Blood);
    shortLived->LiveTurnCount = 3;
    shortLived->LayerCount = 2;
    // Priority 7 is put in before 2 so that the panel has to sort, and the last buff is marked for
    // the bar only and must be left out.
    for (const auto& buff : {std::shared_ptr<BaseBuff>(lasting), std::shared_ptr<BaseBuff>(shortLived),
                             std::shared_ptr<BaseBuff>(std::make_shared<ShownBuff>(1, BaseBuff::ShowConfig_Blood))}) {
        // The agent hands its list out as read-only, so the cast is what lets the test append
        // without running the agent's own way of adding a buff.
        const_cast<BuffAgent::BuffList&>(actor->AgentBuff->GetAllBuffList()).push_back(buff);
    }
    panel->Refresh(std::static_pointer_cast<BaseActor>(actor));
    ASSERT_EQ(panel->ShownBuffs().size(), 2u);
    EXPECT_EQ(panel->ShownBuffs()[0], shortLived) << "ascending priority";
    // Reads a text of one entry. Entries follow the order of ShownBuffs, so entry 0 is the buff of
    // priority 2 and entry 1 the one of priority 7.
    const auto text = [&](std::size_t entry, const char* tag) {
        return panel->Entries()[entry]->GetBindObject(tag)->GetComponent<Engine::Text>()->Content();
    };
    EXPECT_EQ(text(0, "BuffLeftTime"), "(剩余3回合)");
    EXPECT_EQ(text(0, "BuffCount"), "2");
    EXPECT_EQ(text(1, "BuffLeftTime"), "永久");
    EXPECT_EQ(text(1, "BuffCount"), "");
    EXPECT_EQ(text(0, "BuffInfo"), "Deals 30 over 2 turns");
    EXPECT_TRUE(panel->GetBindObject("ScrollRect")->ActiveSelf());

    // The panel checks for death when it is refreshed: it does not show the hp and buffs of a dead
    // actor but hides.
    actor->SetDie(true, nullptr, nullptr, false);
    panel->Refresh(std::static_pointer_cast<BaseActor>(actor));
    EXPECT_FALSE(panel->IsShow());
}

} // namespace
