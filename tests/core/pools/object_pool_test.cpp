/*
 * Runs both object pool families, and the container pools of both namespaces, through shared
 * checks. The templated Check functions take the pool class as a parameter, and the tests at the
 * bottom instantiate them for each family, so a change in one family that the other lacks shows up
 * as a failure. The two CountsOf overloads hide the differently spelled counters. The container
 * pools are static, so their free lists outlive a single test.
 */
#include "core/pools/container_pools.h"
#include "core/pools/object_pool.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// CheckDoubleRelease counts this text for either family, so both must log the same words.
constexpr const char* ReleasedTwice = "Trying to destroy object that is already released to pool.";

struct Counts {
    std::int32_t all, active, inactive;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const Hearth::ObjectPool<std::string>& pool)
{
    return {pool.CountAll(), pool.CountActive(), pool.CountInactive()};
}

Counts CountsOf(const Hearth::ObjectPools::IObjectPool& pool)
{
    return {pool.countAll(), pool.countActive(), pool.countInactive()};
}

// Both pool families keep one contract; every case runs on each.
template <typename Pool>
void CheckCountsAndReuse()
{
    Pool pool;
    auto a = pool.Get();
    auto b = pool.Get();
    auto c = pool.Get();
    EXPECT_EQ(CountsOf(pool), (Counts{3, 3, 0}));
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    EXPECT_EQ(CountsOf(pool), (Counts{3, 0, 3}));
    // The most recently released comes out first.
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(CountsOf(pool), (Counts{3, 2, 1}));
    // An element from elsewhere is taken in; the active count drops below what was handed out.
    pool.Release(std::make_shared<std::string>("stray"));
    // The total rises only when the pool itself creates an element, so three strays leave it at 3.
    // They lift the free entries from 1 to 4, and active is the difference: 3 - 4 = -1.
    pool.Release(std::make_shared<std::string>("stray"));
    pool.Release(std::make_shared<std::string>("stray"));
    EXPECT_EQ(CountsOf(pool), (Counts{3, -1, 4}));
}

template <typename Pool>
void CheckDoubleRelease()
{
    int released = 0;
    Pool pool({}, [&released](std::string&) { ++released; });
    auto a = pool.Get();
    auto b = pool.Get();
    auto& watch = Testing::LogWatch::Current();
    watch.Expect(ReleasedTwice);
    // Taken as a starting value because the check runs twice in one test, and the first family's
    // message may still be counted.
    const int before = watch.Count(ReleasedTwice);
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(watch.Count(ReleasedTwice) - before, 1);
    // The refused call ends before the release action, which has therefore run once for two calls.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(CountsOf(pool).inactive, 1);
    // Only the top of the free stack is checked: a, b, a goes through.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(CountsOf(pool).inactive, 3);
    EXPECT_EQ(released, 3);

    watch.Expect("release a null object");
    pool.Release(nullptr);
    EXPECT_EQ(CountsOf(pool).inactive, 3);
}

template <typename Pool>
void CheckActions()
{
    std::vector<std::string> calls;
    Pool pool([&calls](std::string& s) { calls.push_back("get " + s); },
              [&calls](std::string& s) {
                  calls.push_back("release " + s);
                  s = "clean";
              });
    auto a = pool.Get();
    *a = "used";
    pool.Release(a);
    // The action's "clean" must still be in the reused string: the get action runs for recycled
    // elements too, not just new ones.
    auto again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_EQ(calls, (std::vector<std::string>{"get ", "release used", "get clean"}));
}

TEST(ObjectPool, CountsAndReuseInBothFamilies)
{
    CheckCountsAndReuse<Hearth::ObjectPool<std::string>>();
    CheckCountsAndReuse<Hearth::ObjectPools::ObjectPool<std::string>>();
}

TEST(ObjectPool, ReleasingTheTopFreeElementAgainIsLoggedAndRefused)
{
    CheckDoubleRelease<Hearth::ObjectPool<std::string>>();
    CheckDoubleRelease<Hearth::ObjectPools::ObjectPool<std::string>>();
}

TEST(ObjectPool, ActionsRunOnEveryGetAndRelease)
{
    CheckActions<Hearth::ObjectPool<std::string>>();
    CheckActions<Hearth::ObjectPools::ObjectPool<std::string>>();
}

TEST(ObjectPool, DisposeDropsTheFreeElementsButKeepsTheCount)
{
    Hearth::ObjectPool<std::string> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    pool.Release(a);
    pool.Dispose();
    // Dispose empties the free stack without lowering the total, so active reads 2 - 0 = 2
    // although only b is still out.
    EXPECT_EQ(CountsOf(pool), (Counts{2, 2, 0}));
    // The test still holds a, so a new string cannot land on its address by chance.
    EXPECT_NE(pool.Get(), a);
    EXPECT_EQ(pool.CountAll(), 3);
}

// Local to this file, so pools of pointers to it start without lists from other tests.
struct ListPoolOwner {};

// Holding first keeps its address taken; equality with second therefore proves reuse, and a merely
// new container cannot pass the emptiness check.
template <typename Pool, typename Fill>
void CheckHandsOutEmpty(Fill fill)
{
    auto first = Pool::Get();
    fill(*first);
    Pool::Release(first);
    auto second = Pool::Get();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->empty());
    Pool::Release(second);
}

TEST(ContainerPools, ReleasedContainersComeBackEmpty)
{
    CheckHandsOutEmpty<Hearth::ListPool<int>>([](std::vector<int>& list) { list = {1, 2, 3}; });
    CheckHandsOutEmpty<Hearth::ObjectPools::ListPool<int>>([](std::vector<int>& list) { list = {4}; });
    CheckHandsOutEmpty<Hearth::ObjectPools::DictionaryPool<int, std::string>>(
        [](Engine::OrderedMap<int, std::string>& map) { map[1] = "one"; });
    CheckHandsOutEmpty<Hearth::ObjectPools::HashSetPool<std::string>>(
        [](std::unordered_set<std::string>& set) { set.insert("x"); });
}

TEST(ContainerPools, EachPoolClassKeepsItsOwnLists)
{
    auto framework = Hearth::ListPool<ListPoolOwner*>::Get();
    Hearth::ListPool<ListPoolOwner*>::Release(framework);
    // Same element type in both classes: with a shared free stack this call would return the list
    // released just above.
    auto other = Hearth::ObjectPools::ListPool<ListPoolOwner*>::Get();
    EXPECT_NE(other, framework);
    EXPECT_EQ(Hearth::ListPool<ListPoolOwner*>::Get(), framework);
}

} // namespace
