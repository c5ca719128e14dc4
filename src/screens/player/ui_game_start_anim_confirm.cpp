/*
 * Runs a two-button confirmation whose answer is delivered in two steps: one handler at the click
 * and another when the fade-out ends. ShowUI creates the dialog and stores the four handlers; a
 * click raises the mask, calls the first handler and starts the fade with the second one kept
 * aside. The tween's finish listener then calls that one and closes the dialog. Sound is paused in
 * OnInit and resumed in OnClose, so the two must stay paired.
 */
#include "screens/player/ui_game_start_anim_confirm.h"

#include "engine/canvas/selectable.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_manager.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so handlers left out by the caller
// are skipped here.
void Call(const UIGameStartAnimConfirm::Action& action)
{
    if (action) {
        action();
    }
}

} // namespace

void UIGameStartAnimConfirm::ShowUI(Action onClickCancel, Action onCancelEffectEnd, Action onClickConfirm,
                                    Action onConfirmEffectEnd)
{
    // The callback writes to this local by reference, so it has to run before CreateAndShowUI
    // returns. If no screen was made, the pointer stays null, the cast gives null and the handlers
    // are dropped.
    UIHandler::Ptr created;
    UIManager::Instance().CreateAndShowUI(eUIType::UI_GameStartAnimConfirm,
                                          [&created](const UIHandler::Ptr& screen) { created = screen; });
    if (const auto dialog = std::dynamic_pointer_cast<UIGameStartAnimConfirm>(created)) {
        dialog->SetHandlers(std::move(onClickCancel), std::move(onCancelEffectEnd), std::move(onClickConfirm),
                            std::move(onConfirmEffectEnd));
    }
}

void UIGameStartAnimConfirm::SetHandlers(Action onClickCancel, Action onCancelEffectEnd, Action onClickConfirm,
                                         Action onConfirmEffectEnd)
{
    mOnClickCancel = std::move(onClickCancel);
    mOnClickCancelEnd = std::move(onCancelEffectEnd);
    mOnClickConfirm = std::move(onClickConfirm);
    mOnClickConfirmEnd = std::move(onConfirmEffectEnd);
}

void UIGameStartAnimConfirm::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mConfirmButton = GetComByTag<Engine::Button>("ConfirmButton");
    mCancelButton = GetComByTag<Engine::Button>("CancelButton");
    mTweenCanvasGroup = GetComByTag<TweenUICanvasGroup>("TweenCanvasGroup");
    mButtonClickMask = GetBindObject("ButtonClickMask");
}

void UIGameStartAnimConfirm::OnInit()
{
    UIHandler::OnInit();
    if (mButtonClickMask) {
        mButtonClickMask->SetActive(false);
    }
    if (mTweenCanvasGroup) {
        const auto self = std::static_pointer_cast<UIGameStartAnimConfirm>(shared_from_this());
        mTweenCanvasGroup->AddOnFinished(Tweener::FinishListener::Bind(self, &UIGameStartAnimConfirm::OnTweenFinish));
        // Kept disabled until a button is pressed; StartFade enables it again before playing.
        mTweenCanvasGroup->SetEnabled(false);
    }
    SoundManager::Instance().PauseAllSound();
}

void UIGameStartAnimConfirm::BlockClickButton()
{
    if (mButtonClickMask) {
        mButtonClickMask->SetActive(true);
    }
}

void UIGameStartAnimConfirm::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "ConfirmButton") {
        // The mask goes up before the handler runs, so a second press cannot call a handler twice
        // or restart the fade.
        BlockClickButton();
        if (UIManager::Instance().GetUI(eUIType::UI_TimelineDrag) != nullptr) {
            UIManager::Instance().CloseUI(eUIType::UI_TimelineDrag);
        }
        Call(mOnClickConfirm);
        StartFade(mOnClickConfirmEnd);
    } else if (tag == "CancelButton") {
        BlockClickButton();
        Call(mOnClickCancel);
        StartFade(mOnClickCancelEnd);
    }
}

void UIGameStartAnimConfirm::StartFade(Action endAction)
{
    // OnTweenFinish is shared by both buttons and cannot tell which was pressed, so the matching
    // end handler is remembered here before the tween starts.
    mCurrentEndAction = std::move(endAction);
    if (mTweenCanvasGroup) {
        mTweenCanvasGroup->SetEnabled(true);
        mTweenCanvasGroup->ResetToBeginning();
        mTweenCanvasGroup->PlayForward();
    }
}

void UIGameStartAnimConfirm::OnTweenFinish(Tweener& /*tween*/)
{
    // The end handler runs before Close, so the dialog is still open and the sound still paused
    // while it works.
    Call(mCurrentEndAction);
    Close();
}

void UIGameStartAnimConfirm::OnClose()
{
    UIHandler::OnClose();
    SoundManager::Instance().UnPauseAllSound();
}
