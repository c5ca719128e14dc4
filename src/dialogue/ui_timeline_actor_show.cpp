/*
 * Runs an actor card as a chain of steps: a delay, a fade-in with camera blur, a wait for a click
 * or auto-play, and a fade-out. InitData stores the times and picks the first step; OnUpdate feeds
 * Advance, which handles at most one step per call. FadeOut can be asked for at any time but
 * starts only from the Show step. ReleaseTaken undoes the pauses, the blur and the hidden dialogue
 * screen, both at the regular end and on an early close.
 */
#include "dialogue/ui_timeline_actor_show.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "dialogue/dialog_events.h"
#include "dialogue/dialog_group_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

namespace {

using Pause = TimeLineManager::PauseTypeEnum;

/// Iterations of the camera blur while the card shows.
constexpr int ShowingIterations = 2;
constexpr int BlurDownSample = 3;

// Prefers the main camera. Otherwise it takes the first active root node of the scene that carries
// a camera itself; children are not searched. An empty handle means there is none.
Engine::Handle<Engine::Camera> CardCamera()
{
    if (const Engine::Handle<Engine::Camera> main = CameraManager::Instance().MainCamera()) {
        return main;
    }
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        if (root && root->ActiveInHierarchy()) {
            if (const auto camera = root->GetComponent<Engine::Camera>()) {
                return camera;
            }
        }
    }
    return {};
}

// Gives null for a screen that exists but is closed, so callers need only one check.
UIHandler::Ptr OpenDialogScreen()
{
    const UIHandler::Ptr screen = UIManager::Instance().GetUI(eUIType::Dialog);
    return screen != nullptr && !screen->IsClose() ? screen : nullptr;
}

} // namespace

void UITimelineActorShow::OnInit()
{
    mActorImage = GetComByTag<Engine::Image>(mTags::ActorImage, false);
    mActorName = GetComByTag<Engine::Text>(mTags::ActorName, false);
    mInfoOne = GetComByTag<Engine::Text>(mTags::InfoOne, false);
    mInfoTwo = GetComByTag<Engine::Text>(mTags::InfoTwo, false);
    mTweenUICanvasGroup = GetComByTag<TweenUICanvasGroup>(mTags::TweenUICanvasGroup, false);
    mColliderBG = GetBindObject(mTags::ColliderBG);
    mCanvasGroup = GetComByTag<Engine::CanvasGroup>(mTags::CanvasGroup, false);
    mNeedClose = false;
    mEffectVolume = GetConfigKey<float>("EffectVolume", 0.0f);
    EventManager::Instance().NotifyEvent(EventDefine::OnTimelineActorShow, EventManager::EventArgs{});
}

void UITimelineActorShow::InitData(std::int32_t assetId, float fadeInTime, float showTime, float fadeOutTime,
                                   float maxBlurValue, float delayTime, const std::string& actorName,
                                   const std::string& infoOne, const std::string& infoTwo)
{
    // An id of zero or less leaves the picture as it is.
    if (assetId > 0 && mActorImage) {
        UIUtility::SetImage(mActorImage, assetId, false, 0.0f, true);
    }
    if (mActorName) {
        mActorName->SetContent(actorName);
    }
    if (mInfoOne) {
        mInfoOne->SetContent(infoOne);
    }
    if (mInfoTwo) {
        mInfoTwo->SetContent(infoTwo);
    }
    mFadeInTime = fadeInTime;
    mShowTime = showTime;
    mFadeOutTime = fadeOutTime;
    mMaxBlurValue = maxBlurValue;
    mDelayTime = delayTime;
    const Engine::Handle<Engine::Camera> camera = CardCamera();
    if (!camera) {
        Debug::LogError("无法获得Camera组件，请检查！");
        // With no camera to blur, the card skips straight to the closing step, and the next
        // Advance closes it before any pause is taken.
        mCurrentStep = Step::End;
        return;
    }
    mCurrentStep = Step::Prepare;
    mBlurEffect = camera->GetNode().GetComponent<GaussianBlurEffect>();
    if (!mBlurEffect) {
        mBlurEffect = camera->GetNode().AddComponent<GaussianBlurEffect>();
    }
    // Prepared but off, so the delay passes without blur; StartEffect switches it on.
    if (mBlurEffect) {
        mBlurEffect->SetEnabled(false);
        mBlurEffect->model.LerpValue = 0.0f;
        mBlurEffect->model.DownSample = BlurDownSample;
    }
}

void UITimelineActorShow::OnUpdate()
{
    // Unscaled time keeps the card's own timing independent of the game's time scale.
    Advance(Engine::World::Instance().GetClock().UnscaledDeltaTime());
}

void UITimelineActorShow::Advance(float dt)
{
    // A card without a blur still ends: only the closing step runs for it.
    if (mCurrentStep == Step::None || (!mBlurEffect && mCurrentStep != Step::End)) {
        return;
    }
    switch (mCurrentStep) {
    case Step::None:
        return;
    case Step::Prepare:
        TimeLineManager::Instance().Pause(Pause::ActorShowPause);
        mPausedTimeline = true;
        if (StageDrama* stage = GDialog::RunningStoryStage()) {
            stage->PauseAll(true, false);
            mPausedStage = true;
        }
        mTimeSpan = 0.0f;
        if (mTweenUICanvasGroup) {
            mTweenUICanvasGroup->duration = mFadeInTime;
            mTweenUICanvasGroup->SetEnabled(false);
        }
        // Keeps the card invisible during the delay, as it is already open by then.
        if (mCanvasGroup) {
            mCanvasGroup->SetAlpha(0.0f);
        }
        mCurrentStep = Step::DelayWait;
        return;
    case Step::DelayWait:
        mTimeSpan += dt;
        // Even a delay of 0 uses up one update here, and the sound starts one update ahead of the
        // fade.
        if (mTimeSpan >= mDelayTime) {
            mTimeSpan = 0.0f;
            mCurrentStep = Step::StartEffect;
            SoundParamData sound;
            sound.SetAssetID(ShowSoundAssetId);
            sound.CurrentVolume = mEffectVolume;
            SoundManager::Instance().PlaySE(sound);
        }
        return;
    case Step::StartEffect: {
        mCurrentStep = Step::FadeIn;
        if (mTweenUICanvasGroup) {
            mTweenUICanvasGroup->PlayForward();
        }
        mBlurEffect->SetEnabled(true);
        mBlurOn = true;
        // Saved before it is overwritten; ReleaseTaken writes it back when mBlurOn is set.
        mOriginIterator = mBlurEffect->model.Iterations;
        mBlurEffect->model.Iterations = ShowingIterations;
        if (const UIHandler::Ptr dialog = OpenDialogScreen()) {
            if (const Engine::Handle<Engine::Node> root = dialog->GetUIObject()) {
                if (!root->GetComponent<Engine::CanvasGroup>()) {
                    root->AddComponent<Engine::CanvasGroup>();
                }
                mDialogTween = root->GetComponent<TweenUICanvasGroup>();
                if (!mDialogTween) {
                    mDialogTween = root->AddComponent<TweenUICanvasGroup>();
                }
                // Forward takes the dialogue screen from shown to hidden, so FadeOut brings it
                // back by playing the same tween in reverse.
                mDialogTween->from = 1.0f;
                mDialogTween->to = 0.0f;
                mDialogTween->duration = mFadeInTime;
                mDialogTween->ResetToBeginning(true);
                mDialogTween->PlayForward();
            }
        }
        return;
    }
    case Step::FadeIn:
        mTimeSpan += dt;
        // The division below is reached only while the elapsed time is under mFadeInTime, so a
        // fade of 0 ends here and never divides by zero. With a fade of 0.5 s and a maximum of
        // 0.8, the blur at 0.25 s is 0.25 / 0.5 * 0.8 = 0.4.
        if (mTimeSpan >= mFadeInTime) {
            mTimeSpan = 0.0f;
            mCurrentStep = Step::WaitShow;
            mBlurEffect->model.LerpValue = mMaxBlurValue;
        } else {
            mBlurEffect->model.LerpValue = mTimeSpan / mFadeInTime * mMaxBlurValue;
        }
        return;
    case Step::WaitShow:
        mTimeSpan += dt;
        if (mTimeSpan >= WaitShowSeconds) {
            mTimeSpan = 0.0f;
            mCurrentStep = Step::Show;
        }
        return;
    case Step::Show:
        // Without auto-play or an earlier close request the card stays here until FadeOut is
        // called.
        if (TimeLineManager::Instance().IsAutoPlayPlot() || mNeedClose) {
            mTimeSpan += dt;
            if (mTimeSpan >= AutoCloseSeconds) {
                // Cleared before FadeOut, whose step counts in the same field.
                mTimeSpan = 0.0f;
                FadeOut();
            }
        }
        return;
    case Step::FadeOut:
        mTimeSpan += dt;
        if (mTimeSpan >= mFadeOutTime) {
            mTimeSpan = 0.0f;
            mCurrentStep = Step::End;
            mBlurEffect->model.LerpValue = 0.0f;
        } else {
            // Runs the fade-in backwards: with a maximum of 0.8 and a fade of 0.4 s, the blur at
            // 0.1 s is 0.8 - 0.1 / 0.4 * 0.8 = 0.6.
            mBlurEffect->model.LerpValue = mMaxBlurValue - mTimeSpan / mFadeOutTime * mMaxBlurValue;
        }
        return;
    case Step::End:
        // OnClose calls ReleaseTaken again, which then finds its flags cleared.
        ReleaseTaken();
        mCurrentStep = Step::None;
        Close();
        return;
    }
}

void UITimelineActorShow::FadeOut()
{
    // A request that comes too early is remembered, not dropped: the running steps finish, and
    // Show then closes the card after AutoCloseSeconds even without auto-play.
    if (mCurrentStep != Step::Show) {
        mNeedClose = true;
        return;
    }
    mCurrentStep = Step::FadeOut;
    if (mTweenUICanvasGroup) {
        mTweenUICanvasGroup->duration = mFadeOutTime;
        mTweenUICanvasGroup->PlayReverse();
    }
    if (mDialogTween) {
        mDialogTween->duration = mFadeOutTime;
        mDialogTween->PlayReverse();
    }
}

void UITimelineActorShow::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::ColliderBG) {
        FadeOut();
    }
}

// Gives back only what the flags record as taken, and clears each flag as it tests it, so repeated
// calls are harmless.
void UITimelineActorShow::ReleaseTaken()
{
    if (std::exchange(mPausedTimeline, false)) {
        TimeLineManager::Instance().Continue(Pause::ActorShowPause);
    }
    if (std::exchange(mPausedStage, false)) {
        if (StageDrama* stage = GDialog::RunningStoryStage()) {
            stage->PauseAll(false, false);
        }
    }
    // mBlurOn is set only in StartEffect, so a card closed during its delay does not write back an
    // iteration count it never saved.
    if (std::exchange(mBlurOn, false) && mBlurEffect) {
        mBlurEffect->SetEnabled(false);
        mBlurEffect->model.Iterations = mOriginIterator;
        mBlurEffect->model.LerpValue = 0.0f;
    }
    // A card closed before its fade-out leaves the dialogue screen seen again.
    if (mDialogTween && mDialogTween->TweenFactor() > 0.0f) {
        mDialogTween->Sample(0.0f, true);
        mDialogTween->SetEnabled(false);
    }
}

void UITimelineActorShow::OnClose()
{
    UIHandler::OnClose();
    // Closed early (by the next card, or a scene change): what the card took still goes back.
    ReleaseTaken();
    // Leaves nothing for a later Advance to do on a closed card.
    mCurrentStep = Step::None;
    EventManager::Instance().NotifyEvent(EventDefine::OnTimelineActorHide, EventManager::EventArgs{});
}
