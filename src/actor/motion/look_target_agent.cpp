/*
 * Resolves what is aimed at: UnitLookTarget switches on its type to choose between an actor and a
 * point, and actors, LookTargetAgent's included, pass the same IsTargetable test.
 */
#include "actor/motion/look_target_agent.h"

#include "actor/base_actor.h"
#include "behaviour_tree/ai/ai_agent.h"

bool IsTargetable(const BaseActor* actor)
{
    return AIAgent::IsAITarget(actor);
}

bool UnitLookTarget::IsHasTarget() const
{
    switch (targetType) {
    case e_TargetType::Point:
        return true;
    case e_TargetType::JUnit:
        return IsTargetable(targetUnit);
    default:
        return false;
    }
}

VInt3 UnitLookTarget::TargetPosition() const
{
    switch (targetType) {
    case e_TargetType::JUnit:
        // The position is read live and without the targetable test, so an actor that no longer
        // counts in IsHasTarget still gives its position here.
        return targetUnit != nullptr ? targetUnit->Position() : VInt3::zero;
    case e_TargetType::Point:
        return targetPosition;
    default:
        return VInt3::zero;
    }
}

void UnitLookTarget::SetTarget(const VInt3& position)
{
    targetType = e_TargetType::Point;
    targetPosition = position;
    // Dropping the actor keeps TargetJunit from returning one that is no longer aimed at.
    targetUnit = nullptr;
}

void UnitLookTarget::SetTarget(BaseActor* unit)
{
    targetUnit = unit;
    if (unit == nullptr) {
        targetType = e_TargetType::None;
        return;
    }
    targetType = e_TargetType::JUnit;
    targetPosition = unit->Position();
}

void UnitLookTarget::ClearTarget()
{
    targetType = e_TargetType::None;
    targetPosition = VInt3::zero;
    targetUnit = nullptr;
}

bool LookTargetAgent::IsHasTarget() const
{
    return IsTargetable(targetActor);
}
