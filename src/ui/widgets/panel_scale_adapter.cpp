/*
 * Compares the camera's view at distance `Z` with that of the reference screen and scales the node
 * by the difference. `Awake` must store the node's own scale and the reference corners before
 * `CaculateFactor` uses them; because that always starts from `srcScale`, calling it again does
 * not compound the scale.
 */
#include "ui/widgets/panel_scale_adapter.h"

#include "engine/scene/camera_fit.h"
#include "engine/scene/node.h"

#include <glm/trigonometric.hpp>

#include <cmath>

std::array<glm::vec3, 4> PanelScaleAdpater::GetCorners(const Engine::Node& camera, float fieldOfView, float aspect,
                                                       float distance)
{
    // For 45 degrees at distance 5 this is tan(22.5°) * 5, about 2.07, and the 1334 x 750 aspect
    // makes the half width about 3.68.
    const float halfHeight = std::tan(glm::radians(fieldOfView * 0.5f)) * distance;
    const float halfWidth = halfHeight * aspect;
    const glm::vec3 position = camera.Position();
    const glm::vec3 right = camera.Right() * halfWidth;
    const glm::vec3 up = camera.Up() * halfHeight;
    const glm::vec3 ahead = camera.Forward() * distance;
    return {position - right + up + ahead, position + right + up + ahead, position - right - up + ahead,
            position + right - up + ahead};
}

void PanelScaleAdpater::Awake()
{
    srcScale = GetNode().LocalScale();
    workAspect = workSrceen.x / workSrceen.y;
    if (!cam) {
        return; // nothing to measure against
    }
    srcConers = GetCorners(cam->GetNode(), srcFov, workAspect, Z);
    CaculateFactor();
}

void PanelScaleAdpater::CaculateFactor()
{
    if (!cam) {
        return;
    }
    const auto current = GetCorners(cam->GetNode(), Engine::VerticalFieldOfView(*cam), cam->Aspect(), Z);
    // Only the upper left corners are compared. A current view half as wide as the reference gives
    // a factor of 2, and dividing by it halves the panel's x scale.
    scaleFactor = glm::vec2(srcConers[0].x / current[0].x, srcConers[0].y / current[0].y);
    GetNode().SetLocalScale(glm::vec3(srcScale.x / scaleFactor.x, srcScale.y / scaleFactor.y, 1.0f));
}
