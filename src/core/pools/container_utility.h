#pragma once

#include "core/debug.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

/// Operations on lists, arrays and maps, as the hot-fix module also sees them. A missing list or array is a null
/// pointer. Bad input is logged and leaves the arguments unchanged.
namespace GUtility {

namespace Detail {
void LogSortWithoutList();
void LogSortWithoutComparison();
void LogSwapWithoutList();
void LogSwapFirstIndexOut();
void LogSwapSecondIndexOut();
void LogArrayMissing();
void LogArrayOut();

template <typename Container>
bool IndexInside(const Container& container, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < container.size();
}
} // namespace Detail

/// Swaps two elements. A missing list or an index outside it is logged (the first bad argument only).
template <typename T>
void SwapList(std::vector<T>* list, int indexOne, int indexTwo)
{
    if (list == nullptr) {
        Detail::LogSwapWithoutList();
        return;
    }
    if (!Detail::IndexInside(*list, indexOne)) {
        Detail::LogSwapFirstIndexOut();
        return;
    }
    if (!Detail::IndexInside(*list, indexTwo)) {
        Detail::LogSwapSecondIndexOut();
        return;
    }
    using std::swap;
    swap((*list)[static_cast<std::size_t>(indexOne)], (*list)[static_cast<std::size_t>(indexTwo)]);
}

/// An exchange sort, quadratic, for short lists. The comparison should give -1, 0 or 1; in ascending order any
/// result but 0 and -1 swaps the pair, in descending order any but 0 and 1. Not stable.
template <typename T>
void BubbleSort(std::vector<T>* targetList, const std::function<int(const T&, const T&)>& compareFunc,
                bool isDescendingOrder)
{
    if (targetList == nullptr) {
        Detail::LogSortWithoutList();
        return;
    }
    if (!compareFunc) {
        Detail::LogSortWithoutComparison();
        return;
    }
    const int count = static_cast<int>(targetList->size());
    const int inOrder = isDescendingOrder ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const int result =
                compareFunc((*targetList)[static_cast<std::size_t>(i)], (*targetList)[static_cast<std::size_t>(j)]);
            if (result != 0 && result != inOrder) {
                SwapList(targetList, i, j);
            }
        }
    }
}

/// Adds `count` to the key's counter, or inserts it with `count`. The sum wraps, as the counters always have.
template <typename Map>
    requires std::integral<typename Map::mapped_type>
void DictionaryAdd(Map& map, const typename Map::key_type& key, typename Map::mapped_type count)
{
    using Counter = typename Map::mapped_type;
    using Unsigned = std::make_unsigned_t<Counter>;
    auto [entry, inserted] = map.try_emplace(key, count);
    if (!inserted) {
        entry->second = static_cast<Counter>(static_cast<Unsigned>(entry->second) + static_cast<Unsigned>(count));
    }
}

/// Re-orders a map that enumerates in insertion order so that it enumerates by ascending key.
template <typename Map>
void DictionarySort(Map& map)
{
    if (map.empty()) {
        return;
    }
    std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> entries;
    entries.reserve(map.size());
    for (auto& [key, value] : map) {
        entries.emplace_back(key, std::move(value));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    map.clear();
    for (auto& [key, value] : entries) {
        map.try_emplace(key, std::move(value));
    }
}

/// Appends the value unless the list holds an equal one.
template <typename T>
void NoRepeatAdd(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

/// True for the same array (two missing ones included), or two of equal length with equal elements pairwise.
template <typename Array>
bool ArraysEqual(const Array* a, const Array* b)
{
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr || a->size() != b->size()) {
        return false;
    }
    return std::equal(a->begin(), a->end(), b->begin());
}

/// True when the list is missing or the index lies outside it; says which when `isShowError` is set (the array
/// form of the framework always says).
template <typename Container>
bool IsArrayOut(const Container* list, int index, bool isShowError = true)
{
    if (list == nullptr) {
        if (isShowError) {
            Detail::LogArrayMissing();
        }
        return true;
    }
    if (!Detail::IndexInside(*list, index)) {
        if (isShowError) {
            Detail::LogArrayOut();
        }
        return true;
    }
    return false;
}

/// True when the list exists and holds at least one element.
template <typename Container>
bool IsValidList(const Container* list)
{
    return list != nullptr && !list->empty();
}

} // namespace GUtility

namespace CollectionsExtendtions {

template <typename Container>
bool IsNullOrEmpty(const Container* collection)
{
    return !GUtility::IsValidList(collection);
}

template <typename Container>
bool IsNotNullNorEmpty(const Container* collection)
{
    return GUtility::IsValidList(collection);
}

template <typename Array>
bool IsArrayNullOrEmpty(const Array* array)
{
    return !GUtility::IsValidList(array);
}

} // namespace CollectionsExtendtions

namespace Hearth::CollectionExtentions {

template <typename Container>
bool IsNullOrEmpty(const Container* collection)
{
    return !GUtility::IsValidList(collection);
}

} // namespace Hearth::CollectionExtentions

namespace BaseExtension {

/// The value at a 0-based position from the first node; the default value for a missing list or a position
/// outside it.
template <typename T>
T FindByIndex(const std::list<T>* list, int index)
{
    if (list == nullptr || !GUtility::Detail::IndexInside(*list, index)) {
        return T{};
    }
    return *std::next(list->begin(), index);
}

} // namespace BaseExtension
