/*
 * Checks small helpers for lists and dictionaries: swapping, bubble sort, adding up counts,
 * sorting by key, appending without duplicates, and tests for bounds, emptiness and equality.
 * Several of them take the container by pointer, so null is an ordinary input and is tested beside
 * the empty container, which may be treated differently. Where a helper reports bad input, the
 * tests count the message, and for swaps and sorts they also check that the list is unchanged.
 */
#include "core/pools/container_utility.h"
#include "engine/base/ordered_map.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;

TEST(GUtility, SwapListChecksTheListThenEachIndex)
{
    const std::string first = "下标参数 1 越界了！";
    const std::string second = "下标参数 2 越界了！";

    // An empty message marks a row that must log nothing. In the last row both indices are out of
    // range but only the first is reported, because the check stops at the first failure.
    const struct {
        int one, two;
        std::string message;
        Ints after;
    } cases[] = {
        {0, 2, "", {3, 2, 1}},     {1, 1, "", {1, 2, 3}},     {3, 0, first, {1, 2, 3}},
        {-1, 0, first, {1, 2, 3}}, {0, 3, second, {1, 2, 3}}, {5, 7, first, {1, 2, 3}},
    };

    for (const auto& c : cases) {
        auto& watch = Testing::LogWatch::Current();
        watch.Expect("越界了");
        // Counts build up over the passes of the loop, so each row is judged by the difference
        // from its own starting value.
        const int firstBefore = watch.Count(first);
        const int secondBefore = watch.Count(second);
        Ints list = {1, 2, 3};
        GUtility::SwapList(&list, c.one, c.two);
        EXPECT_EQ(list, c.after) << c.one << ", " << c.two;
        EXPECT_EQ(watch.Count(first) - firstBefore, c.message == first ? 1 : 0) << c.one << ", " << c.two;
        EXPECT_EQ(watch.Count(second) - secondBefore, c.message == second ? 1 : 0) << c.one << ", " << c.two;
    }
    Testing::LogWatch::Current().Expect("目标LIST为空！");
    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from.
    GUtility::SwapList<int>(nullptr, 0, 1);
    EXPECT_EQ(Testing::LogWatch::Current().Count("目标LIST为空！"), 1);
}

// Gives -1, 0 or 1 by comparing. Returning a - b instead could overflow for operands far apart.
int Compare(const int& a, const int& b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

TEST(GUtility, BubbleSortSwapsWhatTheComparisonCallsOutOfOrder)
{
    // The table below stores pointers to these two objects, so they have to live as long as it is
    // in use.
    const std::function<int(const int&, const int&)> normal = Compare;
    const std::function<int(const int&, const int&)> alwaysFive = [](const int&, const int&) { return 5; };

    const struct {
        const std::function<int(const int&, const int&)>* compare;
        bool descending;
        Ints after;
    } cases[] = {
        {&normal, false, {1, 2, 2, 3, 5}},
        {&normal, true, {5, 3, 2, 2, 1}},
        // 5 is out of order both ways: every visited pair swaps.
        {&alwaysFive, false, {2, 5, 1, 2, 3}},
        {&alwaysFive, true, {2, 5, 1, 2, 3}},
    };

    for (const auto& c : cases) {
        Ints list = {3, 2, 1, 5, 2};
        // With the constant comparison the five elements come out reversed in both directions, as
        // happens when each pair is swapped once.
        GUtility::BubbleSort(&list, *c.compare, c.descending);
        EXPECT_EQ(list, c.after) << c.descending;
    }
    // On three elements, swapping every visited pair reverses them.
    Ints three = {1, 2, 3};
    GUtility::BubbleSort(&three, alwaysFive, false);
    EXPECT_EQ(three, (Ints{3, 2, 1}));

    Ints empty;
    // An empty list is valid and sorts without a message. The count of 1 at the end belongs to the
    // null list alone.
    GUtility::BubbleSort(&empty, normal, false);
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("排序的目标LIST为空！");
    watch.Expect("比较函数为空！");
    GUtility::BubbleSort<int>(nullptr, normal, false);
    Ints untouched = {2, 1};
    // The braces give an empty std::function. Calling one throws, so it has to be noticed before
    // the first comparison, and the unsorted list must stay as it is.
    GUtility::BubbleSort<int>(&untouched, {}, false);
    EXPECT_EQ(untouched, (Ints{2, 1}));
    EXPECT_EQ(watch.Count("排序的目标LIST为空！"), 1);
    EXPECT_EQ(watch.Count("比较函数为空！"), 1);
}

TEST(GUtility, DictionaryAddCountsAndDictionarySortOrdersByKey)
{
    Engine::OrderedMap<std::string, std::int32_t> counts;
    GUtility::DictionaryAdd(counts, "gold", 2);
    // A key that is not there yet starts at the given amount, which may be negative.
    GUtility::DictionaryAdd(counts, "gem", -1);
    GUtility::DictionaryAdd(counts, "gold", 3);
    EXPECT_EQ(counts, (Engine::OrderedMap<std::string, std::int32_t>{{"gold", 5}, {"gem", -1}}));
    // -1 plus the lowest value goes one below the 32-bit range and wraps to the largest value.
    GUtility::DictionaryAdd(counts, "gem", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(counts.at("gem"), std::numeric_limits<std::int32_t>::max());

    Engine::OrderedMap<int, std::int64_t> wide;
    // 3000000000 does not fit 32 bits, so this holds only if the sum is taken in the value type of
    // the map.
    GUtility::DictionaryAdd(wide, 1, std::int64_t{3'000'000'000});
    GUtility::DictionaryAdd(wide, 1, std::int64_t{3'000'000'000});
    EXPECT_EQ(wide.at(1), 6'000'000'000);

    Engine::OrderedMap<std::int32_t, std::string> byKey{{5, "e"}, {-1, "a"}, {3, "c"}, {0, "b"}};
    // The map is reordered in place, by key and not by value, with negative keys first.
    GUtility::DictionarySort(byKey);
    EXPECT_EQ(byKey, (Engine::OrderedMap<std::int32_t, std::string>{{-1, "a"}, {0, "b"}, {3, "c"}, {5, "e"}}));
    Engine::OrderedMap<std::int32_t, std::string> none;
    GUtility::DictionarySort(none);
    EXPECT_TRUE(none.empty());
}

TEST(GUtility, NoRepeatAddAppendsOnlyNewValues)
{
    Ints list = {4};
    // Values added during the loop count as present too: the second 2 is skipped just like the 4
    // that was there from the start.
    for (const int value : {4, 2, 4, 2, 7}) {
        GUtility::NoRepeatAdd(list, value);
    }
    EXPECT_EQ(list, (Ints{4, 2, 7}));
}

TEST(GUtility, ArraysEqualByIdentityThenLengthThenElements)
{
    // The two equal lists are separate objects, so a match has to come from comparing elements,
    // while the row with the same list twice can be settled by identity. A null list equals
    // another null but not an empty list.
    const Ints empty;
    const Ints oneTwo = {1, 2};
    const Ints oneTwoAgain = {1, 2};
    const Ints oneThree = {1, 3};
    const Ints one = {1};

    const struct {
        const Ints* a;
        const Ints* b;
        bool equal;
    } cases[] = {
        {nullptr, nullptr, true},      {nullptr, &empty, false},    {&empty, nullptr, false}, {&oneTwo, &oneTwo, true},
        {&oneTwo, &oneTwoAgain, true}, {&oneTwo, &oneThree, false}, {&oneTwo, &one, false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::ArraysEqual(c.a, c.b), c.equal);
    }
}

TEST(GUtility, BoundsAndEmptinessTests)
{
    const Ints three = {1, 2, 3};
    const Ints empty;

    // A null message marks a row that must be in range. An empty list has no valid index, so 0 is
    // already out, and a null list also counts as out but has its own message.
    const struct {
        const Ints* list;
        int index;
        bool out;
        const char* message;
    } cases[] = {{&three, 0, false, nullptr},       {&three, 2, false, nullptr},
                 {&three, 3, true, "array out!!!"}, {&three, -1, true, "array out!!!"},
                 {&empty, 0, true, "array out!!!"}, {nullptr, 0, true, "array == null"}};

    auto& watch = Testing::LogWatch::Current();
    watch.Expect("array out!!!");
    watch.Expect("array == null");
    for (const auto& c : cases) {
        // Three rows share the same message, so the count is taken anew for each row.
        const int before = c.message != nullptr ? watch.Count(c.message) : 0;
        EXPECT_EQ(GUtility::IsArrayOut(c.list, c.index, false), c.out) << c.index;
        EXPECT_EQ(GUtility::IsArrayOut(c.list, c.index), c.out) << c.index;
        if (c.message != nullptr) {
            // Only the call that asks for it logs.
            EXPECT_EQ(watch.Count(c.message) - before, 1) << c.index;
        }
    }

    // The five helpers must agree on one notion of a usable list: two answer whether there is
    // something in it, the other three give the opposite.
    const struct {
        const Ints* list;
        bool valid;
    } lists[] = {{&three, true}, {&empty, false}, {nullptr, false}};

    for (const auto& l : lists) {
        EXPECT_EQ(GUtility::IsValidList(l.list), l.valid);
        EXPECT_EQ(CollectionsExtendtions::IsNotNullNorEmpty(l.list), l.valid);
        EXPECT_EQ(CollectionsExtendtions::IsNullOrEmpty(l.list), !l.valid);
        EXPECT_EQ(CollectionsExtendtions::IsArrayNullOrEmpty(l.list), !l.valid);
        EXPECT_EQ(Hearth::CollectionExtentions::IsNullOrEmpty(l.list), !l.valid);
    }
}

TEST(BaseExtension, FindByIndexGivesTheDefaultOutsideTheList)
{
    const std::list<std::string> names = {"a", "b", "c"};
    const std::list<std::string> none;

    // std::list has no access by index, so an element is reached by walking from the front. An
    // index of -1 or 3, an empty list and a null list must all end in the default value instead of
    // a step past the end.
    const struct {
        const std::list<std::string>* list;
        int index;
        std::string value;
    } cases[] = {{&names, 0, "a"}, {&names, 2, "c"}, {&names, 3, ""},
                 {&names, -1, ""}, {&none, 0, ""},   {nullptr, 0, ""}};

    for (const auto& c : cases) {
        EXPECT_EQ(BaseExtension::FindByIndex(c.list, c.index), c.value) << c.index;
    }
}

} // namespace
