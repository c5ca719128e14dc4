#pragma once

#include "actor/event/event_type.h"

#include <cstdint>

// The enumerations of the action data. Action files store them as numbers, so every enumeration holds any 32-bit
// value read from a file; code compares against the named values and treats the rest as unknown.
// Action files spell several of these names this way.
namespace ActionCommon {

/// Status kinds, each mapped to a status id by the action group.
enum class eActorStatusType : std::int32_t {
    Dizziness = 1,
    Sleeping = 2,
    Default = 16,
    Victory = 17,
    Fail = 18,
    Die = 19,
    Resurgence = 20,
    Run = 21,
};

enum class eAnimatorStatusType : std::int32_t { Idle = 0, Move = 1, Attack = 2, Hit = 3, Charge = 4 };

/// Which hit-reaction set applies while a status is current.
enum class eHeightStatusFlag : std::int32_t { Stand = 0, Ground = 1, Air = 2 };

enum class eAttackType : std::int32_t {
    StandHit = 0,
    KnockBack = 1,
    KnockOut = 2,
    DiagUp = 3,
    AirHit = 4,
    KnockDown = 5,
    DownHit = 6,
};

enum class eHitToTurnType : std::int32_t { None = 0, Yes = 1, No = 2 };

enum class eRoleFrameType : std::int32_t { Box = 0, Sphere = 1 };

/// Key tests of interrupt key conditions.
enum class eInputType : std::int32_t {
    Press = 0,
    DoublePressed = 1,
    Release = 2,
    Pressing = 3,
    Releasing = 4,
    Click = 5,
    DoubleClick = 6,
};

enum class eInputOperation : std::int32_t { Move = 0 };

enum class eTargetType : std::int32_t { Self = 0, Teammate = 1, Enemy = 2 };

enum class eTargetBuffType : std::int32_t { buffId = 0, buffType = 1 };

enum class eIsExist : std::int32_t { notExist = 0, exist = 1 };

enum class eBaseAttribute : std::int32_t {
    Health = 0,
    CustomVariable = 3,
    StatusLoopCount = 5,
    DetectSpeed = 7,
    DetectVerticalSpeed = 8,
};

enum class eCompareType : std::int32_t {
    ECT_GREATER = 0,
    ECT_LESS = 1,
    ECT_EQUAL = 2,
    ECT_NOT_EUQAL = 3,
    ECT_GREATER_EQUAL = 4,
    ECT_LESS_EQUAL = 5,
};

enum class eLogicOperate : std::int32_t { And = 0, Or = 1, Not = 2 };

enum class eLogicWhether : std::int32_t { False = 0, True = 1 };

/// The ten custom variables of an actor's action state.
enum class eVariable : std::int32_t {
    Variable01 = 0,
    Variable02 = 1,
    Variable03 = 2,
    Variable04 = 3,
    Variable05 = 4,
    Variable06 = 5,
    Variable07 = 6,
    Variable08 = 7,
    Variable09 = 8,
    Variable10 = 9,
};

// `eEffectDestoryType`, how an effect started by an action event ends, lives with the effects it marks
// (presentation/effects/effect_define.h).

} // namespace ActionCommon
