#include "assets/update/hu_manager.h"

#include "assets/asset_path_define.h"
#include "assets/update/app_info.h"
#include "assets/update/hu_states.h"
#include "assets/update/hu_thread_manager.h"
#include "assets/update/hu_tool.h"
#include "assets/update/hu_ui_message.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"

#include <string>
#include <system_error>

namespace Hearth::HotUpdate {
namespace {

void RemoveAll(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace

HUManager::~HUManager()
{
    mRunCancel->store(true);
}

void HUManager::Init()
{
    const SettingManager& settings = SettingManager::Instance();
    // The settings layer cannot reach the record, so the driver hands the build's versions over itself.
    AppInfo::Setup(settings.GameVersion(), settings.ResVersion(), settings.AllRemoveRes(), settings.GameChannel());
    BaseSetup::Setup();
    AppInfo::Init();
    HUUIMessage::Instance().Setup();
}

void HUManager::Start()
{
    EndRun();
    WebBasePath = AssetPathDefine::webBasePath();
    ExternalFilePath = AssetPathDefine::externalFilePath();
    m_curStatus = HUState::ClientRes;

    const std::string rule(73, '=');
    HUTool::Log("\n\n" + rule);
    HUTool::Log(rule);
    HUTool::Log("path {0}", WebBasePath.string());
    HUTool::Log("游戏进入更新状态  时间 {0}", HUTool::NowText());
    HUTool::Log("包体 GameVersion {0} ResVersion {1} AllRemoveRes {2} DebugMode {3} UpdateMode {4} Encrypt {5}",
                AppInfo::game_version(), AppInfo::res_version(), AppInfo::all_remove_res(), false,
                GameSetting::hotUpdateMode, GameSetting::encrypt);

    HUThreadManager::Instance().Start();

    allRemoveRes = AppInfo::allRemoveRes();
    appVersion = AppInfo::appVersion();
    resVersion = AppInfo::resVersion();
    version = resVersion;
    size = 0;
    HUTool::Log("===========读取记录 allRemoveRes {0} appVersion {1} resVersion {2}", allRemoveRes, appVersion,
                resVersion);
    InitStateMachine();
}

void HUManager::EndRun()
{
    // Downloads and worker actions of the run that ends hold this flag and stop at their next look.
    mRunCancel->store(true);
    mRunCancel = std::make_shared<std::atomic<bool>>(false);
}

void HUManager::InitStateMachine()
{
    m_statusMechine.clear();
    m_statusMechine[HUState::ClientRes] = std::make_shared<HUClientResState>(*this);
    m_statusMechine[HUState::GetUrl] = std::make_shared<HUGetUrlState>(*this);
    m_statusMechine[HUState::RequestList] = std::make_shared<HURequestListState>(*this);
    m_statusMechine[HUState::NewAppDown] = std::make_shared<HUNewAppDownState>(*this);
    m_statusMechine[HUState::ResUpdate] = std::make_shared<HUResUpdateState>(*this);
    m_curStatusMechine = m_statusMechine[m_curStatus];
    if (m_curStatusMechine) {
        m_curStatusMechine->Enter();
    }
}

bool HUManager::UpdateStateMachine()
{
    if (!m_curStatusMechine) {
        isHotUpdateFinish = true;
        return true;
    }
    // The step may start a new run from inside its call; it stays alive until the call returns.
    const std::shared_ptr<HUBaseState> running = m_curStatusMechine;
    if (!running->Excute()) {
        return false;
    }
    if (running != m_curStatusMechine) {
        return false;
    }
    running->Exit();
    m_curStatus = static_cast<HUState>(static_cast<std::int32_t>(m_curStatus) + 1);
    const auto next = m_statusMechine.find(m_curStatus);
    m_curStatusMechine = next != m_statusMechine.end() ? next->second : nullptr;
    if (m_curStatusMechine) {
        m_curStatusMechine->Enter();
        return false;
    }
    isHotUpdateFinish = true;
    return true;
}

bool HUManager::CheckAndStart(bool isForeground)
{
    StateManager& states = StateManager::Instance();
    if (states.GetCurrentState() == StateDefine::STATE_CHECK) {
        return false;
    }
    connectType = StateManager::IsGameState() ? 2 : 1;
    if (isForeground) {
        StateTransform::Instance().TransformState(StateDefine::STATE_CHECK, StateTransform::TransformType::Nothing,
                                                  true, nullptr);
    }
    return true;
}

void HUManager::TryAgain()
{
    if (m_curStatusMechine) {
        m_curStatusMechine->Exit();
    }
    Start();
}

void HUManager::OnDestory()
{
    if (m_curStatusMechine) {
        m_curStatusMechine->Exit();
    }
    m_curStatusMechine.reset();
    EndRun();
    HUThreadManager::Instance().Destory();
}

void HUManager::NoteDownloaded(const std::filesystem::path& path, std::int32_t forVersion)
{
    mDownloadedFor[path] = forVersion;
}

bool HUManager::DownloadedFor(const std::filesystem::path& path, std::int32_t forVersion) const
{
    const auto found = mDownloadedFor.find(path);
    return found != mDownloadedFor.end() && found->second == forVersion;
}

void HUManager::SaveRecordText()
{
    AppInfo::SaveAll(appVersion, resVersion, allRemoveRes);
    HUTool::Log("===========保存记录 allRemoveRes {0} appVersion {1} resVersion {2}", allRemoveRes, appVersion,
                resVersion);
}

void HUManager::ClearHotUpdateResources()
{
    RemoveAll(AssetPathDefine::externalFilePath());
    RemoveAll(AssetPathDefine::webBasePath() / "zip_cache");
    std::error_code ignored;
    std::filesystem::remove(AssetPathDefine::webBasePath() / "record.txt", ignored);
    std::filesystem::remove(AssetPathDefine::webBasePath() / "update_log.txt", ignored);
}

std::filesystem::path HUManager::ZipFilePath() const
{
    return WebBasePath / "zip_cache";
}

std::filesystem::path HUManager::UnzipSuccessNameFilePath() const
{
    return WebBasePath / "zip_cache" / std::to_string(version) / "unzip_success_name.txt";
}

std::filesystem::path HUManager::RecordFilePath() const
{
    return WebBasePath / "record.txt";
}

std::filesystem::path HUManager::UnZipRootPath() const
{
    return ExternalFilePath.string() + "/Notice/" + std::to_string(version);
}

std::filesystem::path HUManager::LogFilePath() const
{
    return WebBasePath / "update_log.txt";
}

} // namespace Hearth::HotUpdate
