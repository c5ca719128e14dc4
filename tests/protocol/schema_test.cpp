#include "protocol/Account.pb.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Common.pb.h"
#include "protocol/CommonEnum.pb.h"
#include "protocol/Equip.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightAttrEnum.pb.h"
#include "protocol/FightEnum.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Hero.pb.h"
#include "protocol/InterfaceAttrEnum.pb.h"
#include "protocol/Item.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Notice.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/ProtocolEnum.pb.h"
#include "protocol/Recruit.pb.h"
#include "protocol/RedPoint.pb.h"
#include "protocol/Stage.pb.h"
#include "protocol/message_id.h"
#include "protocol/schema_names.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;

struct SchemaFile {
    const char* name;
    std::vector<std::string> imports;
    std::vector<std::string> messages;     // in declaration order, which is also their descriptor index
    std::vector<std::string> enumerations; // in declaration order
};

const std::vector<SchemaFile>& SchemaFiles()
{
    static const std::vector<SchemaFile> files{
        {"Account.proto",
         {"Player.proto", "Common.proto"},
         {"AreaInfo", "C2SLoginServerCheck", "S2CLoginServerCheck", "C2SAccountLogin", "S2CAccountLogin",
          "C2SRefreshServerList", "S2CRefreshServerList", "C2SLoginHeartBeat", "S2CLoginHeartBeat"},
         {}},
        {"Common.proto",
         {},
         {"Award", "Attr", "ClientBaseInfo", "S2CCommontMsg", "S2CAwardNotice", "S2CResUpdate"},
         {}},
        {"CommonEnum.proto", {}, {}, {"AwardAndConsume"}},
        {"InterfaceAttrEnum.proto", {}, {}, {"InterfaceAttr", "FightAttr"}},
        {"ProtocolEnum.proto", {}, {}, {"ProtocolEnum"}},
        {"Player.proto",
         {"Common.proto"},
         {"LoginUp",
          "PlayerSimple",
          "PlayerBaseInfo",
          "PlayerFightInfo",
          "PlayerLoginInfo",
          "C2SHeartBeat",
          "S2CHeartBeat",
          "C2SPlayerLogin",
          "C2SRandomPlayerName",
          "S2CRandomPlayerName",
          "C2SPlayerRegister",
          "S2CPlayerLogin",
          "C2SPlayerLogout",
          "S2CPlayerLogout",
          "S2CUpdatePlayerAttr",
          "C2SUpdatePhysical",
          "S2CUpdatePhysical",
          "C2SUpdateGuide",
          "S2CUpdateGuide",
          "C2SGmCommand",
          "S2CGmCommand",
          "C2SUpdatePlayerExtraStatus",
          "S2CUpdatePlayerExtraStatus",
          "C2SGetQuestion",
          "S2CGetQuestion"},
         {}},
        {"Fight.proto", {}, {"FightPlayer", "FightHero", "FightSkill"}, {}},
        {"FightEnum.proto", {}, {}, {"SkillType", "FightResult", "FightEndTypeInput", "MapEventBattleResult"}},
        {"FightAttrEnum.proto", {}, {"AttributeData"}, {"FightAttrEnum"}},
        {"FightRoom.proto",
         {"Fight.proto", "Common.proto"},
         {"FightData", "Degree", "C2SEnterStage", "S2CEnterStage", "S2CStageStartNotice", "C2SStageEndUpload",
          "S2CStageEndUpload", "S2CStageEnd", "C2SStageLeave", "S2CStageLeave", "C2SStageReset", "S2CStageReset"},
         {}},
        {"Stage.proto",
         {},
         {"Stage", "CombatTeam", "C2SStageList", "S2CStageList", "S2CStageUpdate", "C2SCombatTeamList",
          "S2CCombatTeamList", "C2SSaveCombatTeam", "S2CSaveCombatTeam", "C2SSelectCombatTeam", "S2CSelectCombatTeam"},
         {}},
        {"Chapter.proto",
         {},
         {"Chapter", "Comment", "C2SChapterInfo", "S2CChapterInfo", "S2CChapterUpdate", "C2SObtainAward",
          "S2CObtainAward", "C2SOpenComment", "S2COpenComment", "C2SCommitComment", "S2CCommitComment",
          "C2SLikeComment", "S2CLikeComment", "C2SUnlikeComment", "S2CUnlikeComment"},
         {}},
        {"Barrage.proto",
         {},
         {"BarrageInfo", "C2SBarrageGet", "S2CBarrageGet", "C2SBarrageSent", "S2CBarrageSend"},
         {}},
        {"Notice.proto",
         {},
         {"LoginNotice", "GameNotice", "C2SLoginNoticeGet", "S2CLoginNoticeGet", "S2CNoticePush"},
         {}},
        {"RedPoint.proto", {}, {"S2CRedPointUpdate"}, {}},
        {"EquipDup.proto",
         {"Common.proto"},
         {"MapEvent",      "MapPoint",           "DupMap",         "S2CEquipDup",          "C2SEnterEquipDup",
          "C2SSelectHard", "C2SEnterFight",      "S2CEnterFight",  "C2SFesetEnterFight",   "S2CFesetEnterFight",
          "C2SReset",      "C2SResetSelectHard", "C2SEnterEvent",  "S2CEnterEvent",        "C2SEventEnd",
          "S2CEventEnd",   "S2CEventResult",     "S2CEventUpdate", "C2SObtainDebrisAward", "S2CObtainDebrisAward"},
         {}},
        {"Hero.proto",
         {},
         {"Hero",
          "HeroLife",
          "C2SGetHero",
          "S2CGetHero",
          "S2CUpdateHero",
          "S2CDeleteHero",
          "C2SHeroUpLevel",
          "S2CHeroUpLevel",
          "C2SHeroUpLevelItem",
          "S2CHeroUpLevellItem",
          "C2SHeroUpStar",
          "S2CHeroUpStar",
          "C2SHeroAwake",
          "S2CHeroAwake",
          "C2SHeroLike",
          "S2CHeroLike",
          "C2SHeroLock",
          "S2CHeroLock",
          "C2SHeroUnlock",
          "S2CHeroUnlock",
          "C2SHeroLifeList",
          "S2CHeroLifeList",
          "S2CUpdateHeroLife",
          "C2SLookHeroLife",
          "S2CLookHeroLife"},
         {}},
        {"Equip.proto",
         {"Common.proto"},
         {"Equip", "C2SEquipList", "S2CEquipList", "S2CEquipUpdate", "S2CEquipDelete", "C2SEquipLevelUp",
          "S2CEquipLevelUp", "C2SEquipLock", "S2CEquipLock", "C2SEquipUnLock", "S2CEquipUnLock", "C2SEquipLoad",
          "S2CEquipLoad", "C2SEquipUnLoad", "S2CEquipUnLoad"},
         {}},
        {"Item.proto",
         {"Common.proto"},
         {"Item", "C2SItemList", "S2CItemList", "S2CItemUpdate", "C2SUseItem", "S2CUseItem", "C2SOneKeyUseHeroPiece",
          "S2COneKeyUseHeroPiece"},
         {}},
        {"Recruit.proto",
         {"Common.proto"},
         {"PoolData", "DrawData", "C2SPoolList", "S2CPoolList", "C2SPoolDrawOne", "S2CPoolDrawOne", "C2SPoolDrawTen",
          "S2CPoolDrawTen"},
         {}},
        {"Mail.proto",
         {"Common.proto"},
         {"Mail", "C2SMailList", "S2CMailList", "S2CMailUpdate", "C2SMailRead", "S2CMailRead",
          "C2SMailAttachmentObtain", "S2CMailAttachmentObtain", "C2SMailDelete", "S2CMailDelete"},
         {}},
    };
    return files;
}

TEST(ProtocolSchema, EveryFileIsLinkedWithItsMessagesInOrder)
{
    ASSERT_EQ(SchemaFiles().size(), 21u);
    for (const SchemaFile& expected : SchemaFiles()) {
        SCOPED_TRACE(expected.name);
        // The pool finds a file only when its generated code is part of the program.
        const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(expected.name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);

        std::vector<std::string> imports;
        for (int index = 0; index < file->dependency_count(); ++index) {
            imports.push_back(file->dependency(index)->name());
        }
        EXPECT_EQ(imports, expected.imports);

        std::vector<std::string> messages;
        for (int index = 0; index < file->message_type_count(); ++index) {
            messages.push_back(file->message_type(index)->name());
        }
        EXPECT_EQ(messages, expected.messages);

        std::vector<std::string> enumerations;
        for (int index = 0; index < file->enum_type_count(); ++index) {
            enumerations.push_back(file->enum_type(index)->name());
        }
        EXPECT_EQ(enumerations, expected.enumerations);
    }
}

TEST(ProtocolSchema, EachFileHasAHolderOfItsDescriptor)
{
    using Holder = const FileDescriptor* (*)();

    const struct {
        Holder descriptor;
        const char* file;
    } holders[] = {
        {&Proto::AccountReflection::Descriptor, "Account.proto"},
        {&Proto::BarrageReflection::Descriptor, "Barrage.proto"},
        {&Proto::ChapterReflection::Descriptor, "Chapter.proto"},
        {&Proto::CommonReflection::Descriptor, "Common.proto"},
        {&Proto::CommonEnumReflection::Descriptor, "CommonEnum.proto"},
        {&Proto::EquipReflection::Descriptor, "Equip.proto"},
        {&Proto::EquipDupReflection::Descriptor, "EquipDup.proto"},
        {&Proto::FightReflection::Descriptor, "Fight.proto"},
        {&Proto::FightAttrEnumReflection::Descriptor, "FightAttrEnum.proto"},
        {&Proto::FightEnumReflection::Descriptor, "FightEnum.proto"},
        {&Proto::FightRoomReflection::Descriptor, "FightRoom.proto"},
        {&Proto::HeroReflection::Descriptor, "Hero.proto"},
        {&Proto::InterfaceAttrEnumReflection::Descriptor, "InterfaceAttrEnum.proto"},
        {&Proto::ItemReflection::Descriptor, "Item.proto"},
        {&Proto::MailReflection::Descriptor, "Mail.proto"},
        {&Proto::NoticeReflection::Descriptor, "Notice.proto"},
        {&Proto::PlayerReflection::Descriptor, "Player.proto"},
        {&Proto::ProtocolEnumReflection::Descriptor, "ProtocolEnum.proto"},
        {&Proto::RecruitReflection::Descriptor, "Recruit.proto"},
        {&Proto::RedPointReflection::Descriptor, "RedPoint.proto"},
        {&Proto::StageReflection::Descriptor, "Stage.proto"},
    };

    ASSERT_EQ(std::size(holders), SchemaFiles().size());
    for (const auto& holder : holders) {
        const FileDescriptor* file = holder.descriptor();
        ASSERT_NE(file, nullptr) << holder.file;
        EXPECT_EQ(file->name(), holder.file);
    }
    EXPECT_EQ(Proto::PlayerReflection::Descriptor()->dependency(0), Proto::CommonReflection::Descriptor());
    EXPECT_EQ(Proto::EquipDupReflection::Descriptor()->message_type(3), Proto::S2CEquipDup::descriptor());
}

TEST(ProtocolSchema, EnumerationValuesHaveTheirConstantNames)
{
    const struct {
        const char* enumeration;
        const char* value;
        const char* constant;
    } cases[] = {
        {"ProtocolEnum", "LOGIN_SERVER_CHECK", "LoginServerCheck"},
        {"AwardAndConsume", "AwardAndConsumeInvalid", "Invalid"},
        {"AwardAndConsume", "bindDiamond", "BindDiamond"},
        {"FightAttr", "fightAttrInvalid", "Invalid"},
        {"FightAttr", "hpMax", "HpMax"},
        {"FightAttrEnum", "FightAttrInvalid", "FightAttrInvalid"},
        {"FightAttrEnum", "HPMax", "Hpmax"},
        {"FightAttrEnum", "critProbability", "CritProbability"},
        // The prefix may be spelt with underscores and in any case; the underscores after it go with it.
        {"SkillType", "SKILL_TYPE__HERO", "Hero"},
        {"SkillType", "SkillTyped", "D"},
        // Nothing is removed when nothing would remain.
        {"SkillType", "SkillType", "SkillType"},
        {"SkillType", "SKILL_TYPE_", "SkillType"},
        {"FightResult", "win2lose", "Win2Lose"},
        {"FightResult", "", ""},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Protocol::EnumConstantName(c.enumeration, c.value), c.constant) << c.enumeration << "." << c.value;
    }
}

TEST(ProtocolSchema, PlayerFileHoldsItsTwentyFiveMessagesByIndex)
{
    const FileDescriptor* file = Proto::PlayerLoginInfo::descriptor()->file();
    ASSERT_EQ(file->message_type_count(), 25);
    EXPECT_EQ(Proto::LoginUp::descriptor()->index(), 0);
    EXPECT_EQ(Proto::S2CPlayerLogin::descriptor()->index(), 11);
    EXPECT_EQ(Proto::C2SGmCommand::descriptor()->index(), 19);
    EXPECT_EQ(Proto::S2CGetQuestion::descriptor()->index(), 24);
}

TEST(ProtocolSchema, FieldsAreDeclaredInAscendingNumber)
{
    for (const SchemaFile& expected : SchemaFiles()) {
        const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(expected.name);
        ASSERT_NE(file, nullptr) << expected.name;
        for (int index = 0; index < file->message_type_count(); ++index) {
            const google::protobuf::Descriptor* message = file->message_type(index);
            for (int field = 1; field < message->field_count(); ++field) {
                EXPECT_LT(message->field(field - 1)->number(), message->field(field)->number()) << message->name();
            }
        }
    }
}

// Clashing value names are kept apart by package; the numbers, which are all the wire carries, agree.
TEST(ProtocolSchema, ClashingAttributeNamesKeepTheirNumbers)
{
    EXPECT_EQ(Proto::gold, 103);
    EXPECT_EQ(Proto::Interface::gold, 1);
    EXPECT_EQ(Proto::Interface::exp, 21);

    const struct {
        Proto::FightAttrEnum fight;
        Proto::Interface::FightAttr attr;
        int number;
    } cases[] = {
        {Proto::FightAttrInvalid, Proto::Interface::fightAttrInvalid, 0},
        {Proto::HP, Proto::Interface::hp, 1010},
        {Proto::HPMax, Proto::Interface::hpMax, 1020},
        {Proto::atk, Proto::Interface::atk, 2000},
        {Proto::def, Proto::Interface::def, 2010},
        {Proto::critProbability, Proto::Interface::critProbability, 2020},
        {Proto::critHurt, Proto::Interface::critHurt, 2030},
        {Proto::hitProbability, Proto::Interface::hitProbability, 2040},
        {Proto::resistEffect, Proto::Interface::resistEffect, 2050},
        {Proto::damAddPer, Proto::Interface::damAddPer, 2060},
        {Proto::hurtRePer, Proto::Interface::hurtRePer, 2070},
        {Proto::healAddPer, Proto::Interface::healAddPer, 2080},
        {Proto::healedAddPer, Proto::Interface::healedAddPer, 2090},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.fight, c.number);
        EXPECT_EQ(c.attr, c.number);
    }
}

struct IdRow {
    int id;
    const char* schemaName;
    const char* constant;
};

const IdRow kIds[] = {
    {0, "LOGIN_CONNECT", "LoginConnect"},
    {10101, "LOGIN_SERVER_CHECK", "LoginServerCheck"},
    {10102, "LOGIN_AUTH", "LoginAuth"},
    {10103, "LOGIN_HEARTBEAT", "LoginHeartbeat"},
    {10104, "LOGIN_REFRESH_SERVERS", "LoginRefreshServers"},
    {10105, "LOGIN_NOTICE_GET", "LoginNoticeGet"},
    {20101, "GAME_COMMON_RESULT", "GameCommonResult"},
    {20102, "GAME_COMMON_AWARD", "GameCommonAward"},
    {20103, "GAME_COMMON_GM", "GameCommonGm"},
    {20104, "GAME_COMMON_PUSH_RES_UPDATE", "GameCommonPushResUpdate"},
    {20301, "GAME_PLAYER_LOGIN", "GamePlayerLogin"},
    {20302, "GAME_PLAYER_NEEDREGISTER", "GamePlayerNeedregister"},
    {20303, "GAME_PLAYER_RANDOMNAME", "GamePlayerRandomname"},
    {20304, "GAME_PLAYER_REGISTER", "GamePlayerRegister"},
    {20305, "GAME_PLAYER_HEARTBEAT", "GamePlayerHeartbeat"},
    {20306, "GAME_PLAYER_UPDATE", "GamePlayerUpdate"},
    {20307, "GAME_PLAYER_UPDATE_PHYSICAL", "GamePlayerUpdatePhysical"},
    {20308, "GAME_PLAYER_GUIDE", "GamePlayerGuide"},
    {20309, "GAME_PLAYER_UPDATE_EXTRASTATUS", "GamePlayerUpdateExtrastatus"},
    {20310, "GAME_PLAYER_QUESTION", "GamePlayerQuestion"},
    {20311, "GAME_PLAYER_LOGOUT", "GamePlayerLogout"},
    {20401, "GAME_HERO_GET", "GameHeroGet"},
    {20402, "GAME_HERO_UPDATE", "GameHeroUpdate"},
    {20403, "GAME_HERO_DELETE", "GameHeroDelete"},
    {20404, "GAME_HERO_UPLEVEL", "GameHeroUplevel"},
    {20405, "GAME_HERO_UPLEVEL_ITEM", "GameHeroUplevelItem"},
    {20406, "GAME_HERO_UPSTAR", "GameHeroUpstar"},
    {20407, "GAME_HERO_AWAKE", "GameHeroAwake"},
    {20408, "GAME_HERO_LIKE", "GameHeroLike"},
    {20409, "GAME_HERO_LOCK", "GameHeroLock"},
    {20410, "GAME_HERO_UNLOCK", "GameHeroUnlock"},
    {20411, "GAME_HEROLIFE_LIST", "GameHerolifeList"},
    {20412, "GAME_HEROLIFE_UPDATE", "GameHerolifeUpdate"},
    {20413, "GAME_HEROLIFE_LOOK", "GameHerolifeLook"},
    {20501, "GAME_ITEM_GET", "GameItemGet"},
    {20502, "GAME_ITEM_UPDATE", "GameItemUpdate"},
    {20503, "GAME_ITEM_USE", "GameItemUse"},
    {20504, "GAME_HERO_PIECE_ONE_KEY_USE", "GameHeroPieceOneKeyUse"},
    {20601, "GAME_CHAPTER_INFO", "GameChapterInfo"},
    {20602, "GAME_CHAPTER_UPDATE", "GameChapterUpdate"},
    {20603, "GAME_CHAPTER_AWARD_OBTAIN", "GameChapterAwardObtain"},
    {20604, "GAME_CHAPTER_COMMENT_OPEN", "GameChapterCommentOpen"},
    {20605, "GAME_CHAPTER_COMMENT_COMMIT", "GameChapterCommentCommit"},
    {20606, "GAME_CHAPTER_COMMENT_LIKE", "GameChapterCommentLike"},
    {20607, "GAME_CHAPTER_COMMENT_UNLIKE", "GameChapterCommentUnlike"},
    {20701, "GAME_STAGE_LIST", "GameStageList"},
    {20702, "GAME_STAGE_UPDATE", "GameStageUpdate"},
    {20801, "GAME_POOL_LIST", "GamePoolList"},
    {20802, "GAME_POOL_DRAW_ONE", "GamePoolDrawOne"},
    {20803, "GAME_POOL_DRAW_TEN", "GamePoolDrawTen"},
    {20901, "GAME_SHOP_LIST", "GameShopList"},
    {20902, "GAME_SHOP_REFRESH", "GameShopRefresh"},
    {20903, "GAME_SHOP_BUY", "GameShopBuy"},
    {21001, "GAME_EQUIP_LIST", "GameEquipList"},
    {21002, "GAME_EQUIP_UPDATE", "GameEquipUpdate"},
    {21003, "GAME_EQUIP_LEVELUP", "GameEquipLevelup"},
    {21004, "GAME_EQUIP_LOCK", "GameEquipLock"},
    {21005, "GAME_EQUIP_UNLOCK", "GameEquipUnlock"},
    {21006, "GAME_EQUIP_LOAD", "GameEquipLoad"},
    {21007, "GAME_EQUIP_UNLOAD", "GameEquipUnload"},
    {21008, "GAME_EQUIP_DELETE", "GameEquipDelete"},
    {21101, "GAME_EQUIPDUP_ENTER", "GameEquipdupEnter"},
    {21102, "GAME_EQUIPDUP_HARD", "GameEquipdupHard"},
    {21103, "GAME_EQUIPDUP_FIGHT", "GameEquipdupFight"},
    {21104, "GAME_EQUIPDUP_RESET", "GameEquipdupReset"},
    {21105, "GAME_EQUIPDUP_RESETSELECTHARD", "GameEquipdupResetselecthard"},
    {21106, "GAME_EQUIPDUP_EVENT_ENTER", "GameEquipdupEventEnter"},
    {21107, "GAME_EQUIPDUP_EVENT_END", "GameEquipdupEventEnd"},
    {21108, "GAME_EQUIPDUP_FIGHT_FESET", "GameEquipdupFightFeset"},
    {21109, "GAME_EQUIPDUP_EVENT_RESULT", "GameEquipdupEventResult"},
    {21110, "GAME_EQUIPDUP_EVENT_UPDATE", "GameEquipdupEventUpdate"},
    {21111, "GAME_EQUIPDUP_DEBRIS_AWARD_OBTAIN", "GameEquipdupDebrisAwardObtain"},
    {21201, "GAME_BARRAGE_GET", "GameBarrageGet"},
    {21202, "GAME_BARRAGE_SEND", "GameBarrageSend"},
    {21301, "GAME_MAIL_LIST", "GameMailList"},
    {21302, "GAME_MAIL_UPDATE", "GameMailUpdate"},
    {21303, "GAME_MAIL_READ", "GameMailRead"},
    {21304, "GAME_MAIL_ATTACHMENT_OBTAIN", "GameMailAttachmentObtain"},
    {21305, "GAME_MAIL_DELETE", "GameMailDelete"},
    {21401, "GAME_NOTICE_PUSH", "GameNoticePush"},
    {21501, "GAME_REDPOINT_UPDATE", "GameRedpointUpdate"},
    {207003, "GAME_STAGE_COMBATTEAM_LIST", "GameStageCombatteamList"},
    {207004, "GAME_STAGE_COMBATTEAM_SAVE", "GameStageCombatteamSave"},
    {207005, "GAME_STAGE_COMBATTEAM_SELECT", "GameStageCombatteamSelect"},
    {300001, "FIGHT_STAGE_ENTER", "FightStageEnter"},
    {300002, "FIGHT_STAGE_NOTICE", "FightStageNotice"},
    {300003, "FIGHT_STAGE_END_CLIENT", "FightStageEndClient"},
    {300004, "FIGHT_STAGE_RESULT", "FightStageResult"},
    {300005, "FIGHT_STAGE_LEAVE", "FightStageLeave"},
    {300006, "FIGHT_STAGE_RESET", "FightStageReset"},
};

TEST(ProtocolSchema, MessageIdsMatchTheTable)
{
    const google::protobuf::EnumDescriptor* ids = Proto::ProtocolEnum_descriptor();
    ASSERT_EQ(std::size(kIds), 90u);
    EXPECT_EQ(ids->value_count(), 90);
    std::set<int> seen;
    for (const IdRow& row : kIds) {
        SCOPED_TRACE(row.schemaName);
        EXPECT_TRUE(seen.insert(row.id).second) << "repeated id";
        const google::protobuf::EnumValueDescriptor* value = ids->FindValueByName(row.schemaName);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->number(), row.id);
        EXPECT_EQ(Protocol::MessageIdName(row.id), std::optional<std::string_view>(row.constant));
        EXPECT_EQ(Protocol::EnumConstantName("ProtocolEnum", row.schemaName), row.constant);
        EXPECT_EQ(Protocol::ToMessageId(row.id), std::optional(static_cast<Protocol::MessageId>(row.id)));
    }
    EXPECT_EQ(static_cast<int>(Protocol::MessageId::GameStageCombatteamList), 207003);
    EXPECT_EQ(Protocol::MessageIdName(20703), std::nullopt);
    EXPECT_EQ(Protocol::ToMessageId(-1), std::nullopt);
}

} // namespace
