#include "app/states/stage_state.h"

#include "actor/action/action_manager.h"
#include "battle/battle_timer.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "emitter/fly_emitter_manager.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/render/projector_shadow.h"
#include "presentation/render/quality_settings_manager.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

namespace Hearth {

namespace {

constexpr float kSoundFade = 0.5f;

} // namespace

void StageState::DoLevelBefore(StateDefine, const Engine::Value*)
{
    mStageManager = std::make_shared<StageManager>(sStaticStageData);
    Global::SetBattleInstance(mStageManager);
    ActionManager::Instance().CleanData();
}

void StageState::DoLevelAfter()
{
    if (mStageManager) {
        mStageManager->StartLoad();
    }
    SimpleCamera::SetIsFollow(true);
}

void StageState::DoUpdateLoad()
{
    if (mStageManager) {
        mStageManager->UpdateLoad();
    }
}

bool StageState::DoStart(StateDefine)
{
    FlyEmitterManager::Instance().Init();
    ProjectorShadow::Instance().Init();
    ProjectorShadow::Instance().InitShadowPlane();
    if (mStageManager) {
        if (StageDrama* story = mStageManager->GetStageDrama()) {
            story->SetIsBattleStart(true);
        }
        mStageManager->StartBattle();
    }
    const auto quitScreen = eUIType::UI_BattleQuit;
    if (const UIHandler::Ptr screen = UIManager::Instance().GetUI(quitScreen)) {
        screen->Show();
    } else {
        UIManager::Instance().CreateAndShowUI(quitScreen);
    }
    UIUtility::SetClickEffectPanel(false);
    return true;
}

void StageState::DoUpdate(std::int32_t)
{
    if (mStageManager) {
        mStageManager->DoUpdateBeforeFrameSync();
        mStageManager->NotifyLocalBattleStateUpdate();
    }
}

bool StageState::DoExit(StateDefine nextType)
{
    if (mStageManager) {
        mStageManager->CleanData();
        mStageManager = nullptr;
    }
    SoundManager::Instance().StopAllSound(kSoundFade);
    Global::CleanBattleInstance();
    if (nextType != StateDefine::STATE_STAGE) {
        sStaticStageData = nullptr;
    }
    BattleTimer::Instance().Reset();
    FlyEmitterManager::Instance().DoDestroy();
    QualitySettingsManager::Instance().CleanData();
    AIBehaviourTreeMgr::Instance().ClearAIData();
    ScriptEventMgr::Instance().ClearData();
    ActionManager::Instance().CleanData();
    CameraManager::Instance().Clear();
    BloodValueUIManager::Instance().Clear();
    TimeLineManager::Instance().Destroy();
    ProjectorShadow::Instance().DoDispose();
    return true;
}

} // namespace Hearth
