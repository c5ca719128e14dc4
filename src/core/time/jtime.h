#pragma once

#include "engine/base/clock.h"

#include <cstdint>
#include <string>

/// The game's clock facade: the engine frame time of the current frame, the server clock kept from heartbeat and
/// log-in replies, UTC time stamps and the running stage's map time scale. Date-times are calendar ticks of 100 ns
/// from year 1. Main thread only.
class JTime {
public:
    /// The epoch of server times, 1970-01-01 00:00:00.
    static constexpr Engine::CalendarTicks dt_1970 = Engine::Clock::UnixEpochTicks;

    /// Records this frame's scaled frame time and the real time since start; called first in every frame.
    static void SetJTime(float deltaTime);

    /// This frame's scaled frame time in seconds.
    static float deltaTime() { return sCurDeltaTime; }

    /// The real time since start as read at this frame's start.
    static float FrameSystemTime() { return sCurRealtimeSinceStartup; }

    /// The real time since start, read now.
    static float RealtimeSinceStartup();
    /// The same in whole milliseconds, from a single-precision product.
    static std::int64_t RealtimeSinceStartupLong();

    static std::int64_t RealTimeOrLogicTime() { return RealtimeSinceStartupLong(); }

    static float unscaledTime();
    static float unscaledDeltaTime();
    /// The local clock now, in ticks.
    static Engine::CalendarTicks SystemTimeTicks();

    /// A heartbeat went out now; its reply is awaited.
    static void UpdateSendHeartBeatTime();
    /// Takes a server time in whole seconds since the epoch from a heartbeat or log-in reply. While a heartbeat
    /// awaits its reply, the seconds component (0 to 59) of the time since it went out is added.
    static void UpdateServerTime(std::int32_t serverSeconds);
    /// The current server time in milliseconds since the epoch.
    static std::int64_t ServerTime_Java();
    /// The current server time as a local date-time.
    static Engine::CalendarTicks ServerCurTime();
    /// The epoch in local time (the device's current rules) plus the milliseconds.
    static Engine::CalendarTicks GetCovertServerDataTime(std::int64_t serverTimeMillis);
    /// The same for whole seconds, multiplied in 64 bits.
    static Engine::CalendarTicks GetCovertServerDataTime(std::int32_t serverTimeSecond);
    /// Whole seconds from the epoch to UTC now, an exact half going to the even neighbour, in decimal digits.
    static std::string GetTimeStamp();

    static void ResetLogicTime() { sLogicTime = 0; }

    static void UpdateLogicTime(std::int64_t milliseconds) { sLogicTime += milliseconds; }

    static std::int64_t logicTime() { return sLogicTime; }

    /// The running stage's map time scale in thousandths; 0 means none.
    static int MapTimeScale() { return sMapTimeScale; }

    static void SetMapTimeScale(int scale) { sMapTimeScale = scale; }

    /// Every state exit drops the map time scale.
    static void CleanWhenStateChange() { sMapTimeScale = 0; }

    /// Back to the values at process start (tests and shutdown).
    static void Reset();

private:
    static inline Engine::CalendarTicks sSendHeartBeatTime = 0;
    static inline bool sHeartBeatAwaitsReply = false;
    static inline std::int64_t sServerTime = 0;
    static inline Engine::CalendarTicks sLastUpdateServerTime = 0;
    static inline float sCurDeltaTime = 0.0f;
    static inline float sCurRealtimeSinceStartup = 0.0f;
    static inline std::int64_t sLogicTime = 0;
    static inline int sMapTimeScale = 0;
};
