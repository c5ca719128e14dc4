#include "core/state/scene_loader.h"

#include "engine/scene/world.h"

#include <memory>

namespace Hearth {

Engine::AsyncOperation LoadSceneAsync(std::string name)
{
    Engine::AsyncOperation operation;
    auto& world = Engine::World::Instance();
    auto systemId = std::make_shared<int>(0);
    *systemId = world.AddSystem(
        Engine::FramePhase::Loads,
        [operation, systemId, name = std::move(name)]() mutable {
            auto& current = Engine::World::Instance();
            // Once only: the system leaves before the load, which may itself start another one.
            current.RemoveSystem(*systemId);
            operation.Finish(current.LoadScene(name) != nullptr);
        },
        "scene load");
    return operation;
}

} // namespace Hearth
