#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace Engine {
class RectTransform;
}

/// Moves its rectangle's anchored position in a straight line from `mFromValue` to `mToValue` at a constant speed,
/// after an optional delay, then tells its finish handlers. It plays once it has started.
class NFTweenPosition : public Engine::Component {
public:
    using FinishHandler = Engine::Signal<NFTweenPosition&>::Slot;

    glm::vec3 mFromValue{0.0f};
    float mDelayTime = 0.0f;
    Engine::Signal<NFTweenPosition&> mOnFinishFunc;
    glm::vec3 mToValue{0.0f};
    float mDuration = 0.0f;
    float mSpeed = 0.0f;
    bool mIsIgnoreTimeScale = false;
    float mPlayedCountTime = 0.0f;
    float mDelayCountTime = 0.0f;
    bool mIsPlaying = false;

    const glm::vec3& FromValue() const { return mFromValue; }

    void SetFromValue(const glm::vec3& value) { mFromValue = value; }

    const glm::vec3& ToValue() const { return mToValue; }

    void SetToValue(const glm::vec3& value) { mToValue = value; }

    float DelayTime() const { return mDelayTime; }

    void SetDelayTime(float seconds) { mDelayTime = seconds; }

    float Duration() const { return mDuration; }

    void SetDuration(float seconds) { mDuration = seconds; }

    bool IsIgnoreTimeScale() const { return mIsIgnoreTimeScale; }

    void SetIsIgnoreTimeScale(bool ignore) { mIsIgnoreTimeScale = ignore; }

    float Speed() const { return mSpeed; }

    /// Refuses a speed that is not above 0 (logging it); otherwise restarts the motion's time and recomputes the
    /// duration.
    void SetSpeed(float speed);

    Engine::Handle<Engine::RectTransform> SelfTrans();

    /// The distance between the two ends over the speed.
    void CalculateDuration();
    /// Plays from the start of its time, without moving the rectangle; refused (and logged) without a speed.
    void Play();
    void ResetToBeginning();
    void ResetAndPlay();

    /// Listed once however often it is added.
    void AddFinishFunc(const FinishHandler& handler);
    void RemoveFinishFunc(const FinishHandler& handler);

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();

    Engine::Handle<Engine::RectTransform> mSelfTrans;
};
