#pragma once

#include "assets/update/hu_un_zip_list.h"
#include "engine/base/routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Hearth::HotUpdate {

/// One file to download into the zip cache, with a stall check and an optional MD5 check. The body is written as
/// "<save path>.temp" and renamed into place only when it is whole and its digest fits, so a file at the save path
/// is always a complete download. Main thread.
class HUDownOneFile : public std::enable_shared_from_this<HUDownOneFile> {
public:
    enum class State : std::int32_t { Success = 0, Error = 1, MD5Error = 2, IOError = 3 };

    /// Seconds of frame time in which neither the progress nor the received bytes move before an attempt fails.
    static constexpr float StallSeconds = 10.0f;

    HUDownOneFile(std::string urlPath, std::filesystem::path savePath, std::int32_t size, std::string md5);

    /// Starts one attempt; `finish` is called once when it ends. Stops silently when `cancel` is set.
    void BeginDown(std::function<void()> finish, CancelFlag cancel = nullptr);

    std::int32_t GetSize() const { return size; }

    float GetProgress() const { return progress; }

    /// Progress times size, truncated.
    std::int32_t GetDownSize() const { return static_cast<std::int32_t>(progress * static_cast<float>(size)); }

    const std::filesystem::path& GetSavePath() const { return savePath; }

    const std::string& GetFileName() const { return fileName; }

    const std::string& GetUrl() const { return urlPath; }

    const std::string& GetMd5() const { return md5; }

    State GetState() const { return state; }

private:
    static Engine::Routine Download(std::shared_ptr<HUDownOneFile> self, CancelFlag cancel);
    void Store(const std::filesystem::path& temp, const std::optional<std::string>& digest);

    std::string urlPath;
    std::filesystem::path savePath;
    std::int32_t size = 0;
    std::string fileName;
    std::string md5;
    std::filesystem::path savePathRoot;
    float progress = 0.0f;
    std::function<void()> downFinish;
    State state = State::Success;
    float break_time = 0.0f;
    bool _fail = false;
};

using DownJobs = std::vector<std::shared_ptr<HUDownOneFile>>;

/// Downloads its jobs one after the other, three attempts each; asks once before more than 1 MB over carrier data;
/// keeps the figures the update screen shows. Main thread.
class HUDownList : public std::enable_shared_from_this<HUDownList> {
public:
    enum class State : std::int32_t { None = 0, Success = 1, Error = 2, MD5Error = 3, IOError = 4, Ask = 5 };

    struct DownInfo {
        std::int32_t haveDownCount = 0;
        std::int32_t haveDownSize = 0;
        float needDownTime = 0.0f;
        float downProgress = 0.0f;
        float downSpeed = 0.0f;
        std::int32_t count = 0;
        std::int32_t size = 0;
    };

    static constexpr std::int32_t ERROR_COUNT = 2;
    static constexpr float CHECK_PER_TIMES = 0.2f;
    static constexpr std::int64_t AskAboveBytes = 1048576;

    /// `jobs` is worked on in place: each downloaded job leaves it.
    explicit HUDownList(std::shared_ptr<DownJobs> jobs, CancelFlag cancel = nullptr);

    /// Starts the list; `finish` is called when it ends or asks. An empty list ends within this call.
    void BeginDownList(std::function<void()> finish);
    /// Starts the next job, asks, or ends; also continues after the player's consent.
    void DownNextZip();

    void ContinueDown() { DownNextZip(); }

    /// Refreshes the figures; `deltaTime` is this frame's time.
    void UpdateDownInfo(float deltaTime);

    State GetState() const { return state; }

    const DownInfo& GetInfo() const { return info; }

    /// The jobs downloaded so far, in order.
    const DownJobs& GetDownloaded() const { return downOneListSuccess; }

    /// The share of the total size downloaded, as last worked out by `UpdateDownInfo`.
    float GetProgress() const { return info.downProgress; }

    /// Total bytes, saturated to 32 bits.
    std::int32_t GetTotalSize() const;

    /// Text forms: "1/3", "0M/2M", "1分1秒" or "59秒", "98KB/s", and the four joined by blanks.
    std::string GetDownCount() const;
    std::string GetDownSize() const;
    std::string NeedDownTime() const;
    std::string GetSpeed() const;
    std::string GetDownInfo() const;

private:
    void DownOneZipFinish();

    DownInfo info;
    std::int32_t downErrorCount = 0;
    std::shared_ptr<DownJobs> downOneList;
    DownJobs downOneListSuccess;
    std::int64_t size = 0;
    std::int32_t count = 0;
    std::shared_ptr<HUDownOneFile> curDownOne;
    std::function<void()> finish;
    State state = State::None;
    std::int64_t downFinishSize = 0;
    std::int64_t oldDownSize = 0;
    float accCheckTime = 0.0f;
    bool isAsk = false;
    CancelFlag cancel;
};

} // namespace Hearth::HotUpdate
