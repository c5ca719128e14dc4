#pragma once

#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

/// How a force changes a body: over a step (mass counts or not) or at once.
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// A body made of the colliders on its node. A dynamic body is moved by the simulation and places its node after
/// each step; a kinematic one follows its node and pushes dynamic bodies. A body at rest falls asleep.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mMass; }

    void SetMass(float mass);

    bool IsKinematic() const { return mIsKinematic; }

    void SetIsKinematic(bool kinematic);

    bool UseGravity() const { return mUseGravity; }

    void SetUseGravity(bool useGravity);

    /// Linear and angular damping, per second.
    float Drag() const { return mDrag; }

    void SetDrag(float drag);

    float AngularDrag() const { return mAngularDrag; }

    void SetAngularDrag(float drag);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    /// Applies a force at the centre of mass; it wakes the body. Kinematic bodies ignore forces.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    /// At rest and skipped by the simulation until something wakes it; kinematic bodies always count as asleep.
    bool IsSleeping() const;
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    /// Rebuilds the body from the enabled colliders of the node.
    void Rebuild();
    void Join();
    void Leave();
    void ApplySettings();
    /// Before a step: a kinematic body, or one whose node was moved by hand, takes the node's placement.
    void SyncFromNode(bool force);
    /// After a step: a dynamic body places its node.
    void WriteToNode();

    float mMass = 1.0f;
    bool mIsKinematic = false;
    bool mUseGravity = true;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;

    std::shared_ptr<PhysicsWorld> mWorld;
    std::unique_ptr<btCompoundShape> mShape;
    std::unique_ptr<btRigidBody> mBody;
    glm::mat4 mSyncedPlacement{0.0f};
    glm::vec3 mPendingVelocity{0.0f};
    glm::vec3 mPendingAngularVelocity{0.0f};
};

} // namespace Engine
