/*
 * Enters the message screens' classes in the engine's type registry under string names, each with
 * its base class and the fields and methods that can be reached by name.
 */
#include "screens/messages/register_types.h"

#include "engine/base/type_registry.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "screens/messages/ui_common_describe.h"
#include "screens/messages/ui_message_box_handler.h"
#include "screens/messages/ui_message_box_muti_shot.h"
#include "screens/messages/ui_network_waiting.h"
#include "screens/messages/ui_popup.h"
#include "screens/messages/ui_scroll_notice_handler.h"
#include "ui/input/pointer_relays.h"

void RegisterMessageScreenTypes(Engine::TypeRegistry& types)
{
    types.Add<UIMessageBoxHandler, UIHandler>("UIMessageBoxHandler");
    // The strings are separate from the C++ identifiers: renaming a member does not change the
    // name it is registered under, so both must be kept in step by hand.
    types.Add<UIMessageBoxMutiShot, UIHandler>("UIMessageBoxMutiShot")
        .Method("ShowShortMessage", &UIMessageBoxMutiShot::ShowShortMessage);
    types.Add<UIMessageBoxMutiShotItem, UIHandler>("UIMessageBoxMutiShotItem");
    types.Add<UINetworkWaiting, UIHandler>("UINetworkWaiting");
    types.Add<UICommonDescribe, UIHandler>("UICommonDescribe");
    // Registered as a plain component, not as a UIHandler like the other types here. Its odd
    // spellings, such as touchOn_liten, are part of the registered names.
    types.Add<UIPopup, Engine::Component>("UIPopup")
        .Field("temp_textPopupCell", &UIPopup::temp_textPopupCell)
        .Field("temp_imagePopupCell", &UIPopup::temp_imagePopupCell)
        .Field("touchOn_liten", &UIPopup::touchOn_liten)
        .Field("image_frame_bg", &UIPopup::image_frame_bg)
        .Field("image_choice_bg", &UIPopup::image_choice_bg)
        .Field("image_choice_ico", &UIPopup::image_choice_ico)
        .Field("size_popupCell", &UIPopup::size_popupCell)
        .Field("space_inCell", &UIPopup::space_inCell)
        .Field("space_frameBgTop", &UIPopup::space_frameBgTop)
        .Field("space_frameBgSide", &UIPopup::space_frameBgSide)
        .Method("Open", &UIPopup::Open);
    types.Add<UIScrollNoticeHandler, UIHandler>("UIScrollNoticeHandler")
        .Method("SetNotice", &UIScrollNoticeHandler::SetNotice)
        .Method("ClearCommonData", &UIScrollNoticeHandler::ClearCommonData);
}
