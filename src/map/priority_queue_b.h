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

/// A binary heap whose order comes from a comparer (negative, 0, positive). Ties never move an item: one equal to
/// its parent stays below it and one equal to its children stays above them, so the order of equal items is part of
/// what callers get. The comparer may read state that changes between calls; the heap is not repaired for that.
template <typename T, typename Comparer>
class PriorityQueueB {
public:
    explicit PriorityQueueB(Comparer comparer = Comparer(), std::size_t capacity = 0) : mComparer(std::move(comparer))
    {
        InnerList.reserve(capacity);
    }

    /// Adds the item and returns its final position.
    std::int32_t Push(T item)
    {
        std::size_t position = InnerList.size();
        InnerList.push_back(std::move(item));
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (OnCompare(position, parent) >= 0) {
                break;
            }
            SwitchElements(position, parent);
            position = parent;
        }
        return static_cast<std::int32_t>(position);
    }

    /// Takes the first item; the heap must not be empty.
    T Pop()
    {
        T result = InnerList.front();
        InnerList.front() = InnerList.back();
        InnerList.pop_back();
        SiftDown(0);
        return result;
    }

    /// The first item, or the type's default when empty.
    T Peek() const { return InnerList.empty() ? T{} : InnerList.front(); }

    /// Restores the order around one position after its item changed.
    void Update(std::size_t position)
    {
        const std::size_t start = position;
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (OnCompare(position, parent) >= 0) {
                break;
            }
            SwitchElements(position, parent);
            position = parent;
        }
        if (position == start) {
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

    /// Removes the last item comparing equal to `item`, without restoring the order.
    void RemoveLocation(const T& item)
    {
        for (std::size_t i = InnerList.size(); i-- > 0;) {
            if (mComparer(InnerList[i], item) == 0) {
                InnerList.erase(InnerList.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Clear() { InnerList.clear(); }

private:
    int OnCompare(std::size_t i, std::size_t j) const { return mComparer(InnerList[i], InnerList[j]); }

    void SwitchElements(std::size_t i, std::size_t j) { std::swap(InnerList[i], InnerList[j]); }

    void SiftDown(std::size_t position)
    {
        const std::size_t count = InnerList.size();
        for (;;) {
            const std::size_t start = position;
            const std::size_t left = 2 * position + 1;
            const std::size_t right = 2 * position + 2;
            if (left < count && OnCompare(position, left) > 0) {
                position = left;
            }
            if (right < count && OnCompare(position, right) > 0) {
                position = right;
            }
            if (position == start) {
                return;
            }
            SwitchElements(position, start);
        }
    }

    std::vector<T> InnerList;
    Comparer mComparer;
};

} // namespace Algorithms
