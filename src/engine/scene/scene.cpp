/*
 * Builds a scene as a named, initially empty list of root nodes and hands those roots out as
 * handles, leaving ownership with the scene.
 */
#include "engine/scene/scene.h"

#include "engine/scene/node.h"

namespace Engine {

Scene::Scene(std::string name, bool persistent) : mName(std::move(name)), mPersistent(persistent) {}

Scene::~Scene() = default;

std::vector<Handle<Node>> Scene::RootNodes() const
{
    std::vector<Handle<Node>> roots;
    roots.reserve(mRoots.size());
    for (const auto& root : mRoots) {
        roots.push_back(root->Self());
    }
    return roots;
}

} // namespace Engine
