/*
 * Keeps screens in drawing order and lets one screen at a time hold the show slot of a mutex
 * group. The sorter has two lists of shared pointers: `mUIList` records joining order and breaks
 * ties, while `mUISortList` is rearranged by `SortUIs`, which then passes a running depth through
 * the screens. The mutex holds weak pointers, so it keeps no screen alive, and orders its queue by
 * layer. Its slot is filled by `IsMutexUIShow` or `OnShowNextHandler`, after closed and destroyed
 * screens have been dropped.
 */
#include "ui/ui_sorter.h"

#include "ui/ui_handler.h"

#include <algorithm>

void UISorter::AddUI(const std::shared_ptr<UIHandler>& screen)
{
    if (screen == nullptr) {
        return;
    }
    mUIList.push_back(screen);
    mUISortList.push_back(screen);
}

namespace {

// Matches by address and removes one entry; a screen that is not in the list leaves it unchanged.
void EraseFirst(UISorter::UIList& list, const UIHandler* screen)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == screen; });
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

void UISorter::RemoveUI(const UIHandler* screen)
{
    EraseFirst(mUIList, screen);
    EraseFirst(mUISortList, screen);
}

// Both lists must move together: `mUIList` supplies the tie-break index, and `mUISortList` is the
// starting order of the next sort. A higher priority still sorts behind this screen afterwards.
void UISorter::SetAsLastSibling(const UIHandler* screen)
{
    InternalSetAsLastSibling(screen, mUIList);
    InternalSetAsLastSibling(screen, mUISortList);
}

void UISorter::InternalSetAsLastSibling(const UIHandler* screen, UIList& list)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == screen; });
    if (found != list.end()) {
        // Shifts the later entries forward and keeps their order: moving A in [A, B, C] gives [B,
        // C, A].
        std::rotate(found, found + 1, list.end());
    }
}

bool UISorter::Contains(const UIHandler* screen) const
{
    return IndexOf(screen) >= 0;
}

std::int32_t UISorter::IndexOf(const UIHandler* screen) const
{
    for (std::size_t i = 0; i < mUIList.size(); ++i) {
        if (mUIList[i].get() == screen) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Negative puts `a` first. Priority decides, then canvas order if both screens have fixed orders,
// otherwise the position in `mUIList`. Mixing the last two can form a cycle: with equal priority,
// A (fixed 5, index 0) precedes B (automatic, index 1), B precedes C (fixed 3, index 2), yet C
// precedes A. `std::sort` must not be given this comparison.
std::int32_t UISorter::CompareProi(const UIHandler* a, const UIHandler* b) const
{
    if (a == nullptr || b == nullptr || a == b) {
        return 0;
    }
    if (a->Priority() != b->Priority()) {
        return a->Priority() < b->Priority() ? -1 : 1;
    }
    if (!a->CanAutoSortOrder() && !b->CanAutoSortOrder()) {
        const std::int32_t orderA = a->CanvasSortOrder();
        const std::int32_t orderB = b->CanvasSortOrder();
        return orderA == orderB ? 0 : (orderA < orderB ? -1 : 1);
    }
    const std::int32_t indexA = IndexOf(a);
    const std::int32_t indexB = IndexOf(b);
    if (indexA < 0 && indexB < 0) {
        return 0;
    }
    // A screen missing from `mUIList` goes after one that is present.
    if (indexA < 0 || indexB < 0) {
        return indexA < 0 ? 1 : -1;
    }
    return indexA < indexB ? -1 : (indexA > indexB ? 1 : 0);
}

void UISorter::SortUIs(std::int32_t& depth, std::int32_t& modelOrder)
{
    // Insertion sort: the comparison is no strict weak order (see `CompareProi`), and it allocates nothing.
    for (std::size_t i = 1; i < mUISortList.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && CompareProi(mUISortList[j - 1].get(), mUISortList[j].get()) > 0) {
            std::swap(mUISortList[j - 1], mUISortList[j]);
            --j;
        }
    }
    // `d` runs on from screen to screen, with one more step at the end. If `Sort` leaves it alone,
    // three screens starting at 0 get 0, 1 and 2, and `depth` ends at 4.
    std::int32_t d = depth;
    if (mUISortList.empty()) {
        depth = d + 1;
        return;
    }
    for (std::size_t i = 0; i < mUISortList.size(); ++i) {
        // Held: a screen's sort never closes it, but the list must not be read through a dangling entry.
        const std::shared_ptr<UIHandler> screen = mUISortList[i];
        if (screen == nullptr) {
            continue;
        }
        screen->Sort(d, modelOrder);
        d = d + 1;
    }
    depth = d + 1;
}

void UIMutex::AddUI(const std::shared_ptr<UIHandler>& screen)
{
    if (screen == nullptr || !screen->IsMutex) {
        return;
    }
    const bool queued = std::any_of(mUIList.begin(), mUIList.end(),
                                    [&](const auto& entry) { return entry.lock().get() == screen.get(); });
    if (!queued) {
        mUIList.push_back(screen);
    }
    // Stable insertion by layer: equal layers keep the order in which they joined.
    for (std::size_t i = 1; i < mUIList.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && CompareProi(mUIList[j - 1].lock().get(), mUIList[j].lock().get()) > 0) {
            std::swap(mUIList[j - 1], mUIList[j]);
            --j;
        }
    }
}

// Also frees the slot if the screen held it, but picks no successor.
void UIMutex::RemoveUI(const UIHandler* screen)
{
    const auto found =
        std::find_if(mUIList.begin(), mUIList.end(), [&](const auto& entry) { return entry.lock().get() == screen; });
    if (found != mUIList.end()) {
        mUIList.erase(found);
    }
    if (m_curShowUIHandler.lock().get() == screen) {
        m_curShowUIHandler.reset();
    }
}

// The higher layer comes first, so layers 1, 3, 2 queue as 3, 2, 1.
std::int32_t UIMutex::CompareProi(const UIHandler* a, const UIHandler* b)
{
    if (a == nullptr || b == nullptr || a == b) {
        return 0;
    }
    if (a->UIMutexGroupLayer == b->UIMutexGroupLayer) {
        return 0;
    }
    return a->UIMutexGroupLayer > b->UIMutexGroupLayer ? -1 : 1;
}

void UIMutex::DropClosed()
{
    // A closed screen may still be alive through other owners, so an expiry check alone would not
    // be enough.
    std::erase_if(mUIList, [](const auto& entry) {
        const auto screen = entry.lock();
        return screen == nullptr || screen->IsClose();
    });
    if (const auto current = m_curShowUIHandler.lock(); current == nullptr || current->IsClose()) {
        m_curShowUIHandler.reset();
    }
}

std::shared_ptr<UIHandler> UIMutex::FirstLive()
{
    DropClosed();
    return mUIList.empty() ? nullptr : mUIList.front().lock();
}

// Asking can change state: with the slot free, the front screen of the queue claims it. A holder
// keeps the slot even if a higher layer joins later.
bool UIMutex::IsMutexUIShow(const UIHandler* screen)
{
    DropClosed();
    if (const auto current = m_curShowUIHandler.lock()) {
        return current.get() == screen;
    }
    const auto first = FirstLive();
    if (first != nullptr && first.get() == screen) {
        m_curShowUIHandler = first;
        return true;
    }
    return false;
}

void UIMutex::OnShowNextHandler(const UIHandler* screen)
{
    DropClosed();
    if (mUIList.empty() && m_curShowUIHandler.expired()) {
        return;
    }
    const auto current = m_curShowUIHandler.lock();
    // If another screen holds the slot, `screen` stays queued and the holder is shown again below.
    if (current == nullptr || current.get() == screen) {
        RemoveUI(screen);
        m_curShowUIHandler.reset();
        if (const auto next = FirstLive()) {
            m_curShowUIHandler = next;
        }
    }
    // The slot is already set here, so an `IsMutexUIShow` query made during `Show` finds `next` as
    // the holder.
    if (const auto next = m_curShowUIHandler.lock()) {
        next->Show();
    }
}

// Skips closed screens without erasing them; the slot's holder is included while it remains
// queued.
std::vector<std::shared_ptr<UIHandler>> UIMutex::Queue() const
{
    std::vector<std::shared_ptr<UIHandler>> queue;
    for (const auto& entry : mUIList) {
        if (auto screen = entry.lock(); screen != nullptr && !screen->IsClose()) {
            queue.push_back(std::move(screen));
        }
    }
    return queue;
}

// Unlike `Queue`, this still counts a closed screen until it is dropped.
bool UIMutex::Holds(const UIHandler* screen) const
{
    if (m_curShowUIHandler.lock().get() == screen) {
        return true;
    }
    return std::any_of(mUIList.begin(), mUIList.end(), [&](const auto& entry) { return entry.lock().get() == screen; });
}
