/*
 * Generates the row classes for items, the ways to gain them, equipment with its levels, pools and
 * suits, and drops. A column macro lists pairs of name and kind, and SKYVAULT_ROW_CLASS receives
 * that macro by its bare name, so the list expands with whatever COLUMN the row macro supplies.
 * The number between them is 2 for EquipLevel, whose rows are told apart by the leading EquipGrade
 * and EquipLevel together, and 1 where the first column is enough. Tables meet through plain
 * integers, such as SuitType in both Equip and EquipSuit, and nothing here checks that a matching
 * row exists.
 */
#pragma once

// Items and equipment: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// The backslashes splice the list into one logical line, so a new last column needs a backslash
// added to the line before it, and a // comment inside would swallow the columns that follow.
// ItemType and Grade are Int rather than the enums, so a row can hold a number that has no
// enumerator; 401 converts to ItemTypeEnum::Equip, and 401 / 100 * 100 gives its group, 400.
// Spelling differs by table: IconId here, IconID in the equipment list. EquipPool starts with a
// row ID of its own, which lets several rows share one PoolID, each adding a power to that pool.
#define SKYVAULT_ITEM_COLUMNS(COLUMN)                                                                                  \
    COLUMN(ItemId, Int)                                                                                                \
    COLUMN(ItemType, Int)                                                                                              \
    COLUMN(ItemName, Translated)                                                                                       \
    COLUMN(Info, Translated)                                                                                           \
    COLUMN(IconId, String)                                                                                             \
    COLUMN(LittleIcon, String)                                                                                         \
    COLUMN(Grade, Int)                                                                                                 \
    COLUMN(IsAutoUse, Bool)                                                                                            \
    COLUMN(IsPiece, Bool)                                                                                              \
    COLUMN(ConvertReward, String)                                                                                      \
    COLUMN(Autobinding, Int)                                                                                           \
    COLUMN(Obtain, IntList)
/// Item definitions.
SKYVAULT_ROW_CLASS(Item, 1, SKYVAULT_ITEM_COLUMNS)

#define SKYVAULT_ITEM_GAIN_PATH_COLUMNS(COLUMN)                                                                        \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(type, Int)                                                                                                  \
    COLUMN(Params, String)
/// The ways of obtaining an item.
SKYVAULT_ROW_CLASS(ItemGainPath, 1, SKYVAULT_ITEM_GAIN_PATH_COLUMNS)

#define SKYVAULT_EQUIP_COLUMNS(COLUMN)                                                                                 \
    COLUMN(EquipID, Int)                                                                                               \
    COLUMN(EquipName, Translated)                                                                                      \
    COLUMN(Desc, Translated)                                                                                           \
    COLUMN(IconID, String)                                                                                             \
    COLUMN(LittleIcon, String)                                                                                         \
    COLUMN(EquipAsset, Int)                                                                                            \
    COLUMN(Grade, Int)                                                                                                 \
    COLUMN(EquipPart, Int)                                                                                             \
    COLUMN(SuitType, Int)                                                                                              \
    COLUMN(LevelMax, Int)                                                                                              \
    COLUMN(AddpowerNumber, String)                                                                                     \
    COLUMN(MainpowerPool, Int)                                                                                         \
    COLUMN(AddpowerPool, Int)                                                                                          \
    COLUMN(Price, Int)                                                                                                 \
    COLUMN(ResolvedType, String)
/// Equipment definitions.
SKYVAULT_ROW_CLASS(Equip, 1, SKYVAULT_EQUIP_COLUMNS)

#define SKYVAULT_EQUIP_LEVEL_COLUMNS(COLUMN)                                                                           \
    COLUMN(EquipGrade, Int)                                                                                            \
    COLUMN(EquipLevel, Int)                                                                                            \
    COLUMN(LvUpExp, Int)                                                                                               \
    COLUMN(Power, StringList)                                                                                          \
    COLUMN(SwallowExp, Int)                                                                                            \
    COLUMN(SwallowCoin, Int)
/// Equipment growth by grade and level.
SKYVAULT_ROW_CLASS(EquipLevel, 2, SKYVAULT_EQUIP_LEVEL_COLUMNS)

#define SKYVAULT_EQUIP_POOL_COLUMNS(COLUMN)                                                                            \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(PoolID, Int)                                                                                                \
    COLUMN(PowerID, Int)                                                                                               \
    COLUMN(PowerRange, String)                                                                                         \
    COLUMN(Weight, Int)
/// The power pools of equipment, one weighted power a row.
SKYVAULT_ROW_CLASS(EquipPool, 1, SKYVAULT_EQUIP_POOL_COLUMNS)

#define SKYVAULT_EQUIP_SUIT_COLUMNS(COLUMN)                                                                            \
    COLUMN(SuitType, Int)                                                                                              \
    COLUMN(SuitName, Translated)                                                                                       \
    COLUMN(Suit2, Translated)                                                                                          \
    COLUMN(Suit3, Int)                                                                                                 \
    COLUMN(SuitStory, String)
/// Equipment sets and their set effects.
SKYVAULT_ROW_CLASS(EquipSuit, 1, SKYVAULT_EQUIP_SUIT_COLUMNS)

#define SKYVAULT_DROP_COLUMNS(COLUMN)                                                                                  \
    COLUMN(DropID, Int)                                                                                                \
    COLUMN(DropType, Int)                                                                                              \
    COLUMN(Drop, String)
/// Drop definitions and their reward text.
SKYVAULT_ROW_CLASS(Drop, 1, SKYVAULT_DROP_COLUMNS)
