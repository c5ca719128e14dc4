/*
 * Stores numbered values in a map created on the first write and reads table columns from a
 * separate, optional row. Slot getters share `Find`, which reduces a missing map, a missing key
 * and a none value to a null pointer; each getter then gives its own default without a log.
 * Setters go through `Slot`. The two sources never stand in for each other.
 */
#include "data/player/jdata.h"

#include "core/debug.h"
#include "data/player/user_player.h"
#include "data/tables/csv_data.h"

const Engine::Value* JData::Find(int index) const
{
    if (!objData_byteArray) {
        return nullptr;
    }
    const auto found = objData_byteArray->find(index);
    // Both tests lead to null, and the end test must come first because the end iterator cannot be
    // dereferenced.
    return found == objData_byteArray->end() || found->second.IsNone() ? nullptr : &found->second;
}

Engine::Value JData::GetObjectInHash(int index) const
{
    const Engine::Value* slot = Find(index);
    return slot == nullptr ? Engine::Value() : *slot;
}

std::int32_t JData::GetObjInt(int index) const
{
    const Engine::Value* slot = Find(index);
    return slot == nullptr ? 0 : slot->Get<std::int32_t>();
}

bool JData::GetObjBool(int index) const
{
    const Engine::Value* slot = Find(index);
    // Any other int, such as 2, is false, but a slot holding another type throws and does not give
    // false.
    return slot != nullptr && slot->Get<std::int32_t>() == 1;
}

std::int64_t JData::GetObjLong(int index) const
{
    const Engine::Value* slot = Find(index);
    // A slot written with `SetObjInt` is not widened; reading it here throws.
    return slot == nullptr ? 0 : slot->Get<std::int64_t>();
}

std::string JData::GetObjString(int index) const
{
    const Engine::Value* slot = Find(index);
    return slot == nullptr ? std::string() : slot->Get<std::string>();
}

Engine::Value& JData::Slot(int index)
{
    if (!objData_byteArray) {
        objData_byteArray = std::make_unique<SlotMap>();
    }
    // Indexing inserts a none value for a new key, which the setter then overwrites. Storing none
    // leaves the key in `ObjHash`, though `Find` treats it as empty.
    return (*objData_byteArray)[index];
}

std::int32_t JData::GetCsvInt(int index) const
{
    // Unlike an empty slot, a missing row is logged before the default is returned.
    if (!csvData) {
        Debug::LogError("GetCsvInt() ERROR, csvData is null,index={}", index);
        return 0;
    }
    return csvData->ReadInt(index);
}

std::string JData::GetCsvString(int index) const
{
    if (!csvData) {
        Debug::LogError("GetCsvString() ERROR, csvData is null,index = {}", index);
        return {};
    }
    // The row read already passes a column marked for translation through the language table.
    return csvData->ReadString(index);
}

std::vector<std::int32_t> JData::GetCsvListInt(int index) const
{
    if (!csvData) {
        Debug::LogError("GetCsvListInt() ERROR, csvData is null,index = {}", index);
        return {};
    }
    return csvData->ReadListInt(index);
}

bool JData::GetCsvBool(int index) const
{
    if (!csvData) {
        Debug::LogError("GetCsvBool() ERROR, csvData is null,index = {}", index);
        return false;
    }
    return csvData->ReadBool(index);
}

std::shared_ptr<PlayerInfoData> PlayerInfoData::GetCurPlayerInfoData()
{
    const auto& player = UserPlayer::MyUserPlayer();
    if (!player) {
        return nullptr;
    }
    // Each call builds a separate snapshot, so later profile changes do not reach it. The friend
    // flag is not written and therefore reads as false.
    auto record = std::make_shared<PlayerInfoData>();
    record->SetPlayerId(player->PlayerID());
    record->SetName(player->Name);
    record->SetIcon(player->Icon);
    record->Setlevel(player->Level());
    record->Setsex(player->Sex);
    record->Setsign(player->PlayerSign);
    record->Setexp(player->Exp());
    return record;
}
