/*
 * Tells whether a component's own node is active and binds an actor to its root component,
 * refusing null.
 */
#include "actor/actor_controller.h"

#include "core/debug.h"
#include "engine/scene/node.h"

bool BaseController::IsActive() const
{
    const Engine::Handle<Engine::Node> node = Owner();
    return node && node->ActiveSelf();
}

void ActorController::Init(BaseActor* actor)
{
    if (actor == nullptr) {
        Debug::LogError("init BaseActor fail");
        return;
    }
    Actor = actor;
}
