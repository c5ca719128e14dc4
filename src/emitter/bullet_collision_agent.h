#pragma once

#include "emitter/data_emitter.h"

#include <cstdint>
#include <map>
#include <memory>

class BattleActor;
class Bullet;
class CollisionShape;
class HitInfo;

/// Finds a bullet's hits: from the moment its collider starts until its collider life ends, it tests the collider
/// against the hurt parts of every battle actor of the running stage once per emitter update and offers each admitted
/// contact to the emitter. It also applies the definition's hit results (ignore, pass through, disappear), counts
/// pass-throughs, keeps the per-target hit cooldown and handles the ground and map-block contacts of the flight.
class BulletCollisionAgent {
public:
    /// Builds the collider from the bullet's definition: a box or a sphere, or none for another range type.
    explicit BulletCollisionAgent(Bullet* owner);
    ~BulletCollisionAgent();
    BulletCollisionAgent(const BulletCollisionAgent&) = delete;
    BulletCollisionAgent& operator=(const BulletCollisionAgent&) = delete;

    void CreateCollisionBox();
    /// Tests every actor of the running stage, in the stage's order.
    void CheckCollisionWithAllObjects();
    /// Ends the collider once its life is over (after this update's contacts were tested).
    void CheckIsCollisitionEnd();

    void Update(float /*seconds*/)
    {
        CheckCollisionWithAllObjects();
        CheckIsCollisitionEnd();
    }

    /// Offers one contact per admitted hurt part of the actor.
    void HitTrigger(BattleActor* actor);
    /// Whether the bullet may hit that actor at all, by the skill's target sides or, without a skill, when it is not
    /// of the owner's group.
    bool CheckGroupCanHit(BattleActor* actor) const;
    bool IsBulletInCD(BattleActor* actor) const;
    void RecordBulletCD(BattleActor* actor);
    bool OnHitActorOrBuidingBefore(BattleActor* actor);
    void OnHitActorOrBuidingAfter(BattleActor* actor);
    bool AddCurHitTarget(const HitInfo& hit);
    void OnHitGround();
    void OnHitSuperBlock();
    /// False when the ground is ignored (then `ignore`) or makes the bullet disappear.
    bool OnHitTerrainBefore(bool& ignore);
    void DestroyAllCollision();

    CollisionShape* BulletShape() const { return bulletShape.get(); }

    bool IsColliderOver() const { return mIsColliderOver; }

    std::int32_t HitTime() const { return hitTime; }

private:
    const DataBullet& Data() const;
    bool IsFriend(BattleActor* actor) const;
    /// Spends a pass-through and forces the bullet over when none is left.
    void Penetrate();
    void OnTerrain(DataBullet::HitResultType result);

    Bullet* bullet = nullptr;
    std::unique_ptr<CollisionShape> bulletShape;
    bool mIsColliderOver = false;
    std::map<std::int64_t, std::int32_t> all_hit_list;
    std::int32_t hitTime = -1;
};
