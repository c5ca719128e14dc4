/*
 * Keeps one optional percentage per reason and pushes a single resulting scale to the engine
 * clock. Each accepted change and each transition start recomputes it from the whole table.
 */
#include "core/time/time_scale_manager.h"

#include "engine/base/clock.h"

namespace {

constexpr int kNormalPercent = 100;

} // namespace

TimeScaleManager::TimeScaleManager()
{
    ListenForTransitions();
}

TimeScaleManager::~TimeScaleManager()
{
    EventManager::Instance().RemoveEventListener(
        EventDefine::StateChangeStart, EventManager::EventDelegate::Bind(this, &TimeScaleManager::OnStateChangeStart));
}

void TimeScaleManager::ListenForTransitions()
{
    EventManager::Instance().AddEventListener(
        EventDefine::StateChangeStart, EventManager::EventDelegate::Bind(this, &TimeScaleManager::OnStateChangeStart));
}

void TimeScaleManager::SetTimeScale(TimeScaleType type, int value)
{
    const auto index = static_cast<std::size_t>(type);
    // Rejects `Count` and also negative values, which the unsigned cast turns into huge indices.
    if (index >= mTimeScaleDic.size()) {
        return;
    }
    mTimeScaleDic[index] = value;
    RefreshTimeScale();
}

void TimeScaleManager::RefreshTimeScale()
{
    float scale = 1.0f;
    for (const auto& value : mTimeScaleDic) {
        // An unset reason and one at 100 both let the next decide: pause 100, speed-up 200 and
        // common 50 give 2.0.
        if (value && *value != kNormalPercent) {
            scale = static_cast<float>(*value) / 100.0f;
            break;
        }
    }
    Engine::Clock::Main().SetTimeScale(scale);
}

void TimeScaleManager::OnStateChangeStart(const EventManager::EventArgs*)
{
    mTimeScaleDic.fill(std::nullopt);
    RefreshTimeScale();
}
