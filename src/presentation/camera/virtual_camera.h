#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace Engine {
class Node;
} // namespace Engine

/// A pose for the real camera: while it is live, the camera brain puts the main camera where this node stands.
class VirtualCamera : public Engine::Component {
public:
    /// What the camera keeps in view.
    Engine::Handle<Engine::Node> Follow;
};

/// One axis of a free-look camera: its value and how fast a drag may turn it, per second (0 locks it).
struct CameraAxis {
    float Value = 0.0f;
    float MaxSpeed = 0.0f;
};

/// Orbits its follow target: the X axis turns it round the target's up axis in degrees, the Y axis lifts it from
/// the low orbit (0) to the high one (1); it always looks at the target.
class FreeLookCamera final : public VirtualCamera {
public:
    CameraAxis m_XAxis;
    CameraAxis m_YAxis{.Value = 0.5f, .MaxSpeed = 0.0f};
    float radius = 8.0f;
    float bottomHeight = 1.0f;
    float topHeight = 6.0f;

    /// A drag of `input` (-1..1 on each axis) held for `seconds`, scaled by each axis' speed; Y stays in 0..1.
    void ApplyInput(const glm::vec2& input, float seconds);
    /// Puts the node on its orbit at the axes' values.
    void PlaceOnOrbit();

protected:
    void LateUpdate() override { PlaceOnOrbit(); }
};

/// A set of virtual cameras of which one, chosen by the stage, is live; it stands where its live child stands.
class StateDrivenCamera final : public VirtualCamera {
public:
    /// The child that now gives the pose, or empty.
    Engine::Handle<VirtualCamera> LiveChild;

protected:
    void LateUpdate() override;
};

/// On the real camera: each late frame it takes the pose of its live virtual camera. Disabled, it leaves the camera
/// to the rigs.
class CameraBrain final : public Engine::Component {
public:
    Engine::Handle<VirtualCamera> ActiveVirtualCamera;

protected:
    void LateUpdate() override;
};
