#pragma once

#include "engine/base/handle.h"
#include "engine/scene/ray.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class Collider;
class Node;
class Rigidbody;

/// Whether a query sees trigger volumes.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

/// What a ray or sphere cast met first.
struct RaycastHit {
    Handle<Collider> collider;
    Handle<Node> node;
    Handle<Rigidbody> rigidbody;
    glm::vec3 point{0.0f};
    /// The surface normal at the point, facing the query.
    glm::vec3 normal{0.0f};
    /// From the origin along the direction to the point (to the sphere's centre for a sphere cast).
    float distance = 0.0f;
};

/// Queries against the colliders of the current world. Colliders whose nodes moved are brought to their places
/// first. A layer mask has one bit per layer (`Layers::MaskOf`). A ray without a direction meets nothing.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on a layer of `layerMask` along the ray within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    /// The first collider a ball of `radius` touches when swept along the ray.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    /// Brings every collider to its node's placement now (queries do this themselves).
    static void SyncTransforms();
    /// Runs one simulation step of `seconds` outside the frame (the frame's fixed step does this itself).
    static void Simulate(float seconds);
};

} // namespace Engine
