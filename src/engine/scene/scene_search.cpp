/*
 * Joins the root nodes of the loaded scenes, in the order the world lists them, with the
 * persistent scene's, which go last because LoadedScenes leaves that scene out.
 */
#include "engine/scene/scene_search.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Engine {

std::vector<Handle<Node>> AllRootNodes()
{
    World& world = World::Instance();
    std::vector<Handle<Node>> roots;
    for (Scene* scene : world.LoadedScenes()) {
        const std::vector<Handle<Node>> own = scene->RootNodes();
        roots.insert(roots.end(), own.begin(), own.end());
    }
    const std::vector<Handle<Node>> persistent = world.PersistentScene().RootNodes();
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    return roots;
}

} // namespace Engine
