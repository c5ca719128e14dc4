#pragma once

#include "assets/pool_manager.h"
#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/tween/curve.h"
#include "ui/tween/ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

/// Axis mask of the position, rotation and scale tweens: a set bit keeps that axis where it is.
enum class EIgnoreXYZ : std::int32_t { None = 0, X = 1, Y = 2, Z = 4 };
/// Side mask of the padding tween: a set bit keeps that side where it is.
enum class EIgnoreLRTB : std::int32_t { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

template <typename Mask>
constexpr bool HasBit(Mask mask, Mask bit)
{
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(bit)) != 0;
}

/// One key of a tween's curve as templates store it.
struct TweenCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A component that moves a factor from 0 to 1 over `duration` seconds after `delay`, eases it, and hands the eased
/// value to its subclass, which writes one property of its node. It holds every timing, direction, looping and
/// finishing rule of the game's own tween engine. A `Once` tween disables itself when it finishes, then tells its
/// finish listeners; `Loop` and `PingPong` never finish. The per-frame step allocates nothing.
class Tweener : public Engine::Component, public Hearth::AssetManager::IRecycle {
public:
    enum class Style : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction : std::int32_t { Reverse = -1, Toggle = 0, Forward = 1 };
    enum class DoWhenRecycleInit : std::int32_t { ResetAndPlay = 0, ResetOnly = 1, Nothing = 2 };

    /// Listeners take the finishing tweener.
    using FinishEvent = Engine::Signal<Tweener&>;
    using FinishListener = Engine::Delegate<void(Tweener&)>;

    /// The tweener whose finish listeners are running now; empty otherwise.
    static inline Engine::Handle<Tweener> current;

    /// The curve `none` eases by: from (0, 0) to (1, 1).
    static Engine::Curve DefaultCurve();

    EaseType method = EaseType::linear;
    Style style = Style::Once;
    Engine::Curve animationCurve = DefaultCurve();
    /// True: real (unscaled) time; false: scaled game time.
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    /// Joins the tween to the tween groups that play this number; `Begin` reuses only tweens of group 0.
    int tweenGroup = 0;
    DoWhenRecycleInit do_when_recycle_init = DoWhenRecycleInit::ResetAndPlay;
    FinishEvent onFinished;
    /// Called after every sample.
    std::function<void()> onUpdate;

    /// The keys of `animationCurve`, as templates store them.
    std::vector<TweenCurveKey> CurveKeys() const;
    void SetCurveKeys(const std::vector<TweenCurveKey>& keys);

    /// Factor change per second, its sign the direction; recomputed only when `duration` changed. A duration of 0 or
    /// less moves the factor 1000 per second.
    float AmountPerDelta();

    float TweenFactor() const { return mFactor; }

    /// Clamped to [0, 1].
    void SetTweenFactor(float factor);

    Direction direction() { return AmountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    bool IsUpdateWhileNotActiveInHierarchy() const { return mIsUpdateWhileNotActiveInHierarchy; }

    void SetIsUpdateWhileNotActiveInHierarchy(bool on) { mIsUpdateWhileNotActiveInHierarchy = on; }

    bool ResetStartWhenDisable() const { return mResetStartWhenDisable; }

    void SetResetStartWhenDisable(bool on) { mResetStartWhenDisable = on; }

    bool IsResetAndPlayOnEnable() const { return mIsResetAndPlayOnEnable; }

    void SetIsResetAndPlayOnEnable(bool on) { mIsResetAndPlayOnEnable = on; }

    bool IsFinished() const { return isFinshed; }

    /// Plays from the start of the direction (factor 0 forward, 1 backward), enabled; the start shows at once.
    void Play(bool forward);

    void PlayForward() { Play(true); }

    void PlayReverse() { Play(false); }

    /// Plays in the direction from where the factor stands.
    void PlayAbsolute(bool forward);
    /// Back to the start of a direction and sampled there; neither enables nor clears the finish.
    void ResetToBeginning(bool forward);
    /// The same for the current direction.
    void ResetToBeginning();
    /// Turns the direction (forward when the factor is 0) and enables.
    void Toggle();

    /// Adds a listener once: an equal one already listed moves to the end.
    void AddOnFinished(const FinishListener& listener);
    void RemoveOnFinished(const FinishListener& listener);
    void RemoveAllOnFinished();

    /// Eases the clamped factor and applies it.
    void Sample(float factor, bool isFinished);

    /// The first tween of kind `T` of group 0 on the node, or a new one, reset to play forward once over
    /// `duration`. A duration of 0 or less shows the end at once, finished, without telling listeners.
    template <typename T>
    static Engine::Handle<T> Begin(Engine::Handle<Engine::Node> node, float duration);

    virtual void SetStartToCurrentValue() {}

    virtual void SetEndToCurrentValue() {}

    virtual void SetCurrentValueToStart() {}

    virtual void SetCurrentValueToEnd() {}

    // Pools.
    void RecycleInit() override;

    void Recycled() override {}

    /// Runs one step at a given time and delta (the frame does this with the tween's time base).
    void Step(double now, float delta);

protected:
    /// Writes the eased factor into the property.
    virtual void OnUpdate(float eased, bool isFinished) = 0;

    /// Refreshes from/to before a play or a reset.
    virtual void OnBeforePlay() {}

    virtual void OnBeforeResetToBegin() {}

    /// Samples where the factor stands and steps with a delta of 0, so the start shows also during a delay.
    void FirstUpdate();

    /// Resets the common state for `Begin`.
    void ResetForBegin(float duration);

    /// Ends a zero-length `Begin` at once: the end shown, finished, disabled.
    void FinishAtOnce();

    void Start() override { FirstUpdate(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void LogUnableToAdd(std::type_index kind, const Engine::Handle<Engine::Node>& node);
    double Now() const;
    float Delta() const;
    void Finish();

    bool mIsUpdateWhileNotActiveInHierarchy = true;
    bool mResetStartWhenDisable = true;
    bool mIsResetAndPlayOnEnable = true;
    bool mStarted = false;
    double mStartTime = 0.0;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    bool isFinshed = false;
};

/// A tween with a from/to pair of `T` and a current value, which subclasses read from and write to their property.
template <typename T>
class Tween : public Tweener {
public:
    T from{};
    T to{};

    /// The current value: what the property holds, or what was last written.
    virtual T Value() const { return mValue; }

    virtual void SetValue(const T& value) { mValue = value; }

    void SetStartToCurrentValue() override { from = Value(); }

    void SetEndToCurrentValue() override { to = Value(); }

    void SetCurrentValueToStart() override { SetValue(from); }

    void SetCurrentValueToEnd() override { SetValue(to); }

protected:
    T mValue{};
};

template <typename T>
Engine::Handle<T> Tweener::Begin(Engine::Handle<Engine::Node> node, float duration)
{
    Engine::Handle<T> tween;
    if (node) {
        tween = node->GetComponent<T>();
        if (tween && tween->tweenGroup != 0) {
            tween = {};
            for (const Engine::Handle<T>& candidate : node->GetComponents<T>()) {
                if (candidate->tweenGroup == 0) {
                    tween = candidate;
                    break;
                }
            }
        }
        if (!tween) {
            tween = node->AddComponent<T>();
        }
    }
    if (!tween) {
        LogUnableToAdd(typeid(T), node);
        return {};
    }
    tween->ResetForBegin(duration);
    return tween;
}

/// What the components' `Begin` share: `configure` stores their own arguments, the from value is shown, the delay
/// stored, and a zero length ends at once.
template <typename T, typename V, typename Configure>
Engine::Handle<T> BeginFromTo(Engine::Handle<Engine::Node> node, const V& from, const V& to, float duration,
                              float delay, Configure&& configure)
{
    Engine::Handle<T> tween = Tweener::Begin<T>(node, duration);
    if (!tween) {
        return tween;
    }
    configure(*tween);
    tween->from = from;
    tween->to = to;
    tween->SetValue(from);
    tween->delay = delay;
    if (duration <= 0.0f) {
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

template <typename T, typename V>
Engine::Handle<T> BeginFromTo(Engine::Handle<Engine::Node> node, const V& from, const V& to, float duration,
                              float delay)
{
    return BeginFromTo<T>(node, from, to, duration, delay, [](T&) {});
}
