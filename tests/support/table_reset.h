#pragma once

#include "data/tables/csv_manager.h"
#include "data/tables/table_index.h"

namespace Testing {

/// Forgets every table a test read: the registry's tables and the rows each row class keeps, so that the next test
/// reads its own files.
inline void ForgetAllTables()
{
    CSVManager::Instance().UnLoadALl();
    for (const TableEntry& entry : AllTables()) {
        entry.instance().UnLoadData(false);
    }
    CSVManager::Instance().UnLoadALl();
}

} // namespace Testing
