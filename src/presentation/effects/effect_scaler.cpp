/*
 * Turns changes of two public numbers, size and playback speed, into relative factors on the
 * particle systems, trails, clip states and animators in the node's tree. Awake records the
 * starting values; Update compares against them and acts on a difference. A change of world scale
 * under a parent is first folded into particleScale, so both sources of size reach the children by
 * the same path.
 */
#include "presentation/effects/effect_scaler.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/scene/node.h"

#include <algorithm>

void EffectScaler::Awake()
{
    mPrevScale = mOriginScale = particleScale;
    mPrevSpeedScale = playbackSpeedScale;
    mLastParent = GetNode().Parent();
    // Zero means that no world scale has been measured yet; the first Update under a parent then
    // only stores it, as there is nothing to divide by.
    mLastGlobalScale = glm::vec3(0.0f);
    const Engine::Node& node = GetNode();
    for (const auto& system : node.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        mTemplateSpeeds.particles.emplace_back(system, system->simulationSpeed);
    }
    for (const auto& player : node.GetComponentsInChildren<Engine::ClipPlayer>(true)) {
        for (int i = 0; i < player->StateCount(); ++i) {
            mTemplateSpeeds.states.emplace_back(player, player->StateAt(i).name, player->StateAt(i).speed);
        }
    }
    for (const auto& animator : node.GetComponentsInChildren<Engine::Animator>(true)) {
        mTemplateSpeeds.animators.emplace_back(animator, animator->Speed());
    }
}

void EffectScaler::ApplyNodeScale()
{
    // Under a parent the local scale stays at mOriginScale. With particleScale there, each change
    // would alter the world scale, which Update would multiply into particleScale again.
    const float scale = GetNode().Parent() ? mOriginScale : particleScale;
    GetNode().SetLocalScale(glm::vec3(scale));
}

void EffectScaler::ApplySpeed()
{
    playbackSpeedScale = std::max(0.0f, playbackSpeedScale);
    // No factor leads back from a scale of 0, so the speeds then start again from the template's.
    const bool fromTemplate = mPrevSpeedScale <= 0.0f;
    // The ratio works on the current speed, so adjustments made elsewhere survive: from 1 to 2
    // doubles it, from 2 to 0.5 quarters it.
    const float factor = fromTemplate ? playbackSpeedScale : playbackSpeedScale / mPrevSpeedScale;
    for (const auto& [system, speed] : mTemplateSpeeds.particles) {
        if (system && system->IsActiveAndEnabled()) {
            system->simulationSpeed = (fromTemplate ? speed : system->simulationSpeed) * factor;
        }
    }
    for (const auto& [player, name, speed] : mTemplateSpeeds.states) {
        if (!player || !player->IsActiveAndEnabled()) {
            continue;
        }
        if (Engine::ClipPlayerState* state = player->State(name)) {
            state->speed = (fromTemplate ? speed : state->speed) * factor;
        }
    }
    for (const auto& [animator, speed] : mTemplateSpeeds.animators) {
        if (animator && animator->IsActiveAndEnabled()) {
            animator->SetSpeed((fromTemplate ? speed : animator->Speed()) * factor);
        }
    }
    mPrevSpeedScale = playbackSpeedScale;
}

void EffectScaler::ApplyParticleScale()
{
    ApplyNodeScale();
    // The multipliers already hold the previous scale, so only the ratio goes in: 1 to 2 gives 2,
    // then 2 to 3 gives 1.5.
    const float factor = particleScale / mPrevScale;
    const Engine::Node& node = GetNode();
    for (const auto& system : node.GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->startSpeedMultiplier *= factor;
        system->startSizeMultiplier *= factor;
        system->gravityModifierMultiplier *= factor;
        system->colourBySpeedRange *= factor;
        system->sizeBySpeedRange *= factor;
        system->rotationBySpeedRange *= factor;
    }
    for (const auto& trail : node.GetComponentsInChildren<Engine::Trail>()) {
        trail->startWidth *= factor;
        trail->endWidth *= factor;
    }
    mPrevScale = particleScale;
}

void EffectScaler::Update()
{
    Engine::Node& node = GetNode();
    const Engine::Handle<Engine::Node> parent = node.Parent();
    if (parent != mLastParent) {
        mLastParent = parent;
        ApplyNodeScale();
    }
    if (parent) {
        const glm::vec3 global = node.LossyScale();
        if (global != mLastGlobalScale) {
            if (mLastGlobalScale != glm::vec3(0.0f)) {
                // A parent growing from 1 to 2 doubles particleScale, which the last check below
                // applies in the same frame.
                particleScale *= global.x / mLastGlobalScale.x;
            }
            mLastGlobalScale = global;
        }
    }
    if (playbackSpeedScale != mPrevSpeedScale) {
        ApplySpeed();
    }
    // A size of 0 is not applied, because it would become mPrevScale, the divisor of the next
    // factor. The last applied size stays in force until a positive one is asked for.
    if (particleScale != mPrevScale && particleScale > 0.0f) {
        ApplyParticleScale();
    }
}
