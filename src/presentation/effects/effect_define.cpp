/*
 * Wraps an effect instance so that it can be sped up, scaled, attached and reused through the
 * pool. CreateEffectDefine records the template's values once; SetSpeed and SetScale then multiply
 * the live values, and Recycled writes the recorded ones back. Because the changes are relative,
 * play_speed has to match the factor already applied, and the records must be taken before the
 * first change. Update holds a fixed height or rotation and counts down the automatic end, which,
 * like DoOnDestroy without a controller, leads to ReturnToPool.
 */
#include "presentation/effects/effect_define.h"

#include "assets/asset_manager.h"
#include "core/time/jtime.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "presentation/effects/vfx_controller.h"

#include <algorithm>

namespace {

// Keeps SetSpeed's divisor above zero: at speed 0 the live values would become 0, and no later
// factor could bring them back.
constexpr float kMinimumSpeed = 0.01f;

} // namespace

// A component already on the node is reused, with owner and controller set anew. `lifeTime` goes
// to the controller alone and does not start the countdown in Update.
Engine::Handle<EffectDefine> EffectDefine::CreateEffectDefine(std::weak_ptr<BaseActor> owner,
                                                              Engine::Handle<Engine::Node> node, float lifeTime)
{
    if (!node) {
        return {};
    }
    Engine::Handle<EffectDefine> effect = node->GetComponent<EffectDefine>();
    if (!effect) {
        effect = node->AddComponent<EffectDefine>();
    }
    effect->Record();
    effect->owner = std::move(owner);
    effect->three_section_controller = VFXController::AddVFXController(node, lifeTime);
    return effect;
}

void EffectDefine::Record()
{
    // A reused instance must not be recorded again: the lists would gain duplicates, and each
    // factor would then apply twice.
    if (mRecorded) {
        return;
    }
    mRecorded = true;
    InitParticlySystem();
    InitAnimation();
    InitTrailRenderers();
}

void EffectDefine::InitParticlySystem()
{
    for (const auto& system : GetNode().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        mParticles.push_back({.system = system,
                              .OldStartSize = system->startSizeMultiplier,
                              .OldStartSize3D = system->startSize3D,
                              .OldStartSpeed = system->startSpeedMultiplier,
                              .OldGravityModifier = system->gravityModifierMultiplier,
                              .OldColorBySpeedRange = system->colourBySpeedRange,
                              .OldSizeBySpeedRange = system->sizeBySpeedRange,
                              .OldRotationBySpeedRange = system->rotationBySpeedRange,
                              .OldPlaybackSpeed = system->simulationSpeed});
    }
}

void EffectDefine::InitAnimation()
{
    for (const auto& player : GetNode().GetComponentsInChildren<Engine::ClipPlayer>()) {
        for (int i = 0; i < player->StateCount(); ++i) {
            const Engine::ClipPlayerState& state = player->StateAt(i);
            mAnimationStates.push_back({.player = player, .state = state.name, .OldAnimationStateSpeed = state.speed});
        }
    }
    for (const auto& animator : GetNode().GetComponentsInChildren<Engine::Animator>()) {
        mAnimators.push_back({.animator = animator, .OldAnimatorSpeed = animator->Speed()});
    }
}

void EffectDefine::InitTrailRenderers()
{
    for (const auto& trail : GetNode().GetComponentsInChildren<Engine::Trail>()) {
        mTrails.push_back({.trail = trail, .OldStartWidth = trail->startWidth, .OldEndWidth = trail->endWidth});
    }
}

void EffectDefine::SetSpeed(float speed)
{
    speed = std::max(speed, kMinimumSpeed);
    // Only the change since the last call is applied. With a simulation speed of 1.5, SetSpeed(2)
    // multiplies by 2 and gives 3; SetSpeed(0.5) then multiplies by 0.5 / 2 = 0.25 and gives 0.75,
    // half the template's 1.5.
    const float factor = speed / play_speed;
    SpeedParticleSystems(factor);
    SpeedAnimationSystems(factor);
    SpeedAnimatorSystems(factor);
    play_speed = speed;
}

void EffectDefine::SetPlayEndSpeed(float speed)
{
    play_end_speed = speed;
}

void EffectDefine::SpeedParticleSystems(float factor)
{
    for (const ParticleRecord& record : mParticles) {
        if (record.system) {
            record.system->simulationSpeed *= factor;
        }
    }
}

void EffectDefine::SpeedAnimationSystems(float factor)
{
    for (const AnimationStateRecord& record : mAnimationStates) {
        if (!record.player) {
            continue;
        }
        if (Engine::ClipPlayerState* state = record.player->State(record.state)) {
            state->speed *= factor;
        }
    }
}

void EffectDefine::SpeedAnimatorSystems(float factor)
{
    for (const AnimatorRecord& record : mAnimators) {
        if (record.animator) {
            record.animator->SetSpeed(record.animator->Speed() * factor);
        }
    }
}

void EffectDefine::SetScale(const glm::vec3& scale)
{
    GetNode().SetLocalScale(scale);
    const int uiLayer = Engine::Layers::NameToLayer("UI");
    // LossyScale includes the local scale set above, so the node has to be scaled first. With y =
    // 3 under a parent scaled by 2 the factor is 6, but 3 on the UI layer, where parents are left
    // out.
    const float factor = GetNode().Layer() == uiLayer ? scale.y : GetNode().LossyScale().y;
    ScaleParticleSystems(factor);
    ScaleTrailRenderers(factor);
}

void EffectDefine::ScaleParticleSystems(float factor)
{
    for (const ParticleRecord& record : mParticles) {
        if (!record.system) {
            continue;
        }
        Engine::ParticleSystem& system = *record.system;
        system.startSizeMultiplier *= factor;
        system.startSpeedMultiplier *= factor;
        system.gravityModifierMultiplier *= factor;
        // The speed ranges grow with the start speed, so a particle keeps its place in them: at
        // factor 2, speed 3 in a range of 0 to 5 becomes 6 in 0 to 10.
        system.colourBySpeedRange *= factor;
        system.sizeBySpeedRange *= factor;
        system.rotationBySpeedRange *= factor;
    }
}

void EffectDefine::ScaleTrailRenderers(float factor)
{
    for (const TrailRecord& record : mTrails) {
        if (record.trail) {
            record.trail->startWidth *= factor;
            record.trail->endWidth *= factor;
        }
    }
}

void EffectDefine::SetParent(Engine::Handle<Engine::Node> parent, bool followIgnoreY)
{
    GetNode().SetParent(parent, true);
    isFollowIgnoreY = followIgnoreY;
    if (followIgnoreY) {
        // Read after reparenting, which keeps the world placement; Update then replaces x and z
        // and keeps this y.
        lastPosY = GetNode().Position();
    }
}

void EffectDefine::SetPosRotOffset(const glm::vec3& posOffset, const glm::vec3& rotOffsetEuler, bool isOutOfRotate)
{
    GetNode().SetLocalEulerAngles(rotOffsetEuler);
    isOutOfRotation = isOutOfRotate;
    GetNode().SetLocalPosition(posOffset);
    if (isOutOfRotate) {
        // The world rotation that the local angles have just produced; Update writes it back, so a
        // turning parent no longer turns the instance.
        lastRotation = GetNode().Rotation();
    }
}

void EffectDefine::SetParticleLoop(bool loop)
{
    for (const ParticleRecord& record : mParticles) {
        if (record.system) {
            record.system->loop = loop;
        }
    }
}

void EffectDefine::Update()
{
    if (isOutOfRotation) {
        GetNode().SetRotation(lastRotation);
    }
    if (isFollowIgnoreY) {
        const glm::vec3 now = GetNode().Position();
        lastPosY.x = now.x;
        lastPosY.z = now.z;
        GetNode().SetPosition(lastPosY);
    }
    // Zero or less means no countdown, so setting 0 cancels one. With 0.05 s and frames of 0.016 s
    // the fourth update takes it to -0.014 and returns the instance.
    if (autoDestroyTimer > 0.0f) {
        autoDestroyTimer -= JTime::deltaTime();
        if (autoDestroyTimer <= 0.0f) {
            ReturnToPool();
        }
    }
}

void EffectDefine::ReturnToPool()
{
    // Set by Recycled and cleared by RecycleInit, so a second request while the instance lies in
    // the pool does nothing.
    if (isDoDestroy) {
        return;
    }
    Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(Owner());
}

void EffectDefine::DoOnDestroy()
{
    if (!three_section_controller) {
        ReturnToPool();
        return;
    }
    three_section_controller->End();
    // Without SetPlayEndSpeed this is 1, so the closing plays at the template's speed even if the
    // effect ran at 2. Zero or less leaves the running speed as it is.
    if (play_end_speed > 0.0f) {
        SetSpeed(play_end_speed);
    }
    if (is_not_keep_parent_on_end) {
        GetNode().SetParent({}, true);
    }
}

void EffectDefine::RecycleInit()
{
    isDoDestroy = false;
    for (const TrailRecord& record : mTrails) {
        if (record.trail) {
            record.trail->Clear();
        }
    }
}

void EffectDefine::Recycled()
{
    ResetParticlySystem();
    ResetAnimation();
    ResetTrailRenderers();
    play_end_speed = 1.0f;
    // Has to go with the speeds restored above: left at 2, the next SetSpeed(2) would compute a
    // factor of 1 and change nothing.
    play_speed = 1.0f;
    autoDestroyTimer = 0.0f;
    // The next user of the instance sets its own following; a fixed height or rotation left here would pin it.
    isOutOfRotation = false;
    isFollowIgnoreY = false;
    isDoDestroy = true;
}

void EffectDefine::ResetParticlySystem()
{
    for (const ParticleRecord& record : mParticles) {
        if (!record.system) {
            continue;
        }
        Engine::ParticleSystem& system = *record.system;
        system.startSizeMultiplier = record.OldStartSize;
        system.startSpeedMultiplier = record.OldStartSpeed;
        system.startSize3D = record.OldStartSize3D;
        system.gravityModifierMultiplier = record.OldGravityModifier;
        system.colourBySpeedRange = record.OldColorBySpeedRange;
        system.sizeBySpeedRange = record.OldSizeBySpeedRange;
        system.rotationBySpeedRange = record.OldRotationBySpeedRange;
        system.simulationSpeed = record.OldPlaybackSpeed;
    }
}

void EffectDefine::ResetAnimation()
{
    for (const AnimationStateRecord& record : mAnimationStates) {
        if (!record.player) {
            continue;
        }
        // Looked up by the recorded name, as in SpeedAnimationSystems; a state no longer found is
        // passed over.
        if (Engine::ClipPlayerState* state = record.player->State(record.state)) {
            state->speed = record.OldAnimationStateSpeed;
        }
    }
    for (const AnimatorRecord& record : mAnimators) {
        if (record.animator) {
            record.animator->SetSpeed(record.OldAnimatorSpeed);
        }
    }
}

void EffectDefine::ResetTrailRenderers()
{
    for (const TrailRecord& record : mTrails) {
        if (record.trail) {
            record.trail->startWidth = record.OldStartWidth;
            record.trail->endWidth = record.OldEndWidth;
        }
    }
}
