/*
 * Declares the row class for skills, with one row for a skill at a given level. SKYVAULT_ROW_CLASS
 * is given 2 because SkillId by itself matches as many rows as the skill has levels, and Level,
 * the second column, completes the key. A skill 1001 with three levels thus takes the rows (1001,
 * 1), (1001, 2) and (1001, 3). Each row carries the full set of columns, so a value that is the
 * same at all levels, such as Name, has to be kept in step across those rows.
 */
#pragma once

// Skill table: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// SkillId and Level have to stay in front, since they are the pair the class is declared with.
// Buff1 to Buff3 are fixed slots, as are the pairs Power1 with PowerVal1 up to Power3 with
// PowerVal3; a fourth effect would need new columns here and matching code where the slots are
// read, not just more data. The column names become identifiers, so users must write
// SkillAttackTpye and IsCreatCd exactly as listed, and a rename has to reach each use. Name is
// Translated, but SkillInfo and SkillAddInfo are plain String, and SkillInfoNum is a list of
// strings, so its entries are text, not numbers.
#define SKYVAULT_SKILL_COLUMNS(COLUMN)                                                                                 \
    COLUMN(SkillId, Int)                                                                                               \
    COLUMN(Level, Int)                                                                                                 \
    COLUMN(SkillType, Int)                                                                                             \
    COLUMN(Name, Translated)                                                                                           \
    COLUMN(SkillIcon, Int)                                                                                             \
    COLUMN(CoolDown, Int)                                                                                              \
    COLUMN(CoolTurn, Int)                                                                                              \
    COLUMN(SkillAttackTpye, Int)                                                                                       \
    COLUMN(Params, IntList)                                                                                            \
    COLUMN(SkillInfo, String)                                                                                          \
    COLUMN(SkillInfoNum, StringList)                                                                                   \
    COLUMN(SkillAddInfo, String)                                                                                       \
    COLUMN(UseType, Int)                                                                                               \
    COLUMN(Consume, Int)                                                                                               \
    COLUMN(ScriptEventConfig, String)                                                                                  \
    COLUMN(Buff1, Int)                                                                                                 \
    COLUMN(Buff2, Int)                                                                                                 \
    COLUMN(Buff3, Int)                                                                                                 \
    COLUMN(Power1, Int)                                                                                                \
    COLUMN(PowerVal1, Int)                                                                                             \
    COLUMN(Power2, Int)                                                                                                \
    COLUMN(PowerVal2, Int)                                                                                             \
    COLUMN(Power3, Int)                                                                                                \
    COLUMN(PowerVal3, Int)                                                                                             \
    COLUMN(Target, Int)                                                                                                \
    COLUMN(TargetSelect, Int)                                                                                          \
    COLUMN(IsGroupAttack, Bool)                                                                                        \
    COLUMN(ActionStatusId, Int)                                                                                        \
    COLUMN(ChargeTurn, Int)                                                                                            \
    COLUMN(IsCreatCd, Bool)
/// Skills of heroes and monsters, by skill and level.
SKYVAULT_ROW_CLASS(Skill, 2, SKYVAULT_SKILL_COLUMNS)
