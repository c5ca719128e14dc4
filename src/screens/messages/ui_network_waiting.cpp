/*
 * Copies the state of the shared NetworkWaiting onto the screen's parts at each update and hands a
 * press of the cancel button back to it. After OnAutoInit the parts are only switched on; no
 * method here hides them again.
 */
#include "screens/messages/ui_network_waiting.h"

#include "engine/canvas/text.h"
#include "net/network_waiting.h"
#include "ui/utility/ui_utility.h"

void UINetworkWaiting::OnAutoInit()
{
    // The tags are string views, which do not turn into std::string implicitly.
    tipsText = GetComByTag<Engine::Text>(std::string(TagClass::Text_tips));
    imageLoading = GetBindObject(std::string(TagClass::ImageLoading));
    mask = GetBindObject(std::string(TagClass::Mask));
    cancelBtn = GetBindObject(std::string(TagClass::BTN));
    // The mask keeps the template's state until the spinner shows.
    UIUtility::SetObjActive(tipsText, false);
    UIUtility::SetObjActive(cancelBtn, false);
    UIUtility::SetObjActive(imageLoading, false);
}

void UINetworkWaiting::OnUpdate()
{
    const NetworkWaiting& waiting = NetworkWaiting::Instance();
    if (waiting.IsLoadingShown()) {
        UIUtility::SetObjActive(imageLoading, true);
        UIUtility::SetObjActive(mask, true);
    }
    if (!waiting.IsCancelShown()) {
        return;
    }
    UIUtility::SetObjActive(cancelBtn, true);
    UIUtility::SetObjActive(tipsText, true);
    if (!tipsText) {
        return;
    }
    // Until the first time-out text the tips keep what the template holds.
    if (!waiting.TipsText().empty() && tipsText->Content() != waiting.TipsText()) {
        // Reached only when the text differs, so an unchanged tip is not set again at each update.
        tipsText->SetContent(waiting.TipsText());
    }
}

void UINetworkWaiting::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == TagClass::BTN) {
        NetworkWaiting::Instance().Cancel();
    }
}
