#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Proto {
class C2SEnterStage;
class C2SStageEndUpload;
class FightData;
class FightPlayer;
} // namespace Proto

/// The offline server's stage steps: the fight set-up on entering, the result on the client's upload, and the way
/// back to the world on leaving. Main thread only.
class LocalServerFightManager : public Singleton<LocalServerFightManager> {
public:
    /// Sends the fight-start notice 300002 under the request's id; without a Stage row it carries no fight data.
    void EnterFight(std::int32_t uniqueId, const Proto::C2SEnterStage& request);
    /// Acknowledges the upload, then sends the result 300004 (request id 0): a win exactly for team 1.
    void DoFightRoomUploadResult(std::int32_t msgId, std::int32_t uniqueId, const Proto::C2SStageEndUpload& request);
    /// Moves the game to WORLD.
    void LeaveFight();

    /// The fight set-up of a stage, or null when the Stage table has no row for it.
    std::shared_ptr<Proto::FightData> CreateBattleData(std::int32_t stageId);

    /// Adds a hero for each stage-hero id with a row; position i gives unique id i.
    static void AddDramaBattleHeroData(Proto::FightPlayer& player, std::span<const std::int32_t> ids);
    /// Adds a hero at level 1 for each hero id with a row; position i gives unique id i.
    static void AddBattleHeroData(Proto::FightPlayer& player, std::span<const std::int32_t> ids);

private:
    friend class Singleton<LocalServerFightManager>;
    LocalServerFightManager() = default;
};
