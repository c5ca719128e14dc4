#pragma once

#include "actor/motion/look_target_agent.h"
#include "core/math/vfactor.h"
#include "core/math/vint2.h"
#include "core/math/vint3.h"

#include <cstdint>

class Bullet;
class DataBullet;

/// Moves its bullet once per emitter update along one of four families of flight: a straight line, a straight line
/// that climbs with the ground, a parabola with a fixed vertical launch speed, and a parabola aimed at a target.
/// Straight bullets may home on a target by a limited turn at set times. Everything is fixed point: positions in
/// thousandths, speeds in the definition's hundredths of a unit per second, times in milliseconds.
class BulletTrailAgent {
public:
    /// Takes the bullet's launch target, draws the spread and sets up an aimed parabola.
    explicit BulletTrailAgent(Bullet* owner);

    /// Homing correction, then one move of `ms`; records the distance moved.
    void Update(std::int32_t ms);

    /// The straight velocity (thousandths per second) and its scalar speed (units per second) at the bullet's time.
    VInt3 GetVelocity(VFactor& speed) const;

    /// The spread offset, grown with `distance` by the spread ratio.
    VInt3 GetOffset(std::int32_t distance) const;

    void ResetOffsetNormal();
    /// Looks for a homing target on the story stage when none is set.
    void CheckTarget();
    void FaceToFollowTarget();
    void InitParabolaAim();
    void TrailMove(std::int32_t ms);
    /// False when the bullet stands on a super block of the map (after reporting it).
    bool CheckMapPass();

    std::int32_t DeltaMove() const;
    void SetDeltaMove(std::int32_t value);

    const UnitLookTarget& Target() const { return target; }

    std::int32_t FollowCount() const { return follow_count; }

    const VInt3& LastSpeed() const { return last_speed; }

    const VFactor& Gravity() const { return gravity; }

    const VFactor& EffectHight() const { return effectHight; }

    const VFactor& VelocityStartY() const { return velocity_start_y; }

    const VInt3& OffsetNormal() const { return offset_normal; }

private:
    const DataBullet& Data() const;
    /// The record that names the flight family: the emitter definition's bullet, which a replaced bullet record
    /// does not change.
    const DataBullet& FamilyData() const;

    bool HasTarget() const { return target.TargetType() != UnitLookTarget::e_TargetType::None; }

    void MoveParabola(const VInt3& velocity, std::int32_t ms);
    void MoveParabolaAim(const VInt3& velocity, std::int32_t ms);
    void MoveStraight(const VInt3& velocity, const VFactor& speed, std::int32_t ms);
    void FollowGround(const VFactor& speed, std::int32_t ms);
    void LookAlong(const VInt3& velocity) const;

    Bullet* bullet = nullptr;
    UnitLookTarget target;
    std::int32_t follow_count = 0;
    std::int32_t check_follow_time = 0;
    std::int32_t follow_max_angle = 0;
    VInt3 last_speed;
    VFactor gravity{980, 100};
    VFactor effectHight{-1, 1};
    VFactor velocity_start_y{0, 1};
    VInt3 offset_normal;
    std::int32_t offset_radius = 0;
    std::int32_t ratio_radius = 0;
};

/// A fixed-point parabola from a start to an end through an apex a given height above the higher end, flown at a
/// constant speed along the straight line between the ends.
class Parabola {
public:
    /// `height` and `speed` in units and units per second.
    Parabola(const VInt3& start, const VInt3& end, const VFactor& height, const VFactor& speed);

    /// The point at a fraction of the flight: 0 is the start, 1 the end.
    VInt3 GetPointAtTime(const VFactor& t) const;
    /// The point after `elapsedMs` of flight; answers the fraction of the flight, which passes 1 after its end.
    VFactor GetPointByTime(std::int32_t elapsedMs, VInt3& point) const;

    VInt3 p1;
    VInt3 p2;
    VInt3 p3;
    VInt2 b1;
    VInt2 b2;
    VInt2 b3;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    VFactor speed{5, 1};
};

/// A point of a flight and the time at which it is reached.
class ParabolaPosInfo {
public:
    ParabolaPosInfo(const VInt3& where, std::int32_t when) : position(where), time(when) {}

    ParabolaPosInfo Clone() const { return *this; }

    VInt3 position;
    std::int32_t time = 0;
};
