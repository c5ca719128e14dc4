/*
 * Helpers that link battle actors and world positions to screen elements. One unpacks an actor
 * from a loosely typed value, one picks the camera whose picture of the stage is on top, and one
 * moves a rectangle to a world point. They keep no state and can be called in any order.
 */
#include "screens/battle/hud_data.h"

#include "actor/base_actor.h"
#include "core/global/global.h"
#include "engine/render/camera_rendering.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/ui_manager.h"

namespace HudData {

// Tries each pointer type in turn. A BaseActor that is no BattleActor gives null, as does a value
// of another type.
std::shared_ptr<BattleActor> ActorOf(const Engine::Value& value)
{
    if (auto actor = value.TryGet<std::shared_ptr<BattleActor>>()) {
        return *actor;
    }
    if (auto actor = value.TryGet<std::shared_ptr<BaseActor>>()) {
        return std::dynamic_pointer_cast<BattleActor>(*actor);
    }
    if (auto actor = value.TryGet<std::shared_ptr<BattleMonster>>()) {
        return *actor;
    }
    if (auto actor = value.TryGet<std::shared_ptr<BattleHero>>()) {
        return *actor;
    }
    return nullptr;
}

Engine::Handle<Engine::Camera> SceneCamera()
{
    Engine::Handle<Engine::Camera> seen = Global::MainCamera();
    const Engine::Handle<Engine::Camera> screens = UIManager::Instance().MainUICamera();
    for (const Engine::Handle<Engine::Camera>& camera : Engine::Camera::All()) {
        if (!camera || camera == screens || !camera->GetNode().ActiveInHierarchy()) {
            continue;
        }
        // A camera that draws into a texture (a model in a screen, the shadow projector) is no view of the stage.
        if (const auto rendering = camera->GetNode().GetComponent<Engine::CameraRendering>();
            rendering && rendering->TargetTexture()) {
            continue;
        }
        // Cameras draw in ascending depth: the last one over the main camera is the picture.
        if (!seen || camera->depth > seen->depth) {
            seen = camera;
        }
    }
    return seen;
}

void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& world)
{
    const Engine::Node& node = rect.GetNode();
    const Engine::Handle<Engine::Node> parent = node.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The part of the local position that does not come from the anchored one. With local (100,
    // 50) and anchored (20, 10) it is (80, 40), so a target of (130, 70) needs an anchored
    // position of (50, 30).
    const glm::vec2 reference = glm::vec2(node.LocalPosition()) - rect.AnchoredPosition();
    rect.SetAnchoredPosition(glm::vec2(local) - reference);
}

} // namespace HudData
