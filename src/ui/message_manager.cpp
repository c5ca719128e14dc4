/*
 * Chooses how a message reaches the player and decides what follows once a network error is
 * acknowledged. Table messages are looked up by id and become a toast or a box, and the box
 * variants meet in OpenBox, which creates the screen and fills it. Before showing anything, the
 * paths check that the screen framework is up. Connection errors use the same boxes, but their OK
 * actions read the game state at the time of the click to choose between staying put, reconnecting
 * and going to login.
 */
#include "ui/message_manager.h"

#include "core/debug.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "data/tables/rows/setting_tables.h"
#include "net/login/login_manager.h"
#include "net/msg_handler.h"
#include "net/network_waiting.h"
#include "screens/messages/ui_common_describe.h"
#include "screens/messages/ui_message_box_handler.h"
#include "screens/messages/ui_message_box_muti_shot.h"
#include "ui/ui_manager.h"

#include <span>

namespace {

using Hearth::StateDefine;
using Hearth::StateManager;
using Hearth::StateTransform;

StateDefine CurrentState()
{
    return StateManager::Instance().GetCurrentState();
}

/// Tools and tests of the network alone run without the screen framework: they have nothing to show a box on.
bool ScreensReady(std::string_view what)
{
    // HasInstance is asked first, so that the check does not call Instance when there is no screen
    // manager.
    if (UIManager::HasInstance() && UIManager::Instance().HasInit()) {
        return true;
    }
    Debug::LogWarning("MessageManager: no screens to show {} on", what);
    return false;
}

void GoToLogin()
{
    StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN, StateTransform::TransformType::FadeInOut, true,
                                              nullptr);
}

} // namespace

// The row's box type decides which actions are used: a toast takes neither, an OK box takes just
// onClickOk, and an OK/Cancel box takes both. A type outside these three shows nothing.
void MessageManager::ShowMessage(std::int32_t messageId, Action onClickOk, Action cancelCallBack,
                                 const std::optional<FormatParams>& formatParams)
{
    if (!ScreensReady("message " + std::to_string(messageId))) {
        return;
    }
    const auto row = CSVMessage::GetMessage(messageId);
    if (row == nullptr) {
        // An id without a row still opens a box that names the id, and onClickOk stays attached,
        // so a flow waiting for the confirmation can continue.
        ShowMessageBox("不明提示", "Message Id: " + std::to_string(messageId), "", std::move(onClickOk), "", {});
        return;
    }
    std::string text = row->Content();
    // Without parameters the content is shown exactly as stored, and any placeholders in it stay
    // as they are.
    if (formatParams.has_value()) {
        text = Engine::FormatComposite(text, std::span<const Engine::FormatArg>(*formatParams));
    }
    switch (static_cast<MessageBoxType>(row->MessageBoxType())) {
    case MessageBoxType::Toast:
        ShowMultiShotMessage(text);
        break;
    case MessageBoxType::Ok:
        ShowMessageBox(row->Title(), text, row->Confirm(), std::move(onClickOk), "", {});
        break;
    case MessageBoxType::OkCancel:
        ShowMessageBox(row->Title(), text, row->Confirm(), std::move(onClickOk), row->Cancel(),
                       std::move(cancelCallBack));
        break;
    }
}

void MessageManager::ShowMultiShotMessage(const std::string& info)
{
    if (!ScreensReady(info)) {
        return;
    }
    UIManager& screens = UIManager::Instance();
    // An open toast screen is reused, so further messages join it, and it is raised in case
    // another screen now covers it.
    if (const auto stack = screens.GetUI<UIMessageBoxMutiShot>(eUIType::UIMessageBoxMutiShot); stack != nullptr) {
        stack->ShowShortMessage(info);
        screens.SetUIToTop(stack);
        return;
    }
    // The text is captured by value, so the callback does not depend on the caller's string still
    // existing.
    screens.CreateAndShowUI(eUIType::UIMessageBoxMutiShot, [info](const UIHandler::Ptr& made) {
        if (const auto stack = std::dynamic_pointer_cast<UIMessageBoxMutiShot>(made); stack != nullptr) {
            stack->ShowShortMessage(info);
        }
    });
}

void MessageManager::ShowMultiShotMessage(std::int32_t msgID)
{
    const auto row = CSVMessage::GetMessage(msgID);
    if (row == nullptr) {
        Debug::LogError("错误：Message表中没有ID为{0}的消息", msgID);
        return;
    }
    // Shows the content as a toast whatever box type the row has, with no parameters filled in.
    ShowMultiShotMessage(row->Content());
}

void MessageManager::ShowMessageBox(const std::string& title, const std::string& content, const std::string& okBtnText,
                                    Action okCallBack)
{
    // This variant keeps the screen's ordinary layer and has no cancel text or action; the
    // overload with a cancel button and no parent asks for the top layer instead.
    OpenBox(nullptr, false, title, content, okBtnText, std::move(okCallBack), "", {});
}

void MessageManager::ShowMessageBox(const std::string& title, const std::string& content, const std::string& okBtnText,
                                    Action okCallBack, const std::string& cancelBtnText, Action cancelCallBack)
{
    OpenBox(nullptr, true, title, content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack));
}

void MessageManager::ShowMessageBox(const UIHandler::Ptr& parent, const std::string& title, const std::string& content,
                                    const std::string& okBtnText, Action okCallBack, const std::string& cancelBtnText,
                                    Action cancelCallBack)
{
    // With a parent given, the box is created under it and is not lifted to the top layer.
    OpenBox(parent, false, title, content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack));
}

void MessageManager::ShowTopMessageBox(std::int32_t messageId, Action okCallBack)
{
    if (!ScreensReady("message " + std::to_string(messageId))) {
        return;
    }
    // A missing row leaves these strings empty, yet the box still opens with okCallBack, so the
    // error flows that depend on the click are not cut off.
    std::string title;
    std::string content;
    std::string ok;
    if (const auto row = CSVMessage::GetMessage(messageId); row != nullptr) {
        title = row->Title();
        content = row->Content();
        ok = row->Confirm();
    }
    OpenBox(nullptr, true, title, content, ok, std::move(okCallBack), "", {});
}

void MessageManager::OpenBox(const UIHandler::Ptr& parent, bool onTop, const std::string& title,
                             const std::string& content, const std::string& okBtnText, Action okCallBack,
                             const std::string& cancelBtnText, Action cancelCallBack)
{
    if (!ScreensReady(content)) {
        return;
    }
    UIManager& screens = UIManager::Instance();
    // The callback borrows the parameters by reference and moves the actions out of them, so it
    // relies on being run before this call returns, and only once.
    screens.CreateAndShowUI(eUIType::MessageBox, parent, [&](const UIHandler::Ptr& made) {
        const auto box = std::dynamic_pointer_cast<UIMessageBoxHandler>(made);
        if (box == nullptr) {
            Debug::LogError("MessageManager: screen {} is no message box", static_cast<int>(eUIType::MessageBox));
            return;
        }
        if (onTop) {
            // The priority must be set before SortUI, or the sort would place the box by its old
            // priority.
            box->SetPriority(static_cast<std::int32_t>(e_type_UILayer::Layer_Top));
            screens.SortUI();
        }
        box->InitData(title, content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack));
    });
}

void MessageManager::ShowCommonDescribe(const std::string& title, const std::string& content,
                                        Engine::Handle<Engine::Node> target, float Offset, bool isAlways)
{
    if (!ScreensReady(content)) {
        return;
    }
    UIManager::Instance().CreateAndShowUI(eUIType::UICommonDescribe, [&](const UIHandler::Ptr& made) {
        if (const auto tip = std::dynamic_pointer_cast<UICommonDescribe>(made); tip != nullptr) {
            tip->InitData(title, content, target, Offset, isAlways);
        }
    });
}

void MessageManager::ShowScrollNotice(const std::string& content, std::int32_t scrollNoticeType)
{
    if (!ScreensReady(content)) {
        return;
    }
    const Engine::ValueList data{Engine::Value(content), Engine::Value(scrollNoticeType)};
    UIManager& screens = UIManager::Instance();
    // An open notice receives the new data directly, which avoids a second notice screen.
    if (const UIHandler::Ptr notice = screens.GetUI(eUIType::ScrollNotice); notice != nullptr) {
        notice->SetUIData(data);
        return;
    }
    screens.CreateAndShowUI(eUIType::ScrollNotice, [&](const UIHandler::Ptr& made) { made->SetUIData(data); });
}

void MessageManager::ShowServerConnectError(const std::string& /*ip*/, std::int32_t /*port*/, bool isTimeOut)
{
    // Only the cause picks the message; the address and port are not shown. The state is read in
    // OnConnectError, when the player clicks, as it may have changed since the box opened.
    ShowTopMessageBox(isTimeOut ? MessageKey::ConnectTimeoutNetwork : MessageKey::ConnectFailCheckNetwork,
                      [] { MessageManager::Instance().OnConnectError(); });
}

void MessageManager::OnConnectError()
{
    const StateDefine state = CurrentState();
    // In these two states the click just dismisses the box; in any other state it leads to login.
    if (state == StateDefine::STATE_LOGO || state == StateDefine::STATE_CHECK) {
        return;
    }
    GoToLogin();
}

// Handles a lost connection with the least interruption the state allows: nothing is shown in the
// check state, a reachable network during a stage reconnects without asking, and the remaining
// cases open a box whose OK continues in OnNetErrorClickOk.
void MessageManager::ShowNetWorkError(std::int32_t errorId)
{
    // These three run before any early return, so the connection check and the waiting displays
    // end even when no box follows.
    MsgHandler::Instance().EndConnCheck();
    NetworkWaiting::Instance().Close();
    CloseLoadingBox();
    const StateDefine state = CurrentState();
    if (state == StateDefine::STATE_CHECK) {
        return;
    }
    if (state == StateDefine::STATE_STAGE && MsgHandler::Instance().IsNetworkReachable()) {
        LoginManager::Instance().ReconnectGameServer();
        return;
    }
    // ShowTopMessageBox checks this too, but returning here also skips the error log below.
    if (!ScreensReady("a network error")) {
        return;
    }
    ShowTopMessageBox(errorId, [] { MessageManager::Instance().OnNetErrorClickOk(); });
    if (const auto row = CSVMessage::GetMessage(errorId); row != nullptr) {
        Debug::LogError(row->Title() + "," + row->Content());
    }
}

void MessageManager::OnNetErrorClickOk()
{
    const StateDefine state = CurrentState();
    if (state == StateDefine::STATE_LOGO || state == StateDefine::STATE_CHECK) {
        return;
    }
    if (StateManager::IsGameState()) {
        // Outside a stage the active state is cleared before reconnecting, while a stage keeps its
        // state. For states that are not game states there is no session to resume here, so the
        // player goes to login.
        if (state != StateDefine::STATE_STAGE) {
            StateManager::Instance().ClearActiveState();
        }
        LoginManager::Instance().ReconnectGameServer();
        return;
    }
    GoToLogin();
}

void MessageManager::ShowLoadingBox()
{
    // Tests the same condition as ScreensReady but without its warning, so a missing screen
    // framework passes quietly.
    if (!UIManager::HasInstance() || !UIManager::Instance().HasInit()) {
        return;
    }
    UIManager& screens = UIManager::Instance();
    // The lookup keeps repeated calls from stacking waiting boxes, so a single CloseLoadingBox
    // answers any number of shows.
    if (screens.GetUI(eUIType::NetworkWaiting) == nullptr) {
        screens.CreateAndShowUI(eUIType::NetworkWaiting);
    }
}

void MessageManager::CloseLoadingBox()
{
    if (!UIManager::HasInstance()) {
        return;
    }
    // Closing when no box is open does nothing, which lets ShowNetWorkError call this without
    // knowing whether one was shown.
    if (const UIHandler::Ptr box = UIManager::Instance().GetUI(eUIType::NetworkWaiting); box != nullptr) {
        box->Close();
    }
}
