/*
 * Publishes the combat row classes to scripts with one bind per table; GetSkill, for instance,
 * then hands a script its own copy of a cached row.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/skill_table.h"

void TableBinding::RegisterCombatTables(Engine::TypeRegistry& types)
{
    // Each use expands to a braced block, so its Row alias stays local.
    SKYVAULT_BIND_ROW(ActionModel, SKYVAULT_ACTION_MODEL_COLUMNS)
    SKYVAULT_BIND_ROW(Buff, SKYVAULT_BUFF_COLUMNS)
    SKYVAULT_BIND_ROW(CounterType, SKYVAULT_COUNTER_TYPE_COLUMNS)
    SKYVAULT_BIND_ROW(FightAttr, SKYVAULT_FIGHT_ATTR_COLUMNS)
    SKYVAULT_BIND_ROW(Power, SKYVAULT_POWER_COLUMNS)
    SKYVAULT_BIND_ROW(Skill, SKYVAULT_SKILL_COLUMNS)
    SKYVAULT_BIND_ROW(Weapon, SKYVAULT_WEAPON_COLUMNS)
}
