/*
 * Fills the attributes of heroes and monsters from a fight record or from tables, and works out
 * their in-battle values. Base values sit in one map, lasting and one-off modifiers in two more,
 * and GetAttributeValue combines them on each read, so a changed modifier counts at once. HP is
 * the exception: it is stored as it stands and clamped between 0 and the computed HPMax when it is
 * set, which is why HPMax must be filled in before it.
 */
#include "actor/actor_data.h"

#include "battle/combat/battle_skill.h"
#include "core/debug.h"
#include "core/math/wrapping.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "protocol/Fight.pb.h"

#include <algorithm>

namespace {

constexpr std::int64_t RateBase = 10000;
constexpr std::int32_t HeroAiPriority = 100;

// The in-battle formula covers HPMax and the ten combat attributes 2000, 2010, ..., 2090.
bool HasFormula(std::int32_t id)
{
    if (id == static_cast<std::int32_t>(EAttributeType::HPMax)) {
        return true;
    }
    // The multiple-of-ten test shuts out the modifier ids in between, such as 2011 to 2014, which
    // belong to 2010.
    return id >= static_cast<std::int32_t>(EAttributeType::Atk) &&
           id <= static_cast<std::int32_t>(EAttributeType::HealedAddPer) && id % 10 == 0;
}

// The factor is formed in 32 bits, as stored sums near the limit have always been read; only absurd modifiers
// could overflow the 64-bit product, and those wrap rather than being left to the compiler.
std::int64_t ApplyRate(std::int64_t value, std::int32_t rate)
{
    const std::int32_t factor = WrappingAdd<std::int32_t>(static_cast<std::int32_t>(RateBase), rate);
    // Rates are in ten-thousandths: 200 at rate 2500 is 200 * 12500 / 10000 = 250. The division
    // cuts toward zero, and a rate of -10000 gives 0.
    return WrappingMul<std::int64_t>(value, factor) / RateBase;
}

std::int32_t Clamp32(std::int64_t value, std::int64_t low, std::int64_t high)
{
    // The upper bound is applied last and so wins if the two cross; both must fit in 32 bits.
    return static_cast<std::int32_t>(std::min(std::max(value, low), high));
}

std::int32_t ValueOf(const std::map<std::int32_t, std::int32_t>& map, std::int32_t key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : 0;
}

} // namespace

ActorDataBase::ActorDataBase(std::int64_t uniqueId, std::int32_t teamId) : UniqueId(uniqueId), TeamId(teamId) {}

// Computes ((base + v1) * r2 + v3) * r4, where an id of 0 skips its step. Base 1000 with 100,
// 1000, 50 and 2000 goes 1100, 1210, 1260, 1512; changing the order changes the result.
std::int32_t ActorDataBase::BattleCalculateAllValue(std::int32_t base, std::int32_t id1, std::int32_t id2,
                                                    std::int32_t id3, std::int32_t id4) const
{
    std::int64_t value = base;
    if (id1 != 0) {
        value = WrappingAdd<std::int64_t>(value, GetBattlePowerValue(id1));
    }
    if (id2 != 0) {
        if (const std::int32_t rate = GetBattlePowerValue(id2); rate != 0) {
            value = ApplyRate(value, rate);
        }
    }
    if (id3 != 0) {
        value = WrappingAdd<std::int64_t>(value, GetBattlePowerValue(id3));
    }
    if (id4 != 0) {
        if (const std::int32_t rate = GetBattlePowerValue(id4); rate != 0) {
            value = ApplyRate(value, rate);
        }
    }
    return Wrap32(value);
}

// Adds to the stored sum instead of replacing it, so an effect is taken back by passing its
// negated value. Ids of 0 or below are ignored.
void ActorDataBase::SetBattlePowerValue(std::int32_t modifierId, std::int32_t value)
{
    if (modifierId <= 0) {
        return;
    }
    std::int32_t& stored = mBattlePowerValueDic[modifierId];
    stored = WrappingAdd(stored, value);
}

void ActorDataBase::SetOnceBattlePowerValue(std::int32_t modifierId, std::int32_t value)
{
    if (modifierId <= 0) {
        return;
    }
    // Kept in its own map so that ClearOnceBattlePowerValue can drop these without touching the
    // lasting modifiers.
    std::int32_t& stored = mOnceBattlePowerValueDic[modifierId];
    stored = WrappingAdd(stored, value);
}

std::int32_t ActorDataBase::GetBattlePowerValue(std::int32_t modifierId) const
{
    return WrappingAdd(ValueOf(mBattlePowerValueDic, modifierId), ValueOf(mOnceBattlePowerValueDic, modifierId));
}

void ActorDataBase::ClearOnceBattlePowerValue()
{
    mOnceBattlePowerValueDic.clear();
}

// Writes without any limit; the callers here that set HP this way clamp it themselves.
void ActorDataBase::DirectSetAttribute(EAttributeType id, std::int32_t value)
{
    mBaseAttributeHash[static_cast<std::int32_t>(id)] = value;
}

std::int32_t ActorDataBase::GetBaseAttributeValue(EAttributeType id) const
{
    return ValueOf(mBaseAttributeHash, static_cast<std::int32_t>(id));
}

void ActorDataBase::SetBaseAttributeValue(EAttributeType id, std::int32_t value)
{
    if (id == EAttributeType::HP) {
        // The bound includes HPMax modifiers. While HPMax is unset and unmodified it reads 0 and
        // would force HP to 0.
        value = std::min(std::max(value, 0), GetAttributeValue(EAttributeType::HPMax));
    }
    DirectSetAttribute(id, value);
}

// Gains stop at the maximum and losses at 0: with HP 900 of 1000, +300 gives 1000 and -1200 gives
// 0. The sum is formed in 64 bits, so it cannot overflow before clamping.
void ActorDataBase::ChangeAttribute(EAttributeType id, EAttributeType maxId, std::int32_t delta)
{
    if (delta == 0) {
        return;
    }
    const std::int64_t changed = std::int64_t(GetBaseAttributeValue(id)) + delta;
    if (delta > 0) {
        DirectSetAttribute(id, Clamp32(std::max<std::int64_t>(changed, 0), INT32_MIN, GetAttributeValue(maxId)));
    } else {
        // A loss is not held to the maximum, so HP 900 over an HPMax lowered to 800 drops by 50 to
        // 850.
        DirectSetAttribute(id, Clamp32(changed, 0, INT32_MAX));
    }
}

std::int32_t ActorDataBase::GetAttributeValue(EAttributeType id) const
{
    const std::int32_t base = GetBaseAttributeValue(id);
    if (id == EAttributeType::HP) {
        return base;
    }
    const auto number = static_cast<std::int32_t>(id);
    if (HasFormula(number)) {
        // An attribute's four modifiers take the ids right after its own: 2000 uses 2001 to 2004.
        return BattleCalculateAllValue(base, number + 1, number + 2, number + 3, number + 4);
    }
    Debug::LogWarning("GetAttributeValue ERROR, attrType not find, 请检查是否漏写了， attrType = {}", number);
    return 0;
}

void ActorDataBase::InitActionModel(std::int32_t actionModelId)
{
    // An unknown model id leaves the earlier ids as they were.
    const std::shared_ptr<CSVActionModel> row = CSVActionModel::GetActionModel(actionModelId);
    if (!row) {
        return;
    }
    ActionRoleId = row->RoleId();
    ActionRoleGroupId = row->GroupId();
    WeaponId = row->WeaponId();
}

BattleHeroData::BattleHeroData(std::int64_t uniqueId, std::int32_t teamId) : BattleActorDataBase(uniqueId, teamId)
{
    ActorType = EActorType::Hero;
}

// Takes the hero from a fight record; false means the hero row or HPMax is missing, and fields
// filled up to then keep their new values.
bool BattleHeroData::InitHeroData(const Proto::FightHero& fightHero)
{
    TableId = fightHero.heroid();
    Level = fightHero.level();
    const std::shared_ptr<CSVHero> row = CSVHero::GetHero(TableId);
    if (!row) {
        Debug::LogError("_hero_table == null, id={} level={}", TableId, Level);
        return false;
    }
    TableData = row;
    AiPriority = HeroAiPriority;
    ModelId = row->AssetId();
    AiId = row->AiId();
    ActiveSkillAiId = row->ActiveSkillAiId();
    CounterType = row->CounterType();
    RoleId = row->RoleID();
    BuffList.insert(BuffList.end(), fightHero.extrabuffids().begin(), fightHero.extrabuffids().end());

    const auto& attrs = fightHero.attrs();
    const auto hpMax = attrs.find(static_cast<std::int32_t>(EAttributeType::HPMax));
    if (hpMax == attrs.end()) {
        Debug::LogError("InitHeroData, the fight record of hero {} has no HPMax", TableId);
        return false;
    }
    // HPMax goes in ahead of the loop whatever its key, because SetBaseAttributeValue clamps HP
    // against it.
    DirectSetAttribute(EAttributeType::HPMax, hpMax->second);
    // The protobuf map has no fixed order; sorted keys make the result the same on every run.
    std::vector<std::pair<std::int32_t, std::int32_t>> sorted(attrs.begin(), attrs.end());
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [key, value] : sorted) {
        if (key != static_cast<std::int32_t>(EAttributeType::HPMax)) {
            SetBaseAttributeValue(static_cast<EAttributeType>(key), value);
        }
    }

    ActiveSkill = BattleSkill::CreateSkill(fightHero.activeskill());
    for (const Proto::FightSkill& skill : fightHero.otherskills()) {
        // A skill that cannot be created is left out, so this loop adds no null entries;
        // ActiveSkill is stored even when null.
        if (auto created = BattleSkill::CreateSkill(skill)) {
            SkillList.push_back(std::move(created));
        }
    }
    InitActionModel(row->ActionModelId());
    return true;
}

// Builds the hero from the tables alone, with full HP and without touching skills or buffs.
void BattleHeroData::InitHeroData(std::int32_t heroId, std::int32_t level)
{
    const std::shared_ptr<CSVHero> row = CSVHero::GetHero(heroId);
    if (!row) {
        Debug::LogError("CSVHero == null, id={}", heroId);
        return;
    }
    TableData = row;
    TableId = heroId;
    Level = level;
    const std::shared_ptr<CSVHeroLevel> levelRow = CSVHeroLevel::GetHeroLevel(heroId, level);
    if (!levelRow) {
        Debug::LogError("CSVHero_level == null, id={} level={}", heroId, level);
        return;
    }
    DirectSetAttribute(EAttributeType::HPMax, levelRow->Hp());
    DirectSetAttribute(EAttributeType::HP,
                       std::min(std::max(levelRow->Hp(), 0), GetAttributeValue(EAttributeType::HPMax)));
    DirectSetAttribute(EAttributeType::Atk, levelRow->Atk());
    DirectSetAttribute(EAttributeType::Def, levelRow->Def());
    DirectSetAttribute(EAttributeType::CritProbability, levelRow->CritProbability());
    DirectSetAttribute(EAttributeType::CritHurt, levelRow->CritHurt());
    DirectSetAttribute(EAttributeType::HitProbability, levelRow->HitProbability());
    DirectSetAttribute(EAttributeType::ResistEffect, levelRow->ResistEffect());
    ModelId = row->AssetId();
    AiId = row->AiId();
    ActiveSkillAiId = row->ActiveSkillAiId();
    AiPriority = HeroAiPriority;
    CounterType = row->CounterType();
    RoleId = row->RoleID();
    InitActionModel(row->ActionModelId());
}

BattleMonsterData::BattleMonsterData(std::int32_t uniqueId, std::int32_t teamId) : BattleActorDataBase(uniqueId, teamId)
{
    ActorType = EActorType::Monster;
}

// growthPercent is the whole factor, not an increase: 200 at 150 gives 300, and at 100 it stays
// 200. The float keeps about seven digits, so large products are rounded, and integer arithmetic
// could give other results.
std::int32_t BattleMonsterData::GrowValue(std::int32_t base, std::int32_t growthPercent)
{
    const std::int64_t product = std::int64_t(base) * growthPercent;
    const float grown = static_cast<float>(product) / 100.0f;
    return SaturatingToInt32(grown);
}

void BattleMonsterData::InitMonsterData(std::int32_t monsterId, std::int32_t level)
{
    // Both rows are looked up before anything is written, so a failed call leaves the data
    // untouched.
    const std::shared_ptr<CSVMonster> row = CSVMonster::GetMonster(monsterId);
    if (!row) {
        Debug::LogError("InitMonsterData, _table == null, _table_id={}, level={}", monsterId, level);
        return;
    }
    // Growth is keyed by group, so monsters of one group share a curve.
    const std::shared_ptr<CSVMonsterLevel> growth = CSVMonsterLevel::GetMonsterLevel(row->GrowGroupId(), level);
    if (!growth) {
        Debug::LogError("InitMonsterData, _MonsterLevelData == null, GrowGroupId={}, level={}", row->GrowGroupId(),
                        level);
        return;
    }
    TableData = row;
    TableId = monsterId;
    Level = level;

    const std::int32_t hpMax = GrowValue(row->Hp(), growth->HpGrowth());
    DirectSetAttribute(EAttributeType::HPMax, hpMax);
    DirectSetAttribute(EAttributeType::HP, std::min(std::max(hpMax, 0), GetAttributeValue(EAttributeType::HPMax)));
    DirectSetAttribute(EAttributeType::Atk, GrowValue(row->Atk(), growth->AtkGrowth()));
    DirectSetAttribute(EAttributeType::Def, GrowValue(row->Def(), growth->DefGrowth()));
    // Probabilities and the other rates grow by plain addition, unlike HP, Atk and Def: 500 with
    // growth 20 is 520.
    DirectSetAttribute(EAttributeType::CritProbability,
                       WrappingAdd(row->CritProbability(), growth->CritProbabilityGrowth()));
    DirectSetAttribute(EAttributeType::CritHurt, WrappingAdd(row->CritHurt(), growth->CritHurtGrowth()));
    DirectSetAttribute(EAttributeType::HitProbability,
                       WrappingAdd(row->HitProbability(), growth->HitProbabilityGrowth()));
    DirectSetAttribute(EAttributeType::ResistEffect, WrappingAdd(row->ResistEffect(), growth->ResistEffectGrowth()));

    ModelId = row->AssetId();
    AiId = row->Ai();
    AiPriority = row->AiPriority();
    mIsAiSearch = row->AiSearch();
    HasShadow = row->HasShadow();
    CounterType = row->CounterType();
    // Added after any buffs already in the list.
    BuffList.insert(BuffList.end(), row->InitBuff.begin(), row->InitBuff.end());
    InitActionModel(row->ActionModelId());
}
