/*
 * Lists the columns of seven tables for player levels, graphics presets, help texts, names,
 * entries and refused words, and passes each list to SKYVAULT_ROW_CLASS. The tables have no
 * columns that build on one another; they share only the pattern of a list macro followed by the
 * line that uses it. The order matters within each pair, because the list macro has to be defined
 * before the row class line is expanded. Text columns are either String or Translated, and that
 * choice is made for each column, so two texts in this header can be handled differently.
 */
#pragma once

// Player and system tables: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// The list is handed to SKYVAULT_ROW_CLASS by its bare name, without parentheses. A function-like
// macro is not expanded until an opening parenthesis follows it, so the row macro receives the
// list itself and can apply it as often as it needs, with a different COLUMN each time. Writing
// SKYVAULT_PLAYER_LEVEL_COLUMNS() at that point would expand it too early. All five columns are
// Int, so the compiler cannot notice when two of them are mixed up, for example Vitality and
// VitReward. A new column needs a kind that the row macro already handles.
#define SKYVAULT_PLAYER_LEVEL_COLUMNS(COLUMN)                                                                          \
    COLUMN(PlayLv, Int)                                                                                                \
    COLUMN(Exp, Int)                                                                                                   \
    COLUMN(Vitality, Int)                                                                                              \
    COLUMN(VitReward, Int)                                                                                             \
    COLUMN(FriendMax, Int)
/// Player levels: experience within the level and energy limit.
SKYVAULT_ROW_CLASS(PlayerLevel, 1, SKYVAULT_PLAYER_LEVEL_COLUMNS)

#define SKYVAULT_QUALITY_SETTING_COLUMNS(COLUMN)                                                                       \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(Project, String)                                                                                            \
    COLUMN(Resolution, Int)                                                                                            \
    COLUMN(Frame, Int)                                                                                                 \
    COLUMN(Reflections, Bool)                                                                                          \
    COLUMN(Physics, Bool)                                                                                              \
    COLUMN(MappingPrecision, Int)                                                                                      \
    COLUMN(Hdr, Bool)                                                                                                  \
    COLUMN(AntiAlias, Bool)                                                                                            \
    COLUMN(DistortingEffect, Bool)
/// Graphics quality presets.
SKYVAULT_ROW_CLASS(QualitySetting, 1, SKYVAULT_QUALITY_SETTING_COLUMNS)

#define SKYVAULT_SYSTEM_INFORMATION_COLUMNS(COLUMN)                                                                    \
    COLUMN(InformationID, Int)                                                                                         \
    COLUMN(Title, String)                                                                                              \
    COLUMN(Description, String)
/// Titled help texts.
SKYVAULT_ROW_CLASS(SystemInformation, 1, SKYVAULT_SYSTEM_INFORMATION_COLUMNS)

#define SKYVAULT_ROLE_COLUMNS(COLUMN)                                                                                  \
    COLUMN(RoleID, Int)                                                                                                \
    COLUMN(Name, String)
/// Role names.
SKYVAULT_ROW_CLASS(Role, 1, SKYVAULT_ROLE_COLUMNS)

#define SKYVAULT_ENTRY_COLUMNS(COLUMN)                                                                                 \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(EntryName, String)                                                                                          \
    COLUMN(BGAssetID, Int)                                                                                             \
    COLUMN(PainBg, Int)                                                                                                \
    COLUMN(JumpID, Int)                                                                                                \
    COLUMN(EnteryDesc, String)
/// Entries of an entry list: name, backgrounds and jump target.
SKYVAULT_ROW_CLASS(Entry, 1, SKYVAULT_ENTRY_COLUMNS)

#define SKYVAULT_DISABLE_WORD_COLUMNS(COLUMN)                                                                          \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(DisableWord, Translated)
/// Words refused in player text, in the current language.
SKYVAULT_ROW_CLASS(DisableWord, 1, SKYVAULT_DISABLE_WORD_COLUMNS)

#define SKYVAULT_RANDOM_NAME_COLUMNS(COLUMN)                                                                           \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(FirstName, String)                                                                                          \
    COLUMN(LastName, String)
/// Name parts for random names.
SKYVAULT_ROW_CLASS(RandomName, 1, SKYVAULT_RANDOM_NAME_COLUMNS)
