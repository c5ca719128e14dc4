#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

/// The message box (screen type 10003): a title, a content, an OK button and an optional Cancel button. A click on
/// either runs its action, then closes the box.
class UIMessageBoxHandler : public UIHandler {
public:
    using Action = std::function<void()>;

    void OnAutoInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// An empty OK text keeps the template's label; an empty cancel text hides the Cancel button and keeps the
    /// stored cancel action.
    void InitData(const std::string& title, const std::string& content, const std::string& okBtnTxt, Action onOkBtn,
                  const std::string& cancelBtnTxt, Action onCancelBtn);

    Engine::Handle<Engine::Text> textContent;
    Engine::Handle<Engine::Text> titleTetxt;
    Engine::Handle<Engine::Text> sureText;
    Engine::Handle<Engine::Text> cancelText;
    Engine::Handle<Engine::Button> mBtnSure;
    Engine::Handle<Engine::Button> mBtnCancel;
    Action onOkBtn;
    Action onCancelBtn;
};
