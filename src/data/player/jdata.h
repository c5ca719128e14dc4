#pragma once

#include "engine/base/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CSVRowBase;

/// A record of numbered slots, each holding a value of the type it was written with, optionally backed by a table
/// row read by column index. Scripts exchange player information and battle awards this way, slot numbers
/// included. A typed read of a slot of another type throws `Engine::BadValueAccess`.
class JData {
public:
    using SlotMap = std::unordered_map<int, Engine::Value>;

    virtual ~JData() = default;

    /// None until the first slot is written.
    const SlotMap* ObjHash() const { return objData_byteArray.get(); }

    /// The slot's value; none for an empty slot.
    Engine::Value GetObjectInHash(int index) const;

    Engine::Value GetObjObject(int index) const { return GetObjectInHash(index); }

    std::int32_t GetObjInt(int index) const;
    /// True only for the int 1.
    bool GetObjBool(int index) const;
    std::int64_t GetObjLong(int index) const;
    std::string GetObjString(int index) const;

    void SetObjInt(int index, std::int32_t value) { Slot(index) = value; }

    void SetObjLong(int index, std::int64_t value) { Slot(index) = value; }

    void SetObjString(int index, std::string value) { Slot(index) = std::move(value); }

    void SetObjObject(int index, Engine::Value object) { Slot(index) = std::move(object); }

    /// Stored as the int 1 or 0.
    void SetObjBool(int index, bool flag) { SetObjInt(index, flag ? 1 : 0); }

    const std::shared_ptr<const CSVRowBase>& GetCsvData() const { return csvData; }

    void SetCsvData(std::shared_ptr<const CSVRowBase> row) { csvData = std::move(row); }

    /// Without a backing row each read logs an error and gives its type's default.
    std::int32_t GetCsvInt(int index) const;
    std::string GetCsvString(int index) const;
    std::vector<std::int32_t> GetCsvListInt(int index) const;
    bool GetCsvBool(int index) const;

private:
    const Engine::Value* Find(int index) const;
    Engine::Value& Slot(int index);

    std::shared_ptr<const CSVRowBase> csvData;
    std::unique_ptr<SlotMap> objData_byteArray;
};

/// A player's public information.
class PlayerInfoData : public JData {
public:
    /// A new record filled from the current profile; none without one.
    static std::shared_ptr<PlayerInfoData> GetCurPlayerInfoData();

    std::int64_t PlayerId() const { return GetObjLong(1); }

    void SetPlayerId(std::int64_t value) { SetObjLong(1, value); }

    std::string Name() const { return GetObjString(2); }

    void SetName(std::string value) { SetObjString(2, std::move(value)); }

    int Icon() const { return GetObjInt(4); }

    void SetIcon(int value) { SetObjInt(4, value); }

    int level() const { return GetObjInt(5); }

    void Setlevel(int value) { SetObjInt(5, value); }

    int sex() const { return GetObjInt(6); }

    void Setsex(int value) { SetObjInt(6, value); }

    std::string sign() const { return GetObjString(7); }

    void Setsign(std::string value) { SetObjString(7, std::move(value)); }

    int exp() const { return GetObjInt(13); }

    void Setexp(int value) { SetObjInt(13, value); }

    bool isFriend() const { return GetObjBool(14); }

    void SetisFriend(bool value) { SetObjBool(14, value); }
};

/// The rewards of a battle task.
class BattleAward : public JData {
public:
    int TaskId() const { return GetObjInt(1); }

    void SetTaskId(int value) { SetObjInt(1, value); }

    int addPlayerLv() const { return GetObjInt(2); }

    void SetaddPlayerLv(int value) { SetObjInt(2, value); }

    Engine::Value heroAwardList() const { return GetObjObject(3); }

    void SetheroAwardList(Engine::Value value) { SetObjObject(3, std::move(value)); }

    Engine::Value awareList() const { return GetObjObject(4); }

    void SetawareList(Engine::Value value) { SetObjObject(4, std::move(value)); }

    int BattleType() const { return GetObjInt(5); }

    void SetBattleType(int value) { SetObjInt(5, value); }

    std::string TaskName() const { return GetObjString(6); }

    void SetTaskName(std::string value) { SetObjString(6, std::move(value)); }
};
