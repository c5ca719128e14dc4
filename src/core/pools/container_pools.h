#pragma once

#include "core/global/singleton.h"
#include "core/pools/object_pool.h"
#include "engine/base/ordered_map.h"

#include <unordered_set>
#include <vector>

namespace Hearth {

namespace PoolDetail {

/// One pool of empty containers per pool class and container type, made on first use and kept by the registry of
/// singletons, which empties it with the other managers. Release empties the container.
template <template <typename> class Pool, typename Container>
class StaticContainerPool {
public:
    static std::shared_ptr<Container> Get() { return Instance().Get(); }

    /// The container is emptied; whoever released it must not use it again.
    static void Release(std::shared_ptr<Container> container) { Instance().Release(std::move(container)); }

private:
    static void Clear(Container& container) { container.clear(); }

    struct Held {
        Pool<Container> pool{{}, &Clear};
    };

    static Pool<Container>& Instance() { return Singleton<Held>::Instance().pool; }
};

} // namespace PoolDetail

/// Empty temporary lists.
template <typename T>
class ListPool : public PoolDetail::StaticContainerPool<ObjectPool, std::vector<T>> {};

namespace ObjectPools {

/// Empty temporary lists, from pools apart from those of `Hearth::ListPool`.
template <typename T>
class ListPool : public PoolDetail::StaticContainerPool<ObjectPool, std::vector<T>> {};

/// Empty temporary maps, which enumerate in insertion order.
template <typename K, typename V>
class DictionaryPool : public PoolDetail::StaticContainerPool<ObjectPool, Engine::OrderedMap<K, V>> {};

/// Empty temporary hash sets, for membership: their order is unspecified.
template <typename T>
class HashSetPool : public PoolDetail::StaticContainerPool<ObjectPool, std::unordered_set<T>> {};

} // namespace ObjectPools

} // namespace Hearth
