/*
 * Unpacks packages one at a time on the worker thread and keeps the figures that other threads
 * read meanwhile. BeginUnZipList queues NextJob, which runs the front job; the job calls back into
 * JobEnded, which drops it from the list, retries it or ends the list, and queues NextJob again
 * while work remains. Each queued event holds a shared pointer to the list, so the list must
 * itself be owned by a shared_ptr. A raised cancel flag stops this chain without calling `finish`,
 * and the list's state then stays as it was.
 */
#include "assets/update/hu_un_zip_list.h"

#include "assets/update/hu_thread_manager.h"
#include "assets/update/hu_tool.h"
#include "assets/update/zip_util.h"
#include "core/files/file_util.h"
#include "engine/base/number_text.h"

#include <fmt/core.h>

#include <chrono>
#include <system_error>

namespace Hearth::HotUpdate {

// The parameter has been moved from by the time fileName is built, so the name is taken from the
// member. That needs zipPath to be declared before fileName.
HUUnOneZip::HUUnOneZip(std::filesystem::path zipPath, std::filesystem::path outPath, std::int32_t size)
    : zipPath(std::move(zipPath)), outPath(std::move(outPath)), fileName(this->zipPath.filename().string()), size(size)
{}

// Such a job has no path, name or size: it adds nothing to a list's byte total, and BeginUnOneZip
// would fail on its empty path.
HUUnOneZip::HUUnOneZip(std::string bytes, std::filesystem::path outPath)
    : outPath(std::move(outPath)), bytes(std::move(bytes))
{}

void HUUnOneZip::BeginUnOneZip(const std::function<void()>& finish, const std::atomic<bool>* cancel)
{
    Run([&] { return ZipUtil::UnZipFile(zipPath, outPath, cancel); }, finish, cancel);
}

void HUUnOneZip::BeginUnOneZipByBytes(const std::function<void()>& finish, const std::atomic<bool>* cancel)
{
    Run([&] { return ZipUtil::UnZipFileByBytes(bytes, outPath, cancel); }, finish, cancel);
}

void HUUnOneZip::Run(const std::function<std::string()>& unpack, const std::function<void()>& finish,
                     const std::atomic<bool>* cancel)
{
    const bool timed = HUTool::isLog;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // An exception is a failed attempt like any other, so that the list retries and then reports it.
    try {
        error = unpack();
    } catch (const std::exception& failure) {
        // The parentheses keep the text non-empty even if what() is empty, because Finish takes an
        // empty text for success.
        error = std::string("(") + failure.what() + ")";
    }
    if (timed) {
        unZipTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    }
    // A raised flag ends the attempt as Error even if the unpack had just completed, and `finish`
    // is not called.
    if (cancel != nullptr && cancel->load()) {
        result = std::move(error);
        state = State::Error;
        HUTool::Log("解压取消 {0}", fileName);
        return;
    }
    Finish(std::move(error), finish);
}

// The state is set before `finish` runs, since JobEnded reads it there to choose between the next
// job and a retry.
void HUUnOneZip::Finish(std::string error, const std::function<void()>& finish)
{
    result = std::move(error);
    if (result.empty()) {
        state = State::Success;
        HUTool::Log("解压成功 {0} 解压时间 {1}s 解压时的系统时间 {2}", fileName, unZipTime, HUTool::NowText());
    } else {
        state = State::Error;
        HUTool::LogError("!!!!!!!!!!解压出错 name {0} result {1}", fileName, result);
    }
    if (finish) {
        finish();
    }
}

HUUnZipList::HUUnZipList(std::shared_ptr<UnZipJobs> jobs, std::optional<std::filesystem::path> recordPath,
                         CancelFlag cancel)
    : unOneZipList(jobs ? std::move(jobs) : std::make_shared<UnZipJobs>()),
      recordPath(std::move(recordPath)),
      cancel(cancel ? std::move(cancel) : std::make_shared<std::atomic<bool>>(false))
{
    // Both totals are fixed here because jobs leave the shared list as they are done. The sizes
    // are summed in 64 bits, as several 32-bit sizes may exceed 32 bits together.
    for (const auto& job : *unOneZipList) {
        size += job->GetSize();
    }
    count = static_cast<std::int32_t>(unOneZipList->size());
}

void HUUnZipList::BeginUnZipList(std::function<void()> finishCallback)
{
    haveUnZipCount = 0;
    haveUnZipSize = 0;
    unZipProgress = 0.0f;
    finish = std::move(finishCallback);
    unZipErrorCount = 0;
    HUThreadManager::AddEvent([self = shared_from_this()] { self->NextJob(); });
}

void HUUnZipList::NextJob()
{
    if (cancel->load()) {
        return;
    }
    if (unOneZipList->empty()) {
        state = State::Success;
        if (finish) {
            finish();
        }
        return;
    }
    const std::shared_ptr<HUUnOneZip> job = unOneZipList->front();
    // The job runs within this call, and the queued event that led here keeps the list alive, so a
    // plain `this` is enough. The job needs its own pointer because JobEnded erases it from the
    // list.
    job->BeginUnOneZip([this, job] { JobEnded(job); }, cancel.get());
}

void HUUnZipList::JobEnded(const std::shared_ptr<HUUnOneZip>& job)
{
    // The flag may have been raised after Run tested it; the job is then neither counted nor
    // recorded.
    if (cancel->load()) {
        return;
    }
    std::error_code ignored;
    if (job->GetState() == HUUnOneZip::State::Success) {
        // Failures are counted per package, so the next one starts with all its attempts.
        unZipErrorCount = 0;
        {
            const std::lock_guard lock(mSuccessLock);
            unOneZipListSucess.push_back(job);
        }
        if (!unOneZipList->empty()) {
            unOneZipList->erase(unOneZipList->begin());
        }
        haveUnZipCount += 1;
        haveUnZipSize += job->GetSize();
        // The name is recorded before the package is deleted, so a package whose record could not
        // be written stays on disk. It also stays while the update log is on.
        if (recordPath && WriteUnzipSuccessName(job->GetFileName()) && !HUTool::isLog) {
            std::filesystem::remove(job->GetZipPath(), ignored);
        }
        HUThreadManager::AddEvent([self = shared_from_this()] { self->NextJob(); });
        return;
    }
    // Successive failures of one package find the counter at 0, 1 and 2: the first two queue
    // another attempt, the third ends the whole list.
    if (unZipErrorCount >= ERROR_COUNT) {
        // A package that does not unpack three times is damaged: the next run fetches it again.
        std::filesystem::remove(job->GetZipPath(), ignored);
        state = State::Error;
        if (finish) {
            finish();
        }
        return;
    }
    unZipErrorCount += 1;
    HUThreadManager::AddEvent([self = shared_from_this()] { self->NextJob(); });
}

UnZipJobs HUUnZipList::GetUnZipSuccessJobs() const
{
    const std::lock_guard lock(mSuccessLock);
    return unOneZipListSucess;
}

bool HUUnZipList::WriteUnzipSuccessName(const std::string& name) const
{
    return recordPath && FileUtil::WriteTxtLine(*recordPath, name);
}

HUUnZipList::UnZipInfo HUUnZipList::GetInfo() const
{
    // Each figure is read by itself, so count and bytes may come from slightly different moments
    // while the worker runs.
    UnZipInfo info;
    info.haveUnZipCount = haveUnZipCount.load();
    info.haveUnZipSize = Engine::SaturatingCast<std::int32_t>(static_cast<double>(haveUnZipSize.load()));
    info.unZipProgress = unZipProgress.load();
    info.count = count;
    info.size = Engine::SaturatingCast<std::int32_t>(static_cast<double>(size));
    return info;
}

void HUUnZipList::UpdateUnZipInfo()
{
    // 300 of 1200 bytes give 0.25; a total of 0 gives 0 instead of a division by zero.
    unZipProgress =
        size > 0 ? static_cast<float>(static_cast<double>(haveUnZipSize.load()) / static_cast<double>(size)) : 0.0f;
}

std::string HUUnZipList::GetUnZipCount() const
{
    return fmt::format("{}/{}", haveUnZipCount.load(), count);
}

} // namespace Hearth::HotUpdate
