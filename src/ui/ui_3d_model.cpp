/*
 * Keeps the renderers below an object drawing at the sorting order of its canvas. The order
 * authored on the canvas is captured once in Awake, raised by an enclosing canvas on enabling,
 * then read back in LateUpdate and pushed to the renderers when it differs from the last one
 * written.
 */
#include "ui/ui_3d_model.h"

#include "engine/canvas/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "ui/ui_manager.h"

std::int32_t UI3DModel::sortingOrder() const
{
    const auto own = canvas();
    return own ? own->SortingOrder() : 0;
}

Engine::Handle<Engine::Canvas> UI3DModel::canvas() const
{
    if (!mCanvas) {
        mCanvas = GetNode().GetComponent<Engine::Canvas>();
    }
    return mCanvas;
}

void UI3DModel::Awake()
{
    srcSort = sortingOrder();
}

void UI3DModel::OnEnable()
{
    const auto own = canvas();
    const Engine::Handle<Engine::Node> parent = GetNode().Parent();
    if (!own || !parent) {
        return;
    }
    const auto above = parent->GetComponentInParent<Engine::Canvas>();
    const bool isRoot = UIManager::HasInstance() && above == UIManager::Instance().RootCanvas();
    if (above && !isRoot) {
        // The sum starts from srcSort, not from the current order, so enabling again does not pile
        // up: an authored 5 under a canvas at 100 gives 105 each time.
        own->SetSortingOrder(srcSort + above->SortingOrder());
    }
}

void UI3DModel::LateUpdate()
{
    if (canvas()) {
        UpdateRenderQueue(sortingOrder(), false);
    }
}

void UI3DModel::Refresh()
{
    if (canvas()) {
        UpdateRenderQueue(sortingOrder(), true);
    }
}

void UI3DModel::UpdateRenderQueue(std::int32_t order, bool iForce)
{
    if (!iForce && order == mCurrentSortingOrder) {
        return;
    }
    mCurrentSortingOrder = order;
    for (const auto& renderer : GetNode().GetComponentsInChildren<Engine::Renderer>(true)) {
        renderer->sortingOrder = order;
    }
}
