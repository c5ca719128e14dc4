/*
 * Holds application-wide state and starts or stops routines on the main script, doing nothing when
 * there is none.
 */
#include "core/global/global.h"

#include "core/debug.h"
#include "engine/platform/device.h"
#include "engine/scene/screen.h"

#include <algorithm>

namespace {

Engine::Routine DelayRoutine(float seconds, std::function<void()> after)
{
    co_await Engine::WaitSeconds{seconds};
    if (after) {
        after();
    }
}

} // namespace

void Global::Init()
{
    sDeviceId = Engine::Device::Main().UniqueId();
    sScreenWidth = Engine::Screen::Width();
    sScreenHeight = Engine::Screen::Height();
    Debug::Log("屏幕宽高({}x{}) 设备={}", sScreenWidth, sScreenHeight, sDeviceId);
}

// Maps the height-to-width ratio linearly to a height from 750 to 950. 1920x1080 gives 0.5625 and
// 750, 1024x768 gives 0.75 and 950, and 1500x1000 gives about 0.667 and 861; ratios outside the
// range are clamped.
int Global::LayoutHeightFor(int width, int height)
{
    constexpr float kWide = 0.5625f;
    constexpr float kNarrow = 0.75f;
    if (width <= 0 && height <= 0) {
        // No screen yet (before start-up has measured it): 0 / 0 has no ratio, so the reference layout.
        return 750;
    }
    const float ratio = std::clamp(static_cast<float>(height) / static_cast<float>(width), kWide, kNarrow);
    return static_cast<int>((ratio - kWide) * 200.0f / (kNarrow - kWide)) + 750;
}

Engine::RoutineId Global::StartRoutine(Engine::Routine routine, std::string_view name)
{
    auto script = sMainScript;
    if (!script) {
        // 0 tells the caller that nothing was started; the routine is dropped.
        return 0;
    }
    return script->StartRoutine(std::move(routine), name);
}

Engine::RoutineId Global::StartDelayRoutine(float seconds, std::function<void()> after)
{
    // Without a main script `after` never runs, and stopping all routines cancels it too.
    return StartRoutine(DelayRoutine(seconds, std::move(after)));
}

void Global::StopRoutine(std::string_view name)
{
    if (auto script = sMainScript) {
        script->StopRoutine(name);
    }
}

bool Global::StopRoutine(Engine::RoutineId id)
{
    auto script = sMainScript;
    if (!script) {
        return false;
    }
    script->StopRoutine(id);
    return true;
}

void Global::CleanBattleInstance()
{
    if (const auto stageManager = sStageManager) {
        if (sBattleCleanup != nullptr) {
            // The cleanup runs while sStageManager is still set, so code it calls can reach the
            // manager there.
            sBattleCleanup(*stageManager);
        }
        sStageManager = nullptr;
    }
    if (auto script = sMainScript) {
        // Happens even without a stage manager and ends every routine of the main script, not just
        // those of the battle.
        script->StopAllRoutines();
    }
}

void Global::LoadData()
{
    if (!sDataReload) {
        Debug::LogError("Global::LoadData: the application installed no data reload");
        return;
    }
    sDataReload();
}

// The installed sBattleCleanup and sDataReload stay in place, and running routines are not stopped
// here.
void Global::Reset()
{
    sMainScript = {};
    sMainCamera = {};
    sStageManager = nullptr;
    sDeviceId.clear();
    sScreenWidth = 0;
    sScreenHeight = 0;
    sIsShowRealTimeComment = false;
    sSetting = 0;
}
