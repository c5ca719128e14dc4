/*
 * Turns registered objects into descriptions, value trees with a "$type" entry, from which the
 * header's Build creates new instances. One description follows nested objects and lists for a
 * deep clone; the other takes a single level of simple fields for a shallow copy. The shallow one
 * also consults a process-wide table of markers, attached by type and field name, to leave fields
 * out. Unknown types are reported by exceptions, which DeepCopy catches and logs while
 * CloneProcedure lets them through.
 */
#include "core/files/object_copy.h"

#include "core/debug.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <tuple>

namespace {

// An empty field name stands for the owner type itself.
struct AttributeKey {
    std::type_index owner;
    std::string field;
    std::type_index marker;

    // All three parts must take part in the order: without the marker, two different markers on
    // one field would count as the same key and overwrite each other.
    friend bool operator<(const AttributeKey& a, const AttributeKey& b)
    {
        return std::tie(a.owner, a.field, a.marker) < std::tie(b.owner, b.field, b.marker);
    }
};

// A function-local static is built on first use, so markers can be attached during static
// initialisation of other sources. The map has no lock: finish attaching before other threads look
// markers up.
std::map<AttributeKey, std::shared_ptr<const void>>& Attributes()
{
    static std::map<AttributeKey, std::shared_ptr<const void>> attributes;
    return attributes;
}

const Engine::TypeInfo& TypeOfObject(const Engine::ObjectValue& object)
{
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(object.type);
    // Build has to create a new instance, so a type that is known but cannot be created is refused
    // as well.
    if (type == nullptr || !type->CanCreate()) {
        throw std::invalid_argument("The object is unknown type");
    }
    return *type;
}

// Fields whose values are small records held by value, although they travel as lists.
bool IsVectorType(std::type_index type)
{
    return type == typeid(glm::vec2) || type == typeid(glm::vec3) || type == typeid(glm::vec4) ||
           type == typeid(glm::quat) || type == typeid(glm::ivec2) || type == typeid(glm::ivec3);
}

// The kind of the current value decides, not the declared type, except for lists: a glm::vec3
// field is copied, a list of numbers is not. An empty value, an object, a node or a function is
// left out.
bool IsScalarField(const Engine::FieldInfo& field, const Engine::Value& value)
{
    switch (value.GetKind()) {
    case Engine::Value::Kind::Bool:
    case Engine::Value::Kind::Int:
    case Engine::Value::Kind::Int64:
    case Engine::Value::Kind::Float:
    case Engine::Value::Kind::Double:
    case Engine::Value::Kind::Text:
    case Engine::Value::Kind::Enum:
    case Engine::Value::Kind::Map:
        return true;
    case Engine::Value::Kind::List:
        return IsVectorType(field.Type());
    default:
        return false;
    }
}

} // namespace

Engine::Value ObjectCopyDetail::CloneDescription(const Engine::Value& value)
{
    switch (value.GetKind()) {
    case Engine::Value::Kind::List: {
        Engine::ValueList copy;
        for (const Engine::Value& element : *value.List()) {
            copy.push_back(CloneDescription(element));
        }
        return Engine::Value(std::move(copy));
    }
    case Engine::Value::Kind::Map: {
        Engine::ValueMap copy;
        for (const auto& [key, element] : *value.Map()) {
            copy.Set(key, CloneDescription(element));
        }
        return Engine::Value(std::move(copy));
    }
    case Engine::Value::Kind::Object: {
        const Engine::ObjectValue& object = *value.AsObject();
        const Engine::TypeInfo& type = TypeOfObject(object);
        Engine::ValueMap description;
        // Names the object's class, so that the copy gets that class even when the source is held
        // through a pointer to its base.
        description.Set("$type", type.Name());
        for (const Engine::FieldInfo* field : type.AllFields()) {
            const Engine::Value fieldValue = type.GetField(object.pointer.get(), *field);
            // A missing value keeps the new instance's default.
            if (!fieldValue.IsNone()) {
                description.Set(field->Name(), CloneDescription(fieldValue));
            }
        }
        return Engine::Value(std::move(description));
    }
    case Engine::Value::Kind::Node:
    case Engine::Value::Kind::Function:
        // One such value anywhere in the graph ends the whole clone, as the exception passes
        // through every level of the recursion.
        throw std::invalid_argument("The object is unknown type");
    default:
        return value;
    }
}

Engine::Value ObjectCopyDetail::ScalarDescription(const Engine::Value& value)
{
    const Engine::ObjectValue* object = value.AsObject();
    if (object == nullptr) {
        return value;
    }
    const Engine::TypeInfo& type = TypeOfObject(*object);
    Engine::ValueMap description;
    description.Set("$type", type.Name());
    for (const Engine::FieldInfo* field : type.AllFields()) {
        // The lookup starts at the field's owner, not at the object's class, so a marker attached
        // to a base's field also holds when a derived object is copied, without searching the
        // bases.
        if (FindAttribute(*field->Owner(), field->Name(), typeid(NonCloneAttribute), false) != nullptr) {
            continue;
        }
        Engine::Value fieldValue = type.GetField(object->pointer.get(), *field);
        if (IsScalarField(*field, fieldValue)) {
            description.Set(field->Name(), std::move(fieldValue));
        }
    }
    return Engine::Value(std::move(description));
}

void ObjectCopyDetail::AttachAttribute(std::type_index owner, std::string_view field, std::type_index marker,
                                       std::shared_ptr<const void> value)
{
    // Attaching the same marker type to the same field again replaces the earlier marker.
    Attributes()[AttributeKey{owner, std::string(field), marker}] = std::move(value);
}

std::shared_ptr<const void> ObjectCopyDetail::FindAttribute(const Engine::TypeInfo& type, std::string_view field,
                                                            std::type_index marker, bool inherited)
{
    // The search goes from the type towards its root, so the marker nearest to the type wins. The
    // marker type is part of the key, which is what makes the cast from void in RTGetAttribute
    // valid.
    for (const Engine::TypeInfo* current = &type; current != nullptr; current = current->Base()) {
        const auto found = Attributes().find(AttributeKey{current->Type(), std::string(field), marker});
        if (found != Attributes().end()) {
            return found->second;
        }
        if (!inherited) {
            break;
        }
    }
    return nullptr;
}

void ObjectCopyDetail::LogCopyFailure(const std::string& reason)
{
    Debug::LogError("DeepCopy failed: {}", reason);
}
