#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint3.h"
#include "engine/base/signal.h"

#include <cstdint>
#include <deque>

class BaseActor;
class PathFinder;

enum class e_type_findMove_result : std::int32_t { Sucess = 0, tooNear = 1, fail = 2 };

/// Why a move stopped; the agent stops alike for both.
enum class e_type_sync_moveStop : std::int32_t { NormalStop = 0, ObstructStop = 1 };

/// What the movement agent needs of the actor it moves; the actor's setter also settles it on the ground.
class IPathMoveOwner {
public:
    virtual ~IPathMoveOwner() = default;
    virtual VInt3 Position() const = 0;
    virtual void SetPosition(const VInt3& position) = 0;

    virtual bool IsDestroyed() const { return false; }

    /// Whether the owner moves through a character controller.
    virtual bool HasCharacter() const { return false; }

    /// Moves the owner's character controller by `displacement`; true when the move touched anything.
    virtual bool MoveCharacter(const VInt3& /*displacement*/) { return false; }

    /// Where the character controller has put the owner.
    virtual VInt3 CharacterPosition() const { return Position(); }

    /// Switches the owner's character controller on or off; nothing without one.
    virtual void SetCharacterEnable(bool /*enable*/) {}

    /// The actor behind this owner, whose state and rotate agents the moves drive; none for a bare mover.
    virtual BaseActor* Actor() const { return nullptr; }
};

/// The battle clock times that decide whether a running route rechecks its cells; the actor refreshes them from the
/// battle timer before each of the agent's steps and moves.
struct PathMoveClock {
    std::int32_t passTime = 0;
    std::int32_t buildingAppearTime = 0;
};

/// Moves its owner over the map: along a route from the path finder, under the joystick direction, or by direct
/// displacements. A route covers its first two cells' worth of distance unchecked; after that each step is checked
/// only when a dynamic block was laid after the move began, and a blocked step ends the move with `MoveStop`.
class PathMoveAgent {
public:
    enum class MoveType : std::int32_t {
        Stop = 0,
        Point_Move = 1,
        Joystick_Move = 2,
        Server_Move = 3,
        Straight_Move = 4
    };

    /// Binds the owner and the stage's finder (none: moves go straight to their target); actors hand in the running
    /// stage manager's finder.
    void Init(IPathMoveOwner* owner, PathFinder* finder, const PathMoveClock* clock);

    /// One logic step of `milliseconds`.
    void DoUpdate(float seconds, std::int32_t milliseconds);

    /// Starts a route move to `target`; false when the owner is gone or no route is found. A route without way
    /// points answers true and starts nothing. A move that starts puts the owner's actor into `actionStatusId`
    /// unless it is already in it; that status's map-obstruction switch decides whether the route may cross
    /// building blocks.
    bool Move(const VInt3& target, std::int32_t actionStatusId, std::int32_t skillId);

    /// Moves the owner by `displacement`. With `characterMove` and a character controller the controller moves
    /// first; after a collision (unless role obstructions are ignored) only the height changes, or, with `slide` onto
    /// a walkable cell, the controller's x and z are taken with it. A controller move reports in `PositionChanged`
    /// whether the owner moved freely; a plain move leaves it as it was.
    void MoveDetla(const VInt3& displacement, bool characterMove, bool slide);

    /// Ends any move and switches the owner's character controller back on; `MoveStop` fires when a move was
    /// running and `sendCallback` is set. `kind` says why and changes nothing.
    void Stop(e_type_sync_moveStop kind, bool sendCallback);

    /// Stores the direction normalised to length 1000; zero ends joystick control.
    void SetJoyStickMoveDir(const VInt3& direction);

    /// The farthest walkable sample, every 0.64 units from `start` towards `target`, before the first blocked one.
    e_type_findMove_result FindStraightPosition(const VInt3& start, const VInt3& target, VInt3& position) const;
    /// The target when walkable, else the first walkable sample walking back from it towards `start`.
    e_type_findMove_result FindJumpPosition(const VInt3& start, const VInt3& target, VInt3& position) const;
    /// Whether every sample of the straight segment (the start excepted) is walkable.
    bool BetweenTwoPoints(const VInt3& start, const VInt3& target) const;

    bool IsPositionCanMove(const VInt3& position) const;
    std::int32_t GetGridIndex(const VInt3& position) const;

    bool isMoving() const { return moveType != MoveType::Stop || !(joyStickMoveDir == VInt3::zero); }

    VFactor MoveSpeed() const { return moveSpeed; }

    void SetMoveSpeed(const VFactor& speed) { moveSpeed = speed; }

    bool PositionChanged() const { return positionChanged; }

    bool CanMove() const { return canMove; }

    void SetCanMove(bool on) { canMove = on; }

    /// Whether joystick and route moves turn the owner's actor.
    bool CanRotate() const { return canRotate; }

    void SetCanRotate(bool on) { canRotate = on; }

    bool IsIgnoreBuildingBlock() const { return isIgnoreBuildingBlock; }

    void SetIsIgnoreBuildingBlock(bool on) { isIgnoreBuildingBlock = on; }

    bool IsIgnoreRoleBlock() const { return isIgnoreRoleBlock; }

    void SetIsIgnoreRoleBlock(bool on) { isIgnoreRoleBlock = on; }

    MoveType CurrentMoveType() const { return moveType; }

    VInt3 Destination() const { return desPos; }

    const std::deque<VInt3>& MovePath() const { return mMovePath; }

    /// Called once whenever a move ends.
    Engine::Signal<> MoveStop;

private:
    bool DoJoyStickMove(std::int32_t milliseconds);
    void UpdateJoyStickMove(std::int32_t milliseconds);
    void UpdateFindPathMove(std::int32_t milliseconds);
    void NormalPathMove(const VInt3& newPosition, const VFactor& step);
    void MoveDone();
    void RefreshMove();
    void SetDest(const VInt3& wayPoint);
    void SmoothRotate(const VInt3& direction);
    void TurnOwner(const VInt3& direction, std::int32_t angleSpeed, bool isNow);
    void ChangeOwnerStatus(std::int32_t actionStatusId, std::int32_t skillId);
    void StartMoveInPath(MoveType kind);
    void StartMoveInPosition(MoveType kind, const VInt3& target);
    bool IsPathCanMove(const VInt3& position) const;
    e_type_findMove_result FindPosition(const VInt3& start, const VInt3& target, VInt3& position, bool reverse) const;
    VFactor GetSpeed() const;

    void SetMoveType(MoveType kind) { moveType = kind; }

    std::int32_t PassTime() const { return mClock != nullptr ? mClock->passTime : 0; }

    IPathMoveOwner* mOwner = nullptr;
    PathFinder* m_pathFinder = nullptr;
    const PathMoveClock* mClock = nullptr;
    MoveType moveType = MoveType::Stop;
    VInt3 dist;
    VInt3 desPos;
    std::deque<VInt3> mMovePath;
    VFactor JoyStickMoveDistance = VFactor(1, 1);
    VFactor PathMoveCheckDistance = VFactor(2, 1);
    VFactor pathMoveTotalDis = VFactor::zero;
    std::int32_t PathMoveStartTime = 0;
    VFactor inputSpeed = VFactor(6, 1);
    VFactor moveSpeed = VFactor(1, 1);
    bool positionChanged = false;
    bool canMove = true;
    bool canRotate = true;
    bool isIgnoreBuildingBlock = false;
    bool isIgnoreRoleBlock = false;
    VInt3 joyStickMoveDir;
};
