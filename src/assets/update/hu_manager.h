#pragma once

#include "assets/update/hu_down_list.h"
#include "assets/update/hu_tool.h"
#include "assets/update/hu_un_zip_list.h"
#include "core/global/singleton.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Hearth::HotUpdate {

/// The steps of the update, in the order they run.
enum class HUState : std::int32_t { ClientRes = 0, GetUrl = 1, RequestList = 2, NewAppDown = 3, ResUpdate = 4 };

/// One step of the update, driven once a frame by `HUManager`.
class HUBaseState : public std::enable_shared_from_this<HUBaseState> {
public:
    virtual ~HUBaseState() = default;

    /// The step becomes the running one.
    virtual void Enter() {}

    /// Once a frame while it runs; true when the step is done.
    virtual bool Excute() { return true; }

    /// The step stops running (done, retry or the screen closed).
    virtual void Exit() {}
};

/// The hot update's driver: brings the update folder to the version the update server offers, in five steps run one
/// call a frame, and keeps what the steps share (recorded and target versions, server addresses, the download and
/// unzip lists, the paths). Every `Start` begins a fresh run from the first step; the work of an earlier run (its
/// downloads and worker actions) is cancelled. Main thread.
class HUManager : public Singleton<HUManager> {
public:
    enum class eClientUpdateType : std::int32_t { None = 0, Force = 1, Option = 2 };

    static constexpr std::string_view AllRemoveRes = "all_remove_res";
    static constexpr std::string_view AppVersion = "app_version";
    static constexpr std::string_view ResVersion = "res_version";

    ~HUManager();

    /// Start-up set-up: the build's versions and switches, the version record, and the update screen's messages.
    void Init();
    /// Starts (or restarts) the update from the first step.
    void Start();
    /// Runs the running step once; true when no step is left (also before any `Start` and after `OnDestory`).
    bool UpdateStateMachine();
    /// Asks for an update check; false while the update already runs. With `isForeground` the game moves to the
    /// update state.
    bool CheckAndStart(bool isForeground);
    /// Ends the running step and starts again.
    void TryAgain();
    /// Ends the running step and the run, and stops the worker thread.
    void OnDestory();
    /// Writes the recorded versions to the record file.
    void SaveRecordText();
    /// Builds the five steps and enters the one of the current id.
    void InitStateMachine();
    /// Deletes the update folder, the zip cache, the record file and the update log. The values in memory stay.
    void ClearHotUpdateResources();

    std::filesystem::path ZipFilePath() const;
    std::filesystem::path UnzipSuccessNameFilePath() const;
    std::filesystem::path RecordFilePath() const;
    std::filesystem::path UnZipRootPath() const;
    std::filesystem::path LogFilePath() const;

    /// The running step, or null.
    HUBaseState* CurrentStep() const { return m_curStatusMechine.get(); }

    /// Notes that this process downloaded the package at `path` for the target version `forVersion`.
    void NoteDownloaded(const std::filesystem::path& path, std::int32_t forVersion);
    /// Whether this process downloaded the package at `path` for the target version `forVersion`: the one sign, for a
    /// package the update list gives no digest, that the file in the zip cache is this list's.
    bool DownloadedFor(const std::filesystem::path& path, std::int32_t forVersion) const;

    /// Set when the current run is ended; the steps hand it to their downloads and worker actions.
    const CancelFlag& RunCancel() const { return mRunCancel; }

    std::filesystem::path WebBasePath;
    std::filesystem::path ExternalFilePath;
    std::int32_t allRemoveRes = 0;
    std::int32_t appVersion = 0;
    std::int32_t resVersion = 0;
    std::string res_url;
    std::string cdn_url;
    std::string client_pakeage_url;
    std::int32_t version = 0;
    std::int64_t size = 0;
    std::int32_t file_count = 0;
    /// Not used by this game; always false.
    bool isChild = false;
    /// The update's debug switch, the one `HUTool` reads (also on the worker thread).
    static inline std::atomic<bool>& isLog = HUTool::isLog;
    /// Not used by this game; always false.
    bool isHasBundle = false;
    bool isHotUpdateFinish = false;
    /// 2 when the check was asked for in a game state, 1 otherwise.
    std::int32_t connectType = 0;
    std::shared_ptr<DownJobs> downOneList = std::make_shared<DownJobs>();
    std::shared_ptr<UnZipJobs> unOneZipList = std::make_shared<UnZipJobs>();
    eClientUpdateType update_type = eClientUpdateType::None;

private:
    friend class Singleton<HUManager>;
    HUManager() = default;

    void EndRun();

    std::map<HUState, std::shared_ptr<HUBaseState>> m_statusMechine;
    std::shared_ptr<HUBaseState> m_curStatusMechine;
    HUState m_curStatus = HUState::ClientRes;
    CancelFlag mRunCancel = std::make_shared<std::atomic<bool>>(false);
    /// Save path of each package downloaded by this process, with the target version it was downloaded for.
    std::map<std::filesystem::path, std::int32_t> mDownloadedFor;
};

} // namespace Hearth::HotUpdate
