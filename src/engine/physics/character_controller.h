#pragma once

#include "engine/base/signal.h"
#include "engine/physics/collider.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCapsuleShape;

namespace Engine {

class CharacterController;

/// Which sides of the capsule touched something during a move (bits).
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

/// One contact met by `CharacterController::Move`.
struct ControllerColliderHit {
    Handle<CharacterController> controller;
    Handle<Collider> collider;
    glm::vec3 point{0.0f};
    /// The surface normal at the point, facing the capsule.
    glm::vec3 normal{0.0f};
    /// The direction of the whole move (unit length).
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

/// An upright capsule moved by displacements: it stops at what it meets and slides along it, climbs slopes up to
/// `SlopeLimit` degrees and steps up to `StepOffset` high. Its size is in world units (the node's scale does not
/// change it). Other controllers, rays and bodies meet it like any collider.
class CharacterController final : public Collider {
public:
    /// Moves the node by `motion` as far as the scene lets it and tells which sides touched. Each contact fires
    /// `Hit` inside this call. A disabled controller, or one on an inactive node, does not move.
    CollisionFlags Move(const glm::vec3& motion);

    /// The flags of the last move.
    CollisionFlags Flags() const { return mFlags; }

    /// The last move touched ground.
    bool IsGrounded() const { return HasFlag(mFlags, CollisionFlags::Below); }

    /// The displacement of the last move over the frame time.
    glm::vec3 Velocity() const { return mVelocity; }

    Signal<const ControllerColliderHit&>& Hit() { return mHit; }

    float Radius() const { return mRadius; }

    void SetRadius(float radius);

    /// Total height, caps included; never less than twice the radius.
    float Height() const { return mHeight; }

    void SetHeight(float height);

    float SlopeLimit() const { return mSlopeLimit; }

    void SetSlopeLimit(float degrees) { mSlopeLimit = degrees; }

    float StepOffset() const { return mStepOffset; }

    void SetStepOffset(float height) { mStepOffset = height; }

    /// The gap kept between the capsule and what it touches.
    float SkinWidth() const { return mSkinWidth; }

    void SetSkinWidth(float width) { mSkinWidth = width; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

    glm::vec3 ScaledCenter() const override { return Center(); }

private:
    enum class Pass : std::uint8_t { Up, Side, Down };

    /// Sweeps the capsule from `position` by `delta`, sliding on what it meets; returns the travelled vector.
    glm::vec3 Slide(glm::vec3& position, glm::vec3 delta, Pass pass, const glm::vec3& moveDirection, float moveLength);
    /// Pushes the capsule out of anything it overlaps at `position`.
    void Recover(glm::vec3& position);
    bool Walkable(const glm::vec3& normal) const;

    float mRadius = 0.5f;
    float mHeight = 2.0f;
    float mSlopeLimit = 45.0f;
    float mStepOffset = 0.3f;
    float mSkinWidth = 0.01f;
    CollisionFlags mFlags = CollisionFlags::None;
    glm::vec3 mVelocity{0.0f};
    Signal<const ControllerColliderHit&> mHit;
    std::vector<ControllerColliderHit> mPendingHits;
    float mGroundCeiling = 0.0f;
    bool mLanded = false;
};

} // namespace Engine
