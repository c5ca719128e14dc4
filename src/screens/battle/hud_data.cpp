#include "screens/battle/hud_data.h"

#include "actor/base_actor.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

namespace HudData {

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

void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& world)
{
    const Engine::Node& node = rect.GetNode();
    const Engine::Handle<Engine::Node> parent = node.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    const glm::vec2 reference = glm::vec2(node.LocalPosition()) - rect.AnchoredPosition();
    rect.SetAnchoredPosition(glm::vec2(local) - reference);
}

} // namespace HudData
