/*
 * Advances an actor by one logic step in fixed-point arithmetic. DoUpdate chooses one of two
 * movers: MoveToTarget while an order runs, otherwise MoveByVelocity, which sums the external
 * velocity, the accelerated local velocities and the rush, turns the sum to the actor's facing and
 * adds the fall. Both hand their displacement to Move, which consults the map grid; arrival at a
 * target and orders that ignore blocks set the position directly. The movers share one
 * ActionMoveState, whose vertical velocity must change only after the fall distance of the step
 * has been taken from it.
 */
#include "actor/motion/action_move_agent.h"

#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_state.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "map/path_finder.h"
#include "map/path_move_agent.h"

#include <algorithm>

namespace {

constexpr std::int32_t MillisPerSecond = 1000;
// Velocities are data speeds x 1000, and a data speed is hundredths of a world unit per second.
constexpr std::int32_t VelocityPerThousandthPerMs = 100000;
// Within this squared horizontal distance (about 0.632 world units) the order snaps onto its target.
constexpr std::int64_t ArrivalSquaredDistance = 400000;
// A remaining order time below 5 ms is spent.
constexpr VFactor OrderTimeEpsilon{5, 1000};

enum BlockValue : std::int32_t { Walkable = 0, Blocked = 1, BlockedForBullets = 2 };

// Without a stage or a path finder each cell reads as walkable, so Move then hands the whole
// displacement to the path agent.
std::int32_t MapBlockValue(const VInt3& position)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    PathFinder* finder = stage ? stage->MapPathFinder() : nullptr;
    return finder != nullptr ? finder->GetMapBlockValue(position) : Walkable;
}

} // namespace

ActionMoveAgent::ActionMoveAgent(BaseActor* actor) : owner(actor) {}

std::shared_ptr<ActionMoveState> ActionMoveAgent::MoveState() const
{
    // An expired binding needs no clearing: the lock fails and the owner's state takes over again.
    if (std::shared_ptr<ActionMoveState> bound = mState.lock()) {
        return bound;
    }
    return owner != nullptr ? std::shared_ptr<ActionMoveState>(owner->AgentState) : nullptr;
}

void ActionMoveAgent::DoUpdate(float deltaTime, std::int32_t millisDeltaTime)
{
    const std::shared_ptr<ActionMoveState> state = MoveState();
    if (owner == nullptr || !state || !owner->TransformAgent) {
        return;
    }
    // An order takes the whole step: accelerations, the rush, the external velocity and the
    // gravity change of mVelocityY wait until it ends.
    if (state->IsMovingToTarget()) {
        MoveToTarget(*state, millisDeltaTime);
        return;
    }
    MoveByVelocity(*state, deltaTime, millisDeltaTime);
}

void ActionMoveAgent::MoveByVelocity(ActionMoveState& state, float deltaTime, std::int32_t ms)
{
    VInt3 move;
    state.mExternVelocity.GetMove(move, deltaTime, ms);
    // The speeds change before they are used, so the step already travels at its new speed.
    UpdateSpeed(ms, state.mMoveVelocity_X, state.mAcceleration_X, state.SpeedMinX, state.SpeedMaxX);
    UpdateSpeed(ms, state.mMoveVelocity_Y, state.mAcceleration_Y, state.SpeedMinY, state.SpeedMaxY);
    UpdateSpeed(ms, state.mMoveVelocity_Z, state.mAcceleration_Z, state.SpeedMinZ, state.SpeedMaxZ);
    // A data speed of 500 is stored as 500000; over 20 ms that gives 500000 * 20 / 100000 = 100
    // thousandths, or 0.1 world units. At the default limit of 9999999 the product fits 32 bits
    // for steps up to 214 ms.
    move.x = WrappingAdd(move.x, IntMath::Divide(WrappingMul(state.mMoveVelocity_X, ms), VelocityPerThousandthPerMs));
    move.y = WrappingAdd(move.y, IntMath::Divide(WrappingMul(state.mMoveVelocity_Y, ms), VelocityPerThousandthPerMs));
    move.z = WrappingAdd(move.z, IntMath::Divide(WrappingMul(state.mMoveVelocity_Z, ms), VelocityPerThousandthPerMs));
    // Back to data speeds before squaring: stored velocities 300000 and 400000 become 300 and 400,
    // a speed of 500. The external velocity and the rush are not counted.
    const std::int32_t speedX = IntMath::Divide(state.mMoveVelocity_X, 1000);
    const std::int32_t speedZ = IntMath::Divide(state.mMoveVelocity_Z, 1000);
    CurMoveSpeed = IntMath::Sqrt(std::int64_t(speedX) * speedX + std::int64_t(speedZ) * speedZ);
    state.ProcessRushMove(move, deltaTime, ms);

    VInt3 horizontal;
    if (move == VInt3::zero) {
        // A resting actor leaves before gravity is applied, so no fall speed builds up while it
        // stands. Move is not reached on this path, hence the wall flag is cleared here.
        if (owner->OnGround() && state.mVelocityY <= 0) {
            state.mIsTouchWall = false;
            state.mOnHighest = false;
            state.mVelocityY = 0;
            return;
        }
    } else {
        // The sum is in local axes. Only x and z are turned to the facing; y is added unrotated
        // below.
        horizontal = IntMath::Transform(VInt3(move.x, 0, move.z), owner->Forward(), VInt3::zero);
    }
    const std::int32_t dy = FallDistance(state, ms);
    Move(VInt3(horizontal.x, WrappingAdd(move.y, dy), horizontal.z));

    if (state.mIgnoreGravity) {
        return;
    }
    // The attenuation works against the motion both ways: with gravity 980 and attenuation 100, a
    // rising actor loses 1080 per second and a falling one gains only 880.
    const std::int32_t deceleration = state.mVelocityY > 0 ? WrappingAdd(state.gravity, state.curYAttenuation)
                                                           : WrappingSub(state.gravity, state.curYAttenuation);
    const std::int32_t dv = IntMath::Divide(WrappingMul(deceleration, ms), MillisPerSecond);
    // Compared before the subtraction, to catch the step in which the rise ends. With a dv of 49,
    // a velocity of 30 is the top and becomes -19, while 60 is not and becomes 11.
    state.mOnHighest = state.mVelocityY >= 1 && state.mVelocityY <= dv;
    state.mVelocityY = WrappingSub(state.mVelocityY, dv);
    // The ground is asked again after the move, so a landing ends the fall in the same step.
    if (owner->OnGround() && state.mVelocityY < 0) {
        state.mVelocityY = 0;
    }
}

// Distance is v*t - g*t*t/2 in thousandths. Velocity 300 and gravity 980 over 100 ms give 300 - 49
// = 251. Both terms stay fractions until the subtraction, so the result is made whole only once.
std::int32_t ActionMoveAgent::FallDistance(const ActionMoveState& state, std::int32_t ms)
{
    if (state.mIgnoreGravity) {
        return IntMath::Divide(WrappingMul(state.mVelocityY, ms), 100);
    }
    const VFactor rise(WrappingMul(state.mVelocityY, ms), 100);
    const VFactor fall(WrappingMul(WrappingMul(state.gravity, ms), ms), 200000);
    return (rise - fall).integer();
}

void ActionMoveAgent::MoveToTarget(ActionMoveState& state, std::int32_t ms)
{
    state.moveToTargetEventTime = state.moveToTargetEventTime - VFactor(ms, MillisPerSecond);
    const VInt3 position = owner->Position();
    // The target borrows the actor's current height, so the order pulls along x and z only and
    // height comes from dy.
    const VInt3 target(state.moveToTargetPosition.x, position.y, state.moveToTargetPosition.z);
    const VInt3 dir = VInt3::ProjectOnXZ(target - position);
    VInt3 facing = dir;
    facing.NormalizeTo(VInt3::Precision);
    // Spent time ends the order for later steps; this one still moves. With 16 ms left, a 12 ms
    // step leaves 4 ms, which counts as zero.
    if (state.moveToTargetEventTime < OrderTimeEpsilon) {
        state.moveToTargetEventTime = VFactor::zero;
    }
    // Arrival sets the position without asking the grid and skips the vertical motion of this
    // step.
    if (dir.sqrMagnitudeLong() < ArrivalSquaredDistance) {
        owner->SetPosition(target);
        state.moveToTargetEventTime = VFactor::zero;
        return;
    }
    if (!state.mCaptured) {
        owner->SetForward(facing);
    }
    // The longest travel of this step, in thousandths: speed 5 over 20 ms gives 5 * 20 / 1000 *
    // 1000 = 100.
    const std::int32_t maxDelta = (state.moveToTargetEventSpeed * ms / MillisPerSecond * 1000).roundInt();
    const VInt3 next = VInt3::MoveTowards(position, target, maxDelta);
    std::int32_t dy = 0;
    if (state.mIgnoreGravity) {
        dy = IntMath::Divide(WrappingMul(state.mVelocityY, ms), 100);
    } else {
        // The rise carries an extra factor of 1000 so that both terms share one divisor: velocity
        // 300, gravity 980 and 100 ms give (30000000 - 4900000) / 100000 = 251.
        const std::int32_t rise = WrappingMul(WrappingMul(state.mVelocityY, ms), 1000);
        const std::int32_t fall = WrappingMul(WrappingMul(ms, ms), state.gravity) / 2;
        dy = IntMath::Divide(WrappingSub(rise, fall), VelocityPerThousandthPerMs);
    }
    // This path bypasses Move, so mIsTouchWall keeps its earlier value.
    if (state.moveToTargetIsIgnoreBlocks) {
        owner->SetPosition(VInt3(next.x, WrappingAdd(next.y, dy), next.z));
    } else {
        Move(next - position + VInt3(0, dy, 0));
    }
}

void ActionMoveAgent::Move(const VInt3& delta)
{
    const std::shared_ptr<ActionMoveState> state = MoveState();
    // Cleared before the early return, so even a zero displacement drops the wall contact of an
    // earlier call.
    if (state) {
        state->mIsTouchWall = false;
    }
    const std::shared_ptr<PathMoveAgent> pathMove = owner != nullptr ? owner->AgentPathMove : nullptr;
    if (delta == VInt3::zero || !pathMove) {
        return;
    }
    const VInt3 old = owner->Position();
    const VInt3 next = old + delta;
    // Only the cell at the end of the displacement is asked here, not those it passes over.
    const std::int32_t block = MapBlockValue(next);
    if (block == Walkable) {
        pathMove->MoveDetla(delta, true, true);
        return;
    }
    // Blocked cells keep the actor in place without counting as a wall; only building blocks do.
    if (block != Blocked && block != BlockedForBullets) {
        if (pathMove->IsIgnoreBuildingBlock()) {
            pathMove->MoveDetla(delta, true, true);
            return;
        }
        if (state) {
            state->mIsTouchWall = true;
        }
    }
    owner->SetPosition(VInt3(old.x, next.y, old.z));
}

void ActionMoveAgent::UpdateSpeed(std::int32_t millisDeltaTime, std::int32_t& v, std::int32_t acceleration,
                                  std::int32_t speedMin, std::int32_t speedMax)
{
    // A speed beyond the limit it accelerates toward is pulled onto it at once; zero acceleration
    // leaves v alone, even outside the limits. With acceleration 100000 and 50 ms the step is
    // 5000, so 98000 under a limit of 100000 ends at 100000.
    if (acceleration > 0 && v != speedMax) {
        const std::int32_t step = IntMath::Divide(WrappingMul(millisDeltaTime, acceleration), MillisPerSecond);
        v = std::min(WrappingAdd(v, step), speedMax);
    } else if (acceleration < 0 && v != speedMin) {
        const std::int32_t step = IntMath::Divide(WrappingMul(millisDeltaTime, acceleration), MillisPerSecond);
        v = std::max(WrappingAdd(v, step), speedMin);
    }
}
