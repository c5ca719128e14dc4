#pragma once

// Assets, sounds and presentation: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// Dir, Name and Suffix are separate columns, so a full path has to be joined from them, and moving
// an asset changes this row while the Id held elsewhere stays valid. The sound tables grow in
// different ways: a new struck substance in Sound is just another row, such as (5, 3) beside (5,
// 2), but a new floor material in FootSteps needs a new column and code that reads it. Default
// there is an ordinary identifier because of its capital letter; in lower case it would be a C++
// keyword. In ActorParts a PartId may repeat in different groups, so (1, 2) and (2, 2) are
// distinct parts.
#define SKYVAULT_ASSETS_COLUMNS(COLUMN)                                                                                \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(Dir, String)                                                                                                \
    COLUMN(Name, String)                                                                                               \
    COLUMN(Suffix, String)                                                                                             \
    COLUMN(ResourceType, Int)                                                                                          \
    COLUMN(Remark, String)                                                                                             \
    COLUMN(EditorShowPath, String)
/// The asset catalogue: where each asset id lies and what kind of resource it is.
SKYVAULT_ROW_CLASS(Assets, 1, SKYVAULT_ASSETS_COLUMNS)

#define SKYVAULT_SOUND_COLUMNS(COLUMN)                                                                                 \
    COLUMN(WeaponId, Int)                                                                                              \
    COLUMN(Substance, Int)                                                                                             \
    COLUMN(SoundId1, Int)                                                                                              \
    COLUMN(SoundId2, Int)                                                                                              \
    COLUMN(SoundId3, Int)                                                                                              \
    COLUMN(SoundId4, Int)                                                                                              \
    COLUMN(Volume, Int)
/// Hit sounds by attack material and struck substance.
SKYVAULT_ROW_CLASS(Sound, 2, SKYVAULT_SOUND_COLUMNS)

#define SKYVAULT_FOOT_STEPS_COLUMNS(COLUMN)                                                                            \
    COLUMN(AssetID, Int)                                                                                               \
    COLUMN(RemarkName, String)                                                                                         \
    COLUMN(Default, IntList)                                                                                           \
    COLUMN(Wood, IntList)                                                                                              \
    COLUMN(Cement, IntList)                                                                                            \
    COLUMN(Grass, IntList)                                                                                             \
    COLUMN(Carpet, IntList)
/// Footstep sounds of a character model, by floor material.
SKYVAULT_ROW_CLASS(FootSteps, 1, SKYVAULT_FOOT_STEPS_COLUMNS)

#define SKYVAULT_LOADING_TIPS_COLUMNS(COLUMN)                                                                          \
    COLUMN(TipsID, Int)                                                                                                \
    COLUMN(Content, String)
/// Tips shown while loading.
SKYVAULT_ROW_CLASS(LoadingTips, 1, SKYVAULT_LOADING_TIPS_COLUMNS)

#define SKYVAULT_ACTOR_PARTS_COLUMNS(COLUMN)                                                                           \
    COLUMN(PartGroupId, Int)                                                                                           \
    COLUMN(PartId, Int)                                                                                                \
    COLUMN(PartOrder, Int)                                                                                             \
    COLUMN(BrokenActionId, Int)                                                                                        \
    COLUMN(BrokenEffectId, IntList)                                                                                    \
    COLUMN(HpPrec, Int)                                                                                                \
    COLUMN(PhyDefPrec, Int)
/// Breakable parts of an actor, by part group and part.
SKYVAULT_ROW_CLASS(ActorParts, 2, SKYVAULT_ACTOR_PARTS_COLUMNS)

#define SKYVAULT_GUIDE_COLUMNS(COLUMN)                                                                                 \
    COLUMN(GuideID, Int)                                                                                               \
    COLUMN(Reward, String)
/// Rewards of the tutorial guide steps.
SKYVAULT_ROW_CLASS(Guide, 1, SKYVAULT_GUIDE_COLUMNS)
