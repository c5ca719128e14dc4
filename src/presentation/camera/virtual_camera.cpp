/*
 * Moves a free-look camera along its orbit and hands poses on by copying position and rotation: a
 * state-driven camera takes its live child's, and the brain's node takes its active camera's. Each
 * copy happens in that component's own LateUpdate, and an empty handle leaves the pose as it was.
 */
#include "presentation/camera/virtual_camera.h"

#include "engine/scene/node.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

void CopyPose(const Engine::Node& from, Engine::Node& to)
{
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
}

} // namespace

void FreeLookCamera::ApplyInput(const glm::vec2& input, float seconds)
{
    m_XAxis.Value += input.x * m_XAxis.MaxSpeed * seconds;
    m_YAxis.Value = std::clamp(m_YAxis.Value + input.y * m_YAxis.MaxSpeed * seconds, 0.0f, 1.0f);
}

void FreeLookCamera::PlaceOnOrbit()
{
    if (!Follow) {
        return;
    }
    const glm::vec3 target = Follow->Position();
    const float yaw = glm::radians(m_XAxis.Value);
    // With the default heights, Y = 0.5 gives 1 + (6 - 1) * 0.5 = 3.5 above the target.
    const float height = bottomHeight + (topHeight - bottomHeight) * std::clamp(m_YAxis.Value, 0.0f, 1.0f);
    // Behind the target at X = 0: the camera stands on -z and looks along +z.
    const glm::vec3 position = target + glm::vec3(-std::sin(yaw) * radius, height, -std::cos(yaw) * radius);
    Engine::Node& node = GetNode();
    node.SetPosition(position);
    node.LookAt(target);
}

void StateDrivenCamera::LateUpdate()
{
    if (LiveChild) {
        CopyPose(LiveChild->GetNode(), GetNode());
    }
}

void CameraBrain::LateUpdate()
{
    if (ActiveVirtualCamera) {
        CopyPose(ActiveVirtualCamera->GetNode(), GetNode());
    }
}
