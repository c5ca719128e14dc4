/*
 * Owns the Bullet world and keeps it in step with the scene. `Current` makes the simulation and
 * hangs it on the scene world's fixed step; colliders and bodies then add and remove themselves
 * through raw pointers. A step reads node placements, simulates, writes dynamic bodies back to
 * their nodes and last tells colliders which trigger overlaps began or ended. That order lets
 * listeners see the placements of the finished step. The conversions between glm and Bullet types
 * live here too.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

namespace PhysicsConvert {

btVector3 ToBullet(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

// Bullet's constructor takes w last and glm's takes it first, so the order here and in the reverse
// conversion must not be made alike.
btQuaternion ToBullet(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}

glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

glm::quat ToGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace PhysicsConvert

namespace {

// A weak pointer, so that this static does not keep a simulation alive; the fixed-step system and
// the components in it do.
std::weak_ptr<PhysicsWorld>& CurrentWorld()
{
    static std::weak_ptr<PhysicsWorld> current;
    return current;
}

// Held by the fixed-step system: when the world's systems go (a reset), the simulation is no longer current.
struct Attachment {
    std::shared_ptr<PhysicsWorld> world;

    explicit Attachment(std::shared_ptr<PhysicsWorld> w) : world(std::move(w)) {}

    // A copy would detach the simulation when it was destroyed, while the system still runs. The
    // callback shares one attachment instead, and `Detach` runs once, when the last holder lets
    // go.
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    ~Attachment() { world->Detach(); }
};

} // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current()
{
    auto world = CurrentWorld().lock();
    // Components may keep a simulation alive after its world's systems are gone, so a successful
    // lock is not enough: a detached one is replaced.
    if (world != nullptr && world->mAttached) {
        return world;
    }
    world = std::make_shared<PhysicsWorld>();
    CurrentWorld() = world;
    auto attachment = std::make_shared<Attachment>(world);
    World::Instance().AddSystem(
        FramePhase::FixedStep, [attachment] { attachment->world->Step(World::Instance().GetClock().FixedDeltaTime()); },
        "Physics");
    return world;
}

// With parts box and sphere, part 1 first finds the box and then replaces it with the sphere; part
// -1, or an index past the end, leaves the box. Returns null when a body has no parts or the
// object's component is neither a body nor a collider.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int part)
{
    auto* component = static_cast<Component*>(object.getUserPointer());
    auto* body = dynamic_cast<Rigidbody*>(component);
    if (body == nullptr) {
        return dynamic_cast<Collider*>(component);
    }
    // A body's compound lists its parts in the order of the node's colliders that belong to it.
    Collider* found = nullptr;
    int index = 0;
    for (const auto& collider : body->GetNode().GetComponents<Collider>()) {
        if (collider->mBody == body) {
            if (found == nullptr || index == part) {
                found = collider.Get();
            }
            ++index;
        }
    }
    return found;
}

// The Bullet world points to the other four objects without owning them. The members are declared
// so that it is built last and destroyed first.
PhysicsWorld::PhysicsWorld()
    : mConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfiguration.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mSolver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      mWorld(std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mConfiguration.get()))
{
    mWorld->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Standalone colliders are placed by `SyncTransforms`, which refreshes their bounds when they move.
    mWorld->setForceUpdateAllAabbs(false);
}

// Defined here because the header only forward declares the Bullet classes, and `unique_ptr` needs
// them complete to delete them.
PhysicsWorld::~PhysicsWorld() = default;

// Does nothing for zero or negative time, not even a sync.
void PhysicsWorld::Step(float seconds)
{
    if (seconds <= 0.0f) {
        return;
    }
    SyncTransforms();
    // No sub-steps: the caller's fixed step is the simulation step, so a run is the same at any frame rate.
    mWorld->stepSimulation(seconds, 0, seconds);
    for (Rigidbody* body : mBodies) {
        body->WriteToNode();
    }
    SendTriggerNotices();
}

// Passing false lets a body whose node has not moved skip the update, so calling this before each
// query stays cheap for bodies at rest.
void PhysicsWorld::SyncTransforms()
{
    for (Collider* collider : mColliders) {
        collider->Sync(false);
    }
    for (Rigidbody* body : mBodies) {
        body->SyncFromNode(false);
    }
}

glm::vec3 PhysicsWorld::Gravity() const
{
    return PhysicsConvert::ToGlm(mWorld->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity)
{
    mWorld->setGravity(PhysicsConvert::ToBullet(gravity));
    // Bullet hands a new world gravity only to active bodies. Reapplying the settings reaches
    // sleeping ones as well, and keeps zero for bodies that do not use gravity.
    for (Rigidbody* body : mBodies) {
        body->ApplySettings();
    }
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    mColliders.push_back(&collider);
    // Standalone colliders do not test each other unless one of them is a trigger.
    const bool trigger = collider.IsTrigger();
    // Bullet tests a pair only if each side's mask contains the other's group. Two solid colliders
    // are both static and both leave static out, so they are skipped; a trigger accepts all groups
    // and solids accept its group. The choice is fixed when the object is added, so a change takes
    // a removal and a new add.
    const int group = trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
    const int mask =
        trigger ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    mWorld->addCollisionObject(collider.mObject.get(), group, mask);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    std::erase(mColliders, &collider);
    // The Bullet object must still exist here, as the world holds a bare pointer to it.
    mWorld->removeCollisionObject(collider.mObject.get());
}

void PhysicsWorld::AddBody(Rigidbody& body)
{
    mBodies.push_back(&body);
    mWorld->addRigidBody(body.mBody.get());
}

void PhysicsWorld::RemoveBody(Rigidbody& body)
{
    std::erase(mBodies, &body);
    // Callers reset `mBody` only after this returns; the removal still needs it.
    mWorld->removeRigidBody(body.mBody.get());
}

// Compares the overlapping pairs of this step with those of the last one. With (1,2) and (3,4)
// before and (3,4) and (5,6) now, (5,6) has entered, (1,2) has exited, and (3,4) causes no notice.
void PhysicsWorld::SendTriggerNotices()
{
    auto& touching = mTouching;
    touching.clear();
    const int manifolds = mDispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = mDispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        const bool anyTrigger = a->hasContactResponse() == false || b->hasContactResponse() == false;
        if (!anyTrigger) {
            continue;
        }
        bool overlap = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // A manifold can exist while shapes are merely close, with contact distances above
            // zero. Only touching or penetrating points count as overlap.
            overlap = overlap || manifold->getContactPoint(p).getDistance() <= 0.0f;
        }
        // No part is given, so a body takes part under its first collider, whichever of its parts
        // touched.
        Collider* first = ColliderOf(*a);
        Collider* second = ColliderOf(*b);
        if (overlap && first != nullptr && second != nullptr) {
            // The smaller id goes first, so 7 touching 3 and 3 touching 7 both become (3,7) and
            // duplicates can be dropped.
            touching.emplace_back(std::min(first->InstanceId(), second->InstanceId()),
                                  std::max(first->InstanceId(), second->InstanceId()));
        }
    }
    // Both the duplicate removal and the set differences below rely on sorted lists.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    mEntered.clear();
    mExited.clear();
    std::set_difference(touching.begin(), touching.end(), mTriggerPairs.begin(), mTriggerPairs.end(),
                        std::back_inserter(mEntered));
    std::set_difference(mTriggerPairs.begin(), mTriggerPairs.end(), touching.begin(), touching.end(),
                        std::back_inserter(mExited));
    // Swapped before any listener runs, so a nested step compares against the finished state. The
    // old list's storage is reused next time.
    mTriggerPairs.swap(touching);

    // Handles, not pointers: a listener may destroy either collider.
    auto notify = [](const std::pair<std::int64_t, std::int64_t>& pair, bool enter) {
        // An id whose collider has been destroyed yields an empty handle; the survivor is still
        // notified, with that empty handle as the other side.
        Handle<Collider> first(dynamic_cast<Collider*>(ObjectTable::FindByInstanceId(pair.first)));
        Handle<Collider> second(dynamic_cast<Collider*>(ObjectTable::FindByInstanceId(pair.second)));
        if (first) {
            (enter ? first->TriggerEntered() : first->TriggerExited()).Fire(second);
        }
        if (second) {
            (enter ? second->TriggerEntered() : second->TriggerExited()).Fire(first);
        }
    };
    // By index: a listener that steps the simulation again refills these lists under the loop.
    for (std::size_t i = 0; i < mEntered.size(); ++i) {
        notify(mEntered[i], true);
    }
    for (std::size_t i = 0; i < mExited.size(); ++i) {
        notify(mExited[i], false);
    }
}

} // namespace Engine
