/*
 * Gives combat tests a small, repeatable world: table rows built in memory, monsters without a
 * scene, and random draws in a known order. The Put methods turn plain values into table rows, and
 * Skill and Monster build the objects that the formulas take. Tables, the SP maximum and the
 * random source live outside the fixture, so SetUp puts them in a known state before a test and
 * TearDown undoes that afterwards. Rows have to be in place before the code that looks them up
 * runs.
 */
#pragma once

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/setting_key.h"
#include "data/tables/table_fixture.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CombatTesting {

/// A skill row as the tests state it; every other column stays empty.
struct SkillRow {
    // Tests fill this struct with designated initializers, which C++ accepts only in declaration
    // order. Moving a field can therefore stop callers such as {.id, .attackType, .params} from
    // compiling.
    int id = 1001;
    int type = 1;
    int attackType = 1;
    std::vector<int> params;
    int useType = 0;
    int consume = 0;
    int coolDown = 0;
    int coolTurn = 0;
    int chargeTurn = 0;
    std::string scripts;
    bool createCd = false;
};

/// Tables from memory (settings, counter types, skills), monsters made from data alone, and a scripted random
/// source whose draws are counted. The SP maximum and the random source are put back afterwards.
class CombatTest : public Testing::TableFixture {
protected:
    // Derived fixtures call this first and add their own rows after it. The settings give round
    // numbers: a DEF_PARAM of 1000 halves damage at Def 1000.
    void SetUp() override
    {
        Testing::TableFixture::SetUp();
        BattleUserPlayer::MaxSp = 0;
        settings = {{SettingKey::DEF_PARAM, 1000},
                    {SettingKey::COUNTER_DAMAGE, 150},
                    {SettingKey::UNCOUNTER_DAMAGE, 50},
                    {SettingKey::BattleMaxSp, 5000},
                    {SettingKey::BattleStartSp, 0}};
        PutSettings();
        // With no counter rows, no type has an advantage until a test calls PutCounterTypes.
        PutRows(CSVCounterType::kSpec, {});
        // by default every draw is 0.5
        Draws({});
    }

    void TearDown() override
    {
        // The installed source captures this fixture by pointer, so it must be removed before the
        // fixture is destroyed.
        BattleRandom::SetSource(nullptr);
        BattleUserPlayer::MaxSp = 0;
        Testing::TableFixture::TearDown();
    }

    void PutSettings()
    {
        // Writes the whole map again, so changing one setting keeps the others.
        std::vector<std::vector<CellValue>> rows;
        for (const auto& [key, value] : settings) {
            auto row = Testing::EmptyRow(CSVSetting::kSpec);
            row[int(ECSVSetting::SettingId)] = key;
            row[int(ECSVSetting::Value)] = value;
            rows.push_back(std::move(row));
        }
        PutRows(CSVSetting::kSpec, rows);
    }

    void SetSetting(int key, int value)
    {
        settings[key] = value;
        PutSettings();
        // Drops tables that are already loaded, so that the next lookup sees the changed rows.
        CSVManager::Instance().UnLoadALl();
    }

    /// Counter types as (type, the type it counters).
    void PutCounterTypes(const std::vector<std::pair<int, int>>& types)
    {
        std::vector<std::vector<CellValue>> rows;
        for (const auto& [type, countered] : types) {
            auto row = Testing::EmptyRow(CSVCounterType::kSpec);
            row[int(ECSVCounterType::ID)] = type;
            row[int(ECSVCounterType::ConterID)] = countered;
            rows.push_back(std::move(row));
        }
        PutRows(CSVCounterType::kSpec, rows);
        CSVManager::Instance().UnLoadALl();
    }

    void PutSkills(const std::vector<SkillRow>& skills)
    {
        std::vector<std::vector<CellValue>> rows;
        for (const SkillRow& s : skills) {
            auto row = Testing::EmptyRow(CSVSkill::kSpec);
            row[int(ECSVSkill::SkillId)] = s.id;
            // Skill() asks for level 1, so this value and the one passed to CreateSkill must
            // agree.
            row[int(ECSVSkill::Level)] = 1;
            row[int(ECSVSkill::SkillType)] = s.type;
            row[int(ECSVSkill::SkillAttackTpye)] = s.attackType;
            row[int(ECSVSkill::Params)] = std::vector<std::int32_t>(s.params.begin(), s.params.end());
            row[int(ECSVSkill::UseType)] = s.useType;
            row[int(ECSVSkill::Consume)] = s.consume;
            row[int(ECSVSkill::CoolDown)] = s.coolDown;
            row[int(ECSVSkill::CoolTurn)] = s.coolTurn;
            row[int(ECSVSkill::ChargeTurn)] = s.chargeTurn;
            row[int(ECSVSkill::ScriptEventConfig)] = s.scripts;
            row[int(ECSVSkill::IsCreatCd)] = s.createCd;
            rows.push_back(std::move(row));
        }
        PutRows(CSVSkill::kSpec, rows);
        CSVManager::Instance().UnLoadALl();
    }

    // Puts a skill table holding just this row, then creates the skill from it. A test that needs
    // several skill ids in the table at once has to call PutSkills with all of them.
    std::shared_ptr<BattleSkill> Skill(const SkillRow& row)
    {
        PutSkills({row});
        return BattleSkill::CreateSkill(row.id, 1);
    }

    /// A monster with the given base attributes (HP, HPMax and the battle ids) and counter type.
    std::shared_ptr<BattleMonster> Monster(const std::map<EAttributeType, int>& attributes, int counterType = 0)
    {
        // Ids start at 1 and rise with each monster of a test, so two monsters never share one.
        // The same number serves as UniqueId below.
        auto data = std::make_shared<BattleMonsterData>(++nextId, 2);
        for (const auto& [id, value] : attributes) {
            data->DirectSetAttribute(id, value);
        }
        data->CounterType = counterType;
        auto monster = std::make_shared<BattleMonster>();
        monster->Data = data;
        monster->UniqueId = nextId;
        return monster;
    }

    /// Every following draw of the battle random source is taken from `values` in order, then 0.5.
    void Draws(std::vector<double> values)
    {
        scripted = std::move(values);
        used = 0;
        // Draws beyond the script are counted too. After Draws({0.99}), two draws return 0.99 and
        // 0.5 and leave the count at 2, so a surplus draw shows up in a check for 1.
        BattleRandom::SetSource([this] { return used < scripted.size() ? scripted[used++] : (++used, 0.5); });
    }

    std::map<int, int> settings;
    std::vector<double> scripted;
    // Number of draws since the last call of Draws, and also the index of the next scripted value.
    std::size_t used = 0;
    int nextId = 0;
};

} // namespace CombatTesting
