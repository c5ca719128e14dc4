#pragma once

namespace Engine {
class TypeRegistry;
}

/// Every table row class for scripts: "CSV" and the table's name, with its lookup "Get" and the table's name, the
/// listing `GetAllDic` and each column, read-only, under its own name; and `SettingKey`'s reads.
void RegisterTableTypes(Engine::TypeRegistry& types);
