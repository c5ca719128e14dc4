/*
 * Runs a transition's fade on the current fade screen and moves the `StateTransform` step on as
 * its parts finish. The in part is started once and then polled, so the old state exits only
 * behind a finished fade. The out part is not waited for: the new state may start while the screen
 * is still clearing.
 */
#include "core/state/transform_effect.h"

#include "core/state/fade_screen.h"
#include "core/state/state_transform.h"

namespace Hearth {

void TransformEffect::NotifyInOver()
{
    StateTransform::Instance().SetCurrentStep(StateTransform::TransformStep::StateExit);
}

void TransformEffect::NotifyOutOver()
{
    StateTransform::Instance().SetCurrentStep(StateTransform::TransformStep::StateStart);
}

FadeInOutEffect::FadeInOutEffect(glm::vec4 color, float fadeInTime, float fadeOutTime, int easeInType, int easeOutType,
                                 bool isOpenAnim, int bgTexture)
    : mColor(color),
      mFadeInTime(fadeInTime),
      mFadeOutTime(fadeOutTime),
      mEaseInType(easeInType),
      mEaseOutType(easeOutType),
      mIsOpenAnim(isOpenAnim),
      mBgTexture(bgTexture)
{}

void FadeInOutEffect::DoInAction()
{
    FadeScreen::Current().Fade({true, mColor, mFadeInTime, mEaseInType, mIsOpenAnim, mBgTexture});
}

void FadeInOutEffect::DoInUpdate()
{
    if (!FadeScreen::Current().IsFadeInOutPlaying()) {
        NotifyInOver();
    }
}

void FadeInOutEffect::DoOutAction()
{
    if (!mIsOpenAnim) {
        FadeScreen::Current().Fade({false, mColor, mFadeOutTime, mEaseOutType, false, mBgTexture});
    }
    // Needed with the open animation too: `DoOutUpdate` is empty, so nothing else in this effect
    // moves the step on.
    NotifyOutOver();
}

void FadeInOutEffect::Destroy()
{
    FadeScreen::Current().CleanFadeInOut();
}

} // namespace Hearth
