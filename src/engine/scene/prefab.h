#pragma once

#include "engine/base/handle.h"
#include "engine/base/value.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FieldInfo;
class Node;
class Scene;
class TypeInfo;

/// A tree of nodes with their components, read once from its data and instantiated many times.
///
/// Its data is a map: "name", "tag", "layer" (number), "active", "position", "rotation" (Euler degrees, or a
/// quaternion as x, y, z, w), "scale",
/// "components" (maps with "type" and the type's stored fields), "children" (more such maps) and "prefab" (the name
/// of another prefab this node is an instance of; the other keys then override or add). A field that refers to a
/// node of the same tree holds {"$ref": "path/below/the/root"}, with "component": "Type" for a component of it.
class Prefab {
public:
    /// Finds another prefab by name for nested instances.
    using Resolver = std::function<std::shared_ptr<const Prefab>(std::string_view name, std::string* error)>;

    /// Reads a prefab. An unknown type, field or reference fails, and `error` names `source` and the place.
    static std::shared_ptr<const Prefab> FromValue(const Value& data, std::string source, const Resolver& resolver,
                                                   std::string* error);
    static std::shared_ptr<const Prefab> FromJson(std::string_view json, std::string source, const Resolver& resolver,
                                                  std::string* error);

    /// A new instance under `parent`, or as a root of `scene` (the active scene by default). Its components are
    /// created and enabled after the whole tree is built.
    Handle<Node> Instantiate(Handle<Node> parent = {}, Scene* scene = nullptr) const;

    const std::string& Source() const { return mSource; }

    std::size_t NodeCount() const;

    struct Reference {
        std::vector<std::size_t> path;
        const TypeInfo* component = nullptr;
    };

    struct ComponentDesc {
        const TypeInfo* type = nullptr;
        std::vector<std::pair<const FieldInfo*, Value>> fields;
        std::vector<std::pair<const FieldInfo*, std::vector<Reference>>> references;
        std::vector<bool> referenceIsList;
    };

    struct NodeDesc {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentDesc> components;
        std::vector<NodeDesc> children;
    };

    /// The tree as read (nested prefabs expanded).
    const NodeDesc& Root() const { return mRoot; }

private:
    Prefab() = default;

    std::string mSource;
    NodeDesc mRoot;
};

/// A deep copy of a live subtree under `parent` (or beside the original's scene roots). References between its
/// nodes and components point into the copy; run-time listeners are not copied. Components of unregistered types
/// are left out with an error.
Handle<Node> Clone(Handle<Node> original, Handle<Node> parent = {}, bool keepWorldPlacement = false);

} // namespace Engine
