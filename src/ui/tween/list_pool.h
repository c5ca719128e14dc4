#pragma once

#include "core/global/singleton.h"
#include "core/pools/object_pool.h"

#include <memory>
#include <vector>

namespace UI {

/// Cleared lists of `T` kept for reuse by UI code that builds temporary lists every frame. One pool per element type,
/// kept by the registry of singletons; main thread only.
template <typename T>
class ListPool {
public:
    /// An empty list: the most recently released one, or a new one.
    static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }

    /// Clears the list and keeps it. Releasing the list that was released last is logged and ignored.
    static void Release(std::shared_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }

private:
    struct Held {
        Hearth::ObjectPool<std::vector<T>> pool{{}, [](std::vector<T>& list) { list.clear(); }};
    };

    static Hearth::ObjectPool<std::vector<T>>& Pool() { return Singleton<Held>::Instance().pool; }
};

} // namespace UI
