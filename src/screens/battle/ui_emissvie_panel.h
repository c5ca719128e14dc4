#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/curve.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

class BaseActor;
class UIEmissviePanel;

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

/// Moves a HUD bullet from where it stands to a target along a cubic curve that swings out to one side and back,
/// in a fixed 0.3 s of scaled time, then runs its arrival action once and destroys the bullet shortly after.
class EmissiveBulletCom : public Engine::Component {
public:
    static constexpr float kFlightSeconds = 0.3f;
    /// Delay between the arrival and the bullet's destruction.
    static constexpr float kDestroyDelay = 0.02f;
    /// Distance of the curve's handles from the straight line, in world units of the HUD.
    static constexpr float kSwing = 5.0f;

    /// Builds the path from the bullet's current world position to `target`.
    void Init(const glm::vec3& target);
    /// Starts the flight; `onFinish` runs once on arrival.
    void Move(std::function<void()> onFinish);

    /// The point of the path at progress `p` (0 to 1).
    glm::vec3 PointAt(float p) const;

    bool IsMoving() const { return isMoving; }

    float MoveTimer() const { return moveTimer; }

    const glm::vec3& StartPos() const { return mStart; }

    const glm::vec3& TargetPos() const { return targetPos; }

    /// The curve's control points for a flight from `start` to `end`: the first near the end, the second near the
    /// start, each pushed sideways by `kSwing` in opposite directions.
    static void RandomPath(const glm::vec3& start, const glm::vec3& end, glm::vec3& handle1, glm::vec3& handle2);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool isMoving = false;
    glm::vec3 targetPos{0.0f};
    float duaration = kFlightSeconds;
    /// Progress along the path for the flight's time fraction.
    Engine::Curve animCuvCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::function<void()> onFinsh;
    std::int32_t curMoveIndex = 0;
    float moveTimer = 0.0f;
    glm::vec3 mStart{0.0f};
    glm::vec3 mHandle1{0.0f};
    glm::vec3 mHandle2{0.0f};
    Engine::Handle<UIEmissviePanel> mPanel;

    friend class UIEmissviePanel;
};

/// The HUD's bullet layer (tag "UIEmissivePanel" of the battle main screen): fires bullets from heroes' cards to
/// their targets and places short-lived effects on the HUD and on cards.
class UIEmissviePanel : public Engine::Component {
public:
    /// Fires bullet `bulletAssetId` from `start` (plus `startOffset`, local) to the world point `target`, which is
    /// seen through the main camera and placed on this layer. `onHit` runs once on arrival; when the bullet cannot
    /// be made it is logged and `onHit` runs at once, so that the hit is never lost. Id 0 fires nothing.
    void EmissiveUIBullet(std::int32_t bulletAssetId, const glm::vec3& start, const glm::vec3& startOffset,
                          const glm::vec3& target, std::function<void()> onHit);
    /// An effect on this layer at the world `position`, destroyed after `showTimeMs`.
    void CreateUIEffect(std::int32_t effectId, const glm::vec3& position, const glm::quat& rotation,
                        std::int32_t showTimeMs);
    /// An effect on this layer at the world `position` with `rotation` as its local rotation; empty for id 0 or a
    /// missing asset (logged).
    Engine::Handle<Engine::Node> CreateUIEffect(std::int32_t effectId, const glm::vec3& position,
                                                const glm::quat& rotation);
    /// An effect on the actor's card, `offset` x along the card's right and y along its up axis (z unused), turned
    /// like the card when `isLieOnCard`; empty without a card.
    Engine::Handle<Engine::Node> CreateUICardEffect(std::int32_t effectId, BaseActor* actor, const glm::vec3& offset,
                                                    bool isLieOnCard);

    /// The bullets in flight or waiting for destruction; a destroyed one leaves the list.
    const std::vector<Engine::Handle<EmissiveBulletCom>>& BulletComs() const { return bulletComs; }

    void ForgetBullet(Engine::Handle<EmissiveBulletCom> bullet);

protected:
    void Awake() override;

private:
    glm::vec3 ToPanelPoint(const glm::vec3& worldTarget) const;

    Engine::Handle<Engine::RectTransform> rectTran;
    std::vector<Engine::Handle<EmissiveBulletCom>> bulletComs;
};
