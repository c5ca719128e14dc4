#pragma once

#include "engine/base/handle.h"
#include "engine/base/small_vector.h"
#include "engine/scene/node_list.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;
class TypeInfo;

/// A scene object: a name, a tag, a layer, an active flag, a placement relative to its parent, ordered children and
/// components. Nodes are held by handle; their scene owns them. World axes: x right, y up, z forward; Euler angles
/// are degrees applied z, then x, then y.
class Node final : public Object {
public:
    /// Creates an active node at the origin, under `parent` or as a root of the active scene.
    static Handle<Node> Create(std::string name, Handle<Node> parent = {});

    ~Node() override;

    Handle<Node> Self() const { return Handle<Node>(const_cast<Node*>(this)); }

    const std::string& Name() const { return mName; }

    void SetName(std::string name) { mName = std::move(name); }

    const std::string& Tag() const { return mTag; }

    void SetTag(std::string tag) { mTag = std::move(tag); }

    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    /// One of the 32 layers, 0 to 31.
    int Layer() const { return mLayer; }

    void SetLayer(int layer);

    /// The node's own flag.
    bool ActiveSelf() const { return mActiveSelf; }

    /// Whether the node and every ancestor are active.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }

    /// Activates or deactivates the node; components below are enabled or disabled inside this call.
    void SetActive(bool active);

    Handle<Node> Parent() const { return mParent != nullptr ? mParent->Self() : Handle<Node>(); }

    /// The top node of this one's tree.
    Handle<Node> Root() const;
    /// Moves the node under `parent` (or to the root of its scene), at the end of the children. With
    /// `keepWorldPlacement` its world position, rotation and scale stay as they were.
    void SetParent(Handle<Node> parent, bool keepWorldPlacement = true);
    bool IsChildOf(Handle<Node> ancestor) const;

    std::size_t ChildCount() const { return mChildren.size(); }

    Handle<Node> Child(std::size_t index) const;
    /// The children in order (a copy: it stays valid while the tree changes).
    std::vector<Handle<Node>> Children() const;
    /// The same copy, without a heap allocation for up to eight children (for walks that run every frame).
    SmallVector<Handle<Node>, 8> ChildSnapshot() const;
    /// The components in order, as a copy that stays valid while hooks change the node.
    SmallVector<Handle<Component>, 8> ComponentSnapshot() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    void SetAsFirstSibling() { SetSiblingIndex(0); }

    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }

    /// The descendant at a path of child names separated by "/", or empty. An empty path is this node.
    Handle<Node> Find(std::string_view path) const;

    /// The scene that holds the node's tree.
    Scene* GetScene() const { return mScene; }

    // Placement.
    const glm::vec3& LocalPosition() const { return mLocalPosition; }

    void SetLocalPosition(const glm::vec3& position);

    const glm::quat& LocalRotation() const { return mLocalRotation; }

    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    const glm::vec3& LocalScale() const { return mLocalScale; }

    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPlacement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The world scale as far as a scale can be read from the matrix (exact without skew).
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    /// Rotates a direction; its length is kept.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    /// Rotates and scales a vector (no translation).
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void SetForward(const glm::vec3& forward);
    /// Turns the forward axis towards a world point.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Components.
    /// Adds a component; on an active node it is created and enabled inside this call.
    template <typename T, typename... Args>
    Handle<T> AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return Handle<T>(raw);
    }

    /// Adds a component of a registered type; empty (with an error log) when the type is not a component.
    Handle<Component> AddComponent(const TypeInfo& type);

    /// The first component that is a `T` (subclasses count), enabled or not.
    template <typename T>
    Handle<T> GetComponent() const
    {
        for (const auto& component : mComponents) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !IsGone(*component)) {
                return Handle<T>(match);
            }
        }
        return {};
    }

    /// The first component whose registered type is `type` or derives from it.
    Handle<Component> GetComponent(const TypeInfo& type) const;

    template <typename T>
    std::vector<Handle<T>> GetComponents() const
    {
        std::vector<Handle<T>> found;
        for (const auto& component : mComponents) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !IsGone(*component)) {
                found.emplace_back(match);
            }
        }
        return found;
    }

    /// The first `T` on this node or below, depth first, parents before children. Inactive nodes are searched only
    /// with `includeInactive`.
    template <typename T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const
    {
        Handle<T> found;
        Walk(includeInactive, [&](const Node& node) {
            found = node.GetComponent<T>();
            return !found;
        });
        return found;
    }

    template <typename T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Handle<T>> found;
        Walk(includeInactive, [&](const Node& node) {
            auto here = node.GetComponents<T>();
            found.insert(found.end(), here.begin(), here.end());
            return true;
        });
        return found;
    }

    /// The first `T` on this node or an ancestor.
    template <typename T>
    Handle<T> GetComponentInParent() const
    {
        for (const Node* node = this; node != nullptr; node = node->mParent) {
            if (auto found = node->GetComponent<T>()) {
                return found;
            }
        }
        return {};
    }

    std::size_t ComponentCount() const { return mComponents.size(); }

    Handle<Component> ComponentAt(std::size_t index) const;

    /// Calls `visit` on this node and its descendants, depth first, parents before children, while it returns true.
    template <typename Visit>
    bool Walk(bool includeInactive, Visit&& visit) const
    {
        if (!includeInactive && !mActiveInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : mChildren) {
            if (!child->Walk(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    /// Whether `Destroy` has been asked for this node or an ancestor (it goes at the frame's end).
    bool IsDestroyPending() const;

private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class PrefabBuilder;
    friend class NodeCloner;
    friend void KeepAcrossScenes(Handle<Node>);

    explicit Node(std::string name);

    static bool IsGone(const Component& component);
    std::size_t SiblingCount() const;
    NodeList& Siblings();
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> Detach();
    void AttachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self, std::size_t index);
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkWorldDirty();
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDestroyPending = false;
    Node* mParent = nullptr;
    Scene* mScene = nullptr;
    NodeList mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;

    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    mutable glm::mat4 mLocalToWorld{1.0f};
    mutable bool mWorldDirty = true;
};

/// Destroys a node and its subtree, or a component, at the end of the frame.
void Destroy(Handle<Node> node);
void Destroy(Handle<Component> component);
/// The same after `delaySeconds` of game time.
void Destroy(Handle<Node> node, float delaySeconds);
/// Destroys at once: handles read as empty on return; memory is freed at the frame's end.
void DestroyNow(Handle<Node> node);
void DestroyNow(Handle<Component> component);
/// Moves a root node to the scene that survives scene loads.
void KeepAcrossScenes(Handle<Node> node);

/// Euler angles in degrees (applied z, then x, then y) to a rotation and back.
glm::quat EulerToQuaternion(const glm::vec3& degrees);
glm::vec3 QuaternionToEuler(const glm::quat& rotation);

} // namespace Engine
