#include "dialogue/register_types.h"

#include "dialogue/dialog_role_ctrl.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/base/type_registry.h"

void RegisterDialogueTypes(Engine::TypeRegistry& types)
{
    types.Add<UIDialogGroupHandler, UIHandler>("UIDialogGroupHandler");
    types.Add<GDialog::DialogRoleCtrl, Engine::Component>("DialogRoleCtrl");
}
