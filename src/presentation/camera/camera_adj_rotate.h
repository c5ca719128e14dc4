#pragma once

#include "core/math/vint3.h"
#include "engine/base/handle.h"

#include <glm/gtc/quaternion.hpp>

class FreeLookCamera;

/// Turns a free-look camera smoothly towards the controlled actor's back, or towards a point, by driving its X axis
/// (and its Y axis towards a value). A turn stops when it arrives, when the actor stands still, or as soon as the
/// player drags the camera.
class CameraAdjRotate {
public:
    /// One axis' turn: running, smoothing time in ms, the smoothing velocity, the angle (or value) aimed at.
    struct RotateInfo {
        bool Rotating = false;
        float Time = 0.0f;
        float Speed = 0.0f;
        float Angle = 0.0f;
    };

    /// Angles are measured about `reference`'s up axis from its forward axis.
    CameraAdjRotate(Engine::Handle<FreeLookCamera> camera, const glm::quat& reference);

    /// One frame: the X turn, then the Y turn.
    void Update(float deltaTime);
    void RotateX(float deltaTime);
    void RotateY(float deltaTime);

    /// Turns X to `angle` degrees off the actor's back over about `timeMs`; `adjust` lets it take the nearer side.
    void BeginRotateX(float timeMs, float angle, bool adjust);
    void BeginRotateX(const RotateInfo& info, bool adjust);
    /// Moves Y to `value` over about `timeMs`.
    void BeginRotateY(float timeMs, float value);
    void BeginRotateY(const RotateInfo& info);
    /// Turns X until the camera looks from the actor towards `point`.
    void BeginRotateToPoint(const VInt3& point, float timeMs);
    void StopRotate();
    void StopRotateX();
    void StopRotateY();

    bool XRotating() const { return xInfo.Rotating; }

    bool YRotating() const { return yInfo.Rotating; }

    /// The X value that puts the camera behind the actor (or on the line to the point); 0, after an error, when
    /// the camera follows nothing.
    float GetActorAxisValue();

    float GetTargetAxisValue(float offset) { return GetActorAxisValue() + offset; }

    /// The X value that looks from the controlled actor towards the point.
    float GetTargetPointAxisValue() const;
    /// Of the back value and the back value less the turn's angle, the one nearer the current X value.
    float Adjustment(float backValue, float target);

    /// True when the two angles, each at or below 0 raised by 360, differ by at most `tolerance`.
    static bool Similer(float a, float b, float tolerance);

    /// Forgets the camera.
    void Clear() { vcam = {}; }

    const RotateInfo& XInfo() const { return xInfo; }

    const RotateInfo& YInfo() const { return yInfo; }

private:
    bool PlayerTurning() const;
    float SignedAngleTo(const glm::vec3& direction) const;

    Engine::Handle<FreeLookCamera> vcam;
    RotateInfo xInfo;
    RotateInfo yInfo;
    glm::quat assignRotation;
    bool adjustment = false;
    bool rotateToPoint = false;
    VInt3 target_position;
};
