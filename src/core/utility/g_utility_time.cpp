/*
 * Reads the engine clock as milliseconds and logs the local time of day. Both millisecond
 * functions share SecondsToMillis, so game time and real time are rounded alike.
 */
#include "core/utility/g_utility.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"

namespace {

std::int64_t SecondsToMillis(double seconds)
{
    // The product is taken in single precision, as the game has always measured.
    const float millis = static_cast<float>(seconds) * 1000.0f;
    return Engine::SaturatingCast<std::int64_t>(millis);
}

} // namespace

std::int64_t GUtility::CurrentTimeMillis()
{
    return SecondsToMillis(Engine::Clock::Main().Time());
}

std::int64_t GUtility::CurrentRealTimeMillis()
{
    return SecondsToMillis(Engine::Clock::Main().RealTimeSinceStartup());
}

void GUtility::DebugShowCurrenTime(std::string_view content)
{
    constexpr Engine::CalendarTicks TicksPerMilli = Engine::Clock::TicksPerSecond / 1000;
    constexpr std::int64_t MillisPerDay = 24LL * 60 * 60 * 1000;
    // The remainder drops whole days and leaves milliseconds since midnight: 3,723,004 is shown as
    // 1.2.3.4.
    const std::int64_t millisOfDay = (Engine::Clock::Main().LocalNow() / TicksPerMilli) % MillisPerDay;
    const std::int64_t hour = millisOfDay / 3'600'000;
    const std::int64_t minute = millisOfDay / 60'000 % 60;
    const std::int64_t second = millisOfDay / 1000 % 60;
    const std::int64_t milli = millisOfDay % 1000;
    // The finished text goes in as an argument to "{}", so braces inside `content` are not read as
    // placeholders.
    Engine::Log::Error("{}", Engine::Format("当前时间：{0}.{1}.{2}.{3} ; {4}", hour, minute, second, milli, content));
}
