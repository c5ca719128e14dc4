/*
 * Binds the player's profile, its stage and chapter progress, and the slot records to the script
 * type registry. Most entries point straight at C++ members; the small functions in the unnamed
 * namespace step in where a raw reference or pointer has to become something a script can own. A
 * script starts from the current profile, gets a progress manager from it and then asks that
 * manager for a record. Each step passes the same ownership on, so the object reached last still
 * holds the profile.
 */
#include "data/player/register_types.h"

#include "data/player/chapter_data_manager.h"
#include "data/player/jdata.h"
#include "data/player/stage_data_manager.h"
#include "data/player/user_player.h"
#include "engine/base/type_registry.h"

#include <memory>

namespace {

using Protobuf = google::protobuf::Message;

// Returns a copy of the pointer, while UserPlayer::MyUserPlayer gives a reference to the static
// one. The copy has its own share, so a script's profile outlives a later SetMyUserPlayer or
// ClearMyUserPlayer. It is null while no profile is set.
std::shared_ptr<UserPlayer> MyUserPlayer()
{
    return UserPlayer::MyUserPlayer();
}

// The progress managers live inside the profile: a script holding one keeps the whole profile alive.

std::shared_ptr<StageDataManager> StageProgress(std::shared_ptr<UserPlayer> player)
{
    // The managers are plain members of UserPlayer and cannot be deleted by themselves. This
    // shared_ptr therefore points at the member but counts on the profile; one built from the
    // member's address alone would try to delete it when the last holder lets go.
    return {player, &player->GetStageDataManager()};
}

std::shared_ptr<ChapterDataManager> ChapterProgress(std::shared_ptr<UserPlayer> player)
{
    return {player, &player->GetChapterDataManager()};
}

// A progress record handed out shares the manager's ownership; it is the manager's own, not a copy.

Engine::Value StageRecord(std::shared_ptr<StageDataManager> stages, int stageId)
{
    // The lookup yields null for a stage the player has no record of, and the script then receives
    // an empty value instead of an object.
    const Proto::Stage* record = stages->GetStageData(stageId);
    if (record == nullptr) {
        return Engine::Value();
    }
    // The record is held as its protobuf base class, so one pointer type serves stage and chapter
    // records alike. The cast drops const because that pointer type refers to a non-const message.
    return Engine::Value::FromObject(std::shared_ptr<Protobuf>(stages, const_cast<Proto::Stage*>(record)));
}

// Works like StageRecord, with showWarning handed through to the manager's lookup unchanged. A
// chapter that is not found also gives an empty value.
Engine::Value ChapterRecord(std::shared_ptr<ChapterDataManager> chapters, int chapterId, bool showWarning)
{
    const Proto::Chapter* record = chapters->GetChapterData(chapterId, showWarning);
    if (record == nullptr) {
        return Engine::Value();
    }
    return Engine::Value::FromObject(std::shared_ptr<Protobuf>(chapters, const_cast<Proto::Chapter*>(record)));
}

// Takes the manager as an explicit first argument, as the record functions above do, and gives the
// chest state to scripts as a plain int.
int ChestState(std::shared_ptr<ChapterDataManager> chapters, int chapterId, int index, bool isShowWarnning)
{
    return chapters->GetChestState(chapterId, index, isShowWarnning);
}

} // namespace

// The strings are the names given to the registry and need not match the C++ ones: "Gold" calls
// GoldCount, because UserPlayer::Gold is the attribute id 1. When a C++ member is renamed, keep
// its string, or scripts that use the old name lose it.
void RegisterPlayerTypes(Engine::TypeRegistry& types)
{
    // A Field entry binds the data member itself, so no UserPlayer method runs around it and
    // nothing is announced. A Property goes through its getter and setter, and setters differ:
    // SetImageRedDot also sends the bit to the server, SetIsQuestionnaire changes only the local
    // mask. The two progress entries at the end are free functions whose first parameter is the
    // profile.
    types.Add<UserPlayer>("UserPlayer")
        .StaticMethod("MyUserPlayer", &MyUserPlayer)
        .StaticMethod("IsOfflineMode", &UserPlayer::IsOfflineMode)
        .Field("AccountID", &UserPlayer::AccountID)
        .Field("Name", &UserPlayer::Name)
        .Field("Status", &UserPlayer::Status)
        .Field("Settings", &UserPlayer::Settings)
        .Field("Sex", &UserPlayer::Sex)
        .Field("PlayerSign", &UserPlayer::PlayerSign)
        .Field("Icon", &UserPlayer::Icon)
        .Field("UIEnterId", &UserPlayer::UIEnterId)
        .Field("MainSceneFistEffectIsFinish", &UserPlayer::MainSceneFistEffectIsFinish)
        .Field("IsGetNewDupEquipDebris", &UserPlayer::IsGetNewDupEquipDebris)
        .Field("NewEventMultiStatus", &UserPlayer::NewEventMultiStatus)
        .Property("IsQuestionnaire", &UserPlayer::IsQuestionnaire, &UserPlayer::SetIsQuestionnaire)
        .Property("ImageRedDot", &UserPlayer::ImageRedDot, &UserPlayer::SetImageRedDot)
        .Property("HasLookOpenAnim", &UserPlayer::HasLookOpenAnim, &UserPlayer::SetHasLookOpenAnim)
        .Method("PlayerID", &UserPlayer::PlayerID)
        .Method("Gold", &UserPlayer::GoldCount)
        .Method("Diamond", &UserPlayer::Diamond)
        .Method("Energy", &UserPlayer::Energy)
        .Method("Exp", &UserPlayer::Exp)
        .Method("Level", &UserPlayer::Level)
        .Method("EquipDupDebris", &UserPlayer::EquipDupDebris)
        .Method("ExtraStatus", &UserPlayer::ExtraStatus)
        .Method("FirstEnter", &UserPlayer::FirstEnter)
        .Method("ShopIsOpen", &UserPlayer::ShopIsOpen)
        .Method("GetAttribute", &UserPlayer::GetAttribute)
        .Method("IsHadRedpoint", &UserPlayer::IsHadRedpoint)
        .Method("ClearRedPoint", &UserPlayer::ClearRedPoint)
        .Method("SetRedPointLocal", &UserPlayer::SetRedPointLocal)
        .Method("IsNewEventBySystem", &UserPlayer::IsNewEventBySystem)
        .Method("GetPlayerGuideStatusValue", &UserPlayer::GetPlayerGuideStatusValue)
        .Method("SetPlayerGuideStatusValue", &UserPlayer::SetPlayerGuideStatusValue)
        .Method("isFullEnergy", &UserPlayer::isFullEnergy)
        .Method("IsHeroInPrepareBattle", &UserPlayer::IsHeroInPrepareBattle)
        .Method("SetPrepareBattleHero", &UserPlayer::SetPrepareBattleHero)
        .Method("GetPlayerInfoBase", &UserPlayer::GetPlayerInfoBase)
        .StaticMethod("StageDataManager", &StageProgress)
        .StaticMethod("ChapterDataManager", &ChapterProgress);
    // SelectStageID is a stored number that the setter takes unchecked; -1 is its value at the
    // start and after CleanData. GetStageData is bound to StageRecord rather than to the member
    // function, whose bare pointer carries no ownership.
    types.Add<StageDataManager>("StageDataManager")
        .Property("SelectStageID", &StageDataManager::SelectStageID, &StageDataManager::SetSelectStageID)
        .Method("IsNewCompleteChapter", &StageDataManager::IsNewCompleteChapter)
        .Method("IsStageFighted", &StageDataManager::IsStageFighted)
        .Method("IsStageLock", &StageDataManager::IsStageLock)
        .Method("IsLastStagePass", &StageDataManager::IsLastStagePass)
        .Method("GetFurthestChapterID", &StageDataManager::GetFurthestChapterID)
        .Method("GetFurthestStageID", &StageDataManager::GetFurthestStageID)
        .Method("GetFurthestStageIDByChapterID", &StageDataManager::GetFurthestStageIDByChapterID)
        .StaticMethod("GetStageData", &StageRecord);
    // The record and chest lookups go through the free functions above, which take the manager as
    // a shared pointer; the other entries bind member functions directly.
    types.Add<ChapterDataManager>("ChapterDataManager")
        .Property("SelectChapterID", &ChapterDataManager::SelectChapterID, &ChapterDataManager::SetSelectChapterID)
        .Method("IsHadValidChest", &ChapterDataManager::IsHadValidChest)
        .Method("GetChestChapterIDList", &ChapterDataManager::GetChestChapterIDList)
        .Method("IsCompleteChapter", &ChapterDataManager::IsCompleteChapter)
        .StaticMethod("GetChapterData", &ChapterRecord)
        .StaticMethod("GetChestState", &ChestState);
    // Registered ahead of PlayerInfoData and BattleAward, which both name this type as their
    // second template argument.
    types.Add<JData>("JData")
        .Method("GetObjInt", &JData::GetObjInt)
        .Method("GetObjBool", &JData::GetObjBool)
        .Method("GetObjLong", &JData::GetObjLong)
        .Method("GetObjString", &JData::GetObjString)
        .Method("SetObjInt", &JData::SetObjInt)
        .Method("SetObjLong", &JData::SetObjLong)
        .Method("SetObjString", &JData::SetObjString)
        .Method("SetObjBool", &JData::SetObjBool)
        .Method("GetObjectInHash", &JData::GetObjectInHash)
        .Method("GetObjObject", &JData::GetObjObject)
        .Method("SetObjObject", &JData::SetObjObject)
        .Method("GetCsvInt", &JData::GetCsvInt)
        .Method("GetCsvString", &JData::GetCsvString)
        .Method("GetCsvListInt", &JData::GetCsvListInt)
        .Method("GetCsvBool", &JData::GetCsvBool);
    // GetCurPlayerInfoData is static and needs no instance; UserPlayer::GetPlayerInfoBase returns
    // the result of the same call. The lower-case names are spelled as the C++ getters are.
    types.Add<PlayerInfoData, JData>("PlayerInfoData")
        .StaticMethod("GetCurPlayerInfoData", &PlayerInfoData::GetCurPlayerInfoData)
        .Property("PlayerId", &PlayerInfoData::PlayerId, &PlayerInfoData::SetPlayerId)
        .Property("Name", &PlayerInfoData::Name, &PlayerInfoData::SetName)
        .Property("Icon", &PlayerInfoData::Icon, &PlayerInfoData::SetIcon)
        .Property("level", &PlayerInfoData::level, &PlayerInfoData::Setlevel)
        .Property("sex", &PlayerInfoData::sex, &PlayerInfoData::Setsex)
        .Property("sign", &PlayerInfoData::sign, &PlayerInfoData::Setsign)
        .Property("exp", &PlayerInfoData::exp, &PlayerInfoData::Setexp)
        .Property("isFriend", &PlayerInfoData::isFriend, &PlayerInfoData::SetisFriend);
    types.Add<BattleAward, JData>("BattleAward")
        .Property("TaskId", &BattleAward::TaskId, &BattleAward::SetTaskId)
        .Property("addPlayerLv", &BattleAward::addPlayerLv, &BattleAward::SetaddPlayerLv)
        .Property("BattleType", &BattleAward::BattleType, &BattleAward::SetBattleType)
        .Property("heroAwardList", &BattleAward::heroAwardList, &BattleAward::SetheroAwardList)
        .Property("awareList", &BattleAward::awareList, &BattleAward::SetawareList)
        .Property("TaskName", &BattleAward::TaskName, &BattleAward::SetTaskName);
}
