/*
 * Finds what a bullet touches and decides what each contact does to the target and to the bullet.
 * Each update tests the shape against the body parts of the stage's actors, after filters for
 * life, group and cooldown; a contact that the definition's result lets through is registered with
 * the emitter, triggers follow-ups and may then end the bullet. Ground and block contacts skip the
 * hit record and go straight to the result. Ending always goes through the bullet's force-over
 * flag, which the actor tests check again before each hit.
 */
#include "emitter/bullet_collision_agent.h"

#include "actor/base_actor.h"
#include "actor/motion/body_part_agent.h"
#include "actor/motion/hurt_define.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/battle_utils.h"
#include "battle/stage_base.h"
#include "core/math/wrapping.h"
#include "emitter/bullet.h"
#include "emitter/bullet_stage.h"
#include "emitter/collision/collision_shape.h"
#include "emitter/emitter.h"
#include "emitter/hit_info.h"

namespace {

using HitResultType = DataBullet::HitResultType;
using ProduceOtherType = DataEmitter::ProduceOtherType;

constexpr std::int32_t HundredthsToThousandths = 10;

std::int32_t Fixed(std::int32_t hundredths)
{
    // Brings definition sizes to the scale of the bullet's positions: 150 becomes 1500.
    return WrappingMul(hundredths, HundredthsToThousandths);
}

} // namespace

// The bullet owns this agent and so outlives it, which makes the plain back pointer sufficient.
// Its definition must be set before construction.
BulletCollisionAgent::BulletCollisionAgent(Bullet* owner) : bullet(owner)
{
    CreateCollisionBox();
}

BulletCollisionAgent::~BulletCollisionAgent() = default;

const DataBullet& BulletCollisionAgent::Data() const
{
    // Looked up on every call, so a replaced definition takes effect at the next read. Do not keep
    // the reference across a replacement, since the old definition may be freed by it.
    return *bullet->BulletData();
}

void BulletCollisionAgent::CreateCollisionBox()
{
    const DataBullet& data = Data();
    // The offsets are passed on as they are; only the sizes go through Fixed.
    const VInt3& centre = data.collider_offset;
    switch (data.collider_range_type) {
    case DataBullet::RangeType::Circle:
        bulletShape =
            std::make_unique<CollisionSphere>(bullet, centre.x, centre.y, centre.z, Fixed(data.collider_range_param1));
        break;
    case DataBullet::RangeType::Rect:
        bulletShape =
            std::make_unique<CollisionBox>(bullet, Fixed(data.collider_range_param1), Fixed(data.collider_range_param2),
                                           Fixed(data.collider_range_param3), centre.x, centre.y, centre.z);
        break;
    default:
        // Another range type gives no collider: the bullet never hits an actor.
        bulletShape.reset();
        break;
    }
}

// --- contacts with actors ---

void BulletCollisionAgent::CheckCollisionWithAllObjects()
{
    if (bullet->BulletOverTime() < Data().start_collider_time || mIsColliderOver) {
        return;
    }
    StageBase* stage = BulletStage::Current();
    if (stage == nullptr) {
        return;
    }
    // By index: hits start follow-up emitters, which may add to what the stage lists.
    const ActorList& objects = stage->GetAllObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Stage objects that are not battle actors become null here and are turned away by
        // HitTrigger.
        HitTrigger(dynamic_cast<BattleActor*>(objects[i]));
    }
}

void BulletCollisionAgent::HitTrigger(BattleActor* actor)
{
    // Checked for each actor, because a hit on an earlier one in the same pass may have ended the
    // bullet.
    if (bulletShape == nullptr || actor == nullptr || bullet->IsForceOver()) {
        return;
    }
    if ((actor->IsDie() && !Data().IsCanAttackCropse()) || !actor->IsValid() || actor->IsDestroy) {
        return;
    }
    // The cooldown is asked once per actor, before its parts are walked, so the contact recorded
    // for the first part does not block the others.
    if (!CheckGroupCanHit(actor) || IsBulletInCD(actor)) {
        return;
    }
    const std::shared_ptr<BodyPartAgent> body = actor->AgentBodyPart;
    if (body == nullptr) {
        return;
    }
    const std::vector<Engine::Handle<HurtDefine>>& parts = body->HurtDefineList();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Engine::Handle<HurtDefine> part = parts[i];
        if (!part || !part->valid || !bulletShape->Intersects(part->hurtShape.get())) {
            continue;
        }
        // The contact counts for the cooldown even when the hit result refuses it.
        RecordBulletCD(actor);
        if (!OnHitActorOrBuidingBefore(actor)) {
            continue;
        }
        // Catches a bullet that ended on an earlier part of the same actor: with one pass-through
        // left, the first touching part is hit and the second stops here.
        if (bullet->IsForceOver()) {
            return;
        }
        HitInfo hit(actor, bullet->EmitterTime(), part->GetHurtDefineId(), part->GetHurtDefineIndex());
        hit.rotation = bullet->Forward();
        hit.bullet = bullet->shared_from_this();
        hit.hitPosition = bulletShape->worldPos;
        // The hit is registered before the follow-ups and before the result that may end the
        // bullet, so the last hit of a bullet still counts.
        AddCurHitTarget(hit);
        if (const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter()) {
            emitter->OnProductOtherEmitterEvent(ProduceOtherType::Bullet_Hit, hit.bullet);
        }
        OnHitActorOrBuidingAfter(actor);
        // The calls above can lead to the shape being dropped, and the next part would be tested
        // against nothing.
        if (bulletShape == nullptr) {
            return;
        }
    }
}

bool BulletCollisionAgent::CheckGroupCanHit(BattleActor* actor) const
{
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    BattleActor* owner = emitter != nullptr ? emitter->GetOwnerActor() : nullptr;
    const std::shared_ptr<BattleSkill> skill = emitter != nullptr ? emitter->GetSkill() : nullptr;
    if (skill != nullptr) {
        // A skill's own target type decides who can be hit; without a skill it is everyone outside
        // the owner's group.
        return BattleUtils::IsConditionGroup(owner, actor, skill->SkillTargetType());
    }
    return !BattleUtils::IsSameGroup(owner, actor);
}

bool BulletCollisionAgent::IsBulletInCD(BattleActor* actor) const
{
    std::int64_t last = -1;
    if (Data().IsCommonAttackCD()) {
        // -1 means no contact yet. In common mode one time serves all actors, otherwise each actor
        // has its own entry.
        if (hitTime == -1) {
            return false;
        }
        last = hitTime;
    } else {
        const auto found = all_hit_list.find(actor->UniqueId);
        if (found == all_hit_list.end()) {
            return false;
        }
        last = found->second;
    }
    // All parts of one actor, and in common mode all actors, may be hit in the update that recorded the contact.
    const std::int64_t now = bullet->EmitterTime();
    // With a cooldown of 300 and a contact at 1000, the actor can be hit at 1000, is refused from
    // 1001 to 1299 and can be hit again at 1300. The sum is 64-bit, so a large cooldown does not
    // wrap.
    return last != now && now < last + Data().attack_cd;
}

void BulletCollisionAgent::RecordBulletCD(BattleActor* actor)
{
    const std::int32_t now = bullet->EmitterTime();
    if (Data().IsCommonAttackCD()) {
        hitTime = now;
    } else {
        all_hit_list[actor->UniqueId] = now;
    }
}

bool BulletCollisionAgent::IsFriend(BattleActor* actor) const
{
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    BattleActor* owner = emitter != nullptr ? emitter->GetOwnerActor() : nullptr;
    // Without an owner nobody is a friend, so the enemy result applies.
    return owner != nullptr && actor->TeamId == owner->TeamId;
}

bool BulletCollisionAgent::OnHitActorOrBuidingBefore(BattleActor* actor)
{
    const DataBullet& data = Data();
    // Ignore and Disappear both refuse the hit, but only Disappear also ends the bullet. The other
    // results go on to a registered hit.
    switch (IsFriend(actor) ? data.hitFriendActorResult : data.hitEnemyActorResult) {
    case HitResultType::Ignore:
        return false;
    case HitResultType::Disappear:
        bullet->ForceOver();
        return false;
    default:
        return true;
    }
}

void BulletCollisionAgent::OnHitActorOrBuidingAfter(BattleActor* actor)
{
    const DataBullet& data = Data();
    if ((IsFriend(actor) ? data.hitFriendActorResult : data.hitEnemyActorResult) == HitResultType::HurtDisappear) {
        bullet->ForceOver();
    }
    const auto penetrates = [](HitResultType result) { return result == HitResultType::HurtPenetrate; };
    // One HurtPenetrate among the four results is enough, whichever side was hit. This runs per
    // touched part, so touching two parts of one actor spends two pass-throughs.
    if (penetrates(data.hitEnemyBuildingResult) || penetrates(data.hitEnemyActorResult) ||
        penetrates(data.hitFriendActorResult) || penetrates(data.hitFriendBuildingResult)) {
        Penetrate();
    }
}

void BulletCollisionAgent::Penetrate()
{
    bullet->SetBulletPenetrationTime(WrappingSub(bullet->BulletPenetrationTime(), 1));
    // A count of 2 goes to 1 and the bullet flies on; 1 goes to 0 and ends it. A bullet that
    // starts at 0 ends on its first contact.
    if (bullet->BulletPenetrationTime() <= 0) {
        bullet->ForceOver();
    }
}

bool BulletCollisionAgent::AddCurHitTarget(const HitInfo& hit)
{
    const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter();
    BattleActor* owner = emitter != nullptr ? emitter->GetOwnerActor() : nullptr;
    if (owner == nullptr) {
        return false;
    }
    return emitter->AddHitTarget(hit, owner);
}

// --- the collider's end ---

void BulletCollisionAgent::CheckIsCollisitionEnd()
{
    const DataBullet& data = Data();
    // Added in 64 bits, so a very large collider life does not wrap round and end the collider at
    // once.
    if (mIsColliderOver || static_cast<std::int64_t>(bullet->BulletOverTime()) <
                               static_cast<std::int64_t>(data.start_collider_time) + data.collider_life) {
        return;
    }
    // The flag and the empty shape come before the events, so follow-ups already find the collider
    // gone and this block runs once per bullet. The closing effect plays even without an emitter.
    mIsColliderOver = true;
    bulletShape.reset();
    if (const std::shared_ptr<Emitter> emitter = bullet->OwnerEmitter()) {
        const std::shared_ptr<Bullet> self = bullet->shared_from_this();
        emitter->OnProductOtherEmitterEvent(ProduceOtherType::Buller_Collider_End, self);
        emitter->OnProductOtherEmitterEvent(ProduceOtherType::Bullet_Collider_Disapear, self);
    }
    bullet->playEndEffect();
}

void BulletCollisionAgent::DestroyAllCollision()
{
    // Leaves mIsColliderOver alone, so the end events and the closing effect still come at their
    // normal time.
    bulletShape.reset();
}

// --- ground and map blocks ---

void BulletCollisionAgent::OnTerrain(HitResultType result)
{
    // The three disappearing results act alike here, since terrain takes no hit.
    switch (result) {
    case HitResultType::HurtDisappear:
    case HitResultType::ExporeDisappear:
    case HitResultType::Disappear:
        bullet->ForceOver();
        break;
    case HitResultType::HurtPenetrate:
        Penetrate();
        break;
    default:
        break;
    }
}

void BulletCollisionAgent::OnHitGround()
{
    const HitResultType result = Data().hitGroundResult;
    // Only Ignore stays without a hit effect, so a bullet that disappears on the ground still
    // shows one. Blocks work differently: there Disappear is the silent result and Ignore shows
    // the effect.
    if (result != HitResultType::Ignore) {
        bullet->PlayHitEffect(bullet->Position().vec3());
    }
    OnTerrain(result);
}

void BulletCollisionAgent::OnHitSuperBlock()
{
    const HitResultType result = Data().hitSuperBlockResult;
    if (result != HitResultType::Disappear) {
        bullet->PlayHitEffect(bullet->Position().vec3());
    }
    OnTerrain(result);
}

bool BulletCollisionAgent::OnHitTerrainBefore(bool& ignore)
{
    // Tells the two false answers apart: true means the bullet passes as if there were no ground,
    // false with a false return means it was forced over.
    ignore = false;
    switch (Data().hitGroundResult) {
    case HitResultType::Ignore:
        ignore = true;
        return false;
    case HitResultType::Disappear:
        bullet->ForceOver();
        return false;
    default:
        return true;
    }
}
