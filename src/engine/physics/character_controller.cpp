/*
 * Moves an upright capsule through the Bullet world by sweeps instead of simulation. Move first
 * pushes the capsule out of overlaps, then runs an up, a sideways and a down pass through Slide,
 * and finally writes the result to the node and fires the collected hits. The passes share mFlags,
 * mLanded, mGroundCeiling and mPendingHits, which are reset at the start of each attempt, so a
 * failed step attempt leaves nothing behind. Positions here are capsule centres, that is the
 * node's position plus Center().
 */
#include "engine/physics/character_controller.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using PhysicsConvert::ToBullet;
using PhysicsConvert::ToGlm;

namespace {

constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;
constexpr float kTiny = 1e-6f;

// Triggers carry CF_NO_CONTACT_RESPONSE, so they fail this test and neither stop nor push the
// capsule.
bool Solid(const btCollisionObject* object, const btCollisionObject* self)
{
    return object != self && object->hasContactResponse();
}

// The nearest solid the capsule meets, ignoring itself and surfaces it is already leaving.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweep(const btVector3& from, const btVector3& to, const btCollisionObject* me, const btVector3& way)
        : ClosestConvexResultCallback(from, to), self(me), direction(way)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Without this, a surface the capsule already touches could block a move away from it.
        // Returning 1 leaves the closest hit as it was.
        if (normal.dot(direction) > 0.0f) {
            return 1.0f;
        }
        // The base class keeps the object but not the triangle, so the index is stored here for
        // the collider lookup in Slide; -1 means the shape reported no part.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self;
    btVector3 direction;
    int part = -1;
};

// The deepest overlap of the capsule with a solid, as the push that would end it.
struct Overlap : btCollisionWorld::ContactResultCallback {
    explicit Overlap(const btCollisionObject* me) : self(me) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        // Bullet reports penetration as a negative distance: -0.02 is an overlap 0.02 deep.
        const float depth = -point.getDistance();
        if (depth <= 0.0f) {
            return 0.0f;
        }
        // The normal lies on b and points towards a.
        const btVector3 away = a->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        if (depth > deepest) {
            deepest = depth;
            push = away * depth;
        }
        return 0.0f;
    }

    const btCollisionObject* self;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};

} // namespace

void CharacterController::SetRadius(float radius)
{
    // The lower bound keeps the capsule from degenerating on a zero or negative radius.
    mRadius = std::max(radius, 0.001f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height)
{
    mHeight = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3&) const
{
    // Bullet's capsule height excludes the caps: height 2 and radius 0.5 give a cylinder of 1. A
    // height below twice the radius yields a ball. The scale is ignored because the size is in
    // world units.
    const float cylinder = std::max(0.0f, mHeight - 2.0f * mRadius);
    return std::make_unique<btCapsuleShape>(mRadius, cylinder);
}

bool CharacterController::Walkable(const glm::vec3& normal) const
{
    // A little slack so that a floor still counts with a limit of 0 degrees.
    constexpr float kSlack = 1e-4f;
    // A limit of 45 degrees needs normal.y of about 0.707, so a 30 degree slope (0.866) passes and
    // a 60 degree one (0.5) does not. The first test keeps walls and ceilings out when the limit
    // is near 90.
    return normal.y > 0.0f && normal.y >= std::cos(glm::radians(std::clamp(mSlopeLimit, 0.0f, 90.0f))) - kSlack;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion)
{
    mFlags = CollisionFlags::None;
    if (!IsActiveAndEnabled() || mObject == nullptr) {
        return mFlags;
    }
    mWorld->SyncTransforms();
    Node& node = GetNode();
    // Taken before Recover, so the velocity computed below includes any push out of an overlap.
    const glm::vec3 start = node.Position() + Center();
    glm::vec3 position = start;
    Recover(position);

    const float moveLength = glm::length(motion);
    const glm::vec3 moveDirection = moveLength > kTiny ? motion / moveLength : glm::vec3(0.0f);
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    const glm::vec3 recovered = position;

    // Up, across, then down: a step is climbed by rising first and settling after.
    auto attempt = [&](float step) {
        // Both attempts begin at the recovered position, so the second undoes whatever the first
        // moved.
        position = recovered;
        // Ground met while settling from a step must lie within the step's height of the feet.
        const float feet = recovered.y - 0.5f * std::max(mHeight, 2.0f * mRadius);
        // With the default size the feet are 1 below the centre, and a 0.3 step with 0.01 skin
        // accepts ground up to 0.31 above them. Without a step there is no height limit.
        mGroundCeiling = step > 0.0f ? feet + step + mSkinWidth : std::numeric_limits<float>::infinity();
        mFlags = CollisionFlags::None;
        mLanded = false;
        mPendingHits.clear();
        float risen = 0.0f;
        if (rise + step > 0.0f) {
            risen = Slide(position, glm::vec3(0.0f, rise + step, 0.0f), Pass::Up, moveDirection, moveLength).y;
        }
        Slide(position, across, Pass::Side, moveDirection, moveLength);
        // Takes back only the part of the rise that the motion did not ask for. Motion.y -0.1 with
        // a full 0.3 step settles by 0.4; motion.y 0.2 that rose 0.5 settles by 0.3. If a ceiling
        // cut the rise below the requested amount, nothing is taken back.
        const float settle = std::max(-motion.y, 0.0f) + std::max(0.0f, risen - rise);
        if (settle > 0.0f) {
            Slide(position, glm::vec3(0.0f, -settle, 0.0f), Pass::Down, moveDirection, moveLength);
        }
    };
    // A purely vertical move never tries a step.
    const float step = mStepOffset > 0.0f && glm::length(across) > kTiny ? mStepOffset : 0.0f;
    attempt(step);
    // A step is taken only onto ground within its height; otherwise the move goes on without it (the rounded
    // bottom would ride up higher edges, and off a ledge the capsule must not keep the step's height).
    if (step > 0.0f && !mLanded) {
        attempt(0.0f);
    }

    node.SetPosition(position - Center());
    // Forced because Recover placed the Bullet object by hand, so it must be put back in line with
    // the node.
    Sync(true);
    const float frame = World::Instance().GetClock().DeltaTime();
    mVelocity = frame > 0.0f ? (position - start) / frame : glm::vec3(0.0f);
    // Listeners hear of the contacts once the move is settled. Each hit is copied out: a listener may move again.
    const CollisionFlags flags = mFlags;
    for (std::size_t i = 0; i < mPendingHits.size(); ++i) {
        const ControllerColliderHit hit = mPendingHits[i];
        mHit.Fire(hit);
    }
    return flags;
}

// Each round sweeps the remaining delta, stops short of the hit by the skin width and turns what
// is left along the surface. The round limit ends the loop in corners where surfaces keep
// deflecting the capsule; any delta left then is dropped.
glm::vec3 CharacterController::Slide(glm::vec3& position, glm::vec3 delta, Pass pass, const glm::vec3& moveDirection,
                                     float moveLength)
{
    const glm::vec3 origin = position;
    auto& shape = static_cast<btConvexShape&>(Shape());
    const btQuaternion upright = btQuaternion::getIdentity();
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(delta);
        if (length < kTiny) {
            break;
        }
        const glm::vec3 direction = delta / length;
        const btVector3 from = ToBullet(position);
        const btVector3 to = ToBullet(position + delta);
        CapsuleSweep sweep(from, to, mObject.get(), ToBullet(direction));
        mWorld->Bullet().convexSweepTest(&shape, btTransform(upright, from), btTransform(upright, to), sweep);
        if (!sweep.hasHit()) {
            position += delta;
            break;
        }
        // A sweep of length 1 that hits at fraction 0.5 with skin 0.01 advances 0.49. A hit closer
        // than the skin gives zero, never a step backwards.
        const float advance = std::max(0.0f, length * sweep.m_closestHitFraction - mSkinWidth);
        position += direction * advance;
        glm::vec3 normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
        if (glm::dot(normal, direction) > 0.0f) {
            normal = -normal;
        }
        // The flag follows the pass, not the normal: a steep face met while moving down still
        // counts as Below.
        mFlags = mFlags | (pass == Pass::Up     ? CollisionFlags::Above
                           : pass == Pass::Side ? CollisionFlags::Sides
                                                : CollisionFlags::Below);
        ControllerColliderHit hit;
        hit.controller = SelfAs<CharacterController>();
        hit.collider = Handle<Collider>(PhysicsWorld::ColliderOf(*sweep.m_hitCollisionObject, sweep.part));
        hit.point = ToGlm(sweep.m_hitPointWorld);
        hit.normal = normal;
        hit.moveDirection = moveDirection;
        hit.moveLength = moveLength;
        mPendingHits.push_back(hit);
        const bool ground = Walkable(normal) && hit.point.y <= mGroundCeiling;
        // Landing ends the pass, so the capsule does not creep down walkable slopes. Ground that
        // is too steep or above the ceiling falls through and is slid along.
        if (pass == Pass::Down && ground) {
            mLanded = true;
            break;
        }
        if (pass == Pass::Up) {
            break;
        }
        if (pass == Pass::Side && !Walkable(normal)) {
            // Too steep to climb: it acts as an upright wall.
            normal.y = 0.0f;
            // A nearly vertical normal, such as a flat ceiling's, leaves no horizontal part to
            // slide against or to normalize.
            if (glm::length(normal) < 1e-4f) {
                break;
            }
            normal = glm::normalize(normal);
        }
        delta = direction * (length - advance);
        // Removing the part along the normal leaves motion parallel to the surface. On a walkable
        // slope the normal is still tilted here, so sideways motion gains height and climbs.
        delta -= normal * glm::dot(delta, normal);
    }
    return position - origin;
}

void CharacterController::Recover(glm::vec3& position)
{
    // Each round cures only the deepest overlap, since one push may end or create others. After
    // the last round the move goes on from wherever the capsule is.
    for (int i = 0; i < kRecoverIterations; ++i) {
        // The contact test reads the object's own transform, so it has to follow the position
        // being tried.
        mObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
        Overlap overlap(mObject.get());
        mWorld->Bullet().contactTest(mObject.get(), overlap);
        if (overlap.deepest <= 0.0f) {
            break;
        }
        // An overlap 0.05 deep with skin 0.01 moves the capsule 0.06, leaving the usual gap. The
        // push is non-zero here, so it can be normalized.
        position += ToGlm(overlap.push) + glm::normalize(ToGlm(overlap.push)) * mSkinWidth;
    }
}

} // namespace Engine
