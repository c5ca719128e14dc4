/*
 * Keeps the tree of nodes: who owns whom, which nodes are active and where each lies in the world.
 * The child list of a parent, or the root list of a scene, owns a node, and a move takes the
 * owning pointer out of one list and puts it in another. Local position, rotation and scale are
 * what is stored; the world matrix is a cache, marked stale down the tree and rebuilt when asked
 * for. Changes to the tree call component hooks, which may change it again, so those walks use
 * copies made of handles.
 */
#include "engine/scene/node.h"

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/parent_move.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// The node whose move under a new parent kept its world placement, while its components hear of the move.
const Node* gMovingWithWorldPlacementKept = nullptr;

float WrapDegrees(float degrees)
{
    // `fmod` keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the full turn
    // added to become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative angle rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

glm::quat EulerToQuaternion(const glm::vec3& degrees)
{
    const glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // The rightmost factor applies first: z, then x, then y. `QuaternionToEuler` reads its matrix
    // by this same order, so the two must change together.
    return y * x * z;
}

// The angles may differ from those a rotation was made from, since x comes out of `asin` within 90
// degrees of zero: (100, 0, 0) returns as (80, 180, 180), the same rotation.
glm::vec3 QuaternionToEuler(const glm::quat& rotation)
{
    // The matrix of Ry * Rx * Rz; m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can carry the sine just past 1, where `asin` gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees up or down, y and z turn about the same axis and cannot be told
        // apart, so y takes the whole turn: (90, 30, 10) returns as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() = default;

Handle<Node> Node::Create(std::string name, Handle<Node> parent)
{
    std::unique_ptr<Node> node(new Node(std::move(name)));
    // Kept because the owning pointer is moved away in the attach call.
    Node* raw = node.get();
    if (Node* parentNode = parent.Get()) {
        raw->AttachTo(parentNode, parentNode->mScene, std::move(node), parentNode->mChildren.size());
    } else {
        Scene& scene = World::Instance().ActiveScene();
        raw->AttachTo(nullptr, &scene, std::move(node), scene.mRoots.size());
    }
    return raw->Self();
}

void Node::SetLayer(int layer)
{
    // A layer out of range leaves the old one in place. Children keep their own layers.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of node \"{}\" is outside 0 to 31", layer, mName);
        return;
    }
    mLayer = layer;
}

void Node::SetActive(bool active)
{
    if (mActiveSelf == active) {
        return;
    }
    mActiveSelf = active;
    // A node in no scene only records the switch; `AttachTo` works out its activity later.
    if (mScene != nullptr) {
        UpdateActiveInHierarchy(mParent != nullptr ? mParent->mActiveInHierarchy : true);
    }
}

void Node::UpdateActiveInHierarchy(bool parentActive)
{
    const bool active = parentActive && mActiveSelf && mScene != nullptr;
    // What lies below depends on this node only through this value, so no change here means
    // nothing to pass on.
    if (active == mActiveInHierarchy) {
        return;
    }
    // Set before any hook runs, so that hooks and nested calls see the new state.
    mActiveInHierarchy = active;
    const Handle<Node> self = Self();
    // Hooks may change the tree: walk copies and re-check.
    for (const Handle<Component>& component : ComponentSnapshot()) {
        if (Component* live = component.Get(); live != nullptr && live->mNode == this) {
            live->Refresh();
        }
        // A hook may have destroyed this node or switched it back. The nested call has then dealt
        // with the rest, and going on would spread an outdated value.
        if (!self || mActiveInHierarchy != active) {
            return;
        }
    }
    for (const Handle<Node>& child : ChildSnapshot()) {
        if (Node* live = child.Get(); live != nullptr && live->mParent == this) {
            live->UpdateActiveInHierarchy(mActiveInHierarchy);
        }
        if (!self || mActiveInHierarchy != active) {
            return;
        }
    }
}

Handle<Node> Node::Root() const
{
    const Node* node = this;
    while (node->mParent != nullptr) {
        node = node->mParent;
    }
    return node->Self();
}

// A node counts as its own child here, which `SetParent` relies on to refuse a move under itself.
// An empty handle matches nothing, as the loop ends before `node` can equal null.
bool Node::IsChildOf(Handle<Node> ancestor) const
{
    const Node* target = ancestor.Get();
    for (const Node* node = this; node != nullptr; node = node->mParent) {
        if (node == target) {
            return true;
        }
    }
    return false;
}

Handle<Node> Node::Child(std::size_t index) const
{
    return index < mChildren.size() ? mChildren[index]->Self() : Handle<Node>();
}

SmallVector<Handle<Node>, 8> Node::ChildSnapshot() const
{
    SmallVector<Handle<Node>, 8> children;
    for (const auto& child : mChildren) {
        children.push_back(child->Self());
    }
    return children;
}

SmallVector<Handle<Component>, 8> Node::ComponentSnapshot() const
{
    SmallVector<Handle<Component>, 8> components;
    for (const auto& component : mComponents) {
        // Components already torn down are left out, so they get no more hooks from walks over
        // this copy.
        if (!IsGone(*component)) {
            components.push_back(Handle<Component>(component.get()));
        }
    }
    return components;
}

std::vector<Handle<Node>> Node::Children() const
{
    std::vector<Handle<Node>> children;
    children.reserve(mChildren.size());
    for (const auto& child : mChildren) {
        children.push_back(child->Self());
    }
    return children;
}

// A root is looked up through its scene, so a node with neither parent nor scene must not come
// here; the callers test for that first.
NodeList& Node::Siblings()
{
    return mParent != nullptr ? mParent->mChildren : mScene->mRoots;
}

std::size_t Node::SiblingCount() const
{
    if (mParent != nullptr) {
        return mParent->mChildren.size();
    }
    // A node outside any scene counts only itself.
    return mScene != nullptr ? mScene->mRoots.size() : 1;
}

int Node::SiblingIndex() const
{
    if (mParent == nullptr && mScene == nullptr) {
        return 0;
    }
    const std::size_t index = const_cast<Node*>(this)->Siblings().IndexOf(this);
    return index == NodeList::npos ? 0 : static_cast<int>(index);
}

void Node::SetSiblingIndex(int index)
{
    if (mParent == nullptr && mScene == nullptr) {
        return;
    }
    auto& siblings = Siblings();
    const int count = static_cast<int>(siblings.size());
    const int from = SiblingIndex();
    // Out-of-range positions go to the nearest end: among three siblings 99 becomes 2, and -1
    // becomes 0 rather than the last.
    const int to = std::clamp(index, 0, count - 1);
    if (from == to) {
        return;
    }
    siblings.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    if (mParent != nullptr) {
        mParent->NotifyChildrenChanged();
    }
}

// Each part takes the first child of that name, with no return to a later namesake if the rest of
// the path fails. An empty path gives the node itself, a trailing slash changes nothing, and
// inactive nodes are found too.
Handle<Node> Node::Find(std::string_view path) const
{
    const Node* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const auto& child : node->mChildren) {
            if (child->mName == part) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return node != nullptr ? node->Self() : Handle<Node>();
}

std::unique_ptr<Node> Node::Detach()
{
    if (mParent == nullptr && mScene == nullptr) {
        return nullptr;
    }
    // From here the returned pointer is the node's only owner, and dropping it would destroy the
    // node with its subtree. Activity is left alone, so a move between two active parents disables
    // and enables nothing.
    std::unique_ptr<Node> self = Siblings().Remove(this);
    Node* oldParent = mParent;
    // Cleared before the old parent hears of it, so that its hooks find the node already gone.
    mParent = nullptr;
    if (oldParent != nullptr) {
        oldParent->NotifyChildrenChanged();
    }
    return self;
}

// With no parent, `scene` must be set, as its root list takes the node.
void Node::AttachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self, std::size_t index)
{
    mParent = parent;
    auto& siblings = parent != nullptr ? parent->mChildren : scene->mRoots;
    siblings.Insert(index, std::move(self));
    // The scene has to be known before activity is worked out, because a node without one counts
    // as inactive.
    SetSceneRecursive(scene);
    MarkWorldDirty();
    if (parent != nullptr) {
        parent->NotifyChildrenChanged();
    }
    // Comes last because it may run `Awake` and `OnEnable`, which should find parent, scene and
    // sibling order in place.
    UpdateActiveInHierarchy(parent != nullptr ? parent->mActiveInHierarchy : true);
}

void Node::SetSceneRecursive(Scene* scene)
{
    mScene = scene;
    for (const auto& child : mChildren) {
        child->SetSceneRecursive(scene);
    }
}

void Node::SetParent(Handle<Node> parent, bool keepWorldPlacement)
{
    Node* newParent = parent.Get();
    // Moving to the present parent only makes the node its last child; a root that stays a root
    // keeps its place.
    if (newParent == mParent && (newParent != nullptr || mScene != nullptr)) {
        if (newParent != nullptr) {
            SetAsLastSibling();
        }
        return;
    }
    // Such a move would make the subtree own itself, cut off from every scene.
    if (newParent != nullptr && newParent->IsChildOf(Self())) {
        Log::Error("Cannot move node \"{}\" under its own descendant \"{}\"", mName, newParent->mName);
        return;
    }
    // Taken before detaching, while the old parent still counts towards the matrix.
    const glm::mat4 world = LocalToWorld();
    // A node that becomes a root stays in its present scene.
    Scene* scene = newParent != nullptr ? newParent->mScene : mScene;
    if (scene == nullptr) {
        scene = &World::Instance().ActiveScene();
    }
    std::unique_ptr<Node> self = Detach();
    if (self == nullptr) {
        Log::Error("Node \"{}\" is not in a scene", mName);
        return;
    }
    // Measured after `Detach`, whose hooks may have changed the list.
    const std::size_t end = newParent != nullptr ? newParent->mChildren.size() : scene->mRoots.size();
    AttachTo(newParent, scene, std::move(self), end);
    if (keepWorldPlacement) {
        // The local matrix that, under the new parent, gives the old world matrix: a node at x =
        // 12 under an unrotated, unscaled parent at x = 10 gets a local x of 2.
        const glm::mat4 local = newParent != nullptr ? glm::inverse(newParent->LocalToWorld()) * world : world;
        glm::vec3 scale;
        glm::quat rotation;
        glm::vec3 translation;
        // Skew and perspective are dropped, since a node stores only position, rotation and scale.
        // Under a turned parent with uneven scale the placement can therefore be kept only
        // approximately.
        glm::vec3 skew;
        glm::vec4 perspective;
        // A matrix that cannot be taken apart, such as one with a zero scale, leaves the former
        // local values in place.
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            // Not through `SetLocalPlacement`: a rectangle takes this placement from the move itself, measured from
            // its new parent.
            mLocalPosition = translation;
            mLocalRotation = glm::normalize(rotation);
            mLocalScale = scale;
            MarkWorldDirty();
        }
    }
    // Only this node kept its world placement; the nodes below it kept their local ones.
    const Node* const outerMove = gMovingWithWorldPlacementKept;
    // The earlier value is put back afterwards, because a hook may itself move another node and
    // nest this call.
    gMovingWithWorldPlacementKept = keepWorldPlacement ? this : nullptr;
    NotifyParentChanged();
    gMovingWithWorldPlacementKept = outerMove;
}

bool TakeWorldPlacementMove(const Node& node)
{
    if (gMovingWithWorldPlacementKept != &node) {
        return false;
    }
    // Cleared on the first successful call, so one move is taken once and a second asker gets
    // false.
    gMovingWithWorldPlacementKept = nullptr;
    return true;
}

void Node::MarkWorldDirty()
{
    // Below a stale node everything is stale already, because rebuilding a matrix first rebuilds
    // those of its ancestors. Stopping here keeps repeated moves cheap; clearing the flag
    // elsewhere would leave descendants with old matrices.
    if (mWorldDirty) {
        return;
    }
    mWorldDirty = true;
    for (const auto& child : mChildren) {
        child->MarkWorldDirty();
    }
}

// Goes through the whole subtree, since a move changes the ancestors of every node in it, whereas
// `NotifyChildrenChanged` reaches only the node's own components.
void Node::NotifyParentChanged()
{
    const Handle<Node> self = Self();
    for (const Handle<Component>& component : ComponentSnapshot()) {
        if (Component* live = component.Get()) {
            live->CallSafely(&Component::OnParentChanged, "OnParentChanged");
        }
    }
    // One of the hooks may have destroyed this node, and its children can then no longer be read.
    if (!self) {
        return;
    }
    for (const Handle<Node>& child : ChildSnapshot()) {
        if (Node* live = child.Get()) {
            live->NotifyParentChanged();
        }
    }
}

void Node::NotifyChildrenChanged()
{
    for (const Handle<Component>& component : ComponentSnapshot()) {
        if (Component* live = component.Get()) {
            live->CallSafely(&Component::OnChildrenChanged, "OnChildrenChanged");
        }
    }
}

void Node::SetLocalPosition(const glm::vec3& position)
{
    // The old position is kept because `FollowLocalPositionMove` is handed it once the new one is
    // stored.
    const glm::vec3 before = mLocalPosition;
    mLocalPosition = position;
    MarkWorldDirty();
    FollowLocalPositionMove(*this, before);
}

void Node::SetLocalRotation(const glm::quat& rotation)
{
    mLocalRotation = rotation;
    MarkWorldDirty();
}

glm::vec3 Node::LocalEulerAngles() const
{
    return QuaternionToEuler(mLocalRotation);
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees));
}

void Node::SetLocalScale(const glm::vec3& scale)
{
    mLocalScale = scale;
    MarkWorldDirty();
}

void Node::SetLocalPlacement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
{
    const glm::vec3 before = mLocalPosition;
    mLocalPosition = position;
    mLocalRotation = rotation;
    mLocalScale = scale;
    // All three values change under one marking and one follow-up call.
    MarkWorldDirty();
    FollowLocalPositionMove(*this, before);
}

// The reference is to the cache, so its contents change when the matrix is next rebuilt; copy it
// to compare before and after a move.
const glm::mat4& Node::LocalToWorld() const
{
    if (mWorldDirty) {
        // Scale applies first, then rotation, then translation, so a node's scale does not stretch
        // its own offset from the parent.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation);
        local = glm::scale(local, mLocalScale);
        mLocalToWorld = mParent != nullptr ? mParent->LocalToWorld() * local : local;
        mWorldDirty = false;
    }
    return mLocalToWorld;
}

glm::mat4 Node::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

glm::vec3 Node::Position() const
{
    return glm::vec3(LocalToWorld()[3]);
}

void Node::SetPosition(const glm::vec3& position)
{
    // Under a parent at x = 10 with scale 2, a world x of 14 is stored as a local x of 2.
    SetLocalPosition(mParent != nullptr ? glm::vec3(mParent->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

glm::quat Node::Rotation() const
{
    // Multiplied up the chain rather than read from the world matrix, whose axes also carry scale
    // and shear.
    return mParent != nullptr ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

void Node::SetRotation(const glm::quat& rotation)
{
    SetLocalRotation(mParent != nullptr ? glm::inverse(mParent->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const
{
    return QuaternionToEuler(Rotation());
}

void Node::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Node::LossyScale() const
{
    // Undoing the rotation leaves scale on the diagonal: 3 under a parent of 2 gives 6. Shear from
    // a turned node under uneven scale falls outside the diagonal and is ignored.
    const glm::mat3 rotated = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorld());
    return {rotated[0][0], rotated[1][1], rotated[2][2]};
}

glm::vec3 Node::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Node::TransformDirection(const glm::vec3& direction) const
{
    // Rotation alone, so the parents' scale does not alter the length; `TransformVector` includes
    // scale. Neither adds the position.
    return Rotation() * direction;
}

glm::vec3 Node::TransformVector(const glm::vec3& vector) const
{
    return glm::mat3(LocalToWorld()) * vector;
}

glm::vec3 Node::InverseTransformVector(const glm::vec3& vector) const
{
    return glm::inverse(glm::mat3(LocalToWorld())) * vector;
}

void Node::SetForward(const glm::vec3& forward)
{
    if (glm::length(forward) < 1e-6f) {
        return;
    }
    LookAt(Position() + forward);
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& up)
{
    const glm::vec3 forward = target - Position();
    // Normalising a vector of no length would put NaN into the rotation, so a target at the node's
    // own position changes nothing.
    if (glm::length(forward) < 1e-6f) {
        return;
    }
    // quatLookAtLH points +z at the direction, as this engine's forward axis is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}

Handle<Component> Node::AddComponent(const TypeInfo& type)
{
    std::unique_ptr<Object> created = type.CreateObject();
    auto* component = dynamic_cast<Component*>(created.get());
    // `created` still owns the object here, so one of the wrong type is freed on return.
    if (component == nullptr) {
        Log::Error("\"{}\" is not a component type", type.Name());
        return {};
    }
    Attach(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
    return Handle<Component>(component);
}

Handle<Component> Node::GetComponent(const TypeInfo& type) const
{
    for (const auto& component : mComponents) {
        if (IsGone(*component)) {
            continue;
        }
        const TypeInfo* own = TypeRegistry::Instance().Find(TypeOf(*component));
        // A query for a base type also finds types derived from it, in the order of the component
        // list. A component whose type is not registered is passed over.
        if (own != nullptr && own->IsA(type)) {
            return Handle<Component>(component.get());
        }
    }
    return {};
}

// Indexes the list as it stands, including components already torn down that `GetComponent` skips.
Handle<Component> Node::ComponentAt(std::size_t index) const
{
    return index < mComponents.size() ? Handle<Component>(mComponents[index].get()) : Handle<Component>();
}

bool Node::IsGone(const Component& component)
{
    return component.IsDestroyed() || component.mTornDown;
}

void Node::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // Must precede `Refresh`, which does nothing without a node. On an active node, `Awake` runs
    // before this call returns, and `OnEnable` too if the component is enabled.
    raw->mNode = this;
    mComponents.push_back(std::move(component));
    raw->Refresh();
}

bool Node::IsDestroyPending() const
{
    // A node goes with its ancestors, so a mark on any of them counts.
    for (const Node* node = this; node != nullptr; node = node->mParent) {
        if (node->mDestroyPending) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
