#include "screens/battle/hud_data.h"

#include "actor/base_actor.h"
#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <fmt/format.h>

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

bool SetImage(Engine::Handle<Engine::Image> image, std::string_view name)
{
    if (!image || name.empty()) {
        return false;
    }
    const auto* resolver = Engine::TypeRegistry::Instance().FindAssetResolver(typeid(Engine::Sprite));
    if (resolver == nullptr) {
        return false;
    }
    std::string error;
    const Engine::Value found = (*resolver)(name, &error);
    const auto sprite = found.TryGet<std::shared_ptr<Engine::Sprite>>();
    // A missing picture is logged where it is looked up.
    if (!sprite || *sprite == nullptr) {
        return false;
    }
    image->SetSprite(*sprite);
    return true;
}

bool SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetId, std::string_view spriteName)
{
    if (spriteName.empty()) {
        return SetImage(image, fmt::format_int(assetId).str());
    }
    return SetImage(image, fmt::format("{}/{}", assetId, spriteName));
}

void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& world)
{
    const Engine::Node& node = rect.GetNode();
    const Engine::Handle<Engine::Node> parent = node.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    const glm::vec2 reference = glm::vec2(node.LocalPosition()) - rect.AnchoredPosition();
    rect.SetAnchoredPosition(glm::vec2(local) - reference);
}

std::string FormatDescription(const std::string& text, const std::vector<std::string>& numbers)
{
    if (numbers.empty()) {
        return text;
    }
    std::vector<Engine::FormatArg> args(numbers.begin(), numbers.end());
    try {
        return Engine::FormatComposite(text, args);
    } catch (const Engine::FormatError& error) {
        Debug::LogError("Bad description \"{}\": {}", text, error.what());
        return text;
    }
}

} // namespace HudData
