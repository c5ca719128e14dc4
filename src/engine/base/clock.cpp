/*
 * Turns either the steady clock or hand-fed seconds into frame times, game time, a backlog of
 * fixed steps and calendar time. `StartFrame` gets one unscaled length from `NextFrameTime`,
 * scales it and adds it to the totals; `TakeFixedStep` then drains the backlog this filled. In
 * driven mode `mDrivenRealTime` replaces the steady clock, and calendar time is derived from it,
 * so the two move together.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

CalendarTicks SystemUtcNow()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return Clock::UnixEpochTicks + ticks.count();
}

// Rounded, not truncated: driven time is a sum of doubles, and 137.4 s - 62.4 s must not read as 74.9999999 s.
CalendarTicks SecondsToTicks(double seconds)
{
    return static_cast<CalendarTicks>(std::llround(seconds * static_cast<double>(Clock::TicksPerSecond)));
}

} // namespace

Clock::Clock() : Clock(Mode::Real, 0.0) {}

Clock::Clock(Mode mode, double frameSeconds)
    : mMode(mode), mStart(Steady::now()), mStartUtc(SystemUtcNow()), mDrivenFrameSeconds(frameSeconds)
{}

Clock Clock::Driven(double frameSeconds)
{
    // The atomic hold count makes a clock neither copyable nor movable; this works because the
    // returned temporary is built in place.
    return Clock(Mode::Driven, frameSeconds);
}

Clock& Clock::Main()
{
    static Clock clock;
    return clock;
}

void Clock::SetDriven(double frameSeconds)
{
    // Only a real clock's reading is carried over, so real time goes on without a jump; a clock
    // already driven just gets a new step.
    if (mMode == Mode::Real) {
        mDrivenRealTime = MeasuredRealTime();
        mMode = Mode::Driven;
    }
    mDrivenFrameSeconds = frameSeconds;
}

double Clock::MeasuredRealTime() const
{
    return std::chrono::duration<double>(Steady::now() - mStart).count();
}

double Clock::RealTimeSinceStartup() const
{
    return mMode == Mode::Driven ? mDrivenRealTime : MeasuredRealTime();
}

double Clock::NextFrameTime()
{
    if (mMode == Mode::Driven) {
        double seconds = mPendingAdvance;
        mPendingAdvance = 0.0;
        if (!IsHeld()) {
            seconds += mDrivenFrameSeconds;
            // `Advance` has already moved real time by its own seconds, so only the step is added.
            // After `Advance(0.5)` with a step of 0.02, the frame takes 0.52 s, or 0.5 s while
            // held.
            mDrivenRealTime += mDrivenFrameSeconds;
        }
        mLastFrameRealTime = mDrivenRealTime;
        return mInjectedFrameTime.value_or(seconds);
    }
    const double now = MeasuredRealTime();
    const double measured = mFrameCount == 0 ? 0.0 : now - mLastFrameRealTime;
    // Kept up even when a time is injected, so that the first measured frame afterwards spans one
    // frame and not the whole injected stretch.
    mLastFrameRealTime = now;
    if (mInjectedFrameTime) {
        return *mInjectedFrameTime;
    }
    return std::min(measured, static_cast<double>(mMaximumDeltaTime));
}

void Clock::StartFrame()
{
    const double unscaled = NextFrameTime();
    // The scaled frame time is a float product, as everything downstream reads it in single precision.
    const float scaled = static_cast<float>(unscaled) * mTimeScale;
    // Raised only after `NextFrameTime`, which reads a count of 0 as the first frame and measures
    // it as 0 s.
    ++mFrameCount;
    mUnscaledDeltaTime = static_cast<float>(unscaled);
    mDeltaTime = scaled;
    mUnscaledTime += unscaled;
    mTime += scaled;
    mFixedBacklog += scaled;
}

void Clock::Advance(double seconds)
{
    if (mMode != Mode::Driven || seconds <= 0.0) {
        return;
    }
    mPendingAdvance += seconds;
    mDrivenRealTime += seconds;
}

Clock::Hold::Hold(Clock& clock) : mClock(&clock)
{
    mClock->mHolds.fetch_add(1, std::memory_order_acq_rel);
}

Clock::Hold::Hold(Hold&& other) noexcept : mClock(other.mClock)
{
    // The emptied hold releases nothing, so the count drops once per hold.
    other.mClock = nullptr;
}

Clock::Hold::~Hold()
{
    if (mClock != nullptr) {
        mClock->mHolds.fetch_sub(1, std::memory_order_acq_rel);
    }
}

void Clock::SetTimeScale(float scale)
{
    mTimeScale = std::max(scale, 0.0f);
}

void Clock::SetFixedDeltaTime(float seconds)
{
    // A step of 0 would keep `TakeFixedStep` true forever.
    if (seconds > 0.0f) {
        mFixedDeltaTime = seconds;
    }
}

bool Clock::TakeFixedStep()
{
    if (mFixedBacklog < static_cast<double>(mFixedDeltaTime)) {
        return false;
    }
    // The remainder carries over: a backlog of 0.05 s at a 0.02 s step gives two steps and leaves
    // about 0.01 s.
    mFixedBacklog -= static_cast<double>(mFixedDeltaTime);
    return true;
}

double Clock::SecondsUntilNextFrame() const
{
    if (mMode == Mode::Driven || mTargetFrameRate <= 0) {
        return 0.0;
    }
    // Counted from the last frame's start, so work done since shortens the wait: at 60 frames per
    // second, 5 ms of work leaves about 11.7 ms.
    const double due = mLastFrameRealTime + 1.0 / mTargetFrameRate;
    return std::max(0.0, due - MeasuredRealTime());
}

CalendarTicks Clock::UtcNow() const
{
    if (mMode == Mode::Driven) {
        return mStartUtc + SecondsToTicks(mDrivenRealTime);
    }
    return SystemUtcNow();
}

CalendarTicks Clock::LocalOffset(CalendarTicks utc) const
{
    if (mLocalOffset) {
        return *mLocalOffset;
    }
    // The standard library of Debian 12 has no time zones: ask the C library for the offset at that moment.
    const std::time_t seconds = static_cast<std::time_t>((utc - UnixEpochTicks) / TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<CalendarTicks>(local.tm_gmtoff) * TicksPerSecond;
}

CalendarTicks Clock::LocalNow() const
{
    const CalendarTicks utc = UtcNow();
    return utc + LocalOffset(utc);
}

void Clock::SetUtcNow(CalendarTicks utc)
{
    if (mMode == Mode::Driven) {
        // Solves `UtcNow` for its start: at 10 s of driven time, the start lies 10 s before `utc`.
        mStartUtc = utc - SecondsToTicks(mDrivenRealTime);
    }
}

} // namespace Engine
