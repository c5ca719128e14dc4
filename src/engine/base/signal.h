#pragma once

#include "engine/base/delegate.h"

#include <cstddef>
#include <vector>

namespace Engine {

/// A list of delegates called in the order they were added. It may be changed while it fires: a delegate added
/// during a call is first called by the next `Fire`, one removed is not called again, even later in the same `Fire`.
/// Delegates whose target is gone are skipped and dropped.
template <typename... Args>
class Signal {
public:
    using Slot = Delegate<void(Args...)>;

    /// Adds the delegate; one equal to a delegate already present is ignored. Returns whether it was added.
    bool Add(Slot slot)
    {
        if (!slot || Contains(slot)) {
            return false;
        }
        mSlots.push_back({std::move(slot), false});
        return true;
    }

    /// Adds a closure and returns the delegate, the key to remove it by.
    template <typename F>
    Slot Connect(F&& closure)
    {
        Slot slot = Slot::FromClosure(std::forward<F>(closure));
        Add(slot);
        return slot;
    }

    bool Remove(const Slot& slot)
    {
        for (Entry& entry : mSlots) {
            if (!entry.removed && entry.slot == slot) {
                entry.removed = true;
                mHasRemovals = true;
                Compact();
                return true;
            }
        }
        return false;
    }

    bool Contains(const Slot& slot) const
    {
        for (const Entry& entry : mSlots) {
            if (!entry.removed && entry.slot == slot) {
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        for (Entry& entry : mSlots) {
            entry.removed = true;
        }
        mHasRemovals = true;
        Compact();
    }

    /// The number of delegates that would be called now.
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const Entry& entry : mSlots) {
            count += (!entry.removed && entry.slot.IsAlive()) ? 1 : 0;
        }
        return count;
    }

    bool Empty() const { return Count() == 0; }

    void Fire(Args... args)
    {
        ++mFiring;
        const std::size_t end = mSlots.size();
        for (std::size_t i = 0; i < end && i < mSlots.size(); ++i) {
            if (mSlots[i].removed) {
                continue;
            }
            if (!mSlots[i].slot.IsAlive()) {
                mSlots[i].removed = true;
                mHasRemovals = true;
                continue;
            }
            // Copied: the call may add to the list and move the entries.
            const Slot slot = mSlots[i].slot;
            try {
                slot(args...);
            } catch (...) {
                --mFiring;
                Compact();
                throw;
            }
        }
        --mFiring;
        Compact();
    }

private:
    struct Entry {
        Slot slot;
        bool removed;
    };

    void Compact()
    {
        if (mFiring == 0 && mHasRemovals) {
            std::erase_if(mSlots, [](const Entry& entry) { return entry.removed; });
            mHasRemovals = false;
        }
    }

    std::vector<Entry> mSlots;
    int mFiring = 0;
    bool mHasRemovals = false;
};

} // namespace Engine
