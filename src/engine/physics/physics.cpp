/*
 * Answers ray and sphere queries against the current simulation, and hands gravity and stepping
 * calls on to it. A query brings the colliders to their nodes, turns the ray into a segment of
 * finite length, runs Bullet's test with a filtering callback and converts what the callback kept
 * into hits. Bullet reports a hit as a fraction of the segment, so the reach that built the end
 * point must also scale the fraction back to a distance. No state is kept here between calls.
 */
#include "engine/physics/physics.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

using PhysicsConvert::ToBullet;
using PhysicsConvert::ToGlm;

namespace {

// Bullet needs an end point; an unbounded query stops this far away.
constexpr float kFarthest = 100000.0f;

// The layer travels in Bullet's user index, which a body refreshes from its node during
// `SyncTransforms`; a query must therefore sync before it tests. Layer 3 passes a mask of 8,
// because 1 << 3 is 8.
bool Accepts(const btCollisionObject* object, std::uint32_t layerMask, QueryTriggers triggers)
{
    if (triggers == QueryTriggers::Ignore && !object->hasContactResponse()) {
        return false;
    }
    const int layer = object->getUserIndex();
    // Bullet's default user index is -1, so an object without a layer is refused. The range check
    // comes before the shift, which is undefined for negative counts or for 32 and more.
    return layer >= 0 && layer < 32 && (layerMask & (1u << static_cast<unsigned>(layer))) != 0;
}

bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask, QueryTriggers triggers)
{
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
}

// `part` picks the collider out of a body's compound; for a standalone collider `ColliderOf`
// ignores it.
RaycastHit MakeHit(const btCollisionObject* object, int part, const btVector3& point, const btVector3& normal,
                   float distance)
{
    RaycastHit hit;
    hit.collider = Handle<Collider>(PhysicsWorld::ColliderOf(*object, part));
    // The user pointer was stored as a `Component*` and must be read back as one before the
    // dynamic cast. A standalone collider fails that cast, which leaves the rigidbody handle
    // empty.
    hit.rigidbody = Handle<Rigidbody>(dynamic_cast<Rigidbody*>(static_cast<Component*>(object->getUserPointer())));
    if (hit.collider) {
        hit.node = hit.collider->Owner();
    }
    hit.point = ToGlm(point);
    // Normalizing a zero vector would divide by zero, so such a normal is passed on unchanged.
    hit.normal = ToGlm(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    return hit;
}

// Keeps the nearest hit as Bullet's base class does, plus the compound part it belongs to. The
// override of `needsCollision` replaces Bullet's group and mask test, so the groups chosen in
// `PhysicsWorld::AddCollider` have no say in queries.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), queryTriggers(triggers)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask, queryTriggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // For a compound, Bullet passes the child's index in `m_triangleIndex`; a simple shape
        // comes without shape info and gives -1. The info lives only during this call, so the
        // index is copied now. Bullet reports only hits nearer than the last, so the final value
        // belongs to the closest one.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    QueryTriggers queryTriggers;
    int part = -1;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers)
        : AllHitsRayResultCallback(from, to), layerMask(mask), queryTriggers(triggers)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask, queryTriggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // One entry is added per reported hit, just as the base class adds one to its own arrays.
        // `parts[i]` thus belongs to `m_collisionObjects[i]`, and skipping an entry would shift
        // all later ones.
        parts.push_back(result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    QueryTriggers queryTriggers;
    std::vector<int> parts;
};

// The sweep counterpart of `ClosestRay`, with the same filter and the same rule for `part`.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers)
        : ClosestConvexResultCallback(from, to), layerMask(mask), queryTriggers(triggers)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, layerMask, queryTriggers); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    QueryTriggers queryTriggers;
    int part = -1;
};

// Infinity becomes 100000 and a negative distance becomes 0. An infinite reach would give Bullet
// an end point it cannot calculate with.
float Reach(float maxDistance)
{
    return std::clamp(maxDistance, 0.0f, kFarthest);
}

// The ray's direction at unit length; a ray without one meets nothing.
bool UnitDirection(const Ray& ray, glm::vec3& direction)
{
    const float length = glm::length(ray.direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 1e-12f)) {
        return false;
    }
    // With unit length, distances come out in world units: a direction of (0, 0, 2) is cast as (0,
    // 0, 1), not twice as far.
    direction = ray.direction / length;
    return true;
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers)
{
    auto world = PhysicsWorld::Current();
    // Runs before the test so that nodes moved since the last step are met where they stand now.
    world->SyncTransforms();
    glm::vec3 direction;
    if (!UnitDirection(ray, direction)) {
        return false;
    }
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * reach);
    ClosestRay callback(from, to, layerMask, triggers);
    world->Bullet().rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    // With a reach of 50 and a hit fraction of 0.3 the distance is 15. On a miss the function has
    // already returned, and the caller's `hit` keeps its old contents.
    hit = MakeHit(callback.m_collisionObject, callback.part, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                  callback.m_closestHitFraction * reach);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers)
{
    auto world = PhysicsWorld::Current();
    world->SyncTransforms();
    std::vector<RaycastHit> hits;
    glm::vec3 direction;
    if (!UnitDirection(ray, direction)) {
        return hits;
    }
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * reach);
    AllRays callback(from, to, layerMask, triggers);
    world->Bullet().rayTest(from, to, callback);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        hits.push_back(MakeHit(callback.m_collisionObjects[i], callback.parts[static_cast<std::size_t>(i)],
                               callback.m_hitPointWorld[i], callback.m_hitNormalWorld[i],
                               callback.m_hitFractions[i] * reach));
    }
    // Bullet reports hits in the order it visits objects, not by distance. Equal distances fall
    // back to the node's instance id, so that ties between nodes do not depend on that order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.node.InstanceId() < b.node.InstanceId();
    });
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                         QueryTriggers triggers)
{
    auto world = PhysicsWorld::Current();
    world->SyncTransforms();
    glm::vec3 direction;
    if (!UnitDirection(ray, direction)) {
        return false;
    }
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * reach);
    // A zero or negative radius is raised to a tiny ball, so the sweep still has a shape. The
    // shape is only borrowed for the test and may live on the stack.
    btSphereShape sphere(std::max(radius, 1e-4f));
    ClosestSweep callback(from, to, layerMask, triggers);
    const btQuaternion identity = btQuaternion::getIdentity();
    world->Bullet().convexSweepTest(&sphere, btTransform(identity, from), btTransform(identity, to), callback);
    if (!callback.hasHit()) {
        return false;
    }
    // The fraction measures the travel of the centre, while the point lies on the surface. A ball
    // of radius 1 swept over a reach of 10 at a wall 6 away stops at fraction 0.5: the distance is
    // 5, the point is 6 away.
    hit = MakeHit(callback.m_hitCollisionObject, callback.part, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                  callback.m_closestHitFraction * reach);
    return true;
}

glm::vec3 Physics::Gravity()
{
    return PhysicsWorld::Current()->Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity)
{
    PhysicsWorld::Current()->SetGravity(gravity);
}

void Physics::SyncTransforms()
{
    PhysicsWorld::Current()->SyncTransforms();
}

// Goes through the same `Step` as the fixed step, so node placements are written back and trigger
// notices sent before this returns. Zero or negative seconds do nothing.
void Physics::Simulate(float seconds)
{
    PhysicsWorld::Current()->Step(seconds);
}

} // namespace Engine
