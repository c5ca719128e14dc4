#pragma once

#include "engine/base/handle.h"
#include "engine/base/value.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class BattleActor;

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

/// Small steps the HUD parts share: actors out of screen data, placing a rectangle at a world point, short sorts.
namespace HudData {

/// The battle actor a data value carries, whether it was stored as a battle actor, a base actor or a subclass.
std::shared_ptr<BattleActor> ActorOf(const Engine::Value& value);

/// The camera the battle is seen through: the main camera, or an enabled camera that draws over it on the screen (a
/// stage's own arena camera), but never the screens' camera. HUD parts placed over actors and taps on actors go
/// through it, so that they meet what the player sees.
Engine::Handle<Engine::Camera> SceneCamera();

/// Moves a rectangle so that its pivot lands on the world point, through its anchored position (which places it).
void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& world);

/// Sorts stably in place without allocating, for the short lists of the HUD.
template <typename T, typename Less>
void InsertionSort(std::vector<T>& items, Less&& less)
{
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && less(items[j], items[j - 1])) {
            std::swap(items[j], items[j - 1]);
            --j;
        }
    }
}

} // namespace HudData
