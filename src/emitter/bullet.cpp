/*
 * Launches a projectile, moves it through its updates and hands its scene objects back at the end.
 * Init fills in the owners, definition and launch place first, because the scene object, the
 * effect request and the two agents built after them read those fields. DoUpdate turns the real
 * step into the bullet's own step, then runs flight, contacts, collider end and life shake in that
 * order. Effects arrive through callbacks that may run after the bullet is gone, so they hold weak
 * references or plain copies. Ending is only a flag or an age here; DoDestroy does the releasing.
 */
#include "emitter/bullet.h"

#include "actor/base_actor.h"
#include "actor/event/effect_events.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "core/utility/scene_utility.h"
#include "emitter/bullet_collision_agent.h"
#include "emitter/bullet_stage.h"
#include "emitter/bullet_trail_agent.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "emitter/emitter_mouth.h"
#include "emitter/hit_effect_spread.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_controller.h"
#include "presentation/effects/vfx_data.h"
#include "presentation/effects/vfx_manager.h"

#include <cmath>

namespace {

// Turns whole percentages from the definition into factors: 150 becomes 1.5.
constexpr float Percent = 0.01f;
constexpr std::int32_t Unit = 1000;

// The signed angle from `unit` to `direction` about the vertical axis.
VFactor SignedAngle(const VInt3& unit, const VInt3& direction)
{
    const VFactor angle = VInt3::AngleInt(unit, direction);
    // The unsigned angle takes its sign from the vertical part of the cross product. Parallel
    // vectors give 0 there and fall on the negative side, which makes no difference for an angle
    // of 0.
    return VInt3::Cross(unit, direction).y < 1 ? -angle : angle;
}

void Recycle(Engine::Handle<Engine::Node> instance)
{
    if (instance) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(instance);
    }
}

} // namespace

Bullet::Bullet(std::int32_t index) : bullet_index(index) {}

Bullet::~Bullet() = default;

BattleActor* Bullet::CreateActor() const
{
    // The pointer does not keep the actor alive and is null once the actor is gone, so fetch it
    // again for each use instead of storing it.
    return static_cast<BattleActor*>(mCreateActor.lock().get());
}

BattleActor* Bullet::EffectActor() const
{
    return static_cast<BattleActor*>(mEffectActor.lock().get());
}

std::int32_t Bullet::EmitterTime() const
{
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    return emitter != nullptr ? emitter->EmitterTime() : 0;
}

std::int32_t Bullet::MouthIndex() const
{
    const std::shared_ptr<EmitterMouth> mouth = OwnerEmitterMouth();
    return mouth != nullptr ? mouth->MouthID() : -1;
}

// --- launch ---

void Bullet::Init(BattleActor* creator, const std::shared_ptr<Emitter>& emitter,
                  const std::shared_ptr<EmitterMouth>& mouth, std::shared_ptr<DataBullet> definition,
                  const VInt3& launchPosition, const VInt3& direction)
{
    if (creator == nullptr) {
        Debug::LogError("尝试初始化子弹，但是子弹没有Owner!");
    }
    mCreateActor = creator != nullptr ? creator->weak_from_this() : WeakActor();
    mOwnerEmitter = emitter;
    mOwnerEmitterMouth = mouth;
    BattleActor* target = emitter != nullptr ? emitter->GetTarget() : nullptr;
    mEffectActor = target != nullptr ? target->weak_from_this() : WeakActor();
    bullet_data = std::move(definition);

    // shared_from_this needs the bullet to be owned by a shared_ptr already. At this point the
    // owners and the definition are set, but the launch place, scene object and agents are not.
    EventManager::EventArgs created;
    created.push_back(Engine::Value::FromObject(shared_from_this()));
    EventManager::Instance().NotifyEvent(EventDefine::OnBulletCreateEnd, created);

    bullet_over_time = 0;
    position = launchPosition;
    bulletCreatePos = launchPosition;
    forward = direction;
    bulletCreateRot = direction;

    BaseActor* unit = emitter != nullptr ? emitter->InheritWUnit() : nullptr;
    if (emitter != nullptr && emitter->EmitterTableData()->IsBulletFollowSelf() && unit != nullptr &&
        unit->TransformAgent) {
        // Reads bulletCreatePos and bulletCreateRot, so it has to come after both are stored.
        SetFollowFrame(unit);
    }
    bullet_penetration_time = bullet_data->penetration_times;

    // The scene object must exist before the effect is requested, because an effect that arrives
    // while bulletGO is empty is recycled.
    CreateBulletGO();
    CreateBulletEffect();

    // The collision agent builds its shape from bullet_data in its constructor, so the definition
    // has to be in place by now.
    collisionAgent = std::make_unique<BulletCollisionAgent>(this);
    trailAgent = std::make_unique<BulletTrailAgent>(this);

    if (bullet_data->enableShakeOnFire && bullet_data->ShakeOnFire != nullptr && emitter != nullptr) {
        emitter->OnTriggerShake(this, bullet_data->ShakeOnFire.get());
    }
}

// Stores the launch offset and direction relative to the actor's facing, so that DoFixUpdate can
// rebuild the world place from wherever the actor stands and looks later. A bullet launched
// straight along the actor's facing gets VInt3::forward as its local direction.
void Bullet::SetFollowFrame(BaseActor* unit)
{
    const VInt3 facing = unit->Forward();
    const VInt3 frame = VInt3::forward.RotateY(SignedAngle(facing, VInt3::forward));
    localPosition = IntMath::Transform(bulletCreatePos - unit->Position(), frame, VInt3::zero);
    localForward = VInt3::forward.RotateY(SignedAngle(facing, bulletCreateRot));
}

void Bullet::CreateBulletGO()
{
    bulletGO = Engine::Node::Create("bullet");
    bulletGO->SetPosition(position.vec3());
    // A zero vector has no direction to turn to, so the node keeps the rotation it was created
    // with.
    if (forward != VInt3::zero) {
        bulletGO->SetForward(forward.vec3());
    }
    float ground = 0.0f;
    GUtility::RaycastGround(bulletGO->Position(), ground);
    // Kept as a fraction over 100, cut towards zero: a ground height of 1.237 is stored as
    // 123/100.
    bulletCreateFloorHight = VFactor(static_cast<std::int64_t>(ground * 100.0f), 100);
    // With a collider that starts at 200 and lives 500, the life becomes 500 + 200 + 3000 = 3700.
    // The sum uses other fields and not the old life, so repeating it for the next bullet gives
    // the same value.
    if (bullet_data->IsUseVFXDataLifeTime()) {
        // The definition is shared: every later bullet of it sees the new life.
        bullet_data->life_time = WrappingAdd(WrappingAdd(bullet_data->collider_life, bullet_data->start_collider_time),
                                             USE_VFX_FIX_LIFE_TIME);
    }
}

void Bullet::CreateBulletEffect()
{
    if (bullet_data->AssetID() < 1) {
        return;
    }
    // The request can outlive the bullet, so both callbacks hold it weakly. isOld answers whether
    // the effect is still wanted, and the arrival callback tests the same conditions again before
    // it uses the instance.
    const std::weak_ptr<Bullet> weak = weak_from_this();
    auto isOld = [weak] {
        const std::shared_ptr<Bullet> self = weak.lock();
        return self == nullptr || self->Is_EffectDestroy || !self->bulletGO;
    };
    VFXManager::Instance().CreateEffectObj(
        bullet_data->AssetID(),
        [weak](Engine::Handle<Engine::Node> instance, bool tooLate) {
            const std::shared_ptr<Bullet> self = weak.lock();
            if (tooLate || self == nullptr || self->Is_EffectDestroy || !self->bulletGO) {
                Recycle(instance);
                return;
            }
            self->OnBulletEffectArrived(instance);
        },
        isOld);
}

void Bullet::OnBulletEffectArrived(Engine::Handle<Engine::Node> instance)
{
    if (!instance) {
        return;
    }
    DataBullet& data = *bullet_data;
    const Engine::Handle<Engine::Node> effect = VFXManager::Instance().InitEmitterObjData(
        mCreateActor, instance, glm::vec3(0.0f), data.scale.vec3(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {},
        static_cast<float>(data.animator_speed) * Percent, data.play_life, data.IsUseVFXDataLifeTime());
    if (!effect) {
        return;
    }
    // The play life is measured on the bullet's clock, so the time already flown is added: an
    // effect of 1.5 seconds that arrives at 120 ends at 1620. A late effect therefore still gets
    // its full length before IsEffectOver turns true.
    if (data.IsUseVFXDataLifeTime()) {
        if (const Engine::Handle<VFXData> life = instance->GetComponent<VFXData>()) {
            // Another write to the shared definition.
            data.play_life =
                WrappingAdd(bullet_over_time, static_cast<std::int32_t>(life->lifeTime * static_cast<float>(Unit)));
        }
    }
    // Hands back an effect that is already attached before the handle is overwritten; on the first
    // arrival the handle is empty and nothing happens.
    Recycle(bulletEffect);
    bulletEffect = instance;
    bulletEffect->SetParent(bulletGO);
    bulletEffect->SetLocalPosition(glm::vec3(0.0f));
    bulletEffect->SetLocalRotation(Engine::EulerToQuaternion(data.effect_rotation));
    if (data.asset_soundId >= 1) {
        SoundParamData sound = SoundManager::SingleSoundParamData();
        sound.SetAssetID(data.asset_soundId);
        sound.CurrentVolume = static_cast<float>(data.asset_soundVolume) * Percent;
        SoundManager::Instance().PlaySE(sound, bulletEffect);
    }
}

// --- placement ---

void Bullet::SetPosition(const VInt3& value)
{
    position = value;
    if (bulletGO) {
        bulletGO->SetPosition(value.vec3());
    }
}

void Bullet::SetForward(const VInt3& value)
{
    if (value == VInt3::zero) {
        return;
    }
    forward = value;
    // Only the direction counts, so (0,0,500) is stored as (0,0,1000). Init bypasses this and
    // keeps the launch vector's own length.
    forward.NormalizeTo(Unit);
    if (bulletGO) {
        bulletGO->SetForward(forward.vec3());
    }
}

// --- update ---

void Bullet::DoUpdate(float /*seconds*/, std::int32_t ms)
{
    // Hits and follow-ups reached from here can drop the last outside reference.
    const std::shared_ptr<Bullet> keepAlive = weak_from_this().lock();
    // The pause cooldown runs on the real step, also during a pause, and is counted down before
    // contacts so that a pause started in this update keeps its full cooldown until the next one.
    UpdatePauseFrameCD(ms);
    std::int32_t step = ms;
    if (isPausing) {
        // The pause state is read before the resume check: the step that ends a pause is still scaled.
        CheckResumePauseFrame(ms);
        // A rate of 0 freezes clock, flight and contacts. The resume check has to stand before
        // this return, or a frozen bullet would never count its pause to the end.
        if (bullet_data->pauseSpeedRate == 0) {
            return;
        }
        // Whole-number division drops the rest: a step of 16 at rate 50 becomes 8, and at rate 5
        // it becomes 0.
        step = WrappingMul(step, bullet_data->pauseSpeedRate) / 100;
    }
    bullet_over_time = WrappingAdd(bullet_over_time, step);
    if (is_force_over) {
        return;
    }
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    if (emitter != nullptr && emitter->EmitterTableData()->IsBulletFollowSelf()) {
        BaseActor* unit = emitter->InheritWUnit();
        if (unit != nullptr && unit->IsDie()) {
            ForceOver();
        }
    }
    // The bullet moves first, so contacts are tested at its new place. The collider's end is
    // checked after them, so the step that crosses the end still tests contacts once: going from
    // 690 to 706 with an end at 700 can still hit.
    trailAgent->Update(step);
    collisionAgent->CheckCollisionWithAllObjects();
    collisionAgent->CheckIsCollisitionEnd();
    CheckShakeOnLife();
}

void Bullet::DoFixUpdate(float /*fixSeconds*/, std::int32_t /*fixMs*/)
{
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    if (emitter == nullptr || emitter->EmitterTableData() == nullptr ||
        !emitter->EmitterTableData()->IsBulletFollowSelf()) {
        return;
    }
    BaseActor* unit = emitter->InheritWUnit();
    if (unit == nullptr || !unit->TransformAgent) {
        return;
    }
    // Rebuilt from the stored local place each time, so rounding does not add up, and any position
    // set since the last call is overwritten. Without the rotate option the bullet still circles
    // with the actor's turn but keeps its own direction.
    SetPosition(IntMath::Transform(localPosition, unit->Forward(), unit->Position()));
    if (emitter->EmitterTableData()->IsBulletFollowSelfRotate()) {
        SetForward(IntMath::Transform(unit->Forward(), localForward, VInt3::zero));
    }
}

bool Bullet::IsLifeOver() const
{
    // The comparison is strict: with a life of 3000 the bullet is alive at 3000 and over at 3001.
    // IsEffectOver already answers true at exactly its limit.
    return is_force_over || bullet_data->life_time < bullet_over_time;
}

bool Bullet::IsEffectOver() const
{
    return bullet_over_time >= bullet_data->play_life;
}

void Bullet::DoDestroy()
{
    // The effect hangs under bulletGO, so it is handed back before its parent goes to the pool. A
    // second call finds both handles empty and releases nothing twice.
    DestroyEffect();
    if (bulletGO) {
        EmitterPoolManager::Instance().ReturnSceneNodeToPool(bulletGO);
    }
    bulletGO = {};
    mIsDestroy = true;
}

void Bullet::DestroyEffect()
{
    // Also reaches an effect that is still loading: its callbacks see the flag and recycle the
    // instance. Nothing here clears the flag again, so no later effect can attach.
    Is_EffectDestroy = true;
    Recycle(bulletEffect);
    bulletEffect = {};
}

// --- hit pause ---

float Bullet::EffectBaseSpeed() const
{
    // A speed below 1 in the definition means normal speed, so a missing value does not freeze the
    // effect.
    return bullet_data->animator_speed >= 1 ? static_cast<float>(bullet_data->animator_speed) * Percent : 1.0f;
}

void Bullet::SetEffectSpeed(float speed) const
{
    if (bulletEffect) {
        if (const Engine::Handle<EffectDefine> effect = bulletEffect->GetComponent<EffectDefine>()) {
            effect->SetSpeed(speed);
        }
    }
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    // When the definition asks for it, the emitter's own effect gets the same speed value as the
    // bullet's, both on pause and on resume.
    if (!bullet_data->pauseEmitterEffect || emitter == nullptr || !emitter->EmitterEffectObject()) {
        return;
    }
    if (const Engine::Handle<EffectDefine> body = emitter->EmitterEffectObject()->GetComponent<EffectDefine>()) {
        body->SetSpeed(speed);
    }
}

void Bullet::PauseFrame()
{
    if (bullet_data == nullptr || bullet_data->pauseFrameTime == 0 || isPausing || pauseCD > 0) {
        return;
    }
    isPausing = true;
    pausePassTime = 0;
    // The cooldown starts together with the pause, not after it: with a pause of 100 and a
    // cooldown of 300, the next pause is possible 300 after this one began.
    pauseCD = bullet_data->pauseFrameCD;
    // The rate scales the effect's own speed: an animator speed of 150 at rate 20 plays at 0.3.
    SetEffectSpeed(EffectBaseSpeed() * static_cast<float>(bullet_data->pauseSpeedRate) * Percent);
}

void Bullet::UpdatePauseFrameCD(std::int32_t ms)
{
    // The last step may take the value below zero, for example 10 - 16 = -6. It then stays there,
    // and PauseFrame accepts anything that is not above 0.
    if (pauseCD >= 1) {
        pauseCD = WrappingSub(pauseCD, ms);
    }
}

void Bullet::CheckResumePauseFrame(std::int32_t ms)
{
    if (!isPausing) {
        return;
    }
    // A pause ends on the first step that reaches its time: a pause of 50 with steps of 16 counts
    // 16, 32, 48, 64 and ends on the fourth.
    pausePassTime = WrappingAdd(pausePassTime, ms);
    if (pausePassTime >= bullet_data->pauseFrameTime) {
        ResumePauseFrame();
    }
}

void Bullet::ResumePauseFrame()
{
    if (!isPausing) {
        return;
    }
    isPausing = false;
    SetEffectSpeed(EffectBaseSpeed());
}

// --- follow-ups and endings ---

bool Bullet::IsProductOtherEmitterInCD() const
{
    if (produce_emitter_time == -1) {
        return false;
    }
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    const std::int64_t cooldown = emitter != nullptr ? emitter->EmitterTableData()->produce_emitter_cd : 0;
    // The limit itself still counts as cooldown: produced at 1000 with a cooldown of 500, the
    // bullet is blocked at 1500 and free at 1501. A cooldown of 0 still blocks a second emitter at
    // the same time. Without an emitter both the cooldown and the time read 0, so a recorded time
    // stays blocked. The 64-bit sum cannot overflow.
    return static_cast<std::int64_t>(produce_emitter_time) + cooldown >= EmitterTime();
}

void Bullet::RecordProductEmitterCD()
{
    produce_emitter_time = EmitterTime();
}

void Bullet::ForceOver()
{
    if (is_force_over) {
        return;
    }
    // Set before the events go out, so a follow-up that forces the same bullet over again returns
    // at once and the events are not repeated.
    is_force_over = true;
    const std::shared_ptr<Emitter> emitter = OwnerEmitter();
    if (emitter == nullptr) {
        return;
    }
    const std::shared_ptr<Bullet> self = shared_from_this();
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Break_Over, self);
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Collider_Disapear, self);
}

bool Bullet::OnPenetration()
{
    // The count includes the hit that ends the bullet: with 2 left, the first call returns true
    // and the second forces it over.
    bullet_penetration_time = WrappingSub(bullet_penetration_time, 1);
    if (bullet_penetration_time > 0) {
        return true;
    }
    ForceOver();
    return false;
}

void Bullet::playEndEffect()
{
    if (!bulletEffect) {
        return;
    }
    // Both components are fetched before the handle is cleared, because the speed change below
    // still needs the effect after the controller has taken it over. The cleared handle also keeps
    // DestroyEffect from recycling that effect a second time.
    const Engine::Handle<VFXController> controller = bulletEffect->GetComponent<VFXController>();
    const Engine::Handle<EffectDefine> effect = bulletEffect->GetComponent<EffectDefine>();
    if (controller) {
        // The closing section releases the effect itself.
        controller->End();
        bulletEffect = {};
    }
    if (effect && bullet_data->endSnimator_speed > 0) {
        effect->SetSpeed(static_cast<float>(bullet_data->endSnimator_speed) * Percent);
    }
}

void Bullet::PlayHitEffect(glm::vec3 point)
{
    const DataBullet& data = *bullet_data;
    if (data.hurt_asset_id < 1 || !bulletGO) {
        return;
    }
    if (point == glm::vec3(0.0f)) {
        point = bulletGO->Position();
    }
    glm::vec3 offset = data.hurt_asset_offset.vec3();
    if (data.isHurt_asset_offset_random) {
        offset = HitEffectSpread::BetweenPerAxis(data.hurt_asset_offset.vec3(), data.hurt_asset_offsetMax.vec3());
    }
    const glm::vec3 where = point + offset;
    glm::vec3 euler = data.hurt_asset_rotation;
    if (data.isHurt_asset_rotation_random) {
        euler = HitEffectSpread::BetweenPerAxis(data.hurt_asset_rotation, data.hurt_asset_rotationMax);
    }
    const glm::quat rotation = Engine::EulerToQuaternion(euler);
    const float scale = static_cast<float>(data.hurt_asset_scale) * Percent;
    const float speed = static_cast<float>(data.hurt_asset_speed) * Percent;
    const std::int32_t life = data.hurt_show_time;
    const bool ownLife = data.IsHurtShowTimeUseVFXDataLifeTime();
    // The callback gets copies and no reference to the bullet, because a hit often ends the bullet
    // and the effect should still appear. What cancels it is the stage no longer running.
    const WeakActor owner = mCreateActor;
    VFXManager::Instance().CreateEffectObj(
        data.hurt_asset_id,
        [owner, where, rotation, scale, speed, life, ownLife](Engine::Handle<Engine::Node> instance, bool tooLate) {
            if (tooLate || !BulletStage::IsRunning()) {
                Recycle(instance);
                return;
            }
            if (instance) {
                VFXManager::Instance().InitPlayEffectData(owner, instance, where, glm::vec3(scale), rotation, {}, life,
                                                          speed, ownLife);
            }
        },
        [] { return !BulletStage::IsRunning(); });
}

void Bullet::CheckShakeOnLife()
{
    const DataBullet& data = *bullet_data;
    if (!data.enableShakeOnLife || data.ShakeOnLife == nullptr) {
        return;
    }
    // Uses the emitter's time and not the bullet's clock, so a hit pause does not delay the shake.
    // next_shake_time starts at -1, so the first check passes at once.
    const std::int32_t now = EmitterTime();
    if (now < next_shake_time) {
        return;
    }
    const CameraShakeEvent& shake = *data.ShakeOnLife;
    if (shake.cameraShakeExtent > 0) {
        CameraManager::Instance().AddCameraShakeEffectData(
            static_cast<float>(shake.time), static_cast<float>(shake.cameraShakeRate),
            static_cast<float>(shake.cameraShakeExtent), shake.shakeType, shake.isMix);
    }
    // The interval counts from the shake that really happened: with a time of 200 and updates
    // every 16, a shake at 0 is followed by one at 208. It also advances when the extent is 0 and
    // no shake was queued.
    next_shake_time = WrappingAdd(now, shake.time);
}

void Bullet::ReplaceBulletData(std::shared_ptr<DataBullet> definition)
{
    if (definition == nullptr) {
        Debug::LogError("尝试替换子弹的数据，但是目标数据为空！");
        return;
    }
    // Later reads see the new values, while the scene object, the effect and the pass-through
    // count taken at launch stay as they are.
    bullet_data = std::move(definition);
}
