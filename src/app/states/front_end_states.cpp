#include "app/states/front_end_states.h"

#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/update/hu_manager.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_transform.h"
#include "engine/scene/node.h"
#include "net/funnel/morvel_log_record.h"
#include "presentation/camera/camera_manager.h"
#include "ui/guide/guide_manager.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

namespace Hearth {
namespace {

using Type = StateTransform::TransformType;

} // namespace

void SceneOnlyState::DoLevelAfter()
{
    StateTransform::Instance().NotifyLoadOver();
}

bool LogoState::DoStart(StateDefine)
{
    StateTransform::Instance().TransformState(StateDefine::STATE_CHECK, Type::Nothing, true, nullptr);
    return true;
}

void CheckState::DoLevelAfter()
{
    // The screen's set-up starts the update.
    UIManager::Instance().CreateAndShowUI(eUIType::ResourceUpdate);
    StateTransform::Instance().NotifyLoadOver();
}

bool CheckState::DoStart(StateDefine)
{
    do_one_action = false;
    MorvelLogRecord::SetMorvelLogRecord(MorvelLogRecord::LogRecordStepType::CheckState);
    // Offline, the after-update action runs at once and the hot update never does.
    if (SettingManager::Instance().Local()) {
        do_one_action = true;
        DoOneAction();
    }
    return true;
}

void CheckState::DoUpdate(std::int32_t)
{
    const bool updateDone = HotUpdate::HUManager::Instance().UpdateStateMachine();
    if (updateDone && !do_one_action) {
        do_one_action = true;
        DoOneAction();
    }
}

void CheckState::DoOneAction()
{
    Global::LoadData();
    if (SettingManager::Instance().isGMFloat()) {
        UIManager::Instance().CreateAndShowUI(eUIType::UI_GameConsole);
    }
    // CHECK and LOGIN share their scene, so this does not reload it.
    StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN, Type::Nothing, false, nullptr);
}

void LoginState::DoLevelBefore(StateDefine, const Engine::Value*)
{
    GuideManager::Instance().ClearData();
}

bool LoginState::DoStart(StateDefine)
{
    MorvelLogRecord::SetMorvelLogRecord(MorvelLogRecord::LogRecordStepType::LoginState);
    UIManager::Instance().CreateAndShowUI(eUIType::Login);
    UIUtility::SetClickEffectPanel(true);
    return true;
}

bool DebugConfigState::DoStart(StateDefine)
{
    UIManager::Instance().CreateAndShowUI(eUIType::UIDebugConfig);
    return true;
}

void WorldState::DoLevelBefore(StateDefine, const Engine::Value*)
{
    if (auto camera = CameraManager::Instance().MainCamera()) {
        Engine::Node& node = camera->GetNode();
        node.SetPosition({0.0f, 0.0f, 0.0f});
        node.SetRotation(Engine::EulerToQuaternion({0.0f, 0.0f, 0.0f}));
    }
}

void WorldState::DoLevelAfter()
{
    MorvelLogRecord::SetMorvelLogRecord(MorvelLogRecord::LogRecordStepType::WorldState);
    UIManager::Instance().CreateAndShowUI(eUIType::Main);
    // A jump kept during the stage (or before the login) opens now that the town is there. The jump handler lives
    // in the script module; with none loaded there is none kept.
    if (HotfixMgr::Instance().IsLoaded()) {
        CodeJump::Instance().OpenPreJumpCodeData();
    }
    StateTransform::Instance().NotifyLoadOver();
}

bool WorldState::DoStart(StateDefine)
{
    UIUtility::SetClickEffectPanel(true);
    return true;
}

} // namespace Hearth
