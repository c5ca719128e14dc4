/*
 * Registers the comment screen under its name, so it is created as a UIHandler.
 */
#include "screens/barrage/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/barrage/ui_real_time_comment.h"

void RegisterBarrageScreenTypes(Engine::TypeRegistry& types)
{
    types.Add<UIRealTimeComment, UIHandler>("UIRealTimeComment");
}
