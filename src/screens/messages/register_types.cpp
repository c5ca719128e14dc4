#include "screens/messages/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/messages/ui_common_describe.h"
#include "screens/messages/ui_message_box_handler.h"
#include "screens/messages/ui_message_box_muti_shot.h"
#include "screens/messages/ui_scroll_notice_handler.h"

void RegisterMessageScreenTypes(Engine::TypeRegistry& types)
{
    types.Add<UIMessageBoxHandler, UIHandler>("UIMessageBoxHandler");
    types.Add<UIMessageBoxMutiShot, UIHandler>("UIMessageBoxMutiShot")
        .Method("ShowShortMessage", &UIMessageBoxMutiShot::ShowShortMessage);
    types.Add<UIMessageBoxMutiShotItem, UIHandler>("UIMessageBoxMutiShotItem");
    types.Add<UICommonDescribe, UIHandler>("UICommonDescribe");
    types.Add<UIScrollNoticeHandler, UIHandler>("UIScrollNoticeHandler")
        .Method("SetNotice", &UIScrollNoticeHandler::SetNotice)
        .Method("ClearCommonData", &UIScrollNoticeHandler::ClearCommonData);
}
