/*
 * Runs one launch point of an emitter, from opening to the end of its last bullet. Init places the
 * mouth and launches at once; each DoUpdate then advances the clock, follows or turns, updates the
 * bullets and launches again when due. The clock emitter_mouth_over_time is shared by the launch
 * schedule and the end of life. The emitter is held weakly, so each step locks it and copes with
 * its absence. A mouth must be owned by a shared_ptr before Init, because launching calls
 * shared_from_this.
 */
#include "emitter/emitter_mouth.h"

#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "emitter/bullet.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/effects/vfx_manager.h"

namespace {

// The signed angle from `unit` to `direction` about the vertical axis.
VFactor SignedAngle(const VInt3& unit, const VInt3& direction)
{
    // The angle itself has no sign; the vertical part of the cross product supplies it. Zero falls
    // on the negative side without harm to the result: equal directions give 0 either way, and for
    // opposite ones -180 and 180 are the same turn.
    const VFactor angle = VInt3::AngleInt(unit, direction);
    return VInt3::Cross(unit, direction).y < 1 ? -angle : angle;
}

} // namespace

EmitterMouth::EmitterMouth(std::int32_t id) : mouth_id(id) {}

EmitterMouth::~EmitterMouth() = default;

void EmitterMouth::Init(const VInt3& at, const VInt3& direction, const std::shared_ptr<Emitter>& owner,
                        BaseActor* /*target*/)
{
    mouthGO = Engine::Node::Create("MouthController");
    emitter = owner;
    is_launch = false;
    frequency_time = 0;
    emitter_mouth_over_time = 0;
    if (owner == nullptr || !owner->GetOwnerSceneNode()) {
        return;
    }
    SetPosition(at);
    SetForward(direction);
    if (owner->EmitterTableData()->IsMouthFollowEmitter()) {
        // Undoes the emitter's facing, so that DoUpdate can apply whatever facing the emitter has
        // by then. The offset is turned back by the emitter's yaw, and the direction is kept as an
        // angle relative to it: a mouth facing the same way as its emitter gets VInt3::forward.
        const VInt3 facing = owner->Forward();
        const VInt3 frame = VInt3::forward.RotateY(SignedAngle(facing, VInt3::forward));
        localPosition = IntMath::Transform(position - owner->Position(), frame, VInt3::zero);
        localForward = VInt3::forward.RotateY(SignedAngle(facing, forward));
    }
    // The clock and the due time are both 0 here, so the first launch is due immediately.
    CheckLauchBullets();
}

void EmitterMouth::SetPosition(const VInt3& value)
{
    position = value;
    if (mouthGO) {
        mouthGO->SetPosition(value.vec3());
    }
}

void EmitterMouth::SetForward(const VInt3& value)
{
    // A zero vector has no direction to normalise, so the last valid one stays. Stored directions
    // are scaled to length 1000, like the field's default.
    if (value == VInt3::zero) {
        return;
    }
    forward = value;
    forward.NormalizeTo(1000);
    if (mouthGO) {
        mouthGO->SetForward(forward.vec3());
    }
}

// --- update ---

void EmitterMouth::DoUpdate(float seconds, std::int32_t ms)
{
    // A launch or a hit can reach back into the emitter and drop this mouth from its list.
    const std::shared_ptr<EmitterMouth> keepAlive = weak_from_this().lock();
    // Advances before the owner is looked up, so the clock also runs for a mouth whose emitter is
    // gone. Such a mouth keeps updating its flying bullets but launches no more.
    emitter_mouth_over_time = WrappingAdd(emitter_mouth_over_time, ms);
    const std::shared_ptr<Emitter> owner = OwnerEmitter();
    if (owner == nullptr) {
        UpdateBullets(seconds, ms);
        return;
    }
    const DataEmitter& definition = *owner->EmitterTableData();
    if (definition.IsMouthFollowEmitter()) {
        SetPosition(IntMath::Transform(localPosition, owner->Forward(), owner->Position()));
        // A self-turning mouth takes its position from the emitter but not its direction, which
        // would otherwise overwrite the turn accumulated below.
        if (definition.mouthSelfRotateSpeed == 0) {
            SetForward(IntMath::Transform(owner->Forward(), localForward, VInt3::zero));
        }
    }
    if (definition.mouthSelfRotateSpeed != 0) {
        // The speed is in degrees per second and the step in whole degrees: speed 50 over 40 ms
        // gives 50 * 100 * 40 / 100000 = 2.
        const std::int32_t degrees =
            IntMath::Divide(WrappingMul(WrappingMul(definition.mouthSelfRotateSpeed, 100), ms), 100000);
        SetForward(forward.RotateY(degrees));
    }
    // Bullets run before the launch, so a new bullet is not advanced in the update that created
    // it. It also means the break test below sees a break caused by one of their hits.
    UpdateBullets(seconds, ms);
    if (!owner->IsEmitterBreak() && !IsLiftOver()) {
        CheckLauchBullets();
    }
}

void EmitterMouth::UpdateBullets(float seconds, std::int32_t ms)
{
    // By index, last to first: a bullet's hits can start emitters and so reach back into this list.
    for (std::size_t i = bullet_list.size(); i-- > 0;) {
        // If the list shrinks from 3 entries to 1 while index 2 runs, index 1 is skipped here and
        // index 0 is still updated.
        if (i >= bullet_list.size()) {
            continue;
        }
        const std::shared_ptr<Bullet> bullet = bullet_list[i];
        bullet->DoUpdate(seconds, ms);
        if (bullet->IsLifeOver()) {
            bullet->DoDestroy();
            if (i < bullet_list.size() && bullet_list[i] == bullet) {
                bullet_list.erase(bullet_list.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                std::erase(bullet_list, bullet);
            }
        } else if (bullet->IsEffectOver()) {
            // The bullet itself stays in the list until its life is over; its effect alone ends
            // early.
            bullet->DestroyEffect();
        }
    }
}

void EmitterMouth::DoFixUpdate(float fixSeconds, std::int32_t fixMs)
{
    for (std::size_t i = bullet_list.size(); i-- > 0;) {
        if (i < bullet_list.size()) {
            const std::shared_ptr<Bullet> bullet = bullet_list[i];
            bullet->DoFixUpdate(fixSeconds, fixMs);
        }
    }
}

void EmitterMouth::DoDestroy()
{
    // Emptied before the walk, so a bullet's end that reaches back finds no list to change under
    // the loop.
    const std::vector<std::shared_ptr<Bullet>> bullets = std::move(bullet_list);
    bullet_list.clear();
    for (const std::shared_ptr<Bullet>& bullet : bullets) {
        bullet->DoDestroy();
    }
    if (mouthGO) {
        EmitterPoolManager::Instance().ReturnSceneNodeToPool(mouthGO);
    }
    // Clearing the handle keeps a second call from returning the node twice, and tells a pending
    // launch effect that the mouth has closed.
    mouthGO = {};
}

bool EmitterMouth::IsLiftOver() const
{
    const std::shared_ptr<Emitter> owner = OwnerEmitter();
    // CheckLauchBullets does not test the life, so the launch from Init happens even with a life
    // of 0.
    return owner == nullptr || emitter_mouth_over_time >= owner->EmitterTableData()->mouth_life;
}

bool EmitterMouth::IsOver() const
{
    const std::shared_ptr<Emitter> owner = OwnerEmitter();
    // A mouth between two launches has no bullets but is not over, hence both conditions.
    const bool launching = owner != nullptr && !owner->IsEmitterBreak() && !IsLiftOver();
    return !launching && bullet_list.empty();
}

// --- launching ---

void EmitterMouth::CheckLauchBullets()
{
    const std::shared_ptr<Emitter> owner = OwnerEmitter();
    if (owner == nullptr) {
        return;
    }
    const DataEmitter& definition = *owner->EmitterTableData();
    // A frequency below 1 means a single launch.
    if (definition.mouth_frequency < 1 && is_launch) {
        return;
    }
    // At most one bullet per call. With a frequency of 100 and updates of 60 ms, launches fall at
    // 0, 120 and 240.
    if (emitter_mouth_over_time < frequency_time) {
        return;
    }
    is_launch = true;
    // Counted from the launching update, not from the due time: a late launch delays the ones after it.
    frequency_time = WrappingAdd(emitter_mouth_over_time, definition.mouth_frequency);
    if (!mouthGO) {
        return;
    }
    CreateLauchEffect(mouthGO->Position(), mouthGO->Rotation());
    if (definition.mouth_launch_soundId > 0) {
        SoundParamData sound = SoundManager::SingleSoundParamData();
        sound.SetAssetID(definition.mouth_launch_soundId);
        sound.CurrentVolume = static_cast<float>(definition.mouth_launch_soundVolume) / 100.0f;
        SoundManager::Instance().PlaySE(sound, mouthGO);
    }
    auto bullet = std::make_shared<Bullet>(MouthBulletIndex());
    bullet->Init(owner->GetOwnerActor(), owner, shared_from_this(), definition.data_bullet, position, forward);
    bullet_list.push_back(std::move(bullet));
}

void EmitterMouth::CreateLauchEffect(const glm::vec3& at, const glm::quat& worldRotation)
{
    const std::shared_ptr<Emitter> owner = OwnerEmitter();
    if (owner == nullptr) {
        return;
    }
    const DataEmitter& definition = *owner->EmitterTableData();
    if (definition.mouth_launch_asset_id < 1) {
        return;
    }
    // The definition's rotation replaces the mouth's rather than adding to it; a zero vector keeps
    // the mouth's.
    glm::quat rotation = worldRotation;
    const VInt3& turn = definition.mouth_launch_effect_rotation;
    if (turn != VInt3::zero) {
        // Written in hundredths of a degree and read ×10 like every file vector, so the record holds thousandths.
        rotation = Engine::EulerToQuaternion(turn.vec3());
    }
    const std::int32_t life = definition.mouth_launch_time;
    const bool ownLife = definition.IsLaunchTimeUseVFXData();
    const float speed =
        definition.mouth_launch_effect_speed > 0 ? static_cast<float>(definition.mouth_launch_effect_speed) : 0.0f;
    BattleActor* ownerActor = owner->GetOwnerActor();
    const WeakActor effectOwner = ownerActor != nullptr ? ownerActor->weak_from_this() : WeakActor();
    // The callback may run after the mouth has closed, so it holds the mouth and the owner weakly.
    // Position and rotation are copied, which keeps the effect at the launch point even if the
    // mouth has moved on.
    const std::weak_ptr<EmitterMouth> weak = weak_from_this();
    VFXManager::Instance().CreateEffectObj(
        definition.mouth_launch_asset_id, life,
        [weak, effectOwner, at, rotation, life, speed, ownLife](Engine::Handle<Engine::Node> instance, bool) {
            const std::shared_ptr<EmitterMouth> self = weak.lock();
            if (self == nullptr || !self->mouthGO) {
                // With the mouth closed nothing here would play or keep the instance, so it is
                // handed back.
                if (instance) {
                    Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(instance);
                }
                return;
            }
            if (instance) {
                VFXManager::Instance().InitPlayEffectData(effectOwner, instance, at, glm::vec3(1.0f), rotation, {},
                                                          life, speed, ownLife);
            }
        },
        {});
}
