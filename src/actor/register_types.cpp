#include "actor/register_types.h"

#include "actor/actor_controller.h"
#include "actor/motion/register_types.h"
#include "engine/base/type_registry.h"

void RegisterActorTypes(Engine::TypeRegistry& types)
{
    types.Add<ActorController, Engine::Component>("ActorController");
    RegisterMotionTypes(types);
}
