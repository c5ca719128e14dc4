#pragma once

#include "data/tables/csv_bytes_data.h"
#include "data/tables/row_map.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

/// One loaded table: its column descriptors and its raw rows by 64-bit key, in file order.
class CSVTable {
public:
    using BytesMap = RowMap<std::uint64_t, std::shared_ptr<CSVBytesData>>;

    virtual ~CSVTable() = default;

    /// Reads a table file. A file that ends early, holds a negative count or length, or repeats a key stops the
    /// read there: the failure is logged and the descriptors and rows read before it stay.
    static std::shared_ptr<CSVTable> Parse(std::string_view tableName,
                                           std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    void Init(BytesMap rows, std::shared_ptr<const TableFieldList> fieldList);

    /// Empties the row map; rows already handed out stay readable.
    virtual void UnLoad(bool isRemove);

    /// The row under the key, or null.
    std::shared_ptr<CSVBytesData> GetCSVBytesData(std::uint64_t key) const;

    /// `GetCSVBytesData` of the key packed from 1 to 5 keys.
    std::shared_ptr<CSVBytesData> GetByKey(std::span<const int> keys) const;

    const BytesMap& GetAllCSVBytesData() const { return mRows; }

    const std::shared_ptr<const TableFieldList>& FieldList() const { return mFieldList; }

private:
    BytesMap mRows;
    std::shared_ptr<const TableFieldList> mFieldList = std::make_shared<const TableFieldList>();
};
