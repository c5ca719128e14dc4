#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// TODO(Engine::OrderedMap): replace with the engine's insertion-ordered map once it lands; callers see only RowMap.

/// A map that iterates in insertion order: tables hand out their rows in file order.
template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    /// Adds the entry; a key already present is refused and left as it was.
    bool TryAdd(const Key& key, Value value)
    {
        const auto [slot, added] = mIndex.try_emplace(key, mEntries.size());
        if (!added) {
            return false;
        }
        mEntries.emplace_back(key, std::move(value));
        return true;
    }

    /// The value under the key, or null.
    const Value* Find(const Key& key) const
    {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : &mEntries[found->second].second;
    }

    bool Contains(const Key& key) const { return mIndex.contains(key); }

    std::size_t size() const { return mEntries.size(); }

    bool empty() const { return mEntries.empty(); }

    void reserve(std::size_t count)
    {
        mEntries.reserve(count);
        mIndex.reserve(count);
    }

    void clear()
    {
        mEntries.clear();
        mIndex.clear();
    }

    auto begin() const { return mEntries.begin(); }

    auto end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
    std::unordered_map<Key, std::size_t> mIndex;
};

template <typename Key, typename Value>
using RowMap = InsertionOrderedMap<Key, Value>;
