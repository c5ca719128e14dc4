#pragma once

#include "engine/base/value.h"

namespace Engine {
class TypeRegistry;
}

/// What the script module needs of the map to answer a tap on an interaction button: it walks the controlled hero
/// to the trigger's owner and tells the script when the hero stands in the trigger's range, so that the script can
/// ask for the activation.
class InteractWalk {
public:
    /// Walks the controlled hero towards the owner of `trigger` until it is inside half the trigger's range, then
    /// calls `arrived` with the hero once. A hero already in range is not moved and `arrived` runs at once. False
    /// (logged) without a trigger, an owner, a hero or a route; `arrived` then never runs.
    static bool WalkToTrigger(const Engine::Value& trigger, const Engine::Value& arrived);

    /// The script name "InteractWalk".
    static void Register(Engine::TypeRegistry& types);
};
