/*
 * Checks a map that keeps its entries in the order they were added and still finds them by key.
 * The helper reads the keys back by iteration, so comparing its result covers order as well as
 * content. The tests erase and add again, leave many gaps, erase while iterating, and compare
 * whole maps.
 */
#include "engine/base/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Map = Engine::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

TEST(OrderedMap, IteratesInInsertionOrderThroughErasesAndReinserts)
{
    Map map;
    for (const char* key : {"zeta", "alpha", "mid", "beta"}) {
        // The right side of an assignment is evaluated first, so size() is read before the key
        // goes in: the values are 0, 1, 2 and 3, and "mid" holds the 2 checked below.
        map[key] = static_cast<int>(map.size());
    }
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));

    EXPECT_EQ(map.erase("alpha"), 1u);
    EXPECT_EQ(map.erase("alpha"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta"}));

    // A key that comes back goes to the end; assigning to a present key keeps its place.
    map["alpha"] = 9;
    map.insert_or_assign("zeta", 5);
    // insert leaves a present key alone, so "mid" keeps 2 and does not become 100.
    EXPECT_FALSE(map.insert({"mid", 100}).second);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta", "alpha"}));
    EXPECT_EQ(map.at("zeta"), 5);
    EXPECT_EQ(map.at("mid"), 2);
    EXPECT_EQ(map.at("alpha"), 9);
    EXPECT_EQ(map.size(), 4u);
    EXPECT_THROW((void)map.at("gone"), std::out_of_range);
}

TEST(OrderedMap, ManyErasesKeepOrderAndLookups)
{
    Engine::OrderedMap<int, int> map;
    for (int i = 0; i < 100; ++i) {
        map[i] = i * 10;
    }
    // Erasing every key but the multiples of 7 leaves far more holes than entries, which an insert squeezes out.
    for (int i = 0; i < 100; ++i) {
        if (i % 7 != 0) {
            map.erase(i);
        }
    }
    map[1000] = 1;
    std::vector<int> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        // Fifteen of the hundred keys are left. Each must still lead to its own value after the
        // holes are gone.
        EXPECT_EQ(map.find(key)->second, value);
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 1000}));
    EXPECT_EQ(map.at(98), 980);
    EXPECT_EQ(map.find(3), map.end());
    EXPECT_TRUE(map.contains(1000));
}

TEST(OrderedMap, EraseByIteratorReturnsTheNextEntry)
{
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    for (auto it = map.begin(); it != map.end();) {
        // The erased iterator is not used again; erase hands back the entry to go on from. Erasing
        // "d", the last entry, gives end() and stops the loop.
        it = it->second % 2 == 0 ? map.erase(it) : std::next(it);
    }
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(map, (Map{{"a", 1}, {"c", 3}}));
    // Equality takes order into account: the same pairs added the other way round differ.
    EXPECT_FALSE(map == (Map{{"c", 3}, {"a", 1}}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
}

} // namespace
