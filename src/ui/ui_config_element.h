#pragma once

#include "ui/ui_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

/// A curve of keys (time, value), evaluated linearly between them and held at its ends.
struct ConfigCurve {
    std::vector<glm::vec2> keys{{0.0f, 0.0f}, {1.0f, 1.0f}};

    float Evaluate(float time) const;

    friend bool operator==(const ConfigCurve&, const ConfigCurve&) = default;
};

/// The typed holder of one configuration value.
class BaseConfigElementData {
public:
    virtual ~BaseConfigElementData() = default;

    /// Logs the value at information level.
    virtual void Print() const {}

    /// The holder's type: reads as another type fail.
    virtual const std::type_info& ValueType() const = 0;
};

/// The holder of a value of type `T`.
template <typename T>
class ConfigElementData final : public BaseConfigElementData {
public:
    T Value{};

    void Print() const override;

    const std::type_info& ValueType() const override { return typeid(T); }
};

/// One entry of a template's configuration list. The stored fields are `cfgKey`, `type` and `rawValue` (JSON text
/// `{"Value": ...}`); the value is parsed on its first read. Copies carry the stored fields only.
class UIConfigElement {
public:
    UIConfigElement() = default;

    explicit UIConfigElement(ConfigDataTypeEnum dataType) : type(static_cast<std::int32_t>(dataType)) {}

    UIConfigElement(const UIConfigElement& other);
    UIConfigElement& operator=(const UIConfigElement& other);

    /// A fresh holder for the type at its initial value; an unknown type throws `std::out_of_range` naming "type".
    static std::unique_ptr<BaseConfigElementData> CreateType(std::int32_t dataType);

    /// Parses `rawValue` once (members missing from it keep the holder's initial value). False, with the reason in
    /// `error`, when the text or its value does not fit the type; the element is then left without a holder.
    bool Load(std::string* error = nullptr);
    /// Writes the holder's value into `rawValue`.
    void Save();

    bool IsLoad() const { return mIsLoad; }

    /// The value as `T`, loading it first unless it was added by code. Without a holder, `T`'s default; a holder of
    /// another type throws `std::bad_cast`.
    template <typename T>
    T GetValue()
    {
        if (!mIsLoad && !isDynamic) {
            Load();
        }
        if (data == nullptr) {
            return T{};
        }
        auto* typed = dynamic_cast<ConfigElementData<T>*>(data.get());
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed->Value;
    }

    std::string cfgKey;
    std::int32_t type = 0;
    std::string rawValue;
    std::unique_ptr<BaseConfigElementData> data;
    bool mIsLoad = false;
    bool isDynamic = false;
};
