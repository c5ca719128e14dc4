/*
 * Moves one owner across the map, either by joystick or along way points fetched from the path
 * finder. Each update serves the joystick first; a held stick ends the current route, and a route
 * advances only when the stick is idle. Route movement heads for desPos, snaps to it on arrival
 * and takes the next point from mMovePath until that runs empty, which stops the move. Both kinds
 * of step can go through the owner's character body, whose contact result decides whether the step
 * is kept, and both ask the grid about walkability. The straight-line probes at the end sample the
 * same grid without moving anybody.
 */
#include "map/path_move_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/rotate_agent.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "map/game_map_room.h"
#include "map/nf_trigger_controller.h"
#include "map/path_finder.h"

#include <optional>

namespace {

constexpr std::int64_t MillisecondsPerSecond = 1000;
constexpr std::int32_t JoystickFollowDegrees = 90;
constexpr std::int32_t JoystickTurnDegreesPerSecond = 1280;
// A turn speed of 0 lets the rotate agent take the current status's turn speed.
constexpr std::int32_t StatusTurnSpeed = 0;
// Straight probes sample every 0.64 world units; closer points count as the same place.
constexpr VFactor ProbeStep(64, 100);
// Lengths arrive in steps of 1/1000, so in effect only a flat distance of 0 falls under this.
constexpr VFactor ProbeTooNear(1, 10000);

// A straight line cut into equal steps. samples is fractional: its whole steps are walked one by
// one and the rest scales the final, shorter step.
struct ProbeWalk {
    VInt3 stepVec;
    VFactor samples;
    bool tooNear = false;
};

// Height is dropped first, so probes measure ground distance only. An offset of 2000 along x has
// length 2 and gives 2 / 0.64 = 3.125 samples: three full steps to 1.92, then 0.125 of a step to
// reach 2.
ProbeWalk MakeProbeWalk(VInt3 offset)
{
    offset.y = 0;
    ProbeWalk walk;
    const VFactor length(offset.magnitude(), 1000);
    if (length <= ProbeTooNear) {
        // stepVec and samples are not worked out here, so callers must test tooNear before
        // walking.
        walk.tooNear = true;
        return walk;
    }
    walk.stepVec = offset.NormalizeTo(VInt3::Precision) * ProbeStep;
    walk.samples = length / ProbeStep;
    return walk;
}

VInt3 Flat(const VInt3& v)
{
    return {v.x, 0, v.z};
}

} // namespace

// A null finder is accepted: moves then run straight to their target, and the two grid-based
// distances keep their earlier values.
void PathMoveAgent::Init(IPathMoveOwner* owner, PathFinder* finder, const PathMoveClock* clock)
{
    mOwner = owner;
    mClock = clock;
    m_pathFinder = finder;
    if (finder == nullptr) {
        return;
    }
    JoyStickMoveDistance = finder->ClientGridSize();
    PathMoveCheckDistance = finder->ClientGridSize() * 2;
}

void PathMoveAgent::DoUpdate(float /*seconds*/, std::int32_t milliseconds)
{
    // True means the stick is held, even if the owner could not move, so a route never advances in
    // the same update.
    if (DoJoyStickMove(milliseconds)) {
        return;
    }
    if (moveType == MoveType::Stop) {
        return;
    }
    if (mOwner != nullptr && !mOwner->IsDestroyed()) {
        UpdateFindPathMove(milliseconds);
    }
}

bool PathMoveAgent::DoJoyStickMove(std::int32_t milliseconds)
{
    if (joyStickMoveDir == VInt3::zero) {
        return false;
    }
    BaseActor* hero = NFTriggerController::CurrentBattleHero();
    // Sent on every update while the stick is held, before canMove is looked at. It carries the
    // current battle hero, not mOwner, and null when there is none.
    EventManager::Instance().NotifyEvent(
        EventDefine::OnPlayerManuallyMove,
        EventManager::EventArgs{Engine::Value::FromObject(hero != nullptr ? hero->weak_from_this().lock() : nullptr)});
    // A joystick step ends a route without the stop callback.
    SetMoveType(MoveType::Stop);
    if (canMove && moveSpeed > 0 && mOwner != nullptr) {
        UpdateJoyStickMove(milliseconds);
    } else if (canRotate) {
        // An owner that may not walk can still turn towards the stick, gradually rather than at
        // once.
        TurnOwner(joyStickMoveDir, JoystickTurnDegreesPerSecond, false);
    }
    return true;
}

// Tries a short route one cell edge ahead so that the owner slides round obstacles, and falls back
// to a plain step along the stick when no route is found or it leads too far aside.
void PathMoveAgent::UpdateJoyStickMove(std::int32_t milliseconds)
{
    const VInt3 position = mOwner->Position();
    const VFactor step = moveSpeed * milliseconds / MillisecondsPerSecond;
    if (m_pathFinder != nullptr) {
        const VInt3 lookAhead = position + joyStickMoveDir * JoyStickMoveDistance;
        m_pathFinder->SetIgnoreBuildingBlock(isIgnoreBuildingBlock);
        const bool found = m_pathFinder->FindPath(position, lookAhead, mMovePath, true);
        // The flag lives in the finder, so it is put back at once; otherwise the next query would
        // inherit it.
        m_pathFinder->SetIgnoreBuildingBlock(false);
        if (found && !mMovePath.empty()) {
            // Only the first way point gives the direction. The rest is dropped because the route
            // is searched anew on the next update.
            const VInt3 wayPoint = mMovePath.front();
            mMovePath.clear();
            VInt3 direction = Flat(wayPoint - position);
            direction.NormalizeTo(VInt3::Precision);
            if (direction == VInt3::zero) {
                return;
            }
            // Turns radians into degrees with pi taken as 3.1416: an angle of 1.5708 gives exactly
            // 90, which still follows the route. Anything wider would carry the owner backwards
            // against the stick.
            const VFactor degrees = VInt3::AngleInt(joyStickMoveDir, direction) * 1800000 / 31416;
            if (degrees <= JoystickFollowDegrees) {
                MoveDetla(direction * step, true, true);
                if (canRotate) {
                    TurnOwner(direction, JoystickTurnDegreesPerSecond, true);
                }
                return;
            }
        }
    }
    const VInt3 displacement = joyStickMoveDir * step;
    if (IsPathCanMove(position + displacement)) {
        MoveDetla(displacement, true, true);
        positionChanged = true;
    } else {
        positionChanged = false;
    }
    // The owner faces the stick even when the cell ahead is blocked.
    if (canRotate) {
        TurnOwner(joyStickMoveDir, JoystickTurnDegreesPerSecond, true);
    }
}

void PathMoveAgent::UpdateFindPathMove(std::int32_t milliseconds)
{
    const VInt3 position = mOwner->Position();
    dist = Flat(desPos - position);
    const VFactor step = GetSpeed() * milliseconds / MillisecondsPerSecond;
    // Compares squares, which avoids a root. A gap of 300 raw units gives 90000 / 1000 = 90, then
    // 90 / 1000 = 0.09; a step of 0.33 squares to 0.1089, so the point is reached in this update.
    const VFactor remainingSquared(dist.sqrMagnitudeLong() / 1000, 1000);
    if (step * step > remainingSquared) {
        MoveDone();
        return;
    }
    // NormalizeTo changes dist in place, so from here on it holds a direction, not the remaining
    // way.
    const VInt3 motion = dist.NormalizeTo(VInt3::Precision) * step;
    // The order matters: MoveCharacter moves the body as a side effect and must run even when
    // isIgnoreRoleBlock then discards its contact result.
    if (!mOwner->HasCharacter() || !mOwner->MoveCharacter(motion) || isIgnoreRoleBlock) {
        NormalPathMove(position + motion, step);
        return;
    }
    // Touching another body holds the owner in place; pushed off walkable ground, it goes back and stops.
    if (!IsPathCanMove(mOwner->CharacterPosition())) {
        // Restored before Stop, because Stop copies the owner's position into desPos.
        mOwner->SetPosition(position);
        Stop(e_type_sync_moveStop::ObstructStop, true);
        return;
    }
    NormalPathMove(position + VInt3(0, motion.y, 0), step);
}

// The first PathMoveCheckDistance of a move, two cell edges, is not checked against the grid.
// After that a step is tested only if a building appeared after the move began: a start at 4000
// with buildingAppearTime 5000 is tested, with 3000 it is not.
void PathMoveAgent::NormalPathMove(const VInt3& newPosition, const VFactor& step)
{
    if (pathMoveTotalDis >= PathMoveCheckDistance) {
        const std::int32_t blockLaidAt = mClock != nullptr ? mClock->buildingAppearTime : 0;
        if (PathMoveStartTime < blockLaidAt && !IsPathCanMove(newPosition)) {
            Stop(e_type_sync_moveStop::ObstructStop, true);
            return;
        }
    } else {
        // Kept in whole thousandths: 0.4 plus a step of 0.1654 is stored as 565/1000. The sum
        // stops growing once it reaches the check distance.
        pathMoveTotalDis = VFactor(((pathMoveTotalDis + step) * 1000).roundInt(), 1000);
    }
    mOwner->SetPosition(newPosition);
}

// Lands exactly on the way point but keeps the owner's height, since way points are stored with
// height 0. The unused part of the step is not carried to the next point.
void PathMoveAgent::MoveDone()
{
    const VInt3 position = mOwner->Position();
    mOwner->SetPosition({desPos.x, position.y, desPos.z});
    desPos.y = position.y;
    RefreshMove();
}

void PathMoveAgent::RefreshMove()
{
    if (mMovePath.empty()) {
        Stop(e_type_sync_moveStop::NormalStop, true);
        return;
    }
    const VInt3 next = mMovePath.front();
    mMovePath.pop_front();
    SetDest(next);
}

void PathMoveAgent::SetDest(const VInt3& wayPoint)
{
    desPos = {wayPoint.x, 0, wayPoint.z};
    if (mOwner == nullptr) {
        return;
    }
    VInt3 direction = Flat(wayPoint - mOwner->Position());
    direction.NormalizeTo(VInt3::Precision);
    // An owner already standing on the point has no direction to face and keeps its rotation.
    if (!(direction == VInt3::zero)) {
        SmoothRotate(direction);
    }
}

void PathMoveAgent::SmoothRotate(const VInt3& direction)
{
    // The turn is immediate only while moveType is Stop, so callers set the move type before
    // SetDest to get a gradual turn.
    TurnOwner(direction, StatusTurnSpeed, moveType == MoveType::Stop);
}

void PathMoveAgent::TurnOwner(const VInt3& direction, std::int32_t angleSpeed, bool isNow)
{
    BaseActor* const actor = mOwner != nullptr ? mOwner->Actor() : nullptr;
    if (actor == nullptr) {
        return;
    }
    if (const std::shared_ptr<RotateAgent> rotate = actor->AgentRotate) {
        rotate->SetTargetRotation(direction, angleSpeed, isNow, 0, true);
    }
}

void PathMoveAgent::ChangeOwnerStatus(std::int32_t actionStatusId, std::int32_t skillId)
{
    BaseActor* const actor = mOwner != nullptr ? mOwner->Actor() : nullptr;
    const std::shared_ptr<StateAgent> state = actor != nullptr ? actor->AgentState : nullptr;
    if (!state) {
        return;
    }
    const std::shared_ptr<const DataActionStatus>& current = state->CurAction();
    // A status already running is left alone, so repeated move orders do not restart it.
    if (!current || current->id != actionStatusId) {
        state->ChangeActionStatus(actionStatusId, skillId, true, true, false);
    }
}

void PathMoveAgent::StartMoveInPath(MoveType kind)
{
    if (mMovePath.empty()) {
        return;
    }
    pathMoveTotalDis = VFactor::zero;
    PathMoveStartTime = PassTime();
    SetMoveType(kind);
    const VInt3 first = mMovePath.front();
    mMovePath.pop_front();
    SetDest(first);
}

void PathMoveAgent::StartMoveInPosition(MoveType kind, const VInt3& target)
{
    // Leftover way points would otherwise be followed after the target is reached.
    mMovePath.clear();
    pathMoveTotalDis = VFactor::zero;
    PathMoveStartTime = PassTime();
    SetMoveType(kind);
    SetDest(target);
}

// False means no move was started: the owner is gone or no route exists. True with an empty route
// also changes nothing, neither status nor move type.
bool PathMoveAgent::Move(const VInt3& target, std::int32_t actionStatusId, std::int32_t skillId)
{
    if (mOwner == nullptr || mOwner->IsDestroyed()) {
        return false;
    }
    if (m_pathFinder == nullptr) {
        ChangeOwnerStatus(actionStatusId, skillId);
        StartMoveInPosition(MoveType::Point_Move, target);
        return true;
    }
    // The status the move is about to enter decides the crossing of building blocks, not the one it leaves.
    bool ignoreBuildingBlock = isIgnoreBuildingBlock;
    BaseActor* const actor = mOwner->Actor();
    if (const std::shared_ptr<StateAgent> state = actor != nullptr ? actor->AgentState : nullptr) {
        if (const std::shared_ptr<const DataActionStatus> action = state->GetActionByStatusID(actionStatusId)) {
            ignoreBuildingBlock = action->IsIgnoreMapObstruct();
        }
    }
    m_pathFinder->SetIgnoreBuildingBlock(ignoreBuildingBlock);
    const bool found = m_pathFinder->FindPath(mOwner->Position(), target, mMovePath, true);
    m_pathFinder->SetIgnoreBuildingBlock(false);
    if (!found) {
        return false;
    }
    if (mMovePath.empty()) {
        return true;
    }
    // The status comes first because the turn begun by SetDest uses the current status's turn
    // speed.
    ChangeOwnerStatus(actionStatusId, skillId);
    StartMoveInPath(MoveType::Point_Move);
    return true;
}

// Applies one displacement, through the character body if asked for and present. On contact the
// owner takes the body's reached spot when slide is set and that cell is plainly walkable;
// otherwise it keeps its x and z. The height change is applied in each case.
void PathMoveAgent::MoveDetla(const VInt3& displacement, bool characterMove, bool slide)
{
    if (mOwner == nullptr) {
        return;
    }
    const VInt3 old = mOwner->Position();
    if (!characterMove || !mOwner->HasCharacter()) {
        mOwner->SetPosition(old + displacement);
        return;
    }
    if (!mOwner->MoveCharacter(displacement) || isIgnoreRoleBlock) {
        mOwner->SetPosition(old + displacement);
        positionChanged = true;
        return;
    }
    positionChanged = false;
    const VInt3 reached = mOwner->CharacterPosition();
    if (slide && IsPositionCanMove(reached)) {
        mOwner->SetPosition(VInt3(reached.x, old.y + displacement.y, reached.z));
        return;
    }
    mOwner->SetPosition(VInt3(old.x, old.y + displacement.y, old.z));
}

void PathMoveAgent::Stop(e_type_sync_moveStop /*kind*/, bool sendCallback)
{
    pathMoveTotalDis = VFactor::zero;
    PathMoveStartTime = 0;
    if (mOwner != nullptr) {
        desPos = mOwner->Position();
        mOwner->SetCharacterEnable(true);
    }
    if (moveType != MoveType::Stop) {
        // Set before the callback fires, so a listener may start a new move without it being
        // overwritten, and a nested Stop does not fire again.
        SetMoveType(MoveType::Stop);
        if (sendCallback) {
            MoveStop.Fire();
        }
    }
}

void PathMoveAgent::SetJoyStickMoveDir(const VInt3& direction)
{
    if (direction == VInt3::zero && mOwner != nullptr) {
        // Releasing the stick also ends the turn in progress.
        if (BaseActor* const actor = mOwner->Actor(); actor != nullptr && actor->AgentRotate) {
            const std::shared_ptr<RotateAgent> rotate = actor->AgentRotate;
            rotate->Stop();
        }
    }
    joyStickMoveDir = direction;
    joyStickMoveDir.NormalizeTo(VInt3::Precision);
}

bool PathMoveAgent::IsPathCanMove(const VInt3& position) const
{
    if (m_pathFinder == nullptr) {
        return true;
    }
    if (!isIgnoreBuildingBlock) {
        return m_pathFinder->CanMove(position);
    }
    // When building blocks are ignored, just these two cell values count as obstacles; CanMove
    // would also refuse the building cells.
    const std::int32_t value = m_pathFinder->GetMapBlockValue(position);
    return value != GameMapRoom::GridPass_No && value != GameMapRoom::GridPass_superBlock;
}

// Forward, walks from start and keeps the last walkable sample before the first blocked one. In
// reverse, walks from target back towards start and takes the first walkable sample. With samples
// at 0.64, 1.28 and 1.92, a block at 1.92 gives 1.28 forward. Points too near return target
// untested; a failure returns zero.
e_type_findMove_result PathMoveAgent::FindPosition(const VInt3& start, const VInt3& target, VInt3& position,
                                                   bool reverse) const
{
    position = target;
    ProbeWalk walk = MakeProbeWalk(reverse ? start - target : target - start);
    if (walk.tooNear) {
        return e_type_findMove_result::tooNear;
    }
    std::optional<VInt3> found;
    if (reverse) {
        VInt3 p = target;
        if (IsPathCanMove(p)) {
            found = p;
        }
        // Stops at 1 rather than 0, so a line of exact length 1.28 takes one full step and leaves
        // a last step of factor 1 that lands on the end point.
        while (!found && walk.samples > 1) {
            walk.samples = walk.samples - 1;
            p = p + walk.stepVec;
            if (IsPathCanMove(p)) {
                found = p;
            }
        }
        if (!found && walk.samples > 0 && IsPathCanMove(p + walk.stepVec * walk.samples)) {
            found = p + walk.stepVec * walk.samples;
        }
    } else {
        VInt3 p = start;
        bool stopped = false;
        while (walk.samples > 1) {
            walk.samples = walk.samples - 1;
            p = p + walk.stepVec;
            if (!IsPathCanMove(p)) {
                stopped = true;
                break;
            }
            found = p;
        }
        // After a blocked sample the remainder must not be tried, or the result could lie beyond
        // the obstacle.
        if (!stopped && walk.samples > 0 && IsPathCanMove(p + walk.stepVec * walk.samples)) {
            found = p + walk.stepVec * walk.samples;
        }
    }
    if (!found) {
        position = VInt3::zero;
        return e_type_findMove_result::fail;
    }
    position = *found;
    return e_type_findMove_result::Sucess;
}

e_type_findMove_result PathMoveAgent::FindStraightPosition(const VInt3& start, const VInt3& target,
                                                           VInt3& position) const
{
    return FindPosition(start, target, position, false);
}

// Obstacles between the two points do not matter here; the spot found is the sampled one closest
// to target.
e_type_findMove_result PathMoveAgent::FindJumpPosition(const VInt3& start, const VInt3& target, VInt3& position) const
{
    return FindPosition(start, target, position, true);
}

// True when each sample after start, including target, is walkable. The start cell itself is not
// tested.
bool PathMoveAgent::BetweenTwoPoints(const VInt3& start, const VInt3& target) const
{
    ProbeWalk walk = MakeProbeWalk(target - start);
    if (walk.tooNear) {
        return true;
    }
    bool result = true;
    VInt3 p = start;
    while (walk.samples > 1) {
        walk.samples = walk.samples - 1;
        p = p + walk.stepVec;
        result = IsPathCanMove(p) && result;
    }
    if (walk.samples > 0) {
        result = IsPathCanMove(p + walk.stepVec * walk.samples) && result;
    }
    return result;
}

// Stricter than IsPathCanMove: the cell must hold exactly GridPass_Yes whatever the ignore flag
// says, and without a finder the answer is false, not true.
bool PathMoveAgent::IsPositionCanMove(const VInt3& position) const
{
    return m_pathFinder != nullptr && m_pathFinder->GetMapBlockValue(position) == GameMapRoom::GridPass_Yes;
}

std::int32_t PathMoveAgent::GetGridIndex(const VInt3& position) const
{
    return m_pathFinder != nullptr ? m_pathFinder->GetGridIndex(position) : 0;
}

// Serves route movement only. The joystick reads moveSpeed directly, since it has already set the
// type to Stop, for which this returns zero.
VFactor PathMoveAgent::GetSpeed() const
{
    switch (moveType) {
    case MoveType::Straight_Move:
        return inputSpeed;
    case MoveType::Stop:
        return VFactor::zero;
    default:
        return moveSpeed;
    }
}
