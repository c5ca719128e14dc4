#pragma once

#include "assets/asset_callbacks.h"
#include "core/global/singleton.h"
#include "engine/base/handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

class BaseActor;
class EffectDefine;

namespace Engine {
class Node;
}

/// What a play-effect action event asks of its effect, copied from the event (times in milliseconds, speeds in
/// percent) together with where its owner's model stands.
struct EventEffectSettings {
    int liftTime = 0;
    int effectPlaySpeed = 0;
    int effectEndPlaySpeed = 0;
    bool isUseVFXDataTime = false;
    std::string effectFollowPointPath;
    bool isFollowIgnoreY = false;
    glm::vec3 effectScale{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    bool isFollowPointPathRotate = false;
    bool isFollow = false;
    bool isOnTheFloor = false;
    /// The owner's model root and root transform (empty without an owner or a model).
    Engine::Handle<Engine::Node> ownerModel;
    Engine::Handle<Engine::Node> ownerRoot;
    /// Written: the follow point found under the model.
    Engine::Handle<Engine::Node> effectFollowPoint;
};

/// The one entry point that makes effect instances from templates by asset id, from the pool when it can, and
/// wraps them in an `EffectDefine`. Times are milliseconds, speeds and scales factors. Main thread only.
class VFXManager : public Singleton<VFXManager> {
public:
    /// Receives the instance (or none) and whether the request was found stale.
    using EffectCallback = std::function<void(Engine::Handle<Engine::Node>, bool)>;

    /// An unwrapped instance placed locally under `parent`; the caller owns it.
    Engine::Handle<Engine::Node> CreateVFX(int assetId, const glm::vec3& localPosition,
                                           Engine::Handle<Engine::Node> parent);
    Engine::Handle<Engine::Node> CreateVFX(int assetId, const glm::vec3& localPosition,
                                           Engine::Handle<Engine::Node> parent, const glm::vec3& localScale,
                                           const glm::quat& localRotation);
    /// A wrapped instance at a world position that returns to the pool after `destroyTimeMs`.
    Engine::Handle<Engine::Node> CreateVFX(int assetId, const glm::vec3& worldPosition, int destroyTimeMs);
    Engine::Handle<Engine::Node> CreateVFX(int assetId, const glm::vec3& worldPosition, const glm::vec3& scale,
                                           const glm::quat& rotation, int destroyTimeMs);

    /// Whether presentation effects are wanted: always.
    bool IsNeedVFX() const { return true; }

    /// Loads and instantiates over the coming frames; an id of 0 or less answers at once with no instance.
    void CreateEffectObj(int effectId, EffectCallback callback, Hearth::AssetManager::IsObjectOldFunc isOldCheck);
    /// The same, answering at once with no instance unless `destroyTimeMs` is above 0.
    void CreateEffectObj(int effectId, int destroyTimeMs, EffectCallback callback,
                         Hearth::AssetManager::IsObjectOldFunc isOldCheck);

    /// Wraps a hit, warning or launch effect and gives it its automatic end.
    Engine::Handle<Engine::Node> InitPlayEffectData(std::weak_ptr<BaseActor> owner,
                                                    Engine::Handle<Engine::Node> instance, const glm::vec3& offset,
                                                    const glm::vec3& scale, const glm::quat& rotation,
                                                    Engine::Handle<Engine::Node> parent, int destroyTimeMs, float speed,
                                                    bool isUseVFXDataTime);
    /// Wraps a bullet's or emitter's effect; it sets no automatic end.
    Engine::Handle<Engine::Node> InitEmitterObjData(std::weak_ptr<BaseActor> owner,
                                                    Engine::Handle<Engine::Node> instance, const glm::vec3& offset,
                                                    const glm::vec3& scale, const glm::quat& rotation,
                                                    Engine::Handle<Engine::Node> parent, float speed, int lifeTimeMs,
                                                    bool isUseVFXDataLifeTime);
    /// Wraps the effect of a play-effect action event.
    Engine::Handle<EffectDefine> InitEventEffectObjData(std::weak_ptr<BaseActor> owner, EventEffectSettings& event,
                                                        Engine::Handle<Engine::Node> instance);

    /// The life time of the first `VFXData` on the node or its active descendants, or -999 (with a warning).
    static float GetVFXDataTime(Engine::Handle<Engine::Node> transform);
    /// Puts the node 0.02 above the floor below it (or at height 0.02 with no floor).
    static void SetEffectObjOnTheFloor(Engine::Handle<Engine::Node> node);

    static constexpr float kNoTime = -999.0f;
};
