/*
 * Ties the strings used for lookup to C++ members of the stage list and its entries.
 */
#include "screens/stage/register_types.h"

#include "engine/base/type_registry.h"
#include "engine/canvas/text.h"
#include "screens/stage/ui_mission_hander.h"

void RegisterStageScreenTypes(Engine::TypeRegistry& types)
{
    types.Add<UIMissionHander, UIHandler>("UIMissionHander")
        .Method("OnEnterStageBtn", &UIMissionHander::OnEnterStageBtn);
    // UISelectStageItem tests these three handles before use, so an unset one is merely skipped.
    types.Add<UISelectStageItem, Engine::Component>("UISelectStageItem")
        .Field("text", &UISelectStageItem::text)
        .Field("normalBg", &UISelectStageItem::normalBg)
        .Field("selectBg", &UISelectStageItem::selectBg);
}
