#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class UIHandler;

/// Orders a set of screens for drawing: by priority, then (for screens that auto-sort) by the order they were added
/// or brought to the top, else by their root canvases' own orders. One sorts the top-level screens; each screen has
/// one for its child screens.
class UISorter {
public:
    using UIList = std::vector<std::shared_ptr<UIHandler>>;

    /// Appends to both lists; none is ignored.
    void AddUI(const std::shared_ptr<UIHandler>& screen);
    /// Removes the first occurrence from each list.
    void RemoveUI(const UIHandler* screen);
    /// Moves the screen to the end of each list that holds it.
    void SetAsLastSibling(const UIHandler* screen);

    /// Sorts, then gives each screen's canvases their orders from `depth` on; `depth` ends as the first free depth.
    void SortUIs(std::int32_t& depth, std::int32_t& modelOrder);

    /// Negative when `a` draws below `b`. Not a strict weak order when auto-sorting and fixed screens mix, so the
    /// list is sorted by insertion, which settles every such mix the same way.
    std::int32_t CompareProi(const UIHandler* a, const UIHandler* b) const;

    /// The screens in insertion order (ties go to the earlier).
    const UIList& Inserted() const { return mUIList; }

    /// The screens in drawing order after the last sort, lowest first.
    const UIList& UISortList() const { return mUISortList; }

    bool Contains(const UIHandler* screen) const;

private:
    static void InternalSetAsLastSibling(const UIHandler* screen, UIList& list);
    std::int32_t IndexOf(const UIHandler* screen) const;

    UIList mUIList;
    UIList mUISortList;
};

/// One mutex group: of its member screens only one is shown at a time; the others wait, highest mutex layer first,
/// and the next one shows when the holder hides or closes. Closed screens never show again.
class UIMutex {
public:
    /// Queues a mutex screen once and keeps the queue ordered by mutex layer (earlier first among equals).
    void AddUI(const std::shared_ptr<UIHandler>& screen);
    void RemoveUI(const UIHandler* screen);

    /// Whether the screen may show now; the first waiting screen takes a free group.
    bool IsMutexUIShow(const UIHandler* screen);

    /// The holder (or any screen while the group is free) leaves; the next waiting screen takes the group and is
    /// shown.
    void OnShowNextHandler(const UIHandler* screen);

    /// Higher mutex layer first.
    static std::int32_t CompareProi(const UIHandler* a, const UIHandler* b);

    /// Whether the screen holds the group or is queued in it, closed or not.
    bool Holds(const UIHandler* screen) const;

    /// The waiting and holding screens, highest layer first (closed ones are dropped as they are met).
    std::vector<std::shared_ptr<UIHandler>> Queue() const;

private:
    void DropClosed();
    std::shared_ptr<UIHandler> FirstLive();

    std::vector<std::weak_ptr<UIHandler>> mUIList;
    std::weak_ptr<UIHandler> m_curShowUIHandler;
};
