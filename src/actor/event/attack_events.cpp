/*
 * Reads the settings of four battle action events from XML and runs them against the acting actor.
 * An attack either starts an emitter that keeps hold of its event, or goes through the battle HUD,
 * where the arrival step runs at once or when a UI bullet lands. Arrival deals the hit first, then
 * shows the effect, applies the knock-back and shakes the camera, because the later steps depend
 * on what the hit did. Work that may finish later holds weak references to actors and its own
 * copies of settings. The remaining events switch HUD presentations and choose a look target,
 * preferring one already held over a new search.
 */
#include "actor/event/attack_events.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/event/effect_events.h"
#include "actor/motion/look_target_agent.h"
#include "actor/motion/rotate_agent.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/math/area_geometry.h"
#include "core/math/vfactor.h"
#include "emitter/fly_emitter_manager.h"
#include "emitter/hit_result_data.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/effects/vfx_manager.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "timeline/stage_drama.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Turns offsets authored in hundredths into world units: 50 becomes 0.5.
constexpr float kHundredths = 0.01f;

} // namespace

// --- AttackEvent ---

void AttackEvent::Load(pugi::xml_node element)
{
    // The base part reads the type, trigger time and index shared by all events, so the lines
    // below cover just the attack's own settings.
    BaseEvent::Load(element);
    attackTypes = EventAttributes::Int(element, "attackTypes");
    shakeType = EventAttributes::Int(element, "shakeType");
    level = EventAttributes::Int(element, "level");
    hitToTurnTargetType = EventAttributes::Int(element, "hitToTurnTargetType");
    // The fallbacks given in this method (true, 100, 30, 15 and 0.5) equal the field initialisers,
    // so a missing attribute leaves the value a fresh event has. Change both places together.
    isEveryHitShake = EventAttributes::Flag(element, "isEveryHitShake", true);
    shakeTime = EventAttributes::Int(element, "shakeTime");
    shakeExtent = EventAttributes::Int(element, "shakeExtent");
    shakeRate = EventAttributes::Int(element, "shakeRate");
    isMix = EventAttributes::Flag1(element, "isMix");
    isBroadcast = EventAttributes::Flag1(element, "isBroadcast");
    isUseWeaponType = EventAttributes::Flag1(element, "isUseWeaponType");
    typeId = EventAttributes::Int(element, "typeId");
    emitterId = EventAttributes::Int(element, "emitterId");
    soundId = EventAttributes::Int(element, "soundId");
    soundVolume = EventAttributes::Int(element, "soundVolume", 100);
    targetCardShake = EventAttributes::Flag(element, "targetCardShake");
    targetShakeDelay = EventAttributes::Float(element, "targetShakeDelay");
    targetShakeStength = EventAttributes::Float(element, "targetShakeStength", 30.0f);
    targetShakeRate = EventAttributes::Int(element, "targetShakeRate", 15);
    targetShakeDuration = EventAttributes::Float(element, "targetShakeDuration", 0.5f);
}

// Checks the kind of the source before the base copy runs, so a source of another class leaves
// this event wholly unchanged. The cast also gives null for a null source, which ends the same
// way.
bool AttackEvent::Clone(const BaseEvent* from)
{
    const auto* attack = dynamic_cast<const AttackEvent*>(from);
    if (attack == nullptr || !BaseEvent::Clone(from)) {
        return false;
    }
    attackTypes = attack->attackTypes;
    hitToTurnTargetType = attack->hitToTurnTargetType;
    level = attack->level;
    isEveryHitShake = attack->isEveryHitShake;
    shakeTime = attack->shakeTime;
    shakeExtent = attack->shakeExtent;
    shakeRate = attack->shakeRate;
    shakeType = attack->shakeType;
    isMix = attack->isMix;
    isBroadcast = attack->isBroadcast;
    emitterId = attack->emitterId;
    return true;
}

// Plays the event's sound, then hands the event to the emitter manager together with the action
// that fired it. The result is false just for a null owner; an owner that is not a battle actor
// still gets the sound and reports success, but starts no emitter.
bool AttackEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill)
{
    if (owner == nullptr) {
        return false;
    }
    if (!skill) {
        const std::shared_ptr<StateAgent> state = owner->AgentState;
        const std::shared_ptr<const DataActionStatus> status = state != nullptr ? state->CurAction() : nullptr;
        Debug::LogErrorFormat("策划请检查，actionRoleId={0}, actionGroupId={1}, actionStatus=({2},{3}),技能不存在!",
                              state != nullptr ? state->ActionRoleId() : 0,
                              state != nullptr ? state->ActionGroupId() : 0, status != nullptr ? status->id : 0,
                              status != nullptr ? status->name : std::string());
    }
    // An id of 0 or less means no sound. This comes before the battle actor test, so the sound
    // does not depend on an emitter being started.
    if (soundId > 0) {
        ActionEvents::PlayEventSound(soundId, soundVolume, owner->TransformAgent);
    }
    auto* const attacker = dynamic_cast<BattleActor*>(owner);
    if (attacker == nullptr) {
        return true;
    }
    // The ids and level are taken now, as the action is at the moment of firing; the emitter
    // receives plain numbers. Without a state agent all three are 0.
    const std::shared_ptr<StateAgent> state = attacker->AgentState;
    const std::int32_t roleId = state != nullptr ? state->ActionRoleId() : 0;
    const std::int32_t groupId = state != nullptr ? state->ActionGroupId() : 0;
    // This local hides the event's own `level` field: it is the level of the running action. The
    // event's level still reaches the emitter inside `event`.
    const std::int32_t level = state != nullptr ? state->CurActionLevel() : 0;
    // Emitters read this event on every hit, so they hold the event itself; one not held by an action (made on the
    // spot) lends them a copy.
    std::shared_ptr<const AttackEvent> event = weak_from_this().lock();
    if (event == nullptr) {
        // Copying the event does not copy its link to an owning shared pointer; `make_shared` sets
        // up a new one for the copy, which then lives as long as someone holds it.
        event = std::make_shared<const AttackEvent>(*this);
    }
    FlyEmitterManager& emitters = FlyEmitterManager::Instance();
    const std::int32_t instanceId = emitters.EmitterId();
    emitters.AddEmitter(skill, attacker, roleId, groupId, instanceId, std::move(event), level);
    return true;
}

// --- AttackShowEvent ---

void AttackShowEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    mType = EventAttributes::Int(element, "mType");
    mId = EventAttributes::Int(element, "mId");
    isShow = EventAttributes::Flag(element, "isShow");
    isShowBlackMask = EventAttributes::Flag(element, "isShowBlackMask");
    BlackMaskAlpha = EventAttributes::Float(element, "BlackMaskAlpha");
}

// Routes the event to one of three HUD calls by `mType`. It needs a stage with a battle HUD and
// returns false without them; a type outside 0 to 3 matches no case, changes nothing and still
// returns true.
bool AttackShowEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (owner == nullptr || !stage || !stage->BattleUI()) {
        return false;
    }
    const std::shared_ptr<UIMainBattleHandler>& hud = stage->BattleUI();
    switch (static_cast<ActionCommon::eAttackShowEventType>(mType)) {
    case ActionCommon::eAttackShowEventType::Skill:
        // Of the three calls, this one alone receives the black mask settings, so they have no
        // effect for other types.
        hud->SkillShowEvent(owner, mId, isShow, isShowBlackMask, BlackMaskAlpha);
        break;
    case ActionCommon::eAttackShowEventType::Common:
        hud->CommonSkillShowEvent(mId, isShow);
        break;
    // Attack (0) and be-hit (2) share one HUD call, which is given `mType` as well so that the two
    // can be told apart.
    case ActionCommon::eAttackShowEventType::Attack:
    case ActionCommon::eAttackShowEventType::BeHit:
        hud->AttackShowEvent(owner, mId, isShow, mType);
        break;
    }
    return true;
}

// --- AttackUIEvent ---

void AttackUIEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // Two flag readers are used here on purpose of the data format: `Flag1` accepts just the
    // number 1 as true, while `Flag` leaves the reading to the XML tool's boolean parser. Swapping
    // them can change how existing data loads.
    isDoHit = EventAttributes::Flag1(element, "isDoHit");
    mNotEmitterBullet = EventAttributes::Flag1(element, "mNotEmitterBullet");
    mId = EventAttributes::Int(element, "mId");
    Level = EventAttributes::Int(element, "Level");
    shootPosOffset = EventAttributes::Vector(element, "shootPosOffset");
    shootEndPosOffset = EventAttributes::Vector(element, "shootEndPosOffset");
    shootEffectId = EventAttributes::Int(element, "shootEffectId");
    shootEffec_isOn3D = EventAttributes::Flag(element, "shootEffec_isOn3D");
    shootEffctShowTime = EventAttributes::Int(element, "shootEffctShowTime");
    shootEffectPosOffset = EventAttributes::Vector(element, "shootEffectPosOffset");
    hurtAssetId = EventAttributes::Int(element, "hurtAssetId");
    hurt_asset_offset = EventAttributes::Vector(element, "hurt_asset_offset");
    hurt_asset_rotation = EventAttributes::Vector(element, "hurt_asset_rotation");
    hurt_show_time = EventAttributes::Int(element, "hurt_show_time");
    hurt_asset_scale = EventAttributes::Int(element, "hurt_asset_scale");
    hurt_asset_speed = EventAttributes::Int(element, "hurt_asset_speed");
    hurt_asset_soundId = EventAttributes::Int(element, "hurt_asset_soundId");
    hurt_asset_soundVolume = EventAttributes::Int(element, "hurt_asset_soundVolume");
    shakeTime = EventAttributes::Int(element, "shakeTime");
    shakeRate = EventAttributes::Int(element, "shakeRate");
    shakeExtent = EventAttributes::Int(element, "shakeExtent");
    shakeType = EventAttributes::Int(element, "shakeType");
    isMix = EventAttributes::Flag(element, "isMix");
    shakeCritical_Enable = EventAttributes::Flag1(element, "shakeCritical_Enable");
    shakeTime_Critical = EventAttributes::Int(element, "shakeTime_Critical");
    shakeRate_Critical = EventAttributes::Int(element, "shakeRate_Critical");
    shakeExtent_Critical = EventAttributes::Int(element, "shakeExtent_Critical");
    shakeType_Critical = EventAttributes::Int(element, "shakeType_Critical");
    isMix_Critical = EventAttributes::Flag(element, "isMix_Critical");
}

// Checks the HUD, the emissive panel, the attacker's card, the AI agent and the target before
// showing anything, so a failed attack leaves no start effect behind. After that it either calls
// `Arrive` directly or passes it to the bullet as its landing callback. A true result with a
// bullet means the shot was started, not that it has hit.
bool AttackUIEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || !stage->BattleUI()) {
        return false;
    }
    const std::shared_ptr<UIMainBattleHandler>& hud = stage->BattleUI();
    const Engine::Handle<UIEmissviePanel> panel = hud->EmissviePanel();
    if (!panel) {
        return false;
    }
    const Engine::Handle<Engine::Node> card = hud->GetUICard(owner);
    if (!card) {
        Debug::LogError("skillBtnTran == null");
        return false;
    }
    if (owner == nullptr || !owner->AgentAI) {
        Debug::LogError("普攻失败 owner AgentAi == null");
        return false;
    }
    // The skill's target counts just when it is a battle actor. No skill, no target and a target
    // of another kind all end as null and fail below.
    BaseActor* const target =
        skill && dynamic_cast<BattleActor*>(skill->TargetActor) != nullptr ? skill->TargetActor : nullptr;
    if (target == nullptr) {
        Debug::LogError("普攻失败 owner TargetJunit == null");
        return false;
    }
    // The effect follows the card's rotation when it is marked as 3D; otherwise it gets the
    // identity rotation, written with w first as glm expects.
    const glm::quat effectRotation = shootEffec_isOn3D ? card->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    panel->CreateUIEffect(shootEffectId, card->Position() + shootEffectPosOffset, effectRotation, shootEffctShowTime);
    // The be-hit effect and the knock-back go to the AI look target, which the interlude sets to the target; a
    // look target that is gone falls back on the target.
    BaseActor* const aimed = owner->AgentAI->aiTarget.TargetJunit();
    BaseActor* const lookTarget = aimed != nullptr ? aimed : target;
    // Without a bullet the arrival happens inside this call, while the raw pointers are still in
    // use by the caller's frame, so no weak references are needed.
    if (mNotEmitterBullet) {
        Arrive(dynamic_cast<BattleActor*>(owner), target, lookTarget, skill);
        return true;
    }
    // The bullet lands later: by then the actors may be gone, so the flight keeps weak references and its own copy
    // of the event.
    const std::weak_ptr<BaseActor> weakOwner = owner->weak_from_this();
    const std::weak_ptr<BaseActor> weakTarget = target->weak_from_this();
    const std::weak_ptr<BaseActor> weakLook = lookTarget->weak_from_this();
    const auto self = std::make_shared<const AttackUIEvent>(*this);
    // The end point is worked out once, from the target's centre at launch plus the offset, so
    // this call does not pass on later movement. The callback holds the skill by shared pointer,
    // which keeps it alive until landing.
    panel->EmissiveUIBullet(mId, card->Position(), shootPosOffset, target->CenterPosition().vec3() + shootEndPosOffset,
                            [self, weakOwner, weakTarget, weakLook, skill] {
                                const std::shared_ptr<BaseActor> attacker = weakOwner.lock();
                                const std::shared_ptr<BaseActor> hurt = weakTarget.lock();
                                // Both fighters must still exist on landing. If either is gone,
                                // the bullet ends with no hit, effect, knock-back or shake.
                                if (!attacker || !hurt) {
                                    return;
                                }
                                // Losing the look target alone does not cancel the arrival: the
                                // hit target takes its place for the effect and the knock-back.
                                const std::shared_ptr<BaseActor> look = weakLook.lock();
                                self->Arrive(dynamic_cast<BattleActor*>(attacker.get()), hurt.get(),
                                             look ? look.get() : hurt.get(), skill);
                            });
    return true;
}

// Runs the landing in a fixed order: hit, effect, knock-back, shakes. The hit must come first,
// since the death test and the critical shake read its outcome. The method is const and takes all
// actors as arguments, so it works equally on the original event and on the copy held by a flying
// bullet.
void AttackUIEvent::Arrive(BattleActor* attacker, BaseActor* target, BaseActor* lookTarget,
                           const std::shared_ptr<BattleSkill>& skill) const
{
    std::shared_ptr<HitResultData> hit;
    auto* const hurt = dynamic_cast<BattleActor*>(target);
    // `hit` stays null when no hit is asked for or the target is not a battle actor. The effect
    // and the normal shake still follow, but the critical shake cannot.
    if (isDoHit && hurt != nullptr) {
        hit = ServerBattleRoomManager::Instance().DoBulletHit(attacker, hurt, skill, 100);
    }
    if (lookTarget != nullptr) {
        ShowBeHitEffect(lookTarget, hurtAssetId);
    }
    // A killed target keeps its death status: a knock-back would replace it and its removal would never come.
    if (target != nullptr && !target->IsDie() && target->AgentState) {
        const std::shared_ptr<StateAgent> targetState = target->AgentState;
        const std::shared_ptr<StateAgent> lookState = lookTarget != nullptr ? lookTarget->AgentState : nullptr;
        // The knock-back needs a current action without armour and of strictly lower level. With
        // `Level` 3, a target in a level 2 action passes and one in a level 3 action does not.
        if (targetState->CurAction() && !targetState->CurAction()->IsArmor() && targetState->CurActionLevel() < Level &&
            lookState) {
            lookState->CheckHitActionChange(ActionCommon::eAttackType::KnockBack);
        }
    }
    ShakeCamera(shakeTime, shakeRate, shakeExtent, shakeType, isMix);
    // The critical shake is added after the normal one, not in place of it. Testing `hit` first
    // guards the case where no hit was made.
    if (hit && shakeCritical_Enable && hit->isCrit()) {
        ShakeCamera(shakeTime_Critical, shakeRate_Critical, shakeExtent_Critical, shakeType_Critical, isMix_Critical);
    }
}

// A time of 0 or less is how the data switches a shake off, for the normal and the critical shake
// alike. The integer settings are passed on as floats without scaling.
void AttackUIEvent::ShakeCamera(std::int32_t time, std::int32_t rate, std::int32_t extent, std::int32_t shakeType,
                                bool isMix)
{
    if (time >= 1) {
        CameraManager::Instance().AddCameraShakeEffectData(static_cast<float>(time), static_cast<float>(rate),
                                                           static_cast<float>(extent), shakeType, isMix);
    }
}

// Works out where the effect goes, notifies the actor, then requests the effect with a callback
// that sets it up. The position is fixed before `OnHit` runs, so a move made by that call does not
// shift the effect. Nothing handed to the effect manager refers to this event, so the event may be
// gone when the callback runs.
void AttackUIEvent::ShowBeHitEffect(BaseActor* actor, std::int32_t effectId) const
{
    if (actor == nullptr) {
        return;
    }
    // Prefers the transform node's position and falls back on the actor's logical position when
    // there is no node.
    const glm::vec3 base = actor->TransformAgent ? actor->TransformAgent->Position() : actor->Position().vec3();
    const glm::vec3 position = base + hurt_asset_offset * kHundredths;
    const glm::quat rotation = Engine::EulerToQuaternion(hurt_asset_rotation);
    actor->OnHit();
    // This test stands after `OnHit` on purpose of the contract: an event with no show time still
    // tells the actor it was hit.
    if (hurt_show_time <= 0) {
        return;
    }
    const std::weak_ptr<BaseActor> weakActor = actor->weak_from_this();
    // Tells the effect manager that the request is out of date: the actor has been freed, is
    // marked destroyed or has lost its transform node.
    auto isOld = [weakActor]() {
        const std::shared_ptr<BaseActor> alive = weakActor.lock();
        return !alive || alive->IsDestroy || !alive->TransformAgent;
    };
    // Scale and speed are percentages: 150 gives 1.5, and 100 leaves the effect as authored.
    const float scale = static_cast<float>(hurt_asset_scale) / 100.0f;
    const float speed = static_cast<float>(hurt_asset_speed) / 100.0f;
    const std::int32_t showTime = hurt_show_time;
    const std::int32_t soundId = hurt_asset_soundId;
    const std::int32_t soundVolume = hurt_asset_soundVolume;
    VFXManager::Instance().CreateEffectObj(
        effectId, showTime,
        [weakActor, position, rotation, scale, speed, showTime, soundId,
         soundVolume](Engine::Handle<Engine::Node> instance, bool isOld) {
            // Here `isOld` is the callback's own argument, not the lambda above. The actor is
            // checked again because it may have been freed since the request.
            if (isOld || !instance || weakActor.expired()) {
                return;
            }
            const Engine::Handle<Engine::Node> effect = VFXManager::Instance().InitPlayEffectData(
                weakActor, instance, position, glm::vec3(scale), rotation, {}, showTime, speed, false);
            // The sound is tied to the effect node, so it plays just when the effect was set up,
            // and an id below 1 means silence.
            if (effect && soundId >= 1) {
                ActionEvents::PlayEventSound(soundId, soundVolume, effect);
            }
        },
        isOld);
}

// --- SetTargetInSectorEvent ---

void SetTargetInSectorEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    radius = EventAttributes::Int(element, "radius");
    angle = EventAttributes::Int(element, "angle");
    angleSpeed = EventAttributes::Int(element, "angleSpeed");
    maxRadius = EventAttributes::Int(element, "maxRadius");
    state = EventAttributes::Int(element, "state");
}

// Tests one target with the same shape the search uses: a sector of `radius` and `angle`, or a
// circle of `maxRadius`. A null actor is never inside.
bool SetTargetInSectorEvent::InSector(BaseActor* owner, BaseActor* target) const
{
    if (owner == nullptr || target == nullptr) {
        return false;
    }
    if (IsOnlySector()) {
        // Squares the radius as an exact fraction: 300 gives 90000 / 10000, which is 9, or 3 units
        // squared. Widening to 64 bits before multiplying keeps a large radius from overflowing.
        const VFactor radiusSqr(std::int64_t{radius} * radius, 100 * 100);
        return GUtility::PointInSector(target->Position(), owner->Position(), owner->Forward(), radiusSqr, angle);
    }
    const VInt3 delta = target->Position() - owner->Position();
    const std::int64_t sqrThousandths = delta.sqrMagnitudeLong() / 1000;
    // sqr / 1000 < (maxRadius / 100)^2, in integers.
    return sqrThousandths >= 0 && sqrThousandths * 10000 < std::int64_t{maxRadius} * maxRadius * 1000;
}

// The common last step of target selection. The look target is set even when `target` is null,
// which clears it, but the turn needs a real target, so the owner then keeps its facing.
void SetTargetInSectorEvent::EndSelectTarget(BaseActor* target, BaseActor* owner) const
{
    if (owner == nullptr) {
        return;
    }
    if (const std::shared_ptr<LookTargetAgent> look = owner->AgentLookTarget) {
        look->SetTarget(target);
    }
    if (target != nullptr) {
        TrunToTargetPoint(owner, target->Position(), angleSpeed);
    }
}

void SetTargetInSectorEvent::TrunToTargetPoint(BaseActor* owner, const VInt3& targetPosition, std::int32_t angleSpeed)
{
    const std::shared_ptr<RotateAgent> rotate = owner != nullptr ? owner->AgentRotate : nullptr;
    if (!rotate) {
        return;
    }
    VInt3 direction = targetPosition - owner->Position();
    // Dropping the height keeps the owner upright: a direction of (3000, 500, 4000) becomes (3000,
    // 0, 4000).
    direction.y = 0;
    rotate->SetTargetRotation(direction, angleSpeed, true, 0, false);
}

// Tries three sources in order: the look target already held, the AI's target if that is preferred
// and in range, then a search by the stage drama. The first one found goes through
// `EndSelectTarget`. It returns false just when there is no drama or no owner; a search that finds
// nobody still returns true.
bool SetTargetInSectorEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    StageDrama* const drama = stage ? stage->GetStageDrama() : nullptr;
    if (drama == nullptr || owner == nullptr) {
        return false;
    }
    // Both distances are hundredths, so 250 becomes the fraction 250/100, or 2.5 units, with no
    // rounding.
    const VFactor sectorRadius(radius, 100);
    const VFactor searchRadius(maxRadius, 100);
    // An actor without a look-target agent has no look target: the AI's target may still be taken.
    const std::shared_ptr<LookTargetAgent> look = owner->AgentLookTarget;
    if (look && look->IsHasTarget()) {
        // A held target is kept without a range or sector test, and the owner is turned to it
        // again.
        if (BaseActor* const kept = look->GetTarget()) {
            EndSelectTarget(kept, owner);
            return true;
        }
    } else if (IsAITargetFirst() && owner->AgentAI && owner->AgentAI->aiTarget.IsHasTarget()) {
        BaseActor* const aimed = owner->AgentAI->aiTarget.TargetJunit();
        // Unlike a held look target, the AI's target must pass the range test; when it fails, the
        // search below decides.
        if (aimed != nullptr && InSector(owner, aimed)) {
            EndSelectTarget(aimed, owner);
            return true;
        }
    }
    // The result may be null, in which case the next call clears the look target.
    BaseActor* const choice = drama->GetPriorityTargetIntRang(owner, searchRadius, sectorRadius, angle, IsOnlySector());
    EndSelectTarget(choice, owner);
    return true;
}
