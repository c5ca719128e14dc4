#include "emitter/emitter_hit_manager.h"

#include "actor/base_actor.h"
#include "emitter/hit_result_data.h"

void EmitterHitManager::DoEmitterHit(BattleActor* attacker, BattleActor* target,
                                     const std::shared_ptr<const AttackEvent>& attackEvent,
                                     std::int32_t emitterStatusLevel, const std::shared_ptr<HitResultData>& result)
{
    if (attacker == nullptr || target == nullptr) {
        return;
    }
    SetAttackHitEffect(attacker, target, attackEvent, result);
    SetTargetBeHitEffect(attacker, target, attackEvent, emitterStatusLevel, result);
}

void EmitterHitManager::SetAttackHitEffect(BattleActor* /*attacker*/, BattleActor* /*target*/,
                                           const std::shared_ptr<const AttackEvent>& attackEvent,
                                           const std::shared_ptr<HitResultData>& result)
{
    if (attackEvent == nullptr) {
        return;
    }
    const bool repeatHit = result != nullptr && !result->isBulletFirstHit();
    // TODO(StateAgent.SetHitTarget): the attacker's state agent records the target as hit.
    // TODO(AttackEvent.shakeTime): with shakeTime of 1 or more and (isEveryHitShake or !repeatHit), queue
    // CameraManager.AddCameraShakeEffectData(shakeTime, shakeRate, shakeExtent, shakeType, isMix).
    static_cast<void>(repeatHit);
}

void EmitterHitManager::SetTargetBeHitEffect(BattleActor* attacker, BattleActor* target,
                                             const std::shared_ptr<const AttackEvent>& attackEvent,
                                             std::int32_t /*emitterStatusLevel*/,
                                             const std::shared_ptr<HitResultData>& result)
{
    if (result != nullptr && result->damage > 0) {
        target->OnHit();
    }
    if (attackEvent == nullptr) {
        return;
    }
    PlayHurtSound(attackEvent, target, attacker);
    if (target->IsDie() || target->IsBodyState()) {
        return;
    }
    // TODO(StateAgent.CheckHitActionChange): unless the target has no state agent or status, its status has IsArmor
    // or its CurActionLevel is at or above the emitter's status level, switch it into the hit reaction for the
    // event's attackTypes; then, with targetCardShake on a battle hero, UIMainBattleHandler.UICardShake.
}

void EmitterHitManager::PlayHurtSound(const std::shared_ptr<const AttackEvent>& attackEvent, BattleActor* target,
                                      BattleActor* attacker)
{
    if (attackEvent == nullptr || target == nullptr || attacker == nullptr) {
        return;
    }
    // TODO(AttackEvent.typeId): the weapon key (or the attacker weapon's Material with isUseWeaponType), the
    // target's HitSoundTypeId, CSVSound.GetSound and a presentation draw of one of its four sound columns.
}

void EmitterHitManager::RotationCheck(const VInt3& /*attackerPosition*/, const VInt3& /*targetPosition*/,
                                      BattleActor* target, const std::shared_ptr<const AttackEvent>& attackEvent,
                                      const VInt3& /*emitterPosition*/, const VInt3& /*emitterForward*/)
{
    if (target == nullptr || !target->TransformAgent || attackEvent == nullptr) {
        return;
    }
    // TODO(AttackEvent.hitToTurnTargetType): turn the target by the event's turn kind, once StateAgent.IsHitRotate
    // allows it.
}
