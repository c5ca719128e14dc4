#pragma once

#include <cstdint>

namespace ActionCommon {

/// The `type` attribute of an action event. Values without a name make no event; the type holds any 32-bit value
/// read from a file.
enum class eEventType : std::int32_t {
    CustomVariable = 0,
    AttackDefine = 1,
    Effect = 2,
    Sound = 3,
    DestoryEffect = 4,
    MoveSpeed = 5,
    MoveAcceleration = 6,
    MoveToSkillTarget = 7,
    GravityAcceleration = 8,
    TurnToTarget = 9,
    TurnToGlobal = 11,
    TurnSelfDir = 12,
    DecayForce = 13,
    SetForceRateEvent = 14,
    SetTargetInSector = 15,
    ResetSpeedEvent = 16,
    SetActorAttribute = 17,
    ChangeAnimationGroup = 18,
    DieDestroy = 21,
    PlayerInputSwitch = 22,
    SpeedToDecayForce = 24,
    SpeedToDecayForceY = 25,
    RevertAction = 26,
    CameraShake = 29,
    SummonEvent = 32,
    DeadEffectEvent = 33,
    RoleStealthEvent = 34,
    SetBuffEvent = 35,
    TurnFollowRocker = 37,
    CameraMotionBlurtEvent = 40,
    BulletFogEvent = 41,
    SetBattleTimeScaleEvent = 44,
    SetActorAISearchEvent = 45,
    ChangeCameraParamsEvent = 48,
    CameraResetDefaultParamsEvent = 49,
    AttackShowEvent = 50,
    AttackUIShowEvent = 51,
    DispersePixedEffectEvent = 52,
    RandomSound = 53,
};

} // namespace ActionCommon
