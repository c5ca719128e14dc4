#pragma once

// Settings, texts and messages: the columns of each table, stated once.

#include "data/tables/row_macros.h"

#define SKYVAULT_SETTING_COLUMNS(COLUMN)                                                                               \
    COLUMN(SettingId, Int)                                                                                             \
    COLUMN(Name, String)                                                                                               \
    COLUMN(Value, Int)                                                                                                 \
    COLUMN(IntValueList, IntList)                                                                                      \
    COLUMN(StringValue, String)
/// Numeric game constants by id (see `SettingKey`).
SKYVAULT_ROW_CLASS(Setting, 1, SKYVAULT_SETTING_COLUMNS)

#define SKYVAULT_TEXT_COLUMNS(COLUMN)                                                                                  \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Text, Translated)
/// Texts of screens and fixed labels by id (see `TextKey`).
SKYVAULT_ROW_CLASS(Text, 1, SKYVAULT_TEXT_COLUMNS)

#define SKYVAULT_MESSAGE_COLUMNS(COLUMN)                                                                               \
    COLUMN(MsgId, Int)                                                                                                 \
    COLUMN(Content, String)                                                                                            \
    COLUMN(Title, String)                                                                                              \
    COLUMN(MessageBoxType, Int)                                                                                        \
    COLUMN(Confirm, String)                                                                                            \
    COLUMN(Cancel, String)
/// Pop-up messages: content, title, buttons and how the box is shown.
SKYVAULT_ROW_CLASS(Message, 1, SKYVAULT_MESSAGE_COLUMNS)
