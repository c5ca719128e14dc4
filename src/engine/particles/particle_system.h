#pragma once

#include "engine/base/random.h"
#include "engine/particles/particle.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class TypeRegistry;

/// Where new particles are born. The numbers are stored in effect and timeline files.
enum class ParticleShape : std::uint8_t {
    Sphere = 0,
    Hemisphere = 1,
    Cone = 4,
    Box = 5,
    Mesh = 6,
    Circle = 10,
    MeshRenderer = 12,
    SkinnedMeshRenderer = 13,
};

/// Whether live particles move with the system's node or stay where they were born.
enum class ParticleSpace : std::uint8_t { Local, World };

/// A value picked between two ends for each new particle (equal ends for a constant).
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// A burst of particles at a time of each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// Emits, moves and ages particles on the CPU, stepped by game time in the frame's animation phase while playing. One
/// seed and one sequence of steps give the same particles. Drawing reads `BuildBillboards`.
class ParticleSystem : public Component {
public:
    static constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};

    // Main settings.
    float duration = 5.0f; ///< seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float simulationSpeed = 1.0f;
    ParticleRange startLifetime{5.0f, 5.0f};
    ParticleRange startSpeed{5.0f, 5.0f};
    float startSpeedMultiplier = 1.0f;
    ParticleRange startSize{1.0f, 1.0f};
    float startSizeMultiplier = 1.0f;
    /// Per-axis start size (multiplied by the start size and its multiplier).
    glm::vec3 startSize3D{1.0f};
    ParticleRange startRotation{0.0f, 0.0f};
    glm::vec4 startColour{1.0f};
    float gravityModifierMultiplier = 0.0f;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    glm::vec3 shapePosition{0.0f};
    /// Euler degrees turning the shape (and the directions it gives) about its position.
    glm::vec3 shapeRotation{0.0f};
    glm::vec3 shapeScale{1.0f};
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f; ///< cone half-angle in degrees
    /// The node whose `ParticleEmitterSurface` the mesh shapes emit from.
    Handle<Node> shapeSurface;

    // Noise: a smooth field that pushes particles about.
    bool noiseEnabled = false;
    float noiseStrength = 1.0f;
    float noiseFrequency = 0.5f;

    // By-speed modules: the particle's speed between the range's ends picks between their low and high values.
    bool colourBySpeedEnabled = false;
    glm::vec2 colourBySpeedRange{0.0f, 1.0f};
    glm::vec4 colourBySpeedLow{1.0f};
    glm::vec4 colourBySpeedHigh{1.0f};
    bool sizeBySpeedEnabled = false;
    glm::vec2 sizeBySpeedRange{0.0f, 1.0f};
    float sizeBySpeedLow = 1.0f;
    float sizeBySpeedHigh = 1.0f;
    bool rotationBySpeedEnabled = false;
    glm::vec2 rotationBySpeedRange{0.0f, 1.0f};
    float rotationBySpeedLow = 0.0f; ///< degrees a second
    float rotationBySpeedHigh = 0.0f;

    /// The seed of the next restart; setting it turns the automatic seed off.
    std::uint32_t RandomSeed() const { return mSeed; }

    void SetRandomSeed(std::uint32_t seed);

    bool useAutoRandomSeed = true;

    /// Starts (from the beginning when stopped) or resumes, with the systems below when `withChildren`.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);

    /// Moves the simulation `seconds` forward (from a fresh start with `restart`), in fixed steps of the clock's
    /// fixed time or in one step, and leaves it paused, as a scrubbing timeline wants.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    /// Emits `count` particles now (no more than `maxParticles` live).
    void Emit(int count);

    /// Advances by `seconds` of game time times the simulation speed (what the frame does while playing).
    void Step(float seconds);

    bool IsPlaying() const { return mState == State::Playing; }

    bool IsPaused() const { return mState == State::Paused; }

    bool IsStopped() const { return mState == State::Stopped; }

    /// Emitting or with live particles; with `withChildren` any system below counts too.
    bool IsAlive(bool withChildren = true) const;

    /// Seconds into the current emission cycle.
    float Time() const { return mTime; }

    int ParticleCount() const { return static_cast<int>(mParticles.size()); }

    /// The live particles, valid until the next step.
    std::span<const Particle> Particles() const { return mParticles; }

    /// Copies up to `out.size()` live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles with the first `count` of `particles`; one with no lifetime left dies.
    void SetParticles(std::span<const Particle> particles);

    /// Four corners a particle (lower left, lower right, upper right, upper left) in world space, facing along
    /// `right` and `up`.
    void BuildBillboards(const glm::vec3& right, const glm::vec3& up, std::vector<ParticleVertex>& out) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    template <typename Visit>
    void ForEachSystem(bool withChildren, Visit&& visit);
    void Restart();
    void EmitOne(const glm::mat4& toSpace);
    void Birth(Particle& particle, const glm::mat4& toSpace);
    void Advance(float seconds);
    void Age(float seconds);
    glm::vec3 Noise(const glm::vec3& position) const;
    float SpeedFraction(const Particle& particle, const glm::vec2& range) const;

    std::vector<Particle> mParticles;
    Random mRandom{1u};
    std::uint32_t mSeed = 0;
    State mState = State::Stopped;
    bool mEmitting = false;
    bool mNeedsRestart = false;
    bool mListed = false;
    float mTime = 0.0f;
    float mNoiseTime = 0.0f;
    float mEmissionDebt = 0.0f;
};

/// Registers the particle system, its renderer and trails (after the render types, which it builds on).
void RegisterParticleTypes(TypeRegistry& types);

} // namespace Engine
