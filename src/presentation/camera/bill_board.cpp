/*
 * Re-aims the node each frame from the reference camera's position or rotation, doing nothing
 * while there is no camera.
 */
#include "presentation/camera/bill_board.h"

#include "engine/scene/camera.h"
#include "engine/scene/node.h"

glm::vec3 BillBoard::GetAxis(eAxis axis)
{
    switch (axis) {
    case eAxis::up:
        return {0.0f, 1.0f, 0.0f};
    case eAxis::down:
        return {0.0f, -1.0f, 0.0f};
    case eAxis::left:
        return {-1.0f, 0.0f, 0.0f};
    case eAxis::right:
        return {1.0f, 0.0f, 0.0f};
    case eAxis::forward:
        return {0.0f, 0.0f, 1.0f};
    case eAxis::back:
        return {0.0f, 0.0f, -1.0f};
    }
    return {0.0f, 1.0f, 0.0f};
}

void BillBoard::Start()
{
    if (!referenceCamera) {
        referenceCamera = Engine::Camera::Main();
    }
}

void BillBoard::Update()
{
    if (!referenceCamera) {
        return;
    }
    Engine::Node& node = GetNode();
    const Engine::Node& camera = referenceCamera->GetNode();
    if (IsLookAt) {
        node.LookAt(camera.Position());
        return;
    }
    const glm::quat rotation = camera.Rotation();
    // Uses only the camera's rotation, so billboards at different places stay parallel. With an
    // unrotated camera and `reverseFace` set, the node looks at its own position plus (0, 0, 1),
    // the same way as the camera.
    const glm::vec3 facing = rotation * (reverseFace ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 0.0f, -1.0f));
    node.LookAt(node.Position() + facing, rotation * GetAxis(axis));
}
