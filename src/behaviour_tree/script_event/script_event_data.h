#pragma once

#include <cstdint>
#include <memory>

class BaseActor;
class BattleActor;
class BattleSkill;
class BaseBuff;
class BeforeCalculationData;
class HitResultData;

/// The moments of a battle at which script events run. Stored numbers.
enum class ScriptEventTriggerType : std::int32_t {
    None = 0,
    OnCreate = 1,
    OnDie = 2,
    OnUseSkill = 3,
    OnAtkBeforeCalculation = 4,
    OnHitBeforeCalculation = 5,
    OnAtkAfterCalculation = 6,
    OnHitAfterCalculation = 7,
    OnAtkCompleteCalculation = 8,
    OnHitCompleteCalculation = 9,
    OnHpChange = 10,
    OnBattleTurnStart = 11,
    OnBattleTurnEnd = 12,
    OnCampTurnStart = 13,
    OnCampTurnEnd = 14,
    OnSelfTurnStart = 15,
    OnSelfTurnEnd = 16,
    OnFrame = 17,
    OnSkillEnd = 18,
    OnActorDie = 19,
    OnCompleteCalculation = 20,
};

/// The context of one script-event run. Actors are plain pointers (the stage keeps them); the skill, buff and hit
/// records are shared, so a buff that removes itself inside its own script lives until the run ends.
class ScriptEventData {
public:
    void SetData(BattleActor* ownerActor, BattleActor* atkUnit, BattleActor* hurtUnit,
                 std::shared_ptr<BeforeCalculationData> beforeCalData, std::shared_ptr<HitResultData> resultData,
                 std::shared_ptr<BattleSkill> belongSkill, std::shared_ptr<BaseBuff> buff,
                 std::shared_ptr<BattleSkill> triggerSkill, BaseActor* dieActor)
    {
        OwnerActor = ownerActor;
        AtkUnit = atkUnit;
        HurtUnit = hurtUnit;
        DieActor = dieActor;
        TriggerSkill = std::move(triggerSkill);
        BeforeCalData = std::move(beforeCalData);
        ResultData = std::move(resultData);
        BelongSkill = std::move(belongSkill);
        BelongBuff = std::move(buff);
    }

    BattleActor* OwnerActor = nullptr;
    BattleActor* AtkUnit = nullptr;
    BattleActor* HurtUnit = nullptr;
    BaseActor* DieActor = nullptr;
    std::shared_ptr<BattleSkill> TriggerSkill;
    std::shared_ptr<BeforeCalculationData> BeforeCalData;
    std::shared_ptr<HitResultData> ResultData;
    std::shared_ptr<BattleSkill> BelongSkill;
    std::shared_ptr<BaseBuff> BelongBuff;
};

/// One script-event entry of a skill or a buff: the moment, the tree id, and the owner (one of the two). The owner
/// holds its entries, so the back pointers are plain; agents remove entries by identity.
class EventScriptStruct {
public:
    EventScriptStruct(BattleSkill* skill, ScriptEventTriggerType type, std::int32_t eventScriptId)
        : ScriptType(type), EventScriptID(eventScriptId), Skill(skill)
    {}

    EventScriptStruct(BaseBuff* buff, ScriptEventTriggerType type, std::int32_t eventScriptId)
        : ScriptType(type), EventScriptID(eventScriptId), Buff(buff)
    {}

    ScriptEventTriggerType ScriptType = ScriptEventTriggerType::None;
    std::int32_t EventScriptID = 0;
    BattleSkill* Skill = nullptr;
    BaseBuff* Buff = nullptr;
};
