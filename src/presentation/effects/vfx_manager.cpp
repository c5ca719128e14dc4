/*
 * Creates effect instances from asset ids and sets them up for their use: plain nodes, timed
 * effects at a world position, played effects, emitter objects and effects of events. Instances
 * are loaded directly or through a callback; the Init functions then take a loaded instance,
 * attach an `EffectDefine`, place it and settle its life time. Times arrive in milliseconds and
 * are turned into seconds here. Effects with a three-section controller get their life time
 * through that controller, so that their closing can play, while others get an auto-destroy timer
 * where one is set. Functions that return a handle return an empty one when there is no instance
 * to work on.
 */
#include "presentation/effects/vfx_manager.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/global/velt_define.h"
#include "core/utility/scene_utility.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/ray.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_controller.h"
#include "presentation/effects/vfx_data.h"

namespace {

constexpr float kMillisecondsToSeconds = 0.001f;
constexpr float kPercent = 0.01f;
// The floor ray starts this far above the node, so a node lying up to 10 units under the floor can
// still find it.
constexpr float kFloorRayLift = 10.0f;
constexpr float kFloorRayLength = 1000.0f;
// Lifts the effect off the floor so that the two do not lie in the same plane.
constexpr float kAboveFloor = 0.02f;

Hearth::AssetManager::AssetManager& Assets()
{
    return Hearth::AssetManager::AssetManager::Instance();
}

// The w part comes first, so this is no rotation.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Puts a new effect under `parent` (when there is one) at the offset, scale and rotation asked; a speed above 0
/// replaces its own.
void PlaceEffect(EffectDefine& effect, const glm::vec3& offset, const glm::vec3& scale, const glm::quat& rotation,
                 Engine::Handle<Engine::Node> parent, float speed)
{
    if (speed > 0.0f) {
        effect.SetSpeed(speed);
    }
    // The parent is set first, so the scale and the offset asked for are applied last and under
    // the new parent.
    if (parent) {
        effect.SetParent(parent, false);
    }
    effect.SetScale(scale);
    effect.SetPosRotOffset(offset, Engine::QuaternionToEuler(rotation), false);
}

} // namespace

Engine::Handle<Engine::Node> VFXManager::CreateVFX(int assetId, const glm::vec3& localPosition,
                                                   Engine::Handle<Engine::Node> parent)
{
    return CreateVFX(assetId, localPosition, parent, glm::vec3(1.0f), kIdentity);
}

Engine::Handle<Engine::Node> VFXManager::CreateVFX(int assetId, const glm::vec3& localPosition,
                                                   Engine::Handle<Engine::Node> parent, const glm::vec3& localScale,
                                                   const glm::quat& localRotation)
{
    Engine::Handle<Engine::Node> instance = Assets().LoadAssetAndInstantiate(assetId, true);
    if (!instance) {
        return {};
    }
    instance->SetParent(parent, true);
    // Position, scale and rotation are relative to the parent, so they are written after it is
    // set.
    instance->SetLocalPosition(localPosition);
    instance->SetLocalScale(localScale);
    instance->SetLocalRotation(localRotation);
    return instance;
}

Engine::Handle<Engine::Node> VFXManager::CreateVFX(int assetId, const glm::vec3& worldPosition, int destroyTimeMs)
{
    return CreateVFX(assetId, worldPosition, glm::vec3(1.0f), kIdentity, destroyTimeMs);
}

Engine::Handle<Engine::Node> VFXManager::CreateVFX(int assetId, const glm::vec3& worldPosition, const glm::vec3& scale,
                                                   const glm::quat& rotation, int destroyTimeMs)
{
    Engine::Handle<Engine::Node> instance = Assets().LoadAssetAndInstantiate(assetId, true);
    if (!instance) {
        return {};
    }
    // For example, 1500 ms gives 1.5 s.
    const float seconds = static_cast<float>(destroyTimeMs) * kMillisecondsToSeconds;
    // If no `EffectDefine` comes back, the instance is still placed and returned, but no destroy
    // timer is set here.
    if (auto effect = EffectDefine::CreateEffectDefine({}, instance, seconds)) {
        effect->SetAutoDestroy(seconds);
    }
    // Position and rotation are world values here, unlike in the overloads that take a parent.
    instance->SetPosition(worldPosition);
    instance->SetLocalScale(scale);
    instance->SetRotation(rotation);
    return instance;
}

void VFXManager::CreateEffectObj(int effectId, EffectCallback callback,
                                 Hearth::AssetManager::IsObjectOldFunc isOldCheck)
{
    // An id of 0 or less loads nothing. The callback then runs before this function returns, so
    // the caller must be ready for an immediate answer with an empty handle that is not marked
    // stale.
    if (effectId <= 0) {
        if (callback) {
            callback({}, false);
        }
        return;
    }
    Assets().LoadAssetAsyncAndInstantiate(
        effectId,
        [callback = std::move(callback)](Engine::Handle<Engine::Node> instance,
                                         const std::shared_ptr<Hearth::AssetManager::PrefabAsset>&, bool stale) {
            if (callback) {
                // A stale answer carries the shared template, which the caller must never see as an instance.
                callback(stale ? Engine::Handle<Engine::Node>() : instance, stale);
            }
        },
        std::move(isOldCheck), true);
}

void VFXManager::CreateEffectObj(int effectId, int destroyTimeMs, EffectCallback callback,
                                 Hearth::AssetManager::IsObjectOldFunc isOldCheck)
{
    // The time only decides whether to load at all and is not passed on. An effect with no time to
    // live is answered at once with an empty handle; for the others the caller still has to set
    // the life time.
    if (destroyTimeMs > 0) {
        CreateEffectObj(effectId, std::move(callback), std::move(isOldCheck));
        return;
    }
    if (callback) {
        callback({}, false);
    }
}

Engine::Handle<Engine::Node> VFXManager::InitPlayEffectData(std::weak_ptr<BaseActor> owner,
                                                            Engine::Handle<Engine::Node> instance,
                                                            const glm::vec3& offset, const glm::vec3& scale,
                                                            const glm::quat& rotation,
                                                            Engine::Handle<Engine::Node> parent, int destroyTimeMs,
                                                            float speed, bool isUseVFXDataTime)
{
    if (!instance) {
        return {};
    }
    const float seconds = static_cast<float>(destroyTimeMs) * kMillisecondsToSeconds;
    Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine(std::move(owner), instance, seconds);
    if (!effect) {
        return {};
    }
    PlaceEffect(*effect, offset, scale, rotation, parent, speed);
    // The tests for `time > 0` below rely on `kNoTime` not being positive.
    const float time = isUseVFXDataTime ? GetVFXDataTime(instance) : kNoTime;
    // With a `destroyTimeMs` of 3000 and a template life time of 5 s, an ordinary effect gets a 5
    // s timer if `isUseVFXDataTime` is set and 3 s if not. A three-section effect gets no timer
    // here, and its controller's life time is changed only when the template gives one.
    if (!effect->three_section_controller) {
        effect->SetAutoDestroy(time > 0.0f ? time : seconds);
    } else if (time > 0.0f) {
        effect->three_section_controller->SetLifeTime(time);
    }
    return instance;
}

Engine::Handle<Engine::Node> VFXManager::InitEmitterObjData(std::weak_ptr<BaseActor> owner,
                                                            Engine::Handle<Engine::Node> instance,
                                                            const glm::vec3& offset, const glm::vec3& scale,
                                                            const glm::quat& rotation,
                                                            Engine::Handle<Engine::Node> parent, float speed,
                                                            int lifeTimeMs, bool isUseVFXDataLifeTime)
{
    if (!instance) {
        return {};
    }
    float life = static_cast<float>(lifeTimeMs) * kMillisecondsToSeconds;
    // Looks at the instance's own node only, not below it, and takes the template's value even
    // when that is 0 or less. Without a `VFXData` the time passed in stays.
    if (isUseVFXDataLifeTime) {
        if (auto data = instance->GetComponent<VFXData>()) {
            life = data->lifeTime;
        }
    }
    Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine(std::move(owner), instance, life);
    if (!effect) {
        return {};
    }
    // No auto-destroy is set here, unlike in `InitPlayEffectData`; the life time goes only to
    // `CreateEffectDefine`.
    PlaceEffect(*effect, offset, scale, rotation, parent, speed);
    return instance;
}

// Sets up an event's effect in a fixed order: speeds, life time, parent, scale and offset, then
// release from the parent and the drop to the floor. It also writes the follow point it finds back
// into `event`.
Engine::Handle<EffectDefine> VFXManager::InitEventEffectObjData(std::weak_ptr<BaseActor> owner,
                                                                EventEffectSettings& event,
                                                                Engine::Handle<Engine::Node> instance)
{
    if (!instance) {
        return {};
    }
    const float seconds = static_cast<float>(event.liftTime) * kMillisecondsToSeconds;
    Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine(std::move(owner), instance, seconds);
    if (!effect) {
        return {};
    }
    // Speeds are percentages: 150 plays at 1.5 times. A value of 0 or less leaves the effect's
    // speed as it is.
    if (event.effectPlaySpeed > 0) {
        effect->SetSpeed(static_cast<float>(event.effectPlaySpeed) * kPercent);
    }
    if (event.effectEndPlaySpeed > 0) {
        effect->SetPlayEndSpeed(static_cast<float>(event.effectEndPlaySpeed) * kPercent);
    }
    const float time = event.isUseVFXDataTime ? GetVFXDataTime(instance) : kNoTime;
    if (!effect->three_section_controller) {
        // A `liftTime` of 0 or less sets no timer, even when the template has a time of its own.
        if (event.liftTime > 0) {
            effect->SetAutoDestroy(event.isUseVFXDataTime && time > 0.0f ? time : seconds);
        }
    } else {
        if (time > 0.0f) {
            effect->three_section_controller->SetLifeTime(time);
        }
        const float endSpeed = static_cast<float>(event.effectEndPlaySpeed) * kPercent;
        // Runs later, when the closing section starts. It therefore holds the end speed by value
        // rather than the `event` reference, and tests the effect's handle in case the effect is
        // gone by then. Detaching leaves the closing to play without following the former parent.
        effect->three_section_controller->OnClosing([effect, endSpeed] {
            if (!effect) {
                return;
            }
            if (endSpeed > 0.0f) {
                effect->SetSpeed(endSpeed);
            }
            if (effect->is_not_keep_parent_on_end) {
                effect->GetNode().SetParent({}, true);
            }
        });
    }

    Engine::Handle<Engine::Node> parent;
    // A follow point that is not found falls back to `ownerRoot`. Without an `ownerModel` neither
    // is used, and the offset is applied with no new parent set.
    if (event.ownerModel) {
        event.effectFollowPoint = GUtility::GetTransform(event.ownerModel, event.effectFollowPointPath);
        parent = event.effectFollowPoint ? event.effectFollowPoint : event.ownerRoot;
    }
    if (parent) {
        effect->SetParent(parent, event.isFollowIgnoreY);
    }
    effect->SetScale(event.effectScale);
    effect->SetPosRotOffset(event.offset, event.rotation, !event.isFollowPointPathRotate);
    // The parent is dropped only after the offset was applied, so an effect that does not follow
    // still starts from the follow point.
    if (!event.isFollow) {
        effect->SetParent({}, false);
    }
    // Comes last because it reads the world position that the steps above produced and changes its
    // height.
    if (event.isOnTheFloor) {
        SetEffectObjOnTheFloor(instance);
    }
    return effect;
}

float VFXManager::GetVFXDataTime(Engine::Handle<Engine::Node> transform)
{
    if (!transform) {
        return kNoTime;
    }
    // Only the first `VFXData` found on the node or below it counts. If its time is not above 0,
    // the warning is logged and the callers keep to their own times.
    if (auto data = transform->GetComponentInChildren<VFXData>(); data && data->lifeTime > 0.0f) {
        return data->lifeTime;
    }
    Debug::LogWarning(
        std::string("光效事件 VFXData is null or lifeTime <= 0 ，采用战编生命周期演出, 请检查 objTransform.name = ") +
        transform->Name());
    return kNoTime;
}

void VFXManager::SetEffectObjOnTheFloor(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return;
    }
    const glm::vec3 position = node->Position();
    // For a node at height 3 the ray starts at 13 and reaches down to -987.
    const Engine::Ray ray{.origin = position + glm::vec3(0.0f, kFloorRayLift, 0.0f), .direction = {0.0f, -1.0f, 0.0f}};
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(ray, hit, kFloorRayLength, VeltDefine::Instance().RastFloorMask)) {
        // Only the height changes, as the ray is vertical: a hit at 1.5 puts the node at 1.52.
        node->SetPosition({hit.point.x, hit.point.y + kAboveFloor, hit.point.z});
    } else {
        // With nothing hit, the floor is taken to be at height 0.
        node->SetPosition({position.x, kAboveFloor, position.z});
    }
}
