/*
 * Binds the shop and pool row classes, with their Load and UnLoad callable from scripts beside the
 * lookups.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/shop_tables.h"

void TableBinding::RegisterShopTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Pool, SKYVAULT_POOL_COLUMNS)
    SKYVAULT_BIND_ROW(PoolTab, SKYVAULT_POOL_TAB_COLUMNS)
    SKYVAULT_BIND_ROW(Shop, SKYVAULT_SHOP_COLUMNS)
    SKYVAULT_BIND_ROW(ShopTab, SKYVAULT_SHOP_TAB_COLUMNS)
}
