#pragma once

#include "engine/base/value.h"

#include <cstdint>
#include <memory>

/// Answers item counts and hero levels and stars from the hot-fix module's data managers. Made on first use after
/// each module load; `HotfixMgr::UnLoad` drops it.
class DataMgr {
public:
    static DataMgr& Instance();
    static void Destroy();

    /// How many of the item the player has. A module that answers nothing or no 32-bit integer throws.
    std::int32_t GetItemCount(std::int32_t itemId);
    std::int32_t GetHeroLevel(std::int64_t heroUniqueId);
    std::int32_t GetHeroStar(std::int64_t heroUniqueId);

private:
    DataMgr();

    Engine::Value mHFDataMgrObject;
    Engine::Value mHFItemDataObject;
    Engine::Value mHFHeroDataObject;
};
