/*
 * Implements two screen classes over the same set of hooks: `UITempter` does nothing in any of
 * them, and `UISampleHandler` writes a log line in nearly all, which shows when a hook runs and
 * with what. Hooks that receive a child, a node or a sender check it before reading its type or
 * name, and log an error and return when it is missing. Neither class keeps state in this code.
 */
#include "ui/sample_screens.h"

#include "core/debug.h"
#include "engine/base/number_text.h"
#include "engine/canvas/pointer_events.h"

#include <fmt/format.h>

// The empty bodies of this class do not call `UIHandler`'s own versions, so nothing the base may
// do in these hooks happens for this screen. The parameter names are commented out because an
// unused named parameter can raise a warning.
void UITempter::SetUIData(const Engine::ValueList& /*data*/) {}

void UITempter::OnChildHide(const Ptr& /*child*/) {}

void UITempter::OnChildClose(const Ptr& /*child*/) {}

void UITempter::OnInit() {}

void UITempter::OnShow() {}

void UITempter::OnHide() {}

void UITempter::OnUpdate() {}

void UITempter::OnClose() {}

void UITempter::OnClickBtn(const std::string& /*tag*/, Engine::Handle<Engine::Node> /*node*/) {}

void UITempter::OnDown(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/) {}

void UITempter::OnUp(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/) {}

void UITempter::OnDrag(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/) {}

void UITempter::MessageReceive(const Ptr& /*sender*/, std::int32_t /*messageId*/, const Engine::Value& /*data*/) {}

void UISampleHandler::SetUIData(const Engine::ValueList& /*data*/)
{
    Debug::Log(fmt::format("UIHandler.SetUIData() ====> type = {}", SelfUIType()));
}

// The check comes first because the log line reads the child's type as well as this screen's own.
// The error line names the hook, so a null child still leaves a trace.
void UISampleHandler::OnChildHide(const Ptr& child)
{
    if (child == nullptr) {
        Debug::LogError("UISampleHandler.OnChildHide() ERROR, childUI is null!");
        return;
    }
    Debug::Log(fmt::format("UISampleHandler.OnChildHide() ====> this.uiType = {},childUI.uiType ={}", SelfUIType(),
                           child->SelfUIType()));
}

void UISampleHandler::OnChildClose(const Ptr& child)
{
    if (child == nullptr) {
        Debug::LogError("UISampleHandler.OnChildClose() ERROR, childUI is null!");
        return;
    }
    Debug::Log(fmt::format("UISampleHandler.OnChildClose() ====> this.uiType = {},childUI.uiType ={}", SelfUIType(),
                           child->SelfUIType()));
}

void UISampleHandler::OnInit()
{
    Debug::Log(fmt::format("UISampleHandler.OnInit() ====> type = {}", SelfUIType()));
}

void UISampleHandler::OnShow()
{
    Debug::Log(fmt::format("UISampleHandler.OnShow() ====> type = {}", SelfUIType()));
}

void UISampleHandler::OnHide()
{
    Debug::Log(fmt::format("UISampleHandler.OnHide() ====> type = {}", SelfUIType()));
}

// Silent, unlike the other hooks of this class: a line at every update would bury the rest of the
// log.
void UISampleHandler::OnUpdate() {}

void UISampleHandler::OnClose()
{
    Debug::Log(fmt::format("UISampleHandler.OnClose() ====> type = {}", SelfUIType()));
}

// The handle is tested before `Name()` is reached through it. The tag is not logged, so two
// buttons whose nodes share a name look the same in the log.
void UISampleHandler::OnClickBtn(const std::string& /*tag*/, Engine::Handle<Engine::Node> node)
{
    if (!node) {
        Debug::LogError("UISampleHandler.OnClick() ERROR, gameObj is null!");
        return;
    }
    Debug::Log("UISampleHandler.OnClick() gameObj=" + node->Name());
}

void UISampleHandler::OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    if (!node) {
        Debug::LogError("UISampleHandler.OnPress() ERROR, gameObj is null!");
        return;
    }
    Debug::Log("UISampleHandler.OnDown() gameObj=" + node->Name());
}

void UISampleHandler::OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    if (!node) {
        Debug::LogError("UISampleHandler.OnPress() ERROR, gameObj is null!");
        return;
    }
    Debug::Log("UISampleHandler.OnUp() gameObj=" + node->Name());
}

void UISampleHandler::OnDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data)
{
    if (!node) {
        Debug::LogError("UISampleHandler.OnDrag() ERROR, gameObj is null!");
        return;
    }
    // The event data may be null even when the node is valid. That counts as no movement, with a
    // delta of zero on both axes, and the line is still written.
    const glm::vec2 delta = data != nullptr ? data->delta : glm::vec2(0.0f);
    Debug::Log("UISampleHandler.OnDrag() gameObj=" + node->Name() + ",delta=(" + Engine::ToText(delta.x) + ", " +
               Engine::ToText(delta.y) + ")");
}

// The sender's type and sequence id both go into the line, so a null sender has to be turned away
// first. The data is left out: a message that carries some logs the same as one without.
void UISampleHandler::MessageReceive(const Ptr& sender, std::int32_t messageId, const Engine::Value& /*data*/)
{
    if (sender == nullptr) {
        Debug::LogError("UISampleHandler.MessageReceive() ERROR, uiBase is null!!!");
        return;
    }
    Debug::Log(fmt::format("UISampleHandler.MessageReceive() uiBase.type = {},seq={},msg id = {}", sender->SelfUIType(),
                           sender->sequenceId(), messageId));
}
