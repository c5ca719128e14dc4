/*
 * Forwards key presses and releases to the key agent of an explicitly given actor, or of the
 * registered one when none is given. Presses have their direction turned from camera to world
 * space on the way.
 */
#include "battle/key_input_handler.h"

#include "actor/action/key_agent.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/math/vint3.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

void KeyInputHandler::Register(BaseActor* actor)
{
    // Null is ignored, so a registration ends through UnRegister or DoClearData, not here.
    if (actor != nullptr) {
        controlPlayer1 = actor;
    }
}

void KeyInputHandler::UnRegister(BaseActor* actor)
{
    // The comparison keeps a late call for an earlier actor from removing its successor.
    if (actor != nullptr && actor == controlPlayer1) {
        controlPlayer1 = nullptr;
    }
}

glm::vec3 KeyInputHandler::ToWorldDirection(const glm::vec3& direction)
{
    glm::vec3 world = direction;
    const auto camera = CameraManager::Instance().MainCamera();
    if (camera) {
        world = camera->GetNode().Rotation() * direction;
    }
    // Height is dropped before normalising, so a tilted camera does not shorten the result: (3, 5,
    // 4) becomes (3, 0, 4), then (0.6, 0, 0.8).
    world.y = 0.0f;
    const float length = glm::length(world);
    // A purely vertical direction has no length left, and dividing by it would give NaN.
    if (length <= 0.0f) {
        return glm::vec3(0.0f);
    }
    return world / length;
}

void KeyInputHandler::HandleKeyPress(std::int32_t key, const glm::vec3& direction, BaseActor* actor)
{
    if (mOwnerStageManager == nullptr || mOwnerStageManager->IsLockKeyCatch()) {
        return;
    }
    BaseActor* target = actor != nullptr ? actor : controlPlayer1;
    if (target == nullptr || target->AgentKey == nullptr) {
        return;
    }
    // A unit direction of (0.6, 0, 0.8) arrives as (600, 0, 800).
    const VInt3 worldDirection(ToWorldDirection(direction));
    const std::shared_ptr<KeyAgent> keys = target->AgentKey;
    keys->SendKeyPress(key, worldDirection);
}

// There is no lock test here, so a key pressed before the stage locked input can still be let go.
void KeyInputHandler::HandleKeyRelease(std::int32_t key, BaseActor* actor)
{
    BaseActor* target = actor != nullptr ? actor : controlPlayer1;
    if (target == nullptr || target->AgentKey == nullptr) {
        return;
    }
    const std::shared_ptr<KeyAgent> keys = target->AgentKey;
    keys->SendKeyRelease(key);
}

void KeyInputHandler::ClearControllerKeyPress()
{
    if (controlPlayer1 != nullptr && controlPlayer1->AgentKey != nullptr) {
        const std::shared_ptr<KeyAgent> keys = controlPlayer1->AgentKey;
        keys->ClearKeyPress(-1);
    }
}

void KeyInputHandler::DoClearData()
{
    controlPlayer1 = nullptr;
    // No method sets the owner again, so this handler drops every later press.
    mOwnerStageManager = nullptr;
}
