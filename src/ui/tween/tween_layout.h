#pragma once

#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/rect_transform.h"
#include "ui/tween/tweener.h"

#include <glm/vec2.hpp>

/// The layout sizes a tween can read or write, in the order templates number them.
enum class LayoutValueType : std::int32_t {
    MinWidth = 0,
    MinHeight = 1,
    PreferredWidth = 2,
    PreferredHeight = 3,
    FlexibleWidth = 4,
    FlexibleHeight = 5,
};

/// A from or to value taken from another element's layout size when a position or padding tween plays.
class TweenValueSourceLayoutElement : public Engine::Component {
public:
    enum class ValueOp : std::int32_t { None = 0, Negation = 1 };

    Engine::Handle<Engine::RectTransform> source;
    LayoutValueType value_type = LayoutValueType::PreferredHeight;
    ValueOp value_op = ValueOp::None;
    float default_value = 0.0f;

    /// The source's size as the layout computes it (negated by `Negation`), or `default_value`, never negated,
    /// without a source, without a layout element on it, or for a type outside the list.
    float GetValue() const;
    /// Whether the source carries a layout element.
    bool IsValid() const;

    float Internal_GetValue(float value) const { return value_op == ValueOp::Negation ? -value : value; }
};

/// Moves one size of the node's layout element; without one the value is only stored.
class TweenUILayoutElement : public Tween<float> {
public:
    LayoutValueType tweenType = LayoutValueType::PreferredHeight;

    void SetValue(const float& value) override;

    static Engine::Handle<TweenUILayoutElement> Begin(Engine::Handle<Engine::Node> node, float from, float to,
                                                      float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    Engine::Handle<Engine::LayoutElement> mElement;
    bool mLookedUp = false;
};

/// A padding in whole pixels.
struct TweenPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const TweenPadding&, const TweenPadding&) = default;
};

/// Moves the sides of the node's layout group padding, rounded to whole pixels (halves to even); masked sides stay.
/// Without a group the padding is only stored.
class TweenUILayoutGroupPadding : public Tween<TweenPadding> {
public:
    EIgnoreLRTB ignore = EIgnoreLRTB::None;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_left;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_left;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_right;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_right;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_top;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_top;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_from_bottom;
    Engine::Handle<TweenValueSourceLayoutElement> value_source_to_bottom;
    Engine::Handle<Engine::LayoutGroup> layout_group;

    /// The group's live padding when there is a group, else the stored one.
    TweenPadding Value() const override;
    void SetValue(const TweenPadding& value) override;

    /// Starts a layout-element tween on the node and returns it, as content has always relied on.
    static Engine::Handle<TweenUILayoutElement> Begin(Engine::Handle<Engine::Node> node, float from, float to,
                                                      float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

    void OnBeforePlay() override { RefreshFromValueSources(); }

    void OnBeforeResetToBegin() override { RefreshFromValueSources(); }

private:
    Engine::LayoutGroup* Group() const;
    void RefreshFromValueSources();

    mutable bool mLookedUp = false;
};

/// Moves the size delta of the node's rectangle.
class TweenUISizeDelta : public Tween<glm::vec2> {
public:
    void SetValue(const glm::vec2& value) override;

    static Engine::Handle<TweenUISizeDelta> Begin(Engine::Handle<Engine::Node> node, const glm::vec2& from,
                                                  const glm::vec2& to, float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    Engine::Handle<Engine::RectTransform> mRect;
};
