/*
 * Converts a configuration value between the text in a template and a typed holder. The type
 * number picks the holder class in CreateType; Load then decodes the "Value" entry of rawValue
 * into it, and Save writes the holder back in the same form. VisitHolder recovers the concrete
 * type for both directions, so a new type has to be added there, in CreateType and to the
 * instantiations.
 */
#include "ui/ui_config_element.h"

#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/type_registry.h"

#include <stdexcept>

float ConfigCurve::Evaluate(float time) const
{
    if (keys.empty()) {
        return 0.0f;
    }
    // Times outside the keys take the value of the nearest end; nothing is extrapolated.
    if (time <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2& a = keys[i - 1];
        const glm::vec2& b = keys[i];
        // Keys must be in ascending x, as the first one at or after time ends the segment. With
        // keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * (0.5 / 2) = 2.5.
        if (time <= b.x) {
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * ((time - a.x) / span) : b.y;
        }
    }
    return keys.back().y;
}

template <typename T>
void ConfigElementData<T>::Print() const
{
    Debug::Log(Engine::ValueCodec<T>::ToValue(Value).ToString());
}

template class ConfigElementData<std::int32_t>;
template class ConfigElementData<float>;
template class ConfigElementData<bool>;
template class ConfigElementData<glm::vec4>;
template class ConfigElementData<ConfigCurve>;
template class ConfigElementData<glm::vec3>;
template class ConfigElementData<glm::vec2>;
template class ConfigElementData<std::string>;
template class ConfigElementData<std::int64_t>;

namespace {

/// Calls `visit` with the holder of the type as its concrete class.
template <typename Visit>
bool VisitHolder(BaseConfigElementData& holder, Visit&& visit)
{
    // The holder classes are unrelated to each other, so at most one cast succeeds and their order
    // does not matter. The visitor has to compile for each type listed.
    if (auto* i = dynamic_cast<ConfigElementData<std::int32_t>*>(&holder)) {
        return visit(i->Value);
    }
    if (auto* f = dynamic_cast<ConfigElementData<float>*>(&holder)) {
        return visit(f->Value);
    }
    if (auto* b = dynamic_cast<ConfigElementData<bool>*>(&holder)) {
        return visit(b->Value);
    }
    if (auto* c = dynamic_cast<ConfigElementData<glm::vec4>*>(&holder)) {
        return visit(c->Value);
    }
    if (auto* curve = dynamic_cast<ConfigElementData<ConfigCurve>*>(&holder)) {
        return visit(curve->Value);
    }
    if (auto* v3 = dynamic_cast<ConfigElementData<glm::vec3>*>(&holder)) {
        return visit(v3->Value);
    }
    if (auto* v2 = dynamic_cast<ConfigElementData<glm::vec2>*>(&holder)) {
        return visit(v2->Value);
    }
    if (auto* s = dynamic_cast<ConfigElementData<std::string>*>(&holder)) {
        return visit(s->Value);
    }
    if (auto* l = dynamic_cast<ConfigElementData<std::int64_t>*>(&holder)) {
        return visit(l->Value);
    }
    return false;
}

} // namespace

// Takes the text but not the parsed holder, so a change made in data reaches a copy only after
// Save has put it into rawValue.
UIConfigElement::UIConfigElement(const UIConfigElement& other)
    : cfgKey(other.cfgKey), type(other.type), rawValue(other.rawValue), isDynamic(other.isDynamic)
{}

UIConfigElement& UIConfigElement::operator=(const UIConfigElement& other)
{
    if (this != &other) {
        cfgKey = other.cfgKey;
        type = other.type;
        rawValue = other.rawValue;
        isDynamic = other.isDynamic;
        // The old holder may be of another type, so it is dropped and the next Load parses the new
        // text.
        data.reset();
        mIsLoad = false;
    }
    return *this;
}

std::unique_ptr<BaseConfigElementData> UIConfigElement::CreateType(std::int32_t dataType)
{
    switch (static_cast<ConfigDataTypeEnum>(dataType)) {
    case ConfigDataTypeEnum::Int:
        return std::make_unique<ConfigElementData<std::int32_t>>();
    case ConfigDataTypeEnum::Float:
        return std::make_unique<ConfigElementData<float>>();
    case ConfigDataTypeEnum::Bool:
        return std::make_unique<ConfigElementData<bool>>();
    case ConfigDataTypeEnum::Color:
        return std::make_unique<ConfigElementData<glm::vec4>>();
    case ConfigDataTypeEnum::AnimationCurve:
        return std::make_unique<ConfigElementData<ConfigCurve>>();
    case ConfigDataTypeEnum::Vector3:
        return std::make_unique<ConfigElementData<glm::vec3>>();
    case ConfigDataTypeEnum::Vector2:
    case ConfigDataTypeEnum::Rect:
        return std::make_unique<ConfigElementData<glm::vec2>>();
    case ConfigDataTypeEnum::String:
        return std::make_unique<ConfigElementData<std::string>>();
    case ConfigDataTypeEnum::Long:
        return std::make_unique<ConfigElementData<std::int64_t>>();
    }
    throw std::out_of_range("type");
}

bool UIConfigElement::Load(std::string* error)
{
    if (mIsLoad) {
        return true;
    }
    // Set before CreateType, which can throw, so a bad element is tried once. Later calls return
    // true whatever the first outcome, which leaves a null data as the sign of failure.
    mIsLoad = true;
    data = CreateType(type);
    if (rawValue.empty()) {
        return true;
    }
    std::string reason;
    const std::optional<Engine::Value> parsed = Engine::ParseJson(rawValue, &reason);
    const Engine::ValueMap* map = parsed ? parsed->Map() : nullptr;
    if (map == nullptr) {
        if (error != nullptr) {
            *error = parsed ? "the value is not a map with \"Value\"" : reason;
        }
        data.reset();
        return false;
    }
    const Engine::Value* value = map->Find("Value");
    // A map without the entry counts as good and keeps the default holder, as empty text does.
    if (value == nullptr) {
        return true;
    }
    auto fresh = CreateType(type);
    // The holder decides the decoder: for a Float element held is a float, so {"Value": 2.5} goes
    // through the float codec and leaves 2.5 in the holder.
    const bool ok = VisitHolder(*fresh, [&](auto& held) {
        using T = std::decay_t<decltype(held)>;
        return Engine::ValueCodec<T>::FromValue(*value, held, &reason);
    });
    if (!ok) {
        if (error != nullptr) {
            *error = reason;
        }
        data.reset();
        return false;
    }
    data = std::move(fresh);
    return true;
}

void UIConfigElement::Save()
{
    // With no holder the type's default is written over rawValue, so existing text survives only
    // if Load ran first.
    if (data == nullptr) {
        data = CreateType(type);
    }
    Engine::Value value;
    VisitHolder(*data, [&](auto& held) {
        using T = std::decay_t<decltype(held)>;
        value = Engine::ValueCodec<T>::ToValue(held);
        return true;
    });
    // The value is wrapped in a map because Load rejects text that is not one.
    Engine::ValueMap map;
    map.Set("Value", std::move(value));
    rawValue = Engine::ToJson(Engine::Value(std::move(map)));
}
