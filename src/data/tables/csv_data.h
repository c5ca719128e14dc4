#pragma once

#include "data/tables/csv_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The shared instance of a row class: it loads its table on first use and finds raw rows by key.
/// A table whose file cannot be read has no rows.
class CSVData {
public:
    virtual ~CSVData() = default;

    /// Empties and drops the held table; row classes also drop their row cache.
    virtual void UnLoadData(bool isRemove);

    virtual std::string_view TableName() const { return {}; }

    /// Loads the table when none is held, and registers this instance under the table's name.
    void LoadCSVTable();

    std::shared_ptr<CSVBytesData> GetCSVBytesData(std::uint64_t key) const;
    /// The held table's rows in file order; an empty map without a table.
    const CSVTable::BytesMap& GetAllCSVBytesData() const;

    const std::shared_ptr<CSVTable>& Table() const { return mCsvTable; }

protected:
    void DropTable() { mCsvTable.reset(); }

private:
    std::shared_ptr<CSVTable> mCsvTable;
};

/// The base of every decoded row: it keeps the raw row it came from, for reads of single columns by index.
/// Without a raw row each read gives false, 0, the empty text or an empty list.
class CSVRowBase {
public:
    virtual ~CSVRowBase() = default;

    const std::shared_ptr<CSVBytesData>& BytesData() const { return mBytesData; }

    void SetBytesData(std::shared_ptr<CSVBytesData> bytesData) { mBytesData = std::move(bytesData); }

    bool ReadBool(int index) const;
    std::uint8_t ReadByte(int index) const;
    std::int16_t ReadShort(int index) const;
    std::int32_t ReadInt(int index) const;
    std::uint64_t ReadULong(int index) const;
    float ReadFloat(int index) const;
    std::string ReadString(int index) const;
    std::vector<bool> ReadListBool(int index) const;
    std::vector<std::uint8_t> ReadListByte(int index) const;
    std::vector<std::int16_t> ReadListShort(int index) const;
    std::vector<std::int32_t> ReadListInt(int index) const;
    std::vector<std::uint64_t> ReadListULong(int index) const;
    std::vector<std::string> ReadListStr(int index) const;
    std::vector<float> ReadListFloat(int index) const;

private:
    std::shared_ptr<CSVBytesData> mBytesData;
};
