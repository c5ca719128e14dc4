#include "data/tables/register_types.h"

#include "assets/hotfix/script_keyed_table.h"
#include "data/tables/csv_data.h"
#include "data/tables/csv_helper.h"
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
#include <unordered_map>
#include <vector>

namespace {

/// The row a script gets. The row cache is shared with the game's own readers (a battle takes its monsters' skills
/// from it), so a script gets its own copy of a cached row: the same copy for the key until the cache goes, so that
/// the script sees one object per key as the game does, while what it writes into it stays out of the game's rows.
template <typename Row>
std::shared_ptr<Row> ScriptRow(std::uint64_t key, std::shared_ptr<Row> row)
{
    struct Copies {
        std::weak_ptr<const typename Row::Map> of;
        std::unordered_map<std::uint64_t, std::shared_ptr<Row>> rows;
    };

    static Copies copies;
    const auto cache = Row::Instance().Cache();
    if (copies.of.lock() != cache) {
        copies.rows.clear();
        copies.of = cache;
    }
    const std::shared_ptr<Row>* cached = cache != nullptr && row != nullptr ? cache->Find(key) : nullptr;
    if (cached == nullptr || *cached != row) {
        return row;
    }
    std::shared_ptr<Row>& copy = copies.rows[key];
    if (copy == nullptr) {
        copy = std::make_shared<Row>(*row);
    }
    return copy;
}

/// The lookup named after the table, as scripts call it.
template <auto Lookup>
struct ScriptLookup;

template <typename Row, typename... Keys, std::shared_ptr<Row> (*Lookup)(Keys...)>
struct ScriptLookup<Lookup> {
    static std::shared_ptr<Row> Call(Keys... keys)
    {
        return ScriptRow<Row>(CSVHelper::GetKey(keys...), Lookup(keys...));
    }
};

/// Every row of the table by row key, walked in file order; a row that fails to decode has no entry.
template <typename Row>
Engine::Value AllRows(bool isCache)
{
    auto keyed = std::make_shared<ScriptKeyedTable>();
    const auto all = Row::GetAllDic(isCache);
    keyed->entries.reserve(all->size());
    for (const auto& [key, row] : *all) {
        if (row != nullptr) {
            keyed->entries.emplace_back(static_cast<std::int64_t>(key),
                                        Engine::Value::FromObject(ScriptRow<Row>(key, row)));
        }
    }
    return Engine::Value::FromObject(std::move(keyed));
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

/// Refuses a script's write to a translated column, which has no write accessor.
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

// A plain column reads and writes through its accessors, a list member is read and replaced whole, and a translated
// column only reads.
#define SKYVAULT_BIND_Int(Col) .Property(#Col, &Row::Col, &Row::Set##Col)
#define SKYVAULT_BIND_Byte(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Bool(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Float(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_String(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Translated(Col) .Property(#Col, &Row::Col, RefuseWrite{})
#define SKYVAULT_BIND_IntList(Col) .Field(#Col, &Row::Col)
#define SKYVAULT_BIND_FloatList(Col) SKYVAULT_BIND_IntList(Col)
#define SKYVAULT_BIND_StringList(Col) SKYVAULT_BIND_IntList(Col)
#define SKYVAULT_COLUMN_BIND(Col, Kind) SKYVAULT_BIND_##Kind(Col)
#define SKYVAULT_BIND_ROW(Table, COLUMNS)                                                                              \
    {                                                                                                                  \
        using Row = CSV##Table;                                                                                        \
        types.Add<Row, CSVRowBase>("CSV" #Table)                                                                       \
            .StaticMethod("Get" #Table, &ScriptLookup<&Row::Get##Table>::Call)                                         \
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
#undef SKYVAULT_BIND_StringList
#undef SKYVAULT_BIND_FloatList
#undef SKYVAULT_BIND_IntList
#undef SKYVAULT_BIND_Translated
#undef SKYVAULT_BIND_String
#undef SKYVAULT_BIND_Float
#undef SKYVAULT_BIND_Bool
#undef SKYVAULT_BIND_Byte
#undef SKYVAULT_BIND_Int
