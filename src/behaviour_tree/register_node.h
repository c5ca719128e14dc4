#pragma once

#include "engine/base/type_registry.h"

#include <string>

namespace QuillBehaviorTree {

/// Registers a tree node class under the name tree files give it: the class name in the trees' namespace.
template <typename Node, typename Base>
auto AddTreeNode(Engine::TypeRegistry& types, const char* name)
{
    return types.Add<Node, Base>(std::string("QuillBehaviorTree.") + name);
}

} // namespace QuillBehaviorTree
