#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Algorithms {

/// What a priority queue of `T` offers: the first item, taking it, adding one and restoring the order around a
/// position after its item changed.
template <typename Queue, typename T>
concept IPriorityQueue = requires(Queue queue, const Queue& constQueue, T item, std::size_t position) {
    { constQueue.Peek() } -> std::convertible_to<T>;
    { queue.Pop() } -> std::convertible_to<T>;
    { queue.Push(item) } -> std::convertible_to<std::int32_t>;
    queue.Update(position);
};

/// The type's own order: -1, 0 or 1 as `a` is less than, equal to or greater than `b`.
template <typename T>
struct DefaultComparer {
    std::int32_t Compare(const T& a, const T& b) const
    {
        if (a < b) {
            return -1;
        }
        return b < a ? 1 : 0;
    }
};

/// A binary min-heap in array form (the children of position p at 2p + 1 and 2p + 2), ordered by `mComparer`. Ties
/// never move an item: one equal to its parent stays below it and one equal to its children stays above them, so the
/// order of equal items is part of what callers get. What the comparer reads may change between calls, and the heap
/// is not repaired for that: every comparison sees the items as they are at that moment.
template <typename T, typename Comparer = DefaultComparer<T>>
class PriorityQueueB {
public:
    explicit PriorityQueueB(Comparer comparer = Comparer(), std::size_t capacity = 0) : mComparer(std::move(comparer))
    {
        InnerList.reserve(capacity);
    }

    /// Adds the item and returns its final position.
    std::int32_t Push(T item)
    {
        InnerList.push_back(std::move(item));
        return static_cast<std::int32_t>(SiftUp(InnerList.size() - 1));
    }

    /// Takes the first item; the heap must not be empty.
    T Pop()
    {
        T result = std::move(InnerList.front());
        if (InnerList.size() > 1) {
            InnerList.front() = std::move(InnerList.back());
            InnerList.pop_back();
            SiftDown(0);
        } else {
            InnerList.pop_back();
        }
        return result;
    }

    /// The first item, or the type's default when empty.
    T Peek() const { return InnerList.empty() ? T{} : InnerList.front(); }

    /// Restores the order around one position after its item changed.
    void Update(std::size_t position)
    {
        if (SiftUp(position) == position) {
            SiftDown(position);
        }
    }

    std::size_t Count() const { return InnerList.size(); }

    bool Empty() const { return InnerList.empty(); }

    const T& operator[](std::size_t position) const { return InnerList[position]; }

    void Set(std::size_t position, T item)
    {
        InnerList[position] = std::move(item);
        Update(position);
    }

    /// Removes the last item that compares equal to `item`, without restoring the order.
    void RemoveLocation(const T& item)
    {
        for (std::size_t i = InnerList.size(); i-- > 0;) {
            if (mComparer.Compare(InnerList[i], item) == 0) {
                InnerList.erase(InnerList.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Clear() { InnerList.clear(); }

    /// The comparer applied to the items at two positions.
    std::int32_t OnCompare(std::size_t i, std::size_t j) const { return mComparer.Compare(InnerList[i], InnerList[j]); }

    /// Swaps the items at two positions, without restoring the order.
    void SwitchElements(std::size_t i, std::size_t j) { std::swap(InnerList[i], InnerList[j]); }

private:
    // Both sifts carry the moving item in a local and shift the others into the hole it leaves, which places every
    // item where swapping it step by step would.

    std::size_t SiftUp(std::size_t position)
    {
        T moving = std::move(InnerList[position]);
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (mComparer.Compare(moving, InnerList[parent]) >= 0) {
                break;
            }
            InnerList[position] = std::move(InnerList[parent]);
            position = parent;
        }
        InnerList[position] = std::move(moving);
        return position;
    }

    void SiftDown(std::size_t position)
    {
        const std::size_t count = InnerList.size();
        T moving = std::move(InnerList[position]);
        // The moving item stays when no child is strictly smaller; of two children the right one wins only when
        // strictly smaller than the left.
        for (std::size_t left = 2 * position + 1; left < count; left = 2 * position + 1) {
            const bool right = left + 1 < count && mComparer.Compare(InnerList[left + 1], InnerList[left]) < 0;
            const std::size_t child = left + static_cast<std::size_t>(right);
            if (mComparer.Compare(InnerList[child], moving) >= 0) {
                break;
            }
            InnerList[position] = std::move(InnerList[child]);
            position = child;
        }
        InnerList[position] = std::move(moving);
    }

    std::vector<T> InnerList;
    Comparer mComparer;
};

} // namespace Algorithms
