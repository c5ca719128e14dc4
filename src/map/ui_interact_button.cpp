/*
 * Keeps an interaction button floating over an actor and turns a click into a request to walk to a
 * trigger. The actor, controller and trigger arrive together as screen data and are locked anew at
 * each use, so the button does not keep them alive. Each late update closes the button once its
 * actor is gone, or else projects the actor's position to the screen and moves the button there.
 */
#include "map/ui_interact_button.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "map/nf_trigger.h"
#include "map/nf_trigger_controller.h"
#include "presentation/camera/camera_manager.h"
#include "ui/input/screen_point.h"

namespace {

// `_HUDHight` is stored in hundredths of a unit: 180 raises the button by 1.8 units.
constexpr float kHundredthsToUnits = 0.01f;

} // namespace

bool UIInteractButton::IsValid() const
{
    // A trigger that has been destroyed counts as invalid.
    const std::shared_ptr<NFTrigger> trigger = m_ownerTrigger.lock();
    return trigger != nullptr && trigger->IsValid();
}

void UIInteractButton::SetUIData(const Engine::ValueList& data)
{
    // Expects actor, controller and trigger in this order. A shorter list is ignored and leaves
    // the earlier owners in place; an entry of another type gives a null owner, and without an
    // actor the next late update closes the button.
    if (data.size() < 3) {
        return;
    }
    std::shared_ptr<BaseActor> actor;
    if (auto held = data[0].TryGet<std::shared_ptr<BaseActor>>()) {
        actor = *held;
    }
    m_ownerActor = actor;
    m_ownerController = data[1].TryGet<std::shared_ptr<NFTriggerController>>().value_or(nullptr);
    m_ownerTrigger = data[2].TryGet<std::shared_ptr<NFTrigger>>().value_or(nullptr);
    if (actor != nullptr && !actor->IsVisible()) {
        Hide();
    }
}

void UIInteractButton::OnInit()
{
    m_self = GetUIObject();
    m_rectTrans = SelfRectTrans();
    m_buttonGO = GetBindObject("Button");
    // `shared_from_this` works only once a shared pointer owns the object, so this cannot move
    // into a constructor.
    AddEventListener(EventDefine::ChangeInteractButtonVisible,
                     EventManager::EventDelegate::Bind(std::static_pointer_cast<UIInteractButton>(shared_from_this()),
                                                       &UIInteractButton::OnChangeInteractButtonVisible));
}

void UIInteractButton::OnChangeInteractButtonVisible(const EventManager::EventArgs* args)
{
    if (args == nullptr || args->empty()) {
        Debug::LogError("传入的参数错误，请检查代码！");
        return;
    }
    // A first argument that is not a bool counts as false and hides the button. Only the "Button"
    // child is switched, not the whole screen.
    const bool visible = (*args)[0].TryGet<bool>().value_or(false);
    if (m_buttonGO) {
        m_buttonGO->SetActive(visible);
    }
}

void UIInteractButton::OnLateUpdate()
{
    const std::shared_ptr<BaseActor> actor = m_ownerActor.lock();
    if (actor == nullptr) {
        Close();
        return;
    }
    if (!actor->TransformAgent) {
        return;
    }
    glm::vec3 head = actor->TransformAgent->Position();
    // Without a current action group the button sits at the actor's own position.
    if (const std::shared_ptr<StateAgent> state = actor->AgentState; state && state->CurActionGroup()) {
        head.y += static_cast<float>(state->CurActionGroup()->_HUDHight) * kHundredthsToUnits;
    }
    const Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera();
    if (camera && m_rectTrans) {
        const glm::vec2 screen = Engine::RectTransform::WorldToScreenPoint(camera.Get(), head);
        if (const Engine::Handle<Engine::Node> parent = m_rectTrans->Owner()->Parent()) {
            if (const auto parentRect = parent->GetComponent<Engine::RectTransform>()) {
                // The screen point is mapped back through the parent's rectangle, giving a world
                // position on the plane the button lies in. If there is no such point, the button
                // keeps its last position.
                if (const auto point = parentRect->ScreenPointToWorldPoint(screen, ScreenPointCamera())) {
                    m_rectTrans->Owner()->SetPosition(*point);
                }
            }
        }
    }
    if (!actor->IsVisible()) {
        Hide();
    }
}

void UIInteractButton::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (NFTriggerController::CurrentBattleHero() == nullptr) {
        return;
    }
    std::shared_ptr<NFTrigger> found;
    if (const std::shared_ptr<NFTriggerController> controller = m_ownerController.lock()) {
        // Takes the first active click trigger in the controller's order, which need not be the
        // trigger this button was given.
        for (const std::shared_ptr<NFTrigger>& trigger : controller->TriggerControllerListEnumerator()) {
            if (trigger->IsActive() && trigger->TriggerType() == TriggerTypeEnum::TriggerByEnterAndClick) {
                found = trigger;
                break;
            }
        }
    }
    // Sent even when no trigger matched; `found` is null then.
    EventManager::Instance().NotifyEvent(EventDefine::StartFindPathToInteract,
                                         EventManager::EventArgs{Engine::Value::FromObject(found)});
}
