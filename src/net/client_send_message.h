#pragma once

#include "net/message_dispatch.h"
#include "net/service.h"

#include <cstdint>
#include <span>
#include <string>

class TriggerBattleData;

/// The requests the client's own code sends: each fills a new message and hands it to `Service::SendNetMessage`
/// with its id, its waiting-box choice and, for two of them, a reply callback. True when the request was handed on.
class CClientSendMessage {
public:
    static bool SendHeartbeat(Service::ServerTypeEnum type);
    static bool SendGM(const std::string& gm);
    static bool SendGameServerLogout();
    static void SendUpdatePhysical();
    static void SendUpdateGuide(std::int32_t id);
    static bool SendUpdatePlayerExtraStatus(std::int32_t index, bool flag);
    static bool SendEnterBattleRoom(std::int32_t stageId);
    static bool SendLeaveStage();
    static bool SendStageReset();
    /// The stage's outcome, once per running stage: `targetType` 1 is a victory; `cheatStartCount` is the mask of
    /// objectives met.
    static bool SendBattleResult(std::int32_t targetType, std::int32_t cheatStartCount);
    /// Starts a turn-based battle in the running stage (nothing goes to the server); false without a stage.
    static bool SendTriggerBattle(const TriggerBattleData& data);
    static bool SendEnterEquipDup(OnHandleOneMessage callbackFunc);
    static bool SendSelectEquipDupHard(std::int32_t hard);
    static bool SendResetSelectHard(std::int32_t hard);
    static bool SendResetEquipDup();
    static bool SendEnterEquipDupFight(std::int32_t pointId, std::int32_t bit);
    static bool SendAgainEnterEquipDupFight();
    static bool SendGetChapterInfo(std::int32_t chapterID);
    static bool SendRecruitOne(std::int32_t poolID);
    static bool SendRecruitTen(std::int32_t poolID);
    static bool SendGetRecruitPoolData();
    /// An empty team is refused without taking a request id.
    static bool SendSaveBattleTeam(std::int32_t teamPosition, std::int64_t uniqueTeamID,
                                   std::span<const std::int64_t> heroUniqueIDArray);
    static bool SendGetChapterStarReward(std::int32_t chapterID, std::int32_t chestID);
    static bool SendSelectBattleTeam(std::int64_t teamUniqueID);
    static bool SendGetStageList();
    static bool SendGetBattleTeamConfig(OnHandleOneMessage callbackFunc);
    static bool SendGetRealTimeComment(std::int32_t stageID, std::int32_t timelineID, bool needWait);
    static bool SendWriteRealTimeComment(std::int32_t stageID, std::int32_t timelineID, std::int32_t relativeTime,
                                         const std::string& content);
    static bool SendLikeChapterComment(std::int64_t uniqueID);
    static bool SendUnLikeChapterComment(std::int64_t uniqueID);
    static bool SendWriteNewChapterComment(std::int32_t chapterID, const std::string& contentStr,
                                           std::int32_t starValue);
    static bool SendGetChapterComment(std::int32_t chapterID);

    /// Returns to the main town; false while an update check runs or a transition to the town is under way.
    static bool SendSceneRefresh();
};
