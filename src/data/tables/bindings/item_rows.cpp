/*
 * Registers the item, equipment and drop row classes; the first macro argument picks the C++
 * class, the script type name and the lookup, so all three change together.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/item_tables.h"

void TableBinding::RegisterItemTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Drop, SKYVAULT_DROP_COLUMNS)
    SKYVAULT_BIND_ROW(Equip, SKYVAULT_EQUIP_COLUMNS)
    SKYVAULT_BIND_ROW(EquipLevel, SKYVAULT_EQUIP_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(EquipPool, SKYVAULT_EQUIP_POOL_COLUMNS)
    SKYVAULT_BIND_ROW(EquipSuit, SKYVAULT_EQUIP_SUIT_COLUMNS)
    SKYVAULT_BIND_ROW(Item, SKYVAULT_ITEM_COLUMNS)
    SKYVAULT_BIND_ROW(ItemGainPath, SKYVAULT_ITEM_GAIN_PATH_COLUMNS)
}
