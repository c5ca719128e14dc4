#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint3.h"

#include <cstdint>

class BaseActor;

/// The side of a turn in progress. Stored numbers.
enum class eActorRotateType : std::int32_t { none = 0, left = 1, right = 2 };

/// Turns an actor's forward toward a target direction at a turn speed in degrees per second, in whole-degree steps
/// of at least two degrees, keeping the fraction of a degree earned but not yet turned.
class RotateAgent {
public:
    explicit RotateAgent(BaseActor* actor);

    /// Starts a turn. A speed of 0 takes the current status's turn speed; a speed that is still 0, or `isNow`,
    /// faces the target at once. `stateID` above 0 changes the owner's status first. `isRightTurn` picks the side
    /// when the target lies exactly behind or ahead.
    void SetTargetRotation(const VInt3& targetDir, std::int32_t angleSpeed, bool isNow, std::int32_t stateID,
                           bool isRightTurn);
    /// Starts a gradual turn by the y of `targetAngle` (thousandths of a degree) from the current forward.
    void SetRotateAngle(const VInt3& targetAngle, std::int32_t angleSpeed, std::int32_t stateID);

    /// One turning step while a turn is pending.
    void DoUpdate(std::int32_t millisDeltaTime);

    /// Ends the turn; the fraction of a degree earned stays for the next one.
    void Stop();
    /// Ends the turn and forgets the fraction.
    void Done();

    bool IsTurnLeft() const { return rotateType == eActorRotateType::left; }

    bool IsTurnRight() const { return rotateType == eActorRotateType::right; }

    bool IsDone() const { return is_done; }

    std::int32_t RotateSpeed() const { return m_rotateSpeed; }

    void SetRotateSpeed(std::int32_t degreesPerSecond) { m_rotateSpeed = degreesPerSecond; }

    const VInt3& TargetDirection() const { return m_targetDirection; }

    const VFactor& RemainTurnDeltaAngle() const { return remainTurnDeltaAngle; }

    /// Moves `compareValue` toward 0 by at most `deltaValue` and writes the signed amount moved into `targetValue`.
    static void UpdateSingleAngle(std::int32_t& targetValue, std::int32_t& compareValue, std::int32_t deltaValue);

private:
    void FaceTarget();

    BaseActor* mOwnerActor = nullptr;
    std::int32_t m_rotateSpeed = 0;
    VInt3 m_targetDirection;
    // Cleared at creation and by `Done`; no step reads them.
    VInt3 m_targetRotateAngle;
    VInt3 m_rotatePerFrame;
    VFactor remainTurnDeltaAngle = VFactor::zero;
    bool m_isRightTurn = false;
    bool is_done = true;
    eActorRotateType rotateType = eActorRotateType::none;
};
