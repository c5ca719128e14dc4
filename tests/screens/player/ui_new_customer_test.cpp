/*
 * Drives a customer screen through SetUIData commands and through presses on its items. SetUp
 * builds the template, opens the screen and then subscribes to ChooseNewCustomer, so whatever a
 * press announces ends up in `heard`. Item turns a position into the handler of the item there,
 * which the tests use to check order, hero ID and parent node. The delegate is kept as a member
 * because TearDown has to hand back the one that SetUp registered.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "screens/hud_fixture.h"
#include "screens/player/ui_new_customer.h"

namespace {

constexpr int kNewCustomer = 22136;

class NewCustomerTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // Pick is bound by tag so that the tests can press it through GetBindObject.
        const std::string item = Inner(
            "People", "UINewCustomerItem", R"([{"tag": "Icon", "path": "Icon"}, {"tag": "Pick", "path": "Pick"}])",
            "[" + Node("Icon", R"(, {"type": "Image"})") + "," + ButtonNode("Pick") + "]", false);
        // The item sits under Row, which gives the copies a parent that can be compared with the
        // template's.
        Templates({{kNewCustomer, Screen("NewCustomer", "UINewCustomer",
                                         R"(, "bindObjectList": [{"tag": "PeopleItem", "path": "Row/People"}])",
                                         "[" + Node("Row", "", "[" + item + "]") + "]")}});
        MakeUIRoot();
        screen = std::dynamic_pointer_cast<UINewCustomer>(Open(kNewCustomer));
        ASSERT_NE(screen, nullptr);
        // -2 marks an event without arguments or with a first argument that is not an int, which
        // keeps it apart from the -1 that an item without a hero announces.
        chosen = EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            heard.push_back(args != nullptr && !args->empty() ? (*args)[0].TryGet<std::int32_t>().value_or(-2) : -2);
        });
        EventManager::Instance().AddEventListener(EventDefine::ChooseNewCustomer, chosen);
    }

    void TearDown() override
    {
        // The closure holds `this`, so it must leave the shared event manager before the fixture
        // goes.
        EventManager::Instance().RemoveEventListener(EventDefine::ChooseNewCustomer, chosen);
        HudTest::TearDown();
    }

    // Finds the node bound under the index, then searches the screen's child handlers for the one
    // that owns this node. The result is null when no such node is bound or no child of the item
    // type has it, so callers assert before use.
    std::shared_ptr<UINewCustomerItem> Item(int index) const
    {
        const auto node = screen->GetBindObject("Player_" + std::to_string(index));
        if (!node) {
            return nullptr;
        }
        for (const auto& child : screen->ChildUIList()) {
            if (child->GetUIObject() == node) {
                return std::dynamic_pointer_cast<UINewCustomerItem>(child);
            }
        }
        return nullptr;
    }

    static Engine::Value Command(const char* name) { return Engine::Value(name); }

    std::shared_ptr<UINewCustomer> screen;
    EventManager::EventDelegate chosen;
    std::vector<int> heard;
};

TEST_F(NewCustomerTest, HeroesAreAddedAsItemsBoundInTheOrderAdded)
{
    screen->SetUIData({Command("StartGuide")});
    const auto first = Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, screen->GetUIHandlerByTag("PeopleItem")) << "the template item takes the first hero";
    EXPECT_EQ(first->HeroID(), 1001);
    EXPECT_EQ(first->GetUIObject()->Name(), "Player_0");

    // An empty list is a valid command that adds nothing: the count stays at the one hero from
    // StartGuide.
    screen->SetUIData({Command("AddNewCustomerList"), Engine::Value(Engine::ValueList{})});
    EXPECT_EQ(screen->Count(), 1);
    // Numbers and numeric strings both count as hero IDs: 7, "8" and 9 take positions 1 to 3, and
    // the "12" below takes position 4.
    screen->SetUIData({Command("AddNewCustomerList"),
                       Engine::Value(Engine::ValueList{Engine::Value(7), Engine::Value("8"), Engine::Value(9)})});
    screen->SetUIData({Command("AddNewCustomer"), Engine::Value("12")});
    const int heroes[] = {1001, 7, 8, 9, 12};
    for (int i = 0; i < 5; ++i) {
        const auto item = Item(i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->HeroID(), heroes[i]) << i;
        const auto node = item->GetUIObject();
        EXPECT_TRUE(node->ActiveInHierarchy()) << "each item shows, copies too: " << i;
        EXPECT_EQ(node->Parent(), first->GetUIObject()->Parent()) << "copies join the template's row: " << i;
    }
}

TEST_F(NewCustomerTest, ClickingAnItemAnnouncesItsHeroOnceAndCloses)
{
    screen->SetUIData({Command("AddNewCustomer"), Engine::Value(42)});
    const auto item = Item(0);
    ASSERT_NE(item, nullptr);
    item->OnClickBtn("Pick", item->GetBindObject("Pick"));
    // Comparing the whole vector makes a second announcement fail too.
    EXPECT_EQ(heard, std::vector<int>{42});
    EXPECT_TRUE(screen->IsClose());
}

TEST_F(NewCustomerTest, AnItemWithoutAHeroReportsMinusOne)
{
    // The template item gets its hero only when a hero is added.
    const auto sample = screen->GetUIHandlerByTag<UINewCustomerItem>("PeopleItem");
    sample->OnClickBtn("Pick", sample->GetBindObject("Pick"));
    EXPECT_EQ(heard, std::vector<int>{-1});
}

TEST_F(NewCustomerTest, WrongCommandsAreLoggedAndChangeNothing)
{
    // One bad entry rejects a whole list: 1 comes before "x" in the fifth case, yet the count must
    // still be 0 after the loop.
    const struct {
        Engine::ValueList data;
        const char* error;
    } cases[] = {
        {{}, "参数错误，指令长度不正确！"},
        {{Command("AddNewCustomer")}, "尝试 AddNewCustomer 但是参数 不正确！"},
        {{Command("AddNewCustomerList")}, "尝试 AddNewCustomer 但是参数 不正确！"},
        {{Command("AddNewCustomerList"), Engine::Value(5)}, "参数错误，第二个参数不是 List<int> 请检查代码！"},
        {{Command("AddNewCustomerList"), Engine::Value(Engine::ValueList{Engine::Value(1), Engine::Value("x")})},
         "参数错误，第二个参数不是 List<int> 请检查代码！"},
        {{Command("Dance")}, "错误的指令：【Dance】"},
        {{Engine::Value(3)}, "错误的指令：【】"},
    };

    for (const auto& c : cases) {
        Testing::LogWatch::Current().Expect(c.error);
        screen->SetUIData(c.data);
    }
    EXPECT_EQ(screen->Count(), 0);
    EXPECT_FALSE(screen->IsClose());
    Testing::LogWatch::Current().Expect("参数错误！");
    screen->GetUIHandlerByTag("PeopleItem")->SetUIData({});
    EXPECT_TRUE(heard.empty());
}

} // namespace
