#pragma once

#include "core/global/singleton.h"

#include <cstdint>

/// The clock of the running stage: logic time passed, a pausable "real" time for cool-downs, and the turn count.
class BattleTimer : public Singleton<BattleTimer> {
public:
    /// Advances both times by `ms` (the real time only while not paused).
    void DoUpdate(std::int32_t ms);

    void DoInit() { Reset(); }

    /// Zeroes the times and clears the real-time pause; the turn count stays.
    void Reset();

    std::int32_t PassTime() const { return passTime; }

    std::int32_t Real_time() const { return real_time; }

    std::int32_t BuildingAppearTime() const { return buildingAppearTime; }

    void SetBuildingAppearTime(std::int32_t ms) { buildingAppearTime = ms; }

    std::int32_t TurnCount = 0;
    bool IsRealTimePause = false;

private:
    std::int32_t passTime = 0;
    std::int32_t real_time = 0;
    std::int32_t buildingAppearTime = 0;
};
