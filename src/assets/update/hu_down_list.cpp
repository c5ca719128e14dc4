/*
 * Downloads a list of files one after another. HUDownOneFile fetches one into a ".temp" file
 * beside its target, checks the digest and renames it; HUDownList starts the first job in its list
 * and is called back when that job ends, to go on, retry or report. Both watch one cancel flag,
 * and a cancelled run ends without a callback. UpdateDownInfo has to be called regularly, as the
 * progress texts and the mobile data question use its figures.
 */
#include "assets/update/hu_down_list.h"

#include "assets/update/http_get.h"
#include "assets/update/hu_tool.h"
#include "assets/update/update_platform.h"
#include "core/global/routine_runner.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/platform/services.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

namespace Hearth::HotUpdate {
namespace {

// Limits a 64-bit figure to the 32-bit fields: 3000000000 becomes 2147483647 instead of wrapping
// to a negative number.
std::int32_t Saturate(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

HUDownOneFile::HUDownOneFile(std::string url, std::filesystem::path save, std::int32_t bytes, std::string digest)
    : urlPath(std::move(url)), savePath(std::move(save)), size(bytes), md5(std::move(digest))
{
    std::replace(urlPath.begin(), urlPath.end(), '\\', '/');
    fileName = savePath.filename().string();
    savePathRoot = savePath.parent_path();
    // The digest comparison in Store is exact, so upper-case digits are lowered here.
    std::transform(md5.begin(), md5.end(), md5.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void HUDownOneFile::BeginDown(std::function<void()> finish, CancelFlag cancel)
{
    // Clears what a failed attempt left, because the list starts the same job again for a retry.
    progress = 0.0f;
    _fail = false;
    downFinish = std::move(finish);
    RoutineRunner::Run(Download(shared_from_this(), std::move(cancel)), "HUDownOneFile");
}

// Static with self as a parameter, so the routine's own frame keeps the job alive across the
// frames it waits.
Engine::Routine HUDownOneFile::Download(std::shared_ptr<HUDownOneFile> self, CancelFlag cancel)
{
    const auto finish = [&self] {
        // Calls a copy: the callback may start this job again, and BeginDown then replaces
        // downFinish while the old function is still running.
        if (auto callback = self->downFinish) {
            callback();
        }
    };
    std::string folderError;
    if (!Engine::Files::CreateFolders(self->savePathRoot, &folderError)) {
        self->state = State::IOError;
        HUTool::LogError("!!!!!!!!!!!{0} 写入失败 {1}", self->fileName, folderError);
        finish();
        co_return;
    }
    const std::filesystem::path temp = self->savePath.string() + ".temp";
    HttpGet request(self->urlPath, temp);
    self->break_time = 0.0f;
    std::int64_t breakBytes = 0;
    bool firstFrame = true;
    // The window starts again whenever bytes arrive, so an attempt fails 10 s after the body last moved. Without a
    // Content-Length the progress stays 0, so the bytes are what is watched.
    while (!request.Step()) {
        if (cancel && cancel->load()) {
            // Leaves without finish, so the list starts nothing more. A leftover temp file is
            // emptied when the next request opens it.
            co_return;
        }
        self->progress = request.Progress();
        // The frame in which an attempt starts counts nothing: a retry would inherit the failed attempt's time.
        if (request.ReceivedBytes() > breakBytes) {
            breakBytes = request.ReceivedBytes();
            self->break_time = 0.0f;
        } else if (!firstFrame) {
            self->break_time += Engine::Clock::Main().DeltaTime();
        }
        firstFrame = false;
        if (self->break_time >= StallSeconds) {
            self->_fail = true;
            break;
        }
        co_await Engine::NextFrame{};
    }
    // Asked again because the request may end in the very Step during which the flag was set,
    // which skips the test in the loop.
    if (cancel && cancel->load()) {
        co_return;
    }
    if (self->_fail || !request.Error().empty()) {
        RemoveQuietly(temp);
        if (request.WriteFailed()) {
            self->state = State::IOError;
            HUTool::LogError("!!!!!!!!!!!{0} 写入失败 {1}", self->fileName, request.Error());
        } else if (self->_fail) {
            self->state = State::Error;
            HUTool::LogError("!!!!!!!!!!{0} 下载失败 进度没变化 {1}", self->fileName, self->progress);
        } else {
            self->state = State::Error;
            HUTool::LogError("!!!!!!!!!!{0} 下载失败 {1}", self->fileName, request.Error());
        }
    } else {
        // The loop ends before the last progress is copied, and without a Content-Length it was 0
        // throughout.
        self->progress = 1.0f;
        self->Store(temp, request.Md5());
    }
    finish();
}

void HUDownOneFile::Store(const std::filesystem::path& temp, const std::optional<std::string>& digest)
{
    // A digest that could not be made compares unequal to any text, so it fails the check when an
    // expected one was given. An empty md5 turns the check off.
    if (!md5.empty() && digest != md5) {
        RemoveQuietly(temp);
        state = State::MD5Error;
        HUTool::LogError("!!!!!!!!!!!{0} md5校验失败 文件MD5:{1} 下载文件MD5:{2}", fileName, md5, digest.value_or(""));
        return;
    }
    std::error_code code;
    // The request closed the file when it ended, so its content is complete. Both names lie in the
    // same folder, so the target name appears only with a whole, checked file behind it.
    std::filesystem::rename(temp, savePath, code);
    if (code) {
        RemoveQuietly(temp);
        state = State::IOError;
        HUTool::LogError("!!!!!!!!!!!{0} 写入失败 {1}", fileName, code.message());
        return;
    }
    state = State::Success;
    HUTool::Log("下载成功 {0}", fileName);
    if (md5.empty()) {
        HUTool::Log("资源服提供的Md5码为空,不进行md5校验");
    } else {
        HUTool::Log("md5校验成功 文件{0} MD5:{1} 下载文件MD5:{2}", fileName, md5, digest.value_or(""));
    }
}

// The list is shared with the caller, who sees finished jobs disappear from it. Null arguments are
// replaced, so the methods can use both pointers without a test.
HUDownList::HUDownList(std::shared_ptr<DownJobs> jobs, CancelFlag cancelFlag)
    : downOneList(jobs ? std::move(jobs) : std::make_shared<DownJobs>()),
      cancel(cancelFlag ? std::move(cancelFlag) : std::make_shared<std::atomic<bool>>(false))
{
    for (const auto& job : *downOneList) {
        size += job->GetSize();
    }
    // Taken once, because downOneList shrinks as jobs succeed while the displayed total must not.
    count = static_cast<std::int32_t>(downOneList->size());
}

std::int32_t HUDownList::GetTotalSize() const
{
    return Saturate(size);
}

void HUDownList::BeginDownList(std::function<void()> finishCallback)
{
    info = {};
    info.count = count;
    info.size = Saturate(size);
    downFinishSize = 0;
    oldDownSize = 0;
    accCheckTime = 0.0f;
    downErrorCount = 0;
    finish = std::move(finishCallback);
    DownNextZip();
}

void HUDownList::DownNextZip()
{
    if (!isAsk) {
        // Asked before each file, so a switch from Wi-Fi to mobile data between two files is
        // noticed as well. BeginDownList does not clear isAsk, so starting again after the
        // question goes on to the download.
        const std::int64_t remaining = size - info.haveDownSize;
        if (remaining > AskAboveBytes && UpdatePlatform::Reachability().Current() == Engine::Reachability::ViaCarrier) {
            isAsk = true;
            state = State::Ask;
            // Copied for the same reason as in Download: the callback may call BeginDownList,
            // which replaces finish.
            if (auto callback = finish) {
                callback();
            }
            return;
        }
    }
    if (!downOneList->empty()) {
        state = State::None;
        curDownOne = downOneList->front();
        // The list owns the job and the job stores this callback; a shared pointer here would
        // close a cycle and keep both alive.
        std::weak_ptr<HUDownList> weak = weak_from_this();
        curDownOne->BeginDown(
            [weak] {
                if (auto self = weak.lock()) {
                    self->DownOneZipFinish();
                }
            },
            cancel);
        return;
    }
    state = State::Success;
    if (auto callback = finish) {
        callback();
    }
}

void HUDownList::DownOneZipFinish()
{
    const std::shared_ptr<HUDownOneFile> job = curDownOne;
    if (!job || cancel->load()) {
        return;
    }
    if (job->GetState() == HUDownOneFile::State::Success) {
        // The error count belongs to the current file, so each new file gets the full number of
        // retries.
        downErrorCount = 0;
        downOneListSuccess.push_back(job);
        if (!downOneList->empty()) {
            downOneList->erase(downOneList->begin());
        }
        // From here the file counts through downFinishSize. Were the last job still current, its
        // share would be added too: two files of 100 bytes would show 300 of 200.
        curDownOne.reset();
        downFinishSize += job->GetSize();
        info.haveDownCount += 1;
        DownNextZip();
        return;
    }
    // Compared before counting: with a limit of 3, the first three failures are retried and the
    // fourth ends the run, reporting the kind of that last failure. The failed job stays first in
    // the list, so a new BeginDownList starts with it.
    if (downErrorCount >= ERROR_COUNT) {
        switch (job->GetState()) {
        case HUDownOneFile::State::MD5Error:
            state = State::MD5Error;
            break;
        case HUDownOneFile::State::IOError:
            state = State::IOError;
            break;
        default:
            state = State::Error;
            break;
        }
        curDownOne.reset();
        if (auto callback = finish) {
            callback();
        }
        return;
    }
    downErrorCount += 1;
    // The failed job was not removed, so this picks it up again from the start.
    DownNextZip();
}

void HUDownList::UpdateDownInfo(float deltaTime)
{
    // Works out the current file's part from its progress: with 300 bytes finished and a 200-byte
    // file at 0.5, have is 400, which is 0.4 of a 1000-byte list.
    const std::int64_t share =
        curDownOne ? static_cast<std::int64_t>(curDownOne->GetProgress() * static_cast<float>(curDownOne->GetSize()))
                   : 0;
    const std::int64_t have = downFinishSize + share;
    info.haveDownSize = Saturate(have);
    info.downProgress = size > 0 ? static_cast<float>(have) / static_cast<float>(size) : 0.0f;
    accCheckTime += deltaTime;
    if (accCheckTime >= CHECK_PER_TIMES) {
        // The window's fixed length, not the measured one, as the figures have always been worked out.
        info.downSpeed = static_cast<float>(have - oldDownSize) / CHECK_PER_TIMES;
        // No bytes in the window, or a retry that set the progress back, makes the speed zero or
        // negative; the time left then shows as 0.
        info.needDownTime = info.downSpeed > 0.0f ? static_cast<float>(size - have) / info.downSpeed : 0.0f;
        oldDownSize = have;
        accCheckTime = 0.0f;
    }
}

std::string HUDownList::GetDownCount() const
{
    return fmt::format("{}/{}", info.haveDownCount, info.count);
}

std::string HUDownList::GetDownSize() const
{
    // Whole megabytes, rounded down: 5.5 MB shows as 5M.
    return fmt::format("{}M/{}M", info.haveDownSize / 1048576, info.size / 1048576);
}

std::string HUDownList::NeedDownTime() const
{
    const float time = info.needDownTime;
    // 125 seconds gives 2分5秒; exactly 60 still shows as 60秒.
    if (time > 60.0f) {
        return fmt::format("{}分{}秒", static_cast<std::int32_t>(time / 60.0f),
                           static_cast<std::int32_t>(std::fmod(time, 60.0f)));
    }
    return fmt::format("{}秒", static_cast<std::int32_t>(time));
}

std::string HUDownList::GetSpeed() const
{
    // Rounds to the nearest whole KB, by default with halves going to the even number: 1536 bytes
    // per second shows as 2KB/s, and so does 2560.
    return fmt::format("{}KB/s", static_cast<std::int64_t>(std::nearbyint(info.downSpeed / 1024.0f)));
}

std::string HUDownList::GetDownInfo() const
{
    return fmt::format("{} {} {} {}", GetDownCount(), GetDownSize(), NeedDownTime(), GetSpeed());
}

} // namespace Hearth::HotUpdate
