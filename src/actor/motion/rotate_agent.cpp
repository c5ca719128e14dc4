/*
 * Turns an actor toward a target direction, either at once or gradually over updates. Setting a
 * target stores the direction and speed, then faces it immediately or marks the turn as pending.
 * Each update adds the degrees earned by the elapsed time to a running remainder, snaps to the
 * target once that exceeds the angle left, and otherwise turns by whole degrees and carries the
 * fraction forward.
 */
#include "actor/motion/rotate_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "core/math/wrapping.h"

namespace {

constexpr std::int64_t MillisPerSecond = 1000;
// Radians to degrees in the fixed-point form of the angle helpers.
constexpr std::int64_t DegreesPerPiNom = 1800000;
constexpr std::int64_t PiNom = 31416;
// A turn waits for at least this many whole degrees.
constexpr std::int32_t MinimumTurnStep = 2;

} // namespace

RotateAgent::RotateAgent(BaseActor* actor) : mOwnerActor(actor) {}

void RotateAgent::SetTargetRotation(const VInt3& targetDir, std::int32_t angleSpeed, bool isNow, std::int32_t stateID,
                                    bool isRightTurn)
{
    const std::shared_ptr<StateAgent> state = mOwnerActor != nullptr ? mOwnerActor->AgentState : nullptr;
    // The speed comes from the status the owner is leaving, not from `stateID`.
    if (angleSpeed == 0 && state && state->CurAction()) {
        angleSpeed = state->CurAction()->turnSpeed;
    }
    if (stateID > 0 && state) {
        state->ChangeActionStatus(stateID, -1, true, true, false);
    }
    m_rotateSpeed = angleSpeed;
    m_targetDirection = targetDir;
    m_targetDirection.NormalizeTo(VInt3::Precision);
    m_isRightTurn = isRightTurn;
    rotateType = eActorRotateType::none;
    // The speed can still be 0 after the fallback to the current action, and a turn without speed
    // could not progress, so it completes here.
    if (angleSpeed == 0 || isNow) {
        FaceTarget();
        Done();
        return;
    }
    is_done = false;
}

void RotateAgent::SetRotateAngle(const VInt3& targetAngle, std::int32_t angleSpeed, std::int32_t stateID)
{
    if (mOwnerActor == nullptr) {
        return;
    }
    // The y angle is in thousandths of a degree and loses its fraction: 90500 turns the current
    // forward by 90 degrees.
    const auto degrees = static_cast<std::int32_t>(static_cast<float>(targetAngle.y) * 0.001f);
    SetTargetRotation(mOwnerActor->Forward().RotateY(degrees), angleSpeed, false, stateID, false);
}

void RotateAgent::DoUpdate(std::int32_t millisDeltaTime)
{
    if (is_done || mOwnerActor == nullptr) {
        return;
    }
    if (m_rotateSpeed == 0) {
        FaceTarget();
        Done();
        return;
    }
    // A zero direction gives no side to turn to, so the turn stays pending and the facing is
    // unchanged.
    if (m_targetDirection == VInt3::zero) {
        return;
    }
    remainTurnDeltaAngle =
        remainTurnDeltaAngle + VFactor(std::int64_t(millisDeltaTime) * m_rotateSpeed, MillisPerSecond);
    // Rounding to thousandths keeps the fraction's terms from growing with each addition. At 360
    // degrees per second, 16 ms adds 5.76.
    remainTurnDeltaAngle = VFactor((remainTurnDeltaAngle * 1000).roundInt(), 1000);

    const VInt3 forward = mOwnerActor->Forward();
    const VInt3 flat = VInt3::ProjectOnXZ(forward);
    const VFactor angleLeft = VInt3::AngleInt(flat, m_targetDirection) * DegreesPerPiNom / PiNom;
    // Snapping here prevents overshooting the target and swinging back.
    if (angleLeft < remainTurnDeltaAngle) {
        FaceTarget();
        Done();
        return;
    }
    const std::int32_t side = VInt3::Cross(flat, m_targetDirection).y;
    // The cross product is zero when the target lies straight behind, where either side is equally
    // short, so the requested side decides.
    const bool right = side > 0 || (side == 0 && m_isRightTurn);
    rotateType = right ? eActorRotateType::right : eActorRotateType::left;
    const std::int32_t step = remainTurnDeltaAngle.integer();
    // Small amounts are saved up rather than lost: at 60 degrees per second and 16 ms per update,
    // the remainder grows 0.96, 1.92, 2.88, then 2 degrees are turned and 0.88 stays.
    if (step < MinimumTurnStep) {
        return;
    }
    mOwnerActor->SetForward(forward.RotateY(right ? step : -step));
    remainTurnDeltaAngle = remainTurnDeltaAngle - step;
}

void RotateAgent::Stop()
{
    // Unlike Done, this keeps the saved-up remainder.
    is_done = true;
    rotateType = eActorRotateType::none;
}

void RotateAgent::Done()
{
    is_done = true;
    m_targetRotateAngle = VInt3();
    m_rotatePerFrame = VInt3();
    remainTurnDeltaAngle = VFactor::zero;
    rotateType = eActorRotateType::none;
}

void RotateAgent::FaceTarget()
{
    if (mOwnerActor != nullptr) {
        mOwnerActor->SetForward(m_targetDirection);
    }
}

void RotateAgent::UpdateSingleAngle(std::int32_t& targetValue, std::int32_t& compareValue, std::int32_t deltaValue)
{
    // Takes at most deltaValue off compareValue toward zero and reports the signed step in
    // targetValue. With a delta of 4, 10 yields 4, 4, 2 and -10 yields -4, -4, -2. At zero,
    // targetValue keeps its old value.
    if (compareValue == 0) {
        return;
    }
    if (compareValue >= deltaValue && compareValue > 0) {
        targetValue = deltaValue;
        compareValue = WrappingSub(compareValue, deltaValue);
    } else if (compareValue < 0 && WrappingAdd(compareValue, deltaValue) <= 0) {
        targetValue = WrappingNeg(deltaValue);
        compareValue = WrappingAdd(compareValue, deltaValue);
    } else {
        targetValue = compareValue;
        compareValue = 0;
    }
}
