/*
 * Tests screens whose handlers are written in Lua but run under the C++ screen manager. The module
 * below defines the screen classes and a HotfixMain class with entry points that the tests call by
 * name. Its hooks add notes to a journal local to the module, and the tests read that back as one
 * comma-joined string, so a comparison covers both which hooks ran and their order. The fixture
 * loads the module first and then serves templates that name the script classes as their handlers.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "core/event/event_manager.h"
#include "screen_fixture.h"
#include "support/log_watch.h"
#include "ui/script_screen.h"
#include "ui/ui_manager.h"

namespace {

// The number given to Method and Static is the count of arguments without self. The shop adds the
// same listener to event 7100 twice on purpose, to show that a duplicate is heard once. Its
// listener on event 100 notes whether the screen it is handed is the very same Lua object as self.
// Fail is a global that stays nil until FailShows sets it, so OnShow raises its error only in the
// test that asks for it.
constexpr const char* kShopModule = R"lua(
local journal = {}
local function note(text) journal[#journal + 1] = text end
local Shop = Class("UILuaShop", "UIHandler")
Shop:Method("OnAutoInit", 0, function(self) note("OnAutoInit") self:Base("OnAutoInit") end)
Shop:Method("OnInit", 0, function(self)
    note("OnInit:" .. self:SelfUIType())
    local function heard(value) note("heard:" .. tostring(value)) end
    self:AddEventListener(7100, heard)
    self:AddEventListener(7100, heard)
    self:AddEventListener(100, function(screen) note("own:" .. tostring(rawequal(screen, self))) end)
    self:AddUIData("answer", 42)
    note("data:" .. tostring(self:GetUIData("answer")))
end)
Shop:Method("OnShow", 0, function(self)
    note("OnShow")
    if Fail then error("the shop cannot show") end
end)
Shop:Method("OnClickBtn", 2, function(self, tag, node)
    note("OnClickBtn:" .. tag)
    if tag == "close" then
        self:Close()
        note("closed:" .. tostring(self:IsClose()))
        return
    end
    self:Base("OnClickBtn", tag, node)
end)
Shop:Method("SetUIData", 1, function(self, data) note("SetUIData:" .. #data .. ":" .. tostring(data[3])) end)
Shop:Method("MessageReceive", 3, function(self, sender, id, data)
    note("message:" .. id .. ":" .. tostring(sender) .. ":" .. tostring(data))
end)
Shop:Method("OnHide", 0, function(self) note("OnHide") self:Base("OnHide") end)
Shop:Method("OnClose", 0, function(self) note("OnClose") self:Base("OnClose") end)
Class("UILuaQueue", "UIHandler")
local Passing = Class("UILuaPassingQueue", "UIHandler")
Passing:Method("OnHide", 0, function(self) self:Base("OnHide") end)
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
-- The screen manager as the module holds it, through its singleton accessor.
Main:Static("Drive", 0, function()
    local ui = Native("UIManager").Instance()
    local made
    note("create:" .. tostring(ui:CreateUI(4005, function(screen) made = screen end)))
    note("made:" .. made:SelfUIType() .. ":" .. tostring(made:IsShow()) .. ":" .. tostring(ui:IsUIExist(made)))
    ui:ShowUI(4005)
    note("shown:" .. tostring(made:IsShow()))
    ui:HideUI(4005)
    note("hidden:" .. tostring(made:IsShow()))
    note("again:" .. tostring(ui:CreateAndShowUI(4005)))
    note("seq:" .. tostring(ui:GetUIBySeqId(made:sequenceId()) == made))
    ui:CloseAllUI(4005)
    note("closed:" .. tostring(ui:GetUI(4005)) .. ":" .. tostring(ui:IsUIExist(made)))
end)
Main:Static("Step", 0, function()
    local shop = Native("UIManager").GetUI(4001)
    return shop:StartRoutine(function()
        note("step1")
        coroutine.yield()
        note("step2")
    end)
end)
-- Each screen call made through the type on no screen, as a script error or not.
Main:Static("NoScreen", 0, function()
    local H = Native("UIHandler")
    local answers = {}
    for _, call in ipairs({
        function() return H.StartRoutine(nil, function() end) end,
        function() return H.StopRoutine(nil, 1) end,
        function() return H.AddUIItem(nil, 4005) end,
        function() return H.AddUIItem(nil, 4005, nil) end,
        function() return H.GetUIHandlerByTag(nil, "close") end,
    }) do
        answers[#answers + 1] = tostring((pcall(call)))
    end
    return table.concat(answers, ",")
end)
Main:Static("Bound", 0, function()
    local shop = Native("UIManager").GetUI(4001)
    return shop:GetBindObject("close"):Name() .. ":" .. tostring(shop:GetBindObject("nothing"))
end)
Main:Static("Tell", 0, function() Native("UIManager").Instance():SendUIMessage(nil, 9, "payload") end)
Main:Static("NilExists", 0, function() return Native("UIManager").Instance():IsUIExist(nil) end)
Main:Static("Journal", 0, function() return table.concat(journal, ",") end)
Main:Static("FailShows", 0, function() Fail = true end)
)lua";

class ScriptScreens : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The module has to be written before Init, which loads it.
        folders.WriteModule(kShopModule);
        HotfixMgr::Instance().Init();
        // 4002 and 4004 share the same mutex settings and differ only in their script class: the
        // first has no OnHide of its own, the second has one that calls its base. 4003 is the
        // screen that waits behind either of them, and 4005 belongs to no group. 4003 and 4005 use
        // the C++ recording screen, so their hooks do not show up in the Lua journal.
        Templates({{4001, Screen("Shop", "UILuaShop", R"(, "bindObjectList": [{"tag": "close", "path": "Close"}])",
                                 "[" + ButtonNode("Close") + "]")},
                   {4002, Screen("Queue", "UILuaQueue", R"(, "IsMutex": true, "MutexGroup": "Group1")")},
                   {4003, Screen("Waiter", "RecordingScreen",
                                 R"(, "IsMutex": true, "MutexGroup": "Group1", "UIMutexGroupLayer": "Layer_High")")},
                   {4004, Screen("PassingQueue", "UILuaPassingQueue", R"(, "IsMutex": true, "MutexGroup": "Group1")")},
                   {4005, Screen("Plain", "RecordingScreen")}});
        MakeUIRoot();
    }

    static std::string Journal()
    {
        // This reads the Lua module's journal, which is separate from RecordingScreen::Journal().
        return HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Journal", 0, nullptr).ToString();
    }
};

TEST_F(ScriptScreens, AScriptScreenGetsItsHooksInOrderAndClosesItselfInItsOwnClick)
{
    // The weak pointer outlives the inner block, so after the last frame it tells whether anything
    // besides the test's own pointer still held the screen.
    std::weak_ptr<UIHandler> weak;
    {
        const auto shop = Open(4001);
        ASSERT_NE(shop, nullptr);
        // The cast proves that the handler is the script adaptor and not a plain C++ screen.
        ASSERT_NE(std::dynamic_pointer_cast<UIHandlerClassInheritanceAdaptor::Adaptor>(shop), nullptr);
        weak = shop;
        Frame();
        EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow");
        EventManager::Instance().NotifyEvent(7100, EventManager::EventArgs{Engine::Value(5)});
        // Two subscriptions of the same function give a single "heard:5".
        EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,heard:5");

        // The Close button fills the screen, so the centre hits it, and its bound tag "close"
        // makes the script close itself. Close runs the OnClose hook before it returns, hence
        // OnClose stands before "closed:true". The shop's OnHide is not called on this path.
        Click({0.0f, 0.0f});
        EXPECT_EQ(Journal(),
                  "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,heard:5,OnClickBtn:close,OnClose,closed:true");
        EXPECT_EQ(EventManager::Instance().ListenerCount(7100), 0u) << "closing drops the script's subscriptions";
        EXPECT_TRUE(shop->IsClose());
        EXPECT_EQ(Manager().GetUI(static_cast<eUIType>(4001)), nullptr);
        EXPECT_TRUE(shop->GetUIObject().IsAlive()) << "objects go at the frame's end";
    }
    Frame();
    EXPECT_TRUE(weak.expired()) << "nothing keeps a closed screen beyond its frame";
}

TEST_F(ScriptScreens, AFailingScriptHookIsLoggedAndTheScreenGoesOn)
{
    // The flag must be set before the screen opens, since OnShow runs inside Open.
    HotfixMgr::Instance().CallStatciMethod("HotfixMain", "FailShows", 0, nullptr);
    Testing::LogWatch::Current().Expect("UIHandler.OnShow() ERROR, type=4001");
    const auto shop = Open(4001);
    ASSERT_NE(shop, nullptr);
    // The error is caught at the hook, so the screen counts as shown and can still be closed.
    // OnShow is in the journal because the script notes it before raising the error.
    EXPECT_TRUE(shop->IsShow());
    EXPECT_EQ(Testing::LogWatch::Current().Count("the shop cannot show"), 1);
    shop->Close();
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,OnClose");
}

TEST_F(ScriptScreens, OnlyAHideHookThatCallsItsBasePassesTheMutexGroupOn)
{
    // A class without "OnHide" skips the base too: the hide listener and the next-screen step belong to the base.
    const struct {
        std::int32_t holderType;
        int hideEvents;
        bool waiterShown;
    } cases[] = {{4002, 0, false}, {4004, 1, true}};

    for (const auto& c : cases) {
        const auto holder = Open(c.holderType);
        ASSERT_NE(std::dynamic_pointer_cast<UIHandlerClassInheritanceAdaptor::Adaptor>(holder), nullptr)
            << c.holderType;
        int hideEvents = 0;
        holder->OnHideEvent.Connect([&hideEvents] { ++hideEvents; });
        const auto waiter = Open(4003);
        ASSERT_TRUE(holder->IsShow()) << c.holderType;
        // The waiter is created but stays hidden, because the holder of the same mutex group is on
        // show.
        ASSERT_FALSE(waiter->IsShow()) << c.holderType;

        // For 4002 the base OnHide is never reached, so there are 0 events and the waiter stays
        // hidden. For 4004 the script passes the call on, which gives 1 event and shows the
        // waiter.
        holder->Hide();
        EXPECT_EQ(hideEvents, c.hideEvents) << c.holderType;
        EXPECT_EQ(waiter->IsShow(), c.waiterShown) << c.holderType;
        // Both cases use the same mutex group, so the two screens must be gone before the next
        // holder opens.
        waiter->Close();
        holder->Close();
        Frame();
    }
}

TEST_F(ScriptScreens, BaseClicksAndScreenDataReachTheScriptAsTheScreenModelHandsThemOn)
{
    const auto shop = Open(4001);
    ASSERT_NE(shop, nullptr);
    // The script's hook runs in both states of this switch, as the two journal entries show. Only
    // the base reacts to it: with key catching off it stops before it looks at the node, with it
    // on the empty node is logged.
    UIManager::Instance().SetIsUICanCatchKey(false);
    shop->OnClickBtn("buy", {});
    EXPECT_EQ(Testing::LogWatch::Current().Count("UIHandler.OnClick() ERROR, gameObj is null!"), 0);

    UIManager::Instance().SetIsUICanCatchKey(true);
    Testing::LogWatch::Current().Expect("UIHandler.OnClick() ERROR, gameObj is null!");
    shop->OnClickBtn("buy", {});
    EXPECT_EQ(Testing::LogWatch::Current().Count("UIHandler.OnClick() ERROR, gameObj is null!"), 1);
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,OnClickBtn:buy,OnClickBtn:buy");

    // Screen data reaches the script as one argument, the array itself.
    shop->SetUIData(Engine::ValueList{1, "two", 3});
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,OnClickBtn:buy,OnClickBtn:buy,SetUIData:3:3");
}

TEST_F(ScriptScreens, TheModuleOpensShowsAndClosesScreensThroughTheScreenManager)
{
    // The script creates a 4005 that is not shown, then shows and hides it, and "again" adds a
    // second screen of the same type. CloseAllUI must take both, so afterwards the type has no
    // screen and the first one no longer exists for the manager.
    HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Drive", 0, nullptr);
    EXPECT_EQ(Journal(),
              "create:true,made:4005:false:true,shown:true,hidden:false,again:true,seq:true,closed:nil:false");
    EXPECT_EQ(Manager().GetUI(static_cast<eUIType>(4005)), nullptr) << "both screens of the type closed";
}

TEST_F(ScriptScreens, AScriptRoutineRunsOnItsScreenFrameByFrame)
{
    ASSERT_NE(Open(4001), nullptr);
    // The routine runs up to its first yield inside the start call, so step1 is noted before any
    // frame and step2 waits for the next one. The script looks up the open 4001, so that screen
    // has to exist first.
    const Engine::Value id = HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Step", 0, nullptr);
    EXPECT_NE(id, Engine::Value(0)) << "the routine started";
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,step1");
    Frame();
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,step1,step2");
}

TEST_F(ScriptScreens, AScreenCallOnNoScreenIsAScriptError)
{
    // Each entry is the first result of pcall, and false means the call raised an error. The five
    // calls on a nil screen give five times false.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HotfixMain", "NoScreen", 0, nullptr),
              Engine::Value("false,false,false,false,false"));
}

TEST_F(ScriptScreens, AskingAfterNoScreenIsLoggedAsAMissingScreen)
{
    Testing::LogWatch::Current().Expect("UIManager.IsUIExist() ERROR, uiBase is null!");
    // Unlike the calls on a nil screen, this one raises no script error: it logs once and answers
    // false.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HotfixMain", "NilExists", 0, nullptr), Engine::Value(false));
    EXPECT_EQ(Testing::LogWatch::Current().Count("UIManager.IsUIExist() ERROR, uiBase is null!"), 1);
}

TEST_F(ScriptScreens, AScriptSendsAScreenMessageWithItsData)
{
    ASSERT_NE(Open(4001), nullptr);
    HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Tell", 0, nullptr);
    // The script sends id 9 with no sender, so the hook sees nil in the sender's place and the
    // data unchanged.
    EXPECT_EQ(Journal(), "OnAutoInit,OnInit:4001,data:42,own:true,OnShow,message:9:nil:payload");
}

TEST_F(ScriptScreens, AScreenGivesItsBoundObjectByTagAndNilForATagItLacks)
{
    ASSERT_NE(Open(4001), nullptr);
    // The tag "close" leads to the child at path "Close", whose name is noted. The unknown tag
    // gives nil and not an error.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Bound", 0, nullptr), Engine::Value("Close:nil"));
}

} // namespace
