/*
 * Passes mask changes on to the canvas and decides whether a screen point gets through the masks
 * over a node. Both mask types mark the batches of the sorting canvas dirty when they change, and
 * a stencil mask also refreshes the materials of the graphics it affects. The point test is shared
 * by both types and reads the node tree afresh on each call.
 */
#include "engine/canvas/mask.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

void RebuildCanvasAbove(Node& node)
{
    if (const Handle<Canvas> canvas = node.GetComponentInParent<Canvas>()) {
        canvas->SortingCanvas()->SetBatchesDirty();
    }
}

} // namespace

void RectMask::Changed()
{
    if (Owner()) {
        RebuildCanvasAbove(GetNode());
    }
}

void Mask::SetShowMaskGraphic(bool show)
{
    mShowMaskGraphic = show;
    if (Owner()) {
        if (const Handle<Graphic> graphic = GetNode().GetComponent<Graphic>()) {
            graphic->SetVerticesDirty();
        }
    }
}

void Mask::Changed()
{
    if (!Owner()) {
        return;
    }
    for (const Handle<Graphic>& graphic : GetNode().GetComponentsInChildren<Graphic>()) {
        graphic->SetMaterialDirty();
    }
    RebuildCanvasAbove(GetNode());
}

bool Mask::PassesMasks(const Node& node, const glm::vec2& screenPoint, const Camera* camera)
{
    // One failing mask is enough to reject the point. The test uses the rectangle even for a
    // stencil mask, and a mask on a node without a RectTransform blocks nothing.
    for (const Node* up = &node; up != nullptr; up = up->Parent().Get()) {
        const Handle<Mask> mask = up->GetComponent<Mask>();
        const Handle<RectMask> rectMask = up->GetComponent<RectMask>();
        const bool masks = (mask && mask->IsActiveAndEnabled()) || (rectMask && rectMask->IsActiveAndEnabled());
        if (!masks) {
            continue;
        }
        const Handle<RectTransform> rect = up->GetComponent<RectTransform>();
        if (rect && !rect->ContainsScreenPoint(screenPoint, camera)) {
            return false;
        }
    }
    return true;
}

} // namespace Engine
