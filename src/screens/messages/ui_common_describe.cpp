/*
 * Binds the description tip's nodes by tag, fills in its texts, attaches the panel to a target and
 * closes the tip on a mask tap.
 */
#include "screens/messages/ui_common_describe.h"

#include "engine/canvas/text.h"
#include "ui/utility/ui_utility.h"

void UICommonDescribe::OnAutoInit()
{
    mUISceneNode = GetBindObject("UISceneNode");
    mTitleText = GetComByTag<Engine::Text>("Title");
    mContentText = GetComByTag<Engine::Text>("ContentText");
}

// Needs the handles bound by OnAutoInit, so it must come after it.
void UICommonDescribe::InitData(const std::string& title, const std::string& content,
                                Engine::Handle<Engine::Node> target, float Offset, bool isAlways)
{
    UIUtility::SetText(mTitleText, title, true);
    UIUtility::SetText(mContentText, content, true);
    if (target) {
        UIUtility::SetUIFollowUITarget(mUISceneNode, target, Offset, isAlways);
    }
}

void UICommonDescribe::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    // Other tags get only the base class's handling.
    if (tag == "UITag_Mask") {
        Close();
    }
}
