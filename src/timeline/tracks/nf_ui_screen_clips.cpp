/*
 * Plays the clips that put a fade mask or a caption on a screen of their own, and builds an idle
 * playable for the stored screen transform clip. OnBehaviourPlay casts the clip asset, gets a
 * screen from the timeline manager and keeps it in mTargetUI; frame calls change nothing on screen
 * while either is missing, so play has to come first. The fade turns played time into a mask value
 * along one path, whichever clock supplies the time, while the caption blends its placement
 * straight from the playable's time. Pause closes the screen and empties mTargetUI.
 */
#include "timeline/tracks/nf_ui_screen_clips.h"

#include "core/debug.h"
#include "core/utility/scene_utility.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "timeline/timeline_manager.h"

namespace {

/// A new screen of the type from the running cut-scene, never one it already keeps.
std::shared_ptr<UIHandler> NewCutSceneScreen(int type)
{
    return TimeLineManager::Ins().GetUIAsset(type, -1, true, false);
}

// The two styles excluded here get no per-frame mask value: the plain black mask runs a tween
// started at play, and the no-effect style is left alone after Init.
bool IsDriven(ESimpleFadeStyleType style)
{
    return style != ESimpleFadeStyleType::SimpleBlackMask && style != ESimpleFadeStyleType::NoFadeEffect;
}

} // namespace

// --- screen fade ---

void NFUISimpleFadeBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mUpdateData == nullptr) {
        mUpdateData = std::make_unique<NFTimelineUpdateDataForClip>(this);
    }
    OwnerClip = dynamic_cast<const NFUISimpleFade*>(mOwnerClip);
    if (OwnerClip == nullptr) {
        Debug::LogError("错误错误！无法转换类型，请检查！");
        return;
    }
    // A screen kept from an earlier play is reused only while it is open and still has its object;
    // otherwise it is dropped here so that the next step requests another.
    if (mTargetUI && (mTargetUI->IsClose() || !mTargetUI->GetUIObject())) {
        mTargetUI.reset();
    }
    if (!mTargetUI) {
        // The cast gives null both when the manager returns nothing and when the screen is of
        // another type, so one check covers both.
        mTargetUI = std::dynamic_pointer_cast<UISimpleLoading>(NewCutSceneScreen(kMaskScreen));
        if (!mTargetUI) {
            Debug::LogError("无法获得UI，请检查代码！");
            return;
        }
    }
    mTargetUI->SetDontDestroyOnStateTransform(true);
    mTargetUI->Init(OwnerClip->mFadeStyleType, kScreenFadeDuration, OwnerClip->isRevertFace, false);
    if (IsDriven(OwnerClip->mFadeStyleType)) {
        if (OwnerClip->mIsIgnorTimeline) {
            // From here the manager's clock drives the mask through the same OnCustomProcessFrame
            // that ProcessFrame uses. Both callbacks capture this behaviour by pointer, so it has
            // to outlive the registration.
            TimeLineManager::Ins().RegisterForClipUpdate(
                this, [this](NFTimelineUpdateDataForClip& record) { OnCustomProcessFrame(record); },
                [this] { OnUpdatEnd(); });
        }
        return;
    }
    if (OwnerClip->mFadeStyleType == ESimpleFadeStyleType::SimpleBlackMask) {
        const Engine::TimelineClip* clip = OwnerClip->GetOwnerTimelineClip();
        if (clip != nullptr) {
            // Takes the place of the 0.5 seconds given to Init, before the tween starts, so that
            // the tween spans the clip. Without a timeline clip the 0.5 seconds stay.
            mTargetUI->SetTweenerDuration(static_cast<float>(clip->duration));
        }
        if (OwnerClip->mFadeType == FadeInOrOutEnum::FadeOut) {
            mTargetUI->StartFadeOut({});
        } else {
            mTargetUI->StartFadeIn({});
        }
    }
}

void NFUISimpleFadeBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                           Engine::Handle<Engine::Node>)
{
    // The clip's ignore flag counts only while the application is playing; otherwise the
    // playable's time drives the mask even with the flag set.
    if (OwnerClip == nullptr || (GUtility::isApplicationPlaying() && OwnerClip->mIsIgnorTimeline)) {
        return;
    }
    if (mUpdateData == nullptr) {
        mUpdateData = std::make_unique<NFTimelineUpdateDataForClip>(this);
    }
    mUpdateData->SetCurrentPlayedTime(playable.Time());
    OnCustomProcessFrame(*mUpdateData);
}

void NFUISimpleFadeBehaviour::OnCustomProcessFrame(NFTimelineUpdateDataForClip& record)
{
    // CloseScreen empties mTargetUI, so a clock callback that arrives after a pause ends here.
    if (!mTargetUI || OwnerClip == nullptr) {
        return;
    }
    const double duration = record.Duration();
    // A clip of no length is at its end rather than dividing by zero.
    const float fraction = duration > 0.0 ? static_cast<float>(record.CurrentPlayedTime() / duration) : 1.0f;
    const float moved = fraction * (NFUISimpleFade::EndValue - NFUISimpleFade::BeginValue);
    const bool fadeIn = OwnerClip->mFadeType == FadeInOrOutEnum::FadeIn;
    // At a quarter of the clip moved is 0.25, so a fade-in sends 1.1 - 0.25 = 0.85 and a fade-out
    // 0.1 + 0.25 = 0.35. The fraction is not clamped, so a time past the clip's end overshoots the
    // range.
    const float value = fadeIn ? NFUISimpleFade::EndValue - moved : NFUISimpleFade::BeginValue + moved;
    if (IsDriven(OwnerClip->mFadeStyleType)) {
        mTargetUI->UpdateScreenFadeValue(value, fadeIn, OwnerClip->mFadeStyleType);
    }
}

void NFUISimpleFadeBehaviour::OnUpdatEnd()
{
    CloseScreen();
}

void NFUISimpleFadeBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    CloseScreen();
}

void NFUISimpleFadeBehaviour::CloseScreen()
{
    // The member is emptied before Close runs, so the second of pause and clock end finds nothing
    // left to close.
    if (const std::shared_ptr<UISimpleLoading> screen = std::exchange(mTargetUI, nullptr);
        screen && !screen->IsClose()) {
        screen->Close();
    }
}

// --- caption screen ---

void UISimpleStageContext::OnInit()
{
    mText = GetComByTag<Engine::Text>("Content", false);
    // The group sits on the root so that one alpha fades the whole screen. Without a root there is
    // no group, and SetAlpha logs an error instead.
    if (const Engine::Handle<Engine::Node> root = GetUIObject()) {
        mCanvasGroup = BehaviourExtendtions::GetOrAddComponent<Engine::CanvasGroup>(root);
    }
}

void UISimpleStageContext::SetText(const std::string& text)
{
    if (mText) {
        mText->SetContent(text);
    }
}

void UISimpleStageContext::SetColor(const glm::vec4& colour)
{
    if (mText) {
        mText->SetColor(colour);
    }
}

void UISimpleStageContext::SetFontSize(int size)
{
    if (mText) {
        mText->SetFontSize(static_cast<float>(size));
    }
}

void UISimpleStageContext::SetHorizentolOverflow()
{
    if (mText) {
        mText->SetWrap(false);
    }
}

void UISimpleStageContext::SetHorizentolWrap(float width)
{
    if (!mText) {
        return;
    }
    mText->SetWrap(true);
    // The width goes to the text's own rectangle, and its height is not touched here. A text node
    // without a rectangle still wraps, at whatever width it has.
    if (const auto rect = mText->GetNode().GetComponent<Engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
    }
}

Engine::Handle<Engine::Outline> UISimpleStageContext::GetOutline() const
{
    // The handle is empty when there is no text or its node has no outline, so callers have to
    // test it.
    return mText ? mText->GetNode().GetComponent<Engine::Outline>() : Engine::Handle<Engine::Outline>();
}

void UISimpleStageContext::SetPosition(float x, float y)
{
    if (mText) {
        // Writes z as 0 along with x and y, replacing any depth the text node had.
        mText->GetNode().SetLocalPosition({x, y, 0.0f});
    }
}

void UISimpleStageContext::SetScale(const glm::vec3& scale)
{
    if (mText) {
        mText->GetNode().SetLocalScale(scale);
    }
}

void UISimpleStageContext::SetAlpha(float alpha)
{
    if (!mCanvasGroup) {
        Debug::LogError("没有 CanvasGroup, 请检查代码！");
        return;
    }
    mCanvasGroup->SetAlpha(alpha);
}

// --- caption clip ---

void NFUISimpleStageContextBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    OwnerClip = dynamic_cast<const NFUISimpleStageContext*>(mOwnerClip);
    if (OwnerClip == nullptr) {
        return;
    }
    mTargetUI = std::dynamic_pointer_cast<UISimpleStageContext>(NewCutSceneScreen(UISimpleStageContext::kScreenType));
    if (!mTargetUI) {
        return;
    }
    mTargetUI->SetText(OwnerClip->mContext);
    mTargetUI->SetColor(OwnerClip->mContentColor);
    // A true flag selects wrapping at mContentWidth; the width is ignored when the text may run
    // on.
    if (OwnerClip->mIsHorizontalNotOverflow) {
        mTargetUI->SetHorizentolWrap(OwnerClip->mContentWidth);
    } else {
        mTargetUI->SetHorizentolOverflow();
    }
    if (const Engine::Handle<Engine::Outline> outline = mTargetUI->GetOutline()) {
        outline->SetEnabled(OwnerClip->mUseOutline);
        // Colour and offset are written only for an outline in use; a disabled one keeps the
        // values it came with.
        if (OwnerClip->mUseOutline) {
            outline->effectColor = OwnerClip->mOutlineColor;
            outline->effectDistance = OwnerClip->mOutlineOffset;
        }
    }
}

void NFUISimpleStageContextBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                                   Engine::Handle<Engine::Node>)
{
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones before the division below. A caption in such a clip keeps its text and colour
    // but is never placed or faded.
    if (OwnerClip == nullptr || !mTargetUI || !mTargetUI->GetUIObject() || !(playable.Duration() > 0.0)) {
        return;
    }
    // Not clamped, so the blends below follow the playable's time beyond either end. At 1 second
    // of 4, p is 0.25 and a move from x 0 to 100 stands at 25.
    const auto p = static_cast<float>(playable.Time() / playable.Duration());
    const glm::vec2 position = OwnerClip->StartPosition + (OwnerClip->EndPosition - OwnerClip->StartPosition) * p;
    mTargetUI->SetPosition(position.x, position.y);
    mTargetUI->SetAlpha(OwnerClip->StartAlpha + p * (OwnerClip->EndAlpha - OwnerClip->StartAlpha));
    mTargetUI->SetScale(OwnerClip->StartScale + (OwnerClip->EndScale - OwnerClip->StartScale) * p);
    if (OwnerClip->mUseFontSize) {
        // Only the growth is converted to an integer, then added to the start size: from 42 to 62
        // at p 0.5 it is 10, which gives 52.
        const float grown = p * static_cast<float>(OwnerClip->mEndSize - OwnerClip->mStartSize);
        mTargetUI->SetFontSize(OwnerClip->mStartSize + Engine::SaturatingCast<std::int32_t>(grown));
    }
}

void NFUISimpleStageContextBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // Taking the pointer out first leaves mTargetUI null, which also stops ProcessFrame until the
    // next play opens a new screen.
    if (const std::shared_ptr<UISimpleStageContext> screen = std::exchange(mTargetUI, nullptr);
        screen && !screen->IsClose()) {
        screen->Close();
    }
}

// --- screen transform ---

Engine::Playable* NFUITransform::CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>)
{
    // The behaviour is a copy of the template, handed over to the graph, and it only borrows the
    // pointer to this asset. The playable has no inputs.
    auto behaviour = std::make_unique<NFUITransformBehaviour>(mTemplate);
    behaviour->OwnerClip = this;
    return graph.Create(std::move(behaviour), 0);
}
