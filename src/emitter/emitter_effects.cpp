// The presentation of an emitter: its body effect, ground warnings and hit effects. Floats only; nothing here feeds
// back into the logic, and every draw comes from the presentation random source.

#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "emitter/emitter.h"
#include "emitter/hit_effect_spread.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/effects/vfx_manager.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

// Definition records hold scales, speeds and volumes as whole percents, so 150 becomes a factor of
// 1.5.
constexpr float Percent = 0.01f;

// Turns a direction of any length into a left-handed look rotation with +Y as up.
glm::quat LookAlong(const glm::vec3& direction)
{
    // Normalising a zero vector would divide by zero, so a direction that was left empty gives the
    // identity rotation.
    if (glm::length(direction) < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A late effect whose emitter or target is gone goes back to the pool unseen.
void Discard(Engine::Handle<Engine::Node> instance)
{
    // Callbacks call this before they test the instance, so an empty handle has to be accepted
    // here.
    if (instance) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(instance);
    }
}

} // namespace

// Requests up to two independent effects, one on the HUD and one on the emitter's own node. Both
// are finished in callbacks, so the handles they fill stay empty until the effect arrives.
void Emitter::CreateBodyEffect()
{
    const DataEmitter& definition = *mDefinition;
    if (definition.UIEffectId >= 1) {
        // The callback holds the emitter weakly, so a pending effect does not keep it alive after
        // its other holders let go.
        const std::weak_ptr<Emitter> weakForHud = weak_from_this();
        VFXManager::Instance().CreateEffectObj(
            definition.UIEffectId,
            [weakForHud](Engine::Handle<Engine::Node> instance, bool) {
                const std::shared_ptr<Emitter> self = weakForHud.lock();
                // The HUD is looked up on arrival rather than at the request, and each step
                // tolerates a missing predecessor, ending in an empty layer.
                const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
                const std::shared_ptr<UIMainBattleHandler> hud = stage ? stage->BattleUI() : nullptr;
                const Engine::Handle<UIEmissviePanel> layer =
                    hud ? hud->EmissviePanel() : Engine::Handle<UIEmissviePanel>();
                // The null test must come first because the other tests read members through self.
                if (self == nullptr || !self->emitterGO || self->IsDestroy() || !layer) {
                    Discard(instance);
                    return;
                }
                if (!instance) {
                    return;
                }
                // Read again through self, since the outer reference to the definition may no
                // longer be valid when the callback runs.
                const DataEmitter& d = *self->mDefinition;
                VFXManager::Instance().InitEmitterObjData(self->mOwner, instance, d.UIEffectOffset,
                                                          glm::vec3(static_cast<float>(d.UIEffectScale) * Percent),
                                                          LookAlong(d.UIEffectRotation), layer->Owner(),
                                                          static_cast<float>(d.UIEffectSpeed) * Percent, 0, false);
                // Kept so that the emitter's end takes it off the HUD with the body effect.
                self->EmitterUIEffectObject = instance;
            },
            {});
    }
    // An id of 0 or below means no body effect; the HUD effect above does not depend on it.
    if (definition.asset_id <= 0) {
        return;
    }
    const std::weak_ptr<Emitter> weak = weak_from_this();
    VFXManager::Instance().CreateEffectObj(
        definition.asset_id,
        [weak](Engine::Handle<Engine::Node> instance, bool) {
            const std::shared_ptr<Emitter> self = weak.lock();
            if (self == nullptr || !self->emitterGO || self->IsDestroy()) {
                Discard(instance);
                return;
            }
            if (!instance) {
                return;
            }
            const DataEmitter& d = *self->mDefinition;
            const float scale = static_cast<float>(d.asset_scale) * Percent;
            VFXManager::Instance().InitEmitterObjData(self->mOwner, instance, self->emitterStartPosition.vec3(),
                                                      glm::vec3(scale), LookAlong(self->emitterStartRotation.vec3()),
                                                      {}, static_cast<float>(d.asset_effect_speed) * Percent, 0, false);
            // Written in hundredths of a degree and read x10, so the record is in thousandths of a degree.
            instance->SetEulerAngles(instance->EulerAngles() + d.asset_effect_rotation.vec3());
            // The parent is set before the local position, so the offset is measured in the
            // emitter node's frame and the effect moves with the emitter.
            instance->SetParent(self->emitterGO);
            instance->SetLocalPosition(d.asset_effect_offset.vec3());
            self->emitter_effectObject = instance;
        },
        {});
}

// Requires the definition to have a bullet record. The warning and rotation are captured by value
// because the caller's references may be gone when the effect arrives.
void Emitter::ShowWarning(const EmitterWarning& warning, const glm::quat& rotation)
{
    const DataBullet& bullet = *mDefinition->data_bullet;
    const std::int32_t life = mDefinition->warning_time;
    const std::weak_ptr<Emitter> weak = weak_from_this();
    VFXManager::Instance().CreateEffectObj(
        bullet.warning_asset_id, life,
        [weak, warning, rotation, life](Engine::Handle<Engine::Node> instance, bool) {
            const std::shared_ptr<Emitter> self = weak.lock();
            if (self == nullptr || !self->emitterGO) {
                Discard(instance);
                return;
            }
            if (!instance) {
                return;
            }
            const DataBullet& b = *self->mDefinition->data_bullet;
            // Percent in the file, thousandths in the record: 100 is a scale of 1.
            const glm::vec3 scale = b.warning_scale.vec3();
            const float speed = b.warning_speed > 0 ? static_cast<float>(b.warning_speed) : 0.0f;
            VFXManager::Instance().InitPlayEffectData(self->mOwner, instance, warning.position, scale, rotation, {},
                                                      life, speed, false);
        },
        {});
}

// Position and rotation are fixed when the hit is shown, random draws included; the callback only
// applies them. An actor without a scene node gets no effect.
void Emitter::ShowBehitEffect(BattleActor* actor, std::int32_t assetId)
{
    if (actor == nullptr || !actor->TransformAgent) {
        return;
    }
    const DataBullet& bullet = *mDefinition->data_bullet;
    // A show time of 0 or below also silences the hit sound, which is played from the callback.
    if (bullet.hurt_show_time <= 0) {
        return;
    }
    const glm::vec3 low = bullet.hurt_asset_offset.vec3();
    const glm::vec3 high = bullet.hurt_asset_offsetMax.vec3();
    // Without the random flag the low end is used as it stands and the maximum is ignored.
    glm::vec3 offset = low;
    if (bullet.isHurt_asset_offset_random) {
        offset = HitEffectSpread::BetweenPerAxis(low, high);
    }
    const glm::vec3 where = actor->TransformAgent->Position() + offset;
    glm::vec3 minRotation = bullet.hurt_asset_rotation;
    glm::vec3 maxRotation = bullet.hurt_asset_rotationMax;
    // The owner's angles are added to both ends, which turns the range without widening it: a yaw
    // of 10 to 30 with the owner at 90 becomes 100 to 120.
    if (bullet.isHurt_asset_rotation_attacker && OwnerGO) {
        minRotation += OwnerGO->LocalEulerAngles();
        maxRotation += OwnerGO->LocalEulerAngles();
    }
    glm::vec3 euler = minRotation;
    if (bullet.isHurt_asset_rotation_random) {
        euler = HitEffectSpread::BetweenPerAxis(minRotation, maxRotation);
    }
    // The callback captures the target and the bullet record, not the emitter, so a hit effect
    // still appears when the emitter has ended meanwhile. The shared pointer keeps the record
    // alive until then.
    const WeakActor target = actor->weak_from_this();
    const std::shared_ptr<DataBullet> definition = mDefinition->data_bullet;
    VFXManager::Instance().CreateEffectObj(
        assetId, bullet.hurt_show_time,
        [target, definition, where, euler](Engine::Handle<Engine::Node> instance, bool) {
            const std::shared_ptr<BaseActor> hit = target.lock();
            if (hit == nullptr || hit->IsDestroy || !hit->TransformAgent) {
                Discard(instance);
                return;
            }
            if (!instance) {
                return;
            }
            const DataBullet& b = *definition;
            // A speed of 0 or below is passed as 0; 150 is passed as 1.5.
            const float speed = b.hurt_asset_speed > 0 ? static_cast<float>(b.hurt_asset_speed) * Percent : 0.0f;
            const glm::quat rotation = Engine::EulerToQuaternion(euler);
            // The target's node is handed over only when the effect should follow it; otherwise
            // the handle is empty and the effect is placed by the position computed at the hit.
            VFXManager::Instance().InitPlayEffectData(
                hit, instance, where, glm::vec3(static_cast<float>(b.hurt_asset_scale) * Percent), rotation,
                b.is_hurt_asset_follow ? hit->TransformAgent : Engine::Handle<Engine::Node>(), b.hurt_show_time, speed,
                b.IsHurtShowTimeUseVFXDataLifeTime());
            // Ids below 1 mean no sound. Playing it here ties the sound to an effect that really
            // arrived.
            if (b.hurt_asset_soundId >= 1) {
                SoundParamData sound = SoundManager::SingleSoundParamData();
                sound.SetAssetID(b.hurt_asset_soundId);
                sound.CurrentVolume = static_cast<float>(b.hurt_asset_soundVolume) * Percent;
                SoundManager::Instance().PlaySE(sound, instance);
            }
        },
        {});
}
