/*
 * Watches whether the controlled hero is within range of one owner's triggers and turns range
 * changes and event bus requests into activations. Init or AddTrigger fills the trigger list and,
 * for click triggers, the button list; DoUpdate then refreshes the buttons, detects entry and
 * exit, restarts stay triggers and advances the timers, in that order. Requests end in
 * OnPlayerTryActiveInteract, whether the bus or a stay trigger raised them. Loops that can reach
 * listeners or UI run over copies of the lists, because such calls may come back and change the
 * members. Once no trigger is active, SetDie closes the buttons and applies the owner's end
 * action.
 */
#include "map/nf_trigger_controller.h"

#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "engine/base/clock.h"
#include "map/map_room_data.h"
#include "map/nf_trigger.h"
#include "map/ui_interact_button.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <string>

namespace {

// Unpacks an event argument that may have been stored under either pointer type; a value of
// another type gives null, which CanInteract then turns down.
std::shared_ptr<BaseActor> ActorArgument(const Engine::Value& value)
{
    if (auto actor = value.TryGet<std::shared_ptr<BaseActor>>()) {
        return *actor;
    }
    if (auto actor = value.TryGet<std::shared_ptr<BattleActor>>()) {
        return *actor;
    }
    return nullptr;
}

/// Who may activate triggers: a battle actor, or the actor the player walks on a story map, which is a story actor.
bool CanInteract(const BaseActor* actor)
{
    return actor != nullptr &&
           (dynamic_cast<const BattleActor*>(actor) != nullptr || actor == NFTriggerController::CurrentBattleHero());
}

Engine::Value ActorValue(BaseActor* actor)
{
    // Going through the weak pointer gives null for an actor that no shared pointer owns, where
    // shared_from_this would throw.
    return Engine::Value::FromObject(actor != nullptr ? actor->weak_from_this().lock() : nullptr);
}

Engine::Value TriggerValue(const std::shared_ptr<NFTrigger>& trigger)
{
    return Engine::Value::FromObject(trigger);
}

/// The distance in thousandths, as a sphere: the components' squares summed in 64 bits.
std::int32_t Distance(const VInt3& a, const VInt3& b)
{
    // Widened before subtracting, since the difference of two 32-bit coordinates may not fit 32
    // bits. Offsets of 3000, 0 and 4000 sum to 25,000,000 and give a distance of 5000.
    const std::int64_t x = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t y = static_cast<std::int64_t>(a.y) - b.y;
    const std::int64_t z = static_cast<std::int64_t>(a.z) - b.z;
    return IntMath::Sqrt(x * x + y * y + z * z);
}

std::string TriggerTypeName(TriggerTypeEnum type)
{
    switch (type) {
    case TriggerTypeEnum::TriggerByEnterAndClick:
        return "TriggerByEnterAndClick";
    case TriggerTypeEnum::TriggerByEnterOrStay:
        return "TriggerByEnterOrStay";
    case TriggerTypeEnum::TriggerBySetValid:
        return "TriggerBySetValid";
    }
    // A value outside the named kinds appears in the log as its number.
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace

// The actor the player controls, not the battle user's fighting hero: on a story map the player walks a story actor
// that no battle user holds, and its triggers would never start.
BaseActor* NFTriggerController::CurrentBattleHero()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage ? stage->ControlActor() : nullptr;
}

// A trigger that AddTrigger turns down is logged there and does not change the result: true means
// that the list was not empty and the listeners are registered. An empty list returns before
// anything is changed.
bool NFTriggerController::Init(BaseActor* owner, const std::vector<std::shared_ptr<NFTrigger>>& triggers)
{
    if (triggers.empty()) {
        Debug::LogError("初始化InteractController,但是数据为空！");
        return false;
    }
    // Set before the loop, because AddTrigger compares each trigger's owner with this field.
    m_ownerActor = owner;
    m_triggerControllerList.clear();
    m_triggerControllerList.reserve(triggers.size());
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        AddTrigger(owner, trigger);
    }
    AddListeners();
    return true;
}

void NFTriggerController::AddListeners()
{
    // Dropping the earlier registrations first keeps a second Init from handling each event twice.
    RemoveListeners();
    const std::shared_ptr<NFTriggerController> self = shared_from_this();
    m_eventMap[EventDefine::OnPlayerTryActiveInteract] =
        EventManager::EventDelegate::Bind(self, &NFTriggerController::OnPlayerTryActiveInteract);
    m_eventMap[EventDefine::OnPlayerInterruptActive] =
        EventManager::EventDelegate::Bind(self, &NFTriggerController::OnInterruptActiveInteract);
    // Moving by hand cancels an activation exactly as an explicit interrupt does, so both events
    // share one handler.
    m_eventMap[EventDefine::OnPlayerManuallyMove] =
        EventManager::EventDelegate::Bind(self, &NFTriggerController::OnInterruptActiveInteract);
    for (const auto& [eventId, handler] : m_eventMap) {
        EventManager::Instance().AddEventListener(eventId, handler);
    }
}

void NFTriggerController::RemoveListeners()
{
    // The map keeps the very delegates that were registered, so removal can pass the same ones.
    // Clearing it afterwards makes a repeated call do nothing.
    for (const auto& [eventId, handler] : m_eventMap) {
        EventManager::Instance().RemoveEventListener(eventId, handler);
    }
    m_eventMap.clear();
}

bool NFTriggerController::AddTrigger(BaseActor* owner, const std::shared_ptr<NFTrigger>& trigger)
{
    if (owner == nullptr || trigger == nullptr) {
        Debug::LogError("错误的数据！请检查！");
        return false;
    }
    if (m_ownerActor != nullptr && m_ownerActor != owner) {
        Debug::LogError("属于不同的Actor，请检查代码！");
        return false;
    }
    if (std::find(m_triggerControllerList.begin(), m_triggerControllerList.end(), trigger) !=
        m_triggerControllerList.end()) {
        Debug::LogError("已经存在触发器，重复添加了！");
        return false;
    }
    // From here on the trigger is listed and knows its controller; a false returned further down
    // concerns its button only.
    m_triggerControllerList.push_back(trigger);
    trigger->SetOwnerController(shared_from_this());
    if (trigger->TriggerType() != TriggerTypeEnum::TriggerByEnterAndClick) {
        return true;
    }

    // The callback writes into this local by reference, so the null test below relies on it having
    // run before CreateUI returns. The cast also leaves null for a screen of another class.
    std::shared_ptr<UIInteractButton> button;
    UIManager::Instance().CreateUI(eUIType::InteractButton, [&button](const UIHandler::Ptr& screen) {
        button = std::dynamic_pointer_cast<UIInteractButton>(screen);
    });
    if (button == nullptr) {
        Debug::LogError("添加触发按钮失败！请检查代码！");
        return false;
    }
    m_interactButtonList.push_back(button);
    if (const Engine::Handle<Engine::Node> node = button->GetUIObject()) {
        node->SetAsFirstSibling();
    }
    button->SetUIData(
        Engine::ValueList{ActorValue(owner), Engine::Value::FromObject(shared_from_this()), TriggerValue(trigger)});
    // This pass covers the new button too, but the test below has the last word on it for now: it
    // looks at the owner's node in the hierarchy and at the trigger's validity, neither of which
    // the pass reads.
    UpdateInteractButtonVisible();
    const bool ownerActive = owner->TransformAgent && owner->TransformAgent->ActiveInHierarchy();
    if (ownerActive && trigger->IsValid()) {
        button->Show();
    } else {
        button->Hide();
    }
    return true;
}

// An empty list counts as not alive. Validity is not considered, so a trigger switched to invalid
// with executions left still keeps the controller going.
bool NFTriggerController::IsAlive() const
{
    return std::any_of(m_triggerControllerList.begin(), m_triggerControllerList.end(),
                       [](const auto& trigger) { return trigger->IsActive(); });
}

void NFTriggerController::DoUpdate()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || stage->GetStageDrama() == nullptr) {
        return;
    }
    UpdateInteractButtonVisible();
    UpdateTrigger();
}

void NFTriggerController::UpdateTrigger()
{
    UpdateTrigger(CurrentBattleHero());
}

void NFTriggerController::UpdateTrigger(BaseActor* hero)
{
    if (hero == nullptr || m_ownerActor == nullptr) {
        return;
    }
    // Tested only at the start of a step: a trigger that runs out during the calls below ends the
    // controller at the next call.
    if (!IsAlive()) {
        SetDie();
        return;
    }
    // Detection comes first so that an activation started by entering at 0 ms already receives
    // this frame's time, and the stay pass finds it running instead of starting it again.
    DetectActorInRange(hero);
    DoUpdateStayTime();
    DoUpdateActiveTime();
}

void NFTriggerController::DetectActorInRange(BaseActor* hero)
{
    if (hero == nullptr || m_ownerActor == nullptr) {
        return;
    }
    // One distance serves all triggers, since they share the owner's position. The border belongs
    // to the range: with a range of 1500, a hero at 1500 is inside and one at 1501 is outside.
    const std::int32_t distance = Distance(hero->Position(), m_ownerActor->Position());
    const std::vector<std::shared_ptr<NFTrigger>> triggers = m_triggerControllerList;
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        // A skipped trigger keeps its in-range list unchanged here, so neither entry nor exit is
        // announced for it.
        if (!trigger->IsValid() || !trigger->IsActive()) {
            continue;
        }
        std::vector<BaseActor*>& inRange = trigger->InRangeActor;
        if (trigger->EffectRange() >= distance) {
            // Only the change from outside to inside is announced. The hero is listed before the
            // call, so listeners already find it in range.
            if (std::find(inRange.begin(), inRange.end(), hero) == inRange.end()) {
                inRange.push_back(hero);
                OnBattleActorEnter(hero, trigger);
            }
            continue;
        }
        m_removeList.clear();
        for (std::size_t i = 0; i < inRange.size(); ++i) {
            if (inRange[i] == hero) {
                m_removeList.push_back(static_cast<std::int32_t>(i));
            }
        }
        // Listeners are told while the hero is still listed; the erasing follows.
        for (std::size_t i = 0; i < m_removeList.size(); ++i) {
            OnBattleActorExit(hero, trigger);
        }
        // Erased from the back so that the remaining indices stay right: with 0 and 2, removing 2
        // first leaves 0 in place. The bounds test covers an exit listener that shortened the list
        // in the meantime, for example through the trigger's CleanData.
        for (auto position = m_removeList.rbegin(); position != m_removeList.rend(); ++position) {
            if (static_cast<std::size_t>(*position) < inRange.size()) {
                inRange.erase(inRange.begin() + *position);
            }
        }
        m_removeList.clear();
    }
}

void NFTriggerController::DoUpdateStayTime()
{
    if (!IsAlive()) {
        return;
    }
    const std::vector<std::shared_ptr<NFTrigger>> triggers = m_triggerControllerList;
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        if (!trigger->IsActive() || !trigger->IsValid() ||
            trigger->TriggerType() != TriggerTypeEnum::TriggerByEnterOrStay) {
            continue;
        }
        const std::vector<BaseActor*> inRange = trigger->InRangeActor;
        for (BaseActor* actor : inRange) {
            // -1 means that no activation runs for this actor, so a new one is requested; a value
            // of 0 or more is left to go on. This repeats a stay trigger for as long as the actor
            // remains in range.
            if (trigger->GetActorActiveTime(actor) == -1) {
                const EventManager::EventArgs args{ActorValue(actor), TriggerValue(trigger)};
                // Called directly instead of through the bus, so no other controller has to sort
                // out a request that is known to belong here.
                OnPlayerTryActiveInteract(&args);
            }
        }
    }
}

void NFTriggerController::DoUpdateActiveTime()
{
    if (!IsAlive()) {
        return;
    }
    const float frameSeconds = Engine::Clock::Main().DeltaTime();
    // The fraction is cut off: a frame of 0.0167 s counts as 16 ms.
    const auto milSec = static_cast<std::int32_t>(frameSeconds * 1000.0f);
    const std::vector<std::shared_ptr<NFTrigger>> triggers = m_triggerControllerList;
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        if (trigger->IsActive() && trigger->IsValid()) {
            trigger->DoUpdate(frameSeconds, milSec);
        }
    }
}

void NFTriggerController::UpdateInteractButtonVisible()
{
    // The owner must have an enabled controller and be alive; otherwise its buttons are hidden,
    // not closed, and can return on a later step.
    const bool ownerShown = m_ownerActor != nullptr && m_ownerActor->Controller &&
                            m_ownerActor->Controller->IsActiveAndEnabled() && !m_ownerActor->IsDie();
    const std::vector<std::shared_ptr<UIInteractButton>> buttons = m_interactButtonList;
    for (const std::shared_ptr<UIInteractButton>& button : buttons) {
        if (button->IsValid() && ownerShown) {
            button->Show();
        } else {
            button->Hide();
        }
    }
}

void NFTriggerController::UpdateCheckIsActive()
{
    m_removeList.clear();
    for (std::size_t i = 0; i < m_triggerControllerList.size(); ++i) {
        if (!m_triggerControllerList[i]->IsActive()) {
            m_removeList.push_back(static_cast<std::int32_t>(i));
        }
    }
    for (auto position = m_removeList.rbegin(); position != m_removeList.rend(); ++position) {
        m_triggerControllerList.erase(m_triggerControllerList.begin() + *position);
    }
    m_removeList.clear();
}

void NFTriggerController::CloseButtons()
{
    // The member is emptied before any button closes, so code reached from Close finds no buttons
    // here and a second CloseButtons has nothing to do.
    const std::vector<std::shared_ptr<UIInteractButton>> buttons = std::move(m_interactButtonList);
    m_interactButtonList.clear();
    for (const std::shared_ptr<UIInteractButton>& button : buttons) {
        if (!button->IsClose()) {
            button->Close();
        }
    }
}

void NFTriggerController::SetDie()
{
    m_isEnable = false;
    CloseButtons();
    // Without map data there is no end action to choose, and closing the buttons is all that
    // happens.
    if (m_ownerActor == nullptr || m_ownerActor->MapData() == nullptr) {
        return;
    }
    switch (m_ownerActor->MapData()->InteractEndActionType()) {
    // Listeners and triggers stay as they are in this case; only the branch below runs CleanData.
    case InteractEndActionTypeEnum::Nothing:
        break;
    case InteractEndActionTypeEnum::HideAndDestroy:
        m_ownerActor->SetDie(true, nullptr, nullptr, true);
        CleanData();
        break;
    default:
        Debug::LogError("枚举错误了，请检查代码！");
        break;
    }
}

void NFTriggerController::CleanData()
{
    // Listening stops first so that no request can start an activation on a trigger while it is
    // being cleaned. The triggers themselves stay in the list.
    RemoveListeners();
    const std::vector<std::shared_ptr<UIInteractButton>> buttons = m_interactButtonList;
    for (const std::shared_ptr<UIInteractButton>& button : buttons) {
        button->Hide();
    }
    CloseButtons();
    const std::vector<std::shared_ptr<NFTrigger>> triggers = m_triggerControllerList;
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        trigger->CleanData();
    }
}

void NFTriggerController::OnPlayerTryActiveInteract(const EventManager::EventArgs* args)
{
    if (args == nullptr || args->size() < 2) {
        Debug::LogError("参数错误，请检查代码！");
        return;
    }
    const std::shared_ptr<BaseActor> actor = ActorArgument((*args)[0]);
    const auto trigger = (*args)[1].TryGet<std::shared_ptr<NFTrigger>>();
    if (!CanInteract(actor.get()) || !trigger || *trigger == nullptr) {
        return;
    }
    // Every listening controller receives the same request, so a trigger that belongs to another
    // one is normal and is passed over without a log.
    if (std::find(m_triggerControllerList.begin(), m_triggerControllerList.end(), *trigger) ==
        m_triggerControllerList.end()) {
        return;
    }
    (*trigger)->ActorDoActiveInteract(actor.get());
    // Sent after the activation has started, so listeners that ask the trigger find it running.
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerDoActiveInteract,
                                         EventManager::EventArgs{(*args)[0], (*args)[1]});
}

void NFTriggerController::OnInterruptActiveInteract(const EventManager::EventArgs* args)
{
    if (args == nullptr || args->empty()) {
        Debug::LogError("参数不正确请检查！");
        return;
    }
    const std::shared_ptr<BaseActor> actor = ActorArgument((*args)[0]);
    if (!CanInteract(actor.get())) {
        Debug::LogError("传入的参数不是 BATTLE ACTOR，请检查！");
        return;
    }
    // The event names an actor but no trigger, so each trigger is told to drop that actor. A stay
    // trigger with the actor still in range is started again from 0 ms by the next
    // DoUpdateStayTime, so moving restarts its wait.
    const std::vector<std::shared_ptr<NFTrigger>> triggers = m_triggerControllerList;
    for (const std::shared_ptr<NFTrigger>& trigger : triggers) {
        trigger->InterruptActorAcive(actor.get());
    }
}

void NFTriggerController::OnBattleActorEnter(BaseActor* actor, const std::shared_ptr<NFTrigger>& trigger)
{
    if (trigger == nullptr || !IsAlive()) {
        return;
    }
    // Entry is announced for every kind, before any activation begins.
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerEnterInteractRange,
                                         EventManager::EventArgs{ActorValue(actor), TriggerValue(trigger)});
    switch (trigger->TriggerType()) {
    // Nothing starts yet; the activation waits for an OnPlayerTryActiveInteract event.
    case TriggerTypeEnum::TriggerByEnterAndClick:
        break;
    case TriggerTypeEnum::TriggerByEnterOrStay: {
        const EventManager::EventArgs args{ActorValue(actor), TriggerValue(trigger)};
        OnPlayerTryActiveInteract(&args);
        break;
    }
    // A set-valid trigger also ends up here: entering its range starts nothing, as it executes
    // from SetIsValid.
    default:
        Debug::LogError("错误的类型：{}", TriggerTypeName(trigger->TriggerType()));
        break;
    }
}

// Announces the exit and nothing more; this method does not interrupt an activation that is
// already running.
void NFTriggerController::OnBattleActorExit(BaseActor* actor, const std::shared_ptr<NFTrigger>& trigger)
{
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerExitInteractRange,
                                         EventManager::EventArgs{ActorValue(actor), TriggerValue(trigger)});
}
