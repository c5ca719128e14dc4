/*
 * Collects the sizes that components ask for and runs the layout passes over a node tree. A change
 * is queued through MarkLayoutForRebuild, which climbs to the outermost group the change can
 * affect, while ForceRebuildLayoutImmediate walks the tree four times, alternating a bottom-up
 * pass that computes inputs with a top-down pass that sets rectangles. Groups read their
 * children's wishes through LayoutUtility, which settles competing sources by priority. Disabled
 * components take no part in the passes or in the size queries.
 */
#include "engine/canvas/layout.h"

#include "engine/canvas/layout_group.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>

namespace Engine {
namespace {

// A negative answer is skipped before its priority counts, so a source can override one size and
// leave the others to lower priorities. With preferred widths of 80 at priority 0, 50 at priority
// 1 and -1 at priority 2, the result is 50. The fallback is returned when no source asks.
template <typename Read>
float AskedSize(const Node& node, Read read, float fallback)
{
    float best = fallback;
    int bestPriority = -1000000;
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        const auto* source = dynamic_cast<const LayoutSource*>(component.Get());
        if (source == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const float value = read(*source);
        if (value < 0.0f) {
            continue;
        }
        const int priority = source->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

// Visits children before the node itself, so a group's hook finds the inputs of its children
// already computed. An inactive node ends the walk for its whole subtree.
template <typename Hook>
void ChildrenFirst(Node& node, Hook hook)
{
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (const Handle<Node>& child : node.Children()) {
        ChildrenFirst(*child, hook);
    }
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        if (auto* source = dynamic_cast<LayoutSource*>(component.Get());
            source != nullptr && component->IsActiveAndEnabled()) {
            hook(*source);
        }
    }
}

// Visits the node before its children, so a nested controller reads a rectangle that its parent
// has already set.
template <typename Hook>
void ParentsFirst(Node& node, Hook hook)
{
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        if (auto* controller = dynamic_cast<LayoutController*>(component.Get());
            controller != nullptr && component->IsActiveAndEnabled()) {
            hook(*controller);
        }
    }
    for (const Handle<Node>& child : node.Children()) {
        ParentsFirst(*child, hook);
    }
}

bool HasActiveGroup(const Node& node)
{
    const Handle<LayoutGroup> group = node.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled();
}

} // namespace

void LayoutElement::SetDirty()
{
    if (Owner()) {
        if (Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>()) {
            LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
}

namespace LayoutUtility {

float MinSize(const Node& node, int axis)
{
    return axis == 0 ? AskedSize(
                           node, [](const LayoutSource& s) { return s.MinWidth(); }, 0.0f)
                     : AskedSize(node, [](const LayoutSource& s) { return s.MinHeight(); }, 0.0f);
}

float PreferredSize(const Node& node, int axis)
{
    const float preferred = axis == 0
                                ? AskedSize(
                                      node, [](const LayoutSource& s) { return s.PreferredWidth(); }, 0.0f)
                                : AskedSize(node, [](const LayoutSource& s) { return s.PreferredHeight(); }, 0.0f);
    // Sources may ask for a preferred size below the minimum: 40 against a minimum of 60 gives 60.
    return std::max(preferred, MinSize(node, axis));
}

float FlexibleSize(const Node& node, int axis)
{
    return axis == 0 ? AskedSize(
                           node, [](const LayoutSource& s) { return s.FlexibleWidth(); }, 0.0f)
                     : AskedSize(node, [](const LayoutSource& s) { return s.FlexibleHeight(); }, 0.0f);
}

bool IgnoresLayout(const Node& node)
{
    const Handle<LayoutElement> element = node.GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->ignoreLayout;
}

} // namespace LayoutUtility

Handle<RectTransform> LayoutRebuilder::LayoutRoot(RectTransform& rect)
{
    Handle<Node> root = rect.Owner();
    if (!root) {
        return {};
    }
    // A change inside a group moves its siblings; a group inside a group sizes its parent's cells.
    if (!HasActiveGroup(*root)) {
        // A node without an active group still matters to a group on its parent, so the climb
        // starts there. With no group on either, the node is its own root.
        const Handle<Node> parent = root->Parent();
        if (!parent || !HasActiveGroup(*parent)) {
            return root->GetComponent<RectTransform>();
        }
        root = parent;
    }
    // The climb stops at the first ancestor without an active group, so a group further up, beyond
    // such a gap, is not reached.
    for (Handle<Node> up = root->Parent(); up && HasActiveGroup(*up); up = up->Parent()) {
        root = up;
    }
    return root->GetComponent<RectTransform>();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    UiRebuildQueue::MarkLayoutForRebuild(LayoutRoot(rect));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    Node& node = rect.GetNode();
    // Heights can depend on widths, as the row count of a flexible grid does, so both horizontal
    // passes must finish before the vertical inputs are computed. Each set pass uses the totals
    // left by the input pass just before it.
    ChildrenFirst(node, [](LayoutSource& source) { source.CalculateLayoutInputHorizontal(); });
    ParentsFirst(node, [](LayoutController& controller) { controller.SetLayoutHorizontal(); });
    ChildrenFirst(node, [](LayoutSource& source) { source.CalculateLayoutInputVertical(); });
    ParentsFirst(node, [](LayoutController& controller) { controller.SetLayoutVertical(); });
}

} // namespace Engine
