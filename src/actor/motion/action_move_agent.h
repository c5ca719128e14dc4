#pragma once

#include "core/math/vint3.h"

#include <cstdint>
#include <memory>

class BaseActor;
struct ActionMoveState;

/// Advances an actor once per logic step from its action movement state: velocities with accelerations and
/// limits, the vertical velocity under gravity, the rush and the external velocity, all along the actor's local
/// axes; or, while a move-to-target order runs, straight toward the target point. Every displacement goes through
/// the map's passability grid. Integer arithmetic throughout, so a battle plays the same everywhere.
class ActionMoveAgent {
public:
    explicit ActionMoveAgent(BaseActor* owner);

    /// Uses `state` as the movement state from now on (held weakly: its owner keeps it), in place of the owner's.
    void BindState(const std::shared_ptr<ActionMoveState>& state) { mState = state; }

    /// The state the agent moves by: the bound one, else the owner's state agent, which carries the movement state
    /// of its status; none without either.
    std::shared_ptr<ActionMoveState> MoveState() const;

    /// One movement step; only the milliseconds drive the arithmetic. Nothing without a state or a scene object.
    void DoUpdate(float deltaTime, std::int32_t millisDeltaTime);

    /// Moves the owner by a world displacement through the grid: a blocked cell keeps x and z and applies y.
    void Move(const VInt3& delta);

    /// One acceleration step of one axis: toward `speedMax` for a positive acceleration, toward `speedMin` for a
    /// negative one.
    static void UpdateSpeed(std::int32_t millisDeltaTime, std::int32_t& v, std::int32_t acceleration,
                            std::int32_t speedMin, std::int32_t speedMax);

    /// Horizontal speed of the last velocity step, hundredths of a world unit per second.
    std::int32_t CurMoveSpeed = 0;

private:
    void MoveToTarget(ActionMoveState& state, std::int32_t ms);
    void MoveByVelocity(ActionMoveState& state, float deltaTime, std::int32_t ms);
    static std::int32_t FallDistance(const ActionMoveState& state, std::int32_t ms);

    BaseActor* owner = nullptr;
    std::weak_ptr<ActionMoveState> mState;
};
