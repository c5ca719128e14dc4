/*
 * Drives a tween's progress: a factor from 0 to 1 moves at a signed speed, is eased and is handed
 * to the derived class through OnUpdate. Play and its relatives set direction and starting factor,
 * then Update calls Step each time until Finish disables the component and fires the listeners.
 * The sign of mAmountPerDelta is the direction, and mStarted tells whether the delay has begun to
 * count.
 */
#include "ui/tween/tweener.h"

#include "core/debug.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace {

// Factor change per second when the duration is not positive; a step of one millisecond already
// covers the whole range.
constexpr float ZeroDurationSpeed = 1000.0f;

// Durations are compared as authored floats that an inspector or a script may have rounded.
bool RoughlyEqual(float a, float b)
{
    // The tolerance is relative, about 2e-6 for a duration of 2 seconds, with a tiny floor for
    // values near zero.
    return std::fabs(b - a) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}

} // namespace

Engine::Curve Tweener::DefaultCurve()
{
    // Both inner tangents are 1, which makes the curve a straight line from (0, 0) to (1, 1).
    return Engine::Curve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
}

std::vector<TweenCurveKey> Tweener::CurveKeys() const
{
    std::vector<TweenCurveKey> keys;
    for (const Engine::CurveKey& key : animationCurve.Keys()) {
        keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    return keys;
}

void Tweener::SetCurveKeys(const std::vector<TweenCurveKey>& keys)
{
    std::vector<Engine::CurveKey> converted;
    converted.reserve(keys.size());
    for (const TweenCurveKey& key : keys) {
        converted.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    animationCurve = Engine::Curve(std::move(converted));
}

float Tweener::AmountPerDelta()
{
    // Recomputed when `duration` has changed, keeping the sign: a change to 0.5 seconds while
    // running backward gives -2 per second.
    if (RoughlyEqual(duration, mDuration)) {
        return mAmountPerDelta;
    }
    mDuration = duration;
    const float magnitude = duration > 0.0f ? 1.0f / duration : ZeroDurationSpeed;
    mAmountPerDelta = mAmountPerDelta < 0.0f ? -magnitude : magnitude;
    return mAmountPerDelta;
}

void Tweener::SetTweenFactor(float factor)
{
    mFactor = std::clamp(factor, 0.0f, 1.0f);
}

void Tweener::Play(bool forward)
{
    // Comes before sampling, so a derived class can refresh its end values first.
    OnBeforePlay();
    mAmountPerDelta = std::fabs(AmountPerDelta());
    mFactor = 0.0f;
    if (!forward) {
        mAmountPerDelta = -mAmountPerDelta;
        mFactor = 1.0f;
    }
    SetEnabled(true);
    // Must be cleared before FirstUpdate, because Step returns at once on a finished tween.
    // mStarted is left alone, so a delay already served is not waited for again.
    isFinshed = false;
    FirstUpdate();
}

// Unlike Play, keeps the current factor: backward from 0.3 runs from 0.3 down to 0.
void Tweener::PlayAbsolute(bool forward)
{
    OnBeforePlay();
    const float magnitude = std::fabs(AmountPerDelta());
    mAmountPerDelta = forward ? magnitude : -magnitude;
    SetEnabled(true);
    isFinshed = false;
    FirstUpdate();
}

void Tweener::ResetToBeginning(bool forward)
{
    OnBeforeResetToBegin();
    // Makes the next active step count the delay again. The call shows the starting value but does
    // not enable the component.
    mStarted = false;
    mFactor = forward ? 0.0f : 1.0f;
    Sample(mFactor, false);
}

void Tweener::ResetToBeginning()
{
    ResetToBeginning(AmountPerDelta() >= 0.0f);
}

void Tweener::Toggle()
{
    if (mFactor > 0.0f) {
        mAmountPerDelta = -AmountPerDelta();
    } else {
        // At factor 0 there is nothing to run back through, so the direction is forward.
        mAmountPerDelta = std::fabs(AmountPerDelta());
    }
    SetEnabled(true);
}

void Tweener::AddOnFinished(const FinishListener& listener)
{
    // Removing first keeps a listener from being registered twice and called twice for one finish.
    onFinished.Remove(listener);
    onFinished.Add(listener);
}

void Tweener::RemoveOnFinished(const FinishListener& listener)
{
    onFinished.Remove(listener);
}

void Tweener::RemoveAllOnFinished()
{
    onFinished.Clear();
}

void Tweener::Sample(float factor, bool isFinished)
{
    // The input is clamped but the eased result is not; an ease may return values outside 0 to 1,
    // which OnUpdate has to handle.
    const float t = std::clamp(factor, 0.0f, 1.0f);
    const float eased =
        method == EaseType::none ? animationCurve.Evaluate(t) : Ease::EasingFromType(0.0f, 1.0f, t, method);
    OnUpdate(eased, isFinished);
    if (onUpdate) {
        onUpdate();
    }
}

void Tweener::RecycleInit()
{
    if (do_when_recycle_init != DoWhenRecycleInit::Nothing) {
        ResetToBeginning();
    }
}

void Tweener::Step(double now, float delta)
{
    if (isFinshed) {
        return;
    }
    if (!mStarted) {
        mStarted = true;
        mStartTime = now + delay;
    }
    if (now < mStartTime) {
        return;
    }
    mFactor += AmountPerDelta() * delta;
    if (style == Style::Loop) {
        if (mFactor > 1.0f) {
            // Keeps the excess so the cycle does not lose time: 1.25 goes on at 0.25.
            mFactor -= std::floor(mFactor);
        }
    } else if (style == Style::PingPong) {
        if (mFactor > 1.0f) {
            // Reflects the excess and turns round: 1.25 becomes 0.75 moving backward, and below,
            // -0.25 becomes 0.25 moving forward.
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }
    // The comparisons are strict because Play steps with a delta of 0 while the factor sits
    // exactly on 0 or 1; including the ends would finish the tween as it starts. A zero duration
    // finishes on the first step after the delay.
    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f)) {
        Finish();
    } else {
        Sample(mFactor, false);
    }
}

void Tweener::FirstUpdate()
{
    // Shows the starting value even while a delay is pending; the zero-length step then starts the
    // delay clock.
    Sample(mFactor, false);
    Step(Now(), 0.0f);
}

void Tweener::ResetForBegin(float seconds)
{
    mStarted = false;
    duration = seconds;
    mFactor = 0.0f;
    // Forces forward motion; the magnitude follows the new duration at the next AmountPerDelta
    // call.
    mAmountPerDelta = std::fabs(mAmountPerDelta);
    style = Style::Once;
    animationCurve = DefaultCurve();
    SetEnabled(true);
    isFinshed = false;
    if (seconds <= 0.0f) {
        FinishAtOnce();
    }
}

// Shows the end value and stops without firing onFinished, unlike Finish.
void Tweener::FinishAtOnce()
{
    Sample(1.0f, true);
    SetEnabled(false);
    isFinshed = true;
}

void Tweener::OnEnable()
{
    if (mIsResetAndPlayOnEnable) {
        // The speed's sign still holds the last direction, so enabling replays the same way.
        Play(AmountPerDelta() >= 0.0f);
    }
}

void Tweener::OnDisable()
{
    if (mResetStartWhenDisable) {
        mStarted = false;
    }
}

void Tweener::Update()
{
    if (GetNode().ActiveInHierarchy() || mIsUpdateWhileNotActiveInHierarchy) {
        Step(Now(), Delta());
    }
}

double Tweener::Now() const
{
    const Engine::Clock& clock = Engine::World::Instance().GetClock();
    // Uses the same time base as Delta, so the delay and the progress scale together.
    return ignoreTimeScale ? clock.UnscaledTime() : clock.Time();
}

float Tweener::Delta() const
{
    const Engine::Clock& clock = Engine::World::Instance().GetClock();
    return ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
}

void Tweener::Finish()
{
    // The last step usually overshoots, for example to 1.03; listeners should find the factor at
    // exactly 0 or 1.
    mFactor = std::clamp(mFactor, 0.0f, 1.0f);
    Sample(mFactor, true);
    SetEnabled(false);
    // The tween is marked finished before the listeners run, so one that calls Play again is not
    // overruled afterwards.
    isFinshed = true;
    const Engine::Handle<Tweener> self = SelfAs<Tweener>();
    if (current == self) {
        return; // a listener made this tween finish again: its listeners are not entered twice
    }

    // Restored also when a listener throws, so that nested finishes of other tweens name the right one.
    struct Restore {
        Engine::Handle<Tweener> outer;

        ~Restore() { current = outer; }
    } restore{current};

    current = self;
    onFinished.Fire(*this);
}

void Tweener::LogUnableToAdd(std::type_index kind, const Engine::Handle<Engine::Node>& node)
{
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(kind);
    // Falls back to the compiler's type name when the type is not registered.
    Debug::LogError("Unable to add {} to {}", info != nullptr ? info->Name() : std::string(kind.name()),
                    node ? node->Name() : std::string("(none)"));
}
