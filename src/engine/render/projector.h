#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;

/// Casts its material's texture along its node's forward axis onto the opaque renderers that receive shadows on the
/// layers it does not ignore,
/// inside its box (orthographic) or pyramid (perspective). Its material reads the world-to-projector matrix as
/// `uProjector`.
class Projector : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClip = 0.1f;
    float farClip = 20.0f;
    /// Layers it does not project onto, one bit a layer.
    std::uint32_t ignoreLayers = 0;
    std::shared_ptr<Material> material;

    /// World space to the projector's clip space (-1 to 1 inside).
    glm::mat4 ViewProjection() const;

    /// Every enabled projector.
    static const std::vector<Projector*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A surface that only takes a projector's image: an endless plane (drawn as a square under the projector) given
/// by a normal and a height, or the meshes of chosen renderers.
class ProjectorReceiver : public Renderer {
public:
    enum class Kind : std::uint8_t { Plane, Mesh };

    Kind kind = Kind::Plane;
    Handle<Projector> projector;
    glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};
    float planeHeight = 0.0f;
    /// For a mesh receiver: the renderers whose meshes receive.
    std::vector<Handle<Renderer>> meshSources;
    /// A mesh receiver draws the sources within the projector's reach, grown by `margin`; with this set it picks
    /// them again only once the projector has moved further than `margin`, otherwise every frame.
    bool updateOnlyWhenProjectorMoved = false;
    float margin = 0.5f;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;
    std::shared_ptr<Mesh> DrawnMesh() const override;

private:
    glm::mat4 PlaneMatrix() const;
    void PickSources(const Projector& source);

    std::shared_ptr<Mesh> mQuad;
    glm::vec3 mLastProjectorPosition{1e30f};
    std::vector<Handle<Renderer>> mInReach;
};

/// Darkens the screen's edges while it is enabled, for the cameras that draw its node's layer; a local volume only
/// while the camera is inside its box (centred on its node, of `size`). Among the volumes that apply, the one of the
/// highest priority wins.
class VignetteVolume : public Component {
public:
    bool global = true;
    glm::vec3 size{10.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float intensity = 0.45f;
    float smoothness = 0.2f;
    /// 1 darkens along a circle; towards 0 the darkened edge follows the frame's rectangle.
    float roundness = 1.0f;
    int priority = 0;

    /// The enabled volume of the highest priority (the strongest among equals) that applies at `point` to a camera
    /// that draws the layers of `cullingMask`, or null.
    static VignetteVolume* At(const glm::vec3& point, std::uint32_t cullingMask);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
