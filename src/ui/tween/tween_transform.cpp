/*
 * Tweens position, rotation and scale by blending `from` and `to` with the eased factor and
 * passing the result to SetValue. Position tweens go through PositionTarget, which hides whether
 * the node is placed in 3D or by its anchored position. The UI variants pass the blend through
 * MaskAxes first, so ignored axes keep what the node has at that moment.
 */
#include "ui/tween/tween_transform.h"

#include "ui/tween/tween_layout.h"

#include <glm/common.hpp>

namespace {

// Deliberately unclamped in `e`, so easing may overshoot: from 10 to 20 at 1.1 gives 21.
glm::vec3 Mix(const glm::vec3& from, const glm::vec3& to, float e)
{
    return from + (to - from) * e;
}

} // namespace

bool PositionTarget::Is3D(const Engine::Node& node)
{
    // -1 means undecided. The first query stores the answer, so a RectTransform added later does
    // not change it; SetIs3D replaces it at any time.
    if (mIs3D < 0) {
        mIs3D = Rect(node) == nullptr ? 1 : 0;
    }
    return mIs3D == 1;
}

Engine::RectTransform* PositionTarget::Rect(const Engine::Node& node)
{
    // The lookup is repeated for as long as the handle is empty, then the cached one is used.
    if (!mRect) {
        mRect = node.GetComponent<Engine::RectTransform>();
    }
    return mRect.Get();
}

glm::vec3 PositionTarget::Read(const Engine::Node& node)
{
    if (Is3D(node)) {
        return node.LocalPosition();
    }
    Engine::RectTransform* rect = Rect(node);
    // A node forced to UI mode without a RectTransform reads as zero, and Write leaves it alone.
    return rect != nullptr ? glm::vec3(rect->AnchoredPosition(), 0.0f) : glm::vec3(0.0f);
}

void PositionTarget::Write(Engine::Node& node, const glm::vec3& position)
{
    if (Is3D(node)) {
        node.SetLocalPosition(position);
    } else if (Engine::RectTransform* rect = Rect(node)) {
        // The z component is dropped here, so tweening z has no visible effect on a UI element.
        rect->SetAnchoredPosition(glm::vec2(position));
    }
}

// Ignoring X with current (5, 0, 0) and tweened (1, 2, 3) gives (5, 2, 3).
glm::vec3 MaskAxes(EIgnoreXYZ ignore, const glm::vec3& current, const glm::vec3& tweened)
{
    return {HasBit(ignore, EIgnoreXYZ::X) ? current.x : tweened.x,
            HasBit(ignore, EIgnoreXYZ::Y) ? current.y : tweened.y,
            HasBit(ignore, EIgnoreXYZ::Z) ? current.z : tweened.z};
}

// --- TweenUIPosition ---

glm::vec3 TweenUIPosition::Value() const
{
    return mTarget.Read(GetNode());
}

void TweenUIPosition::SetValue(const glm::vec3& value)
{
    mTarget.Write(GetNode(), value);
}

void TweenUIPosition::OnUpdate(float eased, bool /*isFinished*/)
{
    // The current value is read anew at each step, so other code can move an ignored axis while
    // the tween runs.
    SetValue(MaskAxes(ignore, Value(), Mix(from, to, eased)));
}

// Runs from the hooks that Play, PlayAbsolute and ResetToBeginning call before they sample, so the
// first value shown already uses the refreshed ends.
void TweenUIPosition::RefreshFromValueSources()
{
    // Pairs each source with a reference to the component it feeds; assigning `entry.axis` below
    // writes straight into `from` or `to`.
    const struct {
        const Engine::Handle<TweenValueSourceLayoutElement>& source;
        float& axis;
    } sources[] = {
        {value_source_from_x, from.x}, {value_source_to_x, to.x},     {value_source_from_y, from.y},
        {value_source_to_y, to.y},     {value_source_from_z, from.z}, {value_source_to_z, to.z},
    };

    for (const auto& entry : sources) {
        // An axis without a source keeps the number it already had.
        if (entry.source) {
            entry.axis = entry.source->GetValue();
        }
    }
}

Engine::Handle<TweenUIPosition> TweenUIPosition::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                       const glm::vec3& to, EIgnoreXYZ ignore, float duration,
                                                       float delay)
{
    // The mask is not among the common arguments of BeginFromTo, so it is captured by value and
    // set in the callback.
    return BeginFromTo<TweenUIPosition>(node, from, to, duration, delay,
                                        [ignore](TweenUIPosition& tween) { tween.ignore = ignore; });
}

// --- TweenUIRotation ---

void TweenUIRotation::SetValue(const glm::vec3& value)
{
    // Keeps the angles as given, since one rotation has many Euler forms: 370 and 10 degrees about
    // an axis are the same.
    mValue = value;
    GetNode().SetLocalEulerAngles(value);
}

void TweenUIRotation::OnUpdate(float eased, bool /*isFinished*/)
{
    // Ignored axes come from the node's angles rather than from mValue, so a rotation made
    // elsewhere is respected.
    SetValue(MaskAxes(ignore, GetNode().LocalEulerAngles(), Mix(from, to, eased)));
}

Engine::Handle<TweenUIRotation> TweenUIRotation::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                       const glm::vec3& to, EIgnoreXYZ ignore, float duration,
                                                       float delay)
{
    return BeginFromTo<TweenUIRotation>(node, from, to, duration, delay,
                                        [ignore](TweenUIRotation& tween) { tween.ignore = ignore; });
}

// --- TweenUIScale ---

void TweenUIScale::SetValue(const glm::vec3& value)
{
    GetNode().SetLocalScale(value);
}

void TweenUIScale::OnUpdate(float eased, bool /*isFinished*/)
{
    // An overshooting ease passes the end: from 1 to 2 at 1.1 writes 2.1.
    SetValue(MaskAxes(ignore, Value(), Mix(from, to, eased)));
}

Engine::Handle<TweenUIScale> TweenUIScale::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                 const glm::vec3& to, EIgnoreXYZ ignore, float duration, float delay)
{
    return BeginFromTo<TweenUIScale>(node, from, to, duration, delay,
                                     [ignore](TweenUIScale& tween) { tween.ignore = ignore; });
}

// --- TweenPosition ---

glm::vec3 TweenPosition::Value() const
{
    return mTarget.Read(GetNode());
}

void TweenPosition::SetValue(const glm::vec3& value)
{
    mTarget.Write(GetNode(), value);
}

void TweenPosition::OnUpdate(float eased, bool /*isFinished*/)
{
    // No axis mask here: all components that the target accepts are overwritten at each step.
    SetValue(Mix(from, to, eased));
}

Engine::Handle<TweenPosition> TweenPosition::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                   const glm::vec3& to, float duration, float delay)
{
    return BeginFromTo<TweenPosition>(node, from, to, duration, delay);
}

// --- TweenRotation ---

void TweenRotation::SetValue(const glm::vec3& value)
{
    mValue = value;
    GetNode().SetLocalEulerAngles(value);
}

void TweenRotation::OnUpdate(float eased, bool /*isFinished*/)
{
    // Clamped, unlike TweenUIRotation: from 0 to 90 at eased 1.1 this stays at 90, where the UI
    // version would turn to 99.
    SetValue(Mix(from, to, glm::clamp(eased, 0.0f, 1.0f)));
}

Engine::Handle<TweenRotation> TweenRotation::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                                   const glm::vec3& to, float duration, float delay)
{
    return BeginFromTo<TweenRotation>(node, from, to, duration, delay);
}

// --- TweenScale ---

void TweenScale::SetValue(const glm::vec3& value)
{
    GetNode().SetLocalScale(value);
}

void TweenScale::OnUpdate(float eased, bool /*isFinished*/)
{
    // The factor is not clamped, so the scale can go beyond both ends during the ease.
    SetValue(Mix(from, to, eased));
}

Engine::Handle<TweenScale> TweenScale::Begin(Engine::Handle<Engine::Node> node, const glm::vec3& from,
                                             const glm::vec3& to, float duration, float delay)
{
    return BeginFromTo<TweenScale>(node, from, to, duration, delay);
}
