#pragma once

#include "actor/event/i_event.h"
#include "core/event/event_manager.h"
#include "core/xml/rw_xml_base.h"
#include "map/trigger_battle_data.h"
#include "map/trigger_types.h"

#include <glm/vec2.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class BaseActor;
class NFTrigger;

/// Raised when a map file names a trigger event kind that has no creator; the map object's load stops there.
class TriggerFactoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a trigger does when its activation completes. Each kind is created by `TriggerEventFactory`, loaded from its
/// element, held by one trigger and executed with the actor whose activation completed (none for set-valid
/// triggers) and the actor that carries the trigger. Held by shared ownership: the end callbacks handed to the
/// dialogue side hold the event weakly, since a bubble or a dialogue can end after its trigger is gone.
class TriggerEventBase : public RWXmlBase, public IEvent, public std::enable_shared_from_this<TriggerEventBase> {
public:
    ~TriggerEventBase() override = default;

    /// The element's attributes of this kind (see each kind).
    void Load(pugi::xml_node element) override;
    /// Runs the event with no actors and drops the result.
    void Execute() override;
    /// Runs the event for the two actors.
    InteractResultTypeEnum Execute(BaseActor* triggerActor, BaseActor* ownerActor);

    virtual InteractEventTypeEnum GetInteractType() const = 0;

    /// A per-step hook; no kind uses it.
    virtual void DoUpdate(float /*deltaTime*/, std::int32_t /*milSec*/) {}

    /// A member-wise copy of the event.
    virtual std::shared_ptr<TriggerEventBase> Clone() const = 0;

    virtual void CleanData() {}

    bool IsExecuting() const { return mIsExecuting; }

    void SetIsExecuting(bool executing) { mIsExecuting = executing; }

    std::int32_t TriggerEventID() const { return m_triggerEventID; }

    void SetTriggerEventID(std::int32_t id) { m_triggerEventID = id; }

    NFTrigger* OwnerTrigger() const { return ownerTrigger; }

    void SetOwner(NFTrigger* trigger) { ownerTrigger = trigger; }

    /// Adds a handler to the begin or end list; an empty handler is ignored.
    void RegisterExcuteBeginEFunc(const EventManager::EventDelegate& handler);
    void RegisterExcuteEndFunc(const EventManager::EventDelegate& handler);
    void DoBeginCallback(const EventManager::EventArgs& args);
    void DoEndCallback(const EventManager::EventArgs& args);

protected:
    TriggerEventBase() = default;
    TriggerEventBase(const TriggerEventBase&) = default;
    TriggerEventBase& operator=(const TriggerEventBase&) = default;

    virtual InteractResultTypeEnum OnExecute(BaseActor* triggerActor, BaseActor* ownerActor) = 0;

private:
    std::vector<EventManager::EventDelegate> ExcuteEndCallback;
    std::vector<EventManager::EventDelegate> ExcuteBeginCallback;
    NFTrigger* ownerTrigger = nullptr;
    bool mIsExecuting = false;
    std::int32_t m_triggerEventID = 0;
};

/// Gives a kind its member-wise `Clone`.
template <typename TEvent, typename TBase = TriggerEventBase>
class TriggerEventOf : public TBase {
public:
    std::shared_ptr<TriggerEventBase> Clone() const override
    {
        return std::make_shared<TEvent>(static_cast<const TEvent&>(*this));
    }
};

/// Starts a dialogue: a bubble over the owner, a dialogue group or a full-screen dialogue. While the dialogue runs
/// the event is executing, so its trigger stays active and skips it; the dialogue's end clears that.
class TriggerEventForDialog : public TriggerEventOf<TriggerEventForDialog> {
public:
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::DialogInteract; }

    const std::vector<std::int32_t>& DialogTargetIDList() const { return m_dialogTargetIDList; }

    glm::vec2 BubbleOffset() const { return m_bubbleOffset; }

    void SetBubbleOffset(glm::vec2 offset) { m_bubbleOffset = offset; }

    std::int32_t BubbleExistTime() const { return mBubbleExistTime; }

    void SetBubbleExistTime(std::int32_t ms) { mBubbleExistTime = ms; }

    TriggerDialogTypeEnum TriggerDialogType() const { return m_triggerDialogType; }

    void SetTriggerDialogType(TriggerDialogTypeEnum type) { m_triggerDialogType = type; }

    /// The end of a group or full-screen dialogue.
    void OnEndCallbackAction() { SetIsExecuting(false); }

    /// The end of a bubble.
    void OnDialogFinish(const EventManager::EventArgs* /*args*/) { SetIsExecuting(false); }

protected:
    InteractResultTypeEnum OnExecute(BaseActor* triggerActor, BaseActor* ownerActor) override;

    /// Hands the dialogue to the dialogue side; false when the owner's bubble or the dialogue screen cannot be had.
    /// A dialogue the dialogue side refuses is its own to report: the event keeps executing until an end arrives.
    virtual bool StartDialog(TriggerDialogTypeEnum type, std::int32_t dialogId, BaseActor* triggerActor,
                             BaseActor* ownerActor);

private:
    /// The dialogue id drawn from the list: the first draw that is not 0, else the first entry.
    std::int32_t DrawDialogId() const;

    std::vector<std::int32_t> m_dialogTargetIDList;
    glm::vec2 m_bubbleOffset{0.0f, 0.0f};
    std::int32_t mBubbleExistTime = 0;
    TriggerDialogTypeEnum m_triggerDialogType = TriggerDialogTypeEnum::BubbleDialog;
};

/// An item reward: loads its lists and reports success.
class TriggerEventForItem : public TriggerEventOf<TriggerEventForItem> {
public:
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::ItemInteract; }

    const std::vector<std::int32_t>& ItemIDList() const { return m_itemIDList; }

    const std::vector<std::int32_t>& ItemCountList() const { return m_itemCountList; }

    ItemInteractRewardIDTypeEnum ItemIDType() const { return m_itemIDType; }

    std::vector<std::int32_t> m_itemIDList;
    std::vector<std::int32_t> m_itemCountList;
    ItemInteractRewardIDTypeEnum m_itemIDType = ItemInteractRewardIDTypeEnum::SpecificItemTableID;

protected:
    InteractResultTypeEnum OnExecute(BaseActor*, BaseActor*) override { return InteractResultTypeEnum::Success; }
};

/// The base of kinds that place an object for a while.
class TriggerEventForSummonObject : public TriggerEventBase {
public:
    void Load(pugi::xml_node element) override;

    std::int32_t ExistTime() const { return m_existTime; }

    void SetExistTime(std::int32_t ms) { m_existTime = ms; }

protected:
    std::int32_t m_existTime = -1;
};

/// A dropped-item reward: loads its data and reports success.
class TriggerEventForDropItem : public TriggerEventOf<TriggerEventForDropItem, TriggerEventForSummonObject> {
public:
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::DropItemInteract; }

    std::int32_t RandomGiftTableID = 0;
    RandomTypeEnum m_randomType = RandomTypeEnum::RepeatRandom;

protected:
    InteractResultTypeEnum OnExecute(BaseActor*, BaseActor*) override { return InteractResultTypeEnum::Success; }
};

/// A map-point change: loads its data, checks the operation and reports success; no point changes.
class TriggerEventForMapCustomID : public TriggerEventOf<TriggerEventForMapCustomID> {
public:
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::MapCustomIDInteract; }

    std::int32_t MapPointID = 0;
    std::int32_t MapPointValue = 0;
    ValueOperationTypeEnum m_operatType = ValueOperationTypeEnum::DirectChange;

protected:
    InteractResultTypeEnum OnExecute(BaseActor*, BaseActor*) override;
};

/// A choice of rewards: loads its data and reports success.
class TriggerEventForChooseItem : public TriggerEventOf<TriggerEventForChooseItem> {
public:
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::ChooseItemInteract; }

    std::int32_t ChooseMoneyCount() const { return m_chooseMoneyCount; }

    /// A negative count is ignored.
    void SetChooseMoneyCount(std::int32_t count);

    void OnUIClose(const EventManager::EventArgs* /*args*/) { SetIsExecuting(false); }

    std::int32_t m_chooseItemCount = 0;
    std::int32_t m_chooseMarkCount = 0;
    RandomTypeEnum m_itemRewardRandomType = RandomTypeEnum::RepeatRandom;
    RandomTypeEnum m_markRewardRandomType = RandomTypeEnum::RepeatRandom;
    std::int32_t RandomGiftTableID = 0;
    std::int32_t RandomMarkTableID = 0;

protected:
    InteractResultTypeEnum OnExecute(BaseActor*, BaseActor*) override { return InteractResultTypeEnum::Success; }

private:
    std::int32_t m_chooseMoneyCount = 12;
};

/// Starts a turn-based battle inside the story stage from the `StageTurnBased` row `m_newBattleSceneStageID`.
class TriggerEventForTurnbasedBattle : public TriggerEventOf<TriggerEventForTurnbasedBattle> {
public:
    void AutoLoad(pugi::xml_node element) override;
    void Load(pugi::xml_node element) override;

    InteractEventTypeEnum GetInteractType() const override { return InteractEventTypeEnum::EnterBattleStand; }

    /// Runs every after-battle event in order.
    void OnBattleFinish(std::int32_t battleResult);

    // The first five are stored under their own names in map files.
    std::int32_t m_monsterGroupID = 0;
    TurnBasedBattleLoseCondition m_loseCondition = TurnBasedBattleLoseCondition::LoseAllHP;
    TurnBasedBattleWinCondition m_winCondition = TurnBasedBattleWinCondition::KillMainEnemy;
    std::int32_t m_rewardID = 0;
    std::int32_t m_newBattleSceneStageID = 0;
    std::vector<std::int32_t> m_battleVoiceOverIDList;
    std::string m_battleVoiceOverIDStr;
    std::vector<std::shared_ptr<IEvent>> m_eventAfterBattleList;
    std::vector<std::shared_ptr<IEvent>> m_removeAfterBattleList;

protected:
    /// Success, also when the battle is refused; Failed, with the trigger's count kept, only when the refusal
    /// comes from another battle that is still running.
    InteractResultTypeEnum OnExecute(BaseActor* triggerActor, BaseActor* ownerActor) override;

    /// Asks the running stage for the battle; false when it is refused.
    virtual bool StartBattle(const std::shared_ptr<TriggerBattleData>& data);
    /// Whether the running stage is in a turn-based battle already.
    virtual bool IsBattleRunning() const;
};

/// Creates trigger events by kind, and after-battle events by class name.
class TriggerEventFactory {
public:
    /// A new, unloaded event of the kind. Throws `TriggerFactoryError` for kinds without a creator.
    static std::shared_ptr<TriggerEventBase> CreateIntearctInstance(InteractEventTypeEnum type);

    /// A new event of any event class by its class name, the trigger event classes looked up first and then the
    /// action event classes; none for a name that is not an event class.
    static std::shared_ptr<IEvent> CreateEventByClassName(std::string_view className);
};
