/*
 * Turns and moves one bullet per update, in fixed point so that the flight rests on integer
 * arithmetic. Construction picks a target, draws a random spread and, for an aimed parabola,
 * solves the vertical launch speed once. Each update then corrects the heading, derives the
 * velocity from heading and bullet time, and passes it to the move of the flight family, which may
 * report ground or blocked map cells to the collision agent. The motion numbers come from the
 * bullet's own record, while the family comes from the emitter's. The separate parabola at the end
 * is a closed curve evaluated by fraction of flight.
 */
#include "emitter/bullet_trail_agent.h"

#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "battle/stage_base.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "core/utility/scene_utility.h"
#include "emitter/bullet.h"
#include "emitter/bullet_collision_agent.h"
#include "emitter/bullet_stage.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "engine/scene/node.h"
#include "map/game_map_room.h"
#include "map/path_finder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::int32_t Unit = 1000;
constexpr std::int32_t TrigScale = 10000;
// Twice the numerator of the fixed-point pi, in ten-thousandths of a radian.
constexpr std::int32_t TwoPiTenThousandths = 62832;
// Degrees to radians and back with the fixed-point pi: 31416 / 1800000 radian is one degree.
constexpr std::int64_t PiNumerator = 31416;
constexpr std::int64_t HalfTurnDegreesScaled = 1800000;
const VFactor DefaultGravity{980, 100};

// A move m x (ms / 1000): each component rounded on its own.
VInt3 Scaled(const VInt3& velocity, std::int32_t ms)
{
    return IntMath::Divide(velocity, ms, Unit);
}

// Rounds to a denominator of 100, so a sum carried from update to update does not grow ever larger
// fractions.
VFactor Hundredths(const VFactor& value)
{
    return VFactor((value * 100).roundInt(), 100);
}

} // namespace

// The order matters: the launch target must be set before the aimed parabola looks for one, and
// the radius must be known before the spread is drawn.
BulletTrailAgent::BulletTrailAgent(Bullet* owner) : bullet(owner)
{
    const DataBullet& data = Data();
    if (BattleActor* first = bullet->EffectActor()) {
        target.SetTarget(first);
    }
    follow_count = data.follow_count;
    check_follow_time = data.start_follow_time;
    // INT32_MIN has no positive counterpart in 32 bits, so it becomes the largest limit instead of
    // going through abs.
    follow_max_angle = data.follow_max_angle == INT32_MIN ? INT32_MAX : std::abs(data.follow_max_angle);
    // Times 10 turns hundredths of a unit into the thousandths that positions use.
    offset_radius = WrappingMul(data.offset_radius, 10);
    ratio_radius = data.ratio_radius;
    ResetOffsetNormal();
    InitParabolaAim();
}

const DataBullet& BulletTrailAgent::Data() const
{
    return *bullet->BulletData();
}

const DataBullet& BulletTrailAgent::FamilyData() const
{
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    if (emitter != nullptr && emitter->EmitterTableData() != nullptr && emitter->EmitterTableData()->data_bullet) {
        return *emitter->EmitterTableData()->data_bullet;
    }
    return Data();
}

std::int32_t BulletTrailAgent::DeltaMove() const
{
    return bullet->DeltaMove();
}

void BulletTrailAgent::SetDeltaMove(std::int32_t value)
{
    bullet->SetDeltaMove(value);
}

// The heading is corrected first so that this move already follows it. The recorded distance is
// measured from the positions, so it includes climbing and falling as well as forward travel.
void BulletTrailAgent::Update(std::int32_t ms)
{
    FaceToFollowTarget();
    const VInt3 before = bullet->Position();
    TrailMove(ms);
    SetDeltaMove((bullet->Position() - before).magnitude());
}

// --- spread ---

void BulletTrailAgent::ResetOffsetNormal()
{
    // Without a radius no random number is drawn. Changing that, or the number of draws below,
    // would shift the results of later draws from the same sequence.
    if (offset_radius < 1) {
        offset_normal = VInt3::zero;
        return;
    }
    // Three draws in a fixed order: radius, then the two angles.
    const std::int32_t r = BattleRandom::Random(0, offset_radius);
    const std::int32_t theta = BattleRandom::Random(0, TwoPiTenThousandths);
    const std::int32_t phi = BattleRandom::Random(0, TwoPiTenThousandths);
    const auto cosTheta = static_cast<std::int32_t>(IntMath::cos(theta, TrigScale).nom);
    const auto sinTheta = static_cast<std::int32_t>(IntMath::sin(theta, TrigScale).nom);
    const auto cosPhi = static_cast<std::int32_t>(IntMath::cos(phi, TrigScale).nom);
    const auto sinPhi = static_cast<std::int32_t>(IntMath::sin(phi, TrigScale).nom);
    // phi is the elevation and theta the heading: d is the horizontal part of r, which is then
    // split over x and z, while y takes r times sin phi. With r = 500 and both angles 0 the offset
    // is (500, 0, 0).
    const std::int32_t d = IntMath::Divide(WrappingMul(r, cosPhi), TrigScale);
    offset_normal =
        VInt3(IntMath::Divide(WrappingMul(d, cosTheta), TrigScale), IntMath::Divide(WrappingMul(sinPhi, r), TrigScale),
              IntMath::Divide(WrappingMul(d, sinTheta), TrigScale));
}

VInt3 BulletTrailAgent::GetOffset(std::int32_t distance) const
{
    if (offset_radius <= 0) {
        return offset_normal;
    }
    // The factor is 1 at distance 0 and grows linearly. With a ratio of 50 and a distance of 2000
    // it is (100000 + 100000) / 100000, which doubles the offset. The 64-bit product keeps long
    // distances from overflowing.
    const std::int64_t grow = static_cast<std::int64_t>(distance) * ratio_radius + 100000;
    return IntMath::Divide(offset_normal, grow, 100000);
}

// --- homing ---

void BulletTrailAgent::CheckTarget()
{
    // A target already set is kept, so the search never replaces one; it has to be cleared first.
    if (HasTarget()) {
        return;
    }
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    if (emitter == nullptr || bullet->BulletData() == nullptr) {
        return;
    }
    StageBase* story = BulletStage::Story();
    if (story == nullptr) {
        return;
    }
    const DataBullet& data = Data();
    BaseActor* found =
        story->GetBulletFollowTarget(bullet->Position(), emitter->GetOwnerActor(), data.follow_target_first_type,
                                     data.follow_target_second_type, data.target_radius);
    if (found != nullptr) {
        target.SetTarget(found);
    }
}

void BulletTrailAgent::FaceToFollowTarget()
{
    // The time must be strictly past the mark. With a start of 100 and a spacing of 50, a first
    // turn made at 120 allows the next one only after 170.
    if (follow_count <= 0 || check_follow_time >= bullet->BulletOverTime()) {
        return;
    }
    // The count is spent before a target is known, so a failed search costs one attempt too. The
    // time mark stays put in that case, and the next update tries again at once.
    --follow_count;
    if (!HasTarget()) {
        CheckTarget();
        if (!HasTarget()) {
            return;
        }
    }
    VInt3 aim;
    if (target.IsUnit()) {
        BaseActor* actor = target.TargetJunit();
        if (actor == nullptr || actor->IsDie() || !actor->TransformAgent) {
            // Dropping a dead target lets the next update search for another, as long as attempts
            // are left.
            target.ClearTarget();
            return;
        }
        aim = actor->CenterPosition();
    } else {
        aim = target.TargetPosition();
    }
    VInt3 direction = aim - bullet->Position();
    const VInt3 current = bullet->Forward();
    VInt3 turned;
    if (Data().IsRotateFollowY()) {
        direction.NormalizeTo(Unit);
        // Here a limit of 0 or above 180 turns straight to the target, while in the flat branch
        // below a limit of 0 gives no turn at all. A limit of 45 becomes 45 x 31416 / 1800000 =
        // 0.7854 radian.
        if (follow_max_angle >= 1 && follow_max_angle <= 180) {
            const VFactor limit(static_cast<std::int64_t>(follow_max_angle) * PiNumerator, HalfTurnDegreesScaled);
            turned = VInt3::RotateTowards(current, direction, limit);
        } else {
            turned = direction;
        }
    } else {
        // Only the heading around the vertical axis changes in this branch, so the height of the
        // target is removed before the angle is measured.
        direction.y = 0;
        direction.NormalizeTo(Unit);
        const VFactor radians = VInt3::AngleInt(current, direction);
        const std::int32_t degrees = (radians * VFactor(HalfTurnDegreesScaled, PiNumerator)).roundInt();
        // The angle has no side, so the sign comes from the vertical part of the cross product.
        // With 30 degrees to go, a limit of 10 and a negative cross product, the step is -10.
        std::int32_t step = std::min(follow_max_angle, std::max(1, degrees));
        if (VInt3::Cross(current, direction).y < 1) {
            step = -step;
        }
        turned = current.RotateY(step);
    }
    bullet->SetForward(turned);
    // The spacing counts from the actual time of this turn, not from the previous mark, so a late
    // turn delays those after it.
    check_follow_time = WrappingAdd(bullet->BulletOverTime(), Data().follow_space_time);
}

// --- motion ---

VInt3 BulletTrailAgent::GetVelocity(VFactor& speed) const
{
    const DataBullet& data = Data();
    // Speed and acceleration are in hundredths. A speed of 500 with an acceleration of 200 gains
    // 300 after 1500 ms, which gives 8 units per second, or a vector of length 8000. A negative
    // acceleration can bring the result to zero or below.
    const std::int32_t gained = IntMath::Divide(WrappingMul(bullet->BulletOverTime(), data.accelerated), Unit);
    speed = VFactor(WrappingAdd(data.speed, gained), 100);
    VInt3 direction = bullet->Forward();
    direction.NormalizeTo(Unit);
    return direction * speed;
}

void BulletTrailAgent::TrailMove(std::int32_t ms)
{
    const DataBullet& data = Data();
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    const bool parabolaEmitter =
        emitter != nullptr && emitter->EmitterTableData()->type == DataEmitter::EmitterType::Parabola;
    // A parabola emitter is exempt because its bullets still rise and fall without any forward
    // speed.
    if (!parabolaEmitter && data.speed < 1 && data.accelerated == 0) {
        return;
    }
    // The end itself still moves: with a start of 200 and a life of 500 the bullet moves at 700
    // and stands still from 701 on. The sum is made in 64 bits so that a very long life cannot
    // overflow it.
    if (data.is_stop_on_collider_time_end &&
        static_cast<std::int64_t>(bullet->BulletOverTime()) >
            static_cast<std::int64_t>(data.start_collider_time) + data.collider_life) {
        last_speed = VInt3::zero;
        return;
    }
    VFactor speed;
    const VInt3 velocity = GetVelocity(speed);
    switch (FamilyData().type) {
    case DataBullet::BulletType::Parabola:
        MoveParabola(velocity, ms);
        break;
    case DataBullet::BulletType::Parabola_Aim:
        MoveParabolaAim(velocity, ms);
        break;
    default:
        MoveStraight(velocity, speed, ms);
        break;
    }
}

// Turns only the scene node. The bullet's Forward, from which GetVelocity takes the next
// direction, is untouched. A zero velocity has no direction, so the node then keeps its last one.
void BulletTrailAgent::LookAlong(const VInt3& velocity) const
{
    if (velocity != VInt3::zero && bullet->BulletGO()) {
        bullet->BulletGO()->SetForward(velocity.vec3());
    }
}

void BulletTrailAgent::MoveParabola(const VInt3& velocity, std::int32_t ms)
{
    const DataBullet& family = FamilyData();
    // The choice rests on the vertical speed of the previous move, so the falling gravity sets in
    // one move after the speed has turned negative.
    if (last_speed.y >= 0) {
        gravity = family.upGravity != 0 ? VFactor(family.upGravity, 100) : DefaultGravity;
    } else {
        gravity = family.downGravity != 0 ? VFactor(family.downGravity, 100) : DefaultGravity;
    }
    // The vertical speed comes from the whole bullet time under the current gravity, not from the last step.
    const std::int32_t g = (gravity * 100).roundInt();
    const std::int32_t gt = IntMath::Divide(WrappingMul(bullet->BulletOverTime(), g), Unit);
    // Hundredths become thousandths by the factor 10. With a launch speed of 600 and a gravity of
    // 9.8, 500 ms take away 490, which leaves 1100 thousandths per second upward; after 1000 ms it
    // is -3800.
    const std::int32_t vy = WrappingMul(WrappingSub(Data().parabola_velocity_y, gt), 10);
    last_speed = VInt3(velocity.x, vy, velocity.z);
    bullet->SetPosition(bullet->Position() + Scaled(last_speed, ms));
    // The bullet's own direction stays: its collider keeps the launch heading.
    LookAlong(last_speed);
    float ground = 0.0f;
    GUtility::RaycastGround(bullet->Position().vec3(), ground);
    // Tested after the move, with the position brought from thousandths to the units of the ray's
    // result.
    if (static_cast<float>(bullet->Position().y) * 0.001f <= ground) {
        bullet->CollisionAgent()->OnHitGround();
    }
}

void BulletTrailAgent::MoveParabolaAim(const VInt3& velocity, std::int32_t ms)
{
    // Gravity and launch speed stay as InitParabolaAim left them, with no separate gravity for the
    // fall. This move neither updates last_speed nor tests for the ground.
    const VFactor fallen = gravity * bullet->BulletOverTime() / Unit;
    const std::int32_t vy = ((velocity_start_y - fallen) * Unit).roundInt();
    const VInt3 step(velocity.x, vy, velocity.z);
    bullet->SetPosition(bullet->Position() + Scaled(step, ms));
    LookAlong(step);
}

void BulletTrailAgent::MoveStraight(const VInt3& velocity, const VFactor& speed, std::int32_t ms)
{
    // A bullet slowed to a standstill does not fly backwards. It keeps its last_speed and skips
    // the ground and map checks as well.
    if (speed <= 0) {
        return;
    }
    last_speed = velocity;
    bullet->SetPosition(bullet->Position() + Scaled(velocity, ms));
    if (Data().type == DataBullet::BulletType::line_fly_OnGround) {
        FollowGround(speed, ms);
    }
    CheckMapPass();
}

void BulletTrailAgent::FollowGround(const VFactor& speed, std::int32_t ms)
{
    const glm::vec3 at = bullet->BulletGO() ? bullet->BulletGO()->Position() : bullet->Position().vec3();
    float ground = 0.0f;
    // Where no ground is found the bullet flies on level, and the followed height is kept for the
    // next ground.
    if (!GUtility::RaycastGround(at, ground)) {
        return;
    }
    const VFactor floor(static_cast<std::int64_t>(ground * 100.0f), 100);
    // effectHight is the floor height followed so far, and -1 marks it as not yet taken. It starts
    // from the floor height known from the bullet's creation.
    if (effectHight == -1) {
        effectHight = bullet->BulletCreateToFloorHight();
    }
    const std::int64_t k = (speed * 100).roundInt();
    // climpSpeed acts as a percentage of the distance flown. At 100, with 20 ms and 5 units per
    // second (k = 500), the limit is 100 x 20 x 500 / 100000 = 10 hundredths, the same 0.1 unit
    // the bullet moved forward.
    const VFactor largest(IntMath::Divide(static_cast<std::int64_t>(Data().climpSpeed) * ms * k, std::int64_t{100000}),
                          100);
    VFactor diff = floor - effectHight;
    if (diff > largest) {
        diff = largest;
    } else if (diff < -largest) {
        diff = -largest;
    }
    VInt3 moved = bullet->Position();
    moved.y = WrappingAdd(moved.y, (diff * Unit).roundInt());
    bullet->SetPosition(moved);
    // Only the height actually applied is added, so the rest is made up later: a step of 0.25
    // under a limit of 0.1 is climbed as 0.1, 0.1 and 0.05. The bullet thus keeps its clearance
    // above the floor.
    effectHight = Hundredths(effectHight + diff);
    // The ground under the bullet is more than a tenth of a unit above it: a rise too steep to climb.
    if (bullet->Position().y < ((floor - VFactor(1, 10)) * Unit).roundInt()) {
        bullet->CollisionAgent()->OnHitSuperBlock();
    }
}

bool BulletTrailAgent::CheckMapPass()
{
    PathFinder* finder = BulletStage::MapPathFinder();
    // Without a path finder nothing blocks the flight.
    if (finder == nullptr) {
        return true;
    }
    const VInt3 at = bullet->BulletGO() ? VInt3(bullet->BulletGO()->Position()) : bullet->Position();
    if (finder->GetMapBlockValue(at) == GameMapRoom::GridPass_superBlock) {
        bullet->CollisionAgent()->OnHitSuperBlock();
        return false;
    }
    return true;
}

// --- aimed parabola ---

void BulletTrailAgent::InitParabolaAim()
{
    const DataBullet& data = Data();
    if (data.type != DataBullet::BulletType::Parabola_Aim) {
        return;
    }
    if (data.upGravity != 0) {
        gravity = VFactor(data.upGravity, 100);
    }
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    BattleActor* owner = emitter != nullptr ? emitter->GetOwnerActor() : nullptr;
    // The launch target comes first. Otherwise the owner's AI target is tried if the record asks
    // for it, as a unit and then as a point, where a zero point counts as none. The search on the
    // story stage is the last resort.
    if (!HasTarget() && data.aiTargetFirst && owner != nullptr && owner->AgentAI != nullptr) {
        const UnitLookTarget& aiTarget = owner->AgentAI->aiTarget;
        if (aiTarget.TargetJunit() != nullptr) {
            target.SetTarget(aiTarget.TargetJunit());
        } else if (aiTarget.TargetType() == UnitLookTarget::e_TargetType::Point &&
                   aiTarget.TargetPosition() != VInt3::zero) {
            target.SetTarget(aiTarget.TargetPosition());
        } else {
            CheckTarget();
        }
    }
    if (!HasTarget()) {
        CheckTarget();
    }
    if (!HasTarget()) {
        Debug::LogWarning("抛物线没有目标");
        return;
    }
    // The aim point is read once, at construction, so the vertical launch speed does not adapt to
    // a target that moves afterwards.
    const VInt3 aim = target.IsUnit() && target.TargetJunit() != nullptr ? target.TargetJunit()->CenterPosition()
                                                                         : target.TargetPosition();
    VInt3 horizontal = aim - bullet->Position();
    horizontal.y = 0;
    const VFactor distance(horizontal.magnitude(), Unit);
    // Hundredths halved: this is the a/2 of distance = v x t + a/2 x t x t.
    const VFactor halfAcceleration(data.accelerated, 200);
    const VFactor launchSpeed(data.speed, 100);
    VFactor flight{0, 1};
    if (halfAcceleration == 0) {
        if (launchSpeed != VFactor::zero) {
            flight = distance / launchSpeed;
        }
    } else {
        VFactor later(1, 1);
        flight = VFactor(1, 1);
        // Solves a/2 x t x t + v x t - distance = 0. With an acceleration of 200, a speed of 300
        // and 10 units to go, this is t x t + 3t - 10 = 0, whose positive root is 2 seconds.
        IntMath::ResolveQuadraticEquation(halfAcceleration, launchSpeed, -distance, flight, later);
    }
    // A target straight above or below, no speed at all, or no real root leaves no flight time to divide by: the
    // bullet then launches without vertical speed, as it does without a target.
    if (flight.den == 0 || flight <= 0) {
        Debug::LogWarning("An aimed parabola has no flight time to its target; it launches without vertical speed");
        return;
    }
    const VFactor height(static_cast<std::int64_t>(aim.y) - bullet->Position().y, Unit);
    // The speed that covers the height difference in the flight time in spite of gravity. For 2
    // units up in 2 seconds under 9.8 it is 1 + 9.8 = 10.8, and 10.8 x 2 - 4.9 x 4 is 2 again.
    velocity_start_y = height / flight + gravity * flight / 2;
}

// --- Parabola ---

Parabola::Parabola(const VInt3& start, const VInt3& end, const VFactor& height, const VFactor& flightSpeed)
    : p1(start), p2(end), speed(flightSpeed)
{
    // w is the height at half of the flight, in thousandths.
    const std::int32_t w = ((height + VFactor(std::max(p1.y, p2.y), Unit)) * Unit).roundInt();
    p3 = VInt3(static_cast<std::int32_t>((static_cast<std::int64_t>(p1.x) + p2.x) / 2), w,
               static_cast<std::int32_t>((static_cast<std::int64_t>(p1.z) + p2.z) / 2));
    b1 = VInt2(0, p1.y);
    b2 = VInt2(Unit, p2.y);
    b3 = VInt2(Unit / 2, w);
    // The coefficients of y = a x t x t + b x t + c through p1.y at 0, w at one half and p2.y at
    // 1. Level ends at 0 and a height of 2 give w = 2000, a = -8000, b = 8000. With ends at 0 and
    // 1000 and a height of 1, the curve passes w = 2000 at one half and peaks slightly later, near
    // 2042.
    a = WrappingSub(WrappingMul(2, WrappingAdd(p1.y, p2.y)), WrappingMul(4, w));
    b = WrappingSub(WrappingSub(WrappingMul(4, w), WrappingMul(3, p1.y)), p2.y);
    c = p1.y;
}

// t is not clamped: past 1 the point runs on along the same curve, below the end. Sideways motion
// is linear in t.
VInt3 Parabola::GetPointAtTime(const VFactor& t) const
{
    const std::int32_t x = WrappingAdd(p1.x, WrappingSub(p2.x, p1.x) * t);
    const std::int32_t z = WrappingAdd(p1.z, WrappingSub(p2.z, p1.z) * t);
    const std::int32_t y = WrappingAdd(WrappingAdd((a * t) * t, b * t), c);
    return {x, y, z};
}

VFactor Parabola::GetPointByTime(std::int32_t elapsedMs, VInt3& point) const
{
    // Without a speed the flight counts as finished at once, which also avoids a division by zero.
    if (speed == VFactor::zero) {
        point = GetPointAtTime(VFactor::one);
        return VFactor::one;
    }
    // Thousandths divided by units per second give milliseconds: ends 10 units apart at speed 5
    // take 2000 ms, so 500 ms is a fraction of one quarter. The length is that of the straight
    // line, not of the arc. Coinciding ends give a duration of zero and count as arrived.
    const VFactor duration = VFactor((p2 - p1).magnitude(), 1) / speed;
    const VFactor t = duration == VFactor::zero ? VFactor::one : VFactor(elapsedMs, 1) / duration;
    point = GetPointAtTime(t);
    return t;
}
