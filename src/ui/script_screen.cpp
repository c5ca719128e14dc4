/*
 * Carries the screen model's hooks over to script classes. One adaptor type stands behind both
 * script base names, and its overrides offer a hook to the script first through Run. The base hook
 * follows only when Run finds that the script is itself calling its base, so the script decides
 * whether and when the base behaviour happens. Hooks with parameters first pack them into script
 * values, in the order the script method takes them.
 */
#include "ui/script_screen.h"

#include "core/params/key_params.h"

void UIHandlerClassInheritanceAdaptor::Register(ScriptAdaptors& adaptors)
{
    adaptors.Register<Adaptor>("UIHandler");
    adaptors.Register<Adaptor>("UILuaHandler");
}

Engine::Value ScreenValue(const UIHandler::Ptr& screen)
{
    // No screen becomes an empty value, so a message without a sender still fills its first
    // argument.
    if (screen == nullptr) {
        return {};
    }
    // Tried first, because FromObject would otherwise receive the pointer as a plain UIHandler and
    // not as the adaptor.
    if (auto script = std::dynamic_pointer_cast<UIHandlerClassInheritanceAdaptor::Adaptor>(screen)) {
        return Engine::Value::FromObject(std::move(script));
    }
    return Engine::Value::FromObject(screen);
}

bool UIHandlerClassInheritanceAdaptor::Adaptor::Run(AdaptMethod& method, std::span<const Engine::Value> args)
{
    // An outcome other than Nested gives false, so the caller leaves the base hook out.
    return Forward(method, args) == Outcome::Nested;
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnInit()
{
    // Guarded like the other hooks: a script "OnInit" that calls its base would otherwise call itself without end.
    if (Run(mOnInit)) {
        UIHandler::OnInit();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnAutoInit()
{
    if (Run(mAutoInit)) {
        UIHandler::OnAutoInit();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnShow()
{
    if (Run(mOnShow)) {
        UIHandler::OnShow();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnHide()
{
    if (Run(mOnHide)) {
        UIHandler::OnHide();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnClose()
{
    if (Run(mOnClose)) {
        UIHandler::OnClose();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnUpdate()
{
    if (Run(mOnUpdate)) {
        UIHandler::OnUpdate();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnLateUpdate()
{
    if (Run(mOnLateUpdate)) {
        UIHandler::OnLateUpdate();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnDirtyUpdate()
{
    if (Run(mOnDirtyUpdate)) {
        UIHandler::OnDirtyUpdate();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::InitUIData(const std::shared_ptr<KeyParams>& params)
{
    // Null params still take up the one argument that mInitUIData is declared with.
    const Engine::Value args[] = {params != nullptr ? Engine::Value::FromObject(params) : Engine::Value()};
    if (Run(mInitUIData, args)) {
        UIHandler::InitUIData(params);
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::SetUIData(const Engine::ValueList& data)
{
    // The whole list is wrapped as one value, since the script method takes a single parameter,
    // not one per element.
    const Engine::Value args[] = {Engine::Value(data)};
    if (Run(mSetUIData, args)) {
        UIHandler::SetUIData(data);
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    const Engine::Value args[] = {Engine::Value(tag), Engine::Value(node)};
    if (Run(mOnClickBtn, args)) {
        UIHandler::OnClickBtn(tag, node);
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::MessageReceive(const Ptr& sender, std::int32_t messageId,
                                                               const Engine::Value& data)
{
    const Engine::Value args[] = {ScreenValue(sender), Engine::Value(messageId), data};
    if (Run(mMessageReceive, args)) {
        UIHandler::MessageReceive(sender, messageId, data);
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnCull()
{
    if (Run(mOnCull)) {
        UIHandler::OnCull();
    }
}

void UIHandlerClassInheritanceAdaptor::Adaptor::OnCullRevert()
{
    if (Run(mOnCullRevert)) {
        UIHandler::OnCullRevert();
    }
}
