#pragma once

#include "actor/action/action_common.h"
#include "actor/event/base_event.h"
#include "core/math/vint3.h"

#include <array>
#include <cstdint>
#include <string_view>

class BattleActor;
class HitResultData;

namespace ActionCommon {

/// Which way a hit target turns.
enum class eHitToTurnTargetType : std::int32_t {
    BulletPosition = 0,
    Attacker = 1,
    BulletDirectionAgainst = 2,
    CapturePoint = 3,
    CapturePointAgainst = 4,
    None = 5
};

enum class eAttackShowEventType : std::int32_t { Attack = 0, Skill = 1, BeHit = 2, Common = 3 };

} // namespace ActionCommon

/// Starts an emitter for the actor; its bullets' hits read this event's hit reaction, level, shakes and sounds, so
/// the event stays unchanged while emitters live.
class AttackEvent final : public EventOf<AttackEvent>, public std::enable_shared_from_this<AttackEvent> {
public:
    /// Labels of the reactions and of the turn kinds, for editing tools.
    static constexpr std::array<std::string_view, 7> attackType = {"站立攻击", "击退", "击飞",    "浮空",
                                                                   "浮空追击", "击倒", "击倒追击"};
    static constexpr std::array<std::string_view, 6> hitTurnType = {"子弹中心位置", "攻击者",     "子弹面向反方向",
                                                                    "面向抓取点",   "背向抓取点", "不面向"};

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;
    /// Also copies the hit fields (not the sound, weapon and card-shake ones) from another attack event; false
    /// when `from` is none or not an attack event.
    bool Clone(const BaseEvent* from) override;
    using EventOf<AttackEvent>::Clone;

    std::int32_t attackTypes = 0;
    std::int32_t shakeType = 0;
    std::int32_t level = 0;
    std::int32_t hitToTurnTargetType = 0;
    bool isEveryHitShake = true;
    std::int32_t shakeTime = 0;
    std::int32_t shakeExtent = 0;
    std::int32_t shakeRate = 0;
    bool isMix = false;
    bool isBroadcast = false;
    bool isUseWeaponType = false;
    std::int32_t typeId = 0;
    std::int32_t emitterId = 0;
    std::int32_t soundId = 0;
    std::int32_t soundVolume = 100;
    bool targetCardShake = false;
    float targetShakeDelay = 0.0f;
    float targetShakeStength = 30.0f;
    std::int32_t targetShakeRate = 15;
    float targetShakeDuration = 0.5f;
};

/// Shows or hides an attack or skill presentation of the battle HUD.
class AttackShowEvent final : public EventOf<AttackShowEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t mType = 0;
    std::int32_t mId = 0;
    bool isShow = false;
    bool isShowBlackMask = false;
    float BlackMaskAlpha = 1.0f;
};

/// The turn-based attack on the battle HUD: an effect at the attacker's card, a UI bullet to the target, and on
/// arrival the hit, the be-hit effect, the knock-back and the camera shakes.
class AttackUIEvent final : public EventOf<AttackUIEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    /// What happens when the attack reaches `target`: the hit (when asked), the be-hit effect on `lookTarget`, the
    /// knock-back of a living target below `Level`, and the shakes.
    void Arrive(BattleActor* attacker, BaseActor* target, BaseActor* lookTarget,
                const std::shared_ptr<BattleSkill>& skill) const;
    /// Tells the actor it was hit and shows the be-hit effect at it (none when `hurt_show_time` is 0 or less).
    void ShowBeHitEffect(BaseActor* actor, std::int32_t effectId) const;
    /// A shake of `time` ms, when `time` is 1 or more.
    static void ShakeCamera(std::int32_t time, std::int32_t rate, std::int32_t extent, std::int32_t shakeType,
                            bool isMix);

    bool isDoHit = false;
    bool mNotEmitterBullet = false;
    std::int32_t mId = 0;
    std::int32_t Level = 0;
    glm::vec3 shootPosOffset{0.0f};
    glm::vec3 shootEndPosOffset{0.0f};
    std::int32_t shootEffectId = 0;
    bool shootEffec_isOn3D = false;
    std::int32_t shootEffctShowTime = 0;
    glm::vec3 shootEffectPosOffset{0.0f};
    std::int32_t hurtAssetId = 0;
    /// Hundredths of a world unit.
    glm::vec3 hurt_asset_offset{0.0f};
    glm::vec3 hurt_asset_rotation{0.0f};
    std::int32_t hurt_show_time = 500;
    std::int32_t hurt_asset_scale = 100;
    std::int32_t hurt_asset_speed = 100;
    std::int32_t hurt_asset_soundId = 0;
    std::int32_t hurt_asset_soundVolume = 0;
    std::int32_t shakeTime = 800;
    std::int32_t shakeRate = 80;
    std::int32_t shakeExtent = 100;
    std::int32_t shakeType = 5;
    bool isMix = false;
    bool shakeCritical_Enable = false;
    std::int32_t shakeTime_Critical = 800;
    std::int32_t shakeRate_Critical = 80;
    std::int32_t shakeExtent_Critical = 100;
    std::int32_t shakeType_Critical = 5;
    bool isMix_Critical = false;
};

/// Picks the actor's look target around it (in a sector in front of it, or within a radius) on a story stage and
/// turns the actor to face it.
class SetTargetInSectorEvent final : public EventOf<SetTargetInSectorEvent> {
public:
    static constexpr std::int32_t state_StorageCapacityMonsterFirst = 1;
    static constexpr std::int32_t state_OnlySector = 2;
    static constexpr std::int32_t state_AITargetFirst = 4;

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    /// In the sector (with `IsOnlySector`) or within the search radius.
    bool InSector(BaseActor* owner, BaseActor* target) const;
    /// Makes `target` the owner's look target (none clears it) and turns the owner to it at once.
    void EndSelectTarget(BaseActor* target, BaseActor* owner) const;
    /// Faces the owner toward `targetPosition` on the ground plane at once.
    static void TrunToTargetPoint(BaseActor* owner, const VInt3& targetPosition, std::int32_t angleSpeed);

    bool IsStorageCapacityMonsterFirst() const { return (state & state_StorageCapacityMonsterFirst) != 0; }

    void SetIsStorageCapacityMonsterFirst(bool on) { SetBit(state_StorageCapacityMonsterFirst, on); }

    bool IsOnlySector() const { return (state & state_OnlySector) != 0; }

    void SetIsOnlySector(bool on) { SetBit(state_OnlySector, on); }

    /// True while mask 4 is clear.
    bool IsAITargetFirst() const { return (state & state_AITargetFirst) == 0; }

    void SetIsAITargetFirst(bool on) { SetBit(state_AITargetFirst, !on); }

    /// Hundredths of a world unit.
    std::int32_t radius = 0;
    /// Full opening, degrees.
    std::int32_t angle = 0;
    std::int32_t angleSpeed = 0;
    std::int32_t maxRadius = 0;
    std::int32_t state = 0;

private:
    void SetBit(std::int32_t mask, bool on) { state = on ? (state | mask) : (state & ~mask); }
};
