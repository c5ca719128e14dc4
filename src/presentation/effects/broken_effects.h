#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
class Rigidbody;
enum class ForceMode : std::uint8_t;
} // namespace Engine

/// A breakable object: breaking hides the intact model and shows up to two effects loaded at its place, sized by
/// their effect scaler; the effects end themselves once they have played. Driven by the templates' events.
class BrokenEffect : public Engine::Component {
public:
    std::int32_t effectAssetID = 0;
    std::int32_t effectAssetID2 = 0;

    /// Breaks at the object's own scale when it is uniform (to two decimals), else at 1.
    void ShowBroken();
    void ShowBroken(float scale);
    /// Intact again.
    void Reset();
    virtual void ShowEffect(bool active, float scale);

    /// Loads and places an effect at once (inactive, scale 1); none with a warning when it is no template.
    Engine::Handle<Engine::Node> LoadEffectObject(std::int32_t assetId);
    void LoadEffectObjectAsync(std::int32_t assetId, const glm::vec3& position, const glm::vec3& eulerAngles,
                               bool active, float scale);
    /// Destroys an inactive or unneeded effect at once; an active one once it has finished, or after `maxWaitTime`.
    void TryDestroy(Engine::Handle<Engine::Node> node, float maxWaitTime);
    /// Whether the scene is still the one the latest load began in.
    static bool CheckSceneName();
    static void SetEffectEnable(Engine::Handle<Engine::Node> node, const glm::vec3& position,
                                const glm::vec3& eulerAngles, bool active, float scale);

protected:
    void Start() override { OnStart(); }

    virtual void OnStart() {}

    bool mIsBroken = false;
    /// The scene name when the latest load of any broken effect began.
    static std::string& currentName();
};

/// A breakable map object: a third effect, and one hit effect kept and restarted on every hit.
class MapBrokenEffect final : public BrokenEffect {
public:
    std::int32_t effectAssetID3 = 0;

    void ShowEffect(bool active, float scale) override;

    void EnableHitBrokenEffect() { ShowHitBrokenEffect(true); }

    void ShowHitBrokenEffect(bool active);
    void LoadHitEffectAsync(std::int32_t assetId, const glm::vec3& position, const glm::vec3& eulerAngles, bool active,
                            float scale);
    void ShowHitEffect(bool active);

    Engine::Handle<Engine::Node> HitEffect() const { return mEffect3; }

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Node> mEffect3;
};

/// A breakable part of a large actor: it shakes when hit and stays hidden while broken.
class PartBrokenEffect final : public BrokenEffect {
public:
    std::int32_t id = 0;
    std::int32_t shockCount = 5;
    float shockPower = 0.12f;

    void Shock();
    void StopShockEffect();
    /// Each axis uniform in [0, shockPower].
    glm::vec3 RandomPosition() const;

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    Engine::Routine ShockRoutine();

    glm::vec3 mDefaultPosition{0.0f};
    Engine::RoutineId mShockWork = 0;
};

/// Throws the rigid pieces of a broken template outward when enabled and puts them back when disabled, so that a
/// pooled template can break again.
class PhysicsBroken final : public Engine::Component {
public:
    struct RigidbodyCatch {
        Engine::Handle<Engine::Node> transform;
        Engine::Handle<Engine::Rigidbody> rigidbody;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    bool playOnAwake = true;
    std::int32_t power = 15;
    float range = 180.0f;
    Engine::ForceMode mode;

    PhysicsBroken();

    void Active();
    void Reset();
    /// True once every piece is asleep (or gone); true without pieces.
    bool IsPhysicsSleep() const;
    void CatchDefaultData();

    const std::vector<RigidbodyCatch>& Pieces() const { return rigidbodyCatch; }

protected:
    void Awake() override { CatchDefaultData(); }

    void OnEnable() override;
    void Update() override;

    void OnDisable() override
    {
        mPendingActive = false;
        Reset();
    }

private:
    std::vector<RigidbodyCatch> rigidbodyCatch;
    bool mPendingActive = false;
};

/// Destroys an effect node once its particles, clips, animator and physics pieces have all finished, or after
/// `maxAliveTime`; without a limit it warns every 10 s from 20 s on while something is still alive.
class DestroyOnFinish final : public Engine::Component {
public:
    static constexpr float ALERT_TIME = 20.0f;
    static constexpr float ALERT_STEP_TIME = 10.0f;

    float maxAliveTime = 0.0f;

    bool IsParticleSystemFinish() const;
    bool IsAnimationFinish() const;
    bool IsAnimatorFinish() const;
    bool IsPhysicsEffectFinish() const;
    /// The first part still alive ("ParticleSystem", "Animation", "Animator", "PhysicsBroken"), or empty.
    std::string CurrentAliveType() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<PhysicsBroken> mPhysicsEffect;
    Engine::Handle<Engine::ParticleSystem> mParticleSystem;
    Engine::Handle<Engine::ClipPlayer> mAnimation;
    Engine::Handle<Engine::Animator> mAnimator;
    float mAliveTime = 0.0f;
    float mNextAlertTime = ALERT_TIME;
};
