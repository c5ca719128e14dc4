/*
 * Makes the dialogue screens, their items and the dialogue components known to the engine's type
 * registry. Each entry ties a C++ type and its base to a name given as text, and a few also expose
 * a static method or fields by name.
 */
#include "dialogue/register_types.h"

#include "dialogue/bubble_dialog.h"
#include "dialogue/dialog_role_ctrl.h"
#include "dialogue/time_line_gradual_type_writer.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "dialogue/ui_dialog_option.h"
#include "dialogue/ui_dialog_review_handler.h"
#include "dialogue/ui_drama_conversation_panel.h"
#include "dialogue/ui_full_screen_dialog.h"
#include "dialogue/ui_timeline_actor_show.h"
#include "engine/base/type_registry.h"

void RegisterDialogueTypes(Engine::TypeRegistry& types)
{
    // The names are plain strings that the compiler does not check against the classes, so
    // renaming a class leaves its registered name unchanged.
    types.Add<UIDialogGroupHandler, UIHandler>("UIDialogGroupHandler");
    types.Add<UIDialog, UIHandler>("UIDialog");
    // The base named here is UIDialog, itself registered just above, and not UIHandler directly.
    types.Add<UIDialogFrameForNormal, UIDialog>("UIDialogFrameForNormal");
    types.Add<UIDialogOption, UIHandler>("UIDialogOption");
    types.Add<UIDialogOptionItem, UIHandler>("UIDialogOptionItem");
    types.Add<UIDialogReviewHandler, UIHandler>("UIDialogReviewHandler");
    types.Add<UIReviewDialogItemHandler, UIHandler>("UIReviewDialogItemHandler");
    types.Add<UIBubbleDialog, UIHandler>("UIBubbleDialog");
    types.Add<UIFullScreenDialog, UIHandler>("UIFullScreenDialog");
    // The registered method name differs from the C++ one: "ShowUI" leads to ShowOverMainCamera.
    types.Add<UIDramaConversationPanel, UIHandler>("UIDramaConversationPanel")
        .StaticMethod("ShowUI", &UIDramaConversationPanel::ShowOverMainCamera);
    types.Add<UIDramaConversationItem, UIHandler>("UIDramaConversationItem");
    types.Add<UITimelineActorShow, UIHandler>("UITimelineActorShow");
    types.Add<BubbleDialogController, Engine::Component>("BubbleDialogController");
    // Registered without its namespace, so a lookup has to use the bare name.
    types.Add<GDialog::DialogRoleCtrl, Engine::Component>("DialogRoleCtrl");
    // The field names repeat the member names as text, so a renamed member needs a decision on its
    // string as well.
    types.Add<TimeLineGradualTypeWriter, Engine::MeshModifier>("TimeLineGradualTypeWriter")
        .Field("m_SecondPerCharacter", &TimeLineGradualTypeWriter::m_SecondPerCharacter)
        .Field("m_FadeAreaDistance", &TimeLineGradualTypeWriter::m_FadeAreaDistance)
        .Field("m_StartAnimOnEnable", &TimeLineGradualTypeWriter::m_StartAnimOnEnable);
}
