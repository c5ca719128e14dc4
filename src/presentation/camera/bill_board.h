#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Camera;
}

/// Turns its node every frame to face a camera: straight at its position, or along its orientation with a
/// chosen up axis.
class BillBoard final : public Engine::Component {
public:
    enum class eAxis : std::uint8_t { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

    /// The unit vector of that name (forward is +z); any other value gives up.
    static glm::vec3 GetAxis(eAxis axis);

    /// The camera faced; the main camera when none is set at start.
    Engine::Handle<Engine::Camera> referenceCamera;
    bool reverseFace = true;
    eAxis axis = eAxis::up;
    bool IsLookAt = false;

protected:
    void Start() override;
    void Update() override;
};
