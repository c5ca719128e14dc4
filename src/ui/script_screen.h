#pragma once

#include "assets/hotfix/script_adaptor.h"
#include "ui/ui_handler.h"

/// Lets script classes extend "UIHandler" (or the empty "UILuaHandler"): each such script object comes to the game
/// as an `Adaptor`.
class UIHandlerClassInheritanceAdaptor {
public:
    class Adaptor;

    /// Makes script classes that extend "UIHandler" or "UILuaHandler" come to the game as an `Adaptor`.
    static void Register(ScriptAdaptors& adaptors);
};

/// The game-side screen of a script class that extends "UIHandler": each hook runs the script method of the same
/// name and parameter count. A script hook that calls `self:Base(name, ...)` reaches the screen model's own hook; a
/// class without the method skips the hook, base included, so a script screen that must pass its hide or close on
/// defines "OnHide" and "OnClose" and calls its base. The framework's own bookkeeping on closing (leaving the mutex
/// queues, dropping subscriptions) happens whatever the script does.
class UIHandlerClassInheritanceAdaptor::Adaptor final : public UIHandler, public ScriptProxy {
public:
    explicit Adaptor(std::shared_ptr<ScriptObject> instance) : ScriptProxy(std::move(instance)) {}

    void OnInit() override;
    void OnAutoInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDirtyUpdate() override;
    void InitUIData(const std::shared_ptr<KeyParams>& params) override;
    void SetUIData(const Engine::ValueList& data) override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void MessageReceive(const Ptr& sender, std::int32_t messageId, const Engine::Value& data) override;
    void OnCull() override;
    void OnCullRevert() override;

private:
    /// Runs the script hook; true when the base hook should run (the script is inside its own `Base` call).
    bool Run(AdaptMethod& method, std::span<const Engine::Value> args = {});

    AdaptMethod mOnInit{"OnInit", 0};
    AdaptMethod mAutoInit{"OnAutoInit", 0};
    AdaptMethod mOnShow{"OnShow", 0};
    AdaptMethod mOnHide{"OnHide", 0};
    AdaptMethod mOnClose{"OnClose", 0};
    AdaptMethod mOnUpdate{"OnUpdate", 0};
    AdaptMethod mOnLateUpdate{"OnLateUpdate", 0};
    AdaptMethod mOnDirtyUpdate{"OnDirtyUpdate", 0};
    AdaptMethod mInitUIData{"InitUIData", 1};
    AdaptMethod mSetUIData{"SetUIData", 1};
    AdaptMethod mOnClickBtn{"OnClickBtn", 2};
    AdaptMethod mMessageReceive{"MessageReceive", 3};
    AdaptMethod mOnCull{"OnCull", 0};
    AdaptMethod mOnCullRevert{"OnCullRevert", 0};
};

/// A screen as a value of its own class, so that a script handed its screen sees its own object.
Engine::Value ScreenValue(const UIHandler::Ptr& screen);

/// The empty script screen base that module classes may name instead of "UIHandler".
class UILuaHandler : public UIHandler {};
