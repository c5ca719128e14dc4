#pragma once

#include "ui/ui_handler.h"

#include <functional>

class TweenUICanvasGroup;
class Tweener;

namespace Engine {
class Button;
}

/// Asks whether to play the opening cut-scene again (screen 22182). Sound is paused while it is open. A button
/// blocks further clicks, calls its handler and fades the dialog out; the fade's end calls the button's end handler
/// and closes the dialog, which resumes the sound however it is closed.
class UIGameStartAnimConfirm : public UIHandler {
public:
    using Action = std::function<void()>;

    /// Opens the dialog with the four handlers (each may be empty).
    static void ShowUI(Action onClickCancel, Action onCancelEffectEnd, Action onClickConfirm,
                       Action onConfirmEffectEnd);

    void OnAutoInit() override;
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void OnClose() override;

    /// Shows the mask that keeps the buttons from being pressed again.
    void BlockClickButton();
    /// Calls the end handler of the pressed button, then closes the dialog.
    void OnTweenFinish(Tweener& tween);

    void SetHandlers(Action onClickCancel, Action onCancelEffectEnd, Action onClickConfirm, Action onConfirmEffectEnd);

private:
    void StartFade(Action endAction);

    Engine::Handle<Engine::Button> mConfirmButton;
    Engine::Handle<Engine::Button> mCancelButton;
    Engine::Handle<TweenUICanvasGroup> mTweenCanvasGroup;
    Engine::Handle<Engine::Node> mButtonClickMask;
    Action mOnClickCancel;
    Action mOnClickConfirm;
    Action mOnClickCancelEnd;
    Action mOnClickConfirmEnd;
    Action mCurrentEndAction;
};
