#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

/// Calendar time as 100 ns ticks counted from 0001-01-01 00:00:00, the range table and server dates need.
using CalendarTicks = std::int64_t;

/// The one source of game, real, monotonic and calendar time. Game time is constant within a frame and moves by the
/// frame time times the time scale; real time is read when asked. A driven clock moves only when told, so that tests
/// and fixed-frame runs are repeatable. Main thread only, except `Hold`.
class Clock {
public:
    enum class Mode : std::uint8_t { Real, Driven };

    static constexpr CalendarTicks TicksPerSecond = 10'000'000;
    /// Ticks from year 1 to 1970-01-01, the epoch of the system clock.
    static constexpr CalendarTicks UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr double FixedFrameSeconds = 1.0 / 60.0;

    /// A real clock, started now.
    Clock();
    /// A driven clock: each frame advances by `frameSeconds` (0: only by `Advance`).
    static Clock Driven(double frameSeconds = 0.0);

    /// The process clock.
    static Clock& Main();

    /// Turns this clock into a driven one from its current readings on (as `--frames` and test fixtures do).
    void SetDriven(double frameSeconds);

    /// Starts a frame: takes its frame time and moves game time. Called once a frame, before anything reads time.
    void StartFrame();

    /// Driven mode: moves real and calendar time at once and adds `seconds` to the next frame's time.
    void Advance(double seconds);

    /// Drops what `Advance` added that no frame has taken yet, so that a game started next does not begin with it.
    void DropPendingAdvance() { mPendingAdvance = 0.0; }

    /// Every following frame takes this unscaled frame time instead of the measured one; none gives measuring back.
    void SetInjectedFrameTime(std::optional<double> seconds) { mInjectedFrameTime = seconds; }

    /// Holds a driven clock's own frame step while a reply, download or worker job is awaited; `Advance` still
    /// moves it. Any thread may take and drop a hold.
    class Hold {
    public:
        explicit Hold(Clock& clock);
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;
        ~Hold();

    private:
        Clock* mClock;
    };

    bool IsHeld() const { return mHolds.load(std::memory_order_acquire) > 0; }

    /// Frames started so far; 0 before the first.
    std::uint64_t FrameCount() const { return mFrameCount; }

    /// Scaled game time since start, in seconds, as of this frame's start.
    double Time() const { return mTime; }

    /// This frame's time, scaled by the time scale (0 at scale 0).
    float DeltaTime() const { return mDeltaTime; }

    /// This frame's time, unscaled.
    float UnscaledDeltaTime() const { return mUnscaledDeltaTime; }

    /// Unscaled game time since start, as of this frame's start.
    double UnscaledTime() const { return mUnscaledTime; }

    /// Real seconds since the clock started, read now (monotonic; in driven mode, the driven real time).
    double RealTimeSinceStartup() const;

    float TimeScale() const { return mTimeScale; }

    /// Negative scales are taken as 0.
    void SetTimeScale(float scale);

    /// The fixed step of physics; fixed steps follow scaled time.
    float FixedDeltaTime() const { return mFixedDeltaTime; }

    void SetFixedDeltaTime(float seconds);
    /// True while a fixed step is due in this frame; each true takes one step's time off the backlog.
    bool TakeFixedStep();

    /// Measured frames longer than this are cut to it, so that a stall does not fling game time forward.
    float MaximumDeltaTime() const { return mMaximumDeltaTime; }

    /// Frames per second the frame loop aims at; -1 means as fast as it can.
    int TargetFrameRate() const { return mTargetFrameRate; }

    void SetTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }

    /// Seconds the frame loop should sleep before the next frame to keep the target rate (0 when driven).
    double SecondsUntilNextFrame() const;

    /// Calendar time now, UTC.
    CalendarTicks UtcNow() const;
    /// Calendar time now in the device's time zone.
    CalendarTicks LocalNow() const;
    /// Offset of the device's time zone from UTC at the given UTC moment, in ticks.
    CalendarTicks LocalOffset(CalendarTicks utc) const;

    /// Pins the time zone offset (tests); none reads the system's rules again.
    void SetLocalOffset(std::optional<CalendarTicks> offset) { mLocalOffset = offset; }

    /// Driven mode: sets the calendar time that corresponds to this moment.
    void SetUtcNow(CalendarTicks utc);

private:
    using Steady = std::chrono::steady_clock;

    Clock(Mode mode, double frameSeconds);

    double MeasuredRealTime() const;
    double NextFrameTime();

    Mode mMode = Mode::Real;
    Steady::time_point mStart;
    CalendarTicks mStartUtc = 0;

    double mDrivenFrameSeconds = 0.0;
    double mDrivenRealTime = 0.0;
    double mPendingAdvance = 0.0;
    std::atomic<int> mHolds{0};

    std::optional<double> mInjectedFrameTime;
    std::optional<CalendarTicks> mLocalOffset;

    std::uint64_t mFrameCount = 0;
    double mLastFrameRealTime = 0.0;
    double mTime = 0.0;
    double mUnscaledTime = 0.0;
    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    float mTimeScale = 1.0f;
    float mFixedDeltaTime = 0.02f;
    double mFixedBacklog = 0.0;
    float mMaximumDeltaTime = 1.0f / 3.0f;
    int mTargetFrameRate = -1;
};

} // namespace Engine
