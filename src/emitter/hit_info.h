#pragma once

#include "core/math/vint3.h"

#include <cstdint>
#include <memory>

class BattleActor;
class Bullet;

/// One touch a bullet offers to its emitter: the actor, the hurt shape touched and the emitter time. The emitter
/// admits or rejects it and resolves admitted ones at the end of its update.
class HitInfo {
public:
    HitInfo(BattleActor* actor, std::int32_t time, std::int32_t part, std::int32_t index)
        : hitActor(actor), partID(part), partIndex(index), _hitTime(time)
    {}

    std::int32_t hitTime() const { return _hitTime; }

    /// Keeps the old value for `RollBackHitTime`.
    void SetHitTime(std::int32_t value)
    {
        prevHitTime = _hitTime;
        _hitTime = value;
    }

    void RollBackHitTime() { _hitTime = prevHitTime; }

    /// A touch of a body part rather than of the plain hurt box.
    bool IsPartHit() const { return partID > 0; }

    /// Actors stay with their stage until it ends, so a plain pointer outlives every record of the stage.
    BattleActor* hitActor = nullptr;
    std::int32_t partID = 0;
    std::int32_t partIndex = 0;
    std::int32_t _hitTime = 0;
    /// Shared: a bullet can end in the update in which its hits are resolved.
    std::shared_ptr<Bullet> bullet;
    std::int32_t prevHitTime = 0;
    VInt3 hitPosition;
    VInt3 rotation{0, 0, 1000};
};
