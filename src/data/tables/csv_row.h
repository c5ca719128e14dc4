#pragma once

#include "core/debug.h"
#include "data/tables/column_schema.h"
#include "data/tables/csv_data.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/row_map.h"

#include <cstdint>
#include <exception>
#include <memory>

/// The shared instance of one row class: its table, and the cache of decoded rows that `GetAll(true)` fills.
template <typename Row>
class CSVRowTable final : public CSVData {
public:
    using Map = RowMap<std::uint64_t, std::shared_ptr<Row>>;

    /// Leaves the registry of tables, which holds row classes by pointer.
    ~CSVRowTable() override
    {
        if (CSVManager::HasInstance()) {
            CSVManager::Instance().RemoveCSVData(TableName(), this);
        }
    }

    std::string_view TableName() const override { return Row::kSpec.name; }

    void UnLoadData(bool isRemove) override
    {
        CSVData::UnLoadData(isRemove);
        mCache.reset();
        if (isRemove) {
            CSVManager::Instance().RemoveCSVData(TableName());
        }
    }

    /// The row under the packed key, or null. A new row object each call, unless `GetAll(true)` cached them.
    std::shared_ptr<Row> Get(std::uint64_t key, bool /*isCache*/)
    {
        LoadCSVTable();
        if (mCache) {
            if (const std::shared_ptr<Row>* cached = mCache->Find(key)) {
                return *cached;
            }
        }
        std::shared_ptr<CSVBytesData> bytes = GetCSVBytesData(key);
        return bytes ? Row::GetCSVData(std::move(bytes)) : nullptr;
    }

    /// Every row by key in file order (null for a row that fails to decode). With `isCache` the map becomes the
    /// row cache; once the cache is complete it is returned itself, so callers must not change it.
    std::shared_ptr<const Map> GetAll(bool isCache)
    {
        LoadCSVTable();
        const CSVTable::BytesMap& rows = GetAllCSVBytesData();
        if (mCache && mCache->size() == rows.size()) {
            return mCache;
        }
        mCache.reset();
        auto map = std::make_shared<Map>();
        map->reserve(rows.size());
        for (const auto& [key, bytes] : rows) {
            map->TryAdd(key, Row::GetCSVData(bytes));
        }
        if (isCache) {
            mCache = map;
        }
        return map;
    }

    /// The row cache that `GetAll(true)` filled, or null.
    std::shared_ptr<const Map> Cache() const { return mCache; }

    /// Drops the table and the cache without touching the registry.
    void Forget()
    {
        DropTable();
        mCache.reset();
    }

private:
    std::shared_ptr<Map> mCache;
};

/// The class-wide operations every row class shares: its shared instance (one of the registry's singletons, so that
/// it goes with the tables), loading, listing, unloading and the decode of one raw row. `Row` supplies `kSpec` and
/// `Decode`.
template <typename Row>
class CSVRow : public CSVRowBase {
public:
    using Map = typename CSVRowTable<Row>::Map;

    static CSVRowTable<Row>& Instance() { return Singleton<CSVRowTable<Row>>::Instance(); }

    static void Load() { Instance().LoadCSVTable(); }

    static std::shared_ptr<Row> Get(std::uint64_t key, bool isCache) { return Instance().Get(key, isCache); }

    static std::shared_ptr<const Map> GetAllDic(bool isCache) { return Instance().GetAll(isCache); }

    static void UnLoad(bool isRemove) { Instance().UnLoadData(isRemove); }

    /// Reads the file afresh and lists it, never answering from rows decoded before.
    static std::shared_ptr<const Map> ForceGetNewAllDic()
    {
        CSVManager::Instance().RemoveCSVData(Row::kSpec.name);
        Instance().Forget();
        return Instance().GetAll(false);
    }

    /// Decodes one raw row into a new row object; a row that fails to decode is logged and gives null.
    static std::shared_ptr<Row> GetCSVData(std::shared_ptr<CSVBytesData> bytesData)
    {
        auto row = std::make_shared<Row>();
        try {
            bytesData->BeginLoad();
            row->Decode(*bytesData);
        } catch (const std::exception& error) {
            Debug::LogError("{}表 解析出错 {}", Row::kSpec.name, error.what());
            return nullptr;
        }
        row->SetBytesData(std::move(bytesData));
        return row;
    }

protected:
    static std::shared_ptr<Row> Lookup(int key1)
    {
        std::shared_ptr<Row> row = Instance().Get(CSVHelper::GetKey(key1), true);
        if (!row) {
            Debug::LogError("{} 表 key {} 出错了", Row::kSpec.name, key1);
        }
        return row;
    }

    static std::shared_ptr<Row> Lookup(int key1, int key2)
    {
        std::shared_ptr<Row> row = Instance().Get(CSVHelper::GetKey(key1, key2), true);
        if (!row) {
            Debug::LogError("{} 表 key1 {} key2 {} 出错了", Row::kSpec.name, key1, key2);
        }
        return row;
    }

    static std::vector<std::int32_t> DecodeIntList(CSVBytesData& reader)
    {
        std::vector<std::int32_t> list(static_cast<std::size_t>(reader.ReadListLength(1)));
        for (std::int32_t& value : list) {
            value = reader.ReadIntValue();
        }
        return list;
    }

    static std::vector<float> DecodeFloatList(CSVBytesData& reader)
    {
        std::vector<float> list(static_cast<std::size_t>(reader.ReadListLength(4)));
        for (float& value : list) {
            value = reader.ReadToSingle();
        }
        return list;
    }

    static std::vector<std::string> DecodeStringList(CSVBytesData& reader)
    {
        std::vector<std::string> list(static_cast<std::size_t>(reader.ReadListLength(4)));
        for (std::string& value : list) {
            value = reader.ReadString();
        }
        return list;
    }
};
