#pragma once

#include "core/math/vint3.h"

#include <cstdint>

/// The live projectile of an emitter mouth. Only the placement that collision shapes and hit resolution read is
/// declared so far; its flight, collider and effects join it with the mouth.
class Bullet {
public:
    virtual ~Bullet() = default;

    const VInt3& Position() const { return mPosition; }

    void SetPosition(const VInt3& value) { mPosition = value; }

    /// The flight direction, length 1000.
    const VInt3& Forward() const { return mForward; }

    void SetForward(const VInt3& value) { mForward = value; }

    /// Distance moved in the current emitter update, thousandths.
    std::int32_t DeltaMove() const { return mDeltaMove; }

    void SetDeltaMove(std::int32_t value) { mDeltaMove = value; }

    /// The bullet has already produced a resolved hit.
    bool IsHitTarget() const { return mIsHitTarget; }

    void SetIsHitTarget(bool value) { mIsHitTarget = value; }

    /// Emitter time of the bullet's last follow-up spawn, or none yet.
    bool HasProduced() const { return mHasProduced; }

    std::int32_t ProduceTime() const { return mProduceTime; }

    void SetProduceTime(std::int32_t emitterTime)
    {
        mHasProduced = true;
        mProduceTime = emitterTime;
    }

    /// Set once the bullet has ended; records that still hold it read it as gone.
    bool IsDestroy() const { return mIsDestroy; }

    void SetIsDestroy(bool value) { mIsDestroy = value; }

private:
    VInt3 mPosition;
    VInt3 mForward{0, 0, 1000};
    std::int32_t mDeltaMove = 0;
    bool mIsHitTarget = false;
    bool mHasProduced = false;
    std::int32_t mProduceTime = 0;
    bool mIsDestroy = false;
};
