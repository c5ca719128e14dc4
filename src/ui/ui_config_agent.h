#pragma once

#include "engine/base/handle.h"
#include "ui/ui_config_element.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class UIConfigBehaviour;
class UIHandler;

/// A screen's configuration values by key, indexed from its template's list. A value is parsed on its first read;
/// one that does not parse is logged with the key and the template and reads as the default.
class UIConfigAgent {
public:
    UIConfigAgent(UIHandler* owner, Engine::Handle<UIConfigBehaviour> behaviour);

    /// Enters every element of the template's list under its key; a later duplicate replaces an earlier one.
    void InitConfigHash();
    /// Empties the map and enters the list again, dropping values added by code.
    void RefreshConfig();

    bool isContainsConfig(std::string_view key) const;

    /// The value of the key, or `defaultValue` when the key is absent or its text is bad. A key of another type
    /// throws `std::bad_cast` (an error of the screen code).
    template <typename T>
    T GetConfig(std::string_view key, T defaultValue)
    {
        UIConfigElement* element = Find(key);
        if (element == nullptr || !EnsureLoaded(*element)) {
            return defaultValue;
        }
        return element->GetValue<T>();
    }

    /// Adds or replaces an element of that type holding `value` (when the type holds a `T`); never parsed.
    template <typename T>
    void AddDynamicConfig(std::string key, ConfigDataTypeEnum dataType, T value)
    {
        auto element = std::make_unique<UIConfigElement>(dataType);
        element->data = UIConfigElement::CreateType(static_cast<std::int32_t>(dataType));
        if (auto* typed = dynamic_cast<ConfigElementData<T>*>(element->data.get())) {
            typed->Value = std::move(value);
        }
        element->cfgKey = key;
        element->isDynamic = true;
        configElemntDic[std::move(key)] = std::move(element);
    }

private:
    UIConfigElement* Find(std::string_view key) const;
    bool EnsureLoaded(UIConfigElement& element);

    UIHandler* ownerUIHandler;
    Engine::Handle<UIConfigBehaviour> ownerConfigBehaviour;
    /// Copies of the template's elements, so that values stay readable after the screen's objects are gone.
    std::unordered_map<std::string, std::unique_ptr<UIConfigElement>> configElemntDic;
};
