/*
 * Turns raw int32 message ids into printable names and into checked `MessageId` values. One
 * constant table holds an id and its text per row; `MessageIdName` scans it, and `ToMessageId`
 * accepts an id only when that scan finds it, so the table decides which numbers count as known.
 * The compile-time checks between the table and the functions tie the numbers of the scoped
 * enumeration to the generated protobuf constants. There is no mutable state, so calls need no
 * order or locking. A new message needs an enumerator, a table row with a larger array size, and a
 * check.
 */
#include "protocol/message_id.h"

#include "protocol/ProtocolEnum.pb.h"

#include <array>

namespace Protocol {

namespace {

// One row of the table. Rows are filled by position, so `id` has to stay ahead of `name`; the view
// points at a string literal, which lives as long as the program.
struct NamedId {
    MessageId id;
    std::string_view name;
};

// The size is written out and must equal the number of rows. One row too many does not compile,
// but one too few does: the array then ends in a zero-filled row, and `MessageIdName(0)` would
// return an empty name instead of nothing. Row order affects only how long a search takes, as long
// as the ids differ; if two rows shared a number, the earlier one would supply the name for both.
constexpr std::array<NamedId, 90> kNamedIds{{
    {MessageId::LoginConnect, "LoginConnect"},
    {MessageId::LoginServerCheck, "LoginServerCheck"},
    {MessageId::LoginAuth, "LoginAuth"},
    {MessageId::LoginHeartbeat, "LoginHeartbeat"},
    {MessageId::LoginRefreshServers, "LoginRefreshServers"},
    {MessageId::LoginNoticeGet, "LoginNoticeGet"},
    {MessageId::GameCommonResult, "GameCommonResult"},
    {MessageId::GameCommonAward, "GameCommonAward"},
    {MessageId::GameCommonGm, "GameCommonGm"},
    {MessageId::GameCommonPushResUpdate, "GameCommonPushResUpdate"},
    {MessageId::GamePlayerLogin, "GamePlayerLogin"},
    {MessageId::GamePlayerNeedregister, "GamePlayerNeedregister"},
    {MessageId::GamePlayerRandomname, "GamePlayerRandomname"},
    {MessageId::GamePlayerRegister, "GamePlayerRegister"},
    {MessageId::GamePlayerHeartbeat, "GamePlayerHeartbeat"},
    {MessageId::GamePlayerUpdate, "GamePlayerUpdate"},
    {MessageId::GamePlayerUpdatePhysical, "GamePlayerUpdatePhysical"},
    {MessageId::GamePlayerGuide, "GamePlayerGuide"},
    {MessageId::GamePlayerUpdateExtrastatus, "GamePlayerUpdateExtrastatus"},
    {MessageId::GamePlayerQuestion, "GamePlayerQuestion"},
    {MessageId::GamePlayerLogout, "GamePlayerLogout"},
    {MessageId::GameHeroGet, "GameHeroGet"},
    {MessageId::GameHeroUpdate, "GameHeroUpdate"},
    {MessageId::GameHeroDelete, "GameHeroDelete"},
    {MessageId::GameHeroUplevel, "GameHeroUplevel"},
    {MessageId::GameHeroUplevelItem, "GameHeroUplevelItem"},
    {MessageId::GameHeroUpstar, "GameHeroUpstar"},
    {MessageId::GameHeroAwake, "GameHeroAwake"},
    {MessageId::GameHeroLike, "GameHeroLike"},
    {MessageId::GameHeroLock, "GameHeroLock"},
    {MessageId::GameHeroUnlock, "GameHeroUnlock"},
    {MessageId::GameHerolifeList, "GameHerolifeList"},
    {MessageId::GameHerolifeUpdate, "GameHerolifeUpdate"},
    {MessageId::GameHerolifeLook, "GameHerolifeLook"},
    {MessageId::GameItemGet, "GameItemGet"},
    {MessageId::GameItemUpdate, "GameItemUpdate"},
    {MessageId::GameItemUse, "GameItemUse"},
    {MessageId::GameHeroPieceOneKeyUse, "GameHeroPieceOneKeyUse"},
    {MessageId::GameChapterInfo, "GameChapterInfo"},
    {MessageId::GameChapterUpdate, "GameChapterUpdate"},
    {MessageId::GameChapterAwardObtain, "GameChapterAwardObtain"},
    {MessageId::GameChapterCommentOpen, "GameChapterCommentOpen"},
    {MessageId::GameChapterCommentCommit, "GameChapterCommentCommit"},
    {MessageId::GameChapterCommentLike, "GameChapterCommentLike"},
    {MessageId::GameChapterCommentUnlike, "GameChapterCommentUnlike"},
    {MessageId::GameStageList, "GameStageList"},
    {MessageId::GameStageUpdate, "GameStageUpdate"},
    {MessageId::GamePoolList, "GamePoolList"},
    {MessageId::GamePoolDrawOne, "GamePoolDrawOne"},
    {MessageId::GamePoolDrawTen, "GamePoolDrawTen"},
    {MessageId::GameShopList, "GameShopList"},
    {MessageId::GameShopRefresh, "GameShopRefresh"},
    {MessageId::GameShopBuy, "GameShopBuy"},
    {MessageId::GameEquipList, "GameEquipList"},
    {MessageId::GameEquipUpdate, "GameEquipUpdate"},
    {MessageId::GameEquipLevelup, "GameEquipLevelup"},
    {MessageId::GameEquipLock, "GameEquipLock"},
    {MessageId::GameEquipUnlock, "GameEquipUnlock"},
    {MessageId::GameEquipLoad, "GameEquipLoad"},
    {MessageId::GameEquipUnload, "GameEquipUnload"},
    {MessageId::GameEquipDelete, "GameEquipDelete"},
    {MessageId::GameEquipdupEnter, "GameEquipdupEnter"},
    {MessageId::GameEquipdupHard, "GameEquipdupHard"},
    {MessageId::GameEquipdupFight, "GameEquipdupFight"},
    {MessageId::GameEquipdupReset, "GameEquipdupReset"},
    {MessageId::GameEquipdupResetselecthard, "GameEquipdupResetselecthard"},
    {MessageId::GameEquipdupEventEnter, "GameEquipdupEventEnter"},
    {MessageId::GameEquipdupEventEnd, "GameEquipdupEventEnd"},
    {MessageId::GameEquipdupFightFeset, "GameEquipdupFightFeset"},
    {MessageId::GameEquipdupEventResult, "GameEquipdupEventResult"},
    {MessageId::GameEquipdupEventUpdate, "GameEquipdupEventUpdate"},
    {MessageId::GameEquipdupDebrisAwardObtain, "GameEquipdupDebrisAwardObtain"},
    {MessageId::GameBarrageGet, "GameBarrageGet"},
    {MessageId::GameBarrageSend, "GameBarrageSend"},
    {MessageId::GameMailList, "GameMailList"},
    {MessageId::GameMailUpdate, "GameMailUpdate"},
    {MessageId::GameMailRead, "GameMailRead"},
    {MessageId::GameMailAttachmentObtain, "GameMailAttachmentObtain"},
    {MessageId::GameMailDelete, "GameMailDelete"},
    {MessageId::GameNoticePush, "GameNoticePush"},
    {MessageId::GameRedpointUpdate, "GameRedpointUpdate"},
    {MessageId::GameStageCombatteamList, "GameStageCombatteamList"},
    {MessageId::GameStageCombatteamSave, "GameStageCombatteamSave"},
    {MessageId::GameStageCombatteamSelect, "GameStageCombatteamSelect"},
    {MessageId::FightStageEnter, "FightStageEnter"},
    {MessageId::FightStageNotice, "FightStageNotice"},
    {MessageId::FightStageEndClient, "FightStageEndClient"},
    {MessageId::FightStageResult, "FightStageResult"},
    {MessageId::FightStageLeave, "FightStageLeave"},
    {MessageId::FightStageReset, "FightStageReset"},
}};

// The enumeration restates the generated one so that game code can use scoped names; the two must not drift.
static_assert(static_cast<std::int32_t>(MessageId::LoginConnect) == Proto::LOGIN_CONNECT);
// Each check compares numbers only. The text in the table is not tied to its enumerator by
// anything here, so a misspelt string still compiles and shows up only in what `MessageIdName`
// returns.
static_assert(static_cast<std::int32_t>(MessageId::LoginServerCheck) == Proto::LOGIN_SERVER_CHECK);
static_assert(static_cast<std::int32_t>(MessageId::LoginAuth) == Proto::LOGIN_AUTH);
static_assert(static_cast<std::int32_t>(MessageId::LoginHeartbeat) == Proto::LOGIN_HEARTBEAT);
// The generated constant is referred to by name, so renaming it in the schema stops the build here
// even when its number stays the same.
static_assert(static_cast<std::int32_t>(MessageId::LoginRefreshServers) == Proto::LOGIN_REFRESH_SERVERS);
static_assert(static_cast<std::int32_t>(MessageId::LoginNoticeGet) == Proto::LOGIN_NOTICE_GET);
// The cast is needed on the left because a scoped enumeration does not convert to an integer by
// itself; the generated constant on the right is unscoped and does.
static_assert(static_cast<std::int32_t>(MessageId::GameCommonResult) == Proto::GAME_COMMON_RESULT);
static_assert(static_cast<std::int32_t>(MessageId::GameCommonAward) == Proto::GAME_COMMON_AWARD);
static_assert(static_cast<std::int32_t>(MessageId::GameCommonGm) == Proto::GAME_COMMON_GM);
static_assert(static_cast<std::int32_t>(MessageId::GameCommonPushResUpdate) == Proto::GAME_COMMON_PUSH_RES_UPDATE);
// A check does not prove that its id has a table row. An id that passes here but is absent from
// the table would still get nothing from both lookups.
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerLogin) == Proto::GAME_PLAYER_LOGIN);
// Capitals in the scoped names follow the underscores of the schema: `GAME_PLAYER_NEEDREGISTER`
// has three words, so the result is `GamePlayerNeedregister`, with a small r.
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerNeedregister) == Proto::GAME_PLAYER_NEEDREGISTER);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerRandomname) == Proto::GAME_PLAYER_RANDOMNAME);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerRegister) == Proto::GAME_PLAYER_REGISTER);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerHeartbeat) == Proto::GAME_PLAYER_HEARTBEAT);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerUpdate) == Proto::GAME_PLAYER_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerUpdatePhysical) == Proto::GAME_PLAYER_UPDATE_PHYSICAL);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerGuide) == Proto::GAME_PLAYER_GUIDE);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerUpdateExtrastatus) ==
              Proto::GAME_PLAYER_UPDATE_EXTRASTATUS);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerQuestion) == Proto::GAME_PLAYER_QUESTION);
static_assert(static_cast<std::int32_t>(MessageId::GamePlayerLogout) == Proto::GAME_PLAYER_LOGOUT);
// The checks stand in the order of the table rows, so the two lists can be compared side by side
// when a message is added or removed.
static_assert(static_cast<std::int32_t>(MessageId::GameHeroGet) == Proto::GAME_HERO_GET);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroUpdate) == Proto::GAME_HERO_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroDelete) == Proto::GAME_HERO_DELETE);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroUplevel) == Proto::GAME_HERO_UPLEVEL);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroUplevelItem) == Proto::GAME_HERO_UPLEVEL_ITEM);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroUpstar) == Proto::GAME_HERO_UPSTAR);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroAwake) == Proto::GAME_HERO_AWAKE);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroLike) == Proto::GAME_HERO_LIKE);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroLock) == Proto::GAME_HERO_LOCK);
static_assert(static_cast<std::int32_t>(MessageId::GameHeroUnlock) == Proto::GAME_HERO_UNLOCK);
// HEROLIFE is a single schema word, so these three names form a family of their own next to the
// `GameHero` ones: `GameHerolifeUpdate` and `GameHeroUpdate` are separate constants that must not
// be exchanged.
static_assert(static_cast<std::int32_t>(MessageId::GameHerolifeList) == Proto::GAME_HEROLIFE_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameHerolifeUpdate) == Proto::GAME_HEROLIFE_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameHerolifeLook) == Proto::GAME_HEROLIFE_LOOK);
static_assert(static_cast<std::int32_t>(MessageId::GameItemGet) == Proto::GAME_ITEM_GET);
static_assert(static_cast<std::int32_t>(MessageId::GameItemUpdate) == Proto::GAME_ITEM_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameItemUse) == Proto::GAME_ITEM_USE);
// This one begins with `GameHero` but stands after the item messages, here and in the table; its
// place does not change the result of either lookup.
static_assert(static_cast<std::int32_t>(MessageId::GameHeroPieceOneKeyUse) == Proto::GAME_HERO_PIECE_ONE_KEY_USE);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterInfo) == Proto::GAME_CHAPTER_INFO);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterUpdate) == Proto::GAME_CHAPTER_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterAwardObtain) == Proto::GAME_CHAPTER_AWARD_OBTAIN);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterCommentOpen) == Proto::GAME_CHAPTER_COMMENT_OPEN);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterCommentCommit) == Proto::GAME_CHAPTER_COMMENT_COMMIT);
static_assert(static_cast<std::int32_t>(MessageId::GameChapterCommentLike) == Proto::GAME_CHAPTER_COMMENT_LIKE);
// If only one of the two enumerations exchanged the numbers of like and unlike, both this check
// and the previous one would fail.
static_assert(static_cast<std::int32_t>(MessageId::GameChapterCommentUnlike) == Proto::GAME_CHAPTER_COMMENT_UNLIKE);
static_assert(static_cast<std::int32_t>(MessageId::GameStageList) == Proto::GAME_STAGE_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameStageUpdate) == Proto::GAME_STAGE_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GamePoolList) == Proto::GAME_POOL_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GamePoolDrawOne) == Proto::GAME_POOL_DRAW_ONE);
static_assert(static_cast<std::int32_t>(MessageId::GamePoolDrawTen) == Proto::GAME_POOL_DRAW_TEN);
static_assert(static_cast<std::int32_t>(MessageId::GameShopList) == Proto::GAME_SHOP_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameShopRefresh) == Proto::GAME_SHOP_REFRESH);
static_assert(static_cast<std::int32_t>(MessageId::GameShopBuy) == Proto::GAME_SHOP_BUY);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipList) == Proto::GAME_EQUIP_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipUpdate) == Proto::GAME_EQUIP_UPDATE);
// A constant added only to the schema trips none of these checks, since they cover just the names
// written here. Its number stays unknown to `MessageIdName` and `ToMessageId` until it has a row.
static_assert(static_cast<std::int32_t>(MessageId::GameEquipLevelup) == Proto::GAME_EQUIP_LEVELUP);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipLock) == Proto::GAME_EQUIP_LOCK);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipUnlock) == Proto::GAME_EQUIP_UNLOCK);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipLoad) == Proto::GAME_EQUIP_LOAD);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipUnload) == Proto::GAME_EQUIP_UNLOAD);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipDelete) == Proto::GAME_EQUIP_DELETE);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupEnter) == Proto::GAME_EQUIPDUP_ENTER);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupHard) == Proto::GAME_EQUIPDUP_HARD);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupFight) == Proto::GAME_EQUIPDUP_FIGHT);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupReset) == Proto::GAME_EQUIPDUP_RESET);
// RESETSELECTHARD has no inner underscore, so the scoped name has one capital for the whole word;
// it is a separate constant from `GameEquipdupReset` above.
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupResetselecthard) ==
              Proto::GAME_EQUIPDUP_RESETSELECTHARD);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupEventEnter) == Proto::GAME_EQUIPDUP_EVENT_ENTER);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupEventEnd) == Proto::GAME_EQUIPDUP_EVENT_END);
// FESET is how the generated constant is spelled, and the right side has to match it letter for
// letter; the enumerator and the table text repeat the same spelling.
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupFightFeset) == Proto::GAME_EQUIPDUP_FIGHT_FESET);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupEventResult) == Proto::GAME_EQUIPDUP_EVENT_RESULT);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupEventUpdate) == Proto::GAME_EQUIPDUP_EVENT_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameEquipdupDebrisAwardObtain) ==
              Proto::GAME_EQUIPDUP_DEBRIS_AWARD_OBTAIN);
// The checks are evaluated while compiling and produce no code, so their number adds nothing to
// the program's size or start-up.
static_assert(static_cast<std::int32_t>(MessageId::GameBarrageGet) == Proto::GAME_BARRAGE_GET);
static_assert(static_cast<std::int32_t>(MessageId::GameBarrageSend) == Proto::GAME_BARRAGE_SEND);
static_assert(static_cast<std::int32_t>(MessageId::GameMailList) == Proto::GAME_MAIL_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameMailUpdate) == Proto::GAME_MAIL_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameMailRead) == Proto::GAME_MAIL_READ);
static_assert(static_cast<std::int32_t>(MessageId::GameMailAttachmentObtain) == Proto::GAME_MAIL_ATTACHMENT_OBTAIN);
static_assert(static_cast<std::int32_t>(MessageId::GameMailDelete) == Proto::GAME_MAIL_DELETE);
static_assert(static_cast<std::int32_t>(MessageId::GameNoticePush) == Proto::GAME_NOTICE_PUSH);
static_assert(static_cast<std::int32_t>(MessageId::GameRedpointUpdate) == Proto::GAME_REDPOINT_UPDATE);
static_assert(static_cast<std::int32_t>(MessageId::GameStageCombatteamList) == Proto::GAME_STAGE_COMBATTEAM_LIST);
static_assert(static_cast<std::int32_t>(MessageId::GameStageCombatteamSave) == Proto::GAME_STAGE_COMBATTEAM_SAVE);
static_assert(static_cast<std::int32_t>(MessageId::GameStageCombatteamSelect) == Proto::GAME_STAGE_COMBATTEAM_SELECT);
static_assert(static_cast<std::int32_t>(MessageId::FightStageEnter) == Proto::FIGHT_STAGE_ENTER);
static_assert(static_cast<std::int32_t>(MessageId::FightStageNotice) == Proto::FIGHT_STAGE_NOTICE);
static_assert(static_cast<std::int32_t>(MessageId::FightStageEndClient) == Proto::FIGHT_STAGE_END_CLIENT);
static_assert(static_cast<std::int32_t>(MessageId::FightStageResult) == Proto::FIGHT_STAGE_RESULT);
static_assert(static_cast<std::int32_t>(MessageId::FightStageLeave) == Proto::FIGHT_STAGE_LEAVE);
// The last of ninety checks, one for each table row. Nothing counts them, so a row added without
// its check would compile with its number unverified.
static_assert(static_cast<std::int32_t>(MessageId::FightStageReset) == Proto::FIGHT_STAGE_RESET);

} // namespace

// Walks the table from the first row and stops at the first equal id, so an unknown number costs
// ninety comparisons. The number is compared as int32 and is not cast to the enumeration first, so
// zero, negative and unassigned values may be passed and give an empty result unless a row has
// them. The returned view points at a literal and stays valid for the whole run.
std::optional<std::string_view> MessageIdName(std::int32_t id)
{
    for (const NamedId& entry : kNamedIds) {
        if (static_cast<std::int32_t>(entry.id) == id) {
            return entry.name;
        }
    }
    return std::nullopt;
}

// Uses the name search as its membership test, so the two functions cannot disagree: an id
// converts exactly when it has a name. A number from outside should come through here rather than
// through a plain cast, which would also accept a value that matches no enumerator.
std::optional<MessageId> ToMessageId(std::int32_t id)
{
    // Tests whether a name was found, not what it contains, so a row with an empty text would
    // still count as known.
    if (!MessageIdName(id)) {
        return std::nullopt;
    }
    // The cast yields a listed enumerator here, since the search matched this number against a
    // row's own `MessageId`.
    return static_cast<MessageId>(id);
}

} // namespace Protocol
