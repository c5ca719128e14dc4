/*
 * Lists the columns of six tables for tasks, achievements, activity notices and mail, and passes
 * each list to SKYVAULT_ROW_CLASS with its class name. Conditions are stored as a type number with
 * two Int parameters, so their meaning depends on the type and is decided by the code that reads
 * the row. Rewards are single String columns, and the dates of a notice are String too; nothing in
 * this header splits, parses or checks them. The links between achievements are Int ids, which the
 * compiler does not follow.
 */
#pragma once

// Tasks, achievements, notices and mail: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// Tasks and achievements both have ConditionParam1 and ConditionParam2, but the type beside them
// is called TaskType here and ConditionType in the achievement list. Code that evaluates both
// kinds of condition must therefore read a different column for the type. Exactly two parameters
// fit; a condition that needs a third takes a new column in each list concerned. Reward is one
// String here, whereas the chapter rewards in stage_tables.h are StringList, so code that reads
// one form cannot take the other unchanged. In AchievementTab the tab id column has the same name
// as the table, so a rename has to tell the two apart.
#define SKYVAULT_TASK_COLUMNS(COLUMN)                                                                                  \
    COLUMN(TaskID, Int)                                                                                                \
    COLUMN(Desc, Translated)                                                                                           \
    COLUMN(TaskType, Int)                                                                                              \
    COLUMN(ConditionParam1, Int)                                                                                       \
    COLUMN(ConditionParam2, Int)                                                                                       \
    COLUMN(Obtain, Int)                                                                                                \
    COLUMN(Reward, String)
/// Tasks: description, type, condition and reward.
SKYVAULT_ROW_CLASS(Task, 1, SKYVAULT_TASK_COLUMNS)

#define SKYVAULT_TASK_LIVENESS_COLUMNS(COLUMN)                                                                         \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Liveness, Int)                                                                                              \
    COLUMN(LivenessType, Int)                                                                                          \
    COLUMN(Reward, String)
/// Rewards for task liveness.
SKYVAULT_ROW_CLASS(TaskLiveness, 1, SKYVAULT_TASK_LIVENESS_COLUMNS)

#define SKYVAULT_ACHIEVEMENT_COLUMNS(COLUMN)                                                                           \
    COLUMN(AchievementID, Int)                                                                                         \
    COLUMN(AchievementName, Translated)                                                                                \
    COLUMN(Desc, Translated)                                                                                           \
    COLUMN(AchievementTab, Int)                                                                                        \
    COLUMN(UnlockType, Int)                                                                                            \
    COLUMN(UnlockParam, Int)                                                                                           \
    COLUMN(InheritID, Int)                                                                                             \
    COLUMN(FollowID, Int)                                                                                              \
    COLUMN(ConditionType, Int)                                                                                         \
    COLUMN(ConditionParam1, Int)                                                                                       \
    COLUMN(ConditionParam2, Int)                                                                                       \
    COLUMN(Reward, String)                                                                                             \
    COLUMN(IconID, Int)                                                                                                \
    COLUMN(Sort, Int)
/// Achievements: texts, tab, unlock, chain, condition and reward.
SKYVAULT_ROW_CLASS(Achievement, 1, SKYVAULT_ACHIEVEMENT_COLUMNS)

#define SKYVAULT_ACHIEVEMENT_TAB_COLUMNS(COLUMN)                                                                       \
    COLUMN(AchievementTab, Int)                                                                                        \
    COLUMN(Title, Translated)
/// The tabs of the achievement screen.
SKYVAULT_ROW_CLASS(AchievementTab, 1, SKYVAULT_ACHIEVEMENT_TAB_COLUMNS)

#define SKYVAULT_ACTIVITY_NOTICE_COLUMNS(COLUMN)                                                                       \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(StrName, String)                                                                                            \
    COLUMN(TabId, Int)                                                                                                 \
    COLUMN(SortId, Int)                                                                                                \
    COLUMN(ScreenId, Int)                                                                                              \
    COLUMN(CodeJump, Int)                                                                                              \
    COLUMN(DateStart, String)                                                                                          \
    COLUMN(DateEnd, String)                                                                                            \
    COLUMN(PointSvr, IntList)                                                                                          \
    COLUMN(ExcludeSvr, IntList)
/// Activity notices: tab, order, jump, dates and servers.
SKYVAULT_ROW_CLASS(ActivityNotice, 1, SKYVAULT_ACTIVITY_NOTICE_COLUMNS)

#define SKYVAULT_MAIL_COLUMNS(COLUMN)                                                                                  \
    COLUMN(MailId, Int)                                                                                                \
    COLUMN(Title, String)                                                                                              \
    COLUMN(Content, String)                                                                                            \
    COLUMN(Reward, String)
/// Mail texts and rewards.
SKYVAULT_ROW_CLASS(Mail, 1, SKYVAULT_MAIL_COLUMNS)
