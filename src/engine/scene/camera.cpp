/*
 * Turns a camera's fields and its node's placement into view and projection matrices, and converts
 * points between screen, viewport and world. The pixel rectangle gives the aspect, the aspect
 * shapes the projection, and both matrices feed the conversions, so a set matrix affects screen
 * rays as well as drawing. Enabled cameras stand in one shared list, which the enable and disable
 * hooks keep and the static lookups read.
 */
#include "engine/scene/camera.h"

#include "engine/scene/camera_fit.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

std::vector<Handle<Camera>>& EnabledCameras()
{
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

} // namespace

float Camera::Aspect() const
{
    if (mAspect) {
        return *mAspect;
    }
    const glm::vec4 rect = PixelRect();
    // A viewport of no height has no ratio; 1 avoids the division by zero.
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

float VerticalFieldOfView(const Camera& camera)
{
    const Handle<CameraFit> fit = camera.GetNode().GetComponent<CameraFit>();
    const float aspect = camera.Aspect();
    if (!fit || camera.orthographic || fit->referenceAspect <= 0.0f || aspect <= 0.0f ||
        aspect >= fit->referenceAspect) {
        return camera.fieldOfView;
    }
    // Half the height at unit distance is tan(field / 2), and half the width is that times the
    // aspect. Holding the width fixed scales the height by reference / aspect: 60 degrees composed
    // for 16:9 becomes about 75.2 on a 4:3 screen.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * fit->referenceAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

glm::mat4 Camera::ProjectionMatrix() const
{
    if (mProjection) {
        return *mProjection;
    }
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    return glm::perspectiveRH_NO(glm::radians(VerticalFieldOfView(*this)), Aspect(), nearClip, farClip);
}

glm::mat4 Camera::ViewMatrix() const
{
    if (mView) {
        return *mView;
    }
    const Node& node = GetNode();
    // Scale never applies to a view. Camera space looks down -z, as projection matrices set by content expect.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    // The node looks along +z, so the flip puts a point 5 units ahead at z = -5. That is why
    // depths below are read as -view.z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

glm::vec4 Camera::PixelRect() const
{
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    return {viewport.x * width, viewport.y * height, viewport.z * width, viewport.w * height};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const
{
    const glm::vec4 rect = PixelRect();
    const glm::vec2 ndc{2.0f * (screenPoint.x - rect.x) / rect.z - 1.0f,
                        2.0f * (screenPoint.y - rect.y) / rect.w - 1.0f};
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Unprojecting both clip planes serves perspective and orthographic alike. The ray therefore
    // starts on the near plane, not at the eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for a point in the plane of the eye, which has no projection; only
    // its depth is meaningful then.
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, -view.z};
    }
    clip /= clip.w;
    return {(clip.x + 1.0f) * 0.5f, (clip.y + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const glm::vec3 viewportPoint = WorldToViewportPoint(world);
    const glm::vec4 rect = PixelRect();
    return {rect.x + viewportPoint.x * rect.z, rect.y + viewportPoint.y * rect.w, viewportPoint.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 forward = GetNode().Forward();
    const glm::vec3 eye = GetNode().Position();
    // Walk the ray to the plane `screen.z` in front of the camera.
    const float along = glm::dot(ray.direction, forward);
    // Depth counts along the forward axis from the eye, but the ray starts at the near plane. With
    // a near clip of 0.3 and `screen.z` of 10, the central ray walks 9.7; a slanted one has a
    // smaller `along` and walks further.
    const float startDepth = glm::dot(ray.origin - eye, forward);
    const float distance = along != 0.0f ? (screen.z - startDepth) / along : 0.0f;
    return ray.GetPoint(distance);
}

Handle<Camera> Camera::Main()
{
    for (const Handle<Camera>& camera : EnabledCameras()) {
        if (camera && camera->GetNode().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return {};
}

std::vector<Handle<Camera>> Camera::All()
{
    std::vector<Handle<Camera>> cameras;
    All(cameras);
    return cameras;
}

void Camera::All(std::vector<Handle<Camera>>& cameras)
{
    cameras.clear();
    for (const Handle<Camera>& camera : EnabledCameras()) {
        if (camera) {
            cameras.push_back(camera);
        }
    }
}

void Camera::OnEnable()
{
    auto& cameras = EnabledCameras();
    // Handles can go empty while in the list, so readers test them and this sweeps them out. A
    // camera enabled again joins at the end, which can change what `Main` finds first.
    std::erase_if(cameras, [](const Handle<Camera>& camera) { return !camera; });
    cameras.push_back(SelfAs<Camera>());
}

void Camera::OnDisable()
{
    const Handle<Camera> self = SelfAs<Camera>();
    std::erase_if(EnabledCameras(), [&](const Handle<Camera>& camera) { return !camera || camera == self; });
}

} // namespace Engine
