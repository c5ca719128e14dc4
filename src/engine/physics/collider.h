#pragma once

#include "engine/base/signal.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

/// A solid or trigger volume on its node's layer. It follows its node: moving the node moves the volume, and the
/// node's scale scales it. A solid box, sphere or capsule on a node with a `Rigidbody` becomes part of that body;
/// triggers, meshes and controllers always stand alone.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger blocks nothing and reports what enters and leaves it.
    bool IsTrigger() const { return mIsTrigger; }

    void SetIsTrigger(bool trigger);

    /// The volume's centre in the node's space.
    glm::vec3 Center() const { return mCenter; }

    void SetCenter(const glm::vec3& center);

    /// Fires on both colliders when a pair with at least one trigger starts to overlap, with the other collider.
    Signal<Handle<Collider>>& TriggerEntered() { return mTriggerEntered; }

    /// Fires on both colliders when such a pair stops overlapping.
    Signal<Handle<Collider>>& TriggerExited() { return mTriggerExited; }

protected:
    Collider();

    /// The shape with the node's scale applied, around the centre.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    /// Rebuilds the shape after a size change.
    void ShapeChanged();
    /// Leaves the simulation and frees the shape (for shapes that point into their subclass's data).
    void DropShape();
    /// The centre's offset from the node in world units along the node's axes.
    virtual glm::vec3 ScaledCenter() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Physics;
    friend class MeshCollider;

    /// Enters `world`, or the current simulation when none is given.
    void Join(std::shared_ptr<PhysicsWorld> world = nullptr);
    void Leave();
    /// Moves the standalone object to the node's placement when the node has moved since the last call.
    void Sync(bool force);
    btCollisionShape& Shape();

    bool mIsTrigger = false;
    glm::vec3 mCenter{0.0f};
    Signal<Handle<Collider>> mTriggerEntered;
    Signal<Handle<Collider>> mTriggerExited;

    std::shared_ptr<PhysicsWorld> mWorld;
    std::unique_ptr<btCollisionShape> mShape;
    glm::vec3 mShapeScale{1.0f};
    /// Set when the collider stands alone (no body on its node).
    std::unique_ptr<btCollisionObject> mObject;
    Rigidbody* mBody = nullptr;
    glm::mat4 mSyncedPlacement{0.0f};
    int mSyncedLayer = -1;
};

/// A box of `Size` around the centre.
class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return mSize; }

    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 mSize{1.0f};
};

/// A ball of `Radius` around the centre.
class SphereCollider final : public Collider {
public:
    float Radius() const { return mRadius; }

    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float mRadius = 0.5f;
};

/// A capsule of total `Height` (caps included) and `Radius` along the node's axis `Direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return mRadius; }

    void SetRadius(float radius);

    float Height() const { return mHeight; }

    void SetHeight(float height);

    int Direction() const { return mDirection; }

    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

/// A fixed triangle mesh (floors and scenery); it blocks and is hit by queries but cannot be part of a moving body.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Points in the node's space and three indices a triangle. Indices out of range drop the mesh with an error.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    std::size_t TriangleCount() const { return mIndices.size() / 3; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    std::vector<float> mVertices;
    std::vector<int> mIndices;
    mutable std::unique_ptr<btTriangleIndexVertexArray> mMesh;
};

} // namespace Engine
