/*
 * Covers the paths by which pointer input reaches game code, and the native calls that open script
 * screens. Listener tests press, move and release on a canvas and compare the recorded calls. The
 * popup tests call the cell arithmetic and the tap handler directly, without a canvas. The script
 * tests write a small Lua module, start the hotfix host and ask the script afterwards what it saw,
 * once through the UIHelper openers and once through a network reply.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/selectable.h"
#include "net/message_dispatch.h"
#include "net/net_fixture.h"
#include "presentation/audio/sound_player.h"
#include "protocol/Chapter.pb.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "ui/input/pointer_relays.h"
#include "ui/input/ui_event_listener.h"
#include "ui/ui_handler.h"
#include "ui/ui_helper.h"

namespace {

class PointerRelays : public Testing::CanvasTest {
protected:
    UIEventListener::PointerEventDelegate Recorder(std::string name)
    {
        return UIEventListener::PointerEventDelegate::FromClosure(
            [this, name](Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) {
                // A call is logged as "name:node", with ":none" added when the handler got no
                // event data. That suffix separates a call made by deactivation from one made by a
                // real pointer.
                calls.push_back(name + ":" + (node ? node->Name() : "") + (data == nullptr ? ":none" : ""));
            });
    }

    std::vector<std::string> calls;
};

TEST_F(PointerRelays, HandlersRunInTheOrderAddedAndTheClickEndingADragIsSwallowed)
{
    const auto button = Panel("Btn", root, {0.0f, 0.0f}, {400.0f, 400.0f});
    button->AddComponent<Engine::Button>();
    const auto listener = UIEventListener::Get(button);
    EXPECT_EQ(UIEventListener::Get(button), listener);
    // The delegate is kept in a variable because Remove below needs the same one that was added.
    const auto first = Recorder("first");
    listener->onPointerClick.Add(first);
    listener->onPointerClick.Add(Recorder("second"));
    listener->onEndDrag.Add(Recorder("end"));
    Update();

    Press({0.0f, 0.0f});
    Release({0.0f, 0.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Btn", "second:Btn"}));

    calls.clear();
    Press({0.0f, 0.0f});
    // The pointer is still over the button after the move, so a click would be due on release.
    // Only the end of the drag may be heard.
    Move({60.0f, 0.0f});
    Release({60.0f, 0.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"end:Btn"});

    calls.clear();
    listener->onPointerClick.Remove(first);
    Press({0.0f, 0.0f});
    Release({0.0f, 0.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"second:Btn"});
}

TEST_F(PointerRelays, ARegisteredReleaseAlsoHearsTheObjectGoInactiveUntilRemoved)
{
    const auto screen = std::make_shared<UIHandler>();
    const auto node = Panel("Hold", root, {0.0f, 0.0f}, {100.0f, 100.0f});
    const auto up = Recorder("up");
    screen->RegisterUp(node, up, true);
    // An empty node is accepted and ignored: the single call expected below comes from the line
    // above.
    screen->RegisterUp({}, up, true);
    node->SetActive(false);
    EXPECT_EQ(calls, std::vector<std::string>{"up:Hold:none"});

    node->SetActive(true);
    screen->RegisterUp(node, up, false);
    // With the handler removed, going inactive a second time adds nothing to the one call already
    // logged.
    node->SetActive(false);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PointerRelays, ASoundPlayerWithAPointerTriggerHearsTheObjectsRelay)
{
    const auto clicker = Panel("Clicker", root, {0.0f, 0.0f}, {200.0f, 200.0f});
    clicker->SetActive(false);
    // The trigger is set while the object is inactive, so it is in place when activation makes the
    // player attach itself to the object's listener.
    clicker->AddComponent<SoundPlayer>()->trigger = SoundPlayer::ETrigger::OnClick;
    clicker->SetActive(true);
    EXPECT_TRUE(clicker->GetComponent<UIEventListener>());
    Update();
    // The player has no sound yet: the click reaches the sound manager, which names the id.
    Testing::LogWatch::Current().Expect("输入的ID : [-1] 无效");
    Press({0.0f, 0.0f});
    Release({0.0f, 0.0f});
    EXPECT_EQ(Testing::LogWatch::Current().Count("输入的ID : [-1] 无效"), 1);
}

TEST(PopupTouch, CellsStackFromTheTopAndTheEdgesBelongToTheArea)
{
    PopupTouchOnListen popup;
    popup.touchCheck_area = {0.0f, 0.0f, 100.0f, 200.0f};
    popup.area_cell_count = 4;

    // Four cells share a height of 200, so each is 50 high and counted from the top: y = 120 lies
    // 80 below it, and 80 / 50 gives cell 1. At y = 0 the division would give 4, yet the answer is
    // the last cell, 3. The top edge, y = 200, gives -1.
    const struct {
        float x, y;
        int cell;
    } cases[] = {{50.0f, 190.0f, 0}, {50.0f, 10.0f, 3}, {50.0f, 0.0f, 3},    {50.0f, 200.0f, -1},
                 {50.0f, 120.0f, 1}, {0.0f, 99.0f, 2},  {100.5f, 99.0f, -1}, {50.0f, -0.5f, -1}};

    for (const auto& c : cases) {
        EXPECT_EQ(popup.CellAt(c.x, c.y), c.cell) << c.x << ", " << c.y;
    }
    // With no cells there is no height to divide by, and a point inside the area still gives -1.
    popup.area_cell_count = 0;
    EXPECT_EQ(popup.CellAt(50.0f, 50.0f), -1);
}

TEST(PopupTouch, ATapChoosesTheTouchedCellAndClosingDropsOnlyTheChoice)
{
    PopupTouchOnListen popup;
    std::vector<int> chosen;
    std::vector<int> changed;
    // The last argument is the cell chosen at the start. No touch has moved, so each tap reports
    // cell 2 and the change callback stays silent.
    popup.OpenTouchCheck(
        {}, {0.0f, 0.0f, 100.0f, 200.0f}, 4, [&](int index) { changed.push_back(index); },
        [&](int index) { chosen.push_back(index); }, 2);
    popup.DealTouchClick({});
    popup.DealTouchClick({});
    EXPECT_EQ(chosen, (std::vector<int>{2, 2}));
    EXPECT_TRUE(changed.empty());
    popup.CloseTouchCheck();
    EXPECT_FALSE(popup.is_openTouchCheck);
    popup.DealTouchClick({});
    EXPECT_EQ(chosen.size(), 2u);
    // Closing clears the callback for a choice but leaves the one for a change set, so code that
    // tests action_chagngeChoice cannot tell from it that the popup is closed.
    EXPECT_TRUE(static_cast<bool>(popup.action_chagngeChoice));
}

TEST(ScriptOpeners, OpenersCallTheScriptsShowUIByCountThroughSharedLists)
{
    // This is a plain test with no fixture behind it, so it registers the types, makes the folders
    // and stops the game at the end by itself.
    Testing::EnsureTypesRegistered();
    Testing::GameFolders folders;
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    // ShowUI exists once for 1 and once for 3 parameters, and the count picks which one runs.
    // UIChapter is declared without any ShowUI, for the failing call further down.
    folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local seen = {}
Main:Static("Seen", 0, function() return table.concat(seen, ",") end)
local Comment = Class("UIChapterComment")
Comment:Static("ShowUI", 1, function(id) seen[#seen + 1] = "chapter " .. id end)
Comment:Static("ShowUI", 3, function(mine, newest, hottest) seen[#seen + 1] = mine .. newest .. hottest end)
local Shop = Class("UIShopMainPanel")
Shop:Static("ShowUI", 0, function() seen[#seen + 1] = "shop" end)
Class("UIChapter")
)lua");
    HotfixMgr& host = HotfixMgr::Instance();
    host.Init();
    UIHelper::ShowUIChapterComment(7);
    // There is one shared list for each parameter count. The second call overwrites its content,
    // so this pointer reads 8 afterwards; whoever needs an argument later has to copy it during
    // the call.
    const Engine::ValueList* first = &UIHelper::SharedParams(1);
    UIHelper::ShowUIChapterComment(8);
    EXPECT_EQ(&UIHelper::SharedParams(1), first);
    EXPECT_EQ((*first)[0], Engine::Value(8));
    UIHelper::ShowUIChapterComment(Engine::Value("a"), Engine::Value("b"), Engine::Value("c"));
    UIHelper::ShowShop();
    EXPECT_EQ(host.CallStatciMethod("HotfixMain", "Seen", 0, nullptr), Engine::Value("chapter 7,chapter 8,abc,shop"));

    Testing::LogWatch::Current().Expect("CallHotfixMethod : UIChapter.ShowUI,ParmCnt :3 Faild ,Method == null");
    // Two failures that log differently: UIChapter is a known class without the method, while
    // UIDramaAward is not declared in the module at all.
    UIHelper::ShowUIChapter(1, 2, 3);
    Testing::LogWatch::Current().Expect("UIHelper: UIDramaAward.ShowUI failed");
    UIHelper::ShowUIDramaAward({}, 1);
    Skyvault::StopGame();
}

class CommentOpenReply : public Testing::NetFixture {};

TEST_F(CommentOpenReply, OpensTheScriptsChapterCommentScreenWithTheThreeFields)
{
    Testing::EnsureTypesRegistered();
    Testing::GameFolders folders;
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    // Seen is assigned without "local" and so becomes a global, which lets a function of another
    // class return it.
    folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Comment = Class("UIChapterComment")
Comment:Static("ShowUI", 3, function(mine, newest, hottest)
    Seen = tostring(mine) .. "/" .. #newest .. ":" .. newest[1].name .. newest[2].name .. "/" .. #hottest
end)
Main:Static("Seen", 0, function() return Seen end)
)lua");
    HotfixMgr::Instance().Init();
    Proto::S2COpenComment reply;
    reply.add_newcomments()->set_name("ann");
    reply.add_newcomments()->set_name("bob");
    const std::string body = reply.SerializeAsString();
    CNetRecvMsg message;
    // The reply is built as raw bytes and handed to the dispatcher, so decoding, the handler for
    // 20604 and the script call are all exercised.
    message.MessageId = 20604;
    auto frame = std::make_shared<BufferReader>(20604, 0);
    frame->Load(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    message.MessageData = frame;
    MsgHandler::Instance().Dispatcher()->ClientHandleMessage(message);
    // The player's own comment is not set and reaches the script as nil. The hottest list is empty
    // but still a list, or taking its length would raise an error.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Seen", 0, nullptr),
              Engine::Value("nil/2:annbob/0"));
}

} // namespace
