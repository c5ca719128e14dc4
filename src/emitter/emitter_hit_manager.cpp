/*
 * Turns one resolved hit into what the player sees and hears. DoEmitterHit passes the hit first to
 * the attacker's side, which records the target and may shake the camera, and then to the target's
 * side, which notifies the target, plays the hurt sound and may trigger a flinch and a card shake.
 * The target's side is a chain of early returns, so its order decides which reactions a dead,
 * armored or higher-level target still gets. The class declares no fields of its own: what a call
 * needs comes in through its arguments or from the actors.
 */
#include "emitter/emitter_hit_manager.h"

#include "actor/action/action_common.h"
#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "actor/event/attack_events.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "emitter/hit_result_data.h"
#include "engine/base/random.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/camera/camera_manager.h"
#include "screens/battle/ui_main_battle_handler.h"

namespace {

constexpr std::int32_t OneUnit = 1000;

// A target without a state agent or a current action counts as not hiding the effect, so its hurt
// sound still plays.
bool HidesHitEffect(const BattleActor* actor)
{
    const std::shared_ptr<StateAgent> state = actor->AgentState;
    return state != nullptr && state->CurAction() != nullptr && state->CurAction()->HidHitEffect();
}

} // namespace

void EmitterHitManager::DoEmitterHit(BattleActor* attacker, BattleActor* target,
                                     const std::shared_ptr<const AttackEvent>& attackEvent,
                                     std::int32_t emitterStatusLevel, const std::shared_ptr<HitResultData>& result)
{
    // SetTargetBeHitEffect dereferences the target without a check of its own, so this test has to
    // come first.
    if (attacker == nullptr || target == nullptr) {
        return;
    }
    SetAttackHitEffect(attacker, target, attackEvent, result);
    SetTargetBeHitEffect(attacker, target, attackEvent, emitterStatusLevel, result);
}

void EmitterHitManager::SetAttackHitEffect(BattleActor* attacker, BattleActor* target,
                                           const std::shared_ptr<const AttackEvent>& attackEvent,
                                           const std::shared_ptr<HitResultData>& result)
{
    if (attackEvent == nullptr) {
        return;
    }
    // Without a result the hit is treated as a first hit, so the shake is not held back.
    const bool repeatHit = result != nullptr && !result->isBulletFirstHit();
    // Recorded before the shake test, so repeat hits and events without a shake update the hit
    // target too.
    if (attacker != nullptr && attacker->AgentState != nullptr) {
        attacker->AgentState->SetHitTarget(target);
    }
    const AttackEvent& attack = *attackEvent;
    if (attack.shakeTime >= 1 && (attack.isEveryHitShake || !repeatHit)) {
        CameraManager::Instance().AddCameraShakeEffectData(
            static_cast<float>(attack.shakeTime), static_cast<float>(attack.shakeRate),
            static_cast<float>(attack.shakeExtent), attack.shakeType, attack.isMix);
    }
}

void EmitterHitManager::SetTargetBeHitEffect(BattleActor* attacker, BattleActor* target,
                                             const std::shared_ptr<const AttackEvent>& attackEvent,
                                             std::int32_t emitterStatusLevel,
                                             const std::shared_ptr<HitResultData>& result)
{
    // Comes before the death check below, so a target that is already dead is still notified. A
    // hit of 0 damage skips the notification but goes on to the sound and the flinch.
    if (result != nullptr && result->damage > 0) {
        target->OnHit();
    }
    if (attackEvent == nullptr) {
        return;
    }
    // Must stay above the next return, or a dying target would make no sound.
    PlayHurtSound(attackEvent, target, attacker);
    if (target->IsDie() || target->IsBodyState()) {
        return;
    }
    const std::shared_ptr<StateAgent> state = target->AgentState;
    // The emitter's level has to be strictly higher than the action's: level 3 against an action
    // at level 3 changes nothing, level 4 does. This return also skips the card shake below.
    if (state == nullptr || state->CurAction() == nullptr || state->CurAction()->IsArmor() ||
        state->CurActionLevel() >= emitterStatusLevel) {
        return;
    }
    state->CheckHitActionChange(static_cast<ActionCommon::eAttackType>(attackEvent->attackTypes));
    if (attackEvent->targetCardShake && target->ActorType == EActorType::Hero) {
        if (const std::shared_ptr<StageManager> stage = Global::GlobalStageManager(); stage && stage->BattleUI()) {
            stage->BattleUI()->UICardShake(target, attackEvent->targetShakeDelay, attackEvent->targetShakeDuration,
                                           attackEvent->targetShakeStength, attackEvent->targetShakeRate);
        }
    }
}

void EmitterHitManager::PlayHurtSound(const std::shared_ptr<const AttackEvent>& attackEvent, BattleActor* target,
                                      BattleActor* attacker)
{
    if (attackEvent == nullptr || target == nullptr || attacker == nullptr || HidesHitEffect(target)) {
        return;
    }
    // The event's own type is the fallback. The material of the attacker's weapon replaces it when
    // the event asks for that and both the attacker's data and the weapon row exist.
    std::int32_t weapon = attackEvent->typeId;
    if (attackEvent->isUseWeaponType && attacker->Data != nullptr) {
        if (const std::shared_ptr<CSVWeapon> row = CSVWeapon::GetWeapon(attacker->Data->WeaponId)) {
            weapon = row->Material();
        }
    }
    const std::shared_ptr<CSVSound> sounds = CSVSound::GetSound(weapon, target->HitSoundTypeId());
    if (sounds == nullptr) {
        return;
    }
    // A presentation draw: it never touches the battle's random sequence.
    const std::int32_t variant = Engine::Random::Main().Range(1, 5);
    const std::int32_t soundId = CSVHelper::GetSoundId(variant, *sounds);
    if (soundId < 1) {
        return;
    }
    SoundParamData sound = SoundManager::SingleSoundParamData();
    sound.SetAssetID(soundId);
    // The table holds a percentage: 80 becomes 0.8.
    sound.CurrentVolume = static_cast<float>(sounds->Volume()) / 100.0f;
    SoundManager::Instance().PlaySE(sound, target->TransformAgent);
}

void EmitterHitManager::RotationCheck(const VInt3& attackerPosition, const VInt3& targetPosition, BattleActor* target,
                                      const std::shared_ptr<const AttackEvent>& attackEvent,
                                      const VInt3& emitterPosition, const VInt3& emitterForward)
{
    if (target == nullptr || !target->TransformAgent || attackEvent == nullptr || target->AgentState == nullptr ||
        target->AgentState->IsHitRotate() != ActionCommon::eHitToTurnType::Yes) {
        return;
    }
    // Height is dropped first, so the target turns on the ground plane. Comparing squares in 64
    // bits avoids a root and overflow. An offset of (600, 0, 800) has the square 1000000, which is
    // not above 1000 * 1000, so the target keeps its facing; at (600, 0, 801) it turns.
    const auto faceIfFar = [target](const VInt3& from, const VInt3& to) {
        const VInt3 direction = VInt3::ProjectOnXZ(to - from);
        if (direction.sqrMagnitudeLong() > std::int64_t{OneUnit} * OneUnit) {
            target->SetForward(direction);
        }
    };
    switch (static_cast<ActionCommon::eHitToTurnTargetType>(attackEvent->hitToTurnTargetType)) {
    case ActionCommon::eHitToTurnTargetType::BulletPosition:
        faceIfFar(targetPosition, emitterPosition);
        break;
    case ActionCommon::eHitToTurnTargetType::Attacker:
        faceIfFar(targetPosition, attackerPosition);
        break;
    case ActionCommon::eHitToTurnTargetType::BulletDirectionAgainst:
        // Uses the flight direction rather than a position, so no distance test applies; the half
        // turn makes the target look against the flight.
        target->SetForward(emitterForward.RotateY(180));
        break;
    default:
        break;
    }
}
