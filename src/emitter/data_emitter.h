/*
 * Holds the data of emitter and bullet definitions, along with the flag logic packed into their
 * integers. A `DataEmitter` points to one `DataBullet`, and both are filled from XML by `Load` and
 * then read through public fields and small accessors. Three integers act as bit sets:
 * `bullet_state`, `explodeTiming` and `emitter_state`. Their accessors go through shared helpers
 * that test or change one bit and leave the others alone. Because definitions are shared, a setter
 * called on one affects every holder of that record.
 */
#pragma once

#include "battle/battle_types.h"
#include "core/math/vint3.h"

#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A forward declaration is enough for the shared pointers below. Code that creates or copies a
// shake event needs the full type.
class CameraShakeEvent;

/// A candidate area of a Random emitter: a position (thousandths) and a radius (hundredths, as written).
struct EmitterRandomInfo {
    VInt3 position;
    std::int32_t radius = 0;

    // Returns an independent value; the struct holds no pointers, so a plain copy is complete.
    EmitterRandomInfo Clone() const { return *this; }
};

/// The bullet definition of one emitter definition, shared by every bullet that emitter launches.
class DataBullet {
public:
    /// Trajectory family. Any 32-bit value read from a file is kept.
    enum class BulletType : std::int32_t { line_fly = 1, line_fly_OnGround = 2, Parabola = 3, Parabola_Aim = 4 };
    // Selects how a range is meant to be shaped. An absent "collider_range_type" loads as 0, which
    // is neither of these, while an absent "damage_range_type" loads as `Rect`.
    enum class RangeType : std::int32_t { Rect = 1, Circle = 2 };
    /// What a bullet does on touching something.
    enum class HitResultType : std::int32_t {
        // Also the value loaded when the attributes for friendly targets or for bullets are
        // absent.
        Ignore = 0,
        HurtPenetrate = 1,
        // The value loaded when the attributes for enemy actors, enemy buildings, super blocks or
        // the ground are absent.
        HurtDisappear = 2,
        ExporeDisappear = 3,
        Disappear = 4,
    };
    // These are bit positions, not masks. Shifting 1 left by a value gives the matching
    // `explodeTiming_` constant: `Buttle_Enemy_Building` is 5, and 1 << 5 is 32. Keep the two
    // lists in step.
    enum class BulletExplodeTiming : std::int32_t {
        Buttle_Life_End = 0,
        Buttle_OnGround = 1,
        Buttle_Team_Actor = 2,
        Buttle_Enemy_Actor = 3,
        Buttle_Team_Building = 4,
        Buttle_Enemy_Building = 5,
        Buttle_Team_Buttle = 6,
        Buttle_Enemy_Buttle = 7,
        Buttle_Custom_Actor = 8,
        Buttle_Custom_Building = 9,
        Buttle_Custom_Buttle = 10,
    };

    // Masks for `bullet_state`, each a single bit, so they combine by addition: 17 means
    // `BulletState_NoDamageGround` plus `BulletState_CommonCD`. Definition files store the sum, so
    // giving a constant another number changes the meaning of existing files.
    static constexpr std::int32_t BulletState_NoDamageGround = 1;
    static constexpr std::int32_t BulletState_HandSetPlayLift = 2;
    static constexpr std::int32_t BulletState_LifeOverTrigger = 4;
    static constexpr std::int32_t BulletState_NoCalculateCDInvin = 8;
    static constexpr std::int32_t BulletState_CommonCD = 16;
    static constexpr std::int32_t BulletState_HandSetBulletLift = 32;
    static constexpr std::int32_t BulletState_IsCanAttackCropse = 64;
    static constexpr std::int32_t BulletState_IsUseVFXDataLifeTime = 128;
    static constexpr std::int32_t BulletState_IsDamagePlayTimeUseVFXDataLifeTime = 256;
    static constexpr std::int32_t BulletState_IsHurtShowTimeUseVFXDataLifeTime = 512;
    static constexpr std::int32_t BulletState_IsRotateFollowY = 1024;
    static constexpr std::int32_t BulletState_IsCanAttackIgnoreHurt = 2048;

    // Masks for `explodeTiming`, written to files as a sum. Test them with `HasExplodeTiming`,
    // which also handles the special value -1.
    static constexpr std::int32_t explodeTiming_Buttle_Life_End = 1;
    static constexpr std::int32_t explodeTiming_Buttle_OnGround = 2;
    static constexpr std::int32_t explodeTiming_Buttle_Team_Actor = 4;
    static constexpr std::int32_t explodeTiming_Buttle_Enemy_Actor = 8;
    static constexpr std::int32_t explodeTiming_Buttle_Team_Building = 16;
    static constexpr std::int32_t explodeTiming_Buttle_Enemy_Building = 32;
    static constexpr std::int32_t explodeTiming_Buttle_Team_Buttle = 64;
    static constexpr std::int32_t explodeTiming_Buttle_Enemy_Buttle = 128;
    static constexpr std::int32_t explodeTiming_Buttle_Custom_Actor = 256;
    static constexpr std::int32_t explodeTiming_Buttle_Custom_Building = 512;
    static constexpr std::int32_t explodeTiming_Buttle_Custom_Buttle = 1024;
    // The one mask without an enumerator in `BulletExplodeTiming`; it would be position 11.
    static constexpr std::int32_t explodeTiming_Buttle_MapNoPassArea = 2048;

    /// Fills this record from a "bullet" element. `isParabolaEmitter` is true under an emitter of type Parabola.
    /// The first malformed value ends the reading silently: what was read stays, the rest keep their initial values.
    void Load(pugi::xml_node node, bool isParabolaEmitter);

    /// A field-by-field copy with lists of its own; the shake events are shared (they are never written).
    std::shared_ptr<DataBullet> Clone() const;

    /// Fills the three custom id lists from their texts, without repeats.
    void parseTimingString();
    // Leaves the three source texts in place, so `parseTimingString` can rebuild the lists.
    void CleanTimingCustomList();

    std::string ToString() const { return {}; }

    // This getter and those that follow are views of single bits in `bullet_state` and hold no
    // state of their own. Assigning `bullet_state` directly changes all their answers at once.
    bool IsNoDamageGround() const { return HasState(BulletState_NoDamageGround); }

    // Changes one bit and keeps the rest: with a state of 16, setting true gives 17 and setting
    // false gives 16 again.
    void SetIsNoDamageGround(bool value) { SetState(BulletState_NoDamageGround, value); }

    bool HandSetPlayLift() const { return HasState(BulletState_HandSetPlayLift); }

    void SetHandSetPlayLift(bool value) { SetState(BulletState_HandSetPlayLift, value); }

    bool NoCalculateCDInvin() const { return HasState(BulletState_NoCalculateCDInvin); }

    void SetNoCalculateCDInvin(bool value) { SetState(BulletState_NoCalculateCDInvin, value); }

    bool IsCommonAttackCD() const { return HasState(BulletState_CommonCD); }

    void SetIsCommonAttackCD(bool value) { SetState(BulletState_CommonCD, value); }

    bool HandSetBulletLift() const { return HasState(BulletState_HandSetBulletLift); }

    void SetHandSetBulletLift(bool value) { SetState(BulletState_HandSetBulletLift, value); }

    bool IsCanAttackCropse() const { return HasState(BulletState_IsCanAttackCropse); }

    void SetIsCanAttackCropse(bool value) { SetState(BulletState_IsCanAttackCropse, value); }

    bool IsUseVFXDataLifeTime() const { return HasState(BulletState_IsUseVFXDataLifeTime); }

    void SetIsUseVFXDataLifeTime(bool value) { SetState(BulletState_IsUseVFXDataLifeTime, value); }

    bool IsDamagePlayTimeUseVFXDataLifeTime() const { return HasState(BulletState_IsDamagePlayTimeUseVFXDataLifeTime); }

    void SetIsDamagePlayTimeUseVFXDataLifeTime(bool value)
    {
        SetState(BulletState_IsDamagePlayTimeUseVFXDataLifeTime, value);
    }

    bool IsHurtShowTimeUseVFXDataLifeTime() const { return HasState(BulletState_IsHurtShowTimeUseVFXDataLifeTime); }

    void SetIsHurtShowTimeUseVFXDataLifeTime(bool value)
    {
        SetState(BulletState_IsHurtShowTimeUseVFXDataLifeTime, value);
    }

    bool IsRotateFollowY() const { return HasState(BulletState_IsRotateFollowY); }

    void SetIsRotateFollowY(bool value) { SetState(BulletState_IsRotateFollowY, value); }

    bool IsCanAttackIgnoreHurt() const { return HasState(BulletState_IsCanAttackIgnoreHurt); }

    void SetIsCanAttackIgnoreHurt(bool value) { SetState(BulletState_IsCanAttackIgnoreHurt, value); }

    /// Each explode-timing getter is also true when `explodeTiming` is -1 (every timing).
    bool HasExplodeTiming(std::int32_t bit) const { return explodeTiming == -1 || (explodeTiming & bit) != 0; }

    // Works on -1 too. Clearing bit 8 turns -1 into -9, which is no longer the special value but
    // still has every other bit set, so the other timings remain on. Setting a bit in -1 leaves it
    // at -1.
    void SetExplodeTiming(std::int32_t bit, bool value)
    {
        explodeTiming = value ? (explodeTiming | bit) : (explodeTiming & ~bit);
    }

    bool IsButtle_Life_End_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Life_End); }

    bool IsButtle_OnGround_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_OnGround); }

    bool IsButtle_Team_Actor_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Team_Actor); }

    bool IsButtle_Enemy_Actor_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Enemy_Actor); }

    bool IsButtle_Team_Building_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Team_Building); }

    bool IsButtle_Enemy_Building_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Enemy_Building); }

    bool IsButtle_Team_Buttle_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Team_Buttle); }

    bool IsButtle_Enemy_Buttle_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Enemy_Buttle); }

    // Also consulted during loading: the custom actor text is read from the file only when this is
    // true.
    bool IsButtle_Custom_Actor_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Custom_Actor); }

    // Guards the reading of the custom building text in the same way.
    bool IsButtle_Custom_Building_explodeTiming() const
    {
        return HasExplodeTiming(explodeTiming_Buttle_Custom_Building);
    }

    bool IsButtle_Custom_Buttle_explodeTiming() const { return HasExplodeTiming(explodeTiming_Buttle_Custom_Buttle); }

    bool IsButtle_MapNoPassArea() const { return HasExplodeTiming(explodeTiming_Buttle_MapNoPassArea); }

    std::int32_t AssetID() const { return mAssetID; }

    void SetAssetID(std::int32_t value) { mAssetID = value; }

    std::int32_t BreakDownValue() const { return m_breakDownValue; }

    void SetBreakDownValue(std::int32_t value) { m_breakDownValue = value; }

    // Depends on the damage asset alone, not on `explodeTiming`. With an id of 0 or below the
    // bullet has no explosion, whatever timings are set.
    bool IsExplode() const { return damage_asset_id > 0; }

    // The initial values from here on apply to a bullet that was never loaded and to fields behind
    // a malformed value. `LoadFields` has its own defaults for absent attributes, and they often
    // differ: `collider_life` 5000 against 0, `attack_cd` 1000 against 0, `hurt_show_time` 500
    // against 2000. Changing one side does not change the other.
    BulletType type = BulletType::line_fly;
    std::int32_t play_life = 0;
    // Filled from the attribute "lift_time", unlike most fields here, whose attribute has the same
    // name.
    std::int32_t life_time = 0;
    std::int32_t collider_life = 5000;
    bool verify = false;
    bool penetrateActor = false;
    bool penetrateSuperBlock = false;
    std::int32_t attack_cd = 1000;
    std::int32_t penetration_times = 1;
    bool disappear = false;
    std::uint8_t level = 0;
    bool aiTargetFirst = false;
    std::int32_t upGravity = 0;
    std::int32_t downGravity = 0;
    std::int32_t parabola_velocity_y = 0;
    std::int32_t offset_radius = 0;
    std::int32_t ratio_radius = 0;
    std::int32_t speed = 0;
    std::int32_t accelerated = 0;
    std::int32_t climpSpeed = 30;
    std::int32_t pauseFrameTime = 0;
    std::int32_t pauseFrameCD = 0;
    std::int32_t pauseSpeedRate = 0;
    bool pauseEmitterEffect = true;
    std::int32_t animator_speed = 0;
    std::int32_t endSnimator_speed = 0;
    // In thousandths, so 1000 on each axis is the natural size. Files give hundredths, where the
    // same size is 100.
    VInt3 scale{1000, 1000, 1000};
    std::int32_t sectorAngle = 0;
    bool isOnTheFloor = false;
    std::int32_t asset_soundId = 0;
    std::int32_t asset_soundVolume = 0;
    std::int32_t warning_asset_id = 0;
    // Replaced during loading only when `warning_asset_id` is at least 1.
    VInt3 warning_scale{1000, 1000, 1000};
    std::int32_t warning_speed = 0;
    std::int32_t warning_angle = 0;
    glm::vec3 warning_effect_rotation{0.0f};
    RangeType collider_range_type = RangeType::Rect;
    std::int32_t start_collider_time = 0;
    VInt3 collider_offset;
    glm::vec3 effect_rotation{0.0f};
    std::int32_t collider_range_param1 = 50;
    std::int32_t collider_range_param2 = 50;
    std::int32_t collider_range_param3 = 50;
    bool is_stop_on_collider_time_end = false;
    std::int32_t damage_asset_id = 0;
    std::int32_t damage_scale = 100;
    std::int32_t damage_play_time = 0;
    std::int32_t damage_play_speed = 0;
    RangeType damage_range_type = RangeType::Rect;
    VInt3 damage_offset;
    glm::vec3 damage_effect_rotation{0.0f};
    std::int32_t damage_soundId = 0;
    std::int32_t damage_soundVolume = 0;
    std::int32_t damage_range_param1 = 0;
    std::int32_t damage_range_param2 = 0;
    std::int32_t damage_range_param3 = 0;
    std::int32_t damage_calculate_time = 0;
    std::int32_t start_damage_calculate_time = 0;
    std::int32_t target_radius = 2000;
    ESkillTargetFirstType follow_target_first_type = ESkillTargetFirstType::Enemy;
    ESkillTargetSecondType follow_target_second_type = ESkillTargetSecondType::Max_Distance;
    std::int32_t follow_count = 0;
    std::int32_t follow_space_time = 0;
    std::int32_t start_follow_time = 0;
    std::int32_t follow_max_angle = 0;
    std::int32_t hurt_asset_id = 0;
    bool is_hurt_asset_follow = false;
    std::int32_t hurt_show_time = 500;
    // One number for all axes. If the file lists several, the first is taken.
    std::int32_t hurt_asset_scale = 100;
    std::int32_t hurt_asset_speed = 100;
    VInt3 hurt_asset_offset;
    VInt3 hurt_asset_offsetMax;
    bool isHurtOn3D = false;
    glm::vec3 hurt_asset_rotation{0.0f};
    glm::vec3 hurt_asset_rotationMax{0.0f};
    std::int32_t hurt_asset_soundId = 0;
    std::int32_t hurt_asset_soundVolume = 100;
    bool isHurt_asset_rotation_random = false;
    bool isHurt_asset_offset_random = false;
    bool isHurt_asset_rotation_attacker = false;
    std::int32_t max_hit_count = 0;
    bool isCalBulletDamage = false;
    bool isHitPerformance = false;
    std::int32_t hurtRate = 0;
    std::int32_t breakRate = 0;
    std::int32_t m_breakDownValue = 0;
    std::int32_t bullet_state = 0;
    // A bit set with one special value: 0 turns every timing off and -1 turns every timing on.
    // Loading replaces an absent attribute with 41, or 43 for a parabola.
    std::int32_t explodeTiming = 0;
    // Comma-separated ids as written in the file. Editing a text has no effect on the lists below
    // until `parseTimingString` runs again.
    std::string Custom_Actor;
    std::string Custom_Building;
    std::string Custom_Buttle;
    // Derived data without repeats, in the order of first appearance. Loading leaves it empty.
    std::vector<std::int32_t> CustomActorList;
    std::vector<std::int32_t> CustomBuildingList;
    std::vector<std::int32_t> CustomButtleList;
    HitResultType hitEnemyActorResult = HitResultType::HurtDisappear;
    HitResultType hitEnemyBuildingResult = HitResultType::HurtDisappear;
    HitResultType hitFriendActorResult = HitResultType::Ignore;
    HitResultType hitFriendBuildingResult = HitResultType::Ignore;
    HitResultType hitSuperBlockResult = HitResultType::HurtDisappear;
    HitResultType hitGroundResult = HitResultType::HurtDisappear;
    HitResultType hitGroundResultDisBreak = HitResultType::HurtDisappear;
    HitResultType hitFriendBulletResult = HitResultType::Ignore;
    HitResultType hitEnemyBulletResult = HitResultType::Ignore;
    bool isBeEatExplore = false;
    bool isColliderOverExplore = false;
    bool enableShakeOnFire = false;
    bool enableShakeOnLife = false;
    // Null unless the bullet element has a "shake_on_fire" child, so check the pointer or
    // `enableShakeOnFire` before use. `ShakeOnLife` follows the same rule with "shake_on_life".
    std::shared_ptr<CameraShakeEvent> ShakeOnFire;
    std::shared_ptr<CameraShakeEvent> ShakeOnLife;

private:
    // Suited to single-bit masks. With several bits it would be true as soon as one of them is
    // set.
    bool HasState(std::int32_t bit) const { return (bullet_state & bit) != 0; }

    void SetState(std::int32_t bit, bool value) { bullet_state = value ? (bullet_state | bit) : (bullet_state & ~bit); }

    // Throws on a malformed value and leaves the fields partly filled. `Load` is the entry that
    // catches this.
    void LoadFields(pugi::xml_node node, bool isParabolaEmitter);

    std::int32_t mAssetID = 0;
};

/// One emitter definition of an emitter definition file, with its bullet. Shared by every live emitter made from it.
class DataEmitter {
public:
    /// What the emitter is placed against. Any 32-bit value read from a file is kept.
    enum class FaceType : std::int32_t { Self = 1, Enemy = 2, InheritBullet = 3, Master = 4, MapPoint = 5 };
    /// The mouth layout.
    enum class EmitterType : std::int32_t { Circle = 1, Random = 2, Custom = 3, Parabola = 4 };
    /// The event that spawns a follow-up emitter.
    enum class ProduceOtherType : std::int32_t {
        // Loaded when "produce_type" is absent.
        None = 0,
        Emitter_Over = 1,
        Bullet_Break_Over = 2,
        Bullet_Hit = 3,
        Buller_Collider_End = 4,
        Bullet_Collider_Disapear = 5,
        Last_Mouth_Life_End = 6,
    };

    // Masks for `emitter_state`, one bit each, stored as a sum in files. These are numbered
    // separately from the bullet's masks: 16 is `EmitterState_BreakDelay` here but
    // `BulletState_CommonCD` there.
    static constexpr std::int32_t EmitterState_MouthFollowEmitter = 1;
    static constexpr std::int32_t EmitterState_BulletFollowSelf = 2;
    static constexpr std::int32_t EmitterState_Break = 4;
    static constexpr std::int32_t EmitterState_EditorVerify = 8;
    static constexpr std::int32_t EmitterState_BreakDelay = 16;
    static constexpr std::int32_t EmitterState_IgnoreBlock = 32;
    static constexpr std::int32_t EmitterState_RandomAngle = 64;
    static constexpr std::int32_t EmitterState_LaunchTimeUseVFXData = 128;
    static constexpr std::int32_t EmitterState_EmitterFollowTarget = 256;
    // The only inverted bit of this set: its accessor pair reads a set bit as false.
    static constexpr std::int32_t EmitterState_BulletFollowSelfRotate = 512;

    // Creates an empty bullet at once, so `data_bullet` can be used before `Load` is called.
    DataEmitter();

    /// Fills this new record from one "emitter" element, its bullet included. Throws `Engine::FormatError` on a
    /// malformed value outside the bullet; a malformed bullet value ends only the bullet's reading, silently.
    void Load(pugi::xml_node node);

    /// Appends the ints of "trigger_time"; nothing when it is absent or empty.
    void ParseTriggerTime(pugi::xml_node node);

    /// A new definition with only the initial values (nothing is copied).
    std::shared_ptr<DataEmitter> CloneData() const { return std::make_shared<DataEmitter>(); }

    std::string ToString() const { return {}; }

    std::int32_t ID() const { return mID; }

    void SetID(std::int32_t value) { mID = value; }

    // Not part of the XML attributes; it stays 0 until `SetRoleID` is called.
    std::int32_t RoleID() const { return mRoleID; }

    void SetRoleID(std::int32_t value) { mRoleID = value; }

    // This accessor and those that follow read or change one bit of `emitter_state`. A state of 5
    // means that both this one and `IsBreak` are true.
    bool IsMouthFollowEmitter() const { return Has(EmitterState_MouthFollowEmitter); }

    void SetIsMouthFollowEmitter(bool value) { Set(EmitterState_MouthFollowEmitter, value); }

    bool IsBulletFollowSelf() const { return Has(EmitterState_BulletFollowSelf); }

    void SetIsBulletFollowSelf(bool value) { Set(EmitterState_BulletFollowSelf, value); }

    bool IsBreak() const { return Has(EmitterState_Break); }

    void SetIsBreak(bool value) { Set(EmitterState_Break, value); }

    // After loading, this mirrors the bullet's `verify`, whatever bit 8 was in the file.
    bool IsEditorVerify() const { return Has(EmitterState_EditorVerify); }

    void SetIsEditorVerify(bool value) { Set(EmitterState_EditorVerify, value); }

    bool IsBreakDelay() const { return Has(EmitterState_BreakDelay); }

    void SetIsBreakDelay(bool value) { Set(EmitterState_BreakDelay, value); }

    // Reads the bit called `EmitterState_IgnoreBlock`; the constant and the accessor use different
    // words for the same flag.
    bool IsBulletIgnoreBuilding() const { return Has(EmitterState_IgnoreBlock); }

    void SetIsBulletIgnoreBuilding(bool value) { Set(EmitterState_IgnoreBlock, value); }

    bool IsMouthRandomAngle() const { return Has(EmitterState_RandomAngle); }

    void SetIsMouthRandomAngle(bool value) { Set(EmitterState_RandomAngle, value); }

    bool IsLaunchTimeUseVFXData() const { return Has(EmitterState_LaunchTimeUseVFXData); }

    void SetIsLaunchTimeUseVFXData(bool value) { Set(EmitterState_LaunchTimeUseVFXData, value); }

    bool IsEmitterFollowTarget() const { return Has(EmitterState_EmitterFollowTarget); }

    void SetIsEmitterFollowTarget(bool value) { Set(EmitterState_EmitterFollowTarget, value); }

    /// True while bit 512 is clear: the file sets the bit to switch the rotation off.
    bool IsBulletFollowSelfRotate() const { return !Has(EmitterState_BulletFollowSelfRotate); }

    // Negates the value to match its getter: true clears bit 512 and false sets it. A state of 0
    // therefore means that the rotation is followed.
    void SetIsBulletFollowSelfRotate(bool value) { Set(EmitterState_BulletFollowSelfRotate, !value); }

    // Both the initial 0 and the loaded default of -1 give false.
    bool CanProduceEmitter() const { return emitter_produce > 0; }

    // Asks the bullet directly, while `IsEditorVerify` reads a bit copied at load time. Changing
    // one of them later does not update the other. The null check is needed because `data_bullet`
    // is public and can be reset.
    bool Verify() const { return data_bullet != nullptr && data_bullet->verify; }

    // Not set by `Load`; it keeps 0 until other code assigns it.
    std::int32_t groupId = 0;
    VInt3 emitterPosOffset;
    FaceType face_type = FaceType::Self;
    std::int32_t MapPointId = 0;
    std::int32_t emitter_produce = 0;
    ProduceOtherType produce_type = ProduceOtherType::None;
    std::int32_t produce_emitter_cd = 0;
    std::int32_t asset_id = 0;
    // Initially 0, but an absent attribute loads as 100. `asset_effect_speed`, `UIEffectScale` and
    // `UIEffectSpeed` behave the same way.
    std::int32_t asset_scale = 0;
    std::int32_t asset_effect_speed = 0;
    VInt3 asset_effect_offset;
    // Goes through the fixed-point conversion, in thousandths, while `UIEffectRotation` is read as
    // plain floats. Don't mix the two.
    VInt3 asset_effect_rotation;
    std::int32_t UIEffectId = 0;
    std::int32_t UIEffectScale = 0;
    std::int32_t UIEffectSpeed = 0;
    glm::vec3 UIEffectOffset{0.0f};
    glm::vec3 UIEffectRotation{0.0f};
    // A new record starts as `Circle`, but loading an element without "type" stores 0, and then no
    // type-specific attributes are read.
    EmitterType type = EmitterType::Circle;
    std::int32_t warning_time = 0;
    std::int32_t mouth_aim_angle = 0;
    std::int32_t circleTypeFaceDir = 0;
    // One byte, so at most 255 mouths can be stored.
    std::uint8_t circleTypeMouthNum = 1;
    std::int32_t circleTypeRadius = 0;
    std::int32_t circleTypeRange = 0;
    // Filled for both Random and Custom emitters, and each parse adds to the end.
    std::vector<std::int32_t> randomTypeTimeList;
    // Filled only for Random emitters; the areas keep the order of "random_list".
    std::vector<EmitterRandomInfo> randomTypeRangeList;
    // Filled only for Custom emitters, as is `customTypeAngleList`. The two come from separate
    // attributes, so check both sizes before using one index for both.
    std::vector<VInt3> customTypePosList;
    std::vector<std::int32_t> customTypeAngleList;
    std::int32_t emitterForwardV0 = 0;
    std::int32_t emitterForwardA = 0;
    std::int32_t emitterRotOffset = 0;
    std::int32_t emitterSelfRotateSpeed = 0;
    std::int32_t emitterOffsetRadius = 0;
    // Comes from the emitter's "life" attribute. The `mouth_launch_` fields likewise drop the
    // `mouth_` prefix in the file.
    std::int32_t mouth_life = 0;
    std::int32_t mouth_frequency = 0;
    std::int32_t mouth_launch_asset_id = 0;
    std::int32_t mouth_launch_time = 0;
    VInt3 mouth_launch_effect_rotation;
    std::int32_t mouth_launch_effect_speed = 0;
    std::int32_t mouth_launch_soundId = 0;
    std::int32_t mouth_launch_soundVolume = 0;
    std::int32_t mouth_randomAngle = 360;
    std::int32_t mouthSelfRotateSpeed = 0;
    // Holders of this pointer share one bullet record. Use `DataBullet::Clone` first when a change
    // must stay local.
    std::shared_ptr<DataBullet> data_bullet;
    bool public_attack_cd = false;
    std::int32_t emitter_state = 0;

private:
    bool Has(std::int32_t bit) const { return (emitter_state & bit) != 0; }

    // Touches only the given bit: clearing 4 in 7 gives 3, and clearing it again still gives 3.
    void Set(std::int32_t bit, bool value) { emitter_state = value ? (emitter_state | bit) : (emitter_state & ~bit); }

    // Reads `type`, so it must run after that field has been loaded.
    void LoadTypeAttributes(pugi::xml_node node);

    std::int32_t mID = 0;
    std::int32_t mRoleID = 0;
};
