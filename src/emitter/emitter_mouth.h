#pragma once

#include "core/math/vint3.h"
#include "engine/base/handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Node;
}

class BaseActor;
class Bullet;
class Emitter;

/// One opening of a live emitter: a point with a direction from which the emitter's bullets are launched at the
/// definition's frequency while the mouth lives. It may follow the emitter and turn by itself, plays a launch effect
/// and sound on every launch, owns and updates the bullets it launched, and is over when its life has ended (or its
/// emitter is broken) and its last bullet is gone. Shared: bullets hold their mouth weakly.
class EmitterMouth : public std::enable_shared_from_this<EmitterMouth> {
public:
    explicit EmitterMouth(std::int32_t id);
    ~EmitterMouth();
    EmitterMouth(const EmitterMouth&) = delete;
    EmitterMouth& operator=(const EmitterMouth&) = delete;

    /// Opens the mouth at `position` facing `direction` and launches its first bullet at once. The target is not
    /// kept. A mouth whose emitter has lost its owner's scene object opens nowhere and launches nothing now.
    void Init(const VInt3& position, const VInt3& direction, const std::shared_ptr<Emitter>& emitter,
              BaseActor* target);
    /// One update of `ms`: follow and turn, update the bullets, launch when due.
    void DoUpdate(float seconds, std::int32_t ms);
    void DoFixUpdate(float fixSeconds, std::int32_t fixMs);
    /// Destroys every bullet still flying and the scene object.
    void DoDestroy();

    /// The mouth's life is over.
    bool IsLiftOver() const;
    /// No more launches (life over or emitter broken) and no bullet left.
    bool IsOver() const;
    /// Launches one bullet when one is due.
    void CheckLauchBullets();
    /// Updates every bullet, last to first, and removes those whose life is over.
    void UpdateBullets(float seconds, std::int32_t ms);
    /// The launch effect at a world position (units) and rotation.
    void CreateLauchEffect(const glm::vec3& position, const glm::quat& rotation);

    std::int32_t MouthID() const { return mouth_id; }

    Engine::Handle<Engine::Node> MouthGO() const { return mouthGO; }

    /// Always none: a mouth aims at nothing itself.
    BaseActor* TargetActor() const { return nullptr; }

    void SelectTarget(BaseActor* /*actor*/) {}

    const VInt3& Position() const { return position; }

    /// Stores the position and moves the scene object with it.
    void SetPosition(const VInt3& value);

    const VInt3& Forward() const { return forward; }

    /// Stores the direction normalised and turns the scene object; a zero vector changes nothing.
    void SetForward(const VInt3& value);

    /// The index the next bullet gets; advances it.
    std::int32_t MouthBulletIndex() { return index++; }

    std::int32_t MouthTime() const { return emitter_mouth_over_time; }

    const std::vector<std::shared_ptr<Bullet>>& Bullets() const { return bullet_list; }

private:
    std::shared_ptr<Emitter> OwnerEmitter() const { return emitter.lock(); }

    std::int32_t mouth_id = 0;
    std::int32_t index = 1;
    std::vector<std::shared_ptr<Bullet>> bullet_list;
    std::weak_ptr<Emitter> emitter;
    Engine::Handle<Engine::Node> mouthGO;
    bool is_launch = false;
    std::int32_t frequency_time = 0;
    std::int32_t emitter_mouth_over_time = 0;
    VInt3 position;
    VInt3 forward{0, 0, 1000};
    VInt3 localPosition;
    VInt3 localForward;
};
