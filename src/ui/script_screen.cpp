#include "ui/script_screen.h"

#include "core/params/key_params.h"

Engine::Value ScreenValue(const UIHandler::Ptr& screen)
{
    if (screen == nullptr) {
        return {};
    }
    if (auto script = std::dynamic_pointer_cast<UIScriptHandler>(screen)) {
        return Engine::Value::FromObject(std::move(script));
    }
    return Engine::Value::FromObject(screen);
}

bool UIScriptHandler::Run(AdaptMethod& method, std::span<const Engine::Value> args)
{
    return Forward(method, args) == Outcome::Nested;
}

void UIScriptHandler::OnInit()
{
    // Guarded like the other hooks: a script "OnInit" that calls its base would otherwise call itself without end.
    if (Run(mOnInit)) {
        UIHandler::OnInit();
    }
}

void UIScriptHandler::OnAutoInit()
{
    if (Run(mAutoInit)) {
        UIHandler::OnAutoInit();
    }
}

void UIScriptHandler::OnShow()
{
    if (Run(mOnShow)) {
        UIHandler::OnShow();
    }
}

void UIScriptHandler::OnHide()
{
    if (Run(mOnHide)) {
        UIHandler::OnHide();
    }
}

void UIScriptHandler::OnClose()
{
    if (Run(mOnClose)) {
        UIHandler::OnClose();
    }
}

void UIScriptHandler::OnUpdate()
{
    if (Run(mOnUpdate)) {
        UIHandler::OnUpdate();
    }
}

void UIScriptHandler::OnLateUpdate()
{
    if (Run(mOnLateUpdate)) {
        UIHandler::OnLateUpdate();
    }
}

void UIScriptHandler::OnDirtyUpdate()
{
    if (Run(mOnDirtyUpdate)) {
        UIHandler::OnDirtyUpdate();
    }
}

void UIScriptHandler::InitUIData(const std::shared_ptr<KeyParams>& params)
{
    const Engine::Value args[] = {params != nullptr ? Engine::Value::FromObject(params) : Engine::Value()};
    if (Run(mInitUIData, args)) {
        UIHandler::InitUIData(params);
    }
}

void UIScriptHandler::SetUIData(const Engine::ValueList& data)
{
    const Engine::Value args[] = {Engine::Value(data)};
    if (Run(mSetUIData, args)) {
        UIHandler::SetUIData(data);
    }
}

void UIScriptHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    const Engine::Value args[] = {Engine::Value(tag), Engine::Value(node)};
    if (Run(mOnClickBtn, args)) {
        UIHandler::OnClickBtn(tag, node);
    }
}

void UIScriptHandler::MessageReceive(const Ptr& sender, std::int32_t messageId, const Engine::Value& data)
{
    const Engine::Value args[] = {ScreenValue(sender), Engine::Value(messageId), data};
    if (Run(mMessageReceive, args)) {
        UIHandler::MessageReceive(sender, messageId, data);
    }
}

void UIScriptHandler::OnCull()
{
    if (Run(mOnCull)) {
        UIHandler::OnCull();
    }
}

void UIScriptHandler::OnCullRevert()
{
    if (Run(mOnCullRevert)) {
        UIHandler::OnCullRevert();
    }
}
