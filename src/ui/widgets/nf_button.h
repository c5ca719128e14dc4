#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"

#include <glm/vec3.hpp>

/// The game's push button: the toolkit's button (click, interactable flag, tints) plus a scale effect while pressed,
/// a press-and-hold notification after `SetPressHoldTime` seconds of scaled time, a click sound on release, and
/// pointer handler lists that pass the button itself. A press ends with a notification (false) unless it was dropped
/// by leaving the button before the hold time, or by the button being disabled or made inert.
class NFButton : public Engine::Button {
public:
    using PointerEventDelegate = Engine::Signal<Engine::PointerEventData&, NFButton&>;
    /// Event data (none for the hold), the button, and true when the hold time is reached, false when the press ends.
    using PressEvetnDelegate = Engine::Signal<Engine::PointerEventData*, NFButton&, bool>;

    const glm::vec3& ScaleTo() const { return mScaleTo; }

    void SetScaleTo(const glm::vec3& scale) { mScaleTo = scale; }

    const glm::vec3& ScaleFrom() const { return mScaleFrom; }

    void SetScaleFrom(const glm::vec3& scale) { mScaleFrom = scale; }

    /// Reported only: every scale effect runs for 0.2 s.
    float EffectDuration() const { return mEffectDuration; }

    void SetEffectDuration(float seconds) { mEffectDuration = seconds; }

    bool UseClickSound() const { return mUseClickSound; }

    void SetUseClickSound(bool on) { mUseClickSound = on; }

    int ClickSoundAssetID() const { return mClickSoundAssetID; }

    void SetClickSoundAssetID(int id) { mClickSoundAssetID = id; }

    /// Only the first release of the button's life plays the click sound.
    bool IsEffectOnlyOnce() const { return mIsEffectOnlyOnce; }

    void SetIsEffectOnlyOnce(bool on) { mIsEffectOnlyOnce = on; }

    /// Reported only: the effect always runs on real time and the hold timer on scaled time.
    bool IsIgnoreTimeScale() const { return mIsIgnoreTimeScale; }

    void SetIsIgnoreTimeScale(bool on) { mIsIgnoreTimeScale = on; }

    bool HasPlayClickSound() const { return mHasPlayClickSound; }

    void SetHasPlayClickSound(bool played) { mHasPlayClickSound = played; }

    bool IsCanclePressWhenPointerExit() const { return mIsCanclePressWhenPointerExit; }

    void SetIsCanclePressWhenPointerExit(bool on) { mIsCanclePressWhenPointerExit = on; }

    bool IsPressing() const { return mIsPressing; }

    void SetPressHoldTime(float seconds) { mHoldTime = seconds; }

    /// Each adds a handler once: an equal one already listed moves to the end. An empty handler is ignored.
    void AddOnPress(const PressEvetnDelegate::Slot& handler);
    void AddOnPointerEnter(const PointerEventDelegate::Slot& handler);
    void AddOnPointerExit(const PointerEventDelegate::Slot& handler);
    void AddOnPointerDown(const PointerEventDelegate::Slot& handler);
    void AddOnPoinwerUp(const PointerEventDelegate::Slot& handler);

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    using EffectFunction = void (NFButton::*)(float);

    void StartScaleEffect(const glm::vec3& target);
    void ZoomStep(float unscaledSeconds);
    void EndPress(Engine::PointerEventData* data);
    void DropPress();
    void PlayClickSound();

    glm::vec3 mScaleTo{0.95f};
    glm::vec3 mScaleFrom{1.0f};
    float mEffectDuration = 0.2f;
    bool mUseClickSound = false;
    int mClickSoundAssetID = 0;
    bool mIsEffectOnlyOnce = false;
    bool mIsIgnoreTimeScale = false;
    bool mHasPlayClickSound = false;
    bool mIsCanclePressWhenPointerExit = true;
    float mTempDuration = 0.2f;
    float mEffectTotalTime = 0.0f;
    glm::vec3 mTweenValue{0.0f};
    Engine::Handle<Engine::Node> mSelfTrans;
    PointerEventDelegate mOnPointerEnter;
    PointerEventDelegate mOnPointerExit;
    PointerEventDelegate mOnPointerDown;
    PointerEventDelegate mOnPointerUp;
    PressEvetnDelegate mOnPressFunc;
    EffectFunction mCurrentFunc = nullptr;
    glm::vec3 mTargetValue{1.0f};
    float mPressTime = 0.0f;
    bool mIsPressing = false;
    bool mHasNotifyPressOn = false;
    float mHoldTime = 0.33f;
};
