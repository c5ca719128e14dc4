/*
 * Turns a data description into a checked tree of node and component descriptions, makes live
 * nodes from such a tree, and copies live trees. Loading reads the whole tree first and then turns
 * written name paths into child indexes, so that instances are linked without searching for node
 * names. Building and cloning both create nodes and components outside a scene, link them once
 * their targets exist, and attach the finished root last. The indexes hold for an instance because
 * it is built in the description's child order and linked before it joins a scene.
 */
#include "engine/scene/prefab.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <unordered_map>

namespace Engine {
namespace {

using NodeDesc = Prefab::NodeDesc;
using ComponentDesc = Prefab::ComponentDesc;
using Reference = Prefab::Reference;

/// A reference as written, resolved once the whole tree is known.
struct WrittenReference {
    // The holder is a list of child indexes from the root, not a pointer, because the vectors of
    // descriptions move their elements as they grow during reading.
    std::vector<std::size_t> holder;
    std::size_t component;
    // An index into the component's `references`, not into its plain `fields`.
    std::size_t field;
    std::size_t item;
    std::string path;
    std::string componentType;
    // Kept for the error message, since the reference is resolved long after its place in the data
    // was read.
    std::string place;
};

// Serves for one tree: the references gathered in mWritten are not cleared afterwards. A failing
// step returns false and its callers stop at once, so the error text gives the first problem met.
class Reader {
public:
    Reader(std::string source, const Prefab::Resolver& resolver, std::string* error)
        : mSource(std::move(source)), mResolver(resolver), mError(error)
    {}

    // References are resolved only after a complete read, because resolving indexes into the
    // components and children that reading added. On failure `root` may be partly filled and has
    // to be dropped.
    bool ReadTree(const Value& data, NodeDesc& root)
    {
        return ReadNode(data, root, {}, "root") && ResolveReferences(root);
    }

private:
    // Returns false whether or not there is somewhere to write the message, so that callers can
    // end with `return Fail(...)` or `check || Fail(...)`.
    bool Fail(const std::string& place, const std::string& reason)
    {
        if (mError != nullptr) {
            *mError = mSource + ": " + place + ": " + reason;
        }
        return false;
    }

    template <typename T>
    bool ReadPart(const Value& value, T& out, const std::string& place, const char* key)
    {
        std::string reason;
        if (!ValueCodec<T>::FromValue(value, out, &reason)) {
            return Fail(place, std::string("\"") + key + "\": " + reason);
        }
        return true;
    }

    // `path` holds the child indexes from the root to this node and ends up in references; `place`
    // is its readable counterpart for errors. The order is fixed whatever the order of the keys:
    // nested prefab, own values, components, children.
    bool ReadNode(const Value& data, NodeDesc& node, const std::vector<std::size_t>& path, const std::string& place)
    {
        const ValueMap* map = data.Map();
        if (map == nullptr) {
            return Fail(place, "expected a map describing a node");
        }
        // Comes before the other keys because it replaces the whole description; values read
        // earlier would be lost. Read afterwards, they override those of the nested prefab.
        if (const Value* nested = map->Find("prefab")) {
            if (!ReadNested(*nested, node, path, place)) {
                return false;
            }
        }
        for (const auto& [key, value] : *map) {
            if (key == "prefab" || key == "components" || key == "children") {
                continue;
            }
            if (key == "name") {
                if (!ReadPart(value, node.name, place, "name")) {
                    return false;
                }
            } else if (key == "tag") {
                if (!ReadPart(value, node.tag, place, "tag")) {
                    return false;
                }
            } else if (key == "layer") {
                if (!ReadLayer(value, node.layer, place)) {
                    return false;
                }
            } else if (key == "active") {
                if (!ReadPart(value, node.active, place, "active")) {
                    return false;
                }
            } else if (key == "position") {
                if (!ReadPart(value, node.position, place, "position")) {
                    return false;
                }
            } else if (key == "rotation") {
                // Euler degrees as authored, or a quaternion (x, y, z, w) where placement comes from a model.
                if (const ValueList* list = value.List(); list != nullptr && list->size() == 4) {
                    glm::vec4 q{0.0f};
                    if (!ReadPart(value, q, place, "rotation")) {
                        return false;
                    }
                    // The data puts w last while the glm constructor takes it first. Normalizing
                    // lets the data hold any non-zero length: (0, 0, 0, 2) becomes the identity.
                    node.rotation = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
                } else {
                    glm::vec3 degrees{0.0f};
                    if (!ReadPart(value, degrees, place, "rotation")) {
                        return false;
                    }
                    node.rotation = EulerToQuaternion(degrees);
                }
            } else if (key == "scale") {
                if (!ReadPart(value, node.scale, place, "scale")) {
                    return false;
                }
            } else {
                return Fail(place, "unknown key \"" + key + "\"");
            }
        }
        // The root is called by its name in messages as soon as that is known, which is only after
        // the loop above. The places of children contain a "/", so the comparison matches the root
        // alone.
        const std::string here = place == "root" && !node.name.empty() ? node.name : place;
        if (const Value* components = map->Find("components")) {
            if (components->List() == nullptr) {
                return Fail(here, "\"components\" must be a list");
            }
            for (std::size_t i = 0; i < components->List()->size(); ++i) {
                if (!ReadComponent((*components->List())[i], node, path, here + ", component " + std::to_string(i))) {
                    return false;
                }
            }
        }
        if (const Value* children = map->Find("children")) {
            if (children->List() == nullptr) {
                return Fail(here, "\"children\" must be a list");
            }
            for (const Value& childData : *children->List()) {
                std::vector<std::size_t> childPath = path;
                // The index is taken before the child is added. Children from a nested prefab are
                // already in the list: after two of them, the first child listed here gets index
                // 2.
                childPath.push_back(node.children.size());
                // The reference stays valid through the recursion, which adds to the child's own
                // lists; the next sibling is added only after the child is done.
                NodeDesc& child = node.children.emplace_back();
                const ValueMap* childMap = childData.Map();
                const Value* childName = childMap != nullptr ? childMap->Find("name") : nullptr;
                // Looked up ahead of the child's own reading just to name it in errors; a child
                // without a name appears by its index, such as "#2".
                const std::string name =
                    childName != nullptr ? childName->ToString() : "#" + std::to_string(childPath.back());
                if (!ReadNode(childData, child, childPath, here + "/" + name)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Takes a layer name or a number. A name is unknown when its lookup gives a negative layer; a
    // number has to lie in the range itself.
    bool ReadLayer(const Value& value, int& layer, const std::string& place)
    {
        if (auto name = value.TryGet<std::string>()) {
            layer = Layers::NameToLayer(*name);
            return layer >= 0 || Fail(place, "no layer named \"" + *name + "\"");
        }
        if (!ReadPart(value, layer, place, "layer")) {
            return false;
        }
        return (layer >= 0 && layer < Layers::kCount) || Fail(place, "layer outside 0 to 31");
    }

    bool ReadNested(const Value& nameValue, NodeDesc& node, const std::vector<std::size_t>& path,
                    const std::string& place)
    {
        const auto name = nameValue.TryGet<std::string>();
        if (!name) {
            return Fail(place, "\"prefab\" must name a prefab");
        }
        if (!mResolver) {
            return Fail(place, "nested prefab \"" + *name + "\" but nothing to find prefabs with");
        }
        std::string reason;
        const auto nested = mResolver(*name, &reason);
        if (nested == nullptr) {
            return Fail(place, "nested prefab \"" + *name + "\": " + reason);
        }
        // A copy of the whole subtree, so that the overrides and additions that follow leave the
        // shared nested prefab as it was.
        node = nested->Root();
        PrefixReferences(node, path);
        return true;
    }

    // A nested prefab's references are already resolved, but from its own root. Putting the nested
    // root's path in front makes them count from the outer root: for a prefab nested at {2}, {0,
    // 1} becomes {2, 0, 1}. This has to run before the node's own components and children are
    // read, whose references count from the outer root already.
    static void PrefixReferences(NodeDesc& node, const std::vector<std::size_t>& prefix)
    {
        if (prefix.empty()) {
            return;
        }
        for (ComponentDesc& component : node.components) {
            for (auto& [field, references] : component.references) {
                for (Reference& reference : references) {
                    reference.path.insert(reference.path.begin(), prefix.begin(), prefix.end());
                }
            }
        }
        for (NodeDesc& child : node.children) {
            PrefixReferences(child, prefix);
        }
    }

    bool ReadComponent(const Value& data, NodeDesc& node, const std::vector<std::size_t>& path,
                       const std::string& place)
    {
        const ValueMap* map = data.Map();
        const Value* typeName = map != nullptr ? map->Find("type") : nullptr;
        const auto name = typeName != nullptr ? typeName->TryGet<std::string>() : std::nullopt;
        if (!name) {
            return Fail(place, "a component needs a \"type\"");
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(*name);
        if (type == nullptr || !type->IsObject()) {
            return Fail(place, "unknown component type \"" + *name + "\"");
        }
        // A throwaway object that the plain fields are tried on, so that a value of the wrong kind
        // fails the load with its place instead of surfacing at each instantiation.
        std::unique_ptr<Object> scratch = type->CreateObject();
        if (scratch == nullptr) {
            return Fail(place, "component type \"" + *name + "\" cannot be created");
        }
        const std::string here = place + " (" + *name + ")";
        ComponentDesc& component = node.components.emplace_back();
        component.type = type;
        for (const auto& [key, value] : *map) {
            if (key == "type") {
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (field == nullptr) {
                return Fail(here, "no field \"" + key + "\"");
            }
            // References are not tried on the scratch object: their targets may not have been read
            // yet, and live nodes exist only in an instance.
            if (field->IsReference()) {
                if (!ReadReference(value, *field, component, node.components.size() - 1, path, here)) {
                    return false;
                }
                continue;
            }
            std::string reason;
            if (!type->SetField(scratch.get(), *field, value, &reason)) {
                return Fail(here, reason);
            }
            // The value is stored as written and set again on the component of each instance.
            component.fields.emplace_back(field, value);
        }
        return true;
    }

    // Reserves an empty slot for each target and notes in mWritten what belongs there. A single
    // reference is handled as a list of one; `index` is the component's position in its node,
    // counting those from a nested prefab.
    bool ReadReference(const Value& value, const FieldInfo& field, ComponentDesc& component, std::size_t index,
                       const std::vector<std::size_t>& path, const std::string& place)
    {
        std::vector<const Value*> items;
        const bool isList = value.List() != nullptr;
        if (isList) {
            for (const Value& item : *value.List()) {
                items.push_back(&item);
            }
        } else {
            items.push_back(&value);
        }
        const std::size_t fieldIndex = component.references.size();
        component.references.emplace_back(&field, std::vector<Reference>(items.size()));
        // Runs parallel to `references`. It tells a list of one from a single reference, and lets
        // an empty list through as a list without targets.
        component.referenceIsList.push_back(isList);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ValueMap* map = items[i]->Map();
            const Value* target = map != nullptr ? map->Find("$ref") : nullptr;
            if (target == nullptr || !target->Is<std::string>()) {
                return Fail(place, "field \"" + field.Name() + "\" takes {\"$ref\": \"path\"}");
            }
            const Value* componentType = map->Find("component");
            mWritten.push_back({path, index, fieldIndex, i, target->Get<std::string>(),
                                componentType != nullptr ? componentType->ToString() : "", place});
        }
        return true;
    }

    // Walks each written path by name from the root of the tree, not from the node that holds the
    // field, and stores the child indexes it passed. An empty path means the root itself.
    bool ResolveReferences(NodeDesc& root)
    {
        for (const WrittenReference& written : mWritten) {
            Reference resolved;
            const NodeDesc* target = &root;
            std::string_view rest = written.path;
            while (!rest.empty()) {
                const std::size_t slash = rest.find('/');
                const std::string_view part = rest.substr(0, slash);
                // Cuts off one name per round: "Body/Arm" gives "Body" and leaves "Arm", which has
                // no slash and so leaves nothing. A slash at the end is ignored, as the rest is
                // then empty.
                rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
                const NodeDesc* next = nullptr;
                for (std::size_t i = 0; i < target->children.size(); ++i) {
                    // The first of several children with the same name is taken.
                    if (target->children[i].name == part) {
                        next = &target->children[i];
                        resolved.path.push_back(i);
                        break;
                    }
                }
                if (next == nullptr) {
                    return Fail(written.place, "no node at \"" + written.path + "\"");
                }
                target = next;
            }
            if (!written.componentType.empty()) {
                // Only the type is looked up here; the component itself is searched for on the
                // live node when an instance is made.
                resolved.component = TypeRegistry::Instance().Find(written.componentType);
                if (resolved.component == nullptr) {
                    return Fail(written.place, "unknown component type \"" + written.componentType + "\"");
                }
            }
            // Follows the indexes down again to find the slot that ReadReference reserved.
            NodeDesc* holder = &root;
            for (std::size_t index : written.holder) {
                holder = &holder->children[index];
            }
            holder->components[written.component].references[written.field].second[written.item] = resolved;
        }
        return true;
    }

    std::string mSource;
    const Prefab::Resolver& mResolver;
    std::string* mError;
    std::vector<WrittenReference> mWritten;
};

// Counts the node itself too: a root with two childless children gives 3.
std::size_t CountNodes(const NodeDesc& node)
{
    std::size_t count = 1;
    for (const NodeDesc& child : node.children) {
        count += CountNodes(child);
    }
    return count;
}

} // namespace

// A friend of Node that fills its private members directly, so that a whole tree can be put
// together before any scene is involved.
class PrefabBuilder {
public:
    // Builds a subtree depth first, keeping the order of components and children, which the index
    // paths of references rely on. `built` pairs each component with its description for the later
    // linking; it points into the prefab, which must outlive its use.
    static std::unique_ptr<Node> Build(const NodeDesc& desc, Node* parent,
                                       std::vector<std::pair<Component*, const ComponentDesc*>>& built)
    {
        // Node's constructor is private, so std::make_unique could not call it.
        std::unique_ptr<Node> node(new Node(desc.name));
        node->mTag = desc.tag;
        node->mLayer = desc.layer;
        node->mActiveSelf = desc.active;
        node->mLocalPosition = desc.position;
        node->mLocalRotation = desc.rotation;
        node->mLocalScale = desc.scale;
        node->mParent = parent;
        for (const ComponentDesc& componentDesc : desc.components) {
            std::unique_ptr<Object> created = componentDesc.type->CreateObject();
            auto* component = static_cast<Component*>(created.release());
            component->mNode = node.get();
            for (const auto& [field, value] : componentDesc.fields) {
                std::string error;
                if (!componentDesc.type->SetField(component, *field, value, &error)) {
                    // A field that cannot be set is logged and skipped; the rest of the node is
                    // still built.
                    Log::Error("{}", error);
                }
            }
            node->mComponents.emplace_back(component);
            built.emplace_back(component, &componentDesc);
        }
        for (const NodeDesc& childDesc : desc.children) {
            node->mChildren.push_back(Build(childDesc, node.get(), built));
        }
        return node;
    }

    // Follows child indexes from the instance's root, so it has to run before anything can reorder
    // the new children. Without a component type the target is the node; otherwise it is the
    // node's first component of that type or one derived from it.
    static Handle<Object> Resolve(Node& root, const Reference& reference)
    {
        Node* node = &root;
        for (std::size_t index : reference.path) {
            node = node->mChildren[index].get();
        }
        if (reference.component == nullptr) {
            return Handle<Object>(node->Self());
        }
        return Handle<Object>(node->GetComponent(*reference.component));
    }

    static void Attach(std::unique_ptr<Node> root, Node* parent, Scene* scene)
    {
        Node* raw = root.get();
        raw->mParent = nullptr;
        // Joins as the last sibling: under a parent with three children the index is 3. Without a
        // parent the count of the scene's roots is used, so `scene` must not be null then.
        const std::size_t end = parent != nullptr ? parent->mChildren.size() : scene->RootCount();
        raw->AttachTo(parent, scene, std::move(root), end);
    }
};

// Gives null on failure, so a partly read tree does not reach the caller. The source name is
// copied into the prefab before it is moved into the reader.
std::shared_ptr<const Prefab> Prefab::FromValue(const Value& data, std::string source, const Resolver& resolver,
                                                std::string* error)
{
    std::shared_ptr<Prefab> prefab(new Prefab());
    prefab->mSource = source;
    Reader reader(std::move(source), resolver, error);
    if (!reader.ReadTree(data, prefab->mRoot)) {
        return nullptr;
    }
    return prefab;
}

std::shared_ptr<const Prefab> Prefab::FromJson(std::string_view json, std::string source, const Resolver& resolver,
                                               std::string* error)
{
    std::string reason;
    const std::optional<Value> data = ParseJson(json, &reason);
    if (!data) {
        if (error != nullptr) {
            *error = source + ": " + reason;
        }
        return nullptr;
    }
    return FromValue(*data, std::move(source), resolver, error);
}

std::size_t Prefab::NodeCount() const
{
    return CountNodes(mRoot);
}

// Without a scene, the parent's is used, or the active scene when there is no parent either.
Handle<Node> Prefab::Instantiate(Handle<Node> parent, Scene* scene) const
{
    Node* parentNode = parent.Get();
    if (scene == nullptr) {
        scene = parentNode != nullptr ? parentNode->GetScene() : &World::Instance().ActiveScene();
    }
    std::vector<std::pair<Component*, const ComponentDesc*>> built;
    std::unique_ptr<Node> root = PrefabBuilder::Build(mRoot, nullptr, built);
    // A second pass over all components, because a reference may lead to a node built later than
    // its holder, such as from the root's component to its last child.
    for (const auto& [component, desc] : built) {
        for (std::size_t i = 0; i < desc->references.size(); ++i) {
            const auto& [field, references] = desc->references[i];
            Value value;
            if (desc->referenceIsList[i]) {
                ValueList list;
                for (const Reference& reference : references) {
                    list.emplace_back(PrefabBuilder::Resolve(*root, reference));
                }
                value = std::move(list);
            } else {
                // A field that is not a list has exactly one reference, so front() is valid here.
                value = Value(PrefabBuilder::Resolve(*root, references.front()));
            }
            std::string error;
            if (!desc->type->SetField(component, *field, value, &error)) {
                Log::Error("{}: {}", mSource, error);
            }
        }
    }
    // Taken before the root is moved away, which leaves `root` empty. Attaching comes last so that
    // the tree joins the scene with its fields and references set.
    const Handle<Node> handle = root->Self();
    PrefabBuilder::Attach(std::move(root), parentNode, scene);
    return handle;
}

class NodeCloner {
public:
    // Remembers a pair of components whose fields are still to be copied, along with the type that
    // knows those fields.
    struct CloneEntry {
        Component* original;
        Component* copy;
        const TypeInfo* type;
    };

    // Copies the structure only; component fields wait until `copies` holds every copied object.
    // The new nodes start without a scene and inactive in the hierarchy, as those members are not
    // copied.
    static std::unique_ptr<Node> Copy(const Node& original, Node* parent,
                                      std::unordered_map<std::int64_t, Handle<Object>>& copies,
                                      std::vector<CloneEntry>& components)
    {
        std::unique_ptr<Node> node(new Node(original.mName));
        node->mTag = original.mTag;
        node->mLayer = original.mLayer;
        node->mActiveSelf = original.mActiveSelf;
        node->mLocalPosition = original.mLocalPosition;
        node->mLocalRotation = original.mLocalRotation;
        node->mLocalScale = original.mLocalScale;
        node->mParent = parent;
        copies.emplace(original.InstanceId(), Handle<Object>(node->Self()));
        for (const auto& component : original.mComponents) {
            // Components that are already gone get no copy and no entry in `copies`.
            if (Node::IsGone(*component)) {
                continue;
            }
            const TypeInfo* type = TypeRegistry::Instance().Find(TypeOf(*component));
            std::unique_ptr<Object> created = type != nullptr ? type->CreateObject() : nullptr;
            // A component that cannot be created through the registry is logged and left out,
            // while the rest of the node is still copied.
            if (created == nullptr) {
                Log::Error("Cannot copy component {} of node \"{}\": its type is not registered", component->TypeName(),
                           original.mName);
                continue;
            }
            auto* copy = static_cast<Component*>(created.release());
            copy->mNode = node.get();
            copy->mEnabled = component->mEnabled;
            node->mComponents.emplace_back(copy);
            // Nodes and components share one map, keyed by the instance id of the original, so
            // that one lookup serves references to either.
            copies.emplace(component->InstanceId(), Handle<Object>(Handle<Component>(copy)));
            components.push_back({component.get(), copy, type});
        }
        for (const auto& child : original.mChildren) {
            node->mChildren.push_back(Copy(*child, node.get(), copies, components));
        }
        return node;
    }

    static void Attach(std::unique_ptr<Node> root, Node* parent, Scene* scene)
    {
        Node* raw = root.get();
        raw->mParent = nullptr;
        const std::size_t end = parent != nullptr ? parent->mChildren.size() : scene->RootCount();
        raw->AttachTo(parent, scene, std::move(root), end);
    }
};

// The copy is complete before it is attached, so `parent` may be the original itself or a node
// below it. An empty original gives an empty handle.
Handle<Node> Clone(Handle<Node> original, Handle<Node> parent, bool keepWorldPlacement)
{
    const Node* source = original.Get();
    if (source == nullptr) {
        return {};
    }
    std::unordered_map<std::int64_t, Handle<Object>> copies;
    std::vector<NodeCloner::CloneEntry> components;
    std::unique_ptr<Node> root = NodeCloner::Copy(*source, nullptr, copies, components);
    // References to objects inside the copied tree turn to their copies; others, such as one to a
    // node elsewhere in the scene, stay as they are. The map has to be complete by now, since a
    // field may refer to a node copied after its own.
    const ObjectRemap remap = [&copies](Handle<Object> from) {
        const auto found = copies.find(from.InstanceId());
        return found != copies.end() ? found->second : from;
    };
    for (const NodeCloner::CloneEntry& entry : components) {
        for (const FieldInfo* field : entry.type->AllFields()) {
            entry.type->CopyField(entry.copy, entry.original, *field, remap);
        }
    }
    Node* parentNode = parent.Get();
    // Unlike a prefab instance, a copy without a parent goes to the original's scene; the active
    // scene is only the fallback.
    Scene* scene = parentNode != nullptr ? parentNode->GetScene() : source->GetScene();
    if (scene == nullptr) {
        scene = &World::Instance().ActiveScene();
    }
    const Handle<Node> handle = root->Self();
    Node* raw = root.get();
    if (keepWorldPlacement) {
        // Held by value and read before attaching, because LocalToWorld returns a reference to the
        // node's cached matrix.
        const glm::mat4 world = source->LocalToWorld();
        NodeCloner::Attach(std::move(root), parentNode, scene);
        // World values can be set only once the new parent is in place. With unturned, unscaled
        // parents, an original at local (1, 0, 0) under a parent at (5, 0, 0) stands at (6, 0, 0);
        // its copy under a parent at (2, 0, 0) gets local (4, 0, 0). Without `keepWorldPlacement`
        // it would keep (1, 0, 0).
        raw->SetPosition(glm::vec3(world[3]));
        raw->SetRotation(source->Rotation());
    } else {
        NodeCloner::Attach(std::move(root), parentNode, scene);
    }
    return handle;
}

} // namespace Engine
