/*
 * Adds three motion component types to the given registry, each under its own class name and with
 * the engine's component as base.
 */
#include "actor/motion/register_types.h"

#include "actor/motion/character_motor_lite.h"
#include "actor/motion/hurt_define.h"
#include "actor/motion/obstruct_agent.h"
#include "engine/base/type_registry.h"

void RegisterMotionTypes(Engine::TypeRegistry& types)
{
    types.Add<CharacterMotorLite, Engine::Component>("CharacterMotorLite");
    types.Add<HurtDefine, Engine::Component>("HurtDefine");
    types.Add<ObstructBehaviour, Engine::Component>("ObstructBehaviour");
}
