/*
 * Defines the row classes behind the shop and recruitment, as two pairs of a container and its
 * contents. ShopTab describes a tab and Shop the goods in it, joined by ShopTabID; PoolTab
 * describes a recruitment pool and Pool its possible entries, joined by PoolID. The pairs are
 * keyed differently: Shop is declared with 2 and leads with ShopTabID and GoodsID, while Pool is
 * declared with 1 and has its own id first. Finding the entries of a pool therefore means
 * selecting rows by PoolID, not looking one up by it. Periods are held as String columns, so they
 * need parsing before they can be compared with a time.
 */
#pragma once

// Shop and recruitment: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// GoodsID need only be unique inside its tab: (1, 5) and (2, 5) are different goods. By contrast,
// Pool rows with ids 1, 2 and 3 and PoolID 7 are three entries of the one PoolTab row 7. Kinds
// differ between lists that share a name: ItemType and ItemNum are Int here but String in Pool, so
// a Pool value has to be converted before it is compared with an ItemTypeEnum number. IsTimeLimit
// is Int, while PoolTab's TimeLimit is Bool. In PoolTab the endings 1 and 10 mean the single and
// ten-fold draw, so a setting added for one usually needs its twin.
#define SKYVAULT_SHOP_COLUMNS(COLUMN)                                                                                  \
    COLUMN(ShopTabID, Int)                                                                                             \
    COLUMN(GoodsID, Int)                                                                                               \
    COLUMN(GoodsName, Translated)                                                                                      \
    COLUMN(ItemType, Int)                                                                                              \
    COLUMN(ItemID, Int)                                                                                                \
    COLUMN(ItemNum, Int)                                                                                               \
    COLUMN(MoneyItemID, Int)                                                                                           \
    COLUMN(Cost, IntList)                                                                                              \
    COLUMN(IsCostChange, Bool)                                                                                         \
    COLUMN(Condition, Int)                                                                                             \
    COLUMN(IsSaleLimit, Bool)                                                                                          \
    COLUMN(SaleLimit, Int)                                                                                             \
    COLUMN(IsTimeLimit, Int)                                                                                           \
    COLUMN(SaleBegin, String)                                                                                          \
    COLUMN(SaleEnd, String)                                                                                            \
    COLUMN(Discount, Int)                                                                                              \
    COLUMN(Weight, Int)                                                                                                \
    COLUMN(MaxNum, Int)                                                                                                \
    COLUMN(Sort, Int)
/// Goods of the shop tabs: item, price and sale limits.
SKYVAULT_ROW_CLASS(Shop, 2, SKYVAULT_SHOP_COLUMNS)

#define SKYVAULT_SHOP_TAB_COLUMNS(COLUMN)                                                                              \
    COLUMN(ShopTabID, Int)                                                                                             \
    COLUMN(ShopType, Int)                                                                                              \
    COLUMN(RefreshCycle, Int)                                                                                          \
    COLUMN(RefreshTime, String)                                                                                        \
    COLUMN(ShopName, Translated)                                                                                       \
    COLUMN(IsRandom, Int)                                                                                              \
    COLUMN(RandomNum, Int)                                                                                             \
    COLUMN(RefreshNum, Int)                                                                                            \
    COLUMN(MoneyItemID, Int)                                                                                           \
    COLUMN(RefreshCost, IntList)                                                                                       \
    COLUMN(IsTimeLimit, Int)                                                                                           \
    COLUMN(ShopBegin, String)                                                                                          \
    COLUMN(ShopEnd, String)                                                                                            \
    COLUMN(Discount, Int)                                                                                              \
    COLUMN(DiscountBegin, String)                                                                                      \
    COLUMN(DiscountEnd, String)                                                                                        \
    COLUMN(IsDisplay, Bool)                                                                                            \
    COLUMN(Sort, Int)
/// Shop tabs with their refresh, opening and discount rules.
SKYVAULT_ROW_CLASS(ShopTab, 1, SKYVAULT_SHOP_TAB_COLUMNS)

#define SKYVAULT_POOL_COLUMNS(COLUMN)                                                                                  \
    COLUMN(id, Int)                                                                                                    \
    COLUMN(PoolID, Int)                                                                                                \
    COLUMN(ItemType, String)                                                                                           \
    COLUMN(ItemGrade, String)                                                                                          \
    COLUMN(HeroID, Int)                                                                                                \
    COLUMN(ItemID, Int)                                                                                                \
    COLUMN(ItemName, String)                                                                                           \
    COLUMN(ItemNum, String)                                                                                            \
    COLUMN(Weight, Int)                                                                                                \
    COLUMN(IsUp, Bool)
/// The entries a recruitment pool can yield, with their weights.
SKYVAULT_ROW_CLASS(Pool, 1, SKYVAULT_POOL_COLUMNS)

#define SKYVAULT_POOL_TAB_COLUMNS(COLUMN)                                                                              \
    COLUMN(PoolID, Int)                                                                                                \
    COLUMN(PoolName, String)                                                                                           \
    COLUMN(PoolDesc, String)                                                                                           \
    COLUMN(PoolType, Int)                                                                                              \
    COLUMN(IsInherit, Bool)                                                                                            \
    COLUMN(PoolAltas, Int)                                                                                             \
    COLUMN(PoolPlace, Int)                                                                                             \
    COLUMN(TicketID, String)                                                                                           \
    COLUMN(TimeLimit, Bool)                                                                                            \
    COLUMN(StartTime, String)                                                                                          \
    COLUMN(EndTime, String)                                                                                            \
    COLUMN(BasePool1, Int)                                                                                             \
    COLUMN(CheckPool1, Int)                                                                                            \
    COLUMN(BaseTimes1, Int)                                                                                            \
    COLUMN(IsDisplay1, Int)                                                                                            \
    COLUMN(BasePool10, Int)                                                                                            \
    COLUMN(CheckPool10, Int)                                                                                           \
    COLUMN(BaseTimes10, Int)                                                                                           \
    COLUMN(IsDisplay10, Int)
/// Recruitment pools: period and the settings of the single and ten-fold draw.
SKYVAULT_ROW_CLASS(PoolTab, 1, SKYVAULT_POOL_TAB_COLUMNS)
