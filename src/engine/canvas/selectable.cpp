/*
 * Turns pointer events into the states and values of buttons, toggles and sliders and shows them
 * on graphics and rectangles. Handlers of the base class record hover and press, then ShowState
 * derives one state and tints the target graphic. Derived controls test IsInteractable before
 * acting on a click, press or drag. Toggles and their group share a member list, through which
 * turning one on turns the others off. A slider funnels pointer positions, normalized values and
 * plain values into SetValue, which clamps, shows and then notifies.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Gives the camera that screen points are converted with; null when the node has no canvas above
// it or that canvas yields no camera.
const Camera* CameraFor(const Node& node)
{
    const Handle<Canvas> canvas = node.GetComponentInParent<Canvas>();
    return canvas ? canvas->EventCamera().Get() : nullptr;
}

} // namespace

void Selectable::SetInteractable(bool interactable)
{
    mInteractable = interactable;
    ShowState();
}

bool Selectable::IsInteractable() const
{
    return mInteractable && IsActiveAndEnabled() && CanvasGroup::Interactable(GetNode());
}

SelectableState Selectable::State() const
{
    // The order of the tests sets the priority: disabled hides a press, and a press hides the
    // hover. The flags keep their values meanwhile, so a control made interactable again under the
    // pointer shows as highlighted.
    if (!IsInteractable()) {
        return SelectableState::Disabled;
    }
    if (mPressed) {
        return SelectableState::Pressed;
    }
    return mHovered ? SelectableState::Highlighted : SelectableState::Normal;
}

void Selectable::ShowState()
{
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    switch (State()) {
    case SelectableState::Normal:
        graphic->SetTint(colors.normal);
        break;
    case SelectableState::Highlighted:
        graphic->SetTint(colors.highlighted);
        break;
    case SelectableState::Pressed:
        graphic->SetTint(colors.pressed);
        break;
    case SelectableState::Disabled:
        graphic->SetTint(colors.disabled);
        break;
    }
}

void Selectable::OnDisable()
{
    // Both flags are dropped so that a control enabled again later does not start out hovered or
    // pressed from before.
    mHovered = false;
    mPressed = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    mHovered = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    mHovered = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    // An inert control ignores the press, but OnPointerUp clears the flag unconditionally, so a
    // control made inert while held does not stay pressed.
    if (IsInteractable()) {
        mPressed = true;
    }
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    mPressed = false;
    ShowState();
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) {
        onClick.Fire();
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetGroup(Handle<ToggleGroup> group)
{
    // Leaving the old group comes before joining the new one, so setting the same group twice does
    // not list the toggle twice.
    if (ToggleGroup* old = mGroup.Get()) {
        std::erase(old->mToggles, SelfAs<Toggle>());
    }
    mGroup = group;
    if (ToggleGroup* joined = mGroup.Get()) {
        joined->mToggles.push_back(SelfAs<Toggle>());
        // A toggle that joins while on wins over the members already on.
        if (mIsOn) {
            joined->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetIsOn(bool on, bool notify)
{
    ToggleGroup* group = mGroup.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && group != nullptr && !group->allowSwitchOff && mIsOn) {
        // Stale handles and this toggle itself are skipped, so only another live member that is on
        // permits switching off. Otherwise the call returns with no change and no signal.
        const bool othersOn =
            std::any_of(group->mToggles.begin(), group->mToggles.end(),
                        [this](const Handle<Toggle>& t) { return t && t.Get() != this && t->IsOn(); });
        if (!othersOn) {
            return;
        }
    }
    if (on == mIsOn) {
        return;
    }
    // The new state is stored before the group and the listeners are told, so whoever asks IsOn
    // from a signal sees the new value. The others' signals fire before this toggle's own.
    mIsOn = on;
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Fire(mIsOn);
    }
}

void Toggle::ShowGraphic()
{
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(mIsOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) {
        SetIsOn(!mIsOn);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& on)
{
    // Iterates over a copy because the listeners fired below may call SetGroup, which changes
    // mToggles and would invalidate the iteration.
    const std::vector<Handle<Toggle>> toggles = mToggles;
    for (const Handle<Toggle>& toggle : toggles) {
        if (toggle && toggle.Get() != &on && toggle->IsOn()) {
            toggle->mIsOn = false;
            toggle->ShowGraphic();
            toggle->onValueChanged.Fire(false);
        }
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Clamps the stored value to the current range and places fill and handle, without firing a
    // signal.
    SetValue(mValue, false);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero, so it counts as the start of the track.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((mValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValue(float value, bool notify)
{
    // The bounds are sorted because std::clamp needs low <= high. A range from 10 down to 0 thus
    // works: 12 becomes 10, which normalizes to 0.
    float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != mValue;
    mValue = clamped;
    // Runs even when the value is unchanged, since the range or direction may have changed around
    // it.
    ShowValue();
    if (changed && notify) {
        onValueChanged.Fire(mValue);
    }
}

void Slider::ShowValue()
{
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float at = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 low{0.0f};
        glm::vec2 high{1.0f};
        // At 0.25 a forward fill spans anchors 0 to 0.25, a reversed one 0.75 to 1. Across the
        // axis the fill is stretched from 0 to 1, while the handle below keeps its own anchors
        // there.
        if (reversed) {
            low[axis] = 1.0f - at;
        } else {
            high[axis] = at;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 low = handle->AnchorMin();
        glm::vec2 high = handle->AnchorMax();
        low[axis] = high[axis] = reversed ? 1.0f - at : at;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::SetFromPointer(const PointerEventData& data)
{
    // The handle's anchors are fractions of its parent, so measuring along that parent puts the
    // handle where the pointer is.
    Node* track = &GetNode();
    if (RectTransform* handle = handleRect.Get(); handle != nullptr && handle->GetNode().Parent()) {
        track = handle->GetNode().Parent().Get();
    }
    const Handle<RectTransform> rect = track->GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const std::optional<glm::vec2> local = rect->ScreenPointToLocalPoint(data.position, CameraFor(*track));
    if (!local) {
        return;
    }
    const Engine::Rect area = rect->GetRect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float span = area.Size()[axis];
    if (span <= 0.0f) {
        return;
    }
    // With a minimum of -50 and a span of 200, a local coordinate of 100 gives 0.75, or 0.25 when
    // reversed. Points beyond the ends are clamped, so a drag may leave the track.
    const float along = std::clamp(((*local)[axis] - area.Min()[axis]) / span, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data)
{
    // A slider follows the finger at once.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable()) {
        SetFromPointer(data);
    }
}

} // namespace Engine
