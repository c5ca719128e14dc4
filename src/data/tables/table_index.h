/*
 * Gives tables two handles: a constant with the name, and a TableEntry with type-erased access to
 * the row class. The usual path is a TableName constant into FindTable, then spec, instance, get
 * or cell of the entry found. The cell function expects a row of its own table, such as one that
 * get returned. The constants and the index are separate lists: a table is reachable by name once
 * it has an Entry line in AllTables, and a constant alone registers nothing.
 */
#pragma once

#include "data/tables/column_schema.h"
#include "data/tables/csv_data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

/// The names of the game's tables, each equal to its file name without ".bytes".
struct TableName {
    // These are views of string literals, which live as long as the program, so they may be stored
    // or returned without a copy. FindTable compares whole names, case included: this one does not
    // match AchievementTab.
    static constexpr std::string_view Achievement = "Achievement";
    static constexpr std::string_view AchievementTab = "AchievementTab";
    static constexpr std::string_view ActionModel = "ActionModel";
    static constexpr std::string_view ActivityNotice = "ActivityNotice";
    static constexpr std::string_view ActorParts = "ActorParts";
    static constexpr std::string_view Assets = "Assets";
    static constexpr std::string_view BattleVoiceOver = "BattleVoiceOver";
    static constexpr std::string_view Buff = "Buff";
    static constexpr std::string_view Chapter = "Chapter";
    static constexpr std::string_view CounterType = "CounterType";
    // BubbleDialogController::Init reads its line from this table's row class, CSVDialog, by the
    // row id.
    static constexpr std::string_view Dialog = "Dialog";
    static constexpr std::string_view DialogRole = "DialogRole";
    static constexpr std::string_view DisableWord = "DisableWord";
    static constexpr std::string_view Drop = "Drop";
    // A table name like the others; the Entry<Row>() function template that fills the index is a
    // different thing.
    static constexpr std::string_view Entry = "Entry";
    static constexpr std::string_view Equip = "Equip";
    // Each EquipDup name is a table of its own with its own row class; the index has no plain
    // EquipDup table above them.
    static constexpr std::string_view EquipDupDropDiff = "EquipDupDropDiff";
    static constexpr std::string_view EquipDupDropPart = "EquipDupDropPart";
    static constexpr std::string_view EquipDupDropWeek = "EquipDupDropWeek";
    static constexpr std::string_view EquipDupEvent = "EquipDupEvent";
    static constexpr std::string_view EquipDupLevel = "EquipDupLevel";
    static constexpr std::string_view EquipDupMap = "EquipDupMap";
    static constexpr std::string_view EquipDupPoint = "EquipDupPoint";
    static constexpr std::string_view EquipDupStage = "EquipDupStage";
    static constexpr std::string_view EquipDupTarget = "EquipDupTarget";
    static constexpr std::string_view EquipLevel = "EquipLevel";
    static constexpr std::string_view EquipPool = "EquipPool";
    static constexpr std::string_view EquipSuit = "EquipSuit";
    static constexpr std::string_view FightAttr = "FightAttr";
    static constexpr std::string_view FootSteps = "FootSteps";
    static constexpr std::string_view Guide = "Guide";
    static constexpr std::string_view Hero = "Hero";
    static constexpr std::string_view HeroAwake = "HeroAwake";
    static constexpr std::string_view HeroLevel = "HeroLevel";
    static constexpr std::string_view HeroLife = "HeroLife";
    static constexpr std::string_view HeroOffset = "HeroOffset";
    static constexpr std::string_view HeroStar = "HeroStar";
    static constexpr std::string_view Item = "Item";
    static constexpr std::string_view ItemGainPath = "ItemGainPath";
    static constexpr std::string_view LoadingTips = "LoadingTips";
    static constexpr std::string_view Mail = "Mail";
    static constexpr std::string_view Message = "Message";
    static constexpr std::string_view Monster = "Monster";
    static constexpr std::string_view MonsterGroup = "MonsterGroup";
    static constexpr std::string_view MonsterLevel = "MonsterLevel";
    static constexpr std::string_view MovieAssets = "MovieAssets";
    static constexpr std::string_view PlayerLevel = "PlayerLevel";
    static constexpr std::string_view Pool = "Pool";
    static constexpr std::string_view PoolTab = "PoolTab";
    static constexpr std::string_view Power = "Power";
    static constexpr std::string_view QualitySetting = "QualitySetting";
    static constexpr std::string_view RandomName = "RandomName";
    // Not the same table as DialogRole: CSVRole and CSVDialogRole are separate entries.
    static constexpr std::string_view Role = "Role";
    static constexpr std::string_view Setting = "Setting";
    static constexpr std::string_view Shop = "Shop";
    static constexpr std::string_view ShopTab = "ShopTab";
    static constexpr std::string_view Skill = "Skill";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Stage = "Stage";
    static constexpr std::string_view StageHero = "StageHero";
    static constexpr std::string_view StageTarget = "StageTarget";
    static constexpr std::string_view StageTurnBased = "StageTurnBased";
    static constexpr std::string_view StoryDialog = "StoryDialog";
    static constexpr std::string_view SystemInformation = "SystemInformation";
    static constexpr std::string_view Task = "Task";
    static constexpr std::string_view TaskLiveness = "TaskLiveness";
    // Unrelated to Engine::Text, the canvas component that a bubble writes its line to.
    static constexpr std::string_view Text = "Text";
    static constexpr std::string_view Timeline = "Timeline";
    static constexpr std::string_view TimelineDialog = "TimelineDialog";
    static constexpr std::string_view TimelineHeadIconAssets = "TimelineHeadIconAssets";
    static constexpr std::string_view Weapon = "Weapon";
};

/// One table of the index, with the row class's operations reached by name (for the packer, scripts and checks).
struct TableEntry {
    // Points at the row class's static kSpec, which the entry does not own. FindTable reads
    // spec->name without a null check, so an entry put into the index must have it set.
    const TableSpec* spec;
    /// The row class's shared instance.
    CSVData& (*instance)();
    /// The decoded row under a packed key (cached rows when the cache is full), or null.
    std::shared_ptr<CSVRowBase> (*get)(std::uint64_t key);
    /// A column of a row of this table as a value.
    CellValue (*cell)(const CSVRowBase& row, int column);
};

/// Every table of the game, by name.
std::span<const TableEntry> AllTables();

/// The table of that name, or null.
const TableEntry* FindTable(std::string_view name);
