#include "battle/register_types.h"

#include "battle/battle_behaviour.h"
#include "engine/base/type_registry.h"

void RegisterBattleTypes(Engine::TypeRegistry& types)
{
    types.Add<BattleBehaviour, Engine::Component>("BattleBehaviour");
}
