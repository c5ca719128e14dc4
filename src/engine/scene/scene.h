#pragma once

#include "engine/base/handle.h"
#include "engine/scene/node_list.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Node;

/// A loaded scene: a name and the trees of its root nodes, which it owns.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }

    /// The scene of nodes that survive scene loads.
    bool IsPersistent() const { return mPersistent; }

    std::vector<Handle<Node>> RootNodes() const;

    std::size_t RootCount() const { return mRoots.size(); }

private:
    friend class Node;
    friend class World;

    std::string mName;
    bool mPersistent;
    NodeList mRoots;
};

} // namespace Engine
