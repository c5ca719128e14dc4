#pragma once

#include "core/debug.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// What one read of a JSON document shares: the objects read so far, by their "$id".
class JsonSerializer {
public:
    void AddReference(std::string id, Engine::Value object) { mReferences[std::move(id)] = std::move(object); }

    /// The object read earlier under `id`, or none.
    const Engine::Value* ResolveReference(std::string_view id) const
    {
        const auto found = mReferences.find(id);
        return found != mReferences.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, Engine::Value, std::less<>> mReferences;
};

/// Reads JSON objects of a polymorphic family: a subclass's `Create` picks the concrete class from the JSON
/// object, and `Populate` then fills it from the same object (by default the class's registered fields). A "$ref"
/// member gives the object read earlier under that "$id". Failures are logged and give what was built so far.
/// Writing produces nothing.
template <typename Base>
    requires std::is_polymorphic_v<Base>
class JsonCreationConverter {
public:
    static constexpr bool CanRead = true;
    static constexpr bool CanWrite = true;

    virtual ~JsonCreationConverter() = default;

    /// True for the base type and the types derived from it.
    bool CanConvert(const Engine::TypeInfo& objectType) const
    {
        const Engine::TypeInfo* base = Engine::TypeRegistry::Instance().Get<Base>();
        return base != nullptr && objectType.IsA(*base);
    }

    /// The object of one JSON value; none for a JSON null, a "$ref" to nothing or a `Create` that knows no class.
    std::shared_ptr<Base> ReadJson(const Engine::Value& json, const Engine::TypeInfo* objectType,
                                   JsonSerializer& serializer) const
    {
        if (json.IsNone()) {
            return nullptr;
        }
        std::shared_ptr<Base> created;
        try {
            const Engine::ValueMap* object = json.Map();
            if (object == nullptr) {
                throw std::invalid_argument(std::string("expected a JSON object, found ") +
                                            Engine::Value::KindName(json.GetKind()));
            }
            if (const Engine::Value* reference = object->Find("$ref"); reference != nullptr && !reference->IsNone()) {
                const Engine::Value* earlier = serializer.ResolveReference(reference->ToString());
                return earlier != nullptr ? earlier->TryGet<std::shared_ptr<Base>>().value_or(nullptr) : nullptr;
            }
            created = Create(objectType, *object);
            if (created == nullptr) {
                return nullptr;
            }
            if (const Engine::Value* id = object->Find("$id")) {
                serializer.AddReference(id->ToString(), Engine::Value::FromObject(created));
            }
            Populate(*object, *created, serializer);
        } catch (const std::exception& error) {
            Debug::LogError("JSON read failed: {}", error.what());
        }
        return created;
    }

    /// Writes nothing: these families are only ever read.
    void WriteJson(std::string&, const Engine::Value&, JsonSerializer&) const {}

protected:
    /// A new, empty object of the class that the JSON object describes, or none when it describes none.
    virtual std::shared_ptr<Base> Create(const Engine::TypeInfo* objectType, const Engine::ValueMap& json) const = 0;

    /// Fills the object that `Create` made from the same JSON object; a failure throws. By default the members fill
    /// the class's registered fields, other members starting with "$" are left to `Create`, and a member that names
    /// no field is a failure.
    virtual void Populate(const Engine::ValueMap& object, Base& created, JsonSerializer& serializer) const
    {
        (void)serializer;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(created));
        if (type == nullptr) {
            throw std::invalid_argument(std::string("the created class is not registered: ") + typeid(created).name());
        }
        void* target = dynamic_cast<void*>(&created);
        for (const auto& [name, value] : object) {
            // "$id", "$type" and the like describe the object rather than fill it.
            if (name.starts_with('$')) {
                continue;
            }
            const Engine::FieldInfo* field = type->FindField(name);
            if (field == nullptr) {
                throw std::invalid_argument(type->Name() + " has no field " + name);
            }
            std::string error;
            if (!type->SetField(target, *field, value, &error)) {
                throw std::invalid_argument(type->Name() + "." + name + ": " + error);
            }
        }
    }
};
