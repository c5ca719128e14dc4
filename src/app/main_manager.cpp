#include "app/main_manager.h"

#include "assets/asset_manager.h"
#include "assets/encrypt_tool.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/update/hu_manager.h"
#include "core/debug.h"
#include "core/global/game_system_manager.h"
#include "core/global/global.h"
#include "core/global/input_manager.h"
#include "core/global/velt_define.h"
#include "core/language/language_manager.h"
#include "core/preferences/data_manager.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "data/tables/csv_manager.h"
#include "engine/base/clock.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "net/funnel/morvel_log_record.h"
#include "net/msg_handler.h"
#include "net/sdk/sdk_manager.h"
#include "net/service.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/render/quality_settings_manager.h"
#include "screens/debug/debug_overlays.h"
#include "timeline/timeline_manager.h"
#include "ui/guide/guide_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_transition_fade.h"

#include <memory>

namespace {

constexpr int kFailedStartExitCode = 1;

Engine::Clock& GameClock()
{
    return Engine::World::Instance().GetClock();
}

} // namespace

std::int64_t MainManager::GameTimeMilliseconds()
{
    return static_cast<std::int64_t>(static_cast<float>(GameClock().Time()) * 1000.0f);
}

bool MainManager::Start()
{
    Debug::Log("============================== MainManager::Start ==============================");
    if (!SettingManager::Instance().Init()) {
        return false;
    }
    InstallDebugOverlays();
    UserPlayer::SetOfflineMode(SettingManager::Instance().Local());
    last_frame_time = GameTimeMilliseconds();
    if (const auto& key = SettingManager::Instance().DataKey()) {
        Hearth::EncryptTool::SetKey(*key);
    }
    Hearth::HotUpdate::HUManager::Instance().Init();
    Global::Init();
    MsgHandler::Instance().Init();
    VeltDefine::Instance().Init();
    Hearth::StateManager::Instance().Init();
    Hearth::AssetManager::AssetManager::Instance().Init();
    UIManager::Instance().Init();
    Hearth::FadeScreen::Install(std::make_unique<UIFadeScreen>());
    HotfixMgr::Instance().SetPublicKey(SettingManager::Instance().HotfixPublicKey());
    HotfixMgr::Instance().Init();
    HotfixMgr::Instance().CallStart();
    DataManager::Instance().Init();
    SoundManager::Instance().Init();
    LanguageManager::Instance().Init();
    QualitySettingsManager::Instance().Init();
    TableManager::Instance().Init();
    GameSystemManager::Instance().Init();
    Engine::Device::Main().SetSleepTimeout(Engine::Device::kNeverSleep);
    // The debug server selection moves on to the logo itself once a server is chosen.
    Hearth::StateTransform::Instance().TransformState(sStartWithDebugConfig ? Hearth::StateDefine::STATE_DEBUG_CONFIG
                                                                            : Hearth::StateDefine::STATE_LOGO,
                                                      Hearth::StateTransform::TransformType::Nothing, true, nullptr);
    TimeLineManager::Instance().Init();
    // There is no editor to leave the SDK out in.
    if (SettingManager::Instance().IsUseSDKLogin()) {
        SDKManager::Instance().Init();
    }
    MorvelLogRecord::SetMorvelLogRecord(MorvelLogRecord::LogRecordStepType::StartGame);
    mHasStart = true;
    return true;
}

void MainManager::FailStart()
{
    mHasStart = false;
    sExitCode = kFailedStartExitCode;
    Engine::World::Instance().RequestQuit();
}

void MainManager::Update()
{
    const std::int64_t now = GameTimeMilliseconds();
    // Taken as 32 bits, as the states expect; the first frame measures from the start-up stamp.
    const auto elapsed = static_cast<std::int32_t>(now - last_frame_time);
    last_frame_time = now;
    sLastElapsed = elapsed;
    JTime::SetJTime(GameClock().DeltaTime());
    MsgHandler::Instance().DoProcess();
    Hearth::StateTransform::Instance().Update();
    Hearth::StateManager::Instance().Update(elapsed);
    UIManager::Instance().Update(JTime::deltaTime());
    GuideManager::Instance().Update(JTime::deltaTime(), elapsed);
    GameSystemManager::Instance().Update(JTime::deltaTime(), elapsed);
    InputManager::Instance().Update(JTime::deltaTime(), elapsed);
    if (const auto& player = UserPlayer::MyUserPlayer()) {
        player->EnergyUpdate();
    }
}

void MainManager::LateUpdate()
{
    Hearth::StateManager::Instance().LateUpdate();
    CameraManager::Instance().LateUpdate();
    UIManager::Instance().LateUpdate(JTime::deltaTime());
}

void MainManager::FixedUpdate()
{
    Hearth::StateManager::Instance().FixedUpdate();
}

void MainManager::OnGUI()
{
    Hearth::StateManager::Instance().OnGUI();
}

void MainManager::OnPause(bool paused)
{
    Debug::Log("============= MainManager::OnPause ============={}", paused ? "True" : "False");
    if (!paused) {
        MsgHandler::Instance().UpdateCurConnType();
    }
}

void MainManager::OnApplicationQuit()
{
    Debug::Log("============= MainManager::OnApplicationQuit =============");
    Hearth::StateManager::Instance().Clear();
    DataManager::Instance().OnApplicationQuit();
    CameraManager::Instance().Clear();
    Service::Instance().Close();
    Engine::World::Instance().RequestQuit();
}

void MainManager::OnDestroy()
{
    Debug::Log("============= MainManager::OnDestroy =============");
}

void MainManager::Reset()
{
    last_frame_time = 0;
    mHasStart = false;
    sExitCode = 0;
    sLastElapsed = 0;
    sStartWithDebugConfig = false;
}
