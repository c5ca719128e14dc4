#pragma once

#include "core/event/event_manager.h"
#include "core/global/singleton.h"

#include <array>
#include <optional>

/// Sets the engine time scale from percentages kept per reason: the first of pause, turn-based speed-up and common
/// whose value is not 100 decides; none means normal speed. Every state transition starts at normal speed.
class TimeScaleManager : public Singleton<TimeScaleManager> {
public:
    enum class TimeScaleType : std::int32_t { GamePause = 0, TurnBasedSpeedup = 1, Common = 2, Count = 3 };

    /// The one manager; made on first use, when it starts listening for transitions.
    static TimeScaleManager& Ins() { return Instance(); }

    ~TimeScaleManager();
    TimeScaleManager(const TimeScaleManager&) = delete;
    TimeScaleManager& operator=(const TimeScaleManager&) = delete;

    /// Stores the percentage for the reason and applies the result.
    void SetTimeScale(TimeScaleType type, int value);
    void RefreshTimeScale();
    /// Forgets every reason and applies normal speed.
    void OnStateChangeStart(const EventManager::EventArgs* args);

    /// Registers for the start of transitions; the bus forgets listeners after each update check, so that calls
    /// this again.
    void ListenForTransitions();

private:
    friend class Singleton<TimeScaleManager>;

    TimeScaleManager();

    std::array<std::optional<int>, static_cast<std::size_t>(TimeScaleType::Count)> mTimeScaleDic{};
};
