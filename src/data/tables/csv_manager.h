#pragma once

#include "core/global/singleton.h"
#include "data/tables/csv_table.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class CSVData;

/// The registry of loaded tables and of the row classes that use them, by table name. A table loads on the first
/// request that finds its file and stays until it is unloaded; the next request reads the file again.
class CSVManager : public Singleton<CSVManager> {
public:
    /// Unloads every registered row class, so that none keeps a table of the registry that goes.
    ~CSVManager();

    /// The loaded table of that name, reading "Data/Table/NAME.bytes" on first use; null when the file cannot be
    /// read (nothing is registered, so the next call tries again).
    std::shared_ptr<CSVTable> GetCSVTable(std::string_view tableName);

    /// Registers the shared instance of a row class; a second registration under the name replaces the first.
    void AddCSVData(std::string_view tableName, CSVData* csvData);

    /// Forgets the name in both maps; the table object itself is left as it is.
    void RemoveCSVData(std::string_view tableName);
    /// Forgets the row class under the name when it is the one registered there; the table stays.
    void RemoveCSVData(std::string_view tableName, const CSVData* csvData);

    /// Unloads the row class and the table of that name, then forgets both.
    void UnLoadData(std::string_view tableName);

    /// Unloads every registered row class and empties the registry: every table reads its file on its next use.
    void UnLoadALl();

    /// A raw row by one to five key columns, or null.
    std::shared_ptr<CSVBytesData> GetBytesData(std::string_view tableName, std::span<const int> keys);

private:
    std::map<std::string, CSVData*, std::less<>> mCsvDataDic;
    std::map<std::string, std::shared_ptr<CSVTable>, std::less<>> mCsvTableDic;
};

/// Start-up's hook for the tables; they load on demand, so there is nothing to prepare.
class TableManager : public Singleton<TableManager> {
public:
    void Init() {}
};
