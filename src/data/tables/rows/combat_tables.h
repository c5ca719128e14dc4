/*
 * Builds the row classes for buffs, counter types, fight attributes, powers, action models and
 * weapons out of column lists. Each table is a pair: a list macro that names the columns with
 * their types, then a SKYVAULT_ROW_CLASS line that receives the class name, a number and that
 * list. The list is handed over by bare name, and a function-like macro without parentheses is not
 * expanded, so the row macro can apply it to a COLUMN of its own choosing. That macro comes from
 * row_macros.h, which must be included before the first table. Ids that point from one table to
 * another, such as WeaponId in ActionModel, are plain Int columns that nothing here checks.
 */
#pragma once

// Combat rules data: the columns of each table, stated once.

#include "data/tables/row_macros.h"

// The list does nothing until it is given a macro for COLUMN, which it then applies to each entry
// from top to bottom. With a COLUMN(name, type) that yields "name;", the result begins BuffId;
// Type; BuffFactor; and ends with SortPriority; so moving an entry also moves what is generated
// for it. Entries have no separator between them, so the macro passed in must supply its own.
// Every line but the last needs its closing backslash: without one the list stops there and the
// rest becomes stray code. A line comment among the entries would swallow those below it, because
// lines are joined before comments are removed.
#define SKYVAULT_BUFF_COLUMNS(COLUMN)                                                                                  \
    COLUMN(BuffId, Int)                                                                                                \
    COLUMN(Type, Byte)                                                                                                 \
    COLUMN(BuffFactor, IntList)                                                                                        \
    COLUMN(NumberMax, IntList)                                                                                         \
    COLUMN(NumberOfLayers, Bool)                                                                                       \
    COLUMN(BuffClassify, Int)                                                                                          \
    COLUMN(BuffGroupID, Int)                                                                                           \
    COLUMN(FunctionType, Byte)                                                                                         \
    COLUMN(BuffIconID, String)                                                                                         \
    COLUMN(Cover, IntList)                                                                                             \
    COLUMN(Reject, IntList)                                                                                            \
    COLUMN(PulseOnCreate, Bool)                                                                                        \
    COLUMN(PulseTiming, Int)                                                                                           \
    COLUMN(PulseInterval, Int)                                                                                         \
    COLUMN(LiveTurnCount, Int)                                                                                         \
    COLUMN(RemoveLayerNum, Int)                                                                                        \
    COLUMN(ScriptEventConfig, String)                                                                                  \
    COLUMN(AddBuff1, Int)                                                                                              \
    COLUMN(AddBuff2, Int)                                                                                              \
    COLUMN(AddBuff3, Int)                                                                                              \
    COLUMN(MaxOverLayer, Int)                                                                                          \
    COLUMN(RefreshAtMaxOverLayer, Bool)                                                                                \
    COLUMN(PulseEffects, Int)                                                                                          \
    COLUMN(PulseEffectsLocation, Int)                                                                                  \
    COLUMN(CardPulseEffect, Int)                                                                                       \
    COLUMN(CardPulseEffect_Offset, IntList)                                                                            \
    COLUMN(OnceEffects, Int)                                                                                           \
    COLUMN(OnceEffectssLocation, Int)                                                                                  \
    COLUMN(CardOnceEffects, Int)                                                                                       \
    COLUMN(CardOnceEffects_Offset, FloatList)                                                                          \
    COLUMN(LiveEffects, Int)                                                                                           \
    COLUMN(LiveEffectsLocation, Int)                                                                                   \
    COLUMN(CardLiveEffects, Int)                                                                                       \
    COLUMN(CardLiveEffects_Offset, IntList)                                                                            \
    COLUMN(EffectsCover, Int)                                                                                          \
    COLUMN(EffectsCoverPriority, Int)                                                                                  \
    COLUMN(Forbidden, Int)                                                                                             \
    COLUMN(DestroyConfig, Int)                                                                                         \
    COLUMN(DetonateEventId, Int)                                                                                       \
    COLUMN(CanRemove, Bool)                                                                                            \
    COLUMN(BuffInfo, String)                                                                                           \
    COLUMN(BuffInfoNum, StringList)                                                                                    \
    COLUMN(BuffName, String)                                                                                           \
    COLUMN(ShowConfig, Int)                                                                                            \
    COLUMN(SortPriority, Int)
/// Buffs: kind, strength, stacking, lifetime, pulses, script events, imposed states, effects and display.
SKYVAULT_ROW_CLASS(Buff, 1, SKYVAULT_BUFF_COLUMNS)

#define SKYVAULT_COUNTER_TYPE_COLUMNS(COLUMN)                                                                          \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Name, String)                                                                                               \
    COLUMN(IconLitte, String)                                                                                          \
    COLUMN(IconBig, String)                                                                                            \
    COLUMN(Icon_Item, String)                                                                                          \
    COLUMN(ConterID, Int)
/// Counter types, their icons and the type each one counters.
SKYVAULT_ROW_CLASS(CounterType, 1, SKYVAULT_COUNTER_TYPE_COLUMNS)

#define SKYVAULT_FIGHT_ATTR_COLUMNS(COLUMN)                                                                            \
    COLUMN(AttrId, Int)                                                                                                \
    COLUMN(Name, Translated)                                                                                           \
    COLUMN(StrValue, String)                                                                                           \
    COLUMN(Type, Bool)
/// Display data of the fight attributes.
SKYVAULT_ROW_CLASS(FightAttr, 1, SKYVAULT_FIGHT_ATTR_COLUMNS)

#define SKYVAULT_POWER_COLUMNS(COLUMN)                                                                                 \
    COLUMN(PowerId, Int)                                                                                               \
    COLUMN(Name, String)                                                                                               \
    COLUMN(Description, Translated)                                                                                    \
    COLUMN(StrValue, String)                                                                                           \
    COLUMN(Type, Bool)
/// Display data of the attribute modifiers.
SKYVAULT_ROW_CLASS(Power, 1, SKYVAULT_POWER_COLUMNS)

#define SKYVAULT_ACTION_MODEL_COLUMNS(COLUMN)                                                                          \
    COLUMN(Id, Int)                                                                                                    \
    COLUMN(RoleId, Int)                                                                                                \
    COLUMN(GroupId, Int)                                                                                               \
    COLUMN(WeaponId, Int)
/// Which action role, starting action group and weapon an actor uses.
SKYVAULT_ROW_CLASS(ActionModel, 1, SKYVAULT_ACTION_MODEL_COLUMNS)

#define SKYVAULT_WEAPON_COLUMNS(COLUMN)                                                                                \
    COLUMN(ID, Int)                                                                                                    \
    COLUMN(Name, String)                                                                                               \
    COLUMN(WeaponType, Int)                                                                                            \
    COLUMN(AssetR, Int)                                                                                                \
    COLUMN(AssetL, Int)                                                                                                \
    COLUMN(Material, Int)
/// Weapons and their hit-sound material.
SKYVAULT_ROW_CLASS(Weapon, 1, SKYVAULT_WEAPON_COLUMNS)
