#pragma once

#include "core/global/singleton.h"

#include <memory>

namespace asio {
class io_context;
}

/// The one network thread: every socket operation and completion runs there, each connection on its own strand.
/// Started on first use, stopped and joined by `Shutdown` or at teardown.
class NetThread : public Singleton<NetThread> {
public:
    asio::io_context& Context();

    /// Stops and joins the thread, dropping the work still queued; the next `Context` starts a new one.
    void Shutdown();

    ~NetThread();

private:
    friend class Singleton<NetThread>;

    NetThread();
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
