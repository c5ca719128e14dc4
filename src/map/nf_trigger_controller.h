#pragma once

#include "core/event/event_manager.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BaseActor;
class NFTrigger;
class UIInteractButton;

/// All interaction triggers of one actor: it finds the controlled hero in their ranges, starts and cancels
/// activations on requests from the event bus, runs the triggers' timers, shows one interaction button per click
/// trigger, and ends its owner (by the map object's end action) once every trigger is spent.
///
/// Ownership: the actor holds its controller by shared pointer; the listeners and buttons hold it weakly. Made with
/// `std::make_shared`, since its listeners and triggers refer to it through weak pointers.
class NFTriggerController : public std::enable_shared_from_this<NFTriggerController> {
public:
    NFTriggerController() = default;
    virtual ~NFTriggerController() = default;
    NFTriggerController(const NFTriggerController&) = delete;
    NFTriggerController& operator=(const NFTriggerController&) = delete;

    /// The actor controlled for the player, or none outside a stage.
    static BaseActor* CurrentBattleHero();

    /// Takes the owner and its triggers and listens for activation requests; false (logged) for no triggers.
    bool Init(BaseActor* owner, const std::vector<std::shared_ptr<NFTrigger>>& triggers);
    /// Appends a trigger of the owner, with a button for a click trigger; false (logged) otherwise.
    bool AddTrigger(BaseActor* owner, const std::shared_ptr<NFTrigger>& trigger);

    BaseActor* OwnerActor() const { return m_ownerActor; }

    void SetOwnerActor(BaseActor* owner) { m_ownerActor = owner; }

    const std::vector<std::shared_ptr<NFTrigger>>& TriggerControllerListEnumerator() const
    {
        return m_triggerControllerList;
    }

    const std::vector<std::shared_ptr<UIInteractButton>>& InteractButtons() const { return m_interactButtonList; }

    /// It holds at least one active trigger.
    bool IsAlive() const;

    /// The owner's per-step call: buttons, then the triggers against the controlled hero; only while the running
    /// stage has a story stage.
    void DoUpdate();
    /// Range, stay re-arm and timers against the controlled hero.
    void UpdateTrigger();
    /// The same against `hero`; nothing without a hero or an owner, and the end of the controller once no trigger
    /// is active.
    void UpdateTrigger(BaseActor* hero);
    void DetectActorInRange(BaseActor* hero);
    void DoUpdateStayTime();
    /// Advances every activation by this frame's time in whole ms.
    void DoUpdateActiveTime();
    void UpdateInteractButtonVisible();
    /// Drops the inactive triggers; nothing calls it.
    void UpdateCheckIsActive();
    /// Closes the buttons and applies the owner's end action.
    void SetDie();
    /// Stops listening, closes the buttons and cleans every trigger.
    void CleanData();

    /// [actor, trigger]: starts or restarts the actor's activation of one of this controller's triggers.
    void OnPlayerTryActiveInteract(const EventManager::EventArgs* args);
    /// [actor]: drops the actor's running activations.
    void OnInterruptActiveInteract(const EventManager::EventArgs* args);

    void OnFinishInteraction(const EventManager::EventArgs* /*args*/) {}

    virtual void OnBattleActorEnter(BaseActor* actor, const std::shared_ptr<NFTrigger>& trigger);
    virtual void OnBattleActorExit(BaseActor* actor, const std::shared_ptr<NFTrigger>& trigger);

    bool IsEnable() const { return m_isEnable; }

private:
    void AddListeners();
    void RemoveListeners();
    void CloseButtons();

    std::vector<std::shared_ptr<UIInteractButton>> m_interactButtonList;
    BaseActor* m_ownerActor = nullptr;
    bool m_isEnable = true;
    glm::vec2 m_offSet{0.0f, 300.0f};
    std::vector<std::int32_t> m_removeList;
    std::vector<std::shared_ptr<NFTrigger>> m_triggerControllerList;
    std::map<std::int32_t, EventManager::EventDelegate> m_eventMap;
};
