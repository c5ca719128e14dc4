/*
 * Runs the screen fades: a tweened overlay, a mask stepped by hand in OnUpdate, a curtain driven
 * by a tween component, and an adapter that hands fade requests to the UI manager. The overlay
 * starts its fade at the end of InitUIData, and the end of that fade reports back to the manager.
 * Its completion callbacks hold the screen weakly and do nothing once it is closed. The mask does
 * not close itself and only raises a flag, whereas the curtain closes itself after fading out.
 */
#include "ui/ui_transition_fade.h"

#include "app/states/stage_state.h"
#include "battle/stage_base.h"
#include "core/params/key_params.h"
#include "data/player/user_player.h"
#include "engine/canvas/image.h"
#include "engine/tween/tweener.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <optional>

namespace {

/// Whether the first stage is being entered before its opening animation was seen: the fade-out is skipped then.
bool SkipsFadeOut()
{
    const std::shared_ptr<StageData>& stage = Hearth::StageState::StaticStageData();
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    return stage != nullptr && stage->StageId == 1 && player != nullptr && !player->HasLookOpenAnim();
}

} // namespace

// Transition fade.

void UITransitionFade::OnAutoInit()
{
    mBGImage = GetComByTag<Engine::RawImage>("Image");
}

void UITransitionFade::InitUIData(const std::shared_ptr<KeyParams>& keyParams)
{
    UIHandler::InitUIData(keyParams);
    // Without parameters no fade starts, and the colour and duration stay as they were.
    if (keyParams == nullptr) {
        return;
    }
    mIsFadeIn = keyParams->GetValue<bool>("isFadeIn");
    mDuration = keyParams->GetValue<float>("duration");
    mColor = keyParams->GetValue<glm::vec4>("color");
    if (keyParams->IsContainsKey("easeType")) {
        mEaseType = Engine::EaseFromId(keyParams->GetValue<std::int32_t>("easeType"));
    }
    if (keyParams->IsContainsKey("Texture")) {
        if (const std::int32_t texture = keyParams->GetValue<std::int32_t>("Texture"); texture > 0) {
            UIUtility::SetRawImage(mBGImage, texture);
        }
    }
    // Started last because Run reads the duration, colour and ease set above.
    if (mIsFadeIn) {
        FadeIn();
    } else {
        FadeOut();
    }
}

UITransitionFade::~UITransitionFade()
{
    mTweener.Kill(false);
}

void UITransitionFade::FadeIn()
{
    mTweener.Kill(false);
    // The tween's handle lives in this screen, so a strong pointer in its callback could keep the
    // screen alive.
    const std::weak_ptr<UIHandler> weak = weak_from_this();
    Run(0.0f, 1.0f, [weak] {
        if (const auto self = weak.lock(); self != nullptr && !self->IsClose()) {
            UIManager::Instance().SetFadeInOutPlaying(false);
        }
    });
}

void UITransitionFade::FadeOut()
{
    mTweener.Kill(false);
    const std::weak_ptr<UIHandler> weak = weak_from_this();
    // Only the fade of a screen still up may end the manager's fade: a stale one would close its successor.
    const auto finish = [weak] {
        if (const auto self = weak.lock(); self != nullptr && !self->IsClose()) {
            UIManager::Instance().CleanFadeInOut();
        }
    };
    // Here the manager's clean-up runs inside this call, with no tween started and the overlay's
    // alpha untouched.
    if (SkipsFadeOut()) {
        finish();
        return;
    }
    Run(1.0f, 0.0f, finish);
}

void UITransitionFade::OnClose()
{
    mTweener.Kill(false);
    UIHandler::OnClose();
}

const glm::vec4& UITransitionFade::OverlayColour() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const glm::vec4 none(0.0f);
    return mBGImage ? mBGImage->Color() : none;
}

void UITransitionFade::Run(float fromAlpha, float toAlpha, std::function<void()> completed)
{
    // The tween gets its start by reading the image, so the starting alpha has to be there first.
    SetAlpha(fromAlpha);
    // A fade of no length ends here; the tween would only end it a frame late.
    if (mDuration <= 0.0f) {
        SetAlpha(toAlpha);
        // Emptied before the callback, which may close this screen and so reach the Kill in
        // OnClose.
        mTweener = {};
        completed();
        return;
    }
    // The lambdas capture a copy of the handle instead of `this`, and test it in case the image
    // goes first.
    const Engine::Handle<Engine::RawImage> image = mBGImage;
    glm::vec4 target = mColor;
    target.w = toAlpha;
    mTweener = Engine::Tweener::Main()
                   .Colour([image] { return image ? image->Color() : glm::vec4(0.0f); },
                           [image](const glm::vec4& colour) {
                               if (image) {
                                   image->SetColor(colour);
                               }
                           },
                           target, mDuration)
                   .SetEase(mEaseType)
                   .SetUnscaled(true)
                   .OnComplete(std::move(completed));
}

void UITransitionFade::SetAlpha(float alpha)
{
    if (mBGImage) {
        mBGImage->SetColor({mColor.x, mColor.y, mColor.z, alpha});
    }
}

// Black mask.

void UIBlackMask::OnAutoInit()
{
    m_image = GetComByTag<Engine::Image>("MaskImage");
}

void UIBlackMask::SetUIData(const Engine::ValueList& args)
{
    if (args.size() < 2) {
        Debug::LogError("参数不正确！");
        return;
    }
    // Scripts hand whole numbers over as integers; anything but a number is the caller's mistake and throws.
    const std::optional<double> seconds = args[1].Number();
    m_durtaion = seconds.has_value() ? static_cast<float>(*seconds) : args[1].Get<float>();
    // Alpha per second: a duration of 0.5 gives 2, so a frame of 0.1 s moves the alpha by 0.2.
    m_deltaValue = m_durtaion > 0.0f ? 1.0f / m_durtaion : 0.0f;
    const std::string command = args[0].TryGet<std::string>().value_or("");
    if (command == "MaskFadeIn") {
        OnFadeIn();
    } else if (command == "MaskFadeOut") {
        OnFadeOut();
    } else {
        Debug::LogError("错误的指令，请检查代码！指令是：" + command);
        return;
    }
    // A fade of no length is over at once rather than divided by.
    if (m_durtaion <= 0.0f) {
        // m_isFadeIn was set by the command just run; with mIsPlaying off, OnUpdate leaves this
        // end value alone.
        SetMaskAlpha(m_isFadeIn ? 1.0f : 0.0f);
        m_isPlayOver = true;
        mIsPlaying = false;
    }
}

// Called directly, as scripts can, it reuses the rate of the last SetUIData, or the default of 1 a
// second.
void UIBlackMask::OnFadeIn()
{
    m_isPlayOver = false;
    mIsPlaying = true;
    m_isFadeIn = true;
    SetMaskAlpha(0.0f);
}

void UIBlackMask::OnFadeOut()
{
    m_isPlayOver = false;
    mIsPlaying = true;
    m_isFadeIn = false;
    SetMaskAlpha(1.0f);
}

void UIBlackMask::OnUpdate()
{
    if (!mIsPlaying || !m_image) {
        return;
    }
    const float step = deltaTime * m_deltaValue;
    // The image itself holds the progress, so a change of its alpha elsewhere moves the fade along
    // or back.
    const float alpha = m_image->Color().w;
    if (m_isFadeIn) {
        // Clamping makes the end test exact: 0.95 plus a step of 0.2 gives 1.0 and ends the fade.
        const float next = std::min(1.0f, alpha + step);
        SetMaskAlpha(next);
        if (next >= 1.0f) {
            m_isPlayOver = true;
            mIsPlaying = false;
        }
    } else {
        const float next = std::max(0.0f, alpha - step);
        SetMaskAlpha(next);
        if (next <= 0.0f) {
            m_isPlayOver = true;
            mIsPlaying = false;
        }
    }
}

void UIBlackMask::SetMaskAlpha(float alpha)
{
    if (m_image) {
        glm::vec4 colour = m_image->Color();
        colour.w = alpha;
        m_image->SetColor(colour);
    }
}

// Curtain.

void UICurtain::OnAutoInit()
{
    bgTween = GetComByTag<TweenUIAlpha>("bgTween");
}

void UICurtain::SetAlpha(bool show, float time)
{
    if (!bgTween) {
        return;
    }
    bgTween->ResetToBeginning();
    const float start = show ? 0.0f : 1.0f;
    bgTween->SetValue(start);
    bgTween->from = start;
    bgTween->to = show ? 1.0f : 0.0f;
    bgTween->duration = time;
    bgTween->delay = 0.0f;
    const auto self = std::static_pointer_cast<UICurtain>(shared_from_this());
    // Added for both directions; needOutTime tells OnFinish whether this end should close the
    // curtain.
    bgTween->AddOnFinished(Tweener::FinishListener::Bind(self, &UICurtain::OnFinish));
    needOutTime = !show;
    bgTween->SetEnabled(true);
}

void UICurtain::OnFinish(Tweener& tweener)
{
    // The end of a fade-in returns here, leaving the curtain up and the listener attached.
    if (!bgTween || &tweener != bgTween.Get() || !needOutTime) {
        return;
    }
    // Cleared before closing, so a repeated finish call does nothing more.
    needOutTime = false;
    const auto self = std::static_pointer_cast<UICurtain>(shared_from_this());
    bgTween->RemoveOnFinished(Tweener::FinishListener::Bind(self, &UICurtain::OnFinish));
    if (!IsClose()) {
        Close();
    }
}

// The transitions' fade screen.

void UIFadeScreen::Fade(const Hearth::FadeRequest& request)
{
    UIManager& screens = UIManager::Instance();
    if (request.isFadeIn) {
        screens.FadeIn(request.color, request.duration, request.easeType, request.isOpenAnim, request.texture);
    } else {
        screens.FadeOut(request.color, request.duration, request.easeType, request.isOpenAnim, request.texture);
    }
}

bool UIFadeScreen::IsFadeInOutPlaying() const
{
    return UIManager::Instance().IsFadeInOutPlaying();
}

void UIFadeScreen::CleanFadeInOut()
{
    UIManager::Instance().CleanFadeInOut();
}
