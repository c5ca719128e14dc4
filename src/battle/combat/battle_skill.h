#pragma once

#include "actor/actor_types.h"
#include "battle/battle_types.h"
#include "engine/base/signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSVSkill;
class EventScriptStruct;

namespace Proto {
class FightPlayer;
class FightSkill;
} // namespace Proto

enum class ESkillType : std::int32_t { None = 0, Attack = 1, ActiveSkill = 2, SuperSkill = 3, PassiveSkill = 4 };
enum class ESkillAttackType : std::int32_t { None = 0, Damage = 1, Heal = 2, State = 3, TrueDamage = 4 };
enum class e_type_skill_use_type : std::int32_t { None = 0, HP = 1, SP = 2 };
enum class EChargeSkillStatus : std::int32_t { None = 0, Chargeing = 1, Accomplish = 2, Failure = 3, Succeed = 4 };

/// One skill of one actor at one level: its row, its cool-down in battle-timer ms and in turns, its price, its
/// charge state, a forced-crit flag and its script-event entries.
class BattleSkill : public std::enable_shared_from_this<BattleSkill> {
public:
    /// None (logged) when the skill table has no row for the id and level.
    static std::shared_ptr<BattleSkill> CreateSkill(const Proto::FightSkill& fightSkill);
    static std::shared_ptr<BattleSkill> CreateSkill(std::int32_t skillId, std::int32_t level);

    BattleSkill(std::shared_ptr<CSVSkill> row, std::int32_t level);
    virtual ~BattleSkill();

    void Init();
    void SetSkillCD();
    bool IsInCoolDown() const;
    float CurCDInSecond() const;
    /// The row's script-event configuration, parsed on first request and kept.
    const std::vector<std::shared_ptr<EventScriptStruct>>& GetEventScriptList();

    // virtual operations in their declared order
    virtual void OnSkillUse();
    virtual void OnBreakOff();

    virtual void End() {}

    void DoUpdate(std::int32_t ms) {}

    void OnBattleTurnStart();
    void OnSelfTurnStart();

    // read from the row
    std::int32_t SkillID() const;
    std::string SkillName() const;
    std::string skill_Icon() const;
    ESkillType SkillType() const;
    ESkillTargetFirstType SkillTargetType() const;
    ESkillTargetSecondType selectTargetType() const;
    ESkillAttackType AttackType() const;
    const std::vector<std::int32_t>& AttackParams() const;
    e_type_skill_use_type useType() const;
    std::int32_t ActionStatusId() const;
    bool IsGroupAttack() const;
    std::int32_t CoolDown() const;
    std::int32_t CoolTurn() const;
    std::int32_t ChargeTurn() const;

    std::shared_ptr<CSVSkill> table;
    BaseActor* ActorBelong = nullptr;
    std::int32_t Level = 0;
    std::int32_t useConsume = 0;
    bool MustCrit = false;
    BaseActor* TargetActor = nullptr;
    EChargeSkillStatus mChargeSkillStatus = EChargeSkillStatus::None;
    bool IsChargeSkill = false;
    std::int32_t CurChargeTurn = 0;

protected:
    std::int32_t mNextCoolDownTime = 0;
    std::int32_t mNextCoolTurn = 0;
    std::vector<std::shared_ptr<EventScriptStruct>> mEventScriptList;
    bool mEventScriptListParsed = false;
};

/// The skill agent of a battle actor: its skills by id, the skill last used and a hero's active skill.
class PlayerSkillAgent {
public:
    explicit PlayerSkillAgent(BattleActor* owner);

    void DoInit();
    void AddSkill(std::shared_ptr<BattleSkill> skill);

    const std::map<std::int32_t, std::shared_ptr<BattleSkill>>& GetSkillMap() const { return mSkillMap; }

    std::shared_ptr<BattleSkill> GetSkillById(std::int32_t skillId);
    /// Pays for and starts a skill; see the battle rules for the order of its steps.
    std::shared_ptr<BattleSkill> UseSkill(std::int32_t skillId, bool isUseEnergy, bool isTriggerScript);
    bool SkillIsInCoolDown(std::int32_t skillId) const;
    bool SkillEnergyIsEnough(std::int32_t skillId) const;
    bool CheckSkill(std::int32_t skillId) const;
    void BreakSkill(std::int32_t skillId);
    void DoUpdate(std::int32_t ms);
    void OnBattleTurnStart();
    void OnSelfTurnStart();

    BattleActor* owner = nullptr;
    std::shared_ptr<BattleSkill> CurSkill;
    std::shared_ptr<BattleSkill> ActiveSkill;
    bool HasAllSkill = false;

private:
    std::map<std::int32_t, std::shared_ptr<BattleSkill>> mSkillMap;
};

/// A player's side of a battle: its heroes and the one SP pool they all spend.
class BattleUserPlayer {
public:
    /// The pool's maximum, shared by every side (settings key `BattleMaxSp`).
    static std::int32_t MaxSp;

    explicit BattleUserPlayer(const Proto::FightPlayer* fightPlayer);

    std::int32_t Sp() const { return mSp; }

    /// Stores without clamping and notifies.
    void SetSpValue(std::int32_t value);
    void ChangeSp(std::int32_t delta);
    void SetSp(std::int32_t value);
    void OnTurnBattleStart();

    void AddHero(BaseActor* hero) { BattleHeroList.push_back(hero); }

    void CleanData();

    BaseActor* CurrentFightHero() const { return m_currentFightHero; }

    std::int64_t UniqueId = 0;
    ActorList BattleHeroList;
    /// Fired after every write of the pool.
    Engine::Signal<> SpChangeMessage;

private:
    BaseActor* m_currentFightHero = nullptr;
    std::int32_t mSp = 0;
};
