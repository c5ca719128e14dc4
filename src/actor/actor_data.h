#pragma once

#include "actor/actor_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleSkill;
class CSVHero;
class CSVMonster;

namespace Proto {
class FightHero;
}

/// An actor's identity, table ids and attributes. An attribute's in-battle value is computed on every read from
/// its base value and the modifiers that buffs add, in 64-bit integers: no cache to invalidate.
class ActorDataBase {
public:
    ActorDataBase(std::int64_t uniqueId, std::int32_t teamId);
    virtual ~ActorDataBase() = default;

    // virtual operations in their declared order
    virtual void DoUpdate(std::int32_t ms) {}

    virtual void SetDataOwner(BaseActor* actor) { DataOwner = actor; }

    /// ((base + m1) x (10000 + m2) / 10000 + m3) x (10000 + m4) / 10000, truncating; a zero id or a zero
    /// multiplier skips its step.
    virtual std::int32_t BattleCalculateAllValue(std::int32_t base, std::int32_t id1, std::int32_t id2,
                                                 std::int32_t id3, std::int32_t id4) const;
    /// Adds `value` to the modifier (ignored for ids of 0 or less).
    virtual void SetBattlePowerValue(std::int32_t modifierId, std::int32_t value);
    virtual void SetOnceBattlePowerValue(std::int32_t modifierId, std::int32_t value);
    /// The sum of both modifier maps' entries.
    virtual std::int32_t GetBattlePowerValue(std::int32_t modifierId) const;
    virtual void ClearOnceBattlePowerValue();

    /// Stores the base value as given.
    void DirectSetAttribute(EAttributeType id, std::int32_t value);
    std::int32_t GetBaseAttributeValue(EAttributeType id) const;
    /// HP is clamped to [0, in-battle HPMax]; every other id is stored as given.
    void SetBaseAttributeValue(EAttributeType id, std::int32_t value);
    /// A rise is clamped to [0, in-battle value of `maxId`]; a fall only to 0 (a value above a lowered maximum
    /// stays above it). Zero changes nothing.
    void ChangeAttribute(EAttributeType id, EAttributeType maxId, std::int32_t delta);

    void ChangeHP(std::int32_t delta) { ChangeAttribute(EAttributeType::HP, EAttributeType::HPMax, delta); }

    /// HP as stored; HPMax and 2000..2090 by the formula; any other id 0 with a warning.
    std::int32_t GetAttributeValue(EAttributeType id) const;
    /// Takes the action role, group and weapon from the action-model row; a missing row changes nothing.
    void InitActionModel(std::int32_t actionModelId);

    bool IsAiCanSearch() const { return mIsAiSearch; }

    void SetIsAiCanSearch(bool value) { mIsAiSearch = value; }

    BaseActor* DataOwner = nullptr;
    EActorType ActorType = EActorType::None;
    std::string Name;
    std::int64_t UniqueId = 0;
    std::int32_t TableId = 0;
    std::int64_t PlayerId = 0;
    std::int32_t TeamId = 0;
    std::int32_t ModelId = 0;
    std::int32_t WeaponId = 0;
    std::int32_t Level = 0;
    std::int32_t AiId = 0;
    std::int32_t ActiveSkillAiId = 0;
    bool HasShadow = false;
    std::int32_t CounterType = 0;
    std::int32_t RoleId = 0;
    std::vector<std::int32_t> BuffList;
    std::int32_t ActionRoleId = 0;
    std::int32_t ActionRoleGroupId = 0;
    std::int32_t ActionRoleStateId = 0;
    std::int32_t AiPriority = 2147483647;

protected:
    bool mIsAiSearch = true;
    std::map<std::int32_t, std::int32_t> mBaseAttributeHash;
    std::map<std::int32_t, std::int32_t> mBattlePowerValueDic;
    std::map<std::int32_t, std::int32_t> mOnceBattlePowerValueDic;
};

/// The data of an actor that fights.
class BattleActorDataBase : public ActorDataBase {
public:
    using ActorDataBase::ActorDataBase;

    void DoUpdate(std::int32_t ms) override {}
};

/// A hero's data, from the server's fight record or from the hero tables.
class BattleHeroData final : public BattleActorDataBase {
public:
    BattleHeroData(std::int64_t uniqueId, std::int32_t teamId);

    /// Fills the hero from the server's record. False, with an error log, when the hero row or the record's
    /// HPMax (1020) is missing: such a hero cannot fight.
    bool InitHeroData(const Proto::FightHero& fightHero);
    /// Fills the hero from the hero and hero-level tables (the preview scene): no skills, no buffs.
    void InitHeroData(std::int32_t heroId, std::int32_t level);

    std::shared_ptr<CSVHero> TableData;
    std::shared_ptr<BattleSkill> ActiveSkill;
    std::vector<std::shared_ptr<BattleSkill>> SkillList;
};

/// A monster's data, from the monster tables at a level.
class BattleMonsterData final : public BattleActorDataBase {
public:
    BattleMonsterData(std::int32_t uniqueId, std::int32_t teamId);

    /// Fills the monster from its row and its growth row at `level`, growing in single precision.
    virtual void InitMonsterData(std::int32_t monsterId, std::int32_t level);

    /// grown(b, g): the 64-bit product b x g rounded to a float, divided by 100 in float, truncated.
    static std::int32_t GrowValue(std::int32_t base, std::int32_t growthPercent);

    std::shared_ptr<CSVMonster> TableData;
};
