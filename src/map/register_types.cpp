#include "map/register_types.h"

#include "engine/base/type_registry.h"
#include "map/interact_walk.h"
#include "map/map_data_bind_behaviour.h"
#include "map/ui_interact_button.h"
#include "map/ui_simple_loading.h"

void RegisterMapTypes(Engine::TypeRegistry& types)
{
    types.Add<UIInteractButton, UIHandler>("UIInteractButton");
    types.Add<UISimpleLoading, UIHandler>("UISimpleLoading");
    types.Add<MapDataBindBehaviour, Engine::Component>("MapDataBindBehaviour");
    InteractWalk::Register(types);
}
