/*
 * Implements the movement and turn events of an action. Load reads an event's numbers and flags
 * from its XML element, and Execute later applies them to the owner. The events do not move the
 * actor themselves: movement events write velocities, limits, gravity or a destination into the
 * owner's shared ActionMoveState, and turn events hand a direction to its RotateAgent. Execute
 * gives false when the owner or an agent it depends on is missing, while several cases with
 * nothing to do still give true.
 */
#include "actor/motion/movement_events.h"

#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/action_move_state.h"
#include "actor/motion/look_target_agent.h"
#include "actor/motion/obstruct_agent.h"
#include "actor/motion/rotate_agent.h"
#include "battle/battle_timer.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "core/xml/xml_tool.h"
#include "engine/scene/camera.h"
#include "presentation/camera/camera_manager.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/ui_manager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The data speeds of the events are held x 1000 in the velocities.
constexpr std::int32_t VelocityScale = 1000;
// A look target within one world unit leaves the facing unchanged.
constexpr std::int32_t MinimumTurnDistance = 1000;

std::int32_t Int(pugi::xml_node element, const char* name)
{
    return XMLTool::GetIntAttribute(element, name, 0);
}

// A flag is set only by exactly 1.
bool Flag(pugi::xml_node element, const char* name)
{
    return Int(element, name) == 1;
}

std::int32_t Scaled(std::int32_t value)
{
    // A data speed of 25 is held as 25000. Values beyond 2,147,483 either way no longer fit 32
    // bits after scaling and wrap around.
    return WrappingMul(value, VelocityScale);
}

std::shared_ptr<ActionMoveState> StateOf(const BaseActor* owner)
{
    // A null owner gives a null state, so the Execute methods need only test the state; once it is
    // set, the owner may be dereferenced too.
    return owner != nullptr ? ActorMoveState(*owner) : nullptr;
}

void StopVelocities(ActionMoveState& state)
{
    // Only velocity and acceleration are cleared; the speed limits, gravity and any rush velocity
    // stay as they are.
    state.mMoveVelocity_X = state.mMoveVelocity_Y = state.mMoveVelocity_Z = 0;
    state.mAcceleration_X = state.mAcceleration_Y = state.mAcceleration_Z = 0;
}

/// The sum of the two bodies' radii in world units, when both have a main box.
VFactor RadiusSum(const BaseActor& owner, const BaseActor& target)
{
    const auto hasGroup = [](const BaseActor& actor) { return actor.AgentState && actor.AgentState->CurActionGroup(); };
    if (!hasGroup(owner) || !hasGroup(target) || !owner.AgentObstruct || !target.AgentObstruct ||
        !target.TransformAgent) {
        // Zero makes the caller measure from centre to centre, as if neither body had any width.
        return VFactor::zero;
    }
    const auto& ownerBox = owner.AgentObstruct->MainObstructBox();
    const auto& targetBox = target.AgentObstruct->MainObstructBox();
    if (!ownerBox || !targetBox) {
        return VFactor::zero;
    }
    // The radius is in hundredths and the scale in thousandths, so both are divided out: a radius
    // of 50 at a z scale of 1200 gives 0.5 * 1200 / 1000 = 0.6 world units.
    const VFactor targetRadius = VFactor(targetBox->radius, 100) * target.ModelScale().z / 1000;
    const VFactor ownerRadius = VFactor(ownerBox->radius, 100) * owner.ModelScale().z / 1000;
    return targetRadius + ownerRadius;
}

} // namespace

// --- velocity and acceleration ---

void VelocityEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    horSpeed = XMLTool::GetVector3Attribute(element, "horSpeed", glm::vec3(0.0f));
    isFollowSpeedDir = Flag(element, "isFollowSpeedDir");
}

bool VelocityEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    // A timed extra velocity still running from an earlier event is ended here; otherwise it would
    // go on being added to the new velocity. The acceleration is left untouched.
    state->mExternVelocity.Init();
    state->mMoveVelocity_X = Scaled(VelocityX());
    state->mMoveVelocity_Y = Scaled(VelocityY());
    state->mMoveVelocity_Z = Scaled(VelocityZ());
    return true;
}

void VelocityAccelerationEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    AccelerationX = Int(element, "AccelerationX");
    SpeedMaxX = Int(element, "SpeedMaxX");
    SpeedMinX = Int(element, "SpeedMinX");
    AccelerationY = Int(element, "AccelerationY");
    SpeedMaxY = Int(element, "SpeedMaxY");
    SpeedMinY = Int(element, "SpeedMinY");
    AccelerationZ = Int(element, "AccelerationZ");
    SpeedMaxZ = Int(element, "SpeedMaxZ");
    SpeedMinZ = Int(element, "SpeedMinZ");
}

bool VelocityAccelerationEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    // Accelerations and limits get the same factor of 1000 as the velocities, so they can be
    // combined and compared directly. The current velocity itself does not change here.
    state->mAcceleration_X = Scaled(AccelerationX);
    state->mAcceleration_Y = Scaled(AccelerationY);
    state->mAcceleration_Z = Scaled(AccelerationZ);
    state->SpeedMaxX = Scaled(SpeedMaxX);
    state->SpeedMaxY = Scaled(SpeedMaxY);
    state->SpeedMaxZ = Scaled(SpeedMaxZ);
    state->SpeedMinX = Scaled(SpeedMinX);
    state->SpeedMinY = Scaled(SpeedMinY);
    state->SpeedMinZ = Scaled(SpeedMinZ);
    return true;
}

// --- move to target ---

void MoveToTargetEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    fixedSpeed = Int(element, "fixedSpeed");
    fixedTime = Int(element, "fixedTime");
    isIgnoreBlocks = Flag(element, "isIgnoreBlocks");
    maxDis = Int(element, "maxDis");
    isMoveWhenNoTarget = Flag(element, "isMoveWhenNoTarget");
}

// Works out a destination, speed and duration once, from the positions at this moment, and leaves
// them in the move state. A target that moves afterwards does not change the stored destination.
bool MoveToTargetEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr || !owner->TransformAgent) {
        return false;
    }
    const VInt3 position = owner->Position();
    BaseActor* target = owner->AgentLookTarget ? owner->AgentLookTarget->GetTarget() : nullptr;
    VInt3 aim;
    VFactor radiusSum = VFactor::zero;
    if (IsTargetable(target)) {
        aim = target->Position();
        radiusSum = RadiusSum(*owner, *target);
    } else if (!isMoveWhenNoTarget) {
        // Without a targetable actor the event fails unless the data allows a move straight ahead.
        return false;
    } else {
        // maxDis is in hundredths and positions are in thousandths, hence the 10: a maxDis of 300
        // aims 3000, or 3 world units, ahead along the facing. The radius sum stays zero, as there
        // is no body to stop at.
        aim = IntMath::Transform(VInt3(0, 0, WrappingMul(maxDis, 10)), owner->Forward(), position);
    }

    // The gap runs between the two surfaces, in world units: centres 5000 apart with radii summing
    // to 1.2 leave 5 - 1.2 = 3.8.
    VFactor gap = VFactor((aim - position).magnitude(), 1000) - radiusSum;
    // Bodies that already overlap give a negative gap, which would turn the move into a step away
    // from the target.
    if (gap < 0) {
        gap = VFactor::zero;
    }
    VInt3 move = aim - position;
    const VFactor limit(maxDis, 100);
    if (limit > 0) {
        // The direction is brought to a fixed length of one world unit in thousandths, so
        // multiplying by a distance in world units gives a displacement: a gap of 3.8 under a
        // limit of 5 moves 3800, and a limit of 3 would cut that to 3000.
        move.NormalizeTo(VInt3::Precision);
        // Stop at the target's surface when it is nearer than the limit.
        move = move * (gap > limit ? limit : gap);
    }
    const VInt3 destination = position + move;
    // The distance is measured again from the integer destination, so that speed and time fit the
    // point that is stored; the cap keeps rounding from pushing it past the limit.
    VFactor distance((destination - position).magnitude(), 1000);
    if (distance > limit) {
        distance = limit;
    }
    VFactor speed(fixedSpeed, 100);
    // With a fixed speed the time follows from the distance: 3 units at a fixedSpeed of 600, which
    // is 6 units per second, take 0.5 seconds. A speed of zero must not reach the division.
    VFactor time = speed > 0 ? distance / speed : VFactor::zero;
    // A fixed time in milliseconds overrides the fixed speed: 3 units in 250 ms need 3 * 1000 /
    // 250 = 12 units per second.
    if (fixedTime >= 1) {
        speed = distance * 1000 / fixedTime;
        time = VFactor(fixedTime, 1000);
    }
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    // With no positive speed, for example a timed move whose distance is zero, nothing is written
    // and an earlier move's values remain, yet the event still counts as executed.
    if (speed <= 0 || !state) {
        return true;
    }
    state->moveToTargetIsIgnoreBlocks = isIgnoreBlocks;
    state->moveToTargetEventSpeed = speed;
    state->moveToTargetEventTime = time;
    state->moveToTargetPosition = destination;
    return true;
}

// --- gravity, rush and friction ---

void GravityEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    verAcceleration = Int(element, "verAcceleration");
}

bool GravityEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    // Gravity is stored as read, without the factor of 1000 that velocities and accelerations get.
    state->gravity = verAcceleration;
    return true;
}

void ForceRushEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    decay_x = Int(element, "decay_x");
    decay_y = Int(element, "decay_y");
    decay_z = Int(element, "decay_z");
}

bool ForceRushEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    state->SetRushVelocity(decay_x, decay_y, decay_z);
    return true;
}

void SetForceRateEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    IsResetForceRate = Flag(element, "IsResetForceRate");
    IsResetFriction = Flag(element, "IsResetFriction");
    IsResetImpactRate = Flag(element, "IsResetImpactRate");
    IsSetFriction = Flag(element, "IsSetFriction");
    IsSetImpactRate = Flag(element, "IsSetImpactRate");
    friction = Int(element, "friction");
    impactRate_x = Int(element, "impactRate_x");
    impactRate_y = Int(element, "impactRate_y");
    impactRate_z = Int(element, "impactRate_z");
}

bool SetForceRateEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    // This flag picks one of two modes. When set, the chosen values return to those of the current
    // action group and the set flags are ignored; when clear, the reset flags are ignored and the
    // event's own numbers apply.
    if (IsResetForceRate) {
        if (IsResetFriction) {
            state->mXZAttenuation = state->curGroupXZAttenuation;
        }
        if (IsResetImpactRate) {
            state->mImpactResistance_x = state->curGroupImpactResistance_x;
            state->mImpactResistance_y = state->curGroupImpactResistance_y;
            state->mImpactResistance_z = state->curGroupImpactResistance_z;
        }
        return true;
    }
    if (IsSetFriction) {
        state->mXZAttenuation = friction;
    }
    if (IsSetImpactRate) {
        state->mImpactResistance_x = impactRate_x;
        state->mImpactResistance_y = impactRate_y;
        state->mImpactResistance_z = impactRate_z;
    }
    return true;
}

void ResetSpeedEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    IsResetSpeedY = Flag(element, "IsResetSpeedY");
    IsResetSpeedXZ = Flag(element, "IsResetSpeedXZ");
}

bool ResetSpeedEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    state->ResetSpeed(IsResetSpeedY, IsResetSpeedXZ);
    return true;
}

bool SpeedToDecayForceEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state) {
        return false;
    }
    // The rush velocity takes unscaled speeds, so the factor of 1000 is divided out: a velocity of
    // 25000 becomes a rush of 25. This has to happen before StopVelocities, which zeroes the
    // source values.
    state->SetRushVelocity(IntMath::Divide(state->mMoveVelocity_X, VelocityScale),
                           IntMath::Divide(state->mMoveVelocity_Y, VelocityScale),
                           IntMath::Divide(state->mMoveVelocity_Z, VelocityScale));
    StopVelocities(*state);
    return true;
}

void SpeedToDecayForceYEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    isResetSpeed = Flag(element, "isResetSpeed");
}

bool SpeedToDecayForceYEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<ActionMoveState> state = StateOf(owner);
    if (!state || !owner->AgentActionMove) {
        return false;
    }
    // Only the vertical axis gets a rush, taken from the agent's current move speed; the zeros are
    // passed for x and z.
    state->SetRushVelocity(0, owner->AgentActionMove->CurMoveSpeed, 0);
    if (isResetSpeed) {
        StopVelocities(*state);
    }
    return true;
}

// --- turns ---

void TurnToTargetEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    angleSpeed = Int(element, "angleSpeed");
}

namespace {

/// When the owner's AI aims at a hero, the world direction that points the owner at that hero's skill card as the
/// screen shows the two; none without a battle screen or its cameras.
std::optional<VInt3> DirectionToAimedHeroCard(const BaseActor& owner)
{
    const std::shared_ptr<AIAgent> ai = owner.AgentAI;
    // TargetJunit is null when the AI aims at a point or at nothing. An empty result here sends
    // TurnToTargetEvent on to the ordinary look target.
    BaseActor* const hero = ai ? ai->aiTarget.TargetJunit() : nullptr;
    if (hero == nullptr || hero->ActorType != EActorType::Hero) {
        return std::nullopt;
    }
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    const std::shared_ptr<UIMainBattleHandler> hud = stage ? stage->BattleUI() : nullptr;
    const Engine::Handle<Engine::Camera> uiCamera =
        UIManager::HasInstance() ? UIManager::Instance().MainUICamera() : Engine::Handle<Engine::Camera>();
    const Engine::Handle<Engine::Camera> sceneCamera = CameraManager::Instance().MainCamera();
    if (!hud || !uiCamera || !sceneCamera) {
        return std::nullopt;
    }
    // The card belongs to the interface and the owner to the scene, so each is projected by its
    // own camera. Only then do both lie in screen coordinates and can be subtracted.
    const glm::vec3 card = uiCamera->WorldToScreenPoint(hud->GetSkillUIPos(hero));
    const glm::vec3 self = sceneCamera->WorldToScreenPoint(owner.Position().vec3());
    const glm::vec2 towards(card.x - self.x, card.y - self.y);
    const float length = glm::length(towards);
    // Written as a negation so that a NaN length is refused along with zero, before the division
    // below.
    if (!(length > 0.0f)) {
        return std::nullopt;
    }
    // The unsigned angle from the screen's up, to the left when the card lies left of the owner.
    float degrees = glm::degrees(std::acos(std::clamp(towards.y / length, -1.0f, 1.0f)));
    if (towards.x < 0.0f) {
        degrees = -degrees;
    }
    // Screen up becomes world +z and screen right becomes +x: a card straight to the right gives
    // 90 degrees and (1000, 0, 0), one diagonally up and left gives -45 degrees and (-707, 0,
    // 707).
    const float radians = glm::radians(degrees);
    return VInt3(static_cast<std::int32_t>(std::lround(std::sin(radians) * 1000.0f)), 0,
                 static_cast<std::int32_t>(std::lround(std::cos(radians) * 1000.0f)));
}

} // namespace

bool TurnToTargetEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<RotateAgent> rotate = owner != nullptr ? owner->AgentRotate : nullptr;
    if (!rotate || !StateOf(owner)) {
        Debug::LogError("当前对象旋转为空");
        return false;
    }
    // The card direction takes precedence over the look target. Its length is about 1000 whatever
    // the distance on screen, so the minimum turn distance is not applied to it.
    if (const std::optional<VInt3> toCard = DirectionToAimedHeroCard(*owner)) {
        rotate->SetTargetRotation(*toCard, angleSpeed, true, 0, true);
        return true;
    }
    const std::shared_ptr<LookTargetAgent> look = owner->AgentLookTarget;
    if (look && look->IsHasTarget()) {
        // Height is removed before measuring, so a target high above but less than one unit away
        // on the ground does not turn the owner.
        const VInt3 dir = VInt3::ProjectOnXZ(look->GetTarget()->Position() - owner->Position());
        if (dir.magnitude() > MinimumTurnDistance) {
            rotate->SetTargetRotation(dir, angleSpeed, true, 0, true);
        }
        return true;
    }
    // A missing target is only logged; the event still counts as executed, unlike a missing rotate
    // agent.
    Debug::LogWarning("---> [Event-转向目标事件]：目标不存在");
    return true;
}

void TurnToWorldDirEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    angleSpeed = Int(element, "angleSpeed");
    angle = Int(element, "angle");
}

bool TurnToWorldDirEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<RotateAgent> rotate = owner != nullptr ? owner->AgentRotate : nullptr;
    if (!rotate) {
        return false;
    }
    // The angle is taken from the world's forward axis, so the result does not depend on where the
    // owner faces.
    rotate->SetTargetRotation(VInt3::forward.RotateY(angle), angleSpeed, false, 0, true);
    return true;
}

void TurnToSelfDirEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    angleSpeed = Int(element, "angleSpeed");
    angle = Int(element, "angle");
}

bool TurnToSelfDirEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<RotateAgent> rotate = owner != nullptr ? owner->AgentRotate : nullptr;
    if (!rotate) {
        return false;
    }
    // The angle is added to the facing at this moment, so executing the event again turns further
    // from the facing reached by then.
    rotate->SetTargetRotation(owner->Forward().RotateY(angle), angleSpeed, true, 0, true);
    return true;
}

void TurnToJoyStickEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    angleSpeed = Int(element, "angleSpeed");
}

bool TurnToJoyStickEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<RotateAgent> rotate = owner != nullptr ? owner->AgentRotate : nullptr;
    if (!rotate) {
        return false;
    }
    if (const std::shared_ptr<StateAgent> state = owner->AgentState) {
        // The state agent supplies the last wanted direction and when it was pressed. Without that
        // agent no turn is requested, but the event still succeeds.
        TurnToInput(*rotate, BattleTimer::Instance().PassTime(), state->_directionPressTime, state->_directionWanted);
    }
    return true;
}

void TurnToJoyStickEvent::TurnToInput(RotateAgent& rotate, std::int32_t passTime, std::int32_t pressTime,
                                      const VInt3& wanted) const
{
    // Input counts up to and including MaxInputAge: a press at 4900 seen at 5000 has an age of
    // 100. The wrapping subtraction keeps the age right even if the clock passes the end of its
    // 32-bit range.
    if (WrappingSub(passTime, pressTime) > MaxInputAge || wanted == VInt3::zero) {
        return;
    }
    // The third argument depends on the data here: it is true only for an angleSpeed of 0, whereas
    // the other turn events pass a constant.
    rotate.SetTargetRotation(wanted, angleSpeed, angleSpeed == 0, 0, true);
}
