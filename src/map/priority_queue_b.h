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

/// A binary min-heap of items ordered by the key `KeyOf` gives each (anything with `<` and `==`). Ties never move an
/// item: one equal to its parent stays below it and one equal to its children stays above them, so the order of
/// equal items is part of what callers get. A key may change between calls, and the heap is not repaired for that:
/// every comparison reads the keys as they are at that moment.
template <typename T, typename KeyOf>
class PriorityQueueB {
public:
    explicit PriorityQueueB(KeyOf keyOf = KeyOf(), std::size_t capacity = 0) : mKeyOf(std::move(keyOf))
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

    /// Removes the last item whose key equals that of `item`, without restoring the order.
    void RemoveLocation(const T& item)
    {
        const auto key = mKeyOf(item);
        for (std::size_t i = InnerList.size(); i-- > 0;) {
            if (mKeyOf(InnerList[i]) == key) {
                InnerList.erase(InnerList.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    /// Calls `change` on every item where it stands, without restoring the order: for a key that changes
    /// outside the heap, which the heap must see as it would a key read at each comparison.
    template <typename Change>
    void ChangeInPlace(Change&& change)
    {
        for (T& item : InnerList) {
            change(item);
        }
    }

    void Clear() { InnerList.clear(); }

private:
    // Both sifts carry the moving item in a local and shift the others into the hole it leaves, which places every
    // item where swapping it step by step would. Keys do not change during one sift, so the moving item's key is
    // read once.

    std::size_t SiftUp(std::size_t position)
    {
        T moving = std::move(InnerList[position]);
        const auto key = mKeyOf(moving);
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (!(key < mKeyOf(InnerList[parent]))) {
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
        T* items = InnerList.data();
        T moving = std::move(items[position]);
        const auto key = mKeyOf(moving);
        // The moving item stays when no child is strictly smaller; of two children the right one wins only when
        // strictly smaller than the left. The choice is made without a branch: it is as often one as the other.
        for (std::size_t left = 2 * position + 1; left < count; left = 2 * position + 1) {
            const auto leftKey = mKeyOf(items[left]);
            const bool right = left + 1 < count && mKeyOf(items[left + 1]) < leftKey;
            const std::size_t child = left + static_cast<std::size_t>(right);
            if (!(mKeyOf(items[child]) < key)) {
                break;
            }
            items[position] = std::move(items[child]);
            position = child;
        }
        items[position] = std::move(moving);
    }

    std::vector<T> InnerList;
    KeyOf mKeyOf;
};

} // namespace Algorithms
