/*
 * Drives the guide overlay through node and component handles that are looked up by tag at init.
 * Steps call the mask, tip and copy-layer methods as they need them, and Stop returns the overlay
 * to rest. The mask fade and the delayed showing of the tip outlive the call that starts them, so
 * each is kept in a field that lets the next call end it first. Touches on either mask run the
 * actions held in OnClickMasking.
 */
#include "ui/guide/ui_guide.h"

#include "data/tables/csv_table.h"
#include "data/tables/rows/setting_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "ui/gradual_type_writer.h"
#include "ui/tween/tween_graphic.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>

namespace {

// These tags both find the mask nodes and identify their clicks, so the lookups and OnClickBtn
// must go on sharing one spelling.
constexpr const char* kTopMaskTag = "TopMask";
constexpr const char* kBlackMaskTag = "BlackMask";

// An empty handle is skipped, so a layout without one of the parts can still use the others.
void SetActive(Engine::Handle<Engine::Node> node, bool active)
{
    if (node) {
        node->SetActive(active);
    }
}

} // namespace

void UIGuide::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mCloneButtonSceneNodeParent = GetBindObject("CloneButtonSceneNodeParent");
    mCloneObjectTween = GetComByTag<TweenUICanvasGroup>("CloneObjectTween");
    mClickEffect = GetBindObject("ClickEffect");
    mContentPlan = GetBindObject("ContentPlan");
    mContentText = GetComByTag<Engine::Text>("ContentText");
    mTopMask = GetBindObject(kTopMaskTag);
    mNuvo = GetBindObject("NuvoImage");
}

// Needs the handles from OnAutoInit, so it must run after it; otherwise the parts would stay
// visible and the canvas group and typewriter would stay unset.
void UIGuide::OnInit()
{
    SetActive(mClickEffect, false);
    mMask = GetBindObject(kBlackMaskTag);
    SetActive(mMask, false);
    mMaskImage = GetComByTag<Engine::Image>(kBlackMaskTag);
    SetActive(mContentPlan, false);
    SetActive(mTopMask, false);
    if (mCloneButtonSceneNodeParent) {
        mCloneObjectCanvasGroup = mCloneButtonSceneNodeParent->GetComponent<Engine::CanvasGroup>();
    }
    if (mContentText) {
        mTypeWriter = mContentText->GetNode().GetComponent<UI::GradualTypeWriter>();
    }
}

void UIGuide::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node>)
{
    if (tag != kTopMaskTag && tag != kBlackMaskTag) {
        return;
    }
    // A copy: an action may end the step, and the step's exit clears the list.
    const auto actions = OnClickMasking;
    for (const auto& [owner, action] : actions) {
        action();
    }
}

void UIGuide::AddClickMasking(const void* owner, MaskAction action)
{
    // Erasing first keeps one entry per owner. The replacement goes to the end, so adding A, B and
    // then A again runs B before A.
    std::erase_if(OnClickMasking, [owner](const auto& entry) { return entry.first == owner; });
    OnClickMasking.emplace_back(owner, std::move(action));
}

void UIGuide::SetMaskAlpha(float alpha)
{
    if (mMaskImage) {
        glm::vec4 colour = mMaskImage->Color();
        colour.w = alpha;
        mMaskImage->SetColor(colour);
    }
}

void UIGuide::SetMaskActive(bool show, float alpha, bool tween, float duration)
{
    // The running fade is completed before the new alpha is set, or its end value would overwrite it.
    if (mMaskTweener.IsActive()) {
        mMaskTweener.Kill(true);
    }
    mMaskTweener = {};
    if (tween) {
        // A fade overrides the starting alpha: SetMaskActive(true, 0.6, true, 0.5) sets 0 here,
        // and the tween below climbs to 0.6 in half a second.
        SetMaskAlpha(show ? 0.0f : 1.0f);
    } else {
        SetMaskAlpha(alpha);
    }
    if (tween && mMaskImage) {
        // The tween callbacks keep their own copy of the handle and test it at each read and
        // write, so they do nothing once it is empty.
        const Engine::Handle<Engine::Image> image = mMaskImage;
        mMaskTweener = Engine::Tweener::Main().Fade([image] { return image ? image->Color() : glm::vec4(0.0f); },
                                                    [image](const glm::vec4& colour) {
                                                        if (image) {
                                                            image->SetColor(colour);
                                                        }
                                                    },
                                                    alpha, duration);
    }
    SetActive(mMask, show);
}

void UIGuide::SetTopMaskActive(bool show)
{
    SetActive(mTopMask, show);
}

void UIGuide::PlayCloneObjectTween(float duration)
{
    if (mCloneObjectTween) {
        mCloneObjectTween->duration = duration;
        mCloneObjectTween->PlayForward();
    }
}

// Text, typewriter settings and the Nuvo image change at once; only the panel's own visibility
// waits for the delay.
void UIGuide::SetContentText(bool active, std::int32_t textId, bool showNuvo, bool typeWriter,
                             float secondsPerCharacter, float delay)
{
    if (mContentText) {
        if (textId < 1) {
            mContentText->SetContent("");
        } else if (const auto row = CSVText::GetText(textId)) {
            mContentText->SetContent(row->Text());
        }
    }
    if (mTypeWriter) {
        mTypeWriter->SetSecondPerCharacter(secondsPerCharacter);
        mTypeWriter->SetEnabled(typeWriter);
    }
    SetActive(mNuvo, showNuvo);
    // A pending show is stopped even when this call has no delay, or it would later overwrite the
    // visibility set here. Zero means that none is pending.
    if (mShowContentRoutine != 0) {
        StopRoutine(std::exchange(mShowContentRoutine, 0));
    }
    if (delay > 0.0f) {
        mShowContentRoutine = StartRoutine(ShowContentLater(delay, active));
    } else {
        SetActive(mContentPlan, active);
    }
    if (mContentPlan) {
        UIUtility::ForceRebuildLayoutImmediate(mContentPlan->GetComponent<Engine::RectTransform>());
    }
}

Engine::Routine UIGuide::ShowContentLater(float delay, bool active)
{
    co_await Engine::WaitSeconds{delay};
    SetActive(mContentPlan, active);
    // The routine is finishing, so its id is dropped to keep the next SetContentText from stopping
    // a routine that has already ended.
    mShowContentRoutine = 0;
}

void UIGuide::SetContentTextPosition(const glm::vec3& position, const glm::vec3& offset)
{
    if (!mContentPlan) {
        return;
    }
    // The world position must come first, since setting it afterwards would discard the local
    // offset.
    mContentPlan->SetPosition(position);
    mContentPlan->SetLocalPosition(mContentPlan->LocalPosition() + offset);
}

void UIGuide::Stop()
{
    SetActive(mClickEffect, false);
    OnClickMasking.clear();
    if (mCloneObjectTween) {
        mCloneObjectTween->SetEnabled(false);
    }
    if (mCloneObjectCanvasGroup) {
        mCloneObjectCanvasGroup->SetAlpha(1.0f);
    }
    // These calls also end unfinished work: the first completes a running fade before setting
    // alpha 0, and the last cancels a pending tip. Text id 0 empties the tip, and delay 0 hides
    // its panel at once.
    SetMaskActive(false, 0.0f, false, 0.0f);
    SetTopMaskActive(false);
    SetContentText(false, 0, false, false, 0.0f, 0.0f);
}
