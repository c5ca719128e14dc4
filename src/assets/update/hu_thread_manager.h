#pragma once

#include "core/global/singleton.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Hearth::HotUpdate {

/// The one worker thread of the update: it takes actions from a queue, one per pass, first in first out, and
/// sleeps 10 ms between passes. An action that throws is logged and ends only itself. While an action waits or
/// runs, a driven main clock holds still. `Start`, `Destory` and `isRuning` are for the main thread; `AddEvent`
/// for any thread, also from inside an action.
class HUThreadManager : public Singleton<HUThreadManager> {
public:
    using Action = std::function<void()>;

    static constexpr int PassMilliseconds = 10;

    ~HUThreadManager();

    /// Starts the worker when none runs.
    void Start();

    /// Stops the worker: the running action ends first, and the actions still queued are dropped, since they
    /// belong to the update that is being ended.
    void Destory();

    bool isRuning() const { return mThread.joinable(); }

    static void AddEvent(Action action);

    /// Actions queued and not yet taken.
    static std::size_t PendingCount();

private:
    friend class Singleton<HUThreadManager>;
    HUThreadManager() = default;

    static void OnUpdate(const std::shared_ptr<std::atomic<bool>>& stop);

    std::shared_ptr<std::atomic<bool>> mStop;
    std::thread mThread;
};

} // namespace Hearth::HotUpdate
