#pragma once

#include "ui/ui_handler.h"

/// The blank screen new screens start from: every hook of the screen model, empty.
class UITempter : public UIHandler {
public:
    void SetUIData(const Engine::ValueList& data) override;
    void OnChildHide(const Ptr& child) override;
    void OnChildClose(const Ptr& child) override;
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void OnDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void MessageReceive(const Ptr& sender, std::int32_t messageId, const Engine::Value& data) override;
};

/// The sample screen: each hook logs a line, so that a template wired to it shows the order of the hooks. None
/// calls the base hook.
class UISampleHandler : public UIHandler {
public:
    void SetUIData(const Engine::ValueList& data) override;
    void OnChildHide(const Ptr& child) override;
    void OnChildClose(const Ptr& child) override;
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void OnDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void MessageReceive(const Ptr& sender, std::int32_t messageId, const Engine::Value& data) override;
};

/// The in-game console (screen type 10002): its content comes from its template.
class UIGameConsole : public UIHandler {
public:
    void OnInit() override {}
};
