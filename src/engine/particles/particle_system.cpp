/*
 * Simulates particles on the CPU and turns them into quad corners for drawing. Enabled systems sit
 * in one shared list that `StepAll` walks in the animation phase; `Step` passes scaled time to
 * `Advance`, which runs a pending restart, ages the live particles and then emits new ones from
 * bursts and the rate. `Simulate` reaches the same `Advance` without the frame. Choices made at
 * birth come from the system's own generator, so the order of draws in `Birth` is part of what a
 * seed reproduces. The registration at the end exposes the settings by name.
 */
#include "engine/particles/particle_system.h"

#include "engine/animation/frame_system.h"
#include "engine/base/type_registry.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/trail.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Emission over one long variable step is capped, so that a scrub never births more than the system can hold.
constexpr int MaxBirthsPerStep = 100000;

// Holds raw pointers and owns none of them: `OnEnable` adds an entry and `OnDisable` blanks it, so
// a system must pass through `OnDisable` before it goes away.
std::vector<ParticleSystem*>& Running()
{
    static std::vector<ParticleSystem*> running;
    return running;
}

FrameSystemSlot& Slot()
{
    static FrameSystemSlot slot(FramePhase::Animation, "particles");
    return slot;
}

void StepAll()
{
    auto& running = Running();
    const float seconds = World::Instance().GetClock().DeltaTime();
    // The loop goes by index because a system enabled during a step is appended here and may
    // reallocate the vector, which would invalidate iterators. Such a system is still reached in
    // the same pass.
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (ParticleSystem* system = running[i]; system != nullptr && system->IsActiveAndEnabled()) {
            system->Step(seconds);
        }
    }
    // Blanked entries are removed after the walk, since erasing during it would shift the rest and
    // skip a system.
    std::erase(running, nullptr);
}

// Equal ends draw no random number, so turning a constant into a range shifts the later picks for
// the same seed.
float Pick(Random& random, const ParticleRange& range)
{
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

// Draws points in a cube until one falls inside the unit ball, which makes all directions equally
// likely; normalising every cube point would favour the corners. Near-zero vectors are refused
// because dividing by their length is unstable. The number of draws used therefore varies.
glm::vec3 RandomDirection(Random& random)
{
    for (;;) {
        const glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        const float length2 = glm::dot(v, v);
        if (length2 > 1e-6f && length2 <= 1.0f) {
            return v / std::sqrt(length2);
        }
    }
}

// Rejection again: (0.9, 0.9) has squared length 1.62 and is drawn anew, (0.6, 0.6) has 0.72 and
// is kept. The result is uniform over the disc's area.
glm::vec2 RandomInDisc(Random& random)
{
    for (;;) {
        const glm::vec2 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) {
            return v;
        }
    }
}

// Tries a cast on each component, so any component that also implements the surface type counts;
// the first in component order wins.
const ParticleEmitterSurface* SurfaceOf(const Node& node)
{
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (const auto* surface = dynamic_cast<const ParticleEmitterSurface*>(node.ComponentAt(i).Get())) {
            return surface;
        }
    }
    return nullptr;
}

/// The mesh that the node's mesh or skinned mesh renderer draws, or null.
std::shared_ptr<Mesh> DrawnMeshOf(const Node& node)
{
    // A plain mesh renderer takes precedence, even when the mesh it returns is null.
    if (const Handle<MeshRenderer> renderer = node.GetComponent<MeshRenderer>()) {
        return renderer->DrawnMesh();
    }
    if (const Handle<SkinnedMeshRenderer> renderer = node.GetComponent<SkinnedMeshRenderer>()) {
        return renderer->DrawnMesh();
    }
    return nullptr;
}

/// Where vertex `index` of a skinned mesh stands in the current pose, in the renderer's space, with its normal.
void BendByPose(const SkinnedMeshRenderer& renderer, const Mesh& mesh, std::size_t index, glm::vec3& position,
                glm::vec3& normal)
{
    // A vertex without joint data, or a renderer without bones, keeps its unbent position and
    // normal.
    if (index >= mesh.joints.size() || index >= mesh.weights.size() || renderer.bones.empty()) {
        return;
    }
    // The bones stand in world space. This brings the result back to the renderer's space, because
    // `Birth` later applies the node's own matrix to it.
    const glm::mat4 toRenderer = renderer.GetNode().WorldToLocal();
    glm::mat4 bend(0.0f);
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const std::size_t joint = mesh.joints[index][k];
        const float weight = mesh.weights[index][k];
        const Node* bone = joint < renderer.bones.size() ? renderer.bones[joint].Get() : nullptr;
        if (weight <= 0.0f || bone == nullptr || joint >= mesh.bindPoses.size()) {
            continue;
        }
        bend += weight * (toRenderer * bone->LocalToWorld() * mesh.bindPoses[joint]);
        total += weight;
    }
    // With no usable influence `bend` is still all zeros and would collapse the vertex to the
    // origin.
    if (total <= 0.0f) {
        return;
    }
    // Dividing by the weight actually used makes up for skipped influences: with weights 0.5 and
    // 0.25 left, the total is 0.75, and without the division the point would be pulled towards the
    // origin.
    bend /= total;
    position = glm::vec3(bend * glm::vec4(position, 1.0f));
    const glm::vec3 bent = glm::vec3(bend * glm::vec4(normal, 0.0f));
    normal = glm::dot(bent, bent) > 1e-12f ? glm::normalize(bent) : normal;
}

/// A random vertex of the mesh the node draws, in the node's space and bent by the current pose when skinned, with
/// its normal; false when the node draws no mesh with vertices.
bool PickDrawnPoint(const Node& node, Random& random, glm::vec3& position, glm::vec3& normal)
{
    const std::shared_ptr<Mesh> mesh = DrawnMeshOf(node);
    if (mesh == nullptr || mesh->positions.empty()) {
        return false;
    }
    // The pick indexes `positions` directly, so it must stay below the vertex count. `normals` may
    // be shorter, and then +Z stands in.
    const auto index = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(mesh->positions.size())));
    position = mesh->positions[index];
    normal = index < mesh->normals.size() ? mesh->normals[index] : glm::vec3(0.0f, 0.0f, 1.0f);
    if (const Handle<SkinnedMeshRenderer> skinned = node.GetComponent<SkinnedMeshRenderer>()) {
        BendByPose(*skinned, *mesh, index, position, normal);
    }
    return true;
}

} // namespace

// Stores the seed without touching the generator, which is reseeded in `Restart`; a running effect
// keeps its current sequence until then.
void ParticleSystem::SetRandomSeed(std::uint32_t seed)
{
    mSeed = seed;
    useAutoRandomSeed = false;
}

template <typename Visit>
void ParticleSystem::ForEachSystem(bool withChildren, Visit&& visit)
{
    if (!withChildren) {
        visit(*this);
        return;
    }
    for (const auto& system : GetNode().GetComponentsInChildren<ParticleSystem>(true)) {
        if (ParticleSystem* live = system.Get()) {
            visit(*live);
        }
    }
}

void ParticleSystem::Awake()
{
    // The restart waits for the first step, so that a seed set right after the component is added still counts.
    if (playOnAwake) {
        mNeedsRestart = true;
        mState = State::Playing;
    }
}

void ParticleSystem::OnEnable()
{
    // A system that plays by itself plays again from its start each time its node is shown, as a pooled effect is.
    if (playOnAwake) {
        mNeedsRestart = true;
        mState = State::Playing;
    }
    // The flag keeps a system to one entry, as a second would step it twice a frame.
    if (!mListed) {
        Running().push_back(this);
        mListed = true;
    }
    Slot().Ensure(StepAll);
}

void ParticleSystem::OnDisable()
{
    // The entry is blanked and not erased because this can run inside `StepAll`, where the
    // positions of the other entries must not move.
    if (mListed) {
        std::replace(Running().begin(), Running().end(), static_cast<ParticleSystem*>(this),
                     static_cast<ParticleSystem*>(nullptr));
        mListed = false;
    }
}

void ParticleSystem::OnDestroy()
{
    // `mListed` makes this do nothing when the system has already been unlisted.
    OnDisable();
}

// Puts the system at time zero with no particles and emission on, but leaves `mState` to the
// caller. An automatic seed is written to `mSeed`, so `RandomSeed` then reports the one in use.
void ParticleSystem::Restart()
{
    if (useAutoRandomSeed) {
        mSeed = static_cast<std::uint32_t>(Random::Main().NextBits());
    }
    mRandom.Reseed(mSeed);
    mNeedsRestart = false;
    mParticles.clear();
    mTime = 0.0f;
    mNoiseTime = 0.0f;
    mEmissionDebt = 0.0f;
    mEmitting = true;
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // A paused system keeps its particles and time and just changes state; a stopped one, or
        // one whose restart is still pending, begins anew.
        if (system.mState == State::Stopped || system.mNeedsRestart) {
            system.Restart();
        }
        system.mState = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (system.mState == State::Playing) {
            system.mState = State::Paused;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    ForEachSystem(withChildren, [clear](ParticleSystem& system) {
        system.mEmitting = false;
        if (clear) {
            system.mParticles.clear();
        }
        // While particles remain the state is left alone, so a playing system goes on being
        // stepped until `Advance` finds the list empty and marks it stopped.
        if (system.mParticles.empty()) {
            system.mState = State::Stopped;
        }
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.mParticles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep)
{
    const float fixedStep = World::Instance().GetClock().FixedDeltaTime();
    ForEachSystem(withChildren, [&](ParticleSystem& system) {
        if (restart || system.mState == State::Stopped) {
            system.Restart();
            // A restarted system is paused at its start, so that the next simulation goes on from where this ends.
            system.mState = State::Paused;
        }
        // Negative time counts as zero; 0.05 s at speed 2 becomes 0.1 s of simulation.
        float left = std::max(0.0f, seconds) * system.simulationSpeed;
        if (fixedTimeStep && fixedStep > 0.0f) {
            // The last step takes what remains: 0.05 s with a fixed step of 0.02 s runs as 0.02,
            // 0.02 and 0.01. Step size affects the motion, so one long step ends in different
            // positions.
            while (left > 0.0f) {
                const float step = std::min(left, fixedStep);
                system.Advance(step);
                left -= step;
            }
        } else {
            system.Advance(left);
        }
        // An effect that ran out during `Advance` stays stopped; any other is held paused, so the
        // frame does not move it on.
        if (system.mState != State::Stopped) {
            system.mState = State::Paused;
        }
    });
}

void ParticleSystem::Step(float seconds)
{
    if (mState == State::Playing) {
        Advance(seconds * simulationSpeed);
    }
}

void ParticleSystem::Emit(int count)
{
    // A restart clears the particles, so a pending one must run before these births; otherwise the
    // next step would wipe them out.
    if (mNeedsRestart) {
        Restart();
    }
    // World-space particles are born through the node's current matrix, local ones stay in node
    // space, hence the identity.
    const glm::mat4 toSpace = simulationSpace == ParticleSpace::World ? GetNode().LocalToWorld() : glm::mat4(1.0f);
    for (int i = 0; i < count; ++i) {
        EmitOne(toSpace);
    }
}

void ParticleSystem::EmitOne(const glm::mat4& toSpace)
{
    // At the cap the birth is dropped before any random number is drawn, so `maxParticles` also
    // influences the sequence that follows.
    if (static_cast<int>(mParticles.size()) >= maxParticles) {
        return;
    }
    Particle particle;
    Birth(particle, toSpace);
    mParticles.push_back(particle);
}

void ParticleSystem::Birth(Particle& particle, const glm::mat4& toSpace)
{
    // The floor gives every newborn some life, even when the range reaches zero or below.
    particle.startLifetime = std::max(1e-4f, Pick(mRandom, startLifetime));
    particle.remainingLifetime = particle.startLifetime;
    const float speed = Pick(mRandom, startSpeed) * startSpeedMultiplier;
    particle.startSize = Pick(mRandom, startSize) * startSizeMultiplier * startSize3D;
    particle.rotation = Pick(mRandom, startRotation);
    particle.startColour = startColour;
    particle.randomSeed = static_cast<std::uint32_t>(mRandom.NextBits());

    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    bool inWorld = false;
    ParticleShape from = shape;
    if (from == ParticleShape::Mesh || from == ParticleShape::MeshRenderer ||
        from == ParticleShape::SkinnedMeshRenderer) {
        // Without a set surface node the system's own node is searched. Points offered by a
        // `ParticleEmitterSurface` come first, and the drawn mesh is the fallback.
        const Node* surfaceNode = shapeSurface ? shapeSurface.Get() : &GetNode();
        const ParticleEmitterSurface* surface = SurfaceOf(*surfaceNode);
        const auto points = surface != nullptr ? surface->EmissionPositions() : std::span<const glm::vec3>{};
        glm::vec3 point(0.0f);
        glm::vec3 normal(0.0f, 0.0f, 1.0f);
        bool found = false;
        if (!points.empty()) {
            const auto index = static_cast<std::size_t>(mRandom.Range(0, static_cast<std::int32_t>(points.size())));
            const auto normals = surface->EmissionNormals();
            point = points[index];
            normal = index < normals.size() ? normals[index] : normal;
            found = true;
        } else {
            found = PickDrawnPoint(*surfaceNode, mRandom, point, normal);
        }
        if (!found) {
            // A mesh shape without a mesh emits from a circle instead.
            from = ParticleShape::Circle;
        } else {
            // The point and normal are in the surface node's space, which may differ from the
            // system's, so they go to world space here. `inWorld` then keeps the shape's offset,
            // turn and scale from being applied to them.
            const glm::mat4& surfaceToWorld = surfaceNode->LocalToWorld();
            position = glm::vec3(surfaceToWorld * glm::vec4(point, 1.0f));
            direction = glm::normalize(glm::vec3(surfaceToWorld * glm::vec4(normal, 0.0f)));
            inWorld = true;
        }
    }
    switch (from) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
        direction = RandomDirection(mRandom);
        // Mirroring the lower half upwards keeps the directions even without drawing again.
        if (from == ParticleShape::Hemisphere && direction.z < 0.0f) {
            direction.z = -direction.z;
        }
        // The cube root spreads births evenly through the volume: a draw of 0.125 gives half the
        // radius, and a ball of half the radius holds one eighth of the volume. Using the draw
        // directly would crowd the centre.
        position = direction * shapeRadius * std::cbrt(mRandom.Value());
        break;
    }
    case ParticleShape::Cone: {
        const glm::vec2 disc = RandomInDisc(mRandom);
        // The clamp keeps the tangent finite and positive, as it grows without bound towards 90
        // degrees.
        const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        position = glm::vec3(disc * shapeRadius, 0.0f);
        // The same disc point sets position and lean, so particles at the centre go straight along
        // +Z and those at the rim lean the most. At 45 degrees the spread is 1, and disc point (1,
        // 0) gives (0.707, 0, 0.707).
        direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
    }
    case ParticleShape::Box:
        // A unit cube about the origin, sized later by `shapeScale`; the direction stays +Z.
        position = glm::vec3(mRandom.Range(-0.5f, 0.5f), mRandom.Range(-0.5f, 0.5f), mRandom.Range(-0.5f, 0.5f));
        break;
    case ParticleShape::Circle: {
        const glm::vec2 disc = RandomInDisc(mRandom);
        position = glm::vec3(disc * shapeRadius, 0.0f);
        const float length = glm::length(disc);
        // Particles leave outwards in the plane of the circle. The exact centre has no outward
        // direction, so +X is used there.
        direction = length > 1e-6f ? glm::vec3(disc / length, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        break;
    }
    case ParticleShape::Mesh:
    case ParticleShape::MeshRenderer:
    case ParticleShape::SkinnedMeshRenderer:
        break;
    }
    // The shape is scaled, turned, offset and then taken into simulation space. Directions skip
    // `shapeScale` and the offset, and the final normalising removes the node's scale, so `speed`
    // alone sets how fast a particle starts.
    if (!inWorld) {
        const glm::quat turn = EulerToQuaternion(shapeRotation);
        position = shapePosition + turn * (position * shapeScale);
        direction = turn * direction;
        position = glm::vec3(toSpace * glm::vec4(position, 1.0f));
        direction = glm::normalize(glm::vec3(toSpace * glm::vec4(direction, 0.0f)));
    } else if (simulationSpace == ParticleSpace::Local) {
        // Surface points are already in world space, so a world simulation uses them as they are,
        // while a local one needs them brought into this node's space.
        const glm::mat4 worldToLocal = GetNode().WorldToLocal();
        position = glm::vec3(worldToLocal * glm::vec4(position, 1.0f));
        direction = glm::normalize(glm::vec3(worldToLocal * glm::vec4(direction, 0.0f)));
    }
    particle.position = position;
    particle.velocity = direction * speed;
}

// Each axis lies between -1 and 1 and is built from the other two coordinates with its own
// factors, so the axes do not swing in step. It draws no random numbers and so leaves the seeded
// sequence alone.
glm::vec3 ParticleSystem::Noise(const glm::vec3& position) const
{
    // A smooth, repeatable field: three crossed waves that drift with the system's time.
    const glm::vec3 p = position * noiseFrequency;
    const float t = mNoiseTime;
    return glm::vec3(std::sin(1.7f * p.y + 2.3f * p.z + t), std::sin(1.3f * p.z + 2.9f * p.x + 1.1f * t),
                     std::sin(2.1f * p.x + 1.9f * p.y + 0.7f * t));
}

float ParticleSystem::SpeedFraction(const Particle& particle, const glm::vec2& range) const
{
    const float speed = glm::length(particle.velocity);
    const float span = range.y - range.x;
    // With range (2, 6) a speed of 3 gives 0.25. An empty range acts as a switch, which avoids
    // dividing by zero: with (2, 2) the result is 1 from speed 2 upwards and 0 below.
    return span > 0.0f ? std::clamp((speed - range.x) / span, 0.0f, 1.0f) : (speed >= range.y ? 1.0f : 0.0f);
}

void ParticleSystem::Age(float seconds)
{
    glm::vec3 gravity = Gravity * gravityModifierMultiplier;
    if (simulationSpace == ParticleSpace::Local && gravityModifierMultiplier != 0.0f) {
        // Particle velocities are in node space here, so gravity is turned into it to keep pulling
        // down in the world; the zero `w` leaves the node's position out.
        gravity = glm::vec3(GetNode().WorldToLocal() * glm::vec4(gravity, 0.0f));
    }
    const glm::vec3 pull = gravity * seconds;
    std::size_t i = 0;
    while (i < mParticles.size()) {
        Particle& p = mParticles[i];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f) {
            // Order among particles does not matter to drawing; a swap keeps the removal cheap.
            p = mParticles.back();
            mParticles.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // aged yet.
            continue;
        }
        p.velocity += pull;
        if (noiseEnabled) {
            p.velocity += Noise(p.position) * (noiseStrength * seconds);
        }
        // Uses the velocity already changed by gravity and noise in this step, so swapping the two
        // updates would alter the paths of existing effects.
        p.position += p.velocity * seconds;
        float spin = p.angularVelocity;
        if (rotationBySpeedEnabled) {
            const float f = SpeedFraction(p, rotationBySpeedRange);
            spin += rotationBySpeedLow + (rotationBySpeedHigh - rotationBySpeedLow) * f;
        }
        p.rotation += spin * seconds;
        ++i;
    }
    // Moved on after the loop, so all particles in a step see the noise field at the same moment.
    mNoiseTime += seconds;
}

void ParticleSystem::Advance(float seconds)
{
    // Done before the test for zero time, so a step of no length still carries out a pending
    // restart.
    if (mNeedsRestart) {
        Restart();
    }
    if (seconds <= 0.0f || Owner() == nullptr) {
        return;
    }
    // Ageing comes before emission, so particles born in this step keep their birth position and
    // full lifetime until the next one.
    Age(seconds);
    if (mEmitting && duration > 0.0f) {
        const glm::mat4 toSpace = simulationSpace == ParticleSpace::World ? GetNode().LocalToWorld() : glm::mat4(1.0f);
        const float start = mTime;
        const float end = mTime + seconds;
        // A looping system emits through the whole step, a single-cycle one no further than
        // `duration`.
        const float emitEnd = loop ? end : std::min(end, duration);
        int births = 0;
        for (const ParticleBurst& burst : bursts) {
            // Each cycle the step touches: the burst fires when its time lies in [start, end).
            for (float cycle = std::floor(start / duration) * duration; cycle < emitEnd; cycle += duration) {
                // With `duration` 2 and a step from 1.9 to 2.1, a burst at time 0 gives 0 in the
                // first cycle, which is past, and 2 in the next, which fires. The half-open range
                // keeps a burst on the border of two steps from firing in both.
                const float at = cycle + burst.time;
                if (at >= start && at < emitEnd && (loop || cycle == 0.0f)) {
                    for (int n = 0; n < burst.count && births < MaxBirthsPerStep; ++n, ++births) {
                        EmitOne(toSpace);
                    }
                }
            }
        }
        // Fractions of a particle carry over between steps: a rate of 10 over 0.25 s adds 2.5, so
        // two are born and 0.5 waits. Without the carry, short steps at a low rate would emit
        // nothing.
        mEmissionDebt += rateOverTime * std::max(0.0f, emitEnd - start);
        while (mEmissionDebt >= 1.0f && births < MaxBirthsPerStep) {
            EmitOne(toSpace);
            mEmissionDebt -= 1.0f;
            ++births;
        }
        // When the birth limit ends the loop early, the backlog is cut to one particle, so it does
        // not pour out over later steps.
        mEmissionDebt = std::min(mEmissionDebt, 1.0f);
        if (loop) {
            // Keeps the part of the step past the cycle's end: 2.1 with a duration of 2 goes on
            // from 0.1.
            mTime = std::fmod(end, duration);
        } else if (end >= duration) {
            mTime = duration;
            mEmitting = false;
        } else {
            mTime = end;
        }
    }
    // Tested after emission, so a system whose last particles died in this step but which still
    // gave birth stays alive.
    if (!mEmitting && mParticles.empty()) {
        mState = State::Stopped;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    // The state is checked too because `mEmitting` can still be set on a stopped system; a paused
    // emitter counts as alive.
    if (mEmitting && mState != State::Stopped) {
        return true;
    }
    if (!mParticles.empty()) {
        return true;
    }
    if (!withChildren || Owner() == nullptr) {
        return false;
    }
    for (const auto& system : GetNode().GetComponentsInChildren<ParticleSystem>(true)) {
        // The search can return this system itself, which was tested above. The others are asked
        // about themselves alone, since the search already covers the levels below them.
        if (system.Get() != this && system->IsAlive(false)) {
            return true;
        }
    }
    return false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const
{
    // The order copied is the storage order, which changes as particles die, so an index does not
    // identify a particle from one step to the next.
    const std::size_t count = std::min(out.size(), mParticles.size());
    std::copy_n(mParticles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    // The old list is emptied before the input is read, so the input must be a separate buffer and
    // not the span from `Particles`.
    mParticles.clear();
    for (const Particle& particle : particles) {
        if (particle.remainingLifetime > 0.0f && static_cast<int>(mParticles.size()) < maxParticles) {
            mParticles.push_back(particle);
        }
    }
}

void ParticleSystem::BuildBillboards(const glm::vec3& right, const glm::vec3& up,
                                     std::vector<ParticleVertex>& out) const
{
    // Cleared even when there is no owner, so the caller never draws corners from an earlier call.
    out.clear();
    if (Owner() == nullptr) {
        return;
    }
    const bool local = simulationSpace == ParticleSpace::Local;
    const glm::mat4 toWorld = local ? GetNode().LocalToWorld() : glm::mat4(1.0f);
    out.reserve(mParticles.size() * 4);
    for (const Particle& p : mParticles) {
        float size = 1.0f;
        if (sizeBySpeedEnabled) {
            size = sizeBySpeedLow + (sizeBySpeedHigh - sizeBySpeedLow) * SpeedFraction(p, sizeBySpeedRange);
        }
        glm::vec4 colour = p.startColour;
        if (colourBySpeedEnabled) {
            const float f = SpeedFraction(p, colourBySpeedRange);
            colour *= colourBySpeedLow + (colourBySpeedHigh - colourBySpeedLow) * f;
        }
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const float angle = glm::radians(p.rotation);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Both half axes turn by the same angle and so stay at right angles: at 90 degrees the
        // quad's right side points along `up` and its top along minus `right`. The factor 0.5 is
        // there because the corners lie half a size either side of the centre.
        const glm::vec3 halfRight = (right * c + up * s) * (p.startSize.x * size * 0.5f);
        const glm::vec3 halfUp = (up * c - right * s) * (p.startSize.y * size * 0.5f);
        // The index pattern in `ParticleRenderer::Rebuild` depends on exactly four corners a
        // particle, in this order round the quad.
        out.push_back({centre - halfRight - halfUp, colour, 0.0f, 0.0f});
        out.push_back({centre + halfRight - halfUp, colour, 1.0f, 0.0f});
        out.push_back({centre + halfRight + halfUp, colour, 1.0f, 1.0f});
        out.push_back({centre - halfRight + halfUp, colour, 0.0f, 1.0f});
    }
}

} // namespace Engine

namespace Engine {

// The strings are the names under which types and fields are registered, separate from the C++
// identifiers, so renaming a member here does not change its registered name.
void RegisterParticleTypes(TypeRegistry& types)
{
    types.AddEnum<ParticleShape>("ParticleShape")
        .Value("Sphere", ParticleShape::Sphere)
        .Value("Hemisphere", ParticleShape::Hemisphere)
        .Value("Cone", ParticleShape::Cone)
        .Value("Box", ParticleShape::Box)
        .Value("Mesh", ParticleShape::Mesh)
        .Value("Circle", ParticleShape::Circle)
        .Value("MeshRenderer", ParticleShape::MeshRenderer)
        .Value("SkinnedMeshRenderer", ParticleShape::SkinnedMeshRenderer);
    types.AddEnum<ParticleSpace>("ParticleSpace")
        .Value("Local", ParticleSpace::Local)
        .Value("World", ParticleSpace::World);
    types.Add<ParticleRange>("ParticleRange").Field("min", &ParticleRange::min).Field("max", &ParticleRange::max);
    types.Add<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    // `randomSeed` goes through its accessors and not a plain field, so setting it also turns
    // `useAutoRandomSeed` off, as a direct call does.
    types.Add<ParticleSystem, Component>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMultiplier", &ParticleSystem::startSpeedMultiplier)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMultiplier", &ParticleSystem::startSizeMultiplier)
        .Field("startSize3D", &ParticleSystem::startSize3D)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColour", &ParticleSystem::startColour)
        .Field("gravityModifierMultiplier", &ParticleSystem::gravityModifierMultiplier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapePosition", &ParticleSystem::shapePosition)
        .Field("shapeRotation", &ParticleSystem::shapeRotation)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeSurface", &ParticleSystem::shapeSurface)
        .Field("noiseEnabled", &ParticleSystem::noiseEnabled)
        .Field("noiseStrength", &ParticleSystem::noiseStrength)
        .Field("noiseFrequency", &ParticleSystem::noiseFrequency)
        .Field("colourBySpeedEnabled", &ParticleSystem::colourBySpeedEnabled)
        .Field("colourBySpeedRange", &ParticleSystem::colourBySpeedRange)
        .Field("colourBySpeedLow", &ParticleSystem::colourBySpeedLow)
        .Field("colourBySpeedHigh", &ParticleSystem::colourBySpeedHigh)
        .Field("sizeBySpeedEnabled", &ParticleSystem::sizeBySpeedEnabled)
        .Field("sizeBySpeedRange", &ParticleSystem::sizeBySpeedRange)
        .Field("sizeBySpeedLow", &ParticleSystem::sizeBySpeedLow)
        .Field("sizeBySpeedHigh", &ParticleSystem::sizeBySpeedHigh)
        .Field("rotationBySpeedEnabled", &ParticleSystem::rotationBySpeedEnabled)
        .Field("rotationBySpeedRange", &ParticleSystem::rotationBySpeedRange)
        .Field("rotationBySpeedLow", &ParticleSystem::rotationBySpeedLow)
        .Field("rotationBySpeedHigh", &ParticleSystem::rotationBySpeedHigh)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Property("randomSeed", &ParticleSystem::RandomSeed, &ParticleSystem::SetRandomSeed);
    types.Add<ParticleRenderer, Renderer>("ParticleRenderer");
    RegisterTrailTypes(types);
}

} // namespace Engine
