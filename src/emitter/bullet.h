#pragma once

#include "actor/actor_types.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"
#include "engine/base/handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {
class Node;
}

class BulletCollisionAgent;
class BulletTrailAgent;
class DataBullet;
class Emitter;
class EmitterMouth;

/// One projectile launched by a mouth of a live emitter. It shows a scene object with an effect, flies by its trail
/// agent, hits by its collision agent and ages by a clock of its own that a hit pause slows or stops. It ends when its
/// life is used up or when it is forced over (a hit or ground result, the death of the actor it follows, no
/// pass-throughs left); the mouth that launched it updates and destroys it.
///
/// Shared: hit records, the shared cooldown and follow-up emitters keep a bullet after its mouth destroyed it, so a
/// destroyed bullet stays readable and answers `IsDestroy`. It holds its emitter, mouth and actors weakly.
class Bullet : public std::enable_shared_from_this<Bullet> {
public:
    /// Added to the collider's end to give the bullet life when the definition takes its effect's own life.
    static constexpr std::int32_t USE_VFX_FIX_LIFE_TIME = 3000;

    /// A bullet that has not launched: at the origin, facing (0,0,1000).
    explicit Bullet(std::int32_t index = 0);
    ~Bullet();
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    /// Launches the bullet from `position` along `direction` (stored as given): scene object, effect, collider and
    /// trajectory. A missing creator is logged and the bullet flies anyway.
    void Init(BattleActor* creator, const std::shared_ptr<Emitter>& emitter, const std::shared_ptr<EmitterMouth>& mouth,
              std::shared_ptr<DataBullet> definition, const VInt3& position, const VInt3& direction);

    /// One update of `ms`: hit pause, clock, flight, contacts, life shake.
    void DoUpdate(float seconds, std::int32_t ms);
    /// Keeps a bullet that follows its emitter's actor at its place in that actor's frame.
    void DoFixUpdate(float fixSeconds, std::int32_t fixMs);
    /// Forced over, or older than the definition's life.
    bool IsLifeOver() const;
    /// Older than the effect's play life.
    bool IsEffectOver() const;
    /// Releases the effect and the scene object; the bullet reads as destroyed from then on.
    void DoDestroy();
    /// Releases the effect only; an effect that arrives later is dropped.
    void DestroyEffect();

    /// Starts a hit pause unless the definition has none, one runs, or the pause cooldown has not run out.
    void PauseFrame();
    void UpdatePauseFrameCD(std::int32_t ms);
    /// Ends the running pause once it has lasted the definition's pause time in unscaled steps.
    void CheckResumePauseFrame(std::int32_t ms);
    void ResumePauseFrame();

    /// The emitter's produce cooldown for this bullet has not run out.
    bool IsProductOtherEmitterInCD() const;
    void RecordProductEmitterCD();

    /// Whether the bullet has produced a follow-up emitter, and at which emitter time.
    bool HasProduced() const { return produce_emitter_time != -1; }

    std::int32_t ProduceTime() const { return produce_emitter_time; }

    void SetProduceTime(std::int32_t emitterTime) { produce_emitter_time = emitterTime; }

    /// Ends the bullet at its mouth's next life check; announced to the emitter once.
    void ForceOver();
    /// Spends a pass-through: true while some are left, otherwise the bullet is forced over.
    bool OnPenetration();
    /// The collider's life ended: the effect plays its closing section or slows down.
    void playEndEffect();
    /// The hit effect at a world point (units); the origin stands for the bullet's own place.
    void PlayHitEffect(glm::vec3 point);
    /// Queues the definition's life shake when its interval has passed.
    void CheckShakeOnLife();
    /// Flies with another definition from now on; a null one is logged and ignored.
    void ReplaceBulletData(std::shared_ptr<DataBullet> definition);

    const VInt3& Position() const { return position; }

    /// Stores the position and moves the scene object with it.
    void SetPosition(const VInt3& value);

    /// The flight direction, length 1000 once set through `SetForward`.
    const VInt3& Forward() const { return forward; }

    /// Stores the direction rescaled to 1000 and turns the scene object; a zero vector changes nothing.
    void SetForward(const VInt3& value);

    /// Distance moved in the last update, thousandths; the swept collider reads it.
    std::int32_t DeltaMove() const { return mDeltaMove; }

    void SetDeltaMove(std::int32_t value) { mDeltaMove = value; }

    /// The bullet has already produced a resolved hit.
    bool IsHitTarget() const { return mIsHitTarget; }

    void SetIsHitTarget(bool value) { mIsHitTarget = value; }

    bool IsDestroy() const { return mIsDestroy; }

    bool IsForceOver() const { return is_force_over; }

    bool IsPausing() const { return isPausing; }

    /// The launching mouth's id, or -1 without a mouth.
    std::int32_t MouthIndex() const;

    std::int32_t BulletIndex() const { return bullet_index; }

    std::int32_t BulletOverTime() const { return bullet_over_time; }

    std::int32_t BulletPenetrationTime() const { return bullet_penetration_time; }

    void SetBulletPenetrationTime(std::int32_t value) { bullet_penetration_time = value; }

    const std::shared_ptr<DataBullet>& BulletData() const { return bullet_data; }

    const VInt3& BulletCreatePos() const { return bulletCreatePos; }

    const VInt3& BulletCreateRot() const { return bulletCreateRot; }

    const VFactor& BulletCreateToFloorHight() const { return bulletCreateFloorHight; }

    Engine::Handle<Engine::Node> BulletGO() const { return bulletGO; }

    Engine::Handle<Engine::Node> BulletEffect() const { return bulletEffect; }

    std::shared_ptr<Emitter> OwnerEmitter() const { return mOwnerEmitter.lock(); }

    std::shared_ptr<EmitterMouth> OwnerEmitterMouth() const { return mOwnerEmitterMouth.lock(); }

    BattleActor* CreateActor() const;
    /// The emitter's target at launch: the first homing and aiming target.
    BattleActor* EffectActor() const;

    /// The owning emitter's time, or 0 without one.
    std::int32_t EmitterTime() const;

    BulletCollisionAgent* CollisionAgent() const { return collisionAgent.get(); }

    BulletTrailAgent* TrailAgent() const { return trailAgent.get(); }

private:
    void CreateBulletGO();
    void CreateBulletEffect();
    void OnBulletEffectArrived(Engine::Handle<Engine::Node> instance);
    void SetFollowFrame(BaseActor* unit);
    void SetEffectSpeed(float speed) const;
    float EffectBaseSpeed() const;

    std::unique_ptr<BulletCollisionAgent> collisionAgent;
    std::unique_ptr<BulletTrailAgent> trailAgent;
    bool is_force_over = false;
    bool mIsHitTarget = false;
    std::weak_ptr<Emitter> mOwnerEmitter;
    std::weak_ptr<EmitterMouth> mOwnerEmitterMouth;
    WeakActor mEffectActor;
    WeakActor mCreateActor;
    std::int32_t bullet_over_time = 0;
    std::int32_t bullet_index = 0;
    std::int32_t bullet_penetration_time = 0;
    std::shared_ptr<DataBullet> bullet_data;
    Engine::Handle<Engine::Node> bulletGO;
    Engine::Handle<Engine::Node> bulletEffect;
    VInt3 bulletCreateRot{0, 0, 1000};
    VInt3 bulletCreatePos;
    VFactor bulletCreateFloorHight{0, 100};
    bool Is_EffectDestroy = false;
    bool isPausing = false;
    std::int32_t pausePassTime = 0;
    std::int32_t pauseCD = 0;
    VInt3 position;
    VInt3 forward{0, 0, 1000};
    VInt3 localPosition;
    VInt3 localForward;
    std::int32_t next_shake_time = -1;
    std::int32_t produce_emitter_time = -1;
    std::int32_t mDeltaMove = 0;
    bool mIsDestroy = false;
};
