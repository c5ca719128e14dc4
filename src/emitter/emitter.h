#pragma once

#include "actor/actor_types.h"
#include "core/global/singleton.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"
#include "emitter/data_emitter.h"
#include "emitter/hit_info.h"
#include "engine/base/handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Node;
}

class AttackEvent;
class BaseActor;
class BattleActor;
class BattleSkill;
class Bullet;
class CameraShakeEvent;
class EmitterMouth;

/// A laid-out mouth that has not opened yet: its place and direction in the emitter's frame and its opening time.
struct CacheMouth {
    VInt3 position;
    VInt3 forward;
    std::int32_t trigger_time = 0;
};

/// A ground warning that has not shown yet: world position (units) and the emitter time at which it shows.
struct EmitterWarning {
    glm::vec3 position{0.0f};
    float trigger_time = 0.0f;
};

/// One live emitter: placed against its owner, its target, a bullet or a map stand point, it lays out its mouths,
/// opens each when its time comes, may drift and turn, collects the hits its bullets offer and resolves them at the
/// end of each update, and is over when its mouths are done. Shared: the manager, follow-ups and bullets hold it,
/// and it can end inside its own update. Actors are held weakly.
class Emitter : public std::enable_shared_from_this<Emitter> {
public:
    static constexpr std::int32_t State_ReadyDestroy = 1;
    static constexpr std::int32_t State_Destroy = 2;

    /// Draws the fixed random offset of every direction the emitter takes (three draws when the definition asks).
    Emitter(std::int32_t emitterId, std::shared_ptr<DataEmitter> definition);
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    /// Places the emitter, creates its scene objects and starts it, so that mouths due at once open here. Without an
    /// owner with a scene object the emitter stays unplaced and ends at its first update.
    void Init(std::shared_ptr<BattleSkill> skill, std::int32_t comboIndex, BattleActor* owner,
              Engine::Handle<Engine::Node> ownerObject, BattleActor* target, Engine::Handle<Engine::Node> targetObject,
              std::shared_ptr<const AttackEvent> attackEvent, std::int32_t statusLevel,
              std::shared_ptr<Bullet> inheritBullet);

    /// One logic update of `ms` milliseconds.
    void DoUpdate(float seconds, std::int32_t ms);
    void DoFixUpdate(float fixSeconds, std::int32_t fixMs);
    /// Ends the emitter and its open mouths; nothing the second time.
    void DoDestroy();
    /// Broken: no open mouth; otherwise no open mouth and none laid out.
    bool IsOver() const;

    /// Starts the follow-up emitter when `type` is the definition's produce event, at most once per cooldown for
    /// one bullet.
    void OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType type, const std::shared_ptr<Bullet>& inheritBullet);
    /// The fire shake of a launching bullet, at most once per emitter time.
    void OnTriggerShake(Bullet* bullet, const CameraShakeEvent* shake);

    /// Offers one touch of a bullet; true when admitted into this update's hits (or merged with an admitted one).
    bool AddHitTarget(const HitInfo& hit, BattleActor* attacker);
    /// Keeps one record per actor and bullet in this update, preferring a body-part hit.
    void CheckAndAddToCurFrameHitListByOnlyHitSinglePart(const HitInfo& hit);
    /// Resolves this update's hits (effects, hit pauses, damage, reactions) and forgets them.
    void LogicDamage();
    void ShowBehitEffects();
    void ShowUIBehitEffect(BattleActor* actor, std::int32_t assetId);
    void ShowBehitEffect(BattleActor* actor, std::int32_t assetId);

    /// The open mouth with that id, or none.
    std::shared_ptr<EmitterMouth> GetMouth(std::int32_t mouthId) const;
    /// The random offset, grown with distance when the emitter has a spread radius.
    VInt3 GetOffset(std::int32_t distance) const;

    /// The next mouth id: -1, -2, ...
    std::int32_t ClientMouthId() { return --client_mouth_Id; }

    const VInt3& Position() const { return position; }

    /// Stores the position and moves the scene object with it.
    void SetPosition(const VInt3& value);

    const VInt3& Forward() const { return forward; }

    /// Stores normalise(normalise(value) + offset) and turns the scene object; a zero vector changes nothing.
    void SetForward(const VInt3& value);

    /// The mouths of the definition's layout, opening from the current emitter time. A Random layout draws its areas,
    /// headings, distances and angles here; lists too short for the time entries lay out what they allow.
    std::vector<CacheMouth> LayoutMouths();

    /// Where a laid-out mouth opens now: its world position and direction from the emitter's current placement.
    void MouthWorldPlacement(const CacheMouth& mouth, VInt3& worldPosition, VInt3& worldForward) const;

    const std::shared_ptr<DataEmitter>& EmitterTableData() const { return mDefinition; }

    Engine::Handle<Engine::Node> EmitterGO() const { return emitterGO; }

    /// The body effect once it has arrived, or none.
    Engine::Handle<Engine::Node> EmitterEffectObject() const { return emitter_effectObject; }

    std::int32_t StatusLevel() const { return mStatusLevel; }

    bool IsEmitterBreak() const { return (state & State_ReadyDestroy) != 0; }

    void SetIsEmitterBreak(bool value) { SetState(State_ReadyDestroy, value); }

    bool IsDestroy() const { return (state & State_Destroy) != 0; }

    const std::shared_ptr<const AttackEvent>& AttackEventData() const { return attack_event_data; }

    std::int32_t EmitterID() const { return emitter_id; }

    std::int32_t EmitterTime() const { return emitterOverMillisTime; }

    const std::shared_ptr<BattleSkill>& GetSkill() const { return mSkill; }

    std::int32_t GetComboIndex() const { return combo_index; }

    BattleActor* GetOwnerActor() const;

    Engine::Handle<Engine::Node> GetOwnerSceneNode() const { return OwnerGO; }

    BattleActor* GetTarget() const;

    Engine::Handle<Engine::Node> GetTargetGo() const { return TargetActorGO; }

    /// The actor the emitter was placed against (owner or target), or none.
    BattleActor* InheritWUnit() const;

    const std::shared_ptr<Bullet>& InheritBullet() const { return m_inheritBullet; }

    const VInt3& EmitterStartPosition() const { return emitterStartPosition; }

    const VInt3& EmitterStartRotation() const { return emitterStartRotation; }

    const std::vector<CacheMouth>& CacheMouths() const { return mouth_cache_list; }

    /// The open mouths, in opening order.
    const std::vector<std::shared_ptr<EmitterMouth>>& OpenMouths() const { return mouth_create_list; }

    const std::vector<EmitterWarning>& PendingWarnings() const { return warning_cache_list; }

    const std::vector<HitInfo>& CurFrameHits() const { return cur_frame_hit_list; }

    const VInt3& OffsetNormal() const { return offset_normal; }

private:
    void SetState(std::int32_t bit, bool value) { state = value ? (state | bit) : (state & ~bit); }

    void Place();
    void PlaceFollowFrame(BaseActor* unit);
    void CreateSceneObjects();
    void CreateBodyEffect();
    void ShowWarning(const EmitterWarning& warning, const glm::quat& rotation);
    void DoStart();
    void LayoutRing(std::vector<CacheMouth>& mouths) const;
    void LayoutRandom(std::vector<CacheMouth>& mouths);
    void LayoutCustom(std::vector<CacheMouth>& mouths) const;
    void LayoutWarnings();
    void ShowDueWarnings();
    void OpenDueMouths();
    void FollowUnit();
    void MoveAndTurn(std::int32_t ms);
    void UpdateMouths(float seconds, std::int32_t ms);
    float GroundHeight(const VInt3& position) const;

    std::int32_t emitter_id = 0;
    std::int32_t client_mouth_Id = 0;
    std::shared_ptr<DataEmitter> mDefinition;
    std::int32_t emitterOverMillisTime = 0;
    Engine::Handle<Engine::Node> emitterGO;
    Engine::Handle<Engine::Node> emitter_effectObject;
    Engine::Handle<Engine::Node> EmitterUIEffectObject;
    std::int32_t state = 0;
    std::int32_t mStatusLevel = 0;
    std::shared_ptr<BattleSkill> mSkill;
    std::int32_t combo_index = -1;
    WeakActor mOwner;
    Engine::Handle<Engine::Node> OwnerGO;
    WeakActor mTarget;
    Engine::Handle<Engine::Node> TargetActorGO;
    std::shared_ptr<Bullet> m_inheritBullet;
    WeakActor mInheritWUnit;
    VInt3 InheritObjStartPos;
    VFactor emitterForwardMovePreVt;
    VInt3 owner_start_position;
    VInt3 emitterStartPosition;
    VInt3 emitterStartRotation;
    bool isHaveNoticeLastMouthLifeEnd = false;
    std::vector<std::shared_ptr<EmitterMouth>> mouth_create_list;
    std::vector<CacheMouth> mouth_cache_list;
    std::vector<EmitterWarning> warning_cache_list;
    std::vector<EmitterRandomInfo> random_remain_list;
    std::map<std::int64_t, HitInfo> public_cd_all_hit_list;
    std::vector<HitInfo> cur_frame_hit_list;
    /// The buffer the next update's hits go into, kept so that resolving hits allocates nothing.
    std::vector<HitInfo> mSpareHitList;
    /// The distinct actors (unique ids) of this update's hits; a handful at most, so a plain list.
    std::vector<std::int64_t> cur_frame_hit_target_list;
    std::shared_ptr<const AttackEvent> attack_event_data;
    VInt3 offset_normal;
    std::int32_t offset_radius = 0;
    std::int32_t ratio_radius = 0;
    std::int32_t trigger_shake_time = -1;
    VInt3 position;
    VInt3 forward{0, 0, 1000};
    VInt3 localPositon;
    VInt3 localForward;
};

/// A pool that keeps nothing: emitters and their scene objects are made fresh and destroyed.
class EmitterPoolManager : public Singleton<EmitterPoolManager> {
public:
    void InitEmitterPool(std::int32_t, std::int32_t) {}

    void ReturnEmitterToPool(const std::shared_ptr<Emitter>&) {}

    std::shared_ptr<Emitter> GetEmitterInPool() { return nullptr; }

    /// Destroys the object.
    void ReturnSceneNodeToPool(Engine::Handle<Engine::Node> node);
};
