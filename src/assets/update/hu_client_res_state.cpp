/*
 * Brings the packaged data into the writable folder as a small state machine: wipe if the build
 * asks for it, check the versions, unpack, record the result. Excute is called repeatedly and runs
 * Step until a state has to wait. The unpacking job reports back by writing the atomic state,
 * which a later Step picks up. Progress goes out through the outState callback.
 */
#include "assets/asset_path_define.h"
#include "assets/update/app_info.h"
#include "assets/update/hu_states.h"
#include "assets/update/hu_thread_manager.h"
#include "assets/update/hu_tool.h"
#include "core/settings/setting_manager.h"
#include "engine/base/files.h"

#include <system_error>

namespace Hearth::HotUpdate {
namespace {

void Signal(HUClientResState::OutState event)
{
    if (HUClientResState::outState) {
        HUClientResState::outState(event);
    }
}

/// Every version's record of unpacked packages: after a wipe none of them holds any longer.
void RemoveUnzipRecords(const std::filesystem::path& zipCache)
{
    for (const std::filesystem::path& folder : Engine::Files::List(zipCache)) {
        std::error_code ignored;
        std::filesystem::remove(folder / "unzip_success_name.txt", ignored);
    }
}

} // namespace

void HUClientResState::Enter()
{
    HUTool::Log("-----------步骤1 ：持久化目录处理");
    state = State::RemoveClientRes;
    cancel = huMar.RunCancel();
    Signal(OutState::Enter);
    dataZipPath = GameSetting::hotUpdateMode ? AssetPathDefine::huPackedDataPath() : AssetPathDefine::packedDataPath();
}

// Step returns true when the next state can run at once and false when it must wait for a later
// call. Excute returns true only when the whole step is finished.
bool HUClientResState::Excute()
{
    // Sub-states that need no waiting follow each other within one call.
    while (Step()) {
        if (state == State::Finish) {
            Signal(OutState::Finish);
            return true;
        }
    }
    return false;
}

bool HUClientResState::Step()
{
    switch (state.load()) {
    case State::RemoveClientRes:
        // The wipe runs once for each raised counter: with 1 recorded and 2 in the build, it runs
        // and records 2, so the next start goes on to Check.
        if (huMar.allRemoveRes < AppInfo::all_remove_res()) {
            std::error_code ignored;
            std::filesystem::remove_all(huMar.ExternalFilePath, ignored);
            RemoveUnzipRecords(huMar.ZipFilePath());
            HUTool::Log("删除持久化目录");
            huMar.allRemoveRes = AppInfo::all_remove_res();
            // The emptied folder holds no version: an unpack cut short must be repeated by the next start.
            huMar.appVersion = 0;
            huMar.resVersion = 0;
            huMar.SaveRecordText();
            // Skips Check, since the emptied folder needs the packaged data whatever the versions
            // say.
            state = State::HandlRes;
        } else {
            state = State::Check;
        }
        return true;
    case State::Check:
        // Nothing is unpacked when this application version was already recorded, or when the
        // folder holds newer resources than the package. With packaged 10 and recorded 12 the
        // folder is kept; with 12 and 12 a new application version unpacks again.
        if (huMar.appVersion == AppInfo::game_version() || AppInfo::res_version() < huMar.resVersion) {
            state = State::Finish;
        } else {
            state = State::HandlRes;
        }
        return true;
    case State::HandlRes: {
        HUTool::Log("解压Data.zip");
        Signal(OutState::UnZipDataBegin);
        // Must be set before Unzip queues the job, which moves the state on itself. Set
        // afterwards, None could overwrite the job's state and leave Step waiting for good.
        state = State::None;
        accError = 0;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(dataZipPath, ignored)) {
            state = State::NoDataZip;
            return true;
        }
        oneZip = std::make_shared<HUUnOneZip>(dataZipPath, huMar.ExternalFilePath, 0);
        Unzip();
        return false;
    }
    case State::HanelResing:
        Signal(OutState::UnZipDataIng);
        return false;
    case State::HandleFinish:
        Signal(OutState::UnZipDataFinish);
        if (oneZip->GetState() != HUUnOneZip::State::Success) {
            // Logged each frame while the prompt waits for the retry: the update log only, not the console.
            HUTool::Log("解压Data.zip失败");
            Signal(OutState::UnZipDataFail);
            // The state stays HandleFinish, so the finish and fail signals repeat on each call
            // until the state is changed from outside Step.
            return false;
        }
        // Versions are recorded only after a successful unpack; an interrupted one leaves the old
        // record, and the next start compares against that.
        RecordPackagedVersions();
        state = State::Finish;
        return true;
    case State::NoDataZip:
        RecordPackagedVersions();
        state = State::Finish;
        HUTool::Log("没有Data.zip，无需解压");
        return true;
    case State::Finish:
        return true;
    case State::None:
        return false;
    }
    return false;
}

void HUClientResState::Unzip()
{
    // The queued work holds a shared pointer, so this object outlives its job.
    auto self = std::static_pointer_cast<HUClientResState>(shared_from_this());
    HUThreadManager::AddEvent([self] {
        // A cancelled job leaves the state alone, so no further sub-state follows from it.
        if (self->cancel->load()) {
            return;
        }
        self->state = State::HanelResing;
        self->oneZip->BeginUnOneZip(
            [self] {
                // The count is compared before it grows, so a first failure is retried even with a
                // limit of 0. When the retries are used up, HandleFinish is set as well, and Step
                // tells failure from success by oneZip's state.
                if (self->oneZip->GetState() != HUUnOneZip::State::Success && self->accError <= UN_ZIP_RETRY) {
                    self->accError += 1;
                    self->Unzip();
                } else {
                    self->state = State::HandleFinish;
                }
            },
            self->cancel.get());
    });
}

void HUClientResState::RecordPackagedVersions()
{
    huMar.appVersion = AppInfo::game_version();
    huMar.resVersion = AppInfo::res_version();
    huMar.SaveRecordText();
}

} // namespace Hearth::HotUpdate
