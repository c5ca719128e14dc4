/*
 * Binds the player level, role, name and other system row classes; GetAllDic on each skips null
 * rows, so a script cannot count on one entry per row in the file.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/system_tables.h"

void TableBinding::RegisterSystemTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(DisableWord, SKYVAULT_DISABLE_WORD_COLUMNS)
    SKYVAULT_BIND_ROW(Entry, SKYVAULT_ENTRY_COLUMNS)
    SKYVAULT_BIND_ROW(PlayerLevel, SKYVAULT_PLAYER_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(QualitySetting, SKYVAULT_QUALITY_SETTING_COLUMNS)
    SKYVAULT_BIND_ROW(RandomName, SKYVAULT_RANDOM_NAME_COLUMNS)
    SKYVAULT_BIND_ROW(Role, SKYVAULT_ROLE_COLUMNS)
    SKYVAULT_BIND_ROW(SystemInformation, SKYVAULT_SYSTEM_INFORMATION_COLUMNS)
}
