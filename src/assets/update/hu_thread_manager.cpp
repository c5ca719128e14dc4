#include "assets/update/hu_thread_manager.h"

#include "assets/update/hu_tool.h"
#include "engine/base/clock.h"

#include <chrono>
#include <deque>
#include <mutex>

namespace Hearth::HotUpdate {
namespace {

struct Entry {
    HUThreadManager::Action action;
    // The clock stands still from the moment an action is queued until it has run.
    Engine::Clock::Hold hold{Engine::Clock::Main()};
};

struct Queue {
    std::recursive_mutex m_lockObj;
    std::deque<Entry> events;
};

Queue& Events()
{
    // Never destroyed: an entry left at exit holds the clock, which may be gone by then.
    static Queue* queue = new Queue;
    return *queue;
}

} // namespace

HUThreadManager::~HUThreadManager()
{
    Destory();
}

void HUThreadManager::Start()
{
    if (mThread.joinable()) {
        return;
    }
    mStop = std::make_shared<std::atomic<bool>>(false);
    mThread = std::thread([stop = mStop] { OnUpdate(stop); });
    HUTool::Log("线程开启");
}

void HUThreadManager::Destory()
{
    if (!mThread.joinable()) {
        return;
    }
    mStop->store(true);
    mThread.join();
    {
        Queue& queue = Events();
        const std::lock_guard lock(queue.m_lockObj);
        queue.events.clear();
    }
    HUTool::Log("线程中止");
}

void HUThreadManager::AddEvent(Action action)
{
    Queue& queue = Events();
    const std::lock_guard lock(queue.m_lockObj);
    queue.events.push_back(Entry{std::move(action)});
}

std::size_t HUThreadManager::PendingCount()
{
    Queue& queue = Events();
    const std::lock_guard lock(queue.m_lockObj);
    return queue.events.size();
}

void HUThreadManager::OnUpdate(const std::shared_ptr<std::atomic<bool>>& stop)
{
    while (!stop->load()) {
        std::optional<Entry> entry;
        {
            Queue& queue = Events();
            const std::lock_guard lock(queue.m_lockObj);
            if (!queue.events.empty()) {
                entry.emplace(std::move(queue.events.front()));
                queue.events.pop_front();
            }
        }
        // The action runs outside the lock, so that the main thread never waits for an unpack to queue its own.
        if (entry && entry->action) {
            try {
                entry->action();
            } catch (const std::exception& error) {
                HUTool::Log("!!!!!!!!!!线程运行出错 {0}", error.what());
            }
        }
        entry.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(PassMilliseconds));
    }
}

} // namespace Hearth::HotUpdate
