/*
 * Gives heroes their row classes: the base row, then growth by level, star and awakening, the
 * titled texts, and the placement of card art. Every list begins with HeroId, which ties the
 * tables together. Hero and HeroOffset pass 1 to SKYVAULT_ROW_CLASS; the other four pass 2, and in
 * them HeroId is followed by RoleLv, Star, AwakeTimes or LifeID. The level, star and awakening
 * lists repeat the same seven attribute columns, from Hp to ResistEffect, all Int, so a new
 * attribute has to be added to each of the three. The enum names values of the HeroType column.
 */
#pragma once

// Heroes: the columns of each table, stated once.

#include "data/tables/row_macros.h"

/// Kinds of hero (`CSVHero::HeroType`), as the script module reads them.
enum class e_type_HeroType : int { Normal = 1, ExpType = 2 };

// HeroType is declared Int here and not as e_type_HeroType, and a scoped enum does not convert to
// or from int by itself, so comparing the two takes a cast. The cast checks nothing: 2 becomes
// ExpType, but 0 or 7 becomes a valid enum value that matches no enumerator, so a switch needs a
// path for it. A column name shared with another list does not imply the same type or meaning:
// LevelMax stands here and in HeroStar as separate columns, and Material is a Byte in HeroStar but
// a StringList in HeroAwake, so code cannot treat those rows alike.
#define SKYVAULT_HERO_COLUMNS(COLUMN)                                                                                  \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(RoleID, Int)                                                                                                \
    COLUMN(Name, Translated)                                                                                           \
    COLUMN(Title, String)                                                                                              \
    COLUMN(PinYin, String)                                                                                             \
    COLUMN(Desc, String)                                                                                               \
    COLUMN(HeroType, Int)                                                                                              \
    COLUMN(Grade, Int)                                                                                                 \
    COLUMN(LittleIcon, String)                                                                                         \
    COLUMN(BigIcon, Int)                                                                                               \
    COLUMN(LittleBg, Int)                                                                                              \
    COLUMN(BigBg, Int)                                                                                                 \
    COLUMN(CounterType, Int)                                                                                           \
    COLUMN(BasicStar, Int)                                                                                             \
    COLUMN(LevelMax, Int)                                                                                              \
    COLUMN(AwakeMax, Int)                                                                                              \
    COLUMN(SkeletonAssetId, Int)                                                                                       \
    COLUMN(ActionModelId, Int)                                                                                         \
    COLUMN(AssetId, Int)                                                                                               \
    COLUMN(AiId, Int)                                                                                                  \
    COLUMN(AttackSkill, Int)                                                                                           \
    COLUMN(ActiveSkill, Int)                                                                                           \
    COLUMN(PassiveSkill, Int)                                                                                          \
    COLUMN(OtherSkill, IntList)                                                                                        \
    COLUMN(ActiveSkillAiId, Int)
/// Heroes: identity, card art, counter type, limits, model, action model, AI and skills.
SKYVAULT_ROW_CLASS(Hero, 1, SKYVAULT_HERO_COLUMNS)

#define SKYVAULT_HERO_LEVEL_COLUMNS(COLUMN)                                                                            \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(RoleLv, Int)                                                                                                \
    COLUMN(StarLimit, Int)                                                                                             \
    COLUMN(LvUpExp, Int)                                                                                               \
    COLUMN(Hp, Int)                                                                                                    \
    COLUMN(Atk, Int)                                                                                                   \
    COLUMN(Def, Int)                                                                                                   \
    COLUMN(CritProbability, Int)                                                                                       \
    COLUMN(CritHurt, Int)                                                                                              \
    COLUMN(HitProbability, Int)                                                                                        \
    COLUMN(ResistEffect, Int)                                                                                          \
    COLUMN(SwallowExp, Int)                                                                                            \
    COLUMN(SwallowCoin, Int)
/// Hero attributes and experience by hero level.
SKYVAULT_ROW_CLASS(HeroLevel, 2, SKYVAULT_HERO_LEVEL_COLUMNS)

#define SKYVAULT_HERO_STAR_COLUMNS(COLUMN)                                                                             \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(Star, Int)                                                                                                  \
    COLUMN(LevelLimit, Int)                                                                                            \
    COLUMN(LevelMax, Int)                                                                                              \
    COLUMN(LifeID, Int)                                                                                                \
    COLUMN(Material, Byte)                                                                                             \
    COLUMN(Coin, Int)                                                                                                  \
    COLUMN(Hp, Int)                                                                                                    \
    COLUMN(Atk, Int)                                                                                                   \
    COLUMN(Def, Int)                                                                                                   \
    COLUMN(CritProbability, Int)                                                                                       \
    COLUMN(CritHurt, Int)                                                                                              \
    COLUMN(HitProbability, Int)                                                                                        \
    COLUMN(ResistEffect, Int)
/// Hero star levels: cost and attributes.
SKYVAULT_ROW_CLASS(HeroStar, 2, SKYVAULT_HERO_STAR_COLUMNS)

#define SKYVAULT_HERO_AWAKE_COLUMNS(COLUMN)                                                                            \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(AwakeTimes, Int)                                                                                            \
    COLUMN(HeroEffect, String)                                                                                         \
    COLUMN(Material, StringList)                                                                                       \
    COLUMN(Coin, Int)                                                                                                  \
    COLUMN(Hp, Int)                                                                                                    \
    COLUMN(Atk, Int)                                                                                                   \
    COLUMN(Def, Int)                                                                                                   \
    COLUMN(CritProbability, Int)                                                                                       \
    COLUMN(CritHurt, Int)                                                                                              \
    COLUMN(HitProbability, Int)                                                                                        \
    COLUMN(ResistEffect, Int)                                                                                          \
    COLUMN(AttackSkillLevel, Byte)                                                                                     \
    COLUMN(ActiveSkillLevel, Byte)                                                                                     \
    COLUMN(PassiveSkillLevel, Byte)                                                                                    \
    COLUMN(OtherSkillLevel, Byte)
/// Hero awakenings: cost and attributes by number of awakenings.
SKYVAULT_ROW_CLASS(HeroAwake, 2, SKYVAULT_HERO_AWAKE_COLUMNS)

#define SKYVAULT_HERO_LIFE_COLUMNS(COLUMN)                                                                             \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(LifeID, Int)                                                                                                \
    COLUMN(Title, String)                                                                                              \
    COLUMN(Text, String)                                                                                               \
    COLUMN(VoiceID, Int)
/// Titled texts about a hero.
SKYVAULT_ROW_CLASS(HeroLife, 2, SKYVAULT_HERO_LIFE_COLUMNS)

#define SKYVAULT_HERO_OFFSET_COLUMNS(COLUMN)                                                                           \
    COLUMN(HeroId, Int)                                                                                                \
    COLUMN(CardCommonVFX, String)                                                                                      \
    COLUMN(BattleCardScale, Float)                                                                                     \
    COLUMN(BattleCardOffset, FloatList)                                                                                \
    COLUMN(BattleShowScale, Float)                                                                                     \
    COLUMN(BattleShowOffset, FloatList)                                                                                \
    COLUMN(BattleVictoryScale, Float)                                                                                  \
    COLUMN(RewardScale, Float)                                                                                         \
    COLUMN(BattleVictoryOffset, FloatList)                                                                             \
    COLUMN(CardPanelShowScale_Small, Float)                                                                            \
    COLUMN(CardPanelShowOffset_Small, FloatList)                                                                       \
    COLUMN(CardPanelShowScale_Big, Float)                                                                              \
    COLUMN(CardPanelShowOffset_Big, FloatList)                                                                         \
    COLUMN(CardPaintShowScale, Float)                                                                                  \
    COLUMN(CardPaintShowOffset, FloatList)                                                                             \
    COLUMN(CardUpSuccessScale, Float)                                                                                  \
    COLUMN(CardUpSuccessOffset, FloatList)
/// Placement and scale of a hero's card art on each kind of screen.
SKYVAULT_ROW_CLASS(HeroOffset, 1, SKYVAULT_HERO_OFFSET_COLUMNS)
