#pragma once

#include "engine/base/handle.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

/// Keeps a 3D panel in front of a camera at the proportions it was designed for: when the component is created it
/// compares the camera's view with a reference screen (1334 x 750, field of view 45 degrees, 5 units away) and
/// scales the panel by the ratio. Nothing is recomputed later. It presumes a camera at the origin looking along its
/// forward axis.
class PanelScaleAdpater : public Engine::Component {
public:
    Engine::Handle<Engine::Camera> cam;
    glm::vec3 srcScale{1.0f};
    float srcFov = 45.0f;
    glm::vec2 workSrceen{1334.0f, 750.0f};
    float workAspect = 1334.0f / 750.0f;
    float Z = 5.0f;
    glm::vec2 scaleFactor{1.0f};
    std::array<glm::vec3, 4> srcConers{};

    /// The view corners `distance` in front of a camera placed like `camera`: upper left, upper right, lower left,
    /// lower right.
    static std::array<glm::vec3, 4> GetCorners(const Engine::Node& camera, float fieldOfView, float aspect,
                                               float distance);

    /// Scales the panel by the reference over the camera's current view.
    void CaculateFactor();

protected:
    void Awake() override;
};
