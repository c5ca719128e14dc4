/*
 * Drives small visual components through their node callbacks: a timed destroy, a scrolling
 * texture, particles drawn back to where they began, and a clip rectangle for particles under a
 * screen element. The components share no state with one another. The particle return runs as a
 * routine started on enable, which reads the live particles, changes their velocities and writes
 * them back once a frame. The clip rectangle works with a dirty flag instead: callbacks and a
 * per-frame comparison raise it, and the next update pushes fresh values to the renderers.
 */
#include "presentation/effects/small_effects.h"

#include "engine/base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr double kHomingStartDelay = 0.05;

} // namespace

void selfDestroy::Awake()
{
    // The delay is read once, here, so changing `delayInSecond` after Awake has no effect.
    Engine::Destroy(Owner(), delayInSecond);
}

void OffsetAssign::Start()
{
    rend = GetNode().GetComponent<Engine::Renderer>();
    if (!rend) {
        SetEnabled(false);
    }
}

void OffsetAssign::Update()
{
    if (!rend) {
        return;
    }
    const std::shared_ptr<Engine::Material> material = rend->OwnMaterial();
    if (material == nullptr) {
        return;
    }
    const auto t = static_cast<float>(Engine::Clock::Main().Time());
    const std::string key = TextureName + "_ST";
    // The entry holds the scale in x and y and the offset in z and w. Only the offset is replaced;
    // a material without the entry gets scale 1, 1.
    const glm::vec4 current = material->Properties().Has(key) ? material->GetVector(key) : glm::vec4(1, 1, 0, 0);
    material->SetTextureScaleOffset(TextureName, {current.x, current.y, t * OffsetX, t * OffsetY});
}

// --- particleHomecoming ---

void particleHomecoming::OnEnable()
{
    m_System = GetNode().GetComponent<Engine::ParticleSystem>();
    if (!m_System) {
        return;
    }
    // Gives `GetParticles` room for as many particles as the system may hold; a negative maximum
    // counts as 0.
    m_Particles.resize(static_cast<std::size_t>(std::max(m_System->maxParticles, 0)));
    StartRoutine(getStartPosition(), "getStartPosition");
}

// Records the start positions after a short wait, waits `homingDelay`, then steers the particles
// each frame until none is alive or the system is gone.
Engine::Routine particleHomecoming::getStartPosition()
{
    co_await Engine::WaitSeconds{kHomingStartDelay};
    if (!m_System) {
        co_return;
    }
    mNumParticlesAlive = m_System->GetParticles(m_Particles);
    startPosition.clear();
    for (int i = 0; i < mNumParticlesAlive; ++i) {
        startPosition.push_back(m_Particles[static_cast<std::size_t>(i)].position);
    }
    co_await Engine::WaitSeconds{homingDelay};
    float t = 0.0f;
    if (!teleport) {
        newPositionVector = GetNode().Position();
    } else if (newPositionTransform) {
        newPositionVector = newPositionTransform->Position();
    }
    // Worked out once, so moving the target or the effect later does not change the shift. Without
    // `teleport` it is zero and each particle heads for its own recorded position.
    const glm::vec3 diff = newPositionVector - GetNode().Position();
    while (m_System) {
        const int alive = m_System->GetParticles(m_Particles);
        if (alive == 0) {
            co_return;
        }
        t += Engine::Clock::Main().DeltaTime();
        // `startPosition` has only as many entries as were alive at the recording, so the smaller
        // count keeps both arrays in range.
        const int count = std::min(mNumParticlesAlive, alive);
        for (int i = 0; i < count; ++i) {
            Engine::Particle& particle = m_Particles[static_cast<std::size_t>(i)];
            const glm::vec3 target = (startPosition[static_cast<std::size_t>(i)] - particle.position + diff) * speed;
            // The pull grows over the first second: at t = 0.25 a quarter of the current velocity
            // is replaced, from t = 1 all of it. With speed 10, a particle 2 units away aims at 20
            // units per second; one 8 units away would get 80 and is cut to a `maxSpeed` of 50.
            glm::vec3 velocity = glm::mix(particle.velocity, target, std::clamp(t, 0.0f, 1.0f));
            const float length = glm::length(velocity);
            if (length > maxSpeed && length > 0.0f) {
                velocity *= maxSpeed / length;
            }
            particle.velocity = velocity;
        }
        // Only the particles recorded at the start are written back; later ones are dropped with the rest.
        m_System->SetParticles(std::span<const Engine::Particle>(m_Particles.data(), static_cast<std::size_t>(count)));
        co_await Engine::NextFrame{};
    }
}

// --- ParticleRectMask ---

Engine::Handle<Engine::RectTransform> ParticleRectMask::rectTransform() const
{
    return GetNode().GetComponent<Engine::RectTransform>();
}

void ParticleRectMask::Awake()
{
    canvsGroup = GetNode().GetComponentInParent<Engine::CanvasGroup>();
    propertyBlock.Clear();
}

void ParticleRectMask::OnParentChanged()
{
    // The new parent chain may hold another group or none, so the cached one is looked up again.
    canvsGroup = GetNode().GetComponentInParent<Engine::CanvasGroup>();
    isDirty = true;
}

void ParticleRectMask::Update()
{
    if (GetNode().Position() != lastWorldPos) {
        isDirty = true;
    }
    // The group's alpha is read each frame in place of a change notice from the canvas.
    if (canvsGroup && canvsGroup->Alpha() != lastAlpha) {
        isDirty = true;
    }
    if (isDirty) {
        SetClipRect();
        isDirty = false;
    }
}

void ParticleRectMask::SetClipRect()
{
    const Engine::Handle<Engine::RectTransform> rect = rectTransform();
    if (!rect) {
        return;
    }
    // Collected anew at each refresh, so renderers added since the last one are included.
    renders = GetNode().GetComponentsInChildren<Engine::ParticleRenderer>(true);
    worldConer = rect->WorldCorners();
    lastWorldPos = GetNode().Position();
    const glm::vec4 clip{worldConer[0].x, worldConer[0].y, worldConer[2].x, worldConer[2].y};
    for (const auto& renderer : renders) {
        // Starts from the renderer's own block, so values already in it are written back along
        // with the clip values.
        propertyBlock = renderer->PropertyBlock();
        propertyBlock.SetVector("_ClipRect", clip);
        propertyBlock.SetFloat("_IsUseClipRect", 1.0f);
        if (canvsGroup) {
            // Remembered for the comparison in `Update`. It starts at -1, which no ordinary alpha
            // equals, so a group's first alpha counts as a change.
            lastAlpha = canvsGroup->Alpha();
            propertyBlock.SetFloat("_CanvasAlpha", lastAlpha);
        }
        renderer->SetPropertyBlock(propertyBlock);
    }
}
