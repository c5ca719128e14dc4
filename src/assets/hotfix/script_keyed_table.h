#pragma once

#include "engine/base/value.h"

#include <utility>
#include <vector>

/// A map handed to a script: the script gets a table keyed by the entries' keys, and `pairs` over it walks the
/// entries in this order, which a plain table would not keep.
struct ScriptKeyedTable {
    std::vector<std::pair<Engine::Value, Engine::Value>> entries;
};
