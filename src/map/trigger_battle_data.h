#pragma once

#include <cstdint>
#include <vector>

/// A request to start a turn-based battle inside the running stage: the battle's row of the turn-based stage table
/// and the voice-overs that open it. Nothing goes to the server.
class TriggerBattleData {
public:
    std::int32_t TurnedBaseBattleStageID = 0;
    std::vector<std::int32_t> BattleVoiceOverIDList;
};
