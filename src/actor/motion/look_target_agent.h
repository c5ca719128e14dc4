#pragma once

#include "core/math/vint3.h"

#include <cstdint>

class BaseActor;

/// What an actor, an AI or a bullet aims at: an actor, a fixed point, or nothing.
class UnitLookTarget {
public:
    /// Stored numbers.
    enum class e_TargetType : std::int32_t { None = 0, JUnit = 1, Point = 2 };

    bool IsUnit() const { return targetType == e_TargetType::JUnit; }

    /// A point always counts; an actor only while it may be targeted.
    bool IsHasTarget() const;
    /// The actor's current position, the stored point, or zero.
    VInt3 TargetPosition() const;

    /// The actor last set, whatever the type; null after a clear.
    BaseActor* TargetJunit() const { return targetUnit; }

    e_TargetType TargetType() const { return targetType; }

    void SetTarget(const VInt3& position);
    /// A null actor leaves no target but keeps the stored position.
    void SetTarget(BaseActor* unit);
    void ClearTarget();

private:
    e_TargetType targetType = e_TargetType::None;
    VInt3 targetPosition;
    BaseActor* targetUnit = nullptr;
};

/// The actor's current target actor, chosen by sector targeting; the move-to-target and turn-to-target events aim
/// at it.
class LookTargetAgent {
public:
    explicit LookTargetAgent(BaseActor* actor) : owner(actor) {}

    /// Nothing to do each step; kept so the actor steps every agent alike.
    void DoUpdate(std::int32_t /*millisDeltaTime*/) {}

    void SetTarget(BaseActor* actor) { targetActor = actor; }

    BaseActor* GetTarget() const { return targetActor; }

    /// The target exists and may be targeted.
    bool IsHasTarget() const;

    BaseActor* Owner() const { return owner; }

private:
    BaseActor* owner = nullptr;
    BaseActor* targetActor = nullptr;
};

/// Whether an actor may be targeted: it exists, is alive, visible and valid, and its AI search accepts it.
bool IsTargetable(const BaseActor* actor);
