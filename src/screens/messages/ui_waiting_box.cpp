/*
 * Sets the spinner, cancel button and tips from the shared NetworkWaiting at each update, and
 * passes a cancel press back to it.
 */
#include "screens/messages/ui_waiting_box.h"

#include "engine/canvas/text.h"
#include "net/network_waiting.h"
#include "ui/ui_utility.h"

void UIWaitingBox::OnAutoInit()
{
    mLoading = GetBindObject("loading");
    mCancel = GetBindObject("btn_cancel");
    mTips = GetComByTag<Engine::Text>("txt_tips");
    UIUtility::SetObjActive(mLoading, false);
    UIUtility::SetObjActive(mCancel, false);
}

void UIWaitingBox::OnUpdate()
{
    const NetworkWaiting& waiting = NetworkWaiting::Instance();
    // Visibility follows the flags both ways, so the parts hide again when a flag drops.
    UIUtility::SetObjActive(mLoading, waiting.IsLoadingShown());
    UIUtility::SetObjActive(mCancel, waiting.IsCancelShown());
    // An empty tip is copied too, which clears the label.
    if (mTips && mTips->Content() != waiting.TipsText()) {
        mTips->SetContent(waiting.TipsText());
    }
}

void UIWaitingBox::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "btn_cancel") {
        NetworkWaiting::Instance().Cancel();
    }
}
