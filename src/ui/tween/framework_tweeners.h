#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace Hearth {

/// How a framework tweener goes on at the end of each pass. The limited kinds both reverse at each end, as many
/// times as the limit allows, then stay and finish.
enum class EN_TweenerPlayMode : std::int32_t {
    Once = 0,
    Loop = 1,
    PingPong = 2,
    LimitNumberLoop = 3,
    LimitNumberPingPong = 4
};

/// The transform property a transform tweener reads and writes; rotations are Euler degrees.
enum class EN_TransformTweenerType : std::int32_t {
    None = 0,
    LocalPosition = 1,
    Position = 2,
    LocalRotation = 3,
    Rotation = 4,
    Scale = 5,
};

/// Kept for scripts that name it.
class TweenDefine {};

/// A self-removing tween component: one resumable routine per play, stepped at the end of every frame, through a
/// start delay, passes of `dur_time` seconds and a stay before it finishes: the finish call-back runs once, then
/// `Resume` applies the end state and removes the component. Disabling it during a play removes it too, without
/// the call-back.
class BaseTweener : public Engine::Component {
public:
    EN_TweenerPlayMode mode_play = EN_TweenerPlayMode::Once;
    bool is_plus = true;
    float dur_time = 0.0f;
    float startDelay_time = 0.0f;
    float overStay_time = 0.0f;
    std::function<void()> action_callback;
    bool is_playing = false;
    bool is_ignore_timeScale = false;
    std::int32_t number_limit = 0;
    glm::vec3 target_value{0.0f};
    Engine::Handle<Engine::Node> tr_target;
    EN_TransformTweenerType type_change = EN_TransformTweenerType::None;

    /// Stops a running play and starts a new one forward; its first step runs inside this call.
    void PlayTween(EN_TweenerPlayMode mode, float duration, float startDelay, float stayTime, std::int32_t limit,
                   std::function<void()> callback, bool ignoreTimeScale);

    virtual void Init() {}

    /// Applies the value at progress `p` in [0, 1].
    virtual void ChangeValue(float /*p*/) {}

    /// The finishing step.
    virtual void Resume();
    virtual void SetValueByType(EN_TransformTweenerType type, const glm::vec3& value);
    virtual glm::vec3 GetValueByType(EN_TransformTweenerType type) const;

protected:
    void OnEnable() override { Init(); }

    void OnDisable() override;

    /// Removes the component at once (its memory stays until the frame's end, so a caller inside it returns safely).
    void RemoveSelf();

private:
    Engine::Routine Run();
    float FrameTime();

    Engine::RoutineId mRoutine = 0;
    bool mHasRoutine = false;
    bool mRemoving = false;
    double mLastRealTime = 0.0;
};

/// Moves one transform property from where it stood to a target (or by a change), then sets the target exactly.
class TransformTweener : public BaseTweener {
public:
    glm::vec3 vct_start{0.0f};
    glm::vec3 vct_change{0.0f};

    /// Reads the start value; a zero `change` means "to the target".
    void SetProperty(EN_TransformTweenerType type, Engine::Handle<Engine::Node> transform, const glm::vec3& target,
                     const glm::vec3& change);
    void ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode, Engine::Handle<Engine::Node> transform,
                         const glm::vec3& target, float duration, float startDelay, float stayTime, std::int32_t limit,
                         std::function<void()> callback, bool ignoreTimeScale, const glm::vec3& change);
    /// Removes this tweener when it moves `type`, first putting the start value back when asked.
    void Destroy(bool restoreStart, EN_TransformTweenerType type);

    void Init() override {}

    void ChangeValue(float p) override;
    void Resume() override;
};

/// Produces a value over time, from a start speed and a constant acceleration, and hands it to a call-back.
class ValueTweener : public BaseTweener {
public:
    using EventValueChange = std::function<void(float)>;

    float value_start = 0.0f;
    float value_speed = 0.0f;
    float value_addSpeed = 0.0f;
    float value_time = 0.0f;
    float value_startDelay_time = 0.0f;
    float value_overStay_time = 0.0f;
    EN_TweenerPlayMode play_mode = EN_TweenerPlayMode::Once;
    std::int32_t limit_number = 0;
    std::function<void()> over_call_back;
    bool ignore_time_scale = false;
    EventValueChange OnValueChange;

    ValueTweener& SetOverCallBack(std::function<void()> callback);
    ValueTweener& SetTweenerPlayMode(EN_TweenerPlayMode mode);
    ValueTweener& SetStartDelayTime(float seconds);
    ValueTweener& SetLimitNumber(std::int32_t limit);
    /// The stay after the last pass.
    ValueTweener& SetOverDelayTime(float seconds);
    ValueTweener& SetIgnoreTimeScale(bool ignore);

    void SetProperty(float start, float speed, float acceleration, float duration, EventValueChange onChange);
    /// The same; the transform is not used.
    void SetValue(Engine::Handle<Engine::Node> transform, float start, float speed, float acceleration, float duration,
                  EventValueChange onChange);
    /// Plays with the stored options; a duration of 0 or less logs and plays nothing.
    void Open();
    /// Removes the tweener at once, without its call-back.
    void Kill();

    void Init() override {}

    void ChangeValue(float p) override;

    void Resume() override { RemoveSelf(); }
};

/// The facade that makes framework tweeners on the nodes they animate.
class TweenManager : public Singleton<TweenManager> {
public:
    /// Nothing for a duration of 0 or less or no transform. With `clearSameType` a running tween of the same
    /// property is removed first (its start put back when `restoreStart`).
    Engine::Handle<TransformTweener> ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode,
                                                     Engine::Handle<Engine::Node> transform, const glm::vec3& target,
                                                     float duration, std::function<void()> callback, std::int32_t limit,
                                                     float startDelay, float stayTime, bool ignoreTimeScale,
                                                     bool clearSameType, bool restoreStart, const glm::vec3& change);
    /// Once, on scaled time, replacing a running tween of the property and putting its start back.
    Engine::Handle<TransformTweener> ChangeTransform(EN_TransformTweenerType type,
                                                     Engine::Handle<Engine::Node> transform, const glm::vec3& target,
                                                     float duration, float startDelay, float stayTime,
                                                     std::function<void()> callback);
    void ResetTransTweener(bool clear, bool restoreStart, EN_TransformTweenerType type,
                           Engine::Handle<Engine::Node> transform);
    /// Moves a rectangle's anchored position; earlier value tweeners of the node go first.
    void ChangeRectTransformPos(Engine::Handle<Engine::RectTransform> rect, const glm::vec2& start,
                                const glm::vec2& end, float time, float startDelay, std::function<void()> callback);
    /// An unopened value tweener that scales the node from one scale to another.
    Engine::Handle<ValueTweener> ChangeScale(Engine::Handle<Engine::Node> transform, const glm::vec3& startScale,
                                             const glm::vec3& endScale, float duration, float startDelay,
                                             float stayTime);
    /// An unopened value tweener that flattens the node to nothing at half time and grows it back.
    Engine::Handle<ValueTweener> ClipScale(Engine::Handle<Engine::Node> transform, float duration, float startDelay,
                                           float stayTime);
    /// From `start` to `end`; none for equal ends, no transform or a duration of 0 or less.
    Engine::Handle<ValueTweener> CreateValueTweener(Engine::Handle<Engine::Node> transform, float start, float end,
                                                    float duration, ValueTweener::EventValueChange onChange);
    Engine::Handle<ValueTweener> CreateValueTweener(Engine::Handle<Engine::Node> transform, float start, float speed,
                                                    float acceleration, float duration,
                                                    ValueTweener::EventValueChange onChange);
    /// From 0 to 1.
    Engine::Handle<ValueTweener> CreateValueTweener(Engine::Handle<Engine::Node> transform, float duration,
                                                    ValueTweener::EventValueChange onChange);
    /// Removes every value tweener of the node at once, without call-backs.
    void KillValueTweener(Engine::Handle<Engine::Node> transform);

    void KillValueTweener(const Engine::Handle<Engine::Component>& component)
    {
        KillValueTweener(component ? component->Owner() : Engine::Handle<Engine::Node>());
    }

private:
    friend class Singleton<TweenManager>;
    TweenManager() = default;
};

} // namespace Hearth
