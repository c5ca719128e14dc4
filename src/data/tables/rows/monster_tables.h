/*
 * Builds the row classes for monsters, their growth and their groups from column lists handed to
 * SKYVAULT_ROW_CLASS. A monster row holds the base attributes and a GrowGroupId; the growth row is
 * then found with that group id and a level, which is why MonsterLevel is declared with 2 and
 * leads with GrowGroupID and StageLv. Monsters with the same group id therefore share one growth
 * curve. MonsterGroup keeps its ids in one String column, unlike the IntList columns Skill and
 * InitBuff, so its user gets text that still has to be split into numbers.
 */
#pragma once

// Monsters: the columns of each table, stated once.

#include "data/tables/row_macros.h"

/// Kinds of monster (`CSVMonster::Type`); any value but `Boss` is a normal monster.
enum class EMonsterType : int { Boss = 1 };

// The attributes from Hp to ResistEffect each have a counterpart in the level list with Growth
// added to the name, so a new attribute that grows with level needs a column in both lists. As an
// example, a monster with GrowGroupId 3 at level 20 belongs to the growth row (3, 20), and editing
// that row changes all monsters of group 3 at that level. Type is a plain Int: a value of 2
// converts to EMonsterType without error but matches no enumerator, so code should compare with
// Boss and not expect a named normal kind. MonsterName is Translated, while
// MonsterShortDescription is a plain String.
#define SKYVAULT_MONSTER_COLUMNS(COLUMN)                                                                               \
    COLUMN(MonsterId, Int)                                                                                             \
    COLUMN(MonsterName, Translated)                                                                                    \
    COLUMN(MonsterShortDescription, String)                                                                            \
    COLUMN(ActionModelId, Int)                                                                                         \
    COLUMN(AssetId, Int)                                                                                               \
    COLUMN(Type, Int)                                                                                                  \
    COLUMN(GrowGroupId, Int)                                                                                           \
    COLUMN(CounterType, Int)                                                                                           \
    COLUMN(Hp, Int)                                                                                                    \
    COLUMN(Atk, Int)                                                                                                   \
    COLUMN(Def, Int)                                                                                                   \
    COLUMN(CritProbability, Int)                                                                                       \
    COLUMN(CritHurt, Int)                                                                                              \
    COLUMN(HitProbability, Int)                                                                                        \
    COLUMN(ResistEffect, Int)                                                                                          \
    COLUMN(Ai, Int)                                                                                                    \
    COLUMN(Skill, IntList)                                                                                             \
    COLUMN(AiSearch, Bool)                                                                                             \
    COLUMN(AiPriority, Int)                                                                                            \
    COLUMN(IsShowHP, Bool)                                                                                             \
    COLUMN(IconId, Int)                                                                                                \
    COLUMN(DialogGroupID, Int)                                                                                         \
    COLUMN(HasShadow, Bool)                                                                                            \
    COLUMN(HpBarNum, Int)                                                                                              \
    COLUMN(InitBuff, IntList)
/// Monsters: name, model, kind, growth group, base attributes, AI, skills and HP bar.
SKYVAULT_ROW_CLASS(Monster, 1, SKYVAULT_MONSTER_COLUMNS)

#define SKYVAULT_MONSTER_LEVEL_COLUMNS(COLUMN)                                                                         \
    COLUMN(GrowGroupID, Int)                                                                                           \
    COLUMN(StageLv, Int)                                                                                               \
    COLUMN(HpGrowth, Int)                                                                                              \
    COLUMN(AtkGrowth, Int)                                                                                             \
    COLUMN(DefGrowth, Int)                                                                                             \
    COLUMN(CritProbabilityGrowth, Int)                                                                                 \
    COLUMN(CritHurtGrowth, Int)                                                                                        \
    COLUMN(HitProbabilityGrowth, Int)                                                                                  \
    COLUMN(ResistEffectGrowth, Int)
/// Growth of monster attributes by growth group and level.
SKYVAULT_ROW_CLASS(MonsterLevel, 2, SKYVAULT_MONSTER_LEVEL_COLUMNS)

#define SKYVAULT_MONSTER_GROUP_COLUMNS(COLUMN)                                                                         \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(IDList, String)
/// Monster groups as lists of ids.
SKYVAULT_ROW_CLASS(MonsterGroup, 1, SKYVAULT_MONSTER_GROUP_COLUMNS)
