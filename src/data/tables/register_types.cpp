#include "data/tables/register_types.h"

#include "data/tables/bindings/row_binding.h"
#include "data/tables/csv_data.h"
#include "engine/base/type_registry.h"

void RegisterTableTypes(Engine::TypeRegistry& types)
{
    // The base of every row: the reads of one column of the row by index. The raw row itself stays out of reach,
    // since a cached row is shared by every reader of the table.
    types.Add<CSVRowBase>("CSVData")
        .Method("ReadBool", &CSVRowBase::ReadBool)
        .Method("ReadByte", &CSVRowBase::ReadByte)
        .Method("ReadShort", &CSVRowBase::ReadShort)
        .Method("ReadInt", &CSVRowBase::ReadInt)
        .Method("ReadULong", &CSVRowBase::ReadULong)
        .Method("ReadFloat", &CSVRowBase::ReadFloat)
        .Method("ReadString", &CSVRowBase::ReadString)
        .Method("ReadListBool", &CSVRowBase::ReadListBool)
        .Method("ReadListByte", &CSVRowBase::ReadListByte)
        .Method("ReadListShort", &CSVRowBase::ReadListShort)
        .Method("ReadListInt", &CSVRowBase::ReadListInt)
        .Method("ReadListULong", &CSVRowBase::ReadListULong)
        .Method("ReadListStr", &CSVRowBase::ReadListStr)
        .Method("ReadListFloat", &CSVRowBase::ReadListFloat);
    // Each family of tables compiles in a source of its own, which keeps each compile small.
    TableBinding::RegisterCombatTables(types);
    TableBinding::RegisterEquipDupTables(types);
    TableBinding::RegisterHeroTables(types);
    TableBinding::RegisterItemTables(types);
    TableBinding::RegisterMonsterTables(types);
    TableBinding::RegisterPresentationTables(types);
    TableBinding::RegisterSettingTables(types);
    TableBinding::RegisterShopTables(types);
    TableBinding::RegisterStageTables(types);
    TableBinding::RegisterStoryTables(types);
    TableBinding::RegisterSystemTables(types);
    TableBinding::RegisterTaskTables(types);
}
