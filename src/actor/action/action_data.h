#pragma once

#include "actor/action/action_common.h"
#include "actor/motion/collision_frames.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseEvent;

/// Makes the event object of an event type, or none for a type without a class.
using ActionEventFactory = std::function<std::shared_ptr<BaseEvent>(std::int32_t type)>;

/// A collision frame of an action file, in hundredths of a world unit.
struct RoleFrame {
    void Load(pugi::xml_node element);

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t center = 0;
    std::int32_t radius = 0;
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ActionCommon::eRoleFrameType type = ActionCommon::eRoleFrameType::Box;
};

/// A hurt shape of a group or a status.
struct HurtBox {
    /// Reads a status's `hurt_boxs` element; true when the box is in use (`isUse` exactly 1).
    bool LoadServerHurtBox(pugi::xml_node element, std::int32_t boxIndex);

    std::string transformPath;
    std::int32_t siteId = 0;
    std::int32_t index = 0;
    ActionCommon::eRoleFrameType shape = ActionCommon::eRoleFrameType::Box;
    RoleFrame frame;
};

/// The common base of the interrupt condition records.
struct InterruptConditionBase {};

/// An item test of an interrupt; no element of an action file produces one.
struct ItemCondition : InterruptConditionBase {
    void Load(pugi::xml_node element);

    std::int32_t ItemTableID = 0;
};

struct KeyCondition : InterruptConditionBase {
    void Load(pugi::xml_node element);

    ActionCommon::eInputType type = ActionCommon::eInputType::Press;
    ActionCommon::eInputOperation code = ActionCommon::eInputOperation::Move;
};

struct EnvCondition : InterruptConditionBase {
    void Load(pugi::xml_node element);

    ActionCommon::eTargetType type = ActionCommon::eTargetType::Self;
    ActionCommon::eBaseAttribute baseAttribute = ActionCommon::eBaseAttribute::Health;
    std::int32_t attributeId = 0;
    ActionCommon::eCompareType moreOrLess = ActionCommon::eCompareType::ECT_GREATER;
    std::int32_t attributeValue = 0;
    ActionCommon::eLogicOperate condition = ActionCommon::eLogicOperate::And;
    ActionCommon::eLogicWhether whether = ActionCommon::eLogicWhether::False;
};

struct BuffCondition : InterruptConditionBase {
    /// Labels of the target types, the two existence choices and the joining condition, for editing tools.
    static constexpr std::array<std::string_view, 5> TypeTitle = {"自己", "队友", "队长", "敌方", "敌方队长"};
    static constexpr std::array<std::string_view, 2> existTitle = {"存在", "不存在"};
    static constexpr std::array<std::string_view, 1> conditionTitle = {"并且"};

    void Load(pugi::xml_node element);

    ActionCommon::eTargetType type = ActionCommon::eTargetType::Self;
    ActionCommon::eTargetBuffType tarBuffType = ActionCommon::eTargetBuffType::buffId;
    std::int32_t buffKind = 0;
    std::int32_t buffId = 0;
    ActionCommon::eIsExist isExist = ActionCommon::eIsExist::notExist;
    std::int32_t condition = 0;
};

struct SkillCondition : InterruptConditionBase {
    void Load(pugi::xml_node element);

    ActionCommon::eTargetType type = ActionCommon::eTargetType::Self;
    std::int32_t skillId = 0;
    std::int32_t abstractSkillId = 0;
    ActionCommon::eCompareType moreOrLess = ActionCommon::eCompareType::ECT_GREATER;
    std::int32_t attributeValue = 0;
    ActionCommon::eLogicOperate condition = ActionCommon::eLogicOperate::And;
};

/// A hit-target definition; no element of an action file produces one.
struct HitTargetDifine {
    std::int32_t id = 0;
    std::string name;
    bool selfEffective = false;
    bool teammateEffective = false;
    bool enemyEffective = false;
    std::vector<EnvCondition> envConditions;
    std::vector<SkillCondition> skillConditions;
    std::vector<std::int32_t> effective;
};

/// A conditional transition out of a status (a `break` element).
struct DataActionInterrupt {
    // Bits of `passiveConditionStatus`.
    static constexpr std::int32_t interrupt_OnGround = 1;
    static constexpr std::int32_t interrupt_TouchWall = 2;
    static constexpr std::int32_t interrupt_Die = 4;
    static constexpr std::int32_t interrupt_DonePlay = 8;
    static constexpr std::int32_t interrupt_AtHighestPoint = 16;
    static constexpr std::int32_t interrupt_HitTarget = 32;
    static constexpr std::int32_t interrupt_BeHit = 64;
    static constexpr std::int32_t interrupt_DoneTurnAround = 128;
    static constexpr std::int32_t interrupt_DoneMoveToTarget = 256;
    static constexpr std::int32_t interrupt_NotAIControl = 1024;
    static constexpr std::int32_t interrupt_AIControl = 2048;
    static constexpr std::int32_t interrupt_TurnLeft = 4096;
    static constexpr std::int32_t interrupt_TurnRight = 8192;
    static constexpr std::int32_t interrupt_SafeArea = 16384;
    static constexpr std::int32_t interrupt_BattleArea = 32768;

    void Load(pugi::xml_node element);

    bool HasBit(std::int32_t bit) const { return (passiveConditionStatus & bit) != 0; }

    bool IsOnGround() const { return HasBit(interrupt_OnGround); }

    bool IsTouchWall() const { return HasBit(interrupt_TouchWall); }

    bool IsDie() const { return HasBit(interrupt_Die); }

    bool IsDonePlay() const { return HasBit(interrupt_DonePlay); }

    bool IsAtHighestPoint() const { return HasBit(interrupt_AtHighestPoint); }

    bool IsHitTarget() const { return HasBit(interrupt_HitTarget); }

    bool IsBeHit() const { return HasBit(interrupt_BeHit); }

    bool IsDoneTurnAround() const { return HasBit(interrupt_DoneTurnAround); }

    bool IsDoneMoveToTarget() const { return HasBit(interrupt_DoneMoveToTarget); }

    bool IsNotAIControl() const { return HasBit(interrupt_NotAIControl); }

    bool IsAIControl() const { return HasBit(interrupt_AIControl); }

    bool IsTurnLeft() const { return HasBit(interrupt_TurnLeft); }

    bool IsTurnRight() const { return HasBit(interrupt_TurnRight); }

    bool IsSafeArea() const { return HasBit(interrupt_SafeArea); }

    bool IsBattleArea() const { return HasBit(interrupt_BattleArea); }

    std::string name;
    std::int32_t targetStatus = 0;
    std::int32_t skillId = 0;
    std::int32_t abstractSkillId = 0;
    std::int32_t delay = 0;
    bool isCanReplace = true;
    std::int32_t timeQuantumStart = 0;
    std::int32_t timeQuantumEnd = 0;
    bool isCheckCD = false;
    bool isUseEnergy = true;
    bool isTriggerScript = true;
    std::int32_t passiveConditionStatus = 0;
    bool isNeedSatisfyAll = true;
    std::int32_t probability = 0;
    std::vector<KeyCondition> keyConditions;
    std::vector<EnvCondition> envConditions;
    std::vector<BuffCondition> buffConditions;
    std::vector<SkillCondition> skillConditions;
};

/// One status of a group: timing, animation, flags, events, interrupts and boxes.
struct DataActionStatus {
    // Bits of `statusAtrribute`.
    static constexpr std::int32_t status_CanMove = 1;
    static constexpr std::int32_t status_CanTurnAround = 2;
    static constexpr std::int32_t status_IgnoreDamage = 4;
    static constexpr std::int32_t status_IsArmor = 8;
    static constexpr std::int32_t status_IgnoreHurt = 16;
    static constexpr std::int32_t status_IsNotCleanBullte = 32;
    static constexpr std::int32_t status_IsIgnoreGravity = 64;
    static constexpr std::int32_t status_IsResetSpeedY = 128;
    static constexpr std::int32_t status_IsResetSpeedXZ = 256;
    static constexpr std::int32_t status_IsBattle = 512;
    static constexpr std::int32_t status_IgnoreRoleObstruct = 1024;
    static constexpr std::int32_t status_IgnoreMapObstruct = 2048;
    static constexpr std::int32_t status_BanRunAI = 4096;
    static constexpr std::int32_t status_HidHitEffect = 8192;

    void Load(pugi::xml_node element, const ActionEventFactory& eventFactory);

    bool HasBit(std::int32_t bit) const { return (statusAtrribute & bit) != 0; }

    bool IsCanMove() const { return HasBit(status_CanMove); }

    bool IsCanRotate() const { return HasBit(status_CanTurnAround); }

    bool IgnoreDamage() const { return HasBit(status_IgnoreDamage); }

    bool IsArmor() const { return HasBit(status_IsArmor); }

    bool IsIgnoreHurt() const { return HasBit(status_IgnoreHurt); }

    bool IsNotCleanBullte() const { return HasBit(status_IsNotCleanBullte); }

    bool IsIgnoreGravity() const { return HasBit(status_IsIgnoreGravity); }

    bool IsResetSpeedY() const { return HasBit(status_IsResetSpeedY); }

    bool IsResetSpeedXZ() const { return HasBit(status_IsResetSpeedXZ); }

    bool IsBattle() const { return HasBit(status_IsBattle); }

    bool IsIgnoreRoleObstruct() const { return HasBit(status_IgnoreRoleObstruct); }

    bool IsIgnoreMapObstruct() const { return HasBit(status_IgnoreMapObstruct); }

    bool IsBanRunAI() const { return HasBit(status_BanRunAI); }

    bool HidHitEffect() const { return HasBit(status_HidHitEffect); }

    /// The first event whose `index` is `eventIndex`, or none.
    std::shared_ptr<BaseEvent> GetEventByIndex(std::int32_t eventIndex) const;

    /// Widens every window that ends at `oldValue` or later to `newValue` when the status has no pose phase.
    void SetTimeQuantumEnd(std::int32_t oldValue, std::int32_t newValue);

    /// Refills `list` from the status's `hurt_boxs` elements: a box's index is its place among them, and only the
    /// boxes in use are kept. No elements leave the list as it is.
    static void LoadServerHurtBox(const std::vector<pugi::xml_node>& elements, std::vector<HurtBox>& list);
    /// Refills `list` with the frames of the status's `block_box` elements. No elements leave the list as it is.
    static void LoadServerHurtBox(const std::vector<pugi::xml_node>& elements, std::vector<RoleFrame>& list);

    std::int32_t id = 0;
    std::string name;
    std::int32_t defaultLinkStatus = 0;
    std::int32_t moveSpeed = 0;
    std::int32_t turnSpeed = 0;
    std::int32_t defaultSkillId = 0;
    std::string animationClip;
    std::int32_t startAniTime = 0;
    std::int32_t endAniTime = 0;
    std::int32_t aniTime = 0;
    std::int32_t poseTime = 0;
    std::int32_t blendTime = 0;
    std::int32_t animationOriginalTime = 0;
    bool isPlaybackModel = false;
    std::int32_t statusAtrribute = 0;
    std::int32_t level = 0;
    ActionCommon::eHitToTurnType hitToTurnType = ActionCommon::eHitToTurnType::None;
    ActionCommon::eAnimatorStatusType animatorStatus = ActionCommon::eAnimatorStatusType::Idle;
    ActionCommon::eHeightStatusFlag heightStatus = ActionCommon::eHeightStatusFlag::Stand;
    std::vector<std::shared_ptr<const DataActionInterrupt>> interruptList;
    std::vector<std::shared_ptr<BaseEvent>> eventList;
    std::vector<HurtBox> serverHurtBoxList;
    std::vector<RoleFrame> obstructBox;
};

/// One action group of a role: its settings, hit reactions, boxes and statuses.
struct DataActionGroup {
    void Load(pugi::xml_node element, std::int32_t roleId, const ActionEventFactory& eventFactory);

    /// The status `statusId`, or none.
    std::shared_ptr<const DataActionStatus> GetActionData(std::int32_t statusId) const;

    // Drawn values: each read is a new draw of the battle random source.
    std::int32_t defaultGravity() const { return RandomIntValue(minGravity, maxGravity); }

    std::int32_t XZAttenuation() const { return RandomIntValue(minXZAttenuation, maxXZAttenuation); }

    std::int32_t dieStatusId() const { return GetRandomElementInArray(dieStatusIdList); }

    std::int32_t s_normalHit() const { return GetRandomElementInArray(s_normalHitList); }

    std::int32_t s_knockOut() const { return GetRandomElementInArray(s_knockOutList); }

    std::int32_t s_knockBack() const { return GetRandomElementInArray(s_knockBackList); }

    std::int32_t s_knockDown() const { return GetRandomElementInArray(s_knockDownList); }

    std::int32_t s_diagUp() const { return GetRandomElementInArray(s_diagUpList); }

    std::int32_t s_airHit() const { return GetRandomElementInArray(s_airHitList); }

    std::int32_t s_downHit() const { return GetRandomElementInArray(s_downHitList); }

    std::int32_t g_normalHit() const { return GetRandomElementInArray(g_normalHitList); }

    std::int32_t g_knockOut() const { return GetRandomElementInArray(g_knockOutList); }

    std::int32_t g_knockBack() const { return GetRandomElementInArray(g_knockBackList); }

    std::int32_t g_knockDown() const { return GetRandomElementInArray(g_knockDownList); }

    std::int32_t g_diagUp() const { return GetRandomElementInArray(g_diagUpList); }

    std::int32_t g_airHit() const { return GetRandomElementInArray(g_airHitList); }

    std::int32_t g_downHit() const { return GetRandomElementInArray(g_downHitList); }

    std::int32_t a_normalHit() const { return GetRandomElementInArray(a_normalHitList); }

    std::int32_t a_knockOut() const { return GetRandomElementInArray(a_knockOutList); }

    std::int32_t a_knockBack() const { return GetRandomElementInArray(a_knockBackList); }

    std::int32_t a_knockDown() const { return GetRandomElementInArray(a_knockDownList); }

    std::int32_t a_diagUp() const { return GetRandomElementInArray(a_diagUpList); }

    std::int32_t a_airHit() const { return GetRandomElementInArray(a_airHitList); }

    std::int32_t a_downHit() const { return GetRandomElementInArray(a_downHitList); }

    /// The hit-reaction read of a height and an attack type: one drawn element of its list, 0 for an empty list or
    /// an unknown height or type.
    std::int32_t HitReaction(ActionCommon::eHeightStatusFlag height, ActionCommon::eAttackType attackType) const;

    /// Adds the status unless its id is present already.
    void AddActionStatusToHash(std::shared_ptr<const DataActionStatus> status, std::int32_t roleId);

    /// A draw between the two values, the larger never drawn; the value itself when they are equal.
    static std::int32_t RandomIntValue(std::int32_t value1, std::int32_t value2);
    /// 0 for an empty list, the only element without a draw, else a drawn element.
    static std::int32_t GetRandomElementInArray(const std::vector<std::int32_t>& list);
    /// The comma list of integers of an attribute; empty pieces are skipped.
    static std::vector<std::int32_t> parserString(pugi::xml_node element, const char* name);

    std::int32_t id = 0;
    std::string name;
    std::int32_t _AIId = 0;
    std::int32_t minGravity = 0;
    std::int32_t maxGravity = 0;
    std::int32_t yAttenuation = 0;
    std::int32_t defaultStatusId = 0;
    std::vector<std::int32_t> dieStatusIdList;
    std::int32_t groupActionLevel = 0;
    ActionCommon::eHitToTurnType hitToTurnType = ActionCommon::eHitToTurnType::None;
    std::int32_t ScaleX = 0;
    std::int32_t ScaleY = 0;
    std::int32_t ScaleZ = 0;
    std::int32_t ModelOffsetX = 0;
    std::int32_t ModelOffsetY = 0;
    std::int32_t ModelOffsetZ = 0;
    std::int32_t impactResistance_x = 0;
    std::int32_t impactResistance_y = 0;
    std::int32_t impactResistance_z = 0;
    std::int32_t minXZAttenuation = 0;
    std::int32_t maxXZAttenuation = 0;
    std::int32_t _HUDHight = 0;
    std::int32_t hitEffectId = 0;
    std::int32_t straightModify = 0;
    std::int32_t victoryStatusId = 0;
    std::int32_t failStatusId = 0;
    std::int32_t runStatusId = 0;
    std::int32_t SleepingStatusId = 0;
    std::int32_t rebirthStatusId = 0;
    std::int32_t dizzyStatusId = 0;
    std::int32_t weaponType = 0;
    std::int32_t effect_offset_1 = 0;
    std::int32_t effect_offset_2 = 0;
    std::int32_t effect_offset_3 = 0;
    std::int32_t effect_scale = 0;
    std::int32_t materialId = 0;
    // Hit reactions while standing (`s_`), lying on the ground (`g_`) and in the air (`a_`). No attribute fills the
    // normal-hit lists, so they stay empty.
    std::vector<std::int32_t> s_normalHitList;
    std::vector<std::int32_t> s_knockBackList;
    std::vector<std::int32_t> s_knockOutList;
    std::vector<std::int32_t> s_diagUpList;
    std::vector<std::int32_t> s_airHitList;
    std::vector<std::int32_t> s_knockDownList;
    std::vector<std::int32_t> s_downHitList;
    std::vector<std::int32_t> g_normalHitList;
    std::vector<std::int32_t> g_knockBackList;
    std::vector<std::int32_t> g_knockOutList;
    std::vector<std::int32_t> g_diagUpList;
    std::vector<std::int32_t> g_airHitList;
    std::vector<std::int32_t> g_knockDownList;
    std::vector<std::int32_t> g_downHitList;
    std::vector<std::int32_t> a_normalHitList;
    std::vector<std::int32_t> a_knockBackList;
    std::vector<std::int32_t> a_knockOutList;
    std::vector<std::int32_t> a_diagUpList;
    std::vector<std::int32_t> a_airHitList;
    std::vector<std::int32_t> a_knockDownList;
    std::vector<std::int32_t> a_downHitList;
    std::array<std::int32_t, 4> s_part{};
    std::array<std::int32_t, 4> g_part{};
    std::array<std::int32_t, 4> a_part{};
    std::vector<HurtBox> hurtBoxList;
    /// None when the definition has no main frame.
    std::optional<ObstructBoxMain> obstructBoxMain;
    std::map<std::int32_t, std::shared_ptr<const DataActionStatus>> actionHash;

private:
    void LoadBasic(pugi::xml_node basic);
    void LoadMainDefin(pugi::xml_node element);
    void LoadMainFrame(pugi::xml_node element);
    void LoadInjuredSite(pugi::xml_node basic);
    // Each reads its height section and answers false when the section is missing.
    bool LoadStandAttribute(pugi::xml_node basic);
    bool LoadGroundAttribute(pugi::xml_node basic);
    bool LoadAirAttribute(pugi::xml_node basic);
};

/// One action file: a role and its groups by id.
struct DataActionRole {
    void Load(pugi::xml_node root, const ActionEventFactory& eventFactory);

    /// Adds the group unless its id is present already.
    void AddActionGroupToHash(std::shared_ptr<const DataActionGroup> group);
    std::shared_ptr<const DataActionGroup> GetActionGroupData(std::int32_t groupId) const;

    void RemoveActionGroupData(std::int32_t groupId) { groupHash.erase(groupId); }

    std::int32_t id = 0;
    std::string name;
    std::int32_t modelId = 0;
    std::map<std::int32_t, std::shared_ptr<const DataActionGroup>> groupHash;
};
