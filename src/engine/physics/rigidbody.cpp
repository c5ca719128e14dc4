/*
 * Turns the colliders of a node into one Bullet body and carries placements between the two.
 * `Join` and `Leave` enter and quit the simulation, and `Rebuild` makes the body anew when its
 * parts, mass or kind change. The body may be missing even while joined, so settings and
 * velocities are stored here and applied once it exists. Before a step `SyncFromNode` picks up
 * nodes moved by hand; after it `WriteToNode` places the node.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

using PhysicsConvert::ToBullet;
using PhysicsConvert::ToGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    Leave();
}

void Rigidbody::SetMass(float mass)
{
    // Bullet treats a mass of zero as an immovable object, so zero and negative values are raised
    // to a tiny positive mass. The inertia depends on the mass, hence the rebuild.
    mMass = std::max(mass, 1e-7f);
    Rebuild();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == mIsKinematic) {
        return;
    }
    // Mass, inertia and collision flags all differ between the two kinds, so the body is made
    // again rather than altered.
    mIsKinematic = kinematic;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    mUseGravity = useGravity;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag)
{
    mDrag = drag;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag)
{
    mAngularDrag = drag;
    ApplySettings();
}

glm::vec3 Rigidbody::Velocity() const
{
    return mBody != nullptr ? ToGlm(mBody->getLinearVelocity()) : mPendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity)
{
    // Stored even without a body, so that `Rebuild` can start the body with it.
    mPendingVelocity = velocity;
    if (mBody != nullptr && !mIsKinematic) {
        mBody->setLinearVelocity(ToBullet(velocity));
        // Setting zero does not wake a sleeping body, as it would have nothing to do.
        if (velocity != glm::vec3(0.0f)) {
            mBody->activate(true);
        }
    }
}

glm::vec3 Rigidbody::AngularVelocity() const
{
    return mBody != nullptr ? ToGlm(mBody->getAngularVelocity()) : mPendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity)
{
    mPendingAngularVelocity = velocity;
    if (mBody != nullptr && !mIsKinematic) {
        mBody->setAngularVelocity(ToBullet(velocity));
        if (velocity != glm::vec3(0.0f)) {
            mBody->activate(true);
        }
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (mBody == nullptr || mIsKinematic) {
        return;
    }
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        mBody->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass again, so multiplying here cancels it out.
        mBody->applyCentralForce(f * mMass);
        break;
    case ForceMode::Impulse:
        mBody->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        mBody->setLinearVelocity(mBody->getLinearVelocity() + f);
        break;
    }
    mBody->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    // Only simulated bodies wake: one that is kinematic or out of the simulation counts as asleep.
    if (mBody == nullptr || mIsKinematic) {
        return true;
    }
    return mBody->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep()
{
    if (mBody != nullptr && !mIsKinematic) {
        // The velocities are cleared first, so the body does not resume its old motion when woken.
        mBody->setLinearVelocity(btVector3(0, 0, 0));
        mBody->setAngularVelocity(btVector3(0, 0, 0));
        mBody->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::OnEnable()
{
    Join();
}

void Rigidbody::OnDisable()
{
    Leave();
}

// A second call while joined does nothing. The colliders are moved before the single rebuild,
// which gathers them all.
void Rigidbody::Join()
{
    if (mWorld != nullptr) {
        return;
    }
    mWorld = PhysicsWorld::Current();
    // Solid colliders already on the node leave the simulation as themselves and come back as parts of this body.
    for (const auto& collider : GetNode().GetComponents<Collider>()) {
        if (collider->mWorld != nullptr && collider->mBody == nullptr) {
            collider->Leave();
            collider->Join(mWorld);
        }
    }
    Rebuild();
}

void Rigidbody::Leave()
{
    if (mWorld == nullptr) {
        return;
    }
    if (mBody != nullptr) {
        // Read while the body still exists; a later `Join` gives them to the new one.
        mPendingVelocity = Velocity();
        mPendingAngularVelocity = AngularVelocity();
        mWorld->RemoveBody(*this);
        mBody.reset();
    }
    // Released after the body, which points to this shape.
    mShape.reset();
    // Clears the member while the local keeps the simulation alive through the loop. A `Rebuild`
    // reached from here on returns at once.
    auto world = std::move(mWorld);
    // The parts stand alone again, in the same simulation, until they leave it themselves.
    for (const auto& collider : GetNode().GetComponents<Collider>()) {
        if (collider->mBody == this) {
            collider->mBody = nullptr;
            collider->mWorld.reset();
            collider->Join(world);
        }
    }
}

// Does nothing outside a simulation. The current velocities are saved first and restored at the
// end, so changing the mass of a moving body does not stop it.
void Rigidbody::Rebuild()
{
    if (mWorld == nullptr) {
        return;
    }
    if (mBody != nullptr) {
        mPendingVelocity = Velocity();
        mPendingAngularVelocity = AngularVelocity();
        mWorld->RemoveBody(*this);
        mBody.reset();
    }
    mShape = std::make_unique<btCompoundShape>();
    for (const auto& collider : GetNode().GetComponents<Collider>()) {
        if (collider->mBody == this) {
            btCollisionShape& part = collider->Shape();
            // The compound refers to the collider's shape without owning it. Children go in by
            // component order, which `PhysicsWorld::ColliderOf` relies on to turn a child index
            // back into a collider.
            mShape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(collider->ScaledCenter())), &part);
        }
    }
    if (mShape->getNumChildShapes() == 0) {
        // Nothing to collide with: the body waits for a collider.
        return;
    }
    btVector3 inertia(0, 0, 0);
    const float mass = mIsKinematic ? 0.0f : mMass;
    if (!mIsKinematic) {
        mShape->calculateLocalInertia(mass, inertia);
    }
    // No motion state is given, so placements are exchanged directly through the body's world
    // transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, mShape.get(), inertia);
    mBody = std::make_unique<btRigidBody>(info);
    mBody->setUserPointer(static_cast<Component*>(this));
    if (mIsKinematic) {
        mBody->setCollisionFlags(mBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        mBody->setActivationState(DISABLE_DEACTIVATION);
    }
    // Adding comes first because Bullet then sets the world's gravity, which `ApplySettings` must
    // override for a body without gravity. The forced sync follows, as the new body stands at the
    // origin even if its node has not moved.
    mWorld->AddBody(*this);
    ApplySettings();
    SyncFromNode(true);
    if (!mIsKinematic) {
        mBody->setLinearVelocity(ToBullet(mPendingVelocity));
        mBody->setAngularVelocity(ToBullet(mPendingAngularVelocity));
    }
}

// Bullet keeps (1 - damping)^t of the speed after t seconds. A drag of 2 gives a damping of about
// 0.865, so half a second leaves about 0.368, which is e^-1.
void Rigidbody::ApplySettings()
{
    if (mBody == nullptr) {
        return;
    }
    // Bullet's damping is the fraction lost per second; the drag here is a rate, so it maps through 1 - e^-drag.
    mBody->setDamping(1.0f - std::exp(-mDrag), 1.0f - std::exp(-mAngularDrag));
    if (!mIsKinematic) {
        const btVector3 gravity = mUseGravity ? mWorld->Bullet().getGravity() : btVector3(0, 0, 0);
        // Bullet gives each body the world's gravity when it is added; a body without gravity keeps its own zero.
        mBody->setFlags(mUseGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        mBody->setGravity(gravity);
    }
}

void Rigidbody::SyncFromNode(bool force)
{
    if (mBody == nullptr) {
        return;
    }
    Node& node = GetNode();
    const glm::mat4& placement = node.LocalToWorld();
    // Set before the early return, so a layer change reaches queries even if the node has not
    // moved.
    mBody->setUserIndex(node.Layer());
    if (!force && placement == mSyncedPlacement) {
        return;
    }
    mSyncedPlacement = placement;
    const btTransform transform(ToBullet(node.Rotation()), ToBullet(node.Position()));
    mBody->setWorldTransform(transform);
    mBody->setInterpolationWorldTransform(transform);
    // A dynamic body moved by hand must wake, or it would hang asleep in its new place. A forced
    // sync only places a freshly built body.
    if (!mIsKinematic && !force) {
        mBody->activate(true);
    }
    // The world does not refresh the bounds of resting objects by itself, so queries would
    // otherwise look for the body at its old place.
    if (mBody->getBroadphaseHandle() != nullptr) {
        mWorld->Bullet().updateSingleAabb(mBody.get());
    }
}

void Rigidbody::WriteToNode()
{
    // A sleeping body has not moved, and a kinematic one takes its placement from the node, so
    // neither writes.
    if (mBody == nullptr || mIsKinematic || !mBody->isActive()) {
        return;
    }
    Node& node = GetNode();
    const btTransform& transform = mBody->getWorldTransform();
    node.SetPosition(ToGlm(transform.getOrigin()));
    node.SetRotation(ToGlm(transform.getRotation()));
    // Remembers the matrix as the node reports it. Without this the next `SyncFromNode` would take
    // the simulation's own move for one made by hand and wake the body at each step, so it could
    // never fall asleep.
    mSyncedPlacement = node.LocalToWorld();
}

} // namespace Engine
