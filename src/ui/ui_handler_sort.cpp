/*
 * Assigns sorting orders to a screen's canvases and moves screens between the root canvas and the
 * hide pool. Sort refreshes the canvas records through InitPanels, offsets each adjustable canvas
 * by the running depth and passes the advanced depth on to the child sorter. Pooling a screen
 * reparents it, saves its node layers and sets them to 0, and coming back restores them. The pool
 * flag is then passed down to the child screens.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/rect_transform.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

// A dead canvas compares equal to anything, so this overload gives no strict order once one is
// present.
std::int32_t UIHandler::Comparison(const Engine::Handle<Engine::Canvas>& a, const Engine::Handle<Engine::Canvas>& b)
{
    const Engine::Canvas* first = a.Get();
    const Engine::Canvas* second = b.Get();
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    return first->SortingOrder() < second->SortingOrder() ? -1
                                                          : (first->SortingOrder() > second->SortingOrder() ? 1 : 0);
}

std::int32_t UIHandler::Comparison(const SortUIInfo& a, const SortUIInfo& b)
{
    return a.TargetSortOrder < b.TargetSortOrder ? -1 : (a.TargetSortOrder > b.TargetSortOrder ? 1 : 0);
}

// Records canvases not seen before, together with the order they had when found. That first order
// stays as the base, so repeated sorts do not add up: base 2 at depth 10 gives 12 on each pass.
void UIHandler::InitPanels()
{
    if (!mUIObject) {
        return;
    }
    bool added = false;
    // Walked by hand rather than collected: the steady pass finds every canvas recorded and allocates nothing.
    mUIObject->Walk(true, [&](const Engine::Node& node) {
        // Compared by exact type (nothing derives from a canvas): a failing cast per component would cost more than
        // the rest of the pass.
        Engine::Handle<Engine::Canvas> canvas;
        for (std::size_t c = 0; c < node.ComponentCount() && !canvas; ++c) {
            Engine::Component* component = node.ComponentAt(c).Get();
            if (component != nullptr && typeid(*component) == typeid(Engine::Canvas)) {
                canvas = Engine::Handle<Engine::Canvas>(static_cast<Engine::Canvas*>(component));
            }
        }
        if (!canvas) {
            return true;
        }
        // try_emplace leaves a known canvas untouched, so the order written to it by Sort never
        // replaces its base.
        const auto [entry, inserted] =
            mSortUIDic.try_emplace(canvas->InstanceId(), SortUIInfo{canvas, canvas->SortingOrder(), mCanAutoSortOrder});
        if (inserted) {
            mSortUIList.push_back(entry->second);
            added = true;
        }
        return true;
    });
    if (!added) {
        return;
    }
    // Insertion sort keeps canvases of equal order in the order they were found.
    for (std::size_t i = 1; i < mSortUIList.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && Comparison(mSortUIList[j - 1], mSortUIList[j]) > 0) {
            std::swap(mSortUIList[j - 1], mSortUIList[j]);
            --j;
        }
    }
}

// Both parameters are running counters shared with the screens sorted before and after. At depth
// 1, adjustable canvases with bases 0 and 5 get 1 and 6, and the children start from 7.
void UIHandler::Sort(std::int32_t& depth, std::int32_t& modelOrder)
{
    InitPanels();
    for (SortUIInfo& info : mSortUIList) {
        Engine::Canvas* canvas = info.TargetCanvas.Get();
        if (canvas == nullptr) {
            mRemoveSortUIList.push_back(info);
            continue;
        }
        if (info.CanChangeSortSorder) {
            canvas->SetSortingOrder(info.TargetSortOrder + depth);
        }
    }
    if (!mRemoveSortUIList.empty()) {
        // The list and the dictionary hold separate copies of each record, so both are purged.
        // mRemoveSortUIList only tells that a purge is due.
        const auto gone = [](const SortUIInfo& info) { return !info.TargetCanvas.IsAlive(); };
        std::erase_if(mSortUIList, gone);
        std::erase_if(mSortUIDic, [&](const auto& entry) { return gone(entry.second); });
        mRemoveSortUIList.clear();
    }
    if (!mSortUIList.empty()) {
        if (const Engine::Canvas* last = mSortUIList.back().TargetCanvas.Get()) {
            // Read from the canvas itself, because one that may not be adjusted keeps its own
            // order instead of base plus depth.
            depth = last->SortingOrder();
        }
    }
    depth = depth + 1;
    mChildUISorter.SortUIs(depth, modelOrder);
}

namespace {

void RecordLayers(Engine::Node& root, std::unordered_map<std::int64_t, std::int32_t>& record)
{
    root.Walk(true, [&](const Engine::Node& node) {
        record[node.InstanceId()] = node.Layer();
        const_cast<Engine::Node&>(node).SetLayer(0);
        return true;
    });
}

// Nodes added since the recording have no entry and keep the layer they have.
void RestoreLayers(Engine::Node& root, const std::unordered_map<std::int64_t, std::int32_t>& record)
{
    root.Walk(true, [&](const Engine::Node& node) {
        if (const auto found = record.find(node.InstanceId()); found != record.end()) {
            const_cast<Engine::Node&>(node).SetLayer(found->second);
        }
        return true;
    });
}

} // namespace

// The argument is the opposite of the flag: true brings the screen back, false sends it to the
// pool. An inner screen is only flagged, not reparented.
void UIHandler::SetUIIsOnHidePool(bool visible)
{
    if (!mUIObject) {
        return;
    }
    if (!IsInnerUI()) {
        UIManager& manager = UIManager::Instance();
        const Engine::Handle<Engine::Node> pool =
            manager.HideRootTransform() ? manager.HideRootTransform()->Owner() : Engine::Handle<Engine::Node>();
        const Engine::Handle<Engine::Node> rootCanvas =
            manager.RootCanvas() ? manager.RootCanvas()->Owner() : Engine::Handle<Engine::Node>();
        const Engine::Handle<Engine::Node> parent = mUIObject->Parent();
        // Testing the current parent makes a repeated call harmless: pooling twice would otherwise
        // record the zeroed layers over the real ones.
        if (visible && pool && parent == pool) {
            mUIObject->SetParent(rootCanvas, true);
            RestoreLayers(*mUIObject, mCullLayerRevertDic);
            Guard("OnCullRevert", [&] { OnCullRevert(); });
        } else if (!visible && rootCanvas && parent == rootCanvas) {
            mUIObject->SetParent(pool, true);
            mCullLayerRevertDic.clear();
            RecordLayers(*mUIObject, mCullLayerRevertDic);
            Guard("OnCull", [&] { OnCull(); });
        }
    }
    isOnHidePool = !visible;
    SetPoolFlagOnChildren(visible);
}

void UIHandler::SetPoolFlagOnChildren(bool visible)
{
    // OnCull and OnCullRevert may change the child list, so the index is tested again before use
    // and the child is held during its call.
    for (std::size_t i = mChildUIList.size(); i-- > 0;) {
        if (i < mChildUIList.size()) {
            const Ptr child = mChildUIList[i];
            child->SetUIIsOnHidePool(visible);
        }
    }
}
