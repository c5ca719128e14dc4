#pragma once

#include "engine/base/handle.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

/// A pool of scene components held by handle: `Get` hands out a free one or makes `extensionCount` more, `Release`
/// keeps at most the release limit of free items and gives the rest to the destroy callback. An item is in at
/// most one of the two lists; a destroyed item reads as empty and is dropped.
template <typename T>
class SceneNodePool {
public:
    using Item = Engine::Handle<T>;
    static constexpr int DEFAULT_EXTENSION_COUNT = 1;
    static constexpr int DEFAULT_MAX_RELEASED_OBJECT_COUNT = 1;

    SceneNodePool() { Init(DEFAULT_EXTENSION_COUNT, DEFAULT_MAX_RELEASED_OBJECT_COUNT); }

    SceneNodePool(int extension, int maxReleased) { Init(extension, maxReleased); }

    void Init(int extension, int maxReleased)
    {
        mActiveList.clear();
        mFreeList.clear();
        extensionCount = extension;
        maxReleasedObjectCount = maxReleased;
    }

    std::function<Item()> createObjectCallback;
    std::function<void(Item)> destroyObjectCallback;

    /// The last free item, or a new one when none is free; empty when none can be made.
    Item Get()
    {
        DropDeadFree();
        if (mFreeList.empty()) {
            if (extensionCount == 0) {
                return {};
            }
            ClearInvalidActive();
            if (!AddFreeItems(extensionCount, false) || mFreeList.empty()) {
                return {};
            }
        }
        Item item = mFreeList.back();
        mFreeList.pop_back();
        mActiveList.push_back(item);
        return item;
    }

    /// Makes `count` free items; with `growLimit` the release limit grows by as many. False when the create
    /// callback is missing or yields nothing (the items made so far stay).
    bool AddFreeItems(int count, bool growLimit)
    {
        if (growLimit) {
            maxReleasedObjectCount += count;
        }
        if (!createObjectCallback) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            Item item = createObjectCallback();
            if (!item) {
                return false;
            }
            mFreeList.push_back(item);
        }
        return true;
    }

    /// Takes an active item back; false when it was not active, or when it had to be destroyed and no destroy
    /// callback exists.
    bool Release(const Item& item)
    {
        const auto found = std::find(mActiveList.begin(), mActiveList.end(), item);
        if (found == mActiveList.end()) {
            return false;
        }
        mActiveList.erase(found);
        if (static_cast<int>(mFreeList.size()) < maxReleasedObjectCount) {
            mFreeList.push_back(item);
            return true;
        }
        if (!destroyObjectCallback) {
            return false;
        }
        destroyObjectCallback(item);
        return true;
    }

    /// A copy: items may be released while the caller walks it.
    std::vector<Item> GetActiveList() const { return mActiveList; }

    int freeCount() const { return static_cast<int>(mFreeList.size()); }

    int activeCount() const { return static_cast<int>(mActiveList.size()); }

    void Clear()
    {
        if (destroyObjectCallback) {
            for (const Item& item : mActiveList) {
                destroyObjectCallback(item);
            }
            for (const Item& item : mFreeList) {
                destroyObjectCallback(item);
            }
        }
        mActiveList.clear();
        mFreeList.clear();
    }

    void ClearInvalidActive()
    {
        std::erase_if(mActiveList, [](const Item& item) { return !item; });
    }

    int maxReleasedObjectCount = DEFAULT_MAX_RELEASED_OBJECT_COUNT;
    int extensionCount = DEFAULT_EXTENSION_COUNT;

private:
    void DropDeadFree()
    {
        std::erase_if(mFreeList, [](const Item& item) { return !item; });
    }

    std::vector<Item> mActiveList;
    std::vector<Item> mFreeList;
};
