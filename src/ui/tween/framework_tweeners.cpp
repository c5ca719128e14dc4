/*
 * Animates nodes and plain numbers over time with tweener components that live on the node they
 * belong to. BaseTweener runs one coroutine that waits out a delay, plays one or more passes of a
 * ratio between 0 and 1, holds, calls back and finishes with Resume. TransformTweener turns the
 * ratio into a position, rotation or scale, and ValueTweener turns it into a number for its own
 * callback. TweenManager adds the components and sets their properties, which has to happen before
 * playing because the running passes read them. Its transform tweens start at once, while the
 * value tweeners returned by its create functions wait for Open.
 */
#include "ui/tween/framework_tweeners.h"

#include "core/debug.h"
#include "core/math/wrapping.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Hearth {

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

// --- BaseTweener ---

void BaseTweener::PlayTween(EN_TweenerPlayMode mode, float duration, float startDelay, float stayTime,
                            std::int32_t limit, std::function<void()> callback, bool ignoreTimeScale)
{
    // A replay replaces the running routine; two at once would both write the value and share the
    // same timing fields.
    if (is_playing && mHasRoutine) {
        StopRoutine(mRoutine);
    }
    mode_play = mode;
    dur_time = duration;
    startDelay_time = startDelay;
    overStay_time = stayTime;
    number_limit = limit;
    action_callback = std::move(callback);
    is_ignore_timeScale = ignoreTimeScale;
    // A previous run may have been stopped on a backward pass, so the direction is reset to
    // forward.
    is_plus = true;
    mHasRoutine = true;
    mRoutine = StartRoutine(Run());
}

// In real-time mode this measures from the previous call and moves the mark forward, so a second
// call in the same frame returns almost nothing. The subtraction is done in double and narrowed
// afterwards, which keeps short frames precise after a long uptime.
float BaseTweener::FrameTime()
{
    const Engine::Clock& clock = Engine::World::Instance().GetClock();
    if (!is_ignore_timeScale) {
        return clock.DeltaTime();
    }
    const double now = clock.RealTimeSinceStartup();
    const double elapsed = now - mLastRealTime;
    mLastRealTime = now;
    return static_cast<float>(elapsed);
}

Engine::Routine BaseTweener::Run()
{
    is_playing = true;
    // Sets the mark for real-time mode; without it the first FrameTime would count the time since
    // an earlier run.
    mLastRealTime = Engine::World::Instance().GetClock().RealTimeSinceStartup();
    float waited = 0.0f;
    while (true) {
        waited += FrameTime();
        // Checked before yielding, so a delay of 0 goes straight on in the same frame. With a
        // delay of 0.05 and frames of 0.02, the third check, at 0.06, lets it through.
        if (waited >= startDelay_time) {
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    bool passing = true;
    while (passing) {
        // Each pass counts from 0; time by which the last one overran its duration is dropped, not
        // carried over.
        float elapsed = 0.0f;
        while (true) {
            elapsed += FrameTime();
            // A pass of no length is over at once: dividing by it would write NaN for as long as no time passes.
            const float p = dur_time > 0.0f ? Clamp01(elapsed / dur_time) : 1.0f;
            // A backward pass runs the same ratio mirrored, so p = 0.25 writes 0.75. Since p is
            // clamped, the last write of a pass is exactly 1, or 0 when going backward.
            ChangeValue(is_plus ? p : 1.0f - p);
            if (p >= 1.0f) {
                break;
            }
            co_await Engine::EndOfFrame{};
        }
        switch (mode_play) {
        case EN_TweenerPlayMode::Once:
            passing = false;
            break;
        // The direction stays as it is, so the next pass jumps back to the start value. This mode
        // and PingPong have no end of their own.
        case EN_TweenerPlayMode::Loop:
            break;
        case EN_TweenerPlayMode::PingPong:
            is_plus = !is_plus;
            break;
        case EN_TweenerPlayMode::LimitNumberLoop: // reverses like the ping-pong kind, which content relies on
        case EN_TweenerPlayMode::LimitNumberPingPong:
            // The limit counts the passes after the first: with 2, the tween goes forward, back
            // and forward, then stops on finding 0. Zero or a negative limit gives a single pass.
            // The wrapping subtraction keeps the lowest integer from overflowing.
            const std::int32_t before = number_limit;
            number_limit = WrappingSub(before, std::int32_t{1});
            if (before > 0) {
                is_plus = !is_plus;
            } else {
                passing = false;
            }
            break;
        }
        // Gives the frame back between passes. A pass of no length does not yield on its own, so
        // an endless mode would otherwise never return from this loop.
        if (passing) {
            co_await Engine::EndOfFrame{};
        }
    }
    // Holds the last written value for overStay_time before the callback, counted in the same way
    // as the start delay.
    waited = 0.0f;
    while (true) {
        waited += FrameTime();
        if (waited >= overStay_time) {
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    if (action_callback) {
        // Moved out and cleared before the call, so it fires once per play, and code inside it may
        // assign a new action_callback without destroying the function being run.
        const std::function<void()> callback = std::move(action_callback);
        action_callback = nullptr;
        callback();
    }
    // Cleared before Resume, because Resume may remove the component, and OnDisable must then not
    // finish the tween a second time.
    is_playing = false;
    Resume();
}

void BaseTweener::OnDisable()
{
    // Disabling the component in mid-play jumps to the final value without running the callback.
    // The mRemoving test keeps a removal from writing that value over the one the node was left
    // with.
    if (is_playing && !mRemoving) {
        is_playing = false;
        Resume();
    }
}

void BaseTweener::Resume()
{
    // Writes the target itself and not the last pass value, so the node rests on it even if the
    // passes ended back at the start.
    SetValueByType(type_change, target_value);
}

void BaseTweener::RemoveSelf()
{
    if (mRemoving) {
        return;
    }
    // Set before destroying, so that a nested call returns early and OnDisable stays quiet. The
    // destroy comes last because the members may be gone after it.
    mRemoving = true;
    is_playing = false;
    Engine::DestroyNow(SelfAs<Engine::Component>());
}

void BaseTweener::SetValueByType(EN_TransformTweenerType type, const glm::vec3& value)
{
    // The node may be gone while the tween still runs; the write is then skipped.
    Engine::Node* node = tr_target.Get();
    if (node == nullptr) {
        return;
    }
    switch (type) {
    case EN_TransformTweenerType::None:
        break;
    case EN_TransformTweenerType::LocalPosition:
        node->SetLocalPosition(value);
        break;
    case EN_TransformTweenerType::Position:
        node->SetPosition(value);
        break;
    case EN_TransformTweenerType::LocalRotation:
        node->SetLocalEulerAngles(value);
        break;
    case EN_TransformTweenerType::Rotation:
        node->SetEulerAngles(value);
        break;
    case EN_TransformTweenerType::Scale:
        node->SetLocalScale(value);
        break;
    }
}

glm::vec3 BaseTweener::GetValueByType(EN_TransformTweenerType type) const
{
    const Engine::Node* node = tr_target.Get();
    if (node == nullptr) {
        // A missing node and the type None both read as zero, which a caller cannot tell from a
        // real zero value.
        return glm::vec3(0.0f);
    }
    switch (type) {
    case EN_TransformTweenerType::None:
        break;
    case EN_TransformTweenerType::LocalPosition:
        return node->LocalPosition();
    case EN_TransformTweenerType::Position:
        return node->Position();
    case EN_TransformTweenerType::LocalRotation:
        return node->LocalEulerAngles();
    case EN_TransformTweenerType::Rotation:
        return node->EulerAngles();
    case EN_TransformTweenerType::Scale:
        return node->LocalScale();
    }
    return glm::vec3(0.0f);
}

// --- TransformTweener ---

void TransformTweener::SetProperty(EN_TransformTweenerType type, Engine::Handle<Engine::Node> transform,
                                   const glm::vec3& target, const glm::vec3& change)
{
    target_value = target;
    tr_target = transform;
    type_change = type;
    // Reads through tr_target, so the target node must be assigned first.
    vct_start = GetValueByType(type);
    // A zero change means "work it out": from x = 2 to a target of 5 it is 3, and p = 0.5 writes
    // 3.5. A non-zero change is used as given, and the target then matters only to Resume. Angles
    // are subtracted per component with no shorter arc, so 350 to 10 turns by -340.
    vct_change = change == glm::vec3(0.0f) ? target - vct_start : change;
}

void TransformTweener::ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode,
                                       Engine::Handle<Engine::Node> transform, const glm::vec3& target, float duration,
                                       float startDelay, float stayTime, std::int32_t limit,
                                       std::function<void()> callback, bool ignoreTimeScale, const glm::vec3& change)
{
    SetProperty(type, transform, target, change);
    PlayTween(mode, duration, startDelay, stayTime, limit, std::move(callback), ignoreTimeScale);
}

void TransformTweener::ChangeValue(float p)
{
    if (type_change != EN_TransformTweenerType::None) {
        SetValueByType(type_change, vct_start + vct_change * p);
    }
}

void TransformTweener::Resume()
{
    SetValueByType(type_change, target_value);
    // A transform tweener serves one run: once the target is written, the component leaves the
    // node.
    RemoveSelf();
}

void TransformTweener::Destroy(bool restoreStart, EN_TransformTweenerType type)
{
    // Tweens of another type on the same node are left running, so clearing a move does not stop a
    // scale.
    if (type != type_change) {
        return;
    }
    // Without the restore the node stays wherever the tween had brought it. The callback is not
    // run in either case.
    if (restoreStart) {
        SetValueByType(type, vct_start);
    }
    RemoveSelf();
}

// --- ValueTweener ---

ValueTweener& ValueTweener::SetOverCallBack(std::function<void()> callback)
{
    // Like the other chained setters, this only stores the setting; it takes effect at the next
    // Open.
    over_call_back = std::move(callback);
    return *this;
}

ValueTweener& ValueTweener::SetTweenerPlayMode(EN_TweenerPlayMode mode)
{
    play_mode = mode;
    return *this;
}

ValueTweener& ValueTweener::SetStartDelayTime(float seconds)
{
    value_startDelay_time = seconds;
    return *this;
}

ValueTweener& ValueTweener::SetLimitNumber(std::int32_t limit)
{
    limit_number = limit;
    return *this;
}

ValueTweener& ValueTweener::SetOverDelayTime(float seconds)
{
    value_overStay_time = seconds;
    return *this;
}

ValueTweener& ValueTweener::SetIgnoreTimeScale(bool ignore)
{
    ignore_time_scale = ignore;
    return *this;
}

void ValueTweener::SetProperty(float start, float speed, float acceleration, float duration, EventValueChange onChange)
{
    value_start = start;
    value_speed = speed;
    value_addSpeed = acceleration;
    value_time = duration;
    OnValueChange = std::move(onChange);
}

void ValueTweener::SetValue(Engine::Handle<Engine::Node> /*transform*/, float start, float speed, float acceleration,
                            float duration, EventValueChange onChange)
{
    SetProperty(start, speed, acceleration, duration, std::move(onChange));
}

void ValueTweener::Open()
{
    // Also catches a tweener whose duration was never set to a positive number; nothing plays and
    // no callback comes.
    if (value_time <= 0.0f) {
        Debug::LogError("");
        return;
    }
    // The callback is copied, not moved, so the same tweener can be opened again and still report
    // its end.
    PlayTween(play_mode, value_time, value_startDelay_time, value_overStay_time, limit_number, over_call_back,
              ignore_time_scale);
}

void ValueTweener::Kill()
{
    RemoveSelf();
}

void ValueTweener::ChangeValue(float p)
{
    if (!OnValueChange) {
        return;
    }
    // Turns the ratio back into seconds, since speed and acceleration are per second.
    const float t = value_time * p;
    // Distance is time multiplied by the mean of the first and the current speed. With start 0,
    // speed 2, acceleration 4 and t = 1.5, the speeds are 2 and 8, so the value is 1.5 * 10 / 2 =
    // 7.5.
    const float value =
        t <= 0.0f ? value_start : value_start + t * (value_speed + (value_speed + t * value_addSpeed)) / 2.0f;
    OnValueChange(value);
}

// --- TweenManager ---

Engine::Handle<TransformTweener>
TweenManager::ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode,
                              Engine::Handle<Engine::Node> transform, const glm::vec3& target, float duration,
                              std::function<void()> callback, std::int32_t limit, float startDelay, float stayTime,
                              bool ignoreTimeScale, bool clearSameType, bool restoreStart, const glm::vec3& change)
{
    // The callback is dropped along with the tween, so a caller that waits for it must check for
    // the empty handle.
    if (duration <= 0.0f || !transform) {
        return {};
    }
    // Must come before the new component is added, or it would be destroyed with the old ones, and
    // before SetProperty, which reads the start from the restored node.
    ResetTransTweener(clearSameType, restoreStart, type, transform);
    auto tweener = transform->AddComponent<TransformTweener>();
    tweener->SetProperty(type, transform, target, change);
    tweener->PlayTween(mode, duration, startDelay, stayTime, limit, std::move(callback), ignoreTimeScale);
    return tweener;
}

Engine::Handle<TransformTweener> TweenManager::ChangeTransform(EN_TransformTweenerType type,
                                                               Engine::Handle<Engine::Node> transform,
                                                               const glm::vec3& target, float duration,
                                                               float startDelay, float stayTime,
                                                               std::function<void()> callback)
{
    // A running tween of the same type is first put back to its start: a move from 0 to 10 caught
    // at 6 begins again from 0. The limit of 1 has no effect in Once mode.
    return ChangeTransform(type, EN_TweenerPlayMode::Once, transform, target, duration, std::move(callback), 1,
                           startDelay, stayTime, false, true, true, glm::vec3(0.0f));
}

void TweenManager::ResetTransTweener(bool clear, bool restoreStart, EN_TransformTweenerType type,
                                     Engine::Handle<Engine::Node> transform)
{
    if (!clear || !transform) {
        return;
    }
    for (const Engine::Handle<TransformTweener>& tweener : transform->GetComponents<TransformTweener>()) {
        // Checked again for each entry, as removing one component may have taken another with it.
        if (tweener) {
            tweener->Destroy(restoreStart, type);
        }
    }
}

void TweenManager::ChangeRectTransformPos(Engine::Handle<Engine::RectTransform> rect, const glm::vec2& start,
                                          const glm::vec2& end, float time, float startDelay,
                                          std::function<void()> callback)
{
    const Engine::Handle<Engine::Node> node = rect ? rect->Owner() : Engine::Handle<Engine::Node>();
    // Stops every value tweener on the node, whatever it drives, including a scale started through
    // ChangeScale.
    KillValueTweener(node);
    auto tweener = CreateValueTweener(node, 0.0f, 1.0f, time, [rect, start, end](float value) {
        if (Engine::RectTransform* live = rect.Get()) {
            live->SetAnchoredPosition(start + (end - start) * value);
        }
    });
    // With no rect or a time of 0 or less there is no tweener: the rect stays where it is and the
    // callback is not run.
    if (tweener) {
        tweener->SetOverCallBack(std::move(callback))
            .SetTweenerPlayMode(EN_TweenerPlayMode::Once)
            .SetStartDelayTime(startDelay)
            .Open();
    }
}

Engine::Handle<ValueTweener> TweenManager::ChangeScale(Engine::Handle<Engine::Node> transform,
                                                       const glm::vec3& startScale, const glm::vec3& endScale,
                                                       float duration, float /*startDelay*/, float /*stayTime*/)
{
    if (duration <= 0.0f) {
        return {};
    }
    // The value covers 0 to 1 at constant speed and blends the two scales. The tweener comes back
    // unopened, and the two delay parameters are ignored, so a caller sets delays on it before
    // Open.
    return CreateValueTweener(transform, 0.0f, 1.0f / duration, 0.0f, duration,
                              [transform, startScale, endScale](float value) {
                                  if (Engine::Node* live = transform.Get()) {
                                      live->SetLocalScale(startScale + (endScale - startScale) * value);
                                  }
                              });
}

Engine::Handle<ValueTweener> TweenManager::ClipScale(Engine::Handle<Engine::Node> transform, float duration,
                                                     float /*startDelay*/, float /*stayTime*/)
{
    return CreateValueTweener(transform, duration, [transform](float value) {
        // Closes and reopens the height: 0.25 gives 0.5, 0.5 gives 0 and 0.75 gives 0.5 again.
        // Width and depth are written as 1, replacing whatever scale the node had.
        const float y = value <= 0.5f ? 1.0f - Clamp01(2.0f * value) : Clamp01(2.0f * (value - 0.5f));
        if (Engine::Node* live = transform.Get()) {
            live->SetLocalScale(glm::vec3(1.0f, y, 1.0f));
        }
    });
}

Engine::Handle<ValueTweener> TweenManager::CreateValueTweener(Engine::Handle<Engine::Node> transform, float start,
                                                              float end, float duration,
                                                              ValueTweener::EventValueChange onChange)
{
    // Equal ends count as nothing to animate and give an empty handle, so onChange is not called
    // even once.
    if (!transform || start == end || duration <= 0.0f) {
        return {};
    }
    // Expressed as a constant speed: from 10 to 30 in 4 seconds is 5 per second with no
    // acceleration.
    return CreateValueTweener(transform, start, (end - start) / duration, 0.0f, duration, std::move(onChange));
}

Engine::Handle<ValueTweener> TweenManager::CreateValueTweener(Engine::Handle<Engine::Node> transform, float start,
                                                              float speed, float acceleration, float duration,
                                                              ValueTweener::EventValueChange onChange)
{
    if (!transform || duration <= 0.0f) {
        return {};
    }
    auto tweener = transform->AddComponent<ValueTweener>();
    tweener->SetProperty(start, speed, acceleration, duration, std::move(onChange));
    return tweener;
}

Engine::Handle<ValueTweener> TweenManager::CreateValueTweener(Engine::Handle<Engine::Node> transform, float duration,
                                                              ValueTweener::EventValueChange onChange)
{
    // Tested here as well as in the overload called below, because the duration is divided by
    // first.
    if (!transform || duration <= 0.0f) {
        return {};
    }
    return CreateValueTweener(transform, 0.0f, 1.0f / duration, 0.0f, duration, std::move(onChange));
}

void TweenManager::KillValueTweener(Engine::Handle<Engine::Node> transform)
{
    if (!transform) {
        return;
    }
    for (const Engine::Handle<ValueTweener>& tweener : transform->GetComponents<ValueTweener>()) {
        if (tweener) {
            // Values stay where they are and the end callbacks are not run.
            tweener->Kill();
        }
    }
}

} // namespace Hearth
