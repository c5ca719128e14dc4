#pragma once

#include <cstdint>
#include <vector>

// The enumerations of map triggers and their events. Values are stored in map files, so any 32-bit value converts.

/// How a trigger is activated.
enum class TriggerTypeEnum : std::int32_t {
    /// Entering the range only announces; the activation comes from a request.
    TriggerByEnterAndClick = 0,
    /// Activation starts on entering, and again whenever the hero stands in range without activating.
    TriggerByEnterOrStay = 1,
    /// Executes when it is made valid.
    TriggerBySetValid = 2,
};

/// How long an activation takes.
enum class InteractActiveTimeEnum : std::int32_t {
    SpecificTimeOne = 0,
    SpecificTimeTwo = 1,
    CustomTime = 2,
    Immediatelly = 3,
};

/// What one execution of a trigger event gives.
enum class InteractResultTypeEnum : std::int32_t { Success = 0, Failed = 1, FailedAndDeActiveSelf = 2, Running = 3 };

/// The kind of a trigger event (`InteractType` of its element).
enum class InteractEventTypeEnum : std::int32_t {
    Invalid = -1,
    DialogInteract = 1,
    ItemInteract = 2,
    SummonNPCInteract = 3,
    DropItemInteract = 4,
    MapCustomIDInteract = 5,
    ChooseItemInteract = 6,
    Plot = 8,
    EnterBattleStand = 9,
};

enum class TriggerDialogTypeEnum : std::int32_t { BubbleDialog = 0, DialogGroup = 1, FullScreenDialog = 2 };

enum class RandomTypeEnum : std::int32_t { RepeatRandom = 0, UniqueRandom = 1 };

enum class ItemInteractRewardIDTypeEnum : std::int32_t { SpecificItemTableID = 0, RandomItemTableID = 1 };

/// How a value is changed: set, raised or lowered.
enum class ValueOperationTypeEnum : std::int32_t { DirectChange = 0, Add = 1, Sub = 2 };

enum class TurnBasedBattleWinCondition : std::int32_t { KillMainEnemy = 0 };

enum class TurnBasedBattleLoseCondition : std::int32_t { LoseAllHP = 0 };

/// A request to start a turn-based battle inside the running stage; nothing goes to the server.
class TriggerBattleData {
public:
    /// The key of the battle's `StageTurnBased` row.
    std::int32_t TurnedBaseBattleStageID = 0;
    /// Voice-over ids copied into the battle.
    std::vector<std::int32_t> BattleVoiceOverIDList;
};
