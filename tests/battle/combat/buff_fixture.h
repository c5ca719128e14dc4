/*
 * Lets buff tests state table rows as short structs and give monsters an agent to carry the buffs.
 * PutBuffs turns the structs into cells of the buff table, and Carrier builds the actor that the
 * buffs are then added to. Rows must be put before a buff with their id is added.
 */
#pragma once

#include "battle/combat/buff.h"
#include "battle/combat/buff_types.h"
#include "combat_fixture.h"
#include "data/tables/rows/combat_tables.h"

#include <memory>
#include <string>
#include <vector>

namespace CombatTesting {

/// A buff row as the tests state it; every other column stays empty.
struct BuffRow {
    // Tests fill this struct with designated initializers, which C++ accepts only in declaration
    // order, so moving a field breaks the rows that name it.
    int id = 1;
    int type = 0;
    // The meaning depends on the type: the shield tests write {1, 300} for 300 points, while the
    // power tests write pairs of power id and value.
    std::vector<int> factor;
    std::vector<int> numberMax;
    bool numberOfLayers = false;
    int classify = 0;
    std::vector<int> cover;
    std::vector<int> reject;
    bool pulseOnCreate = false;
    int pulseTiming = 0;
    int pulseInterval = 0;
    int liveTurnCount = 5;
    int removeLayerNum = 0;
    int maxOverLayer = 10;
    bool refreshAtMax = false;
    int forbidden = 0;
    int destroyConfig = 0;
    bool canRemove = true;
    // Entries of trigger and script id, as in "1,5;3,7".
    std::string scripts;
    int group = 0;
    int functionType = 0;
    int detonateEventId = 0;
};

/// Buff rows from memory, and monsters that carry a buff agent, over any fixture of combat tables.
template <typename Base>
class BuffRowsOn : public Base {
protected:
    void PutBuffs(const std::vector<BuffRow>& buffs)
    {
        std::vector<std::vector<CellValue>> rows;
        for (const BuffRow& b : buffs) {
            auto row = Testing::EmptyRow(CSVBuff::kSpec);
            row[int(ECSVBuff::BuffId)] = b.id;
            // The cast keeps eight bits, so a type of 256 would be stored as 0.
            row[int(ECSVBuff::Type)] = static_cast<std::uint8_t>(b.type);
            row[int(ECSVBuff::BuffFactor)] = std::vector<std::int32_t>(b.factor.begin(), b.factor.end());
            row[int(ECSVBuff::NumberMax)] = std::vector<std::int32_t>(b.numberMax.begin(), b.numberMax.end());
            row[int(ECSVBuff::NumberOfLayers)] = b.numberOfLayers;
            row[int(ECSVBuff::BuffClassify)] = b.classify;
            row[int(ECSVBuff::Cover)] = std::vector<std::int32_t>(b.cover.begin(), b.cover.end());
            row[int(ECSVBuff::Reject)] = std::vector<std::int32_t>(b.reject.begin(), b.reject.end());
            row[int(ECSVBuff::PulseOnCreate)] = b.pulseOnCreate;
            row[int(ECSVBuff::PulseTiming)] = b.pulseTiming;
            row[int(ECSVBuff::PulseInterval)] = b.pulseInterval;
            row[int(ECSVBuff::LiveTurnCount)] = b.liveTurnCount;
            row[int(ECSVBuff::RemoveLayerNum)] = b.removeLayerNum;
            row[int(ECSVBuff::MaxOverLayer)] = b.maxOverLayer;
            row[int(ECSVBuff::RefreshAtMaxOverLayer)] = b.refreshAtMax;
            row[int(ECSVBuff::Forbidden)] = b.forbidden;
            row[int(ECSVBuff::DestroyConfig)] = b.destroyConfig;
            row[int(ECSVBuff::CanRemove)] = b.canRemove;
            row[int(ECSVBuff::ScriptEventConfig)] = b.scripts;
            row[int(ECSVBuff::BuffGroupID)] = b.group;
            row[int(ECSVBuff::FunctionType)] = static_cast<std::uint8_t>(b.functionType);
            row[int(ECSVBuff::DetonateEventId)] = b.detonateEventId;
            rows.push_back(std::move(row));
        }
        // The base class is a template parameter, so its members are found only through this->.
        this->PutRows(CSVBuff::kSpec, rows);
        CSVManager::Instance().UnLoadALl();
    }

    /// A monster of 5000 HP with its own buff agent.
    std::shared_ptr<BattleMonster> Carrier(std::map<EAttributeType, int> attributes = {})
    {
        // An attribute passed by the test wins, because try_emplace leaves existing keys alone: a
        // carrier given HP 3000 starts at 3000 of 5000.
        attributes.try_emplace(EAttributeType::HP, 5000);
        attributes.try_emplace(EAttributeType::HPMax, 5000);
        auto monster = this->Monster(attributes);
        // The monster owns the agent, which gets only a raw pointer back, so the two do not keep
        // each other alive.
        monster->AgentBuff = std::make_shared<BuffAgent>(monster.get());
        return monster;
    }
};

class BuffTest : public BuffRowsOn<CombatTest> {};

} // namespace CombatTesting
