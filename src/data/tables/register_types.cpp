#include "data/tables/register_types.h"

#include "data/tables/csv_data.h"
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
#include "data/tables/setting_key.h"
#include "engine/base/type_registry.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Every row of the table in file order; a row that fails to decode is left out.
template <typename Row>
Engine::ValueList AllRows(bool isCache)
{
    Engine::ValueList rows;
    const auto all = Row::GetAllDic(isCache);
    for (const auto& [key, row] : *all) {
        if (row != nullptr) {
            rows.push_back(Engine::Value::FromObject(row));
        }
    }
    return rows;
}

/// The name of the row's table, called on a row (`row:TableName()`).
template <typename Row>
std::string TableNameOf(const std::shared_ptr<Row>& /*row*/)
{
    return std::string(Row::kSpec.name);
}

std::vector<std::int32_t> SettingValueList(int key)
{
    const auto list = SettingKey::GetSettingValueList(key);
    return list != nullptr ? *list : std::vector<std::int32_t>{};
}

/// Refuses a script's write to a column: a row may be the table's shared cache, which every reader sees.
struct RefuseWrite {
    template <typename Row, typename V>
    void operator()(Row& /*row*/, const V& /*value*/) const
    {
        throw std::logic_error("a table column cannot be set");
    }
};

/// The script name "SettingKey": the module reads the numeric game constants by id.
struct SettingKeyScript {};

} // namespace

#define SKYVAULT_COLUMN_BIND(Col, Kind) .Property(#Col, &Row::Col, RefuseWrite{})
#define SKYVAULT_BIND_ROW(Table, COLUMNS)                                                                              \
    {                                                                                                                  \
        using Row = CSV##Table;                                                                                        \
        types.Add<Row, CSVRowBase>("CSV" #Table)                                                                       \
            .StaticMethod("Get" #Table, &Row::Get##Table)                                                              \
            .StaticMethod("GetAllDic", &AllRows<Row>)                                                                  \
            .StaticMethod("Load", &Row::Load)                                                                          \
            .StaticMethod("UnLoad", &Row::UnLoad)                                                                      \
            .StaticMethod("TableName", &TableNameOf<Row>) COLUMNS(SKYVAULT_COLUMN_BIND);                               \
    }

void RegisterTableTypes(Engine::TypeRegistry& types)
{
    // The base of every row: the reads of one column of the row by index. The raw row itself stays out of reach,
    // since a cached row is shared by every reader of the table.
    types.Add<CSVRowBase>("CSVData")
        .Method("ReadBool", &CSVRowBase::ReadBool)
        .Method("ReadByte", &CSVRowBase::ReadByte)
        .Method("ReadShort", &CSVRowBase::ReadShort)
        .Method("ReadInt", &CSVRowBase::ReadInt)
        .Method("ReadULong", &CSVRowBase::ReadULong)
        .Method("ReadFloat", &CSVRowBase::ReadFloat)
        .Method("ReadString", &CSVRowBase::ReadString)
        .Method("ReadListBool", &CSVRowBase::ReadListBool)
        .Method("ReadListByte", &CSVRowBase::ReadListByte)
        .Method("ReadListShort", &CSVRowBase::ReadListShort)
        .Method("ReadListInt", &CSVRowBase::ReadListInt)
        .Method("ReadListULong", &CSVRowBase::ReadListULong)
        .Method("ReadListStr", &CSVRowBase::ReadListStr)
        .Method("ReadListFloat", &CSVRowBase::ReadListFloat);
    SKYVAULT_BIND_ROW(Achievement, SKYVAULT_ACHIEVEMENT_COLUMNS)
    SKYVAULT_BIND_ROW(AchievementTab, SKYVAULT_ACHIEVEMENT_TAB_COLUMNS)
    SKYVAULT_BIND_ROW(ActionModel, SKYVAULT_ACTION_MODEL_COLUMNS)
    SKYVAULT_BIND_ROW(ActivityNotice, SKYVAULT_ACTIVITY_NOTICE_COLUMNS)
    SKYVAULT_BIND_ROW(ActorParts, SKYVAULT_ACTOR_PARTS_COLUMNS)
    SKYVAULT_BIND_ROW(Assets, SKYVAULT_ASSETS_COLUMNS)
    SKYVAULT_BIND_ROW(BattleVoiceOver, SKYVAULT_BATTLE_VOICE_OVER_COLUMNS)
    SKYVAULT_BIND_ROW(Buff, SKYVAULT_BUFF_COLUMNS)
    SKYVAULT_BIND_ROW(Chapter, SKYVAULT_CHAPTER_COLUMNS)
    SKYVAULT_BIND_ROW(CounterType, SKYVAULT_COUNTER_TYPE_COLUMNS)
    SKYVAULT_BIND_ROW(Dialog, SKYVAULT_DIALOG_COLUMNS)
    SKYVAULT_BIND_ROW(DialogRole, SKYVAULT_DIALOG_ROLE_COLUMNS)
    SKYVAULT_BIND_ROW(DisableWord, SKYVAULT_DISABLE_WORD_COLUMNS)
    SKYVAULT_BIND_ROW(Drop, SKYVAULT_DROP_COLUMNS)
    SKYVAULT_BIND_ROW(Entry, SKYVAULT_ENTRY_COLUMNS)
    SKYVAULT_BIND_ROW(Equip, SKYVAULT_EQUIP_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupDropDiff, SKYVAULT_EQUIP_DUP_DROP_DIFF_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupDropPart, SKYVAULT_EQUIP_DUP_DROP_PART_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupDropWeek, SKYVAULT_EQUIP_DUP_DROP_WEEK_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupEvent, SKYVAULT_EQUIP_DUP_EVENT_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupLevel, SKYVAULT_EQUIP_DUP_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupMap, SKYVAULT_EQUIP_DUP_MAP_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupPoint, SKYVAULT_EQUIP_DUP_POINT_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupStage, SKYVAULT_EQUIP_DUP_STAGE_COLUMNS)
    SKYVAULT_BIND_ROW(EquipDupTarget, SKYVAULT_EQUIP_DUP_TARGET_COLUMNS)
    SKYVAULT_BIND_ROW(EquipLevel, SKYVAULT_EQUIP_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(EquipPool, SKYVAULT_EQUIP_POOL_COLUMNS)
    SKYVAULT_BIND_ROW(EquipSuit, SKYVAULT_EQUIP_SUIT_COLUMNS)
    SKYVAULT_BIND_ROW(FightAttr, SKYVAULT_FIGHT_ATTR_COLUMNS)
    SKYVAULT_BIND_ROW(FootSteps, SKYVAULT_FOOT_STEPS_COLUMNS)
    SKYVAULT_BIND_ROW(Guide, SKYVAULT_GUIDE_COLUMNS)
    SKYVAULT_BIND_ROW(Hero, SKYVAULT_HERO_COLUMNS)
    SKYVAULT_BIND_ROW(HeroAwake, SKYVAULT_HERO_AWAKE_COLUMNS)
    SKYVAULT_BIND_ROW(HeroLevel, SKYVAULT_HERO_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(HeroLife, SKYVAULT_HERO_LIFE_COLUMNS)
    SKYVAULT_BIND_ROW(HeroOffset, SKYVAULT_HERO_OFFSET_COLUMNS)
    SKYVAULT_BIND_ROW(HeroStar, SKYVAULT_HERO_STAR_COLUMNS)
    SKYVAULT_BIND_ROW(Item, SKYVAULT_ITEM_COLUMNS)
    SKYVAULT_BIND_ROW(ItemGainPath, SKYVAULT_ITEM_GAIN_PATH_COLUMNS)
    SKYVAULT_BIND_ROW(LoadingTips, SKYVAULT_LOADING_TIPS_COLUMNS)
    SKYVAULT_BIND_ROW(Mail, SKYVAULT_MAIL_COLUMNS)
    SKYVAULT_BIND_ROW(Message, SKYVAULT_MESSAGE_COLUMNS)
    SKYVAULT_BIND_ROW(Monster, SKYVAULT_MONSTER_COLUMNS)
    SKYVAULT_BIND_ROW(MonsterGroup, SKYVAULT_MONSTER_GROUP_COLUMNS)
    SKYVAULT_BIND_ROW(MonsterLevel, SKYVAULT_MONSTER_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(MovieAssets, SKYVAULT_MOVIE_ASSETS_COLUMNS)
    SKYVAULT_BIND_ROW(PlayerLevel, SKYVAULT_PLAYER_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(Pool, SKYVAULT_POOL_COLUMNS)
    SKYVAULT_BIND_ROW(PoolTab, SKYVAULT_POOL_TAB_COLUMNS)
    SKYVAULT_BIND_ROW(Power, SKYVAULT_POWER_COLUMNS)
    SKYVAULT_BIND_ROW(QualitySetting, SKYVAULT_QUALITY_SETTING_COLUMNS)
    SKYVAULT_BIND_ROW(RandomName, SKYVAULT_RANDOM_NAME_COLUMNS)
    SKYVAULT_BIND_ROW(Role, SKYVAULT_ROLE_COLUMNS)
    SKYVAULT_BIND_ROW(Setting, SKYVAULT_SETTING_COLUMNS)
    SKYVAULT_BIND_ROW(Shop, SKYVAULT_SHOP_COLUMNS)
    SKYVAULT_BIND_ROW(ShopTab, SKYVAULT_SHOP_TAB_COLUMNS)
    SKYVAULT_BIND_ROW(Skill, SKYVAULT_SKILL_COLUMNS)
    SKYVAULT_BIND_ROW(Sound, SKYVAULT_SOUND_COLUMNS)
    SKYVAULT_BIND_ROW(Stage, SKYVAULT_STAGE_COLUMNS)
    SKYVAULT_BIND_ROW(StageHero, SKYVAULT_STAGE_HERO_COLUMNS)
    SKYVAULT_BIND_ROW(StageTarget, SKYVAULT_STAGE_TARGET_COLUMNS)
    SKYVAULT_BIND_ROW(StageTurnBased, SKYVAULT_STAGE_TURN_BASED_COLUMNS)
    SKYVAULT_BIND_ROW(StoryDialog, SKYVAULT_STORY_DIALOG_COLUMNS)
    SKYVAULT_BIND_ROW(SystemInformation, SKYVAULT_SYSTEM_INFORMATION_COLUMNS)
    SKYVAULT_BIND_ROW(Task, SKYVAULT_TASK_COLUMNS)
    SKYVAULT_BIND_ROW(TaskLiveness, SKYVAULT_TASK_LIVENESS_COLUMNS)
    SKYVAULT_BIND_ROW(Text, SKYVAULT_TEXT_COLUMNS)
    SKYVAULT_BIND_ROW(Timeline, SKYVAULT_TIMELINE_COLUMNS)
    SKYVAULT_BIND_ROW(TimelineDialog, SKYVAULT_TIMELINE_DIALOG_COLUMNS)
    SKYVAULT_BIND_ROW(TimelineHeadIconAssets, SKYVAULT_TIMELINE_HEAD_ICON_ASSETS_COLUMNS)
    SKYVAULT_BIND_ROW(Weapon, SKYVAULT_WEAPON_COLUMNS)
    types.Add<SettingKeyScript>("SettingKey")
        .StaticMethod("GetSettingValue", &SettingKey::GetSettingValue)
        .StaticMethod("GetSettingValueList", &SettingValueList);
}

#undef SKYVAULT_BIND_ROW
#undef SKYVAULT_COLUMN_BIND
