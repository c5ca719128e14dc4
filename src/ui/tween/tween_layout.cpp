/*
 * Animates layout sizes, group padding and size deltas, and lets padding ends be taken from
 * another element's layout. Each OnUpdate blends from and to without clamping, then calls
 * SetValue, which stores the value before looking for the component, so it is kept even when there
 * is none. Writes to a layout element or group padding are plain field assignments, so a layout
 * notification follows them. For padding, value sources are copied into from and to before a play
 * or a reset to the beginning, and the blend then uses those whole numbers.
 */
#include "ui/tween/tween_layout.h"

#include <cmath>

namespace {

bool HasLayoutSource(const Engine::Node& node)
{
    // A component that is gone yields a null pointer, which dynamic_cast turns into null again, so
    // it is simply passed over.
    for (const Engine::Handle<Engine::Component>& component : node.ComponentSnapshot()) {
        if (dynamic_cast<Engine::LayoutSource*>(component.Get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Halves go to the even neighbour, as the paddings have always been rounded.
int RoundHalfToEven(float value)
{
    // Under the default rounding mode 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// --- TweenValueSourceLayoutElement ---

bool TweenValueSourceLayoutElement::IsValid() const
{
    // The handle is tested first because the node can only be reached through a live source.
    return source && HasLayoutSource(source->GetNode());
}

float TweenValueSourceLayoutElement::GetValue() const
{
    if (!IsValid()) {
        return default_value;
    }
    const Engine::Node& node = source->GetNode();
    // The second argument below is the axis: 0 for width, 1 for height. Each result passes through
    // Internal_GetValue, so a preferred height of 40 comes back as -40 under Negation.
    switch (value_type) {
    case LayoutValueType::MinWidth:
        return Internal_GetValue(Engine::LayoutUtility::MinSize(node, 0));
    case LayoutValueType::MinHeight:
        return Internal_GetValue(Engine::LayoutUtility::MinSize(node, 1));
    case LayoutValueType::PreferredWidth:
        return Internal_GetValue(Engine::LayoutUtility::PreferredSize(node, 0));
    case LayoutValueType::PreferredHeight:
        return Internal_GetValue(Engine::LayoutUtility::PreferredSize(node, 1));
    case LayoutValueType::FlexibleWidth:
        return Internal_GetValue(Engine::LayoutUtility::FlexibleSize(node, 0));
    case LayoutValueType::FlexibleHeight:
        return Internal_GetValue(Engine::LayoutUtility::FlexibleSize(node, 1));
    }
    // Reached only when value_type holds a number that matches no enumerator, as a cast from
    // stored data can produce.
    return default_value;
}

// --- TweenUILayoutElement ---

void TweenUILayoutElement::SetValue(const float& value)
{
    mValue = value;
    // The flag is set even if the search finds nothing, so a layout element added after the first
    // write is not noticed.
    if (!mLookedUp) {
        mLookedUp = true;
        mElement = GetNode().GetComponent<Engine::LayoutElement>();
    }
    Engine::LayoutElement* element = mElement.Get();
    if (element == nullptr) {
        return;
    }
    switch (tweenType) {
    case LayoutValueType::MinWidth:
        element->minWidth = value;
        break;
    case LayoutValueType::MinHeight:
        element->minHeight = value;
        break;
    case LayoutValueType::PreferredWidth:
        element->preferredWidth = value;
        break;
    case LayoutValueType::PreferredHeight:
        element->preferredHeight = value;
        break;
    case LayoutValueType::FlexibleWidth:
        element->flexibleWidth = value;
        break;
    case LayoutValueType::FlexibleHeight:
        element->flexibleHeight = value;
        break;
    }
    // The sizes are written straight into fields, so the element has to be told that its layout is
    // out of date.
    element->SetDirty();
}

void TweenUILayoutElement::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUILayoutElement> TweenUILayoutElement::Begin(Engine::Handle<Engine::Node> node, float from,
                                                                 float to, float duration, float delay)
{
    return BeginFromTo<TweenUILayoutElement>(node, from, to, duration, delay);
}

// --- TweenUILayoutGroupPadding ---

Engine::LayoutGroup* TweenUILayoutGroupPadding::Group() const
{
    // A group assigned beforehand wins and no search is made. Otherwise the node is searched once,
    // and a miss is remembered too.
    if (!layout_group && !mLookedUp) {
        mLookedUp = true;
        // Value() is const but may be the first to need the group, hence the cast to cache it. The
        // tween object itself must therefore not be declared const.
        const_cast<TweenUILayoutGroupPadding*>(this)->layout_group = GetNode().GetComponent<Engine::LayoutGroup>();
    }
    return layout_group.Get();
}

TweenPadding TweenUILayoutGroupPadding::Value() const
{
    if (const Engine::LayoutGroup* group = Group()) {
        // Reading the live padding picks up changes made by other code since the last write.
        const Engine::Padding& live = group->padding;
        return {RoundHalfToEven(live.left), RoundHalfToEven(live.right), RoundHalfToEven(live.top),
                RoundHalfToEven(live.bottom)};
    }
    return mValue;
}

void TweenUILayoutGroupPadding::SetValue(const TweenPadding& value)
{
    // All four sides are stored, including the ignored ones; the mask below only guards the group.
    mValue = value;
    Engine::LayoutGroup* group = Group();
    if (group == nullptr) {
        return;
    }
    Engine::Padding& live = group->padding;
    // The mask is tested here as well as in OnUpdate so that an ignored side is not overwritten by
    // its rounded copy: a live left of 2.5 stays 2.5 instead of becoming 2.
    if (!HasBit(ignore, EIgnoreLRTB::Left)) {
        live.left = static_cast<float>(value.left);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Right)) {
        live.right = static_cast<float>(value.right);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Top)) {
        live.top = static_cast<float>(value.top);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Bottom)) {
        live.bottom = static_cast<float>(value.bottom);
    }
    if (auto rect = GetNode().GetComponent<Engine::RectTransform>()) {
        Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void TweenUILayoutGroupPadding::OnUpdate(float eased, bool /*isFinished*/)
{
    const auto side = [eased](int a, int b) {
        // From 10 to 21 at eased 0.5 gives 15.5, which rounds to 16. Working from the two ends
        // each time keeps rounding errors from adding up across updates.
        return RoundHalfToEven(static_cast<float>(a) + static_cast<float>(b - a) * eased);
    };
    // Starting from the current padding gives ignored sides their present values rather than
    // zeros.
    TweenPadding padding = Value();
    if (!HasBit(ignore, EIgnoreLRTB::Left)) {
        padding.left = side(from.left, to.left);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Right)) {
        padding.right = side(from.right, to.right);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Top)) {
        padding.top = side(from.top, to.top);
    }
    if (!HasBit(ignore, EIgnoreLRTB::Bottom)) {
        padding.bottom = side(from.bottom, to.bottom);
    }
    SetValue(padding);
}

void TweenUILayoutGroupPadding::RefreshFromValueSources()
{
    // Each row pairs a source with a reference into this tween's own from or to, so assigning to
    // side changes the tween itself.
    const struct {
        const Engine::Handle<TweenValueSourceLayoutElement>& source;
        int& side;
    } sources[] = {
        {value_source_from_left, from.left},     {value_source_to_left, to.left},
        {value_source_from_right, from.right},   {value_source_to_right, to.right},
        {value_source_from_top, from.top},       {value_source_to_top, to.top},
        {value_source_from_bottom, from.bottom}, {value_source_to_bottom, to.bottom},
    };

    for (const auto& entry : sources) {
        // Without a source the end keeps the number set on the tween. A source that is present but
        // not valid still overwrites it, with its default_value.
        if (entry.source) {
            entry.side = RoundHalfToEven(entry.source->GetValue());
        }
    }
}

Engine::Handle<TweenUILayoutElement> TweenUILayoutGroupPadding::Begin(Engine::Handle<Engine::Node> node, float from,
                                                                      float to, float duration, float delay)
{
    // The arguments are single floats, not paddings, and drive a layout size, which is the
    // preferred height unless tweenType is changed.
    return TweenUILayoutElement::Begin(node, from, to, duration, delay);
}

// --- TweenUISizeDelta ---

void TweenUISizeDelta::SetValue(const glm::vec2& value)
{
    mValue = value;
    // The search is repeated until a rectangle is found, then the handle is reused.
    if (!mRect) {
        mRect = GetNode().GetComponent<Engine::RectTransform>();
    }
    if (Engine::RectTransform* rect = mRect.Get()) {
        rect->SetSizeDelta(value);
    }
}

void TweenUISizeDelta::OnUpdate(float eased, bool /*isFinished*/)
{
    // Both axes share one progress: from (100, 50) to (200, 50) at 0.5 gives (150, 50).
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUISizeDelta> TweenUISizeDelta::Begin(Engine::Handle<Engine::Node> node, const glm::vec2& from,
                                                         const glm::vec2& to, float duration, float delay)
{
    return BeginFromTo<TweenUISizeDelta>(node, from, to, duration, delay);
}
