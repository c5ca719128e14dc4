#include "app/core_wiring.h"

#include "actor/action/action_manager.h"
#include "app/states/front_end_states.h"
#include "app/states/stage_state.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_manager.h"
#include "assets/file_path.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/debug.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/language/language_manager.h"
#include "core/state/state_manager.h"
#include "core/time/time_scale_manager.h"
#include "data/tables/csv_manager.h"
#include "emitter/fly_emitter_manager.h"
#include "net/msg_handler.h"
#include "presentation/render/projector_shadow.h"

#include <exception>
#include <memory>
#include <string>

namespace Skyvault {
namespace {

template <typename State>
std::shared_ptr<Hearth::IState> Make()
{
    return std::make_shared<State>();
}

void RegisterGameStates()
{
    using Hearth::StateDefine;
    using Hearth::StateManager;
    StateManager::SetStateMaker(StateDefine::STATE_LOGO, &Make<Hearth::LogoState>);
    StateManager::SetStateMaker(StateDefine::STATE_DEBUG_CONFIG, &Make<Hearth::DebugConfigState>);
    StateManager::SetStateMaker(StateDefine::STATE_CHECK, &Make<Hearth::CheckState>);
    StateManager::SetStateMaker(StateDefine::STATE_LOGIN, &Make<Hearth::LoginState>);
    StateManager::SetStateMaker(StateDefine::STATE_SELECT_ROLE, &Make<Hearth::SelectRoleState>);
    StateManager::SetStateMaker(StateDefine::STATE_CREATE_ROLE, &Make<Hearth::CreateRoleState>);
    StateManager::SetStateMaker(StateDefine::STATE_STAGE, &Make<Hearth::StageState>);
    StateManager::SetStateMaker(StateDefine::STATE_WORLD, &Make<Hearth::WorldState>);
}

/// The reload at the end of the update check: the caches of definitions, the bus and the tables go, and the message
/// handler, the assets, the language and the hot-fix module set up again from what the check brought.
void ReloadGameData()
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

void CleanStage(StageManager& stageManager)
{
    // The state may have cleaned it already; a second clean finds nothing left to release.
    if (!stageManager.isDestroy()) {
        stageManager.CleanData();
    }
}

} // namespace

void RegisterCoreWiring()
{
    RegisterGameStates();
    Global::SetDataReload(&ReloadGameData);
    Global::SetBattleCleanup(&CleanStage);
}

} // namespace Skyvault
