/*
 * Describes the equipment dungeon as linked tables: levels, maps, points, stages, targets, events
 * and three kinds of drops, each turned into a row class by SKYVAULT_ROW_CLASS. StageGroupID
 * stands in the level, map, point and stage lists, and a point also holds a TargetGroup list,
 * while targets carry a GroupID. PointType occurs both on points and in the drops by difficulty.
 * These links are matching plain values, so code that follows one must handle an id with no row.
 * The lists are independent of each other: changing the type of StageGroupID in one leaves the
 * other three as they were, and they have to be changed together.
 */
#pragma once

// The equipment dungeon: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// The type word beside a column is a bare token, not a C++ type; it gets its meaning from the
// macro given as COLUMN, so a new word works only if the row macros know it. ChapterOpen is an
// IntList and can hold several numbers in one row, where StageGroupID holds one. The same
// difference shapes the map below: NextPoint is an IntList, so a point listing two ids branches
// into two, and the points form a graph and not a plain chain. The drop columns typed String, such
// as PartDrop and SuitDrop, are declared as text, and no structure inside them is described here.
#define SKYVAULT_EQUIP_DUP_LEVEL_COLUMNS(COLUMN)                                                                       \
    COLUMN(EquipDungeonID, Int)                                                                                        \
    COLUMN(Level, Int)                                                                                                 \
    COLUMN(VitCost, Int)                                                                                               \
    COLUMN(StageGroupID, Int)                                                                                          \
    COLUMN(MaxEventPoint, Int)                                                                                         \
    COLUMN(EquipDungeonIcon, Int)                                                                                      \
    COLUMN(EquipDungeonTitle, String)                                                                                  \
    COLUMN(ChapterOpen, IntList)
/// Levels of the equipment dungeon.
SKYVAULT_ROW_CLASS(EquipDupLevel, 1, SKYVAULT_EQUIP_DUP_LEVEL_COLUMNS)

#define SKYVAULT_EQUIP_DUP_MAP_COLUMNS(COLUMN)                                                                         \
    COLUMN(EquipMapID, Int)                                                                                            \
    COLUMN(FirstPointID, Int)                                                                                          \
    COLUMN(StageGroupID, Int)
/// Maps of the equipment dungeon.
SKYVAULT_ROW_CLASS(EquipDupMap, 1, SKYVAULT_EQUIP_DUP_MAP_COLUMNS)

#define SKYVAULT_EQUIP_DUP_POINT_COLUMNS(COLUMN)                                                                       \
    COLUMN(MapPointID, Int)                                                                                            \
    COLUMN(X, Int)                                                                                                     \
    COLUMN(Y, Int)                                                                                                     \
    COLUMN(NextPoint, IntList)                                                                                         \
    COLUMN(PointType, Int)                                                                                             \
    COLUMN(EventPointID, Int)                                                                                          \
    COLUMN(EventProbability, Int)                                                                                      \
    COLUMN(TargetGroup, IntList)                                                                                       \
    COLUMN(StageGroupID, Int)                                                                                          \
    COLUMN(PointLevel, Int)                                                                                            \
    COLUMN(FragmentCollect, Int)
/// Points of an equipment dungeon map, their positions and the points that follow.
SKYVAULT_ROW_CLASS(EquipDupPoint, 1, SKYVAULT_EQUIP_DUP_POINT_COLUMNS)

#define SKYVAULT_EQUIP_DUP_STAGE_COLUMNS(COLUMN)                                                                       \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(StageGroupID, Int)                                                                                          \
    COLUMN(StageID, Int)                                                                                               \
    COLUMN(StageType, Int)                                                                                             \
    COLUMN(StageIcon, Int)
/// Stages fought at equipment dungeon points, by stage group.
SKYVAULT_ROW_CLASS(EquipDupStage, 1, SKYVAULT_EQUIP_DUP_STAGE_COLUMNS)

#define SKYVAULT_EQUIP_DUP_TARGET_COLUMNS(COLUMN)                                                                      \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(Type, Int)                                                                                                  \
    COLUMN(Property, String)                                                                                           \
    COLUMN(StrDesc, String)                                                                                            \
    COLUMN(GroupID, Int)
/// Targets set at equipment dungeon points, by target group.
SKYVAULT_ROW_CLASS(EquipDupTarget, 1, SKYVAULT_EQUIP_DUP_TARGET_COLUMNS)

#define SKYVAULT_EQUIP_DUP_EVENT_COLUMNS(COLUMN)                                                                       \
    COLUMN(EventID, Int)                                                                                               \
    COLUMN(EventType, Int)                                                                                             \
    COLUMN(TemplateId, Int)                                                                                            \
    COLUMN(EventIcon, Int)                                                                                             \
    COLUMN(EventText, String)                                                                                          \
    COLUMN(TotalTime, Int)                                                                                             \
    COLUMN(Perfect, Int)                                                                                               \
    COLUMN(Excellent, Int)
/// Timed events of the equipment dungeon map.
SKYVAULT_ROW_CLASS(EquipDupEvent, 1, SKYVAULT_EQUIP_DUP_EVENT_COLUMNS)

#define SKYVAULT_EQUIP_DUP_DROP_DIFF_COLUMNS(COLUMN)                                                                   \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Diff, Int)                                                                                                  \
    COLUMN(PointType, Int)                                                                                             \
    COLUMN(SelectNum, Int)                                                                                             \
    COLUMN(EventReward, Int)                                                                                           \
    COLUMN(EquipDropNum, String)                                                                                       \
    COLUMN(EquipGradeDrop, String)                                                                                     \
    COLUMN(OtherDrop, String)
/// Equipment dungeon drops by difficulty and point type.
SKYVAULT_ROW_CLASS(EquipDupDropDiff, 1, SKYVAULT_EQUIP_DUP_DROP_DIFF_COLUMNS)

#define SKYVAULT_EQUIP_DUP_DROP_PART_COLUMNS(COLUMN)                                                                   \
    COLUMN(SuitID, Int)                                                                                                \
    COLUMN(PartDrop, String)
/// Equipment dungeon drops by equipment set.
SKYVAULT_ROW_CLASS(EquipDupDropPart, 1, SKYVAULT_EQUIP_DUP_DROP_PART_COLUMNS)

#define SKYVAULT_EQUIP_DUP_DROP_WEEK_COLUMNS(COLUMN)                                                                   \
    COLUMN(Week, Int)                                                                                                  \
    COLUMN(SuitDrop, String)
/// Equipment dungeon sets that drop in each week.
SKYVAULT_ROW_CLASS(EquipDupDropWeek, 1, SKYVAULT_EQUIP_DUP_DROP_WEEK_COLUMNS)
