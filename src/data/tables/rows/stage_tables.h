/*
 * Lists the columns of five tables of stage and chapter data and passes each list to
 * SKYVAULT_ROW_CLASS, together with the name of the row class. The list is the one place here
 * where a column's name and kind are written, so a column is added, renamed or given another kind
 * in its list and nowhere else in this header. References such as a map, a timeline or a chapter's
 * stages are plain Int or IntList columns, so the compiler does not check that an id leads to a
 * row. The list macros stay defined after the header, so their names must not clash with those of
 * other table headers.
 */
#pragma once

// Stages and chapters: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// COLUMN is a parameter: the caller supplies a macro, and the list applies it once per column, top
// to bottom. With one that yields a single declaration, this list yields nineteen, from StageId to
// VitCost. Every line except the last needs its trailing backslash; without it the list stops
// early and the remaining entries become stray code. Do not put a line comment inside, because
// lines are joined before comments are removed and it would swallow the rest of the list.
// UnlockConditionList and UnlockConditionValueList are separate columns, and nothing here makes
// their lengths agree.
#define SKYVAULT_STAGE_COLUMNS(COLUMN)                                                                                 \
    COLUMN(StageId, Int)                                                                                               \
    COLUMN(StageName, Translated)                                                                                      \
    COLUMN(StageInfo, Translated)                                                                                      \
    COLUMN(TitleName, String)                                                                                          \
    COLUMN(StageType, Int)                                                                                             \
    COLUMN(ChapterShowIcon, String)                                                                                    \
    COLUMN(MapId, Int)                                                                                                 \
    COLUMN(StageScriptId, Int)                                                                                         \
    COLUMN(TurnedBaseBattleStageID, Int)                                                                               \
    COLUMN(TimeLineID, Int)                                                                                            \
    COLUMN(BackgroundImageID, Int)                                                                                     \
    COLUMN(StageLv, Int)                                                                                               \
    COLUMN(RecommandLevel, Int)                                                                                        \
    COLUMN(UnlockConditionList, IntList)                                                                               \
    COLUMN(UnlockConditionValueList, IntList)                                                                          \
    COLUMN(IsValid, Bool)                                                                                              \
    COLUMN(BattleHeroArray, IntList)                                                                                   \
    COLUMN(BattleTarget, String)                                                                                       \
    COLUMN(VitCost, Int)
/// Stages: name, kind, map, scripts, cut-scene, battle, team, objectives and monster level.
SKYVAULT_ROW_CLASS(Stage, 1, SKYVAULT_STAGE_COLUMNS)

#define SKYVAULT_STAGE_HERO_COLUMNS(COLUMN)                                                                            \
    COLUMN(StageHeroID, Int)                                                                                           \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(Level, Int)                                                                                                 \
    COLUMN(Star, Int)                                                                                                  \
    COLUMN(Awake, Int)                                                                                                 \
    COLUMN(Hp, Int)                                                                                                    \
    COLUMN(Atk, Int)                                                                                                   \
    COLUMN(Def, Int)                                                                                                   \
    COLUMN(CritProbability, Int)                                                                                       \
    COLUMN(CritHurt, Int)                                                                                              \
    COLUMN(HitProbability, Int)                                                                                        \
    COLUMN(ResistEffect, Int)                                                                                          \
    COLUMN(AttackSkill, Int)                                                                                           \
    COLUMN(ActiveSkill, Int)                                                                                           \
    COLUMN(PassiveSkill, Int)                                                                                          \
    COLUMN(OtherSkill, IntList)
/// Fixed fighters that story stages field in the offline battle.
SKYVAULT_ROW_CLASS(StageHero, 1, SKYVAULT_STAGE_HERO_COLUMNS)

#define SKYVAULT_STAGE_TARGET_COLUMNS(COLUMN)                                                                          \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(StrDesc, String)                                                                                            \
    COLUMN(ShowProcess, Bool)
/// Kinds of star objective and their descriptions.
SKYVAULT_ROW_CLASS(StageTarget, 1, SKYVAULT_STAGE_TARGET_COLUMNS)

#define SKYVAULT_STAGE_TURN_BASED_COLUMNS(COLUMN)                                                                      \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(MapId, Int)                                                                                                 \
    COLUMN(MonsterGroup, String)
/// Turn-based battles: battle map and enemy waves.
SKYVAULT_ROW_CLASS(StageTurnBased, 1, SKYVAULT_STAGE_TURN_BASED_COLUMNS)

#define SKYVAULT_CHAPTER_COLUMNS(COLUMN)                                                                               \
    COLUMN(ChapterID, Int)                                                                                             \
    COLUMN(ChapterName, Translated)                                                                                    \
    COLUMN(BackgroundAssetID, Int)                                                                                     \
    COLUMN(IsValid, Bool)                                                                                              \
    COLUMN(PlayerLv, Int)                                                                                              \
    COLUMN(StageList, IntList)                                                                                         \
    COLUMN(FirstDrop, StringList)                                                                                      \
    COLUMN(BattleDrop, StringList)                                                                                     \
    COLUMN(StarNum1, Int)                                                                                              \
    COLUMN(StarReward1, StringList)                                                                                    \
    COLUMN(StarNum2, Int)                                                                                              \
    COLUMN(StarReward2, StringList)                                                                                    \
    COLUMN(StarNum3, Int)                                                                                              \
    COLUMN(StarReward3, StringList)
/// Chapters: their stages in play order and their rewards.
SKYVAULT_ROW_CLASS(Chapter, 1, SKYVAULT_CHAPTER_COLUMNS)
