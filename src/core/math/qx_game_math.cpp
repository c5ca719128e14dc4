/*
 * Provides float vector arithmetic, off-centre camera projections and layer changes over node
 * trees. OffsetXProjection turns a field of view and a sideways offset into frustum edges,
 * PerspectiveOffCenter turns edges into a matrix, and the camera setters install the result. The
 * SetLayer forms all lead to one recursive walk. Visibility is built on that walk: the layer of a
 * node is the only record used here of whether it is hidden, so hiding and showing are moves
 * between layers.
 */
#include "core/math/qx_game_math.h"

#include "core/math/wrapping.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_fit.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float DegreesToRadians = 0.01745329f;

float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float QXGame_Math::Dot3(const glm::vec3& a, const glm::vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The w of `b` is left out of the sum.
float QXGame_Math::Dot3(const glm::vec3& a, const glm::vec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float QXGame_Math::DotXZ(const glm::vec3& a, const glm::vec3& b)
{
    return a.x * b.x + a.z * b.z;
}

glm::vec2 QXGame_Math::Lerp(const glm::vec2& a, const glm::vec2& b, float lerp)
{
    // Factors outside 0..1 give the nearer end. At 1 the result is a + (b - a), which float
    // rounding can leave slightly off b, so compare it with a tolerance.
    const float t = Clamp01(lerp);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

glm::vec3 QXGame_Math::Lerp(const glm::vec3& a, const glm::vec3& b, float lerp)
{
    const float t = Clamp01(lerp);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

glm::vec4 QXGame_Math::Lerp(const glm::vec4& a, const glm::vec4& b, float lerp)
{
    const float t = Clamp01(lerp);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

glm::vec3 QXGame_Math::Mul(const glm::vec3& a, const glm::vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

glm::vec3 QXGame_Math::Mul(const glm::vec3& a, const glm::vec3& b, float f)
{
    return {a.x * b.x * f, a.y * b.y * f, a.z * b.z * f};
}

// The angle is in radians, and a positive one turns +z toward +x: (0, 0, 1) by half pi gives (1,
// 0, 0). The height is kept.
glm::vec3 QXGame_Math::RotateY(const glm::vec3& v, float angle)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

double QXGame_Math::Round(double x)
{
    // Passes through a 32-bit integer, so the result is confined to that range although the type
    // is double.
    return static_cast<double>(RoundToInt(x));
}

std::int32_t QXGame_Math::RoundToInt(double x)
{
    // Moves half a unit away from zero before the conversion, so halves round outward: 2.5 gives 3
    // and -2.5 gives -3.
    return SaturatingToInt32(x >= 0.0 ? x + 0.5 : x - 0.5);
}

float QXGame_Math::XZSqrMagnitude(const glm::vec3& a, const glm::vec3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

std::string QXGame_Math::ToString2(const glm::vec3& v)
{
    return fmt::format("({},{},{})", v.x, v.y, v.z);
}

bool QXGame_Math::isMirror(const glm::mat4& m)
{
    const glm::vec3 c0(m[0]);
    const glm::vec3 c1(m[1]);
    const glm::vec3 c2(m[2]);
    // The third axis points against the cross product of the first two when the handedness is
    // flipped. Scaling one axis by -1 is therefore a mirror and scaling two is not. Translation is
    // not read, and an axis of length zero normalizes to NaN, for which the comparison is false.
    return glm::dot(glm::normalize(c2), glm::normalize(glm::cross(c0, c1))) < 0.0f;
}

// Builds a projection for a view looking down -z, with depth from -1 at the near plane to 1 at the
// far plane. Each pair of opposite planes must differ, as their differences are divisors.
glm::mat4 QXGame_Math::PerspectiveOffCenter(float left, float right, float bottom, float top, float nearPlane,
                                            float farPlane)
{
    // glm indexes column first: m[column][row].
    glm::mat4 m(0.0f);
    m[0][0] = 2.0f * nearPlane / (right - left);
    // The two skew terms are zero when the frustum is symmetric about the view axis.
    m[2][0] = (right + left) / (right - left);
    m[1][1] = 2.0f * nearPlane / (top - bottom);
    m[2][1] = (top + bottom) / (top - bottom);
    m[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    m[3][2] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z into w, so the later division by w shrinks distant points.
    m[2][3] = -1.0f;
    return m;
}

glm::mat4 QXGame_Math::OffsetXProjection(float fieldOfView, float aspect, float nearPlane, float farPlane,
                                         float offsetX)
{
    // The field of view is vertical and in degrees; the width follows from the aspect.
    const float height = 2.0f * nearPlane * std::tan(fieldOfView * DegreesToRadians / 2.0f);
    const float width = height * aspect;
    const float offset = std::clamp(offsetX, -1.0f, 1.0f);
    // The window slides sideways at constant width, so the scale of the picture is unchanged. With
    // width 4 and offset 0.5 the edges are -3 and 1, and the view axis lands at 0.5 in the -1..1
    // screen range. An offset of 1 puts it on the right edge.
    const float right = (width - offset * width) / 2.0f;
    const float left = right - width;
    return PerspectiveOffCenter(left, right, -height / 2.0f, height / 2.0f, nearPlane, farPlane);
}

void QXGame_Math::SetPerspectiveOffCenter(Engine::Camera& camera, float left, float right, float bottom, float top,
                                          float nearPlane, float farPlane)
{
    camera.SetProjectionMatrix(PerspectiveOffCenter(left, right, bottom, top, nearPlane, farPlane));
}

void QXGame_Math::SetOffsetX(Engine::Camera& camera, float offsetX)
{
    // The matrix is computed from the values the camera has at the time of the call.
    camera.SetProjectionMatrix(OffsetXProjection(Engine::VerticalFieldOfView(camera), camera.Aspect(), camera.nearClip,
                                                 camera.farClip, offsetX));
}

namespace {

constexpr std::string_view SkillIndicatorTag = "SCI";
constexpr std::string_view HiddenLayerName = "Hide";
constexpr std::string_view ActorLayerName = "Actor";
constexpr std::string_view ParticlesLayerName = "Particles";

void WalkLayers(Engine::Node& node, std::int32_t layer, std::optional<std::int32_t> particleLayer, bool skipIndicators)
{
    // Returning here leaves the whole subtree below a tagged node on its layers, not just the node
    // itself.
    if (skipIndicators && node.CompareTag(SkillIndicatorTag)) {
        return;
    }
    // Decided for each node alone, so a particle child can go to the particle layer while its
    // parent takes the other. Without a particle layer the component lookup is skipped.
    const bool particles = particleLayer.has_value() && QXGame_Math::HasParticleSystem(node);
    node.SetLayer(particles ? *particleLayer : layer);
    for (const Engine::Handle<Engine::Node>& child : node.Children()) {
        WalkLayers(*child, layer, particleLayer, skipIndicators);
    }
}

} // namespace

void QXGame_Math::SetLayerRecursively(Engine::Handle<Engine::Node> node, std::int32_t layer, bool bFileSkillIndicator)
{
    if (node) {
        WalkLayers(*node, layer, std::nullopt, bFileSkillIndicator);
    }
}

void QXGame_Math::SetLayerRecursively(Engine::Handle<Engine::Node> node, std::int32_t layer, std::int32_t particleLayer,
                                      bool bFileSkillIndicator)
{
    if (node) {
        WalkLayers(*node, layer, particleLayer, bFileSkillIndicator);
    }
}

void QXGame_Math::SetLayer(Engine::Handle<Engine::Node> node, std::string_view layerName, bool bFileSkillIndicator)
{
    SetLayerRecursively(node, Engine::Layers::NameToLayer(layerName), bFileSkillIndicator);
}

void QXGame_Math::SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer, bool bFileSkillIndicator)
{
    SetLayerRecursively(node, layer, bFileSkillIndicator);
}

void QXGame_Math::SetLayer(Engine::Handle<Engine::Node> node, std::string_view layerName,
                           std::string_view particleLayerName, bool bFileSkillIndicator)
{
    SetLayerRecursively(node, Engine::Layers::NameToLayer(layerName), Engine::Layers::NameToLayer(particleLayerName),
                        bFileSkillIndicator);
}

void QXGame_Math::SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer, std::int32_t particleLayer,
                           bool bFileSkillIndicator)
{
    SetLayerRecursively(node, layer, particleLayer, bFileSkillIndicator);
}

bool QXGame_Math::IsGameObjHidden(Engine::Handle<Engine::Node> node)
{
    // A missing node counts as not hidden, which SetVisibleSameAs relies on for a missing target.
    return node && Engine::Layers::LayerToName(node->Layer()) == HiddenLayerName;
}

void QXGame_Math::SetGameObjVisible(Engine::Handle<Engine::Node> node, bool bVisible)
{
    // Hidden differing from visible means the node is already in the requested state. Only the
    // root is tested, so children on another layer are not brought into line by a repeated call.
    if (!node || IsGameObjHidden(node) != bVisible) {
        return;
    }
    if (bVisible) {
        // Nothing records the layers from before the hiding, so showing puts the tree on the actor
        // and particle layers whatever it was on. Both directions skip the tagged indicator
        // subtrees, which keep their own layers.
        SetLayer(node, ActorLayerName, ParticlesLayerName, true);
    } else {
        SetLayer(node, HiddenLayerName, true);
    }
}

void QXGame_Math::SetVisibleSameAs(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target)
{
    // The state of the target is read once, at the call; later changes to it do not follow. A
    // missing target makes the node visible.
    SetGameObjVisible(node, !IsGameObjHidden(target));
}

bool QXGame_Math::HasParticleSystem(const Engine::Node& node)
{
    return static_cast<bool>(node.GetComponent<Engine::ParticleSystem>());
}

Engine::Handle<Engine::Renderer> QXGame_Math::GetRendererInChildren(Engine::Handle<Engine::Node> node)
{
    // A missing node gives an empty handle, so callers test the result once for both a missing
    // node and a failed search.
    return node ? node->GetComponentInChildren<Engine::Renderer>(true) : Engine::Handle<Engine::Renderer>();
}

Engine::Handle<Engine::MeshRenderer> QXGame_Math::GetMeshRendererInChildren(Engine::Handle<Engine::Node> node)
{
    return node ? node->GetComponentInChildren<Engine::MeshRenderer>(true) : Engine::Handle<Engine::MeshRenderer>();
}

Engine::Handle<Engine::SkinnedMeshRenderer>
QXGame_Math::GetSkinnedMeshRendererInChildren(Engine::Handle<Engine::Node> node)
{
    return node ? node->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)
                : Engine::Handle<Engine::SkinnedMeshRenderer>();
}
