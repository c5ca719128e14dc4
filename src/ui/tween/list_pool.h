#pragma once

#include "core/pools/object_pool.h"

#include <memory>
#include <vector>

namespace UI {

/// Cleared lists of `T` kept for reuse by UI code that builds temporary lists every frame. One pool per element type;
/// main thread only.
template <typename T>
class ListPool {
public:
    /// An empty list: the most recently released one, or a new one.
    static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }

    /// Clears the list and keeps it. Releasing the list that was released last is logged and ignored.
    static void Release(std::shared_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }

private:
    static Hearth::ObjectPool<std::vector<T>>& Pool()
    {
        static Hearth::ObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
        return s_ListPool;
    }
};

} // namespace UI
