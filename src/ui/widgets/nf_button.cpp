/*
 * Adds press, hold and pointer events, a scale animation and a click sound to the engine's button.
 * The pointer methods start and end a press, while Update runs the current scale step and reports
 * the hold once. Press listeners get true when the hold time is reached and false when EndPress
 * closes the press; DropPress closes it without telling them. The pointer methods call the base
 * class first and raise their own events only while the button is interactable.
 */
#include "ui/widgets/nf_button.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"

namespace {

// Removing before adding keeps a handler in the list once, however often it is registered. An
// empty handler is ignored.
template <typename Slot, typename List>
void AddOnce(List& list, const Slot& handler)
{
    if (!handler) {
        return;
    }
    list.Remove(handler);
    list.Add(handler);
}

} // namespace

void NFButton::AddOnPress(const PressEvetnDelegate::Slot& handler)
{
    AddOnce(mOnPressFunc, handler);
}

void NFButton::AddOnPointerEnter(const PointerEventDelegate::Slot& handler)
{
    AddOnce(mOnPointerEnter, handler);
}

void NFButton::AddOnPointerExit(const PointerEventDelegate::Slot& handler)
{
    AddOnce(mOnPointerExit, handler);
}

void NFButton::AddOnPointerDown(const PointerEventDelegate::Slot& handler)
{
    AddOnce(mOnPointerDown, handler);
}

void NFButton::AddOnPoinwerUp(const PointerEventDelegate::Slot& handler)
{
    AddOnce(mOnPointerUp, handler);
}

void NFButton::Awake()
{
    Engine::Button::Awake();
    mSelfTrans = Owner();
    GetNode().SetLocalScale(mScaleFrom);
}

void NFButton::OnDisable()
{
    Engine::Button::OnDisable();
    // The scale is set at once, since the step that would bring it back is dropped below.
    if (mSelfTrans) {
        mSelfTrans->SetLocalScale(mScaleFrom);
    }
    mCurrentFunc = nullptr;
    // A press cannot outlive its button: no finger is left to release it, so the hold must not fire later.
    DropPress();
}

void NFButton::Update()
{
    const Engine::Clock& clock = Engine::World::Instance().GetClock();
    const float scaled = clock.DeltaTime();
    // The animation runs on unscaled time and the hold on scaled time, so with the time scale at 0
    // the button still shrinks and grows but a hold makes no progress.
    if (mCurrentFunc != nullptr) {
        (this->*mCurrentFunc)(clock.UnscaledDeltaTime());
    }
    if (!mIsPressing) {
        return;
    }
    if (!IsInteractable()) {
        // Made inert mid-press: the release will not come through the button's events.
        DropPress();
        StartScaleEffect(mScaleFrom);
        return;
    }
    if (mHoldTime > 0.0f) {
        mPressTime += scaled;
    }
    // With a hold time of 0 this fires in the first Update after the press. With 0.5 and frames of
    // 0.2 seconds it fires in the third, at 0.6. The flag keeps it to once per press.
    if (!mHasNotifyPressOn && mPressTime >= mHoldTime) {
        mHasNotifyPressOn = true;
        mOnPressFunc.Fire(nullptr, *this, true);
    }
}

void NFButton::OnPointerDown(Engine::PointerEventData& data)
{
    Engine::Button::OnPointerDown(data);
    if (!IsInteractable()) {
        return;
    }
    mIsPressing = true;
    StartScaleEffect(mScaleTo);
    mOnPointerDown.Fire(data, *this);
}

void NFButton::OnPointerUp(Engine::PointerEventData& data)
{
    Engine::Button::OnPointerUp(data);
    if (!IsInteractable()) {
        return;
    }
    // The press is closed before the release event, so its listeners find it ended. Press
    // listeners get false even if the hold time was never reached, so false can come without a
    // true before it.
    EndPress(&data);
    StartScaleEffect(mScaleFrom);
    mOnPointerUp.Fire(data, *this);
    PlayClickSound();
}

void NFButton::OnPointerEnter(Engine::PointerEventData& data)
{
    Engine::Button::OnPointerEnter(data);
    if (IsInteractable()) {
        mOnPointerEnter.Fire(data, *this);
    }
}

void NFButton::OnPointerExit(Engine::PointerEventData& data)
{
    Engine::Button::OnPointerExit(data);
    if (!IsInteractable()) {
        return;
    }
    // Leaving before the hold was reported drops the press silently, and the EndPress below then
    // finds nothing to end. After the report the press outlasts the exit, unless
    // mIsCanclePressWhenPointerExit is set.
    if (mIsPressing && !mHasNotifyPressOn) {
        mIsPressing = false;
        mPressTime = 0.0f;
    }
    if (mIsCanclePressWhenPointerExit) {
        EndPress(&data);
    }
    StartScaleEffect(mScaleFrom);
    mOnPointerExit.Fire(data, *this);
}

void NFButton::StartScaleEffect(const glm::vec3& target)
{
    mEffectTotalTime = 0.0f;
    mTargetValue = target;
    const glm::vec3 current = mSelfTrans ? mSelfTrans->LocalScale() : GetNode().LocalScale();
    // The speed starts from the scale the button has now, so a change of direction midway does not
    // jump. Going from 1 to 0.9 in 0.1 seconds gives -1 a second. The duration must be above 0.
    mTweenValue = (target - current) / mTempDuration;
    mCurrentFunc = &NFButton::ZoomStep;
}

void NFButton::ZoomStep(float unscaledSeconds)
{
    if (!mSelfTrans) {
        mCurrentFunc = nullptr;
        return;
    }
    mEffectTotalTime += unscaledSeconds;
    mSelfTrans->SetLocalScale(mSelfTrans->LocalScale() + mTweenValue * unscaledSeconds);
    if (mEffectTotalTime >= mTempDuration) {
        // The last step usually overshoots, so the exact target is set at the end.
        mSelfTrans->SetLocalScale(mTargetValue);
        mCurrentFunc = nullptr;
    }
}

void NFButton::EndPress(Engine::PointerEventData* data)
{
    if (!mIsPressing) {
        return;
    }
    mIsPressing = false;
    mPressTime = 0.0f;
    mHasNotifyPressOn = false;
    mOnPressFunc.Fire(data, *this, false);
}

void NFButton::DropPress()
{
    mIsPressing = false;
    mPressTime = 0.0f;
    mHasNotifyPressOn = false;
}

void NFButton::PlayClickSound()
{
    // An ID of 0 or less means no sound. With mIsEffectOnlyOnce set, the flag below limits the
    // button to one sound, and nothing here clears it, not even OnDisable.
    if (!mUseClickSound || mClickSoundAssetID <= 0 || (mIsEffectOnlyOnce && mHasPlayClickSound)) {
        return;
    }
    mHasPlayClickSound = true;
    SoundManager::Instance().PlayClickSound(mClickSoundAssetID, false, 1.0f);
}
