/*
 * Binds a clip's track to a live property and moves floats between the two. Resolve does the
 * lookups once, by node path, component and field name, and refuses a track whose target is
 * missing or whose shape does not fit. Read and Write then go through the stored handles and do
 * nothing once the node has gone. Both use the track's units and order, so a value that was read
 * can be written back as it is.
 */
#include "engine/animation/property_target.h"

#include "engine/animation/blend_shapes.h"
#include "engine/base/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace Engine {

namespace {

BlendShapeTarget* MeshOf(Node& node)
{
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        // The cast works across to an interface a component also implements; the first such
        // component on the node wins.
        if (auto* target = dynamic_cast<BlendShapeTarget*>(node.ComponentAt(i).Get())) {
            return target;
        }
    }
    return nullptr;
}

} // namespace

std::optional<PropertyTarget> PropertyTarget::Resolve(Node& root, const ClipTrack& channel)
{
    Handle<Node> node = root.Find(channel.path);
    if (!node) {
        return std::nullopt;
    }
    PropertyTarget target;
    target.mNode = node;
    target.mProperty = channel.property;
    target.mComponents = channel.components;
    switch (channel.property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
    case ClipProperty::Rotation:
        // Read and Write use a fixed number of floats for these properties, so a track of another
        // width is refused here rather than overrunning a span later.
        if (channel.components != ComponentsOf(channel.property)) {
            return std::nullopt;
        }
        return target;
    case ClipProperty::BlendShapeWeights: {
        // A BlendShapeTarget is preferred; the skinned renderer is looked for only when the node
        // has none.
        if (BlendShapeTarget* mesh = MeshOf(*node)) {
            target.mComponent = Handle<Component>(dynamic_cast<Component*>(mesh));
            return target;
        }
        if (auto skinned = node->GetComponent<SkinnedMeshRenderer>()) {
            target.mComponent = skinned;
            return target;
        }
        return std::nullopt;
    }
    case ClipProperty::Float: {
        // The field reads as type, dot, field name, split at the last dot: "A.B.size" gives type
        // "A.B" and field "size".
        const auto dot = channel.field.rfind('.');
        if (dot == std::string::npos || channel.components != 1) {
            return std::nullopt;
        }
        const auto& types = TypeRegistry::Instance();
        const TypeInfo* declared = types.Find(std::string_view(channel.field).substr(0, dot));
        if (declared == nullptr) {
            return std::nullopt;
        }
        Handle<Component> component = node->GetComponent(*declared);
        // The field is looked up on the component's actual type, which may differ from the type
        // the track names. Read and Write need that same type for their field access.
        const TypeInfo* actual = component ? types.Find(TypeOf(*component)) : nullptr;
        const FieldInfo* field = actual != nullptr ? actual->FindField(channel.field.substr(dot + 1)) : nullptr;
        if (field == nullptr) {
            return std::nullopt;
        }
        target.mComponent = component;
        target.mType = actual;
        target.mField = field;
        return target;
    }
    }
    return std::nullopt;
}

bool PropertyTarget::SameAs(const PropertyTarget& other) const
{
    // mField is null except for Float, so the other properties compare by node and property alone.
    return mNode == other.mNode && mProperty == other.mProperty && mField == other.mField;
}

bool PropertyTarget::IsAlive() const
{
    if (!mNode) {
        return false;
    }
    // Position, rotation and scale live on the node itself; the other properties also need their
    // component.
    return mProperty == ClipProperty::Position || mProperty == ClipProperty::Rotation ||
           mProperty == ClipProperty::Scale || mComponent.IsAlive();
}

void PropertyTarget::Read(std::span<float> out) const
{
    Node* node = mNode.Get();
    if (node == nullptr) {
        return;
    }
    switch (mProperty) {
    case ClipProperty::Position:
    case ClipProperty::Scale: {
        const glm::vec3& v = mProperty == ClipProperty::Position ? node->LocalPosition() : node->LocalScale();
        // Relies on x, y and z lying one after another in the vector.
        std::copy_n(&v.x, 3, out.begin());
        return;
    }
    case ClipProperty::Rotation: {
        const glm::quat& q = node->LocalRotation();
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
        return;
    }
    case ClipProperty::BlendShapeWeights: {
        // Both casts give null when the component has gone, and the weights then read as 0.
        auto* mesh = dynamic_cast<BlendShapeTarget*>(mComponent.Get());
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(mComponent.Get());
        for (int i = 0; i < mComponents; ++i) {
            const float weight = mesh != nullptr ? mesh->BlendShapes().Weight(i)
                                                 : (skinned != nullptr ? skinned->BlendShapeWeight(i) : 0.0f);
            // Components hold weights from 0 to 100 and tracks from 0 to 1, so 35 reads as 0.35.
            out[static_cast<std::size_t>(i)] = weight / 100.0f;
        }
        return;
    }
    case ClipProperty::Float:
        if (Component* component = mComponent.Get()) {
            // The cast to void* gives the address of the complete object, which is what mType
            // describes; a base class pointer may have a different address.
            const Value value = mType->GetField(dynamic_cast<void*>(component), *mField);
            // A field that holds no number reads as 0.
            out[0] = static_cast<float>(value.Number().value_or(0.0));
        }
        return;
    }
}

void PropertyTarget::Write(std::span<const float> value) const
{
    Node* node = mNode.Get();
    if (node == nullptr) {
        return;
    }
    switch (mProperty) {
    case ClipProperty::Position:
        node->SetLocalPosition({value[0], value[1], value[2]});
        return;
    case ClipProperty::Scale:
        node->SetLocalScale({value[0], value[1], value[2]});
        return;
    case ClipProperty::Rotation:
        // The constructor takes w first, while the track holds x, y, z, w.
        node->SetLocalRotation(glm::quat(value[3], value[0], value[1], value[2]));
        return;
    case ClipProperty::BlendShapeWeights: {
        auto* mesh = dynamic_cast<BlendShapeTarget*>(mComponent.Get());
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(mComponent.Get());
        for (int i = 0; i < mComponents; ++i) {
            // The reverse of Read: 0.35 is set as 35.
            const float weight = value[static_cast<std::size_t>(i)] * 100.0f;
            if (mesh != nullptr) {
                mesh->BlendShapes().SetWeight(i, weight);
            } else if (skinned != nullptr) {
                skinned->SetBlendShapeWeight(i, weight);
            }
        }
        return;
    }
    case ClipProperty::Float:
        if (Component* component = mComponent.Get()) {
            mType->SetField(dynamic_cast<void*>(component), *mField, Value(value[0]));
        }
        return;
    }
}

} // namespace Engine
