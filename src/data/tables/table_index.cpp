/*
 * Builds the index that lets code reach a table by its name instead of by its row class. The Entry
 * template fills one TableEntry per row class with a spec pointer and captureless lambdas,
 * AllTables keeps the entries in a static array, and FindTable searches that array by the spec's
 * name. A caller goes on through the function pointers of the entry it found, so it needs no row
 * type of its own.
 */
#include "data/tables/table_index.h"

#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/equip_dup_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/item_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/shop_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/story_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/rows/task_tables.h"

#include <algorithm>

namespace {

// Row must offer a static kSpec, Instance(), Get(key, true) and a Cell(column) member, or the
// instantiation does not compile. The lambdas capture nothing, which lets them convert to the
// plain function pointers of TableEntry. The cell one casts without a check: pass it just rows of
// the same table, since another table's row gives undefined behaviour.
template <typename Row>
TableEntry Entry()
{
    return TableEntry{
        &Row::kSpec,
        []() -> CSVData& { return Row::Instance(); },
        [](std::uint64_t key) -> std::shared_ptr<CSVRowBase> { return Row::Instance().Get(key, true); },
        [](const CSVRowBase& row, int column) { return static_cast<const Row&>(row).Cell(column); },
    };
}

} // namespace

// The array is built on the first call and lives until the program ends, so the span and pointers
// into it stay valid. Building it calls no Instance().
std::span<const TableEntry> AllTables()
{
    static const TableEntry tables[] = {
        Entry<CSVAchievement>(),
        Entry<CSVAchievementTab>(),
        Entry<CSVActionModel>(),
        Entry<CSVActivityNotice>(),
        Entry<CSVActorParts>(),
        Entry<CSVAssets>(),
        Entry<CSVBattleVoiceOver>(),
        Entry<CSVBuff>(),
        Entry<CSVChapter>(),
        Entry<CSVCounterType>(),
        Entry<CSVDialog>(),
        Entry<CSVDialogRole>(),
        Entry<CSVDisableWord>(),
        Entry<CSVDrop>(),
        Entry<CSVEntry>(),
        Entry<CSVEquip>(),
        Entry<CSVEquipDupDropDiff>(),
        Entry<CSVEquipDupDropPart>(),
        Entry<CSVEquipDupDropWeek>(),
        Entry<CSVEquipDupEvent>(),
        Entry<CSVEquipDupLevel>(),
        Entry<CSVEquipDupMap>(),
        Entry<CSVEquipDupPoint>(),
        Entry<CSVEquipDupStage>(),
        Entry<CSVEquipDupTarget>(),
        Entry<CSVEquipLevel>(),
        Entry<CSVEquipPool>(),
        Entry<CSVEquipSuit>(),
        Entry<CSVFightAttr>(),
        Entry<CSVFootSteps>(),
        Entry<CSVGuide>(),
        Entry<CSVHero>(),
        Entry<CSVHeroAwake>(),
        Entry<CSVHeroLevel>(),
        Entry<CSVHeroLife>(),
        Entry<CSVHeroOffset>(),
        Entry<CSVHeroStar>(),
        Entry<CSVItem>(),
        Entry<CSVItemGainPath>(),
        Entry<CSVLoadingTips>(),
        Entry<CSVMail>(),
        Entry<CSVMessage>(),
        Entry<CSVMonster>(),
        Entry<CSVMonsterGroup>(),
        Entry<CSVMonsterLevel>(),
        Entry<CSVMovieAssets>(),
        Entry<CSVPlayerLevel>(),
        Entry<CSVPool>(),
        Entry<CSVPoolTab>(),
        Entry<CSVPower>(),
        Entry<CSVQualitySetting>(),
        Entry<CSVRandomName>(),
        Entry<CSVRole>(),
        Entry<CSVSetting>(),
        Entry<CSVShop>(),
        Entry<CSVShopTab>(),
        Entry<CSVSkill>(),
        Entry<CSVSound>(),
        Entry<CSVStage>(),
        Entry<CSVStageHero>(),
        Entry<CSVStageTarget>(),
        Entry<CSVStageTurnBased>(),
        Entry<CSVStoryDialog>(),
        Entry<CSVSystemInformation>(),
        Entry<CSVTask>(),
        Entry<CSVTaskLiveness>(),
        Entry<CSVText>(),
        Entry<CSVTimeline>(),
        Entry<CSVTimelineDialog>(),
        Entry<CSVTimelineHeadIconAssets>(),
        Entry<CSVWeapon>(),
    };
    return tables;
}

const TableEntry* FindTable(std::string_view name)
{
    const std::span<const TableEntry> tables = AllTables();
    const auto found =
        std::find_if(tables.begin(), tables.end(), [&](const TableEntry& entry) { return entry.spec->name == name; });
    // The address points into the static array, not into the local span, so it outlives this call.
    return found == tables.end() ? nullptr : &*found;
}
