/*
 * Holds the one process-wide set of hooks through which bullets reach the running stage. The first
 * use fills it with defaults that ask the global stage manager, and every later question goes
 * through the installed set until SetHooks changes it.
 */
#include "emitter/bullet_stage.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "timeline/stage_drama.h"

namespace {

BulletStageHooks DefaultHooks()
{
    BulletStageHooks hooks;
    hooks.currentStage = []() -> StageBase* {
        // The manager is looked up again on each call, so one created or dropped after the hooks
        // were installed is noticed.
        const auto& manager = Global::GlobalStageManager();
        return manager ? manager->CurrentStage() : nullptr;
    };
    hooks.storyStage = []() -> StageBase* {
        const auto& manager = Global::GlobalStageManager();
        return manager ? manager->GetStageDrama() : nullptr;
    };
    hooks.pathFinder = []() -> PathFinder* {
        const auto& manager = Global::GlobalStageManager();
        return manager ? manager->MapPathFinder() : nullptr;
    };
    hooks.isRunning = [] {
        const auto& manager = Global::GlobalStageManager();
        return manager != nullptr && !manager->isDestroy();
    };
    return hooks;
}

BulletStageHooks& Installed()
{
    // Built on first use, so callers need no set-up step before asking.
    static BulletStageHooks hooks = DefaultHooks();
    return hooks;
}

template <typename F>
void Fill(F& slot, F& given, const F& fallback)
{
    // An empty hook takes the default, not the hook installed before it, so SetHooks({}) restores
    // all four.
    slot = given ? std::move(given) : fallback;
}

} // namespace

const BulletStageHooks& BulletStage::Hooks()
{
    return Installed();
}

void BulletStage::SetHooks(BulletStageHooks hooks)
{
    const BulletStageHooks defaults = DefaultHooks();
    BulletStageHooks& current = Installed();
    Fill(current.currentStage, hooks.currentStage, defaults.currentStage);
    Fill(current.storyStage, hooks.storyStage, defaults.storyStage);
    Fill(current.pathFinder, hooks.pathFinder, defaults.pathFinder);
    Fill(current.isRunning, hooks.isRunning, defaults.isRunning);
}
