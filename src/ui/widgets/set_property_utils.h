#pragma once

#include <glm/vec4.hpp>

#include <memory>

namespace UI {

/// Compare-and-assign for the widgets' property setters: each stores the new value only when it differs and says
/// whether it did.
struct SetPropertyUtils {
    /// False when all four channels are exactly equal.
    static bool SetColor(glm::vec4& current, const glm::vec4& value)
    {
        if (current == value) {
            return false;
        }
        current = value;
        return true;
    }

    /// False when the two are equal by the type's own equality.
    template <typename T>
    static bool SetStruct(T& current, const T& value)
    {
        if (current == value) {
            return false;
        }
        current = value;
        return true;
    }

    /// For shared references: false when both are none or both name the same object.
    template <typename T>
    static bool SetClass(std::shared_ptr<T>& current, const std::shared_ptr<T>& value)
    {
        if (current == value) {
            return false;
        }
        current = value;
        return true;
    }
};

} // namespace UI
