#pragma once

#include "engine/base/handle.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>

/// Small float vector helpers in single precision, the rounding that the fixed-point vectors use, and the off-centre
/// perspective projection of the camera rigs.
namespace Engine {
class Camera;
class MeshRenderer;
class Node;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Engine

class QXGame_Math {
public:
    static float Dot3(const glm::vec3& a, const glm::vec3& b);
    /// The w of `b` is ignored.
    static float Dot3(const glm::vec3& a, const glm::vec4& b);
    static float DotXZ(const glm::vec3& a, const glm::vec3& b);

    /// Component-wise a + (b - a) * t with t clamped to 0..1.
    static glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float lerp);
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float lerp);
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float lerp);

    /// The component-wise product, each optionally times `f`.
    static glm::vec3 Mul(const glm::vec3& a, const glm::vec3& b);
    static glm::vec3 Mul(const glm::vec3& a, const glm::vec3& b, float f);

    /// `v` turned about the vertical axis by `angle` radians: (z sin + x cos, y, z cos - x sin).
    static glm::vec3 RotateY(const glm::vec3& v, float angle);

    /// x rounded to an integer with halves away from zero, returned as a double.
    static double Round(double x);
    /// x rounded with halves away from zero; values beyond 32 bits saturate and NaN gives 0.
    static std::int32_t RoundToInt(double x);

    static glm::vec3 toVec3(const glm::vec4& v) { return {v.x, v.y, v.z}; }

    static glm::vec4 toVec4(const glm::vec3& v, float a) { return {v.x, v.y, v.z, a}; }

    static glm::vec2 xz(const glm::vec3& v) { return {v.x, v.z}; }

    /// The squared distance of a and b in the ground plane.
    static float XZSqrMagnitude(const glm::vec3& a, const glm::vec3& b);
    /// "(x,y,z)" with each component in its shortest round-trip form.
    static std::string ToString2(const glm::vec3& v);

    /// Whether the matrix's first three columns form a left-handed (mirrored) basis.
    static bool isMirror(const glm::mat4& m);

    /// Sets the camera's projection to the off-centre perspective below.
    static void SetPerspectiveOffCenter(Engine::Camera& camera, float left, float right, float bottom, float top,
                                        float nearPlane, float farPlane);
    /// Shifts the camera's view window sideways (see `OffsetXProjection`) with its own field of view, aspect and
    /// planes.
    static void SetOffsetX(Engine::Camera& camera, float offsetX);

    /// The off-centre perspective projection with clip z from -1 to 1.
    static glm::mat4 PerspectiveOffCenter(float left, float right, float bottom, float top, float nearPlane,
                                          float farPlane);
    /// The projection of a camera whose view window is shifted sideways by `offsetX` (clamped to -1..1) window
    /// widths: 0 is centred, 1 puts the whole window left of the axis.
    static glm::mat4 OffsetXProjection(float fieldOfView, float aspect, float nearPlane, float farPlane, float offsetX);

    // Layers and visibility of models. With `bFileSkillIndicator` the walks skip every node tagged "SCI" with its
    // whole subtree, the starting node included.

    /// The layer on the node and its descendants.
    static void SetLayerRecursively(Engine::Handle<Engine::Node> node, std::int32_t layer, bool bFileSkillIndicator);
    /// The same, but nodes that carry a particle system take `particleLayer`.
    static void SetLayerRecursively(Engine::Handle<Engine::Node> node, std::int32_t layer, std::int32_t particleLayer,
                                    bool bFileSkillIndicator);
    /// The first walk with a layer named in the engine's layer table.
    static void SetLayer(Engine::Handle<Engine::Node> node, std::string_view layerName, bool bFileSkillIndicator);
    static void SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer, bool bFileSkillIndicator);
    /// The second walk with two named layers.
    static void SetLayer(Engine::Handle<Engine::Node> node, std::string_view layerName,
                         std::string_view particleLayerName, bool bFileSkillIndicator);
    static void SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer, std::int32_t particleLayer,
                         bool bFileSkillIndicator);
    /// True when the node's layer is named "Hide".
    static bool IsGameObjHidden(Engine::Handle<Engine::Node> node);
    /// Shows the node on the "Actor" layer (particles on "Particles") or hides it on "Hide", skipping "SCI"
    /// subtrees; nothing when it already is so.
    static void SetGameObjVisible(Engine::Handle<Engine::Node> node, bool bVisible);
    /// Visible when the target is not hidden, hidden otherwise.
    static void SetVisibleSameAs(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target);
    /// Whether the node carries a particle system.
    static bool HasParticleSystem(const Engine::Node& node);
    /// The node's own renderer, else the first below it, depth first (each child with its subtree before the next
    /// child), inactive nodes included; none for a missing node or when there is none.
    static Engine::Handle<Engine::Renderer> GetRendererInChildren(Engine::Handle<Engine::Node> node);
    static Engine::Handle<Engine::MeshRenderer> GetMeshRendererInChildren(Engine::Handle<Engine::Node> node);
    static Engine::Handle<Engine::SkinnedMeshRenderer>
    GetSkinnedMeshRendererInChildren(Engine::Handle<Engine::Node> node);
};
