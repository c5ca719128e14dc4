/*
 * Keeps two maps under the same table names: parsed tables, shared with their users, and plain
 * pointers to row-class instances that it does not own. A table request is answered from the map,
 * or reads, parses and stores the file. Unloading goes to the row class first and then clears what
 * is left in the registry.
 */
#include "data/tables/csv_manager.h"

#include "data/tables/csv_data.h"
#include "data/tables/csv_helper.h"

#include <vector>

CSVManager::~CSVManager()
{
    UnLoadALl();
}

std::shared_ptr<CSVTable> CSVManager::GetCSVTable(std::string_view tableName)
{
    if (const auto found = mCsvTableDic.find(tableName); found != mCsvTableDic.end()) {
        return found->second;
    }
    std::string fileName(tableName);
    fileName += ".bytes";
    std::optional<std::vector<std::uint8_t>> bytes = CSVHelper::GetBytes(CSVHelper::Combine(fileName));
    if (!bytes) {
        return nullptr;
    }
    // Parse returns a table even when the data is damaged, so a partly read table is stored and
    // served until it is unloaded.
    auto table = CSVTable::Parse(tableName, std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
    mCsvTableDic.insert_or_assign(std::string(tableName), table);
    return table;
}

void CSVManager::AddCSVData(std::string_view tableName, CSVData* csvData)
{
    mCsvDataDic.insert_or_assign(std::string(tableName), csvData);
}

void CSVManager::RemoveCSVData(std::string_view tableName)
{
    if (const auto found = mCsvDataDic.find(tableName); found != mCsvDataDic.end()) {
        mCsvDataDic.erase(found);
    }
    if (const auto found = mCsvTableDic.find(tableName); found != mCsvTableDic.end()) {
        mCsvTableDic.erase(found);
    }
}

void CSVManager::RemoveCSVData(std::string_view tableName, const CSVData* csvData)
{
    // The pointer is compared so that an instance going away cannot remove another one registered
    // later under its name.
    if (const auto found = mCsvDataDic.find(tableName); found != mCsvDataDic.end() && found->second == csvData) {
        mCsvDataDic.erase(found);
    }
}

void CSVManager::UnLoadData(std::string_view tableName)
{
    if (const auto found = mCsvDataDic.find(tableName); found != mCsvDataDic.end()) {
        // CSVRowTable answers true by erasing the name from both maps, so the iterator must not be
        // used after this call and the table is searched for afresh below.
        found->second->UnLoadData(true);
    }
    if (const auto found = mCsvTableDic.find(tableName); found != mCsvTableDic.end()) {
        found->second->UnLoad(true);
    }
    RemoveCSVData(tableName);
}

void CSVManager::UnLoadALl()
{
    // A row class's unload may touch the registry, so walk a copy.
    std::vector<CSVData*> registered;
    for (const auto& [name, data] : mCsvDataDic) {
        registered.push_back(data);
    }
    for (CSVData* data : registered) {
        // False keeps the row classes from erasing their entries one by one; both maps are cleared
        // together afterwards.
        data->UnLoadData(false);
    }
    mCsvDataDic.clear();
    mCsvTableDic.clear();
}

std::shared_ptr<CSVBytesData> CSVManager::GetBytesData(std::string_view tableName, std::span<const int> keys)
{
    const std::shared_ptr<CSVTable> table = GetCSVTable(tableName);
    // With three or four keys, one too large for its 16 bits throws here instead of giving null.
    return table ? table->GetByKey(keys) : nullptr;
}
