/*
 * Binds the message, setting and text rows, then adds a separate SettingKey script type that reads
 * constants by id without going through a row.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/setting_key.h"

#include <cstdint>
#include <vector>

namespace {

// Copies the list, so a script's changes stay in its own vector; a null result reaches the script
// as an empty list.
std::vector<std::int32_t> SettingValueList(int key)
{
    const auto list = SettingKey::GetSettingValueList(key);
    return list != nullptr ? *list : std::vector<std::int32_t>{};
}

/// The script name "SettingKey": the module reads the numeric game constants by id.
struct SettingKeyScript {};

} // namespace

void TableBinding::RegisterSettingTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Message, SKYVAULT_MESSAGE_COLUMNS)
    SKYVAULT_BIND_ROW(Setting, SKYVAULT_SETTING_COLUMNS)
    SKYVAULT_BIND_ROW(Text, SKYVAULT_TEXT_COLUMNS)
    types.Add<SettingKeyScript>("SettingKey")
        .StaticMethod("GetSettingValue", &SettingKey::GetSettingValue)
        .StaticMethod("GetSettingValueList", &SettingValueList);
}
