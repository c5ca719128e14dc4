#pragma once

#include "engine/base/ordered_map.h"

#include <utility>

/// The rows of a table by key, in file order, with the few calls the tables use.
template <typename Key, typename Value>
class RowMap : public Engine::OrderedMap<Key, Value> {
public:
    /// Adds the entry; a key already present is refused and left as it was.
    bool TryAdd(const Key& key, Value value) { return this->try_emplace(key, std::move(value)).second; }

    /// The value under the key, or null.
    const Value* Find(const Key& key) const
    {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    bool Contains(const Key& key) const { return this->contains(key); }
};
