#pragma once

#include "battle/battle_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Proto {
class Award;
class S2CStageEnd;
} // namespace Proto

/// The result the server sends when a stage ends, as the stage manager keeps it until the stage ends.
class BattleResultData {
public:
    /// None for no message; otherwise the message's room, type, outcome, experience and awards in order.
    static std::shared_ptr<BattleResultData> CreateBattleResultData(const Proto::S2CStageEnd* message);

    BattleResultData();
    ~BattleResultData();

    std::int32_t PlayerExp() const { return mPlayerExp; }

    const std::map<std::int64_t, std::int32_t>& HeroExpMap() const { return mHeroExpMap; }

    std::int64_t roomId = 0;
    EStageType BattleType = EStageType::None;
    bool IsWin = false;
    std::vector<std::shared_ptr<Proto::Award>> battleAwardItems;
    std::int32_t mPlayerExp = 0;
    std::map<std::int64_t, std::int32_t> mHeroExpMap;
};
