#include "core/global/global.h"

#include "actor/action/action_manager.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_manager.h"
#include "assets/file_path.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/debug.h"
#include "core/event/event_manager.h"
#include "core/language/language_manager.h"
#include "core/time/time_scale_manager.h"
#include "data/tables/csv_manager.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/platform/device.h"
#include "engine/scene/screen.h"
#include "net/msg_handler.h"
#include "presentation/render/projector_shadow.h"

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

int Global::LayoutHeightFor(int width, int height)
{
    constexpr float kWide = 0.5625f;
    constexpr float kNarrow = 0.75f;
    if (width <= 0 || height <= 0) {
        // No screen yet (before start-up has measured it): the reference layout.
        return 750;
    }
    const float ratio = std::clamp(static_cast<float>(height) / static_cast<float>(width), kWide, kNarrow);
    return static_cast<int>((ratio - kWide) * 200.0f / (kNarrow - kWide)) + 750;
}

Engine::RoutineId Global::StartRoutine(Engine::Routine routine, std::string_view name)
{
    auto script = sMainScript;
    if (!script) {
        return 0;
    }
    return script->StartRoutine(std::move(routine), name);
}

Engine::RoutineId Global::StartDelayRoutine(float seconds, std::function<void()> after)
{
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
    if (sStageManager != nullptr) {
        // The state may have cleaned it already; a second clean finds nothing left to release.
        if (!sStageManager->isDestroy()) {
            sStageManager->CleanData();
        }
        sStageManager = nullptr;
    }
    if (auto script = sMainScript) {
        script->StopAllRoutines();
    }
}

void Global::LoadData()
{
    Hearth::AssetManager::FilePath::Clear();
    FlyEmitterManager::Instance().ClearData();
    AIBehaviourTreeMgr::Instance().ClearAIData();
    ScriptEventMgr::Instance().ClearData();
    ActionManager::Instance().CleanData();
    EventManager::Instance().CleanData();
    // Without it a pause or double speed would outlive the next stage: transitions reset the time scale.
    TimeScaleManager::Ins().ListenForTransitions();
    // Only a shadow that exists has a light camera and texture to free.
    if (ProjectorShadow::HasInstance()) {
        ProjectorShadow::Instance().DoDispose();
    }
    CSVManager::Instance().UnLoadALl();
    try {
        Hearth::AssetManager::AssetBundleManager::Instance().CleanCacheBeforeResUpdate();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("===bundle log:CleanCacheBeforeResUpdate() ERROR ") + error.what());
    }
    MsgHandler::Instance().Init();
    Hearth::AssetManager::AssetManager::Instance().Init();
    LanguageManager::Instance().Init();
    HotfixMgr::Instance().Init();
    HotfixMgr::Instance().CallStart();
}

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
