#include "core/state/fade_screen.h"

#include "engine/base/clock.h"

namespace Hearth {
namespace {

std::unique_ptr<FadeScreen>& Slot()
{
    static std::unique_ptr<FadeScreen> slot;
    return slot;
}

} // namespace

FadeScreen& FadeScreen::Current()
{
    auto& slot = Slot();
    if (slot == nullptr) {
        slot = std::make_unique<TimedFadeScreen>();
    }
    return *slot;
}

void FadeScreen::Install(std::unique_ptr<FadeScreen> screen)
{
    Slot() = std::move(screen);
}

void TimedFadeScreen::Fade(const FadeRequest& request)
{
    mPlaying = true;
    mEndTime = Engine::Clock::Main().UnscaledTime() + request.duration;
}

bool TimedFadeScreen::IsFadeInOutPlaying() const
{
    // Summed frame times drift by rounding; a fade is not held a frame longer for that.
    constexpr double kTolerance = 1e-6;
    return mPlaying && Engine::Clock::Main().UnscaledTime() + kTolerance < mEndTime;
}

void TimedFadeScreen::CleanFadeInOut()
{
    mPlaying = false;
}

} // namespace Hearth
