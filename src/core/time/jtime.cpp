/*
 * Reads the engine clock and derives server time from it. A server reply stores a pair, the
 * server's milliseconds and the local tick count at that moment; later reads add the local ticks
 * elapsed since then, so server time advances between replies. All of this is unlocked static
 * state.
 */
#include "core/time/jtime.h"

namespace {

constexpr Engine::CalendarTicks kTicksPerMillisecond = Engine::Clock::TicksPerSecond / 1000;

Engine::Clock& TheClock()
{
    return Engine::Clock::Main();
}

} // namespace

void JTime::SetJTime(float deltaTime)
{
    sCurDeltaTime = deltaTime;
    sCurRealtimeSinceStartup = RealtimeSinceStartup();
}

float JTime::RealtimeSinceStartup()
{
    return static_cast<float>(TheClock().RealTimeSinceStartup());
}

std::int64_t JTime::RealtimeSinceStartupLong()
{
    return static_cast<std::int64_t>(RealtimeSinceStartup() * 1000.0f);
}

float JTime::unscaledTime()
{
    return static_cast<float>(TheClock().UnscaledTime());
}

float JTime::unscaledDeltaTime()
{
    return TheClock().UnscaledDeltaTime();
}

Engine::CalendarTicks JTime::SystemTimeTicks()
{
    return TheClock().LocalNow();
}

void JTime::UpdateSendHeartBeatTime()
{
    sSendHeartBeatTime = TheClock().LocalNow();
    sHeartBeatAwaitsReply = true;
}

void JTime::UpdateServerTime(std::int32_t serverSeconds)
{
    const Engine::CalendarTicks now = TheClock().LocalNow();
    // Summed in 64 bits: a time near the 32-bit limit plus the make-up would wrap to a date before 1970.
    std::int64_t seconds = serverSeconds;
    // Only a reply to a heartbeat in flight has a sending time to make up for; the log-in reply has none.
    if (sHeartBeatAwaitsReply) {
        const Engine::CalendarTicks elapsed = now - sSendHeartBeatTime;
        seconds += (elapsed / Engine::Clock::TicksPerSecond) % 60;
        // Cleared so that a further reply without a new heartbeat adds nothing.
        sHeartBeatAwaitsReply = false;
    }
    // Must change together with `sServerTime`, since both server time readers measure elapsed time
    // from here.
    sLastUpdateServerTime = now;
    sServerTime = seconds * 1000;
}

std::int64_t JTime::ServerTime_Java()
{
    const Engine::CalendarTicks elapsed = TheClock().LocalNow() - sLastUpdateServerTime;
    // With 100 ns ticks the divisor is 10,000, so 25,000 elapsed ticks add 2 ms.
    return sServerTime + elapsed / kTicksPerMillisecond;
}

Engine::CalendarTicks JTime::ServerCurTime()
{
    return GetCovertServerDataTime(sServerTime) + (TheClock().LocalNow() - sLastUpdateServerTime);
}

Engine::CalendarTicks JTime::GetCovertServerDataTime(std::int64_t serverTimeMillis)
{
    // The offset is asked for at the epoch, not at the converted time, so one offset serves all
    // server times.
    const Engine::CalendarTicks localEpoch = dt_1970 + TheClock().LocalOffset(dt_1970);
    return localEpoch + serverTimeMillis * kTicksPerMillisecond;
}

Engine::CalendarTicks JTime::GetCovertServerDataTime(std::int32_t serverTimeSecond)
{
    return GetCovertServerDataTime(static_cast<std::int64_t>(serverTimeSecond) * 1000);
}

std::string JTime::GetTimeStamp()
{
    const Engine::CalendarTicks since = TheClock().UtcNow() - dt_1970;
    std::int64_t seconds = since / Engine::Clock::TicksPerSecond;
    const std::int64_t rest = since % Engine::Clock::TicksPerSecond;
    constexpr std::int64_t kHalf = Engine::Clock::TicksPerSecond / 2;
    // Half to even: 10.5 s stays 10, 11.5 s becomes 12, and 10.6 s becomes 11.
    if (rest > kHalf || (rest == kHalf && seconds % 2 != 0)) {
        ++seconds;
    }
    return std::to_string(seconds);
}

void JTime::Reset()
{
    sSendHeartBeatTime = 0;
    sHeartBeatAwaitsReply = false;
    sServerTime = 0;
    sLastUpdateServerTime = 0;
    sCurDeltaTime = 0.0f;
    sCurRealtimeSinceStartup = 0.0f;
    sLogicTime = 0;
    sMapTimeScale = 0;
}
