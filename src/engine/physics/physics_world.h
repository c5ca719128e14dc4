#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace Engine {

class Collider;
class Rigidbody;

/// The simulation behind the colliders of the current world: one per `World`, made on first use and stepped at each
/// fixed step. Components reach it through `Current()` and keep it alive while they are in it.
class PhysicsWorld {
public:
    /// The simulation of the current `World`, made (and added to its fixed step) when there is none yet.
    static std::shared_ptr<PhysicsWorld> Current();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& Bullet() { return *mWorld; }

    /// Advances bodies by one step, writes their placements back to their nodes and sends trigger notices.
    void Step(float seconds);
    /// Brings every collider and kinematic body to where its node stands now.
    void SyncTransforms();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    /// The collider behind a simulation object; for a body, its part at `part` (or its first part).
    static Collider* ColliderOf(const btCollisionObject& object, int part = -1);

    /// Marks that the world the simulation belongs to has gone; `Current()` makes a new one.
    void Detach() { mAttached = false; }

private:
    void SendTriggerNotices();

    std::unique_ptr<btCollisionConfiguration> mConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<Collider*> mColliders;
    std::vector<Rigidbody*> mBodies;
    /// Pairs of collider instance ids, sorted, that overlapped after the last step; the others are scratch kept
    /// between steps so that a step allocates nothing.
    std::vector<std::pair<std::int64_t, std::int64_t>> mTriggerPairs;
    std::vector<std::pair<std::int64_t, std::int64_t>> mTouching;
    std::vector<std::pair<std::int64_t, std::int64_t>> mEntered;
    std::vector<std::pair<std::int64_t, std::int64_t>> mExited;
    bool mAttached = true;
};

} // namespace Engine
