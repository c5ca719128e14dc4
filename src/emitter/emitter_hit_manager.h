#pragma once

#include "core/global/singleton.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <memory>

class AttackEvent;
class BattleActor;
class HitResultData;

/// Plays the reactions of one resolved hit: the attacker's camera shake, the target's hit notification, hurt sound,
/// flinch and card shake.
class EmitterHitManager : public Singleton<EmitterHitManager> {
public:
    /// Both sides, when both actors exist.
    void DoEmitterHit(BattleActor* attacker, BattleActor* target, const std::shared_ptr<const AttackEvent>& attackEvent,
                      std::int32_t emitterStatusLevel, const std::shared_ptr<HitResultData>& result);
    void SetAttackHitEffect(BattleActor* attacker, BattleActor* target,
                            const std::shared_ptr<const AttackEvent>& attackEvent,
                            const std::shared_ptr<HitResultData>& result);
    /// The target's hit notification runs for damage above 0, even without an attack event.
    void SetTargetBeHitEffect(BattleActor* attacker, BattleActor* target,
                              const std::shared_ptr<const AttackEvent>& attackEvent, std::int32_t emitterStatusLevel,
                              const std::shared_ptr<HitResultData>& result);
    void PlayHurtSound(const std::shared_ptr<const AttackEvent>& attackEvent, BattleActor* target,
                       BattleActor* attacker);
    /// Turns the hit target as the event asks; the hit flow does not call it.
    void RotationCheck(const VInt3& attackerPosition, const VInt3& targetPosition, BattleActor* target,
                       const std::shared_ptr<const AttackEvent>& attackEvent, const VInt3& emitterPosition,
                       const VInt3& emitterForward);
};
