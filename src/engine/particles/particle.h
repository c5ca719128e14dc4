#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>

namespace Engine {

/// One live particle, in the system's simulation space. Read and written in bulk through the system.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 startSize{1.0f};
    glm::vec4 startColour{1.0f};
    float rotation = 0.0f;        ///< degrees about the view axis
    float angularVelocity = 0.0f; ///< degrees a second, before rotation by speed
    float remainingLifetime = 1.0f;
    float startLifetime = 1.0f;
    std::uint32_t randomSeed = 0;
};

/// A surface particles can be born on: a mesh's vertices in its node's space. A node without one emits from the
/// vertices its mesh or skinned mesh renderer draws, a skinned mesh's bent by its current pose.
class ParticleEmitterSurface {
public:
    virtual ~ParticleEmitterSurface() = default;

    virtual std::span<const glm::vec3> EmissionPositions() const = 0;
    /// One normal a position, or empty (particles then leave along the node's forward axis).
    virtual std::span<const glm::vec3> EmissionNormals() const = 0;
};

/// One corner of a camera-facing particle quad, for the renderer.
struct ParticleVertex {
    glm::vec3 position{0.0f};
    glm::vec4 colour{1.0f};
    float u = 0.0f;
    float v = 0.0f;
};

} // namespace Engine
