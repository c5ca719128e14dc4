#pragma once

#include "assets/pool_manager.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseActor;
class VFXController;

namespace Engine {
class Animator;
class ClipPlayer;
class Node;
class ParticleSystem;
class Trail;
} // namespace Engine

namespace ActionCommon {

/// How an effect made by an action ends. Stored in action files.
enum class eEffectDestoryType : std::int32_t {
    FollowTime = 0,   ///< by its own time
    FollowStatus = 1, ///< also when the actor's action status changes
};

} // namespace ActionCommon

/// The component on every wrapped effect instance: it knows the owning actor, scales and speeds up what animates
/// inside the instance, follows a parent with an optional fixed height or rotation, counts down an automatic end,
/// and returns the instance to the pool. Every pool cycle starts from the template's values, recorded once.
class EffectDefine final : public Engine::Component, public Hearth::AssetManager::IRecycle {
public:
    /// The node's effect component (added when absent) with `owner` set and a fresh three-section controller when
    /// the template has three clips; none for no node.
    static Engine::Handle<EffectDefine> CreateEffectDefine(std::weak_ptr<BaseActor> owner,
                                                           Engine::Handle<Engine::Node> node, float lifeTime);

    /// An absolute speed (at least 0.01) for the particles, clip states and animators recorded.
    void SetSpeed(float speed);
    void SetPlayEndSpeed(float speed);
    /// Sets the local scale and multiplies the particle and trail sizes by the resulting height scale; a second
    /// call compounds, the pool puts the template's sizes back.
    void SetScale(const glm::vec3& scale);
    /// Parents the instance keeping its world placement; `isFollowIgnoreY` keeps the height where following began.
    void SetParent(Engine::Handle<Engine::Node> parent, bool isFollowIgnoreY);
    /// Local Euler angles and position; `isOutOfRotate` keeps the resulting world rotation.
    void SetPosRotOffset(const glm::vec3& posOffset, const glm::vec3& rotOffsetEuler, bool isOutOfRotate);
    void SetParticleLoop(bool loop);

    void AutoDestory(float seconds) { autoDestroyTimer = seconds; }

    void SetAutoDestroy(float seconds) { autoDestroyTimer = seconds; }

    /// Back to the pool, once.
    void ReturnToPool();
    /// Ends the effect: a three-section one plays its closing first.
    void DoOnDestroy();

    void RecycleInit() override;
    void Recycled() override;

    std::weak_ptr<BaseActor> owner;
    std::int32_t groupId = 0;
    ActionCommon::eEffectDestoryType effectType = ActionCommon::eEffectDestoryType::FollowTime;
    float play_speed = 1.0f;
    float play_end_speed = 1.0f;
    Engine::Handle<VFXController> three_section_controller;
    /// Set on templates: at the closing the instance leaves its parent.
    bool is_not_keep_parent_on_end = false;
    bool isOutOfRotation = false;
    bool isFollowIgnoreY = false;
    glm::vec3 lastPosY{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isDoDestroy = false;
    float autoDestroyTimer = 0.0f;

    // The template's values, one record per recorded particle system, clip state, animator and trail.
    struct ParticleRecord {
        Engine::Handle<Engine::ParticleSystem> system;
        float OldStartSize = 1.0f;
        glm::vec3 OldStartSize3D{1.0f};
        float OldStartSpeed = 1.0f;
        float OldGravityModifier = 0.0f;
        glm::vec2 OldColorBySpeedRange{0.0f, 1.0f};
        glm::vec2 OldSizeBySpeedRange{0.0f, 1.0f};
        glm::vec2 OldRotationBySpeedRange{0.0f, 1.0f};
        float OldPlaybackSpeed = 1.0f;
    };

    struct AnimationStateRecord {
        Engine::Handle<Engine::ClipPlayer> player;
        std::string state;
        float OldAnimationStateSpeed = 1.0f;
    };

    struct AnimatorRecord {
        Engine::Handle<Engine::Animator> animator;
        float OldAnimatorSpeed = 1.0f;
    };

    struct TrailRecord {
        Engine::Handle<Engine::Trail> trail;
        float OldStartWidth = 1.0f;
        float OldEndWidth = 0.0f;
    };

    const std::vector<ParticleRecord>& particles() const { return mParticles; }

    const std::vector<AnimationStateRecord>& animationStates() const { return mAnimationStates; }

    const std::vector<AnimatorRecord>& animators() const { return mAnimators; }

    const std::vector<TrailRecord>& trails() const { return mTrails; }

protected:
    void Update() override;

private:
    /// Once per instance, on its first wrapping: a template that carries the component is still being enabled
    /// when the engine creates it, and its children would not yet count as active.
    void Record();
    void InitParticlySystem();
    void InitAnimation();
    void InitTrailRenderers();
    void SpeedParticleSystems(float factor);
    void SpeedAnimationSystems(float factor);
    void SpeedAnimatorSystems(float factor);
    void ScaleParticleSystems(float factor);
    void ScaleTrailRenderers(float factor);
    void ResetParticlySystem();
    void ResetAnimation();
    void ResetTrailRenderers();

    bool mRecorded = false;
    std::vector<ParticleRecord> mParticles;
    std::vector<AnimationStateRecord> mAnimationStates;
    std::vector<AnimatorRecord> mAnimators;
    std::vector<TrailRecord> mTrails;
};
