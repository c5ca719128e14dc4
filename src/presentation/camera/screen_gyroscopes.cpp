/*
 * Turns the gyroscope's rotation rate into a small sway of the node. Awake records the starting
 * pose; each LateUpdate adds the limited rate to a target pose, holds that within a band around
 * the start and eases the node towards it. All instances share one device pointer, which falls
 * back to the desktop gyroscope and so is never null.
 */
#include "presentation/camera/screen_gyroscopes.h"

#include "core/state/state_manager.h"
#include "engine/base/clock.h"
#include "engine/platform/services.h"
#include "engine/scene/node.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

Engine::DesktopGyroscope& Desktop()
{
    static Engine::DesktopGyroscope gyroscope;
    return gyroscope;
}

Engine::Gyroscope*& Device()
{
    static Engine::Gyroscope* device = &Desktop();
    return device;
}

/// The pose towards the target by this share of the way each integration step.
constexpr float kTiltEase = 0.2f;

} // namespace

void ScreenGyroscopes::SetGyroscope(Engine::Gyroscope* gyroscope)
{
    Device() = gyroscope != nullptr ? gyroscope : &Desktop();
}

float ScreenGyroscopes::GetLimit(float value) const
{
    // `GyroOffest` must not be negative, or the bounds given to std::clamp would be reversed.
    return std::clamp(value, -GyroOffest, GyroOffest);
}

bool ScreenGyroscopes::VectAbs(float a, float b, float offset)
{
    return std::abs(a - b) > offset;
}

void ScreenGyroscopes::Awake()
{
    Device()->SetEnabled(true);
    Engine::Node& node = GetNode();
    m_tagerRotation = motionMode == MotionMode::Postion ? node.LocalPosition() : node.LocalEulerAngles();
    m_tagerTransform = m_tagerRotation;
    m_tagerPos = glm::vec3(0.0f);
    // The state is read only here, so a node that awakes outside STATE_WORLD stays still.
    state = Hearth::StateManager::Instance().GetCurrentState();
}

void ScreenGyroscopes::LateUpdate()
{
    if (state != Hearth::StateDefine::STATE_WORLD) {
        return;
    }
    m_MobileOrientation = -Device()->RotationRate();
    const bool axes[3] = {AxialX, AxialY, AxialZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (axes[axis]) {
            // With the default maxTilt of 35, a rate of 0.1 adds 0.2 * 0.1 * 35 = 0.7 to the pose.
            m_tagerTransform[axis] += kTiltEase * GetLimit(m_MobileOrientation[axis]) * setting.maxTilt;
        }
    }
    for (int axis : {1, 0, 2}) {
        if (VectAbs(m_tagerTransform[axis], m_tagerRotation[axis], OffestVect3[axis])) {
            const float side = m_tagerTransform[axis] > m_tagerRotation[axis] ? 1.0f : -1.0f;
            // Past the band the pose is set on its edge: a start of 10 with a limit of 1 keeps it
            // between 9 and 11.
            m_tagerTransform[axis] = m_tagerRotation[axis] + side * OffestVect3[axis];
        }
    }
    m_tagerPos = m_tagerTransform;

    const float t = std::clamp(Engine::Clock::Main().DeltaTime() * setting.sensitivity, 0.0f, 1.0f);
    Engine::Node& node = GetNode();
    if (motionMode == MotionMode::Postion) {
        const glm::vec3 goal = m_tagerPos * setting.posRate;
        node.SetLocalPosition(node.LocalPosition() + (goal - node.LocalPosition()) * t);
        return;
    }
    const glm::quat from = node.LocalRotation();
    glm::quat goal = Engine::EulerToQuaternion(m_tagerPos);
    // Both signs mean the same rotation; flipping makes the blend take the shorter way.
    if (glm::dot(from, goal) < 0.0f) {
        goal = -goal;
    }
    // A linear mix of quaternions is shorter than unit length, so it is normalized before use.
    node.SetLocalRotation(glm::normalize(from * (1.0f - t) + goal * t));
}
