/*
 * Runs one asio context on a thread that Context creates on demand and Shutdown takes down again.
 */
#include "net/net_thread.h"

#include <asio.hpp>

#include <csignal>
#include <optional>
#include <thread>

struct NetThread::Impl {
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
};

NetThread::NetThread() = default;

asio::io_context& NetThread::Context()
{
    if (!mImpl) {
        // A peer that closes while a frame is written must end the connection, not the process.
        std::signal(SIGPIPE, SIG_IGN);
        mImpl = std::make_unique<Impl>();
        // Must precede the thread: without this guard, run would return as soon as no work was
        // pending.
        mImpl->work.emplace(mImpl->io.get_executor());
        mImpl->thread = std::thread([impl = mImpl.get()] { impl->io.run(); });
    }
    return mImpl->io;
}

void NetThread::Shutdown()
{
    if (!mImpl) {
        return;
    }
    mImpl->work.reset();
    mImpl->io.stop();
    // The thread uses Impl through a bare pointer, so it must have ended before the reset frees
    // it.
    mImpl->thread.join();
    mImpl.reset();
}

NetThread::~NetThread()
{
    Shutdown();
}
