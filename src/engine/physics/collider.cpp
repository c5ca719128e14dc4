/*
 * Ties scene colliders to Bullet: each either becomes part of its node's Rigidbody or owns a
 * standalone collision object. Join makes that choice and Leave undoes it, with a non-null mWorld
 * marking a collider that has joined. Shapes are built on first use by the subclass's MakeShape
 * and thrown away when a size changes. Sync carries the node's placement, scale and layer to a
 * standalone object. Bullet holds raw pointers to shapes and mesh arrays, so changes to them leave
 * the simulation first and join again afterwards.
 */
#include "engine/physics/collider.h"

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

using PhysicsConvert::ToBullet;

Collider::Collider() = default;

Collider::~Collider()
{
    Leave();
}

void Collider::SetIsTrigger(bool trigger)
{
    if (trigger == mIsTrigger) {
        return;
    }
    mIsTrigger = trigger;
    // Join alone decides between body part and standalone object and sets the trigger flags, so a
    // change means leaving and joining again. The copy is needed because Leave empties mWorld, and
    // it brings the collider back to the same world rather than the current one.
    if (mWorld != nullptr) {
        auto world = mWorld;
        Leave();
        Join(world);
    }
}

void Collider::SetCenter(const glm::vec3& center)
{
    mCenter = center;
    if (mBody != nullptr) {
        mBody->Rebuild();
    } else if (mObject != nullptr) {
        // Forced, because the node itself has not moved and Sync would otherwise return early. The
        // centre is an offset of the transform, so the shape can stay.
        Sync(true);
    }
}

void Collider::OnEnable()
{
    Join();
}

void Collider::OnDisable()
{
    Leave();
}

glm::vec3 Collider::ScaledCenter() const
{
    return mCenter * mShapeScale;
}

// Built on first use, together with the scale it was built for, which Sync later compares against.
btCollisionShape& Collider::Shape()
{
    if (mShape == nullptr) {
        mShapeScale = GetNode().LossyScale();
        mShape = MakeShape(mShapeScale);
    }
    return *mShape;
}

void Collider::Join(std::shared_ptr<PhysicsWorld> world)
{
    if (mWorld != nullptr) {
        return;
    }
    mWorld = world != nullptr ? std::move(world) : PhysicsWorld::Current();
    // Triggers, meshes and controllers stand alone: a moving body is made of solid convex parts.
    const bool canBePart = !mIsTrigger && dynamic_cast<MeshCollider*>(this) == nullptr &&
                           dynamic_cast<CharacterController*>(this) == nullptr;
    if (canBePart) {
        auto body = GetNode().GetComponent<Rigidbody>();
        // A body that has not joined a world cannot take parts yet, so the collider stands alone
        // for now.
        if (body && body->mWorld != nullptr) {
            mBody = body.Get();
            mBody->Rebuild();
            return;
        }
    }
    mObject = std::make_unique<btCollisionObject>();
    mObject->setCollisionShape(&Shape());
    // The cast fixes the pointer type stored behind void*; whoever reads it back must cast to
    // Component*, not to Collider*.
    mObject->setUserPointer(static_cast<Component*>(this));
    int flags = mObject->getCollisionFlags();
    if (mIsTrigger) {
        // This is also the flag the character controller's sweeps use to pass through triggers.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    flags |= dynamic_cast<CharacterController*>(this) != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                 : btCollisionObject::CF_STATIC_OBJECT;
    mObject->setCollisionFlags(flags);
    // Moved by hand, never simulated: it must stay awake to meet triggers and bodies.
    mObject->setActivationState(DISABLE_DEACTIVATION);
    // Placed before it is added, so the object enters the world where its node is. It has no
    // broadphase handle yet, so Sync skips the bounds update.
    Sync(true);
    mWorld->AddCollider(*this);
}

void Collider::Leave()
{
    if (mWorld == nullptr) {
        return;
    }
    // Moving the pointer out marks the collider as gone before anything else runs, while the local
    // copy keeps the world alive until the end of the call.
    auto world = std::move(mWorld);
    if (mObject != nullptr) {
        // The world must let go of the object before it is freed.
        world->RemoveCollider(*this);
        mObject.reset();
    }
    // The link is cleared first, so during Rebuild this collider no longer names the body as its
    // own.
    if (Rigidbody* body = std::exchange(mBody, nullptr)) {
        body->Rebuild();
    }
}

void Collider::DropShape()
{
    Leave();
    mShape.reset();
}

void Collider::ShapeChanged()
{
    // With no shape built yet there is nothing to replace; the next Shape() call uses the new
    // size.
    if (mShape == nullptr) {
        return;
    }
    if (mWorld == nullptr) {
        mShape.reset();
        return;
    }
    // A shape swapped under cached contacts is unsafe: leave the simulation and come back with the new one.
    auto world = mWorld;
    Leave();
    mShape.reset();
    Join(world);
}

void Collider::Sync(bool force)
{
    if (mObject == nullptr) {
        return;
    }
    Node& node = GetNode();
    const glm::mat4& placement = node.LocalToWorld();
    const int layer = node.Layer();
    // Makes repeated calls cheap for colliders at rest. A change of layer alone still gets
    // through.
    if (!force && placement == mSyncedPlacement && layer == mSyncedLayer) {
        return;
    }
    mSyncedPlacement = placement;
    mSyncedLayer = layer;
    const glm::vec3 scale = node.LossyScale();
    // A new scale needs a new shape, and the object is out of the world while it is swapped.
    // Controllers are skipped because their size ignores scale.
    if (scale != mShapeScale && dynamic_cast<CharacterController*>(this) == nullptr && mWorld != nullptr) {
        mWorld->RemoveCollider(*this);
        mShapeScale = scale;
        mShape = MakeShape(scale);
        mObject->setCollisionShape(mShape.get());
        mWorld->AddCollider(*this);
    }
    // A controller's capsule stays upright however its node turns.
    const bool upright = dynamic_cast<CharacterController*>(this) != nullptr;
    const glm::quat rotation = upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : node.Rotation();
    // The centre is scaled, then turned with the node: centre (0, 1, 0) at scale 2, rotated 90
    // degrees about z, lies at (-2, 0, 0) from the node.
    const glm::vec3 origin = node.Position() + rotation * ScaledCenter();
    mObject->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(origin)));
    mObject->setUserIndex(layer);
    // Before the object is added there are no broadphase bounds to refresh.
    if (mWorld != nullptr && mObject->getBroadphaseHandle() != nullptr) {
        mWorld->Bullet().updateSingleAabb(mObject.get());
    }
}

void BoxCollider::SetSize(const glm::vec3& size)
{
    mSize = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const
{
    // Bullet takes half extents, and abs keeps them positive under mirrored scales: size 2 at
    // scale -3 gives 3.
    const glm::vec3 half = glm::abs(mSize * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet's default margin would round the corners of small boxes; keep them sharp.
    shape->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
    return shape;
}

void SphereCollider::SetRadius(float radius)
{
    mRadius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const
{
    const glm::vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
    // 1.5.
    return std::make_unique<btSphereShape>(mRadius * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::SetRadius(float radius)
{
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    // The axis later indexes the scale vector in MakeShape, so other values are refused and the
    // old direction stays.
    if (axis < 0 || axis > 2) {
        Log::Error("A capsule's direction is 0, 1 or 2, not {}", axis);
        return;
    }
    mDirection = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const
{
    const glm::vec3 s = glm::abs(scale);
    const float along = s[mDirection];
    // The larger of the two other axes scales the radius. For direction 1, height 2, radius 0.5
    // and scale (2, 1, 1), the radius becomes 1 and the cylinder 0, leaving a ball.
    const float across = std::max(s[(mDirection + 1) % 3], s[(mDirection + 2) % 3]);
    const float radius = mRadius * across;
    const float cylinder = std::max(0.0f, mHeight * along - 2.0f * radius);
    switch (mDirection) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider()
{
    // The shape points into this collider's arrays, which go before the base class.
    DropShape();
}

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
{
    const bool whole = indices.size() % 3 == 0;
    const bool inRange =
        std::all_of(indices.begin(), indices.end(), [&](std::uint32_t index) { return index < vertices.size(); });
    // Indices are stored as int for Bullet, hence the limit on the vertex count. An empty index
    // list passes and gives a mesh that meets nothing.
    if (!whole || !inRange || vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Mesh collider on {}: {} indices for {} vertices do not make triangles", GetNode().Name(),
                   indices.size(), vertices.size());
        mVertices.clear();
        mIndices.clear();
        ShapeChanged();
        return false;
    }
    // The old shape points into the arrays about to be replaced.
    auto world = mWorld;
    DropShape();
    mVertices.clear();
    for (const glm::vec3& v : vertices) {
        mVertices.insert(mVertices.end(), {v.x, v.y, v.z});
    }
    mIndices.assign(indices.begin(), indices.end());
    if (world != nullptr) {
        Join(world);
    }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const
{
    if (mIndices.empty()) {
        // Lets a collider without triangles join the simulation like any other.
        return std::make_unique<btEmptyShape>();
    }
    // Bullet keeps these pointers instead of copying the data, so mVertices, mIndices and mMesh
    // must stay in place as long as the shape lives. The const_casts only satisfy its non-const
    // parameters.
    mMesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mIndices.size() / 3), const_cast<int*>(mIndices.data()), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mVertices.size() / 3), const_cast<float*>(mVertices.data()),
        static_cast<int>(3 * sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mMesh.get(), true);
    if (scale != glm::vec3(1.0f)) {
        // Scaling is applied on the shape, so the stored vertices stay in the node's space and can
        // be reused at another scale.
        shape->setLocalScaling(ToBullet(scale));
    }
    return shape;
}

} // namespace Engine
