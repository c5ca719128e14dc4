#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

enum class CameraClear : std::uint8_t { Skybox, SolidColor, DepthOnly, Nothing };

/// A view into the scene: a perspective or orthographic projection from its node, which looks along its +z. Camera
/// space looks down -z (the view matrix flips z), so projection matrices follow the usual OpenGL form and clip depth
/// runs from -1 (near) to 1 (far). Screen points are in pixels with the origin at the bottom left.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    /// Cameras draw in ascending depth.
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clear = CameraClear::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// The part of the screen drawn to, as fractions: x, y, width, height.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

    /// Width over height: set, or taken from the screen and the viewport.
    float Aspect() const;

    void SetAspect(float aspect) { mAspect = aspect; }

    void ResetAspect() { mAspect.reset(); }

    /// The projection, computed from the fields unless one was set.
    glm::mat4 ProjectionMatrix() const;

    void SetProjectionMatrix(const glm::mat4& projection) { mProjection = projection; }

    void ResetProjectionMatrix() { mProjection.reset(); }

    /// World to camera space (-z forward); set only while a custom view is drawn.
    glm::mat4 ViewMatrix() const;

    void SetViewMatrix(const glm::mat4& view) { mView = view; }

    void ResetViewMatrix() { mView.reset(); }

    /// The viewport in pixels: x, y, width, height.
    glm::vec4 PixelRect() const;
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    /// x and y in pixels, z the distance in front of the camera in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// x and y from 0 to 1 across the viewport, z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    /// The first enabled camera on a node tagged "MainCamera".
    static Handle<Camera> Main();
    /// Every enabled camera, in the order they were enabled.
    static std::vector<Handle<Camera>> All();
    /// The same into `cameras` (emptied first), so that a caller that keeps the list allocates nothing each frame.
    static void All(std::vector<Handle<Camera>>& cameras);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> mAspect;
    std::optional<glm::mat4> mProjection;
    std::optional<glm::mat4> mView;
};

} // namespace Engine
