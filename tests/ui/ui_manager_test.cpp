/*
 * Drives the UI manager through screens built from JSON templates and checks stacking order,
 * full-window hiding, mutual exclusion and the names scripts use. Each fixture registers its
 * templates and then builds the UI root; tests open screens, run a frame where sorting or culling
 * has to take effect, and read the result from canvases, parents or screen state. Recording
 * screens write their callbacks to one shared journal, so a test that measures a single step
 * clears it first. Expected log messages are announced before the call that logs them.
 */
#include "core/global/global.h"
#include "engine/base/type_registry.h"
#include "engine/scene/rect_transform.h"
#include "screen_fixture.h"
#include "support/log_watch.h"
#include "ui/ui_config_behaviour.h"

#include <algorithm>
#include <optional>

namespace {

using Testing::RecordingScreen;
using Testing::ScreenTest;

// An empty path reads the screen's own root canvas, another path a node below it. The node must
// exist in the template and carry a Canvas.
int OrderOf(const UIHandler::Ptr& screen, const std::string& path = "")
{
    const auto node = path.empty() ? screen->GetUIObject() : screen->GetUIObject()->Find(path);
    return node->GetComponent<Engine::Canvas>()->SortingOrder();
}

// Matches whole entries, so "OnCull:2001" does not count "OnCullRevert:2001". The count runs from
// the journal's last clear.
int Count(const std::string& entry)
{
    const auto& journal = RecordingScreen::Journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// Three screens for sorting: A and C name no layer and so share a priority, while B sits on a
// higher layer and carries a nested canvas.
class ScreenSorting : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The fragment starts with a comma because it continues the fields of a template object; B
        // joins two such fragments.
        const std::string hit = R"(, "bindObjectList": [{"tag": "hit", "path": "Hit"}])";
        // The order 5 counts from the screen's root canvas: with B at 4 the tests expect Glow at
        // 9, with B at 7 they expect 12.
        const std::string nested = R"({"name": "Glow", "components": [{"type": "RectTransform"},
            {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}]})";
        Templates({{1001, Screen("A", "RecordingScreen", hit, "[" + ButtonNode("Hit") + "]")},
                   {1002, Screen("B", "RecordingScreen", R"(, "UILayer": "Layer_High")" + hit,
                                 "[" + ButtonNode("Hit") + ", " + nested + "]")},
                   {1003, Screen("C", "RecordingScreen")}});
        MakeUIRoot();
    }
};

// B opens first yet must end above A, so priority decides here and not the order of opening.
TEST_F(ScreenSorting, ScreensStackByPriorityChildrenSitAboveTheirParentAndOnlyTheTopTakesTheClick)
{
    const auto b = Open(1002);
    const auto a = Open(1001);
    Frame();
    EXPECT_EQ(OrderOf(a), 1);
    EXPECT_EQ(OrderOf(b), 4);
    EXPECT_EQ(OrderOf(b, "Glow"), 9);
    // MaxDepth is the next free order, four above the highest canvas: 9 + 4 = 13 here and 12 + 4 =
    // 16 below.
    EXPECT_EQ(Manager().MaxDepth(), 13);

    // C opens as a child of A, so it goes between A and B and pushes all of B up by three: the
    // root from 4 to 7, Glow from 9 to 12, the counter from 13 to 16.
    const auto c = Open(1003, true, a);
    Frame();
    EXPECT_EQ(OrderOf(a), 1);
    EXPECT_EQ(OrderOf(c), 2);
    EXPECT_EQ(OrderOf(b), 7);
    EXPECT_EQ(OrderOf(b, "Glow"), 12);
    EXPECT_EQ(Manager().MaxDepth(), 16);
    EXPECT_EQ(c->ParentHandler(), a);
    // A child is sorted through its parent, so the top sorter must not list it as well.
    EXPECT_FALSE(Manager().TopSorter().Contains(c.get()));

    RecordingScreen::Journal().clear();
    // The buttons of A and B both lie under this point, so a single entry from 1002 proves that
    // the lower screen got nothing.
    Click({0.0f, 0.0f});
    EXPECT_EQ(RecordingScreen::Journal(), std::vector<std::string>{"OnClickBtn:hit:1002"});
}

TEST_F(ScreenSorting, TheRootCanvasRayCasterIsFoundAndWhileDisabledTheCanvasTakesNoTaps)
{
    const auto caster = Manager().TargetRaycaster();
    ASSERT_TRUE(caster);
    EXPECT_EQ(caster, rootCanvas->GetNode().GetComponent<Engine::GraphicRaycaster>());
    const auto a = Open(1001);
    Frame();
    const auto hits = caster->Raycast({0.0f, 0.0f});
    ASSERT_FALSE(hits.empty());
    // The first hit is the frontmost node, the one that takes a click.
    EXPECT_EQ(hits.front().node, a->GetUIObject()->Find("Hit"));

    caster->SetEnabled(false);
    RecordingScreen::Journal().clear();
    Click({0.0f, 0.0f});
    EXPECT_TRUE(RecordingScreen::Journal().empty());
    // The same click works once the caster is back, so the silence before came from the caster and
    // not from a missed position.
    caster->SetEnabled(true);
    Click({0.0f, 0.0f});
    EXPECT_EQ(RecordingScreen::Journal(), std::vector<std::string>{"OnClickBtn:hit:1001"});
}

// Neither template names a layer, so only the order of opening separates the two until SetUIToTop
// reverses it.
TEST_F(ScreenSorting, EqualPrioritiesStackByOpeningUntilOneIsBroughtToTheTop)
{
    const auto first = Open(1001);
    const auto second = Open(1003);
    Frame();
    EXPECT_LT(OrderOf(first), OrderOf(second));

    Manager().SetUIToTop(first);
    Frame();
    EXPECT_GT(OrderOf(first), OrderOf(second));

    // Child screens may not be brought to the top.
    const auto child = Open(1003, true, first);
    Testing::LogWatch::Current().Expect("子UI不允许使用SetUIToTop:");
    Manager().SetUIToTop(child);
    EXPECT_EQ(Testing::LogWatch::Current().Count("子UI不允许使用SetUIToTop:"), 1);
}

TEST_F(ScreenSorting, ScreensThatMayNotAutoSortKeepTheirOwnOrdersAndTheCounterFollowsThem)
{
    // Both open without being shown, so auto sorting is off and the orders are set before the
    // first pass sees them.
    const auto a = Open(1001, false);
    const auto c = Open(1003, false);
    a->SetCanAutoSortOrder(false);
    c->SetCanAutoSortOrder(false);
    // The orders run against the order of opening: a opens first but gets 30, so c at 20 must lead
    // the list. The counter then ends at 30 + 4 = 34.
    a->GetUIObject()->GetComponent<Engine::Canvas>()->SetSortingOrder(30);
    c->GetUIObject()->GetComponent<Engine::Canvas>()->SetSortingOrder(20);
    a->Show();
    c->Show();
    Frame();
    // Ordered by their own orders (c below a), which the pass leaves alone; the counter continues from a's.
    EXPECT_EQ(Manager().TopSorter().UISortList().front(), c);
    EXPECT_EQ(OrderOf(a), 30);
    EXPECT_EQ(OrderOf(c), 20);
    EXPECT_EQ(Manager().MaxDepth(), 34);
}

TEST_F(ScreenSorting, CanvasesCompareByOrderAndADestroyedCanvasLeavesTheRecordsAtTheNextPass)
{
    const auto b = Open(1002);
    const auto a = Open(1001);
    Frame();
    const auto low = a->GetUIObject()->GetComponent<Engine::Canvas>();
    const auto glow = b->GetUIObject()->Find("Glow")->GetComponent<Engine::Canvas>();

    // At this point A's root is at 1 and Glow at 9. An empty handle gives 0, although there is no
    // order to compare.
    const struct {
        Engine::Handle<Engine::Canvas> first, second;
        std::int32_t expected;
    } canvases[] = {{low, glow, -1}, {glow, low, 1}, {glow, glow, 0}, {{}, glow, 0}};

    for (const auto& c : canvases) {
        EXPECT_EQ(UIHandler::Comparison(c.first, c.second), c.expected);
    }
    // Sort records compare by their own fields: both hold an empty canvas handle and still give -1
    // and 1.
    const UIHandler::SortUIInfo five{{}, 5, true};
    const UIHandler::SortUIInfo zero{{}, 0, false};
    EXPECT_EQ(UIHandler::Comparison(zero, five), -1);
    EXPECT_EQ(UIHandler::Comparison(five, zero), 1);
    EXPECT_EQ(UIHandler::Comparison(five, five), 0);

    // Without "Glow" (authored 5) B's last canvas is its root: 4, then 5, 6, 7 and 8 is free.
    Engine::DestroyNow(Engine::Handle<Engine::Component>(glow));
    // The canvas is already gone when the pass starts, so the pass has to drop its record. B stays
    // at 4 because A still takes the orders below it.
    Manager().SortUI();
    Frame();
    EXPECT_EQ(OrderOf(b), 4);
    EXPECT_EQ(Manager().MaxDepth(), 8);
}

// Screens for full-window culling, with a scene camera registered as the main one so that its mask
// can be watched.
class FullWindows : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Art gets a layer other than 0, so both the change to 0 in the hide pool and the return
        // to 5 can be seen.
        const std::string art = R"([{"name": "Art", "layer": 5}])";
        Templates({{2001, Screen("Window", "RecordingScreen", "", art)},
                   {2002, Screen("Full", "RecordingScreen", R"(, "UILayer": 200, "windowType": "FullWindow")")},
                   {2003, Screen("Plain", "RecordingScreen")}});
        MakeUIRoot();
        sceneCamera = Engine::Node::Create("Main");
        sceneCamera->SetTag("MainCamera");
        auto camera = sceneCamera->AddComponent<Engine::Camera>();
        // A mask that is neither empty nor full shows whether the old value is restored or some
        // default is written.
        camera->cullingMask = 0xFFu;
        Global::SetMainCamera(camera);
    }

    void TearDown() override
    {
        // The main camera is global state, so it is cleared before the base tears down and does
        // not reach the next test.
        Global::SetMainCamera({});
        ScreenTest::TearDown();
    }

    Engine::Handle<Engine::Node> sceneCamera;
};

TEST_F(FullWindows, AShownFullWindowSendsTheScreensBelowToTheHidePoolAndBlanksTheSceneCamera)
{
    const auto window = Open(2001);
    const auto child = Open(2003, true, window);
    Frame();
    const auto rootNode = rootCanvas->Owner();
    const auto pool = Manager().HideRootTransform()->Owner();
    ASSERT_EQ(window->GetUIObject()->Parent(), rootNode);

    const auto full = Open(2002);
    // Cleared between opening and the frame, so the counts below cover what the frame did.
    RecordingScreen::Journal().clear();
    Frame();
    EXPECT_EQ(window->GetUIObject()->Parent(), pool);
    // The child goes to the pool along with its parent and gets an OnCull of its own.
    EXPECT_EQ(child->GetUIObject()->Parent(), pool);
    EXPECT_EQ(window->GetUIObject()->Find("Art")->Layer(), 0);
    EXPECT_TRUE(window->IsOnHidePool());
    EXPECT_FALSE(full->IsOnHidePool());
    EXPECT_EQ(sceneCamera->GetComponent<Engine::Camera>()->cullingMask, 0u);
    EXPECT_EQ(Count("OnCull:2001"), 1);
    EXPECT_EQ(Count("OnCull:2003"), 1);

    // Nothing changed visibility: the next update leaves everything where it is.
    Frame();
    EXPECT_EQ(Count("OnCull:2001"), 1);

    // Hiding the full window undoes it all: parent, layer and camera mask return to their earlier
    // values, and both screens hear OnCullRevert once.
    full->Hide();
    Frame();
    EXPECT_EQ(window->GetUIObject()->Parent(), rootNode);
    EXPECT_EQ(window->GetUIObject()->Find("Art")->Layer(), 5);
    EXPECT_FALSE(window->IsOnHidePool());
    EXPECT_EQ(sceneCamera->GetComponent<Engine::Camera>()->cullingMask, 0xFFu);
    EXPECT_EQ(Count("OnCullRevert:2001"), 1);
    EXPECT_EQ(Count("OnCullRevert:2003"), 1);
}

// Only root screens get bits here; keptChild and closedChild have none set and must share the fate
// of their parents.
TEST_F(FullWindows, AStateChangeClosesHidesOrKeepsEachScreenByItsRootScreensBits)
{
    const auto kept = Open(2001);
    kept->SetDontDestroyOnStateTransform(true);
    const auto keptChild = Open(2003, true, kept);
    const auto hidden = Open(2002);
    hidden->SetHideWhenGotoBattle(true);
    const auto closed = Open(2003);
    const auto closedChild = Open(2001, true, closed);

    std::vector<UIHandler::Ptr> list;
    Manager().GetUICloseListWhenStateTransform(list);
    ASSERT_EQ(list.size(), 5u);
    // The child screen listed after its parent was closed with it: its own close only warns.
    Testing::LogWatch::Current().Expect("ui已经被关闭了", Engine::LogChannel::Warning);
    Manager().DoCleanWhenStateChange(list);

    EXPECT_TRUE(kept->IsShow());
    EXPECT_TRUE(keptChild->IsShow());
    EXPECT_FALSE(hidden->IsClose());
    EXPECT_FALSE(hidden->IsShow());
    EXPECT_TRUE(closed->IsClose());
    EXPECT_TRUE(closedChild->IsClose());
    EXPECT_EQ(Manager().UIList(), (std::vector<UIHandler::Ptr>{kept, keptChild, hidden}));
    EXPECT_EQ(Testing::LogWatch::Current().Count("ui已经被关闭了", Engine::LogChannel::Warning), 1);

    // A screen that hides on state changes is not updated while hidden.
    RecordingScreen::Journal().clear();
    Frame();
    EXPECT_EQ(Count("OnUpdate:2002"), 0);
    // closedChild also came from template 2001, so a single entry means that only kept still
    // updates.
    EXPECT_EQ(Count("OnUpdate:2001"), 1);
}

// Screens competing for groups: within one group a single screen shows, and the others wait until
// it hides or closes.
class MutexGroups : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The group layer ranks a screen among the waiters but does not displace a holder: 3002 is
        // high and still waits behind 3001.
        const std::string low = R"(, "IsMutex": true, "MutexGroup": "Group1", "UIMutexGroupLayer": 0)";
        const std::string high = R"(, "IsMutex": true, "MutexGroup": "Group1", "UIMutexGroupLayer": "Layer_High")";
        Templates({{3001, Screen("A", "RecordingScreen", low)},
                   {3002, Screen("B", "RecordingScreen", high)},
                   {3003, Screen("C", "RecordingScreen", high)},
                   {3004, Screen("Forgetful", "ForgetfulScreen", low)},
                   {3005, Screen("All", "RecordingScreen", R"(, "IsMutex": true, "MutexGroup": "AllGroup")")},
                   {3006, Screen("Two", "RecordingScreen", R"(, "IsMutex": true, "MutexGroup": "Group2")")}});
        MakeUIRoot();
    }
};

TEST_F(MutexGroups, WaitersShowInLayerOrderAsTheHolderHides)
{
    const auto a = Open(3001);
    // b and c share a group layer, so b goes first because it asked first.
    const auto b = Open(3002);
    const auto c = Open(3003);
    EXPECT_TRUE(a->IsShow());
    EXPECT_FALSE(b->IsShow());
    EXPECT_FALSE(c->IsShow());
    // Asking again while waiting is refused and must neither lose nor double the turn: b shows
    // next, then c.
    EXPECT_FALSE(b->Show());

    a->Hide();
    EXPECT_TRUE(b->IsShow());
    EXPECT_FALSE(c->IsShow());
    b->Hide();
    EXPECT_TRUE(c->IsShow());
    // A screen of a lower layer asking again waits behind the holder.
    EXPECT_FALSE(a->Show());
}

TEST_F(MutexGroups, AWaiterThatClosedNeverShows)
{
    const auto a = Open(3001);
    const auto b = Open(3002);
    const auto c = Open(3003);
    // b closes while it is first in line, so the turn has to pass to c when a hides. Closing c
    // later must not wake b either.
    b->Close();
    a->Hide();
    EXPECT_TRUE(c->IsShow());
    c->Close();
    EXPECT_EQ(Count("OnShow:3002"), 0);
    EXPECT_FALSE(b->IsShow());
}

TEST_F(MutexGroups, AHolderWhoseCloseSkipsItsBaseStillPassesTheGroupOn)
{
    const auto holder = Open(3004);
    const auto waiter = Open(3002);
    // Without this check the last expectation would also hold for a screen that never had to wait.
    ASSERT_FALSE(waiter->IsShow());
    holder->Close();
    EXPECT_TRUE(waiter->IsShow());
}

TEST_F(MutexGroups, AScreenOfAllGroupsWaitsUntilEveryGroupLetsItShow)
{
    const auto a = Open(3001);
    const auto two = Open(3006);
    const auto all = Open(3005);
    EXPECT_FALSE(all->IsShow());
    // Freeing Group1 is not enough while two still holds Group2.
    a->Hide();
    EXPECT_FALSE(all->IsShow());
    two->Hide();
    EXPECT_TRUE(all->IsShow());
}

// Scripts open screens by these names, so each must give the type's template id.
TEST_F(ScreenSorting, ScriptsFindTheScreenTypesByTheirNames)
{
    const Engine::EnumInfo* types = Engine::TypeRegistry::Instance().FindEnum("eUIType");
    // The lookup gives null for an unknown enum, and the loops below use the pointer, so the test
    // has to stop here.
    ASSERT_NE(types, nullptr);

    // The ids are written as plain numbers, so renumbering the enum fails here instead of changing
    // both sides together.
    const struct {
        const char* name;
        std::int64_t id;
    } cases[] = {{"UIDebugConfig", 10000},
                 {"UIMessageBoxMutiShot", 10001},
                 {"MessageBox", 10003},
                 {"NetworkWaiting", 10004},
                 {"UICommonDescribe", 10016},
                 {"ScrollNotice", 10020},
                 {"Battle", 20401},
                 {"SimpleBlackMask", 20406},
                 {"Dialog", 20500},
                 {"Dialog_OptionItem_01", 20530},
                 {"UI_PrepareBattle", 22141},
                 {"UI_NewEnemyBloodBar", 22150},
                 {"UI_SimpleStageContext", 22154},
                 {"UI_MultiLayerBloodBar", 22173}};

    for (const auto& c : cases) {
        EXPECT_EQ(types->ValueOf(c.name), std::optional<std::int64_t>(c.id)) << c.name;
    }
    // The types native code opens are named as well, so scripts reach them too.
    for (const eUIType type : {eUIType::Loading, eUIType::FullScreenDialog, eUIType::InteractButton}) {
        // Only the existence of a name matters here, not its spelling.
        EXPECT_NE(types->NameOf(static_cast<std::int64_t>(type)), nullptr) << static_cast<int>(type);
    }
}

} // namespace
