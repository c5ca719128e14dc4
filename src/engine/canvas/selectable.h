#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

class Graphic;
class RectTransform;

/// The colours a control's target graphic takes in its states.
struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectableState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// The base of controls: interactable or not (a canvas group above can make it inert), hovered and pressed states
/// shown by tinting `targetGraphic` (over its own colour). Subclasses override the pointer calls and call the base
/// first.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    bool Interactable() const { return mInteractable; }

    void SetInteractable(bool interactable);
    /// Interactable itself and under interactable canvas groups, and enabled.
    bool IsInteractable() const;

    SelectableState State() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { ShowState(); }

    void OnDisable() override;
    void ShowState();

private:
    bool mInteractable = true;
    bool mHovered = false;
    bool mPressed = false;
};

/// A push button: a click (a press and release over it, not taken by a drag) fires `onClick`.
class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

class ToggleGroup;

/// A switch: a click flips `IsOn` (within a group, turns it on and the others off) and fires `onValueChanged`.
/// `graphic` (a check mark) shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Handle<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool IsOn() const { return mIsOn; }

    void SetIsOn(bool on, bool notify = true);
    void SetGroup(Handle<ToggleGroup> group);

    Handle<ToggleGroup> Group() const { return mGroup; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void ShowGraphic();
    bool mIsOn = true;
    Handle<ToggleGroup> mGroup;
};

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// Turns off every toggle of the group but this one.
    void NotifyToggleOn(Toggle& on);

private:
    friend class Toggle;
    std::vector<Handle<Toggle>> mToggles;
};

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between `minValue` and `maxValue` set by pressing or dragging along its rectangle (the handle's parent's
/// when there is a handle). The fill's anchors span to the value; the handle sits at it.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float Value() const { return mValue; }

    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

    void OnRectChanged() override { ShowValue(); }

private:
    void SetFromPointer(const PointerEventData& data);
    void ShowValue();
    float mValue = 0.0f;
};

} // namespace Engine
