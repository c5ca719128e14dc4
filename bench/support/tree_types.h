#pragma once

#include "behaviour_tree/register_types.h"
#include "engine/base/type_registry.h"

namespace Bench {

/// Registers the behaviour-tree node types once, unless the program has registered them already.
inline void EnsureTreeTypes()
{
    static const bool registered = [] {
        auto& types = Engine::TypeRegistry::Instance();
        if (types.Find("QuillBehaviorTree.BaseNode") == nullptr) {
            RegisterBehaviourTreeTypes(types);
        }
        return true;
    }();
    (void)registered;
}

} // namespace Bench
