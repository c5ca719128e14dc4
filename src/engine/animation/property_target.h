#pragma once

#include "engine/animation/clip.h"
#include "engine/base/handle.h"

#include <optional>
#include <span>

namespace Engine {

class Component;
class FieldInfo;
class TypeInfo;

/// One animated property of a live tree, found once from a channel and then read and written without lookups.
class PropertyTarget {
public:
    /// The target of `channel` under `root`, or nothing when its node, mesh or field is missing.
    static std::optional<PropertyTarget> Resolve(Node& root, const ClipTrack& channel);

    /// Whether both name the same property of the same object.
    bool SameAs(const PropertyTarget& other) const;

    int Components() const { return mComponents; }

    ClipProperty Property() const { return mProperty; }

    /// False once the node or component has gone.
    bool IsAlive() const;

    /// The current value, `Components()` floats (weights 0 to 1).
    void Read(std::span<float> out) const;
    void Write(std::span<const float> value) const;

private:
    Handle<Node> mNode;
    Handle<Component> mComponent;
    const TypeInfo* mType = nullptr;
    const FieldInfo* mField = nullptr;
    ClipProperty mProperty = ClipProperty::Position;
    int mComponents = 0;
};

} // namespace Engine
