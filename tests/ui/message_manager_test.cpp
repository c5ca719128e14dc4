/*
 * Tests how messages reach the player: as a box with buttons, as a toast in a rising stack, or as
 * the waiting box of a slow request. The Messages fixture writes a small message table, and most
 * tests go through MessageManager and then read the screens it opened. Frames are run by hand, so
 * positions, fades and time-outs can be worked out in numbers. NetworkBoxes adds a fake
 * reachability and checks how a connection error is handled in each game state. Expected log lines
 * are announced before the call that writes them.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "core/state/state_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/services.h"
#include "engine/scene/rect_transform.h"
#include "message_screens_fixture.h"
#include "net/game_frame.h"
#include "net/message_dispatch.h"
#include "net/msg_handler.h"
#include "net/network_waiting.h"
#include "protocol/Common.pb.h"
#include "screens/messages/ui_message_box_handler.h"
#include "screens/messages/ui_message_box_muti_shot.h"
#include "screens/messages/ui_network_waiting.h"
#include "support/log_watch.h"
#include "ui/message_manager.h"

#include <algorithm>

namespace {

using Hearth::StateDefine;
using Testing::LogWatch;

class Messages : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        // The base class has to be named here: inside this class, plain Messages means the class
        // itself and hides the inherited function. The columns are id, content, title, box type,
        // OK text and cancel text. Type 1 is a toast, 2 a box with OK, 3 a box with OK and cancel;
        // 7 is no known type. The three network rows have type 1, yet the tests below find their
        // content in a box, so the network errors do not go by that column.
        MessageScreenTest::Messages("1,Toast {0},T,1,,\n"
                                    "2,Only {{ok}},Heads up,2,Fine,\n"
                                    "3,Choose {0},Pick,3,Yes,No\n"
                                    "4,Plain,P,2,,\n"
                                    "5,Saved {{all}},S,1,,\n"
                                    "9,Never,N,7,,\n"
                                    "301015,连接失败,提示,1,确定,取消\n"
                                    "301016,连接超时,提示,1,确定,取消\n"
                                    "301019,网络错误,提示,1,确定,取消\n");
        SampleTemplates();
    }

    // Collects the message boxes that are still open, in the order of the manager's list. Closed
    // ones are skipped because a test may look before the next frame has run.
    static std::vector<std::shared_ptr<UIMessageBoxHandler>> Boxes()
    {
        std::vector<std::shared_ptr<UIMessageBoxHandler>> boxes;
        for (const auto& screen : Manager().UIList()) {
            if (auto box = std::dynamic_pointer_cast<UIMessageBoxHandler>(screen); box != nullptr && !box->IsClose()) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }

    // The count check does not stop the test, so with no box open this returns null and the caller
    // has to check before using it.
    static std::shared_ptr<UIMessageBoxHandler> OnlyBox()
    {
        const auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? nullptr : boxes.front();
    }

    // A button counts as shown only if its parents are active too, which its own flag would not
    // tell.
    static bool Shows(const Engine::Handle<Engine::Button>& button) { return button->GetNode().ActiveInHierarchy(); }

    static MessageManager& Messenger() { return MessageManager::Instance(); }
};

TEST_F(Messages, EachBoxTypeShowsItsButtonsAndLabels)
{
    const struct {
        int id;
        std::string title, content, ok;
        bool cancel;
    } cases[] = {
        {2, "Heads up", "Only {ok}", "Fine", false}, // an empty parameter list still formats: braces collapse
        {3, "Pick", "Choose x", "Yes", true},
        {4, "P", "Plain", "确定", false}, // an empty OK text keeps the template's label
        {77, "不明提示", "Message Id: 77", "确定", false},
    };

    // Id 77 is not in the table. It logs an error and falls back to a box with a general title and
    // the id as its content.
    LogWatch::Current().Expect("Message 表 key 77 出错了");
    for (const auto& c : cases) {
        Messenger().ShowMessage(c.id, {}, {}, MessageManager::FormatParams{"x"});
        const auto box = OnlyBox();
        ASSERT_NE(box, nullptr) << c.id;
        EXPECT_EQ(box->titleTetxt->Content(), c.title) << c.id;
        EXPECT_EQ(box->textContent->Content(), c.content) << c.id;
        EXPECT_EQ(box->sureText->Content(), c.ok) << c.id;
        EXPECT_TRUE(Shows(box->mBtnSure)) << c.id;
        EXPECT_EQ(Shows(box->mBtnCancel), c.cancel) << c.id;
        EXPECT_EQ(box->Priority(), static_cast<int>(e_type_UILayer::Layer_Top)) << c.id;
        // The box is closed and a frame run before the next row, or OnlyBox would count two.
        box->Close();
        Frame();
    }
}

TEST_F(Messages, AButtonRunsItsActionBeforeTheBoxClosesAndOtherRowsShowNothing)
{
    std::vector<std::string> ran;
    const auto note = [&](const char* what) {
        // The action notes whether a box is open while it runs, which gives the order of action
        // and close. The text pointer is copied because it is a parameter of the outer lambda and
        // gone by the time a button fires.
        return [&ran, what] { ran.push_back(std::string(what) + (Boxes().empty() ? ":closed" : ":open")); };
    };
    Messenger().ShowMessage(3, note("ok"), note("cancel"), MessageManager::FormatParams{1});
    OnlyBox()->mBtnCancel->onClick.Fire();
    EXPECT_EQ(ran, std::vector<std::string>{"cancel:open"});
    EXPECT_TRUE(Boxes().empty());

    Messenger().ShowMessage(2, note("ok"), note("cancel"));
    OnlyBox()->mBtnSure->onClick.Fire();
    EXPECT_EQ(ran.back(), "ok:open");
    EXPECT_TRUE(Boxes().empty());

    Messenger().ShowMessage(9);
    EXPECT_TRUE(Boxes().empty()) << "box type 7 shows nothing";
    Messenger().ShowMessage(1, {}, {}, MessageManager::FormatParams{"!"});
    EXPECT_TRUE(Boxes().empty()) << "a toast is no box";
    EXPECT_NE(Manager().GetUI(eUIType::UIMessageBoxMutiShot), nullptr);
}

TEST_F(Messages, TwoMessagesInOneFrameStackTwoBoxesTheLaterOnTop)
{
    // No frame runs between the two calls, so the second box is opened before the first has had a
    // frame. Neither may replace the other, and the later one needs the higher sort order.
    Messenger().ShowMessage(2);
    Messenger().ShowMessage(3, {}, {}, MessageManager::FormatParams{"y"});
    Frame();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[0]->CanvasSortOrder(), boxes[1]->CanvasSortOrder());
    EXPECT_EQ(boxes[1]->textContent->Content(), "Choose y");
}

TEST_F(Messages, ThreeToastsStackByTheirHeightsAndTheStackClosesAfterTheLast)
{
    Messenger().ShowMultiShotMessage("one");
    Messenger().ShowMultiShotMessage(1); // the row's content, unformatted
    Messenger().ShowMultiShotMessage("three");
    const auto stack = Manager().GetUI<UIMessageBoxMutiShot>(eUIType::UIMessageBoxMutiShot);
    ASSERT_NE(stack, nullptr);
    const auto items = stack->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->textContent->Content(), "Toast {0}");
    const float h3 = items[2]->SelfRectTrans()->Size().y;
    const float h2 = items[1]->SelfRectTrans()->Size().y;
    // The newest toast stops at 150, and each older one sits above the newer ones with a gap of 5.
    // With heights of 40 the targets would be 150, then 150 + 40 + 5 = 195, then 150 + 40 + 40 +
    // 10 = 240.
    const float expected[] = {150.0f + h3 + h2 + 10.0f, 150.0f + h3 + 5.0f, 150.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->targetY, expected[i]) << i;
    }
    const float dt = 1.0f / 60.0f;
    // The farthest a toast moves in one frame. At 300 units a second this is 5, and a toast may
    // pass its target by less than that, which the range check below allows for.
    const float step = UIMessageBoxMutiShotItem::MOVE_SPEED * dt;
    // The limit of 60 frames keeps a toast that never arrives from hanging the test; the state
    // check after the loop would then fail.
    for (int frame = 0;
         frame < 60 && std::any_of(items.begin(), items.end(), [](auto& i) { return i->isAnim; }); ++frame) {
        Frame(dt);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(items[i]->CurrentY(), expected[i]) << i;
        EXPECT_LT(items[i]->CurrentY(), expected[i] + step + 0.01f) << i;
        EXPECT_EQ(items[i]->curAnimState, UIMessageBoxMutiShotItem::AnimState::Wait) << i;
    }

    for (int frame = 0; frame < 240 && !stack->IsClose(); ++frame) {
        Frame(dt);
    }
    EXPECT_TRUE(stack->IsClose());
    EXPECT_EQ(Manager().GetUI(eUIType::UIMessageBoxMutiShot), nullptr);
    // The closed stack is gone from the manager, so the next toast has to open a new one.
    Messenger().ShowMultiShotMessage("again");
    EXPECT_NE(Manager().GetUI(eUIType::UIMessageBoxMutiShot), nullptr);
}

TEST_F(Messages, AScriptToastsAFreeTextOrAMessageRow)
{
    // The extra parentheses around pcall cut its results to the first, the success flag. A boolean
    // is neither a text nor a row id, so the last call is refused and the script returns false.
    folders.WriteModule(R"lua(
local Toasts = Class("ScriptToasts")
Toasts:Static("Show", 0, function()
    local messages = Native("MessageManager")
    messages.ShowMultiShotMessage("free")
    messages.ShowMultiShotMessage(1)
    return (pcall(messages.ShowMultiShotMessage, true))
end)
)lua");
    HotfixMgr::Instance().Init();
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ScriptToasts", "Show", 0, nullptr), Engine::Value(false));
    const auto stack = Manager().GetUI<UIMessageBoxMutiShot>(eUIType::UIMessageBoxMutiShot);
    ASSERT_NE(stack, nullptr);
    const auto items = stack->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->textContent->Content(), "free");
    EXPECT_EQ(items[1]->textContent->Content(), "Toast {0}") << "the row's content";
}

TEST_F(Messages, AScriptOpensABoxAsAChildOfItsScreen)
{
    // The OK callback runs after Under has returned, so it leaves its result in the global Answer,
    // where a second script call picks it up.
    folders.WriteModule(R"lua(
local Boxes = Class("ScriptBoxes")
Boxes:Static("Under", 1, function(parent)
    Native("MessageManager").ShowMessageBox(parent, "Title", "Inside", "Fine", function() Answer = "ok" end, "", nil)
end)
Boxes:Static("Answer", 0, function() return Answer end)
)lua");
    HotfixMgr::Instance().Init();
    const UIHandler::Ptr parent = Open(10016);
    ASSERT_NE(parent, nullptr);
    // The screen goes to the script as an object and comes back from it as the parent argument, so
    // the check on ParentHandler covers both directions.
    Engine::ValueList args{Engine::Value::FromObject(parent)};
    HotfixMgr::Instance().CallStatciMethod("ScriptBoxes", "Under", 1, &args);
    const auto box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ParentHandler(), parent);
    EXPECT_EQ(box->textContent->Content(), "Inside");
    box->mBtnSure->onClick.Fire();
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ScriptBoxes", "Answer", 0, nullptr), Engine::Value("ok"));
}

TEST_F(Messages, TheWaitingBoxShowsItsMaskAndSpinnerAfterHalfASecondAndItsTimeOutAfterTen)
{
    // The count in the text is the elapsed time taken up to the next whole second: 10.5 shows 11
    // and 11.25 shows 12.
    const struct {
        float until; // seconds since the box opened
        bool masked, spinning, cancellable;
        const char* tips; // nullptr: hidden
    } cases[] = {
        {0.25f, false, false, false, nullptr},
        {0.75f, true, true, false, nullptr},
        {10.0f, true, true, true, ""}, // the template's text in the frame the time-out shows
        {10.5f, true, true, true, "请求超时(11)"},
        {11.25f, true, true, true, "请求超时(12)"},
    };

    NetworkWaiting& waiting = NetworkWaiting::Instance();
    waiting.Open();
    const auto box = Manager().GetUI<UINetworkWaiting>(eUIType::NetworkWaiting);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->mask && box->imageLoading && box->cancelBtn && box->tipsText);
    float opened = 0.0f;
    for (const auto& c : cases) {
        // Update takes the time since the last call while the table holds totals, so the
        // difference is passed: from 0.75 to 10 that is 9.25. The frame after it lets the box show
        // the new state.
        waiting.Update(c.until - opened);
        opened = c.until;
        Frame();
        EXPECT_EQ(box->mask->ActiveInHierarchy(), c.masked) << c.until;
        EXPECT_EQ(box->imageLoading->ActiveInHierarchy(), c.spinning) << c.until;
        EXPECT_EQ(box->cancelBtn->ActiveInHierarchy(), c.cancellable) << c.until;
        EXPECT_EQ(box->tipsText->GetNode().ActiveInHierarchy(), c.tips != nullptr) << c.until;
        if (c.tips != nullptr) {
            EXPECT_EQ(box->tipsText->Content(), c.tips) << c.until;
        }
    }

    // The cancel button is pressed through the screen's own click handler, which tells buttons
    // apart by their tag.
    box->OnClickBtn(std::string(UINetworkWaiting::TagClass::BTN), box->cancelBtn);
    EXPECT_FALSE(waiting.IsOpen());
}

TEST_F(Messages, ALoneToastFadesInOnlyWhileRisingAndLeavesAboutTwoSecondsLater)
{
    Messenger().ShowMultiShotMessage("hello");
    const auto stack = Manager().GetUI<UIMessageBoxMutiShot>(eUIType::UIMessageBoxMutiShot);
    const auto item = stack->Items().at(0);
    // A toast starts at 100 and rises to 150. At 300 units a second and 60 frames a second it
    // moves 5 a frame, so it needs 10 frames.
    EXPECT_FLOAT_EQ(item->CurrentY(), 100.0f);
    int frames = 0;
    while (item->isAnim && frames < 60) {
        Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "50 units at 300 a second";
    // The alpha grows by 5 a second and only during the rise, so ten frames leave it at 10 * 5 /
    // 60, about 0.83, and not at 1.
    EXPECT_NEAR(item->curAlpha, 10.0f * 5.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(item->textContent->Color().w, item->curAlpha, 1e-4f);
    while (!stack->IsClose() && frames < 600) {
        Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(item->IsClose());
    // The frame count runs on from the rise, so the two seconds are measured from the moment the
    // toast appeared.
    EXPECT_NEAR(frames / 60.0f, 2.0f, 0.1f);
    // A state outside the enum throws and is not quietly ignored.
    EXPECT_THROW(item->SwitchState(static_cast<UIMessageBoxMutiShotItem::AnimState>(9)), std::out_of_range);
}

// Adds control over the network to the message tests. The fake is handed to the message handler in
// SetUp and kept as a member, so a test can change the answer between two errors.
class NetworkBoxes : public Messages {
protected:
    void SetUp() override
    {
        Messages::SetUp();
        MsgHandler::Instance().SetReachability(reachability);
    }

    /// The reconnect finds no server chosen in these tests, which says that it was tried.
    static void ExpectReconnect() { LogWatch::Current().Expect("No server is selected to reconnect to."); }

    // An error box logs its title and content joined by a comma. Tests call this before the error
    // is shown, since the log is written as the box opens.
    static void ExpectBoxLog() { LogWatch::Current().Expect("提示,网络错误"); }

    std::shared_ptr<Engine::FakeNetworkReachability> reachability = std::make_shared<Engine::FakeNetworkReachability>();
};

TEST_F(Messages, TheServersGenericResultShowsItsRowFormattedAndDropsTheFailedRequest)
{
    const struct {
        std::int32_t row;
        bool toast;
        const char* shown;
    } cases[] = {
        {2, false, "Only {ok}"}, // escaped braces collapse, in a box and in a toast alike
        {5, true, "Saved {all}"},
    };

    MsgHandler::Instance().Init();
    const std::shared_ptr<CClientHandleMessage> dispatcher = MsgHandler::Instance().Dispatcher();
    for (const auto& c : cases) {
        // The callback waits for request 7. The result only reports that this request failed, so
        // the callback must be dropped without running.
        dispatcher->AddMsgCallBack(20601, 7,
                                   [](CNetRecvMsg&) { ADD_FAILURE() << "the failed request's callback ran"; });
        Proto::S2CCommontMsg result;
        result.set_cmdcode(20601);
        result.set_requestuniqueid(7);
        result.set_result(c.row);
        const std::string body = result.SerializeAsString();
        auto frame = std::make_shared<BufferReader>(20101, 3);
        frame->Load(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        CNetRecvMsg message;
        message.MessageId = 20101;
        // The result message has a unique id of its own, 3. The failed request is named inside the
        // body, so a lookup by the outer id would leave callback 7 in place.
        message.SetUniqueId(3);
        message.MessageData = frame;
        dispatcher->ClientHandleMessage(message);
        EXPECT_FALSE(dispatcher->HasCallBack(7)) << c.row;

        if (c.toast) {
            const auto stack = Manager().GetUI<UIMessageBoxMutiShot>(eUIType::UIMessageBoxMutiShot);
            ASSERT_NE(stack, nullptr) << c.row;
            ASSERT_EQ(stack->Items().size(), 1u) << c.row;
            EXPECT_EQ(stack->Items()[0]->textContent->Content(), c.shown) << c.row;
            stack->Close();
        } else {
            const auto box = OnlyBox();
            ASSERT_NE(box, nullptr) << c.row;
            EXPECT_EQ(box->textContent->Content(), c.shown) << c.row;
            box->Close();
        }
        // The frame lets the closed screen go before the next row looks for its own.
        Frame();
    }
}

TEST_F(NetworkBoxes, DuringTheUpdateCheckAnErrorOnlyClosesTheWaitingBox)
{
    Enter(StateDefine::STATE_CHECK);
    NetworkWaiting::Instance().Open();
    EXPECT_NE(Manager().GetUI(eUIType::NetworkWaiting), nullptr);
    // During the update check the error ends the waiting but opens no box, so the player has
    // nothing to confirm.
    Messenger().ShowNetWorkError(MessageKey::NetworkError);
    EXPECT_EQ(Manager().GetUI(eUIType::NetworkWaiting), nullptr);
    EXPECT_FALSE(NetworkWaiting::Instance().IsOpen());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NetworkBoxes, InAStageAReachableNetworkReconnectsAtOnceAndOtherwiseOkReconnectsThere)
{
    Enter(StateDefine::STATE_STAGE);
    reachability->reachability = Engine::Reachability::ViaLocalAreaNetwork;
    // The log line announced here is the sign that a reconnect was tried; no box is opened on this
    // path.
    ExpectReconnect();
    Messenger().ShowNetWorkError(MessageKey::NetworkError);
    EXPECT_TRUE(Boxes().empty());

    // The same state without a network takes the other path: a box with OK only, although the row
    // has a cancel text. The reconnect waits until OK is pressed, and the stage is not left.
    reachability->reachability = Engine::Reachability::NotReachable;
    ExpectBoxLog();
    Messenger().ShowNetWorkError(MessageKey::NetworkError);
    const auto box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textContent->Content(), "网络错误");
    EXPECT_FALSE(Shows(box->mBtnCancel));
    ExpectReconnect();
    box->mBtnSure->onClick.Fire();
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), StateDefine::STATE_STAGE);
}

TEST_F(NetworkBoxes, OkInTheTownLeavesTheStateAndReconnectsAndElsewhereReturnsToLogin)
{
    Enter(StateDefine::STATE_WORLD);
    ExpectBoxLog();
    Messenger().ShowNetWorkError(MessageKey::NetworkError);
    ExpectReconnect();
    OnlyBox()->mBtnSure->onClick.Fire();
    // In the town, OK leaves the state at once and without a transform, then reconnects. From the
    // login state it starts a transform to the login state instead, and no reconnect is expected.
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), StateDefine::STATE_NONE);
    EXPECT_FALSE(Hearth::StateTransform::IsTransform());

    Enter(StateDefine::STATE_LOGIN);
    ExpectBoxLog();
    Messenger().ShowNetWorkError(MessageKey::NetworkError);
    OnlyBox()->mBtnSure->onClick.Fire();
    EXPECT_TRUE(Hearth::StateTransform::IsTransform());
    EXPECT_EQ(Hearth::StateTransform::Instance().GetNextState(), StateDefine::STATE_LOGIN);
}

TEST_F(NetworkBoxes, AConnectionTimeOutShowsItsMessageAndOkDuringTheLogoDoesNothing)
{
    Hearth::StateManager::Instance().Register(StateDefine::STATE_LOGIN, std::make_shared<Testing::QuietState>());
    Enter(StateDefine::STATE_LOGO);
    // The last argument chooses the text: true gives the time-out message and false the failed
    // connection. The address goes into the call but must not appear in what the player reads.
    Messenger().ShowServerConnectError("10.0.0.1", 9000, true);
    auto box = OnlyBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textContent->Content(), "连接超时");
    EXPECT_EQ(box->textContent->Content().find("10.0.0.1"), std::string::npos);
    box->mBtnSure->onClick.Fire();
    // During the logo OK starts no transform, so the game stays where it is.
    EXPECT_FALSE(Hearth::StateTransform::IsTransform());

    Enter(StateDefine::STATE_WORLD);
    Messenger().ShowServerConnectError("10.0.0.1", 9000, false);
    box = OnlyBox();
    EXPECT_EQ(box->textContent->Content(), "连接失败");
    box->mBtnSure->onClick.Fire();
    // Unlike a network error in the town, which reconnects, a failed server connection there sends
    // the player back to login.
    EXPECT_EQ(Hearth::StateTransform::Instance().GetNextState(), StateDefine::STATE_LOGIN);
}

} // namespace
