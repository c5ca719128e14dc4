#pragma once

#include "engine/base/handle.h"
#include "engine/scene/node.h"

#include <vector>

namespace Engine {

/// The root nodes of the loaded scenes, then those of the persistent scene: where a search of every scene starts.
std::vector<Handle<Node>> AllRootNodes();

/// The first `T` in any scene: each of `AllRootNodes` in turn, searched depth first. Inactive nodes are searched
/// only with `includeInactive`.
template <typename T>
Handle<T> FindInScenes(bool includeInactive = false)
{
    for (const Handle<Node>& root : AllRootNodes()) {
        if (Handle<T> found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return {};
}

} // namespace Engine
