/*
 * Binds the monster row classes for scripts, each registered with CSVRowBase as its base type.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/monster_tables.h"

void TableBinding::RegisterMonsterTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Monster, SKYVAULT_MONSTER_COLUMNS)
    SKYVAULT_BIND_ROW(MonsterGroup, SKYVAULT_MONSTER_GROUP_COLUMNS)
    SKYVAULT_BIND_ROW(MonsterLevel, SKYVAULT_MONSTER_LEVEL_COLUMNS)
}
