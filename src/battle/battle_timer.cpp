/*
 * Advances two stage clocks by the caller's milliseconds; a pause holds back only real_time.
 */
#include "battle/battle_timer.h"

void BattleTimer::DoUpdate(std::int32_t ms)
{
    passTime += ms;
    if (!IsRealTimePause) {
        real_time += ms;
    }
}

void BattleTimer::Reset()
{
    passTime = 0;
    real_time = 0;
    buildingAppearTime = 0;
    IsRealTimePause = false;
}
