#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Hearth::HotUpdate {

/// Ends the work of one run of the update: set by a new run or by closing the update screen.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

/// One package to unpack into a folder, from a file or from bytes. It runs where it is called (the worker thread).
/// An exception while unpacking counts as a failed attempt.
class HUUnOneZip {
public:
    enum class State : std::int32_t { Error = 0, Success = 1 };

    HUUnOneZip(std::filesystem::path zipPath, std::filesystem::path outPath, std::int32_t size);
    HUUnOneZip(std::string bytes, std::filesystem::path outPath);

    /// Unpacks the file, then calls `finish`.
    void BeginUnOneZip(const std::function<void()>& finish, const std::atomic<bool>* cancel = nullptr);
    /// Unpacks the bytes, then calls `finish`.
    void BeginUnOneZipByBytes(const std::function<void()>& finish, const std::atomic<bool>* cancel = nullptr);

    const std::filesystem::path& GetZipPath() const { return zipPath; }

    const std::filesystem::path& GetOutPath() const { return outPath; }

    const std::string& GetFileName() const { return fileName; }

    std::int32_t GetSize() const { return size; }

    /// The error text of the last attempt; empty after a success.
    const std::string& GetError() const { return result; }

    State GetState() const { return state.load(); }

private:
    /// Unpacks and reports; an attempt ended by `cancel` reports nothing and calls nothing.
    void Run(const std::function<std::string()>& unpack, const std::function<void()>& finish,
             const std::atomic<bool>* cancel);
    void Finish(std::string error, const std::function<void()>& finish);

    std::filesystem::path zipPath;
    std::filesystem::path outPath;
    std::string fileName;
    std::int32_t size = 0;
    std::string bytes;
    std::string result;
    std::atomic<State> state{State::Error};
    /// Seconds the last attempt took; measured only while the update log is on.
    float unZipTime = 0.0f;
};

using UnZipJobs = std::vector<std::shared_ptr<HUUnOneZip>>;

/// Unpacks its packages one after the other on the worker thread, three attempts each, and records each package
/// done in the record file, so that a later run skips it. The figures may be read from the main thread while the
/// worker changes them.
class HUUnZipList : public std::enable_shared_from_this<HUUnZipList> {
public:
    enum class State : std::int32_t { None = 0, Success = 1, Error = 2 };

    struct UnZipInfo {
        std::int32_t haveUnZipCount = 0;
        std::int32_t haveUnZipSize = 0;
        float unZipProgress = 0.0f;
        std::int32_t count = 0;
        std::int32_t size = 0;
    };

    static constexpr std::int32_t ERROR_COUNT = 2;

    /// `jobs` is worked on in place: each unpacked job leaves it. No `recordPath` (the notice): nothing is recorded
    /// or deleted on success.
    HUUnZipList(std::shared_ptr<UnZipJobs> jobs, std::optional<std::filesystem::path> recordPath,
                CancelFlag cancel = nullptr);

    /// Queues the first job on the worker; `finish` is called there once, when the list ends.
    void BeginUnZipList(std::function<void()> finish);

    /// Appends the name to the record file; true when written.
    bool WriteUnzipSuccessName(const std::string& name) const;

    /// A copy of the figures; `unZipProgress` as step 5 last set it.
    UnZipInfo GetInfo() const;
    /// Sets the progress from the bytes done.
    void UpdateUnZipInfo();

    /// The progress as last set by `UpdateUnZipInfo`.
    float GetProgress() const { return unZipProgress.load(); }

    /// "done/count", e.g. "1/3".
    std::string GetUnZipCount() const;

    State GetState() const { return state.load(); }

    std::int64_t GetSize() const { return size; }

    std::int32_t GetCount() const { return count; }

    /// The jobs unpacked so far, in the order they ended.
    UnZipJobs GetUnZipSuccessJobs() const;

private:
    void NextJob();
    void JobEnded(const std::shared_ptr<HUUnOneZip>& job);

    std::shared_ptr<UnZipJobs> unOneZipList;
    // Filled on the worker, read from the main thread.
    mutable std::mutex mSuccessLock;
    UnZipJobs unOneZipListSucess;
    std::int64_t size = 0;
    std::optional<std::filesystem::path> recordPath;
    std::int32_t count = 0;
    std::int32_t unZipErrorCount = 0;
    CancelFlag cancel;
    std::function<void()> finish;
    std::atomic<std::int32_t> haveUnZipCount{0};
    std::atomic<std::int64_t> haveUnZipSize{0};
    std::atomic<float> unZipProgress{0.0f};
    std::atomic<State> state{State::None};
};

} // namespace Hearth::HotUpdate
