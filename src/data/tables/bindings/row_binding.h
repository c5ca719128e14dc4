#pragma once

// The script bindings of the table rows, shared by the sources that register one family of tables each. The binding
// templates are heavy to compile, so the families are registered in separate sources; only those include this header.

#include "assets/hotfix/script_keyed_table.h"
#include "data/tables/csv_data.h"
#include "data/tables/csv_helper.h"
#include "engine/base/type_registry.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace TableBinding {

/// The row a script gets. The row cache is shared with the game's own readers (a battle takes its monsters' skills
/// from it), so a script gets its own copy of a cached row: the same copy for the key until the cache goes, so that
/// the script sees one object per key as the game does, while what it writes into it stays out of the game's rows.
template <typename Row>
std::shared_ptr<Row> ScriptRow(std::uint64_t key, std::shared_ptr<Row> row)
{
    struct Copies {
        std::weak_ptr<const typename Row::Map> of;
        std::unordered_map<std::uint64_t, std::shared_ptr<Row>> rows;
    };

    static Copies copies;
    const auto cache = Row::Instance().Cache();
    if (copies.of.lock() != cache) {
        copies.rows.clear();
        copies.of = cache;
    }
    const std::shared_ptr<Row>* cached = cache != nullptr && row != nullptr ? cache->Find(key) : nullptr;
    if (cached == nullptr || *cached != row) {
        return row;
    }
    std::shared_ptr<Row>& copy = copies.rows[key];
    if (copy == nullptr) {
        copy = std::make_shared<Row>(*row);
    }
    return copy;
}

/// The lookup named after the table, as scripts call it.
template <auto Lookup>
struct ScriptLookup;

template <typename Row, typename... Keys, std::shared_ptr<Row> (*Lookup)(Keys...)>
struct ScriptLookup<Lookup> {
    static std::shared_ptr<Row> Call(Keys... keys)
    {
        return ScriptRow<Row>(CSVHelper::GetKey(keys...), Lookup(keys...));
    }
};

/// Every row of the table by row key, walked in file order; a row that fails to decode has no entry.
template <typename Row>
Engine::Value AllRows(bool isCache)
{
    auto keyed = std::make_shared<ScriptKeyedTable>();
    const auto all = Row::GetAllDic(isCache);
    keyed->entries.reserve(all->size());
    for (const auto& [key, row] : *all) {
        if (row != nullptr) {
            keyed->entries.emplace_back(static_cast<std::int64_t>(key),
                                        Engine::Value::FromObject(ScriptRow<Row>(key, row)));
        }
    }
    return Engine::Value::FromObject(std::move(keyed));
}

/// The name of the row's table, called on a row (`row:TableName()`).
template <typename Row>
std::string TableNameOf(const std::shared_ptr<Row>& /*row*/)
{
    return std::string(Row::kSpec.name);
}

/// Refuses a script's write to a translated column, which has no write accessor.
struct RefuseWrite {
    template <typename Row, typename V>
    void operator()(Row& /*row*/, const V& /*value*/) const
    {
        throw std::logic_error("a table column cannot be set");
    }
};

// One family of tables each, registered after the row base "CSVData".
void RegisterCombatTables(Engine::TypeRegistry& types);
void RegisterEquipDupTables(Engine::TypeRegistry& types);
void RegisterHeroTables(Engine::TypeRegistry& types);
void RegisterItemTables(Engine::TypeRegistry& types);
void RegisterMonsterTables(Engine::TypeRegistry& types);
void RegisterPresentationTables(Engine::TypeRegistry& types);
void RegisterSettingTables(Engine::TypeRegistry& types);
void RegisterShopTables(Engine::TypeRegistry& types);
void RegisterStageTables(Engine::TypeRegistry& types);
void RegisterStoryTables(Engine::TypeRegistry& types);
void RegisterSystemTables(Engine::TypeRegistry& types);
void RegisterTaskTables(Engine::TypeRegistry& types);

} // namespace TableBinding

// A plain column reads and writes through its accessors, a list member is read and replaced whole, and a translated
// column only reads. Used inside a function of TableBinding, where `types` is the registry.
#define SKYVAULT_BIND_Int(Col) .Property(#Col, &Row::Col, &Row::Set##Col)
#define SKYVAULT_BIND_Byte(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Bool(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Float(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_String(Col) SKYVAULT_BIND_Int(Col)
#define SKYVAULT_BIND_Translated(Col) .Property(#Col, &Row::Col, RefuseWrite{})
#define SKYVAULT_BIND_IntList(Col) .Field(#Col, &Row::Col)
#define SKYVAULT_BIND_FloatList(Col) SKYVAULT_BIND_IntList(Col)
#define SKYVAULT_BIND_StringList(Col) SKYVAULT_BIND_IntList(Col)
#define SKYVAULT_COLUMN_BIND(Col, Kind) SKYVAULT_BIND_##Kind(Col)
#define SKYVAULT_BIND_ROW(Table, COLUMNS)                                                                              \
    {                                                                                                                  \
        using Row = CSV##Table;                                                                                        \
        types.Add<Row, CSVRowBase>("CSV" #Table)                                                                       \
            .StaticMethod("Get" #Table, &ScriptLookup<&Row::Get##Table>::Call)                                         \
            .StaticMethod("GetAllDic", &AllRows<Row>)                                                                  \
            .StaticMethod("Load", &Row::Load)                                                                          \
            .StaticMethod("UnLoad", &Row::UnLoad)                                                                      \
            .StaticMethod("TableName", &TableNameOf<Row>) COLUMNS(SKYVAULT_COLUMN_BIND);                               \
    }
