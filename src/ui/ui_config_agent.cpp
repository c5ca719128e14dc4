/*
 * Serves configuration values from private copies of the template's elements. Parsing is put off
 * until a value is asked for, when EnsureLoaded decides whether the element is usable and reports
 * bad text.
 */
#include "ui/ui_config_agent.h"

#include "core/debug.h"
#include "engine/scene/node.h"
#include "ui/ui_config_behaviour.h"

UIConfigAgent::UIConfigAgent(UIHandler* owner, Engine::Handle<UIConfigBehaviour> behaviour)
    : ownerUIHandler(owner), ownerConfigBehaviour(behaviour)
{
    InitConfigHash();
}

void UIConfigAgent::InitConfigHash()
{
    const UIConfigBehaviour* behaviour = ownerConfigBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    for (const UIConfigElement& element : behaviour->configList) {
        configElemntDic[element.cfgKey] = std::make_unique<UIConfigElement>(element);
    }
}

void UIConfigAgent::RefreshConfig()
{
    configElemntDic.clear();
    InitConfigHash();
}

bool UIConfigAgent::isContainsConfig(std::string_view key) const
{
    return Find(key) != nullptr;
}

UIConfigElement* UIConfigAgent::Find(std::string_view key) const
{
    const auto found = configElemntDic.find(std::string(key));
    return found != configElemntDic.end() ? found->second.get() : nullptr;
}

bool UIConfigAgent::EnsureLoaded(UIConfigElement& element)
{
    // A value added by code has no text behind it; loading it would replace its holder with a
    // default one.
    if (element.isDynamic) {
        return true;
    }
    // An element that failed before has no data, so it is turned down here without a second log
    // entry.
    if (element.IsLoad()) {
        return element.data != nullptr;
    }
    std::string error;
    try {
        if (element.Load(&error)) {
            return true;
        }
    } catch (const std::out_of_range&) {
        // CreateType throws for an unknown type number; catching it here lets the read fall back
        // to the caller's default.
        error = "unknown type " + std::to_string(element.type);
    }
    const UIConfigBehaviour* behaviour = ownerConfigBehaviour.Get();
    Debug::LogError("UIConfigAgent.GetConfig() ERROR, bad value, key=" + element.cfgKey +
                    ",rawValue=" + element.rawValue +
                    ",template=" + (behaviour != nullptr ? behaviour->GetNode().Name() : "") + ": " + error);
    return false;
}
