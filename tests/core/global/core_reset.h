#pragma once

#include "app/game.h"
#include "engine/base/clock.h"
#include "engine/scene/world.h"

#include <map>
#include <optional>
#include <string>

namespace Testing {

/// Drives the process clock at 60 frames a second.
inline void DriveClock()
{
    Engine::Clock::Main().SetDriven(1.0 / 60.0);
}

/// Serves empty scenes by name; counts how often each was loaded.
struct SceneBook {
    std::map<std::string, int, std::less<>> loads;

    /// Installs the source; names not in `known` are refused.
    void Install(std::initializer_list<std::string> known)
    {
        for (const auto& name : known) {
            loads[name] = 0;
        }
        Engine::World::Instance().SetSceneSource(
            [this](std::string_view name, std::string* error) -> std::optional<Engine::Value> {
                const auto found = loads.find(name);
                if (found == loads.end()) {
                    *error = "unknown";
                    return std::nullopt;
                }
                ++found->second;
                Engine::ValueMap scene;
                scene.Set("nodes", Engine::ValueList{});
                return Engine::Value(std::move(scene));
            });
    }
};

} // namespace Testing
