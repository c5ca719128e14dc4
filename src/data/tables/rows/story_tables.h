/*
 * Lists the columns of eight tables for dialogue, cut-scenes, battle texts and movies, and passes
 * each list to SKYVAULT_ROW_CLASS with its class name. The lists are independent even where they
 * look alike, so a column that two tables share by name is written in both. Speakers, icons and
 * scenes are referred to by plain Int columns or by names in String columns, and the compiler
 * checks neither against the other tables. The spelling of a column is what the row macro
 * receives, so correcting one, such as DefaltScale, is a rename that has to reach its users and
 * the data together.
 */
#pragma once

// Dialogue and cut-scenes: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// StoryDialog further down has the same four columns of the same kinds, but through its own list.
// A fifth column added here would not appear there, so code that treats both kinds of line alike
// needs both lists changed. DialogId and DialogGround are both Int, so swapping them by mistake
// still compiles. StrDialog is declared String while RoleName in the speaker list is Translated;
// the kind is chosen per column, and changing it changes how the row macro handles that column. No
// column name may occur twice within one list, since each entry is passed on separately under its
// own name.
#define SKYVAULT_DIALOG_COLUMNS(COLUMN)                                                                                \
    COLUMN(DialogId, Int)                                                                                              \
    COLUMN(DialogGround, Int)                                                                                          \
    COLUMN(StrDialog, String)                                                                                          \
    COLUMN(Sound, String)
/// Lines of the dialogue system; loaded while a dialogue group runs.
SKYVAULT_ROW_CLASS(Dialog, 1, SKYVAULT_DIALOG_COLUMNS)

#define SKYVAULT_DIALOG_ROLE_COLUMNS(COLUMN)                                                                           \
    COLUMN(RoleId, Int)                                                                                                \
    COLUMN(RoleName, Translated)                                                                                       \
    COLUMN(RoleIcon, StringList)                                                                                       \
    COLUMN(RoleIconDes, StringList)                                                                                    \
    COLUMN(RolePic, IntList)                                                                                           \
    COLUMN(Models, IntList)                                                                                            \
    COLUMN(ModelsDes, StringList)                                                                                      \
    COLUMN(DefaltScale, Int)                                                                                           \
    COLUMN(LeftX, Int)                                                                                                 \
    COLUMN(LeftY, Int)                                                                                                 \
    COLUMN(RightX, Int)                                                                                                \
    COLUMN(RightY, Int)
/// Speakers of dialogue lines: name, figures and scale.
SKYVAULT_ROW_CLASS(DialogRole, 1, SKYVAULT_DIALOG_ROLE_COLUMNS)

#define SKYVAULT_TIMELINE_COLUMNS(COLUMN)                                                                              \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(AssetID, Int)                                                                                               \
    COLUMN(BindSceneAssetID, Int)
/// Cut-scenes: which timeline asset plays in which scene.
SKYVAULT_ROW_CLASS(Timeline, 1, SKYVAULT_TIMELINE_COLUMNS)

#define SKYVAULT_TIMELINE_HEAD_ICON_ASSETS_COLUMNS(COLUMN)                                                             \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(AssetID, Int)                                                                                               \
    COLUMN(MappingTemplateID, Int)                                                                                     \
    COLUMN(MappingName, String)
/// Head icons and speaker bindings of cut-scene dialogue clips.
SKYVAULT_ROW_CLASS(TimelineHeadIconAssets, 1, SKYVAULT_TIMELINE_HEAD_ICON_ASSETS_COLUMNS)

#define SKYVAULT_BATTLE_VOICE_OVER_COLUMNS(COLUMN)                                                                     \
    COLUMN(TableID, Int)                                                                                               \
    COLUMN(Content, String)                                                                                            \
    COLUMN(ExistTime, Int)                                                                                             \
    COLUMN(DelayTime, Int)                                                                                             \
    COLUMN(Position, IntList)                                                                                          \
    COLUMN(Count, Int)                                                                                                 \
    COLUMN(IsRandomContentSize, Bool)
/// Floating texts of the battle voice-over panel.
SKYVAULT_ROW_CLASS(BattleVoiceOver, 1, SKYVAULT_BATTLE_VOICE_OVER_COLUMNS)

#define SKYVAULT_STORY_DIALOG_COLUMNS(COLUMN)                                                                          \
    COLUMN(DialogId, Int)                                                                                              \
    COLUMN(DialogGround, Int)                                                                                          \
    COLUMN(StrDialog, String)                                                                                          \
    COLUMN(Sound, String)
/// Story dialogue lines.
SKYVAULT_ROW_CLASS(StoryDialog, 1, SKYVAULT_STORY_DIALOG_COLUMNS)

#define SKYVAULT_TIMELINE_DIALOG_COLUMNS(COLUMN)                                                                       \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Content, String)
/// Cut-scene dialogue lines.
SKYVAULT_ROW_CLASS(TimelineDialog, 1, SKYVAULT_TIMELINE_DIALOG_COLUMNS)

#define SKYVAULT_MOVIE_ASSETS_COLUMNS(COLUMN)                                                                          \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(AssetsName, String)                                                                                         \
    COLUMN(AssetsId, Int)
/// Movie assets.
SKYVAULT_ROW_CLASS(MovieAssets, 1, SKYVAULT_MOVIE_ASSETS_COLUMNS)
