#include "assets/update/hu_states.h"
#include "assets/update/hu_tool.h"
#include "core/settings/setting_manager.h"

#include <system_error>

namespace Hearth::HotUpdate {
namespace {

void Signal(HUNewAppDownState::OutState event)
{
    if (HUNewAppDownState::outState) {
        HUNewAppDownState::outState(event);
    }
}

std::string NoticeUrl(const std::string& cdn)
{
    return cdn.ends_with('/') ? cdn + "notice.zip" : cdn + "/notice.zip";
}

/// Where the notice is unpacked before it takes its name: the notice folder's existence is what says the notice is
/// there, so a process that ended inside the unpack must not leave a part under that name.
std::filesystem::path UnpackingFolderFor(const std::filesystem::path& root)
{
    return root.parent_path() / ("." + root.filename().string() + ".unpacking");
}

} // namespace

void HUNewAppDownState::Enter()
{
    HUTool::Log("--------- 步骤4：新的App下载(版本公告)");
    state = State::CheckNewVersion;
    Signal(OutState::Enter);
}

bool HUNewAppDownState::Excute()
{
    if (!GameSetting::hotUpdateMode) {
        Signal(OutState::Finish);
        return true;
    }
    while (Step()) {
        if (state == State::Finish) {
            Signal(OutState::Finish);
            return true;
        }
    }
    return false;
}

bool HUNewAppDownState::Step()
{
    std::weak_ptr<HUNewAppDownState> weak = std::static_pointer_cast<HUNewAppDownState>(shared_from_this());
    switch (state.load()) {
    case State::CheckNewVersion:
        Signal(OutState::CheckVersion);
        state = huMar.update_type == HUManager::eClientUpdateType::None ? State::Finish : State::Download;
        return true;
    case State::Download: {
        Signal(OutState::BeginDownNotice);
        state = State::Downloading;
        std::error_code ignored;
        if (std::filesystem::is_directory(huMar.UnZipRootPath(), ignored)) {
            HUTool::Log("版本公告已经下载");
            state = State::ShowVersion;
            return true;
        }
        auto jobs = std::make_shared<DownJobs>();
        jobs->push_back(
            std::make_shared<HUDownOneFile>(NoticeUrl(huMar.cdn_url), huMar.ZipFilePath() / "notice.zip", 0, ""));
        downList = std::make_shared<HUDownList>(jobs, huMar.RunCancel());
        downList->BeginDownList([weak] {
            if (auto self = weak.lock()) {
                self->state = State::DownFinish;
            }
        });
        return state != State::Downloading;
    }
    case State::Downloading:
        Signal(OutState::Downloading);
        return false;
    case State::DownFinish:
        Signal(OutState::DownNoticeFinish);
        if (downList->GetState() != HUDownList::State::Success) {
            state = State::ShowVersion;
            Signal(downList->GetState() == HUDownList::State::IOError ? OutState::DownIOError : OutState::DownError);
            return false;
        }
        HUTool::Log("下载版本更新公告成功");
        state = State::UnZips;
        return true;
    case State::UnZips: {
        Signal(OutState::BeginUnZipNotice);
        state = State::UnZipsing;
        const std::filesystem::path unpacking = UnpackingFolderFor(huMar.UnZipRootPath());
        std::error_code ignored;
        std::filesystem::remove_all(unpacking, ignored);
        auto jobs = std::make_shared<UnZipJobs>();
        jobs->push_back(std::make_shared<HUUnOneZip>(huMar.ZipFilePath() / "notice.zip", unpacking, 0));
        unZipList = std::make_shared<HUUnZipList>(jobs, std::nullopt, huMar.RunCancel());
        unZipList->BeginUnZipList([weak] {
            if (auto self = weak.lock()) {
                self->state = State::UnZipsFinish;
            }
        });
        return false;
    }
    case State::UnZipsing:
        Signal(OutState::UnZipIng);
        return false;
    case State::UnZipsFinish: {
        Signal(OutState::UnZipNoticeFinish);
        const std::filesystem::path unpacking = UnpackingFolderFor(huMar.UnZipRootPath());
        std::error_code code;
        if (unZipList->GetState() == HUUnZipList::State::Success) {
            std::filesystem::rename(unpacking, huMar.UnZipRootPath(), code);
        }
        if (unZipList->GetState() != HUUnZipList::State::Success || code) {
            std::filesystem::remove_all(unpacking, code);
            state = State::None;
            Signal(OutState::UnZipError);
            HUTool::Log("解压版本更新公告出错");
            return false;
        }
        HUTool::Log("解压版本更新公告成功");
        state = State::ShowVersion;
        return true;
    }
    case State::ShowVersion:
        Signal(OutState::ShowVersion);
        return false;
    case State::Finish:
        return true;
    case State::None:
        return false;
    }
    return false;
}

} // namespace Hearth::HotUpdate
