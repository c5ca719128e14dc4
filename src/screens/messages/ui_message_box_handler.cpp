/*
 * Finds the message box's parts by tag, fills them from InitData and stores the two button
 * actions, which OnClickBtn later runs before closing the box.
 */
#include "screens/messages/ui_message_box_handler.h"

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"

namespace {

void SetText(Engine::Handle<Engine::Text> text, const std::string& content)
{
    if (text) {
        text->SetContent(content);
    }
}

// Compares with the node's own switch, not its parents', and skips the call when nothing would
// change.
void SetActive(Engine::Handle<Engine::Component> component, bool active)
{
    if (component && component->GetNode().ActiveSelf() != active) {
        component->GetNode().SetActive(active);
    }
}

} // namespace

void UIMessageBoxHandler::OnAutoInit()
{
    textContent = GetComByTag<Engine::Text>("txt_content");
    titleTetxt = GetComByTag<Engine::Text>("txt_Tip");
    sureText = GetComByTag<Engine::Text>("Text_sure");
    cancelText = GetComByTag<Engine::Text>("Text_cancel");
    mBtnSure = GetComByTag<Engine::Button>("btn_sure");
    mBtnCancel = GetComByTag<Engine::Button>("btn_cancel");
}

void UIMessageBoxHandler::InitData(const std::string& title, const std::string& content, const std::string& okBtnTxt,
                                   Action okAction, const std::string& cancelBtnTxt, Action cancelAction)
{
    SetText(titleTetxt, title);
    SetText(textContent, content);
    if (!okBtnTxt.empty()) {
        SetText(sureText, okBtnTxt);
    }
    // Replaced on each call, even by an empty action, so an earlier OK action never lingers.
    onOkBtn = std::move(okAction);
    const bool hasCancel = !cancelBtnTxt.empty();
    SetActive(cancelText, hasCancel);
    SetActive(mBtnCancel, hasCancel);
    if (hasCancel) {
        SetText(cancelText, cancelBtnTxt);
        onCancelBtn = std::move(cancelAction);
    }
}

void UIMessageBoxHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    // A copy is run, not the member, so an action that calls InitData on this box does not destroy
    // itself while running.
    Action action;
    if (tag == "btn_sure") {
        action = onOkBtn;
    } else if (tag == "btn_cancel") {
        action = onCancelBtn;
    } else {
        return;
    }
    // The screen is held through the action: an action may open other screens or close this one.
    const Ptr self = shared_from_this();
    if (action) {
        action();
    }
    // The action may already have closed the box; this avoids a second Close.
    if (!IsClose()) {
        Close();
    }
}
