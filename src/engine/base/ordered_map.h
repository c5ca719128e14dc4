#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that iterates in insertion order, so that no result depends on hash order or addresses. Erasing keeps
/// the order of the rest; assigning to a present key keeps its place. Find, insert and erase are O(1) on average.
/// Erasing invalidates iterators to the erased entry only; inserting may invalidate all of them.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;

private:
    using Slot = std::optional<value_type>;
    using Slots = std::vector<Slot>;

    template <bool Const>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using SlotsRef = std::conditional_t<Const, const Slots*, Slots*>;

        Iter() = default;

        Iter(SlotsRef slots, std::size_t index) : mSlots(slots), mIndex(index) { SkipErased(); }

        /// A mutable iterator converts to a const one.
        template <bool OtherConst, typename = std::enable_if_t<Const && !OtherConst>>
        Iter(const Iter<OtherConst>& other) : mSlots(other.mSlots), mIndex(other.mIndex)
        {}

        reference operator*() const { return *(*mSlots)[mIndex]; }

        pointer operator->() const { return &*(*mSlots)[mIndex]; }

        Iter& operator++()
        {
            ++mIndex;
            SkipErased();
            return *this;
        }

        Iter operator++(int)
        {
            Iter before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const Iter& a, const Iter& b) { return a.mIndex == b.mIndex; }

    private:
        friend class OrderedMap;
        template <bool>
        friend class Iter;

        void SkipErased()
        {
            while (mSlots != nullptr && mIndex < mSlots->size() && !(*mSlots)[mIndex].has_value()) {
                ++mIndex;
            }
        }

        SlotsRef mSlots = nullptr;
        std::size_t mIndex = 0;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;

    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& entry : entries) {
            insert(entry);
        }
    }

    size_type size() const { return mIndex.size(); }

    bool empty() const { return mIndex.empty(); }

    iterator begin() { return iterator(&mSlots, 0); }

    iterator end() { return iterator(&mSlots, mSlots.size()); }

    const_iterator begin() const { return const_iterator(&mSlots, 0); }

    const_iterator end() const { return const_iterator(&mSlots, mSlots.size()); }

    iterator find(const K& key)
    {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? end() : iterator(&mSlots, found->second);
    }

    const_iterator find(const K& key) const
    {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? end() : const_iterator(&mSlots, found->second);
    }

    bool contains(const K& key) const { return mIndex.contains(key); }

    size_type count(const K& key) const { return mIndex.count(key); }

    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }

    const V& at(const K& key) const
    {
        const auto found = mIndex.find(key);
        if (found == mIndex.end()) {
            throw std::out_of_range("OrderedMap::at: no such key");
        }
        return mSlots[found->second]->second;
    }

    /// The value under `key`, inserted default-constructed at the end when absent.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    /// Inserts at the end when the key is absent; otherwise leaves the present value alone.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args)
    {
        if (const auto found = mIndex.find(key); found != mIndex.end()) {
            return {iterator(&mSlots, found->second), false};
        }
        CompactIfSparse();
        const std::size_t at = mSlots.size();
        mSlots.emplace_back(std::in_place, std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        mIndex.emplace(key, at);
        return {iterator(&mSlots, at), true};
    }

    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

    std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }

    /// Replaces the value in place when the key is present, otherwise appends.
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value)
    {
        auto result = try_emplace(key, std::forward<M>(value));
        if (!result.second) {
            result.first->second = std::forward<M>(value);
        }
        return result;
    }

    size_type erase(const K& key)
    {
        const auto found = mIndex.find(key);
        if (found == mIndex.end()) {
            return 0;
        }
        mSlots[found->second].reset();
        mIndex.erase(found);
        return 1;
    }

    /// Erases the entry and returns the one after it.
    iterator erase(const_iterator position)
    {
        const std::size_t at = position.mIndex;
        erase(mSlots[at]->first);
        return iterator(&mSlots, at + 1);
    }

    void clear()
    {
        mSlots.clear();
        mIndex.clear();
    }

    void reserve(size_type count)
    {
        mSlots.reserve(count);
        mIndex.reserve(count);
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Erased slots stay as holes so that erasing is O(1); they are squeezed out once they outnumber the entries.
    void CompactIfSparse()
    {
        const std::size_t holes = mSlots.size() - mIndex.size();
        if (holes < 8 || holes < mIndex.size()) {
            return;
        }
        std::size_t next = 0;
        for (std::size_t i = 0; i < mSlots.size(); ++i) {
            if (!mSlots[i].has_value()) {
                continue;
            }
            if (i != next) {
                mSlots[next].emplace(std::move(*mSlots[i]));
                mSlots[i].reset();
                mIndex[mSlots[next]->first] = next;
            }
            ++next;
        }
        mSlots.resize(next);
    }

    Slots mSlots;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> mIndex;
};

} // namespace Engine
