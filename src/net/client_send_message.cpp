/*
 * Turns calls from game code into protocol messages and passes them to the Service singleton. Most
 * methods follow one path: New makes the message, the setters fill it, and Send adds the id, the
 * waiting choice and an optional reply callback. Heartbeats go out as empty messages instead.
 * SendBattleResult also reads and marks the running stage, so that one stage reports one outcome.
 * SendTriggerBattle and SendSceneRefresh send nothing themselves: they act on the stage manager
 * and on the state machine.
 */
#include "net/client_send_message.h"

#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "map/trigger_battle_data.h"
#include "presentation/audio/sound_manager.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/Recruit.pb.h"
#include "protocol/Stage.pb.h"
#include "protocol/message_id.h"
#include "protocol/player_text.h"

#include <memory>
#include <string>

using Hearth::StateDefine;
using Hearth::StateManager;
using Hearth::StateTransform;
using Protocol::MessageId;

namespace {

// The callback comes last here, though SendNetMessage takes it before the wait flag, so that most
// callers can leave it out. The id is cast to a plain number, so the compiler does not check that
// it belongs to the message type: each caller must pair the two correctly.
template <typename T>
bool Send(MessageId id, std::shared_ptr<T> message, bool wait, OnHandleOneMessage callback = nullptr)
{
    return Service::Instance().SendNetMessage(static_cast<std::int32_t>(id), std::move(message), std::move(callback),
                                              wait);
}

// Gives each request a fresh message in a shared_ptr, the form Send hands on, so no field of an
// earlier request can carry over.
template <typename T>
std::shared_ptr<T> New()
{
    return std::make_shared<T>();
}

/// The name of an end type (defeat 0, victory 1, draw 2) as the logs write it; any other value as its number.
std::string EndTypeName(std::int32_t targetType)
{
    switch (targetType) {
    case 0:
        return "Defeat";
    case 1:
        return "Victory";
    case 2:
        return "Dogfall";
    default:
        return std::to_string(targetType);
    }
}

} // namespace

// Login and game servers have separate heartbeat ids, so the caller must name the server it is
// connected to.
bool CClientSendMessage::SendHeartbeat(Service::ServerTypeEnum type)
{
    // The time is noted before the server type is looked at, so it is updated for None as well,
    // where nothing is sent and the result is false.
    JTime::UpdateSendHeartBeatTime();
    switch (type) {
    case Service::ServerTypeEnum::Login:
        return Service::Instance().SendEmptyMessage(static_cast<std::int32_t>(MessageId::LoginHeartbeat));
    case Service::ServerTypeEnum::Game:
        return Service::Instance().SendEmptyMessage(static_cast<std::int32_t>(MessageId::GamePlayerHeartbeat));
    case Service::ServerTypeEnum::None:
        break;
    }
    return false;
}

// The command text goes out as given; it does not pass through Protocol::FitPlayerText as the
// comment texts do.
bool CClientSendMessage::SendGM(const std::string& gm)
{
    auto message = New<Proto::C2SGmCommand>();
    message->set_command(gm);
    return Send(MessageId::GameCommonGm, message, false);
}

bool CClientSendMessage::SendGameServerLogout()
{
    return Send(MessageId::GamePlayerLogout, New<Proto::C2SPlayerLogout>(), false);
}

// The result of Send is dropped, here and in SendUpdateGuide, so a caller cannot tell whether the
// request was handed on.
void CClientSendMessage::SendUpdatePhysical()
{
    Send(MessageId::GamePlayerUpdatePhysical, New<Proto::C2SUpdatePhysical>(), false);
}

void CClientSendMessage::SendUpdateGuide(std::int32_t id)
{
    auto message = New<Proto::C2SUpdateGuide>();
    message->set_guideid(id);
    Send(MessageId::GamePlayerGuide, message, false);
}

bool CClientSendMessage::SendUpdatePlayerExtraStatus(std::int32_t index, bool flag)
{
    Debug::LogFormat("【发送消息 - 更新玩家额外状态】 Index={0}", index);
    auto message = New<Proto::C2SUpdatePlayerExtraStatus>();
    message->set_flag(flag);
    message->set_index(index);
    return Send(MessageId::GamePlayerUpdateExtrastatus, message, false);
}

// Passes true for waiting, as do leaving and resetting the stage below. True as a result means
// only that the request was handed on; the server's answer arrives separately.
bool CClientSendMessage::SendEnterBattleRoom(std::int32_t stageId)
{
    Debug::Log("【发送消息 - 进入关卡】 stageId = {}", stageId);
    auto message = New<Proto::C2SEnterStage>();
    message->set_stageid(stageId);
    return Send(MessageId::FightStageEnter, message, true);
}

bool CClientSendMessage::SendLeaveStage()
{
    return Send(MessageId::FightStageLeave, New<Proto::C2SStageLeave>(), true);
}

bool CClientSendMessage::SendStageReset()
{
    return Send(MessageId::FightStageReset, New<Proto::C2SStageReset>(), true);
}

// The three refusals come before the flag is set, so a call made too early, without a stage or its
// data, does not use up the one report.
bool CClientSendMessage::SendBattleResult(std::int32_t targetType, std::int32_t cheatStartCount)
{
    const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
    if (!stage) {
        Debug::LogWarning("SendBattleResult battle is null");
        return false;
    }
    const std::shared_ptr<StageData>& data = stage->CurrentStageData();
    if (!data) {
        Debug::LogWarning("SendBattleResult battleData is null");
        return false;
    }
    // A second outcome for the same stage is refused and logged with its name, for example
    // "Victory" for 1. This method sets the flag and never clears it.
    if (stage->IsBattleResultRequested) {
        Debug::LogWarning("SendBattleResult() 重复请求了战斗结算，为什么还请求！type={}", EndTypeName(targetType));
        return false;
    }
    // Set before the send: a failed send must not be followed by a second outcome for the same stage.
    stage->IsBattleResultRequested = true;
    auto message = New<Proto::C2SStageEndUpload>();
    message->set_roomid(data->ServerRoomID);
    // Only a victory counts for team 1. Defeat (0), draw (2) and any other value give team 2, so a
    // draw reaches the server looking like a defeat.
    message->set_teamid(targetType == 1 ? 1 : 2);
    // The mask is sent unchanged in the star field: with bits 0 and 2 set the field holds 5, which
    // is not a count of two stars.
    message->set_star(cheatStartCount);
    Debug::Log("【发送消息 - 战斗结束】TeamId={} cheatStartCount={}", message->teamid(), cheatStartCount);
    return Send(MessageId::FightStageEndClient, message, false);
}

bool CClientSendMessage::SendTriggerBattle(const TriggerBattleData& data)
{
    const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
    // A refused battle keeps the music playing and reports the refusal: on it a battle stage's loading leaves for
    // the town instead of waiting for ever.
    if (!stage || !stage->CanStartTurnBasedBattle(data)) {
        return false;
    }
    SoundManager::Instance().StopAllSound(0.5f);
    // The data is copied into a shared object, so the caller's reference need not outlive this
    // call. The result is that of the start itself, which can still be false after the check above
    // has passed.
    return stage->StartTurnBasedBattle(std::make_shared<TriggerBattleData>(data));
}

// The callback is moved through Send to the service together with this one request.
// SendGetBattleTeamConfig does the same; the other requests pass none.
bool CClientSendMessage::SendEnterEquipDup(OnHandleOneMessage callbackFunc)
{
    Debug::Log("【发送消息 - 打开忆卷副本】");
    return Send(MessageId::GameEquipdupEnter, New<Proto::C2SEnterEquipDup>(), true, std::move(callbackFunc));
}

bool CClientSendMessage::SendSelectEquipDupHard(std::int32_t hard)
{
    Debug::Log("【发送消息 - 选择忆卷副本难度】");
    auto message = New<Proto::C2SSelectHard>();
    message->set_hardid(hard);
    return Send(MessageId::GameEquipdupHard, message, true);
}

// Carries the same hardid as SendSelectEquipDupHard, but in its own message type and under its own
// id, so the two calls are not interchangeable.
bool CClientSendMessage::SendResetSelectHard(std::int32_t hard)
{
    Debug::Log("【发送消息 - 重新选择忆卷副本难度】");
    auto message = New<Proto::C2SResetSelectHard>();
    message->set_hardid(hard);
    return Send(MessageId::GameEquipdupResetselecthard, message, true);
}

bool CClientSendMessage::SendResetEquipDup()
{
    Debug::Log("【发送消息 - 重置忆卷副本】");
    return Send(MessageId::GameEquipdupReset, New<Proto::C2SReset>(), true);
}

// Both values go out unchecked; the log line above the message records them for comparison with
// the reply.
bool CClientSendMessage::SendEnterEquipDupFight(std::int32_t pointId, std::int32_t bit)
{
    Debug::LogFormat("【发送消息 - 进入忆卷副本战斗】 pointId={0} bit={1}", pointId, bit);
    auto message = New<Proto::C2SEnterFight>();
    message->set_pointid(pointId);
    message->set_bit(bit);
    return Send(MessageId::GameEquipdupFight, message, true);
}

// Takes no point or bit, unlike SendEnterEquipDupFight: the message is sent empty.
bool CClientSendMessage::SendAgainEnterEquipDupFight()
{
    Debug::Log("【发送消息 - 重新忆卷副本战斗】");
    return Send(MessageId::GameEquipdupFightFeset, New<Proto::C2SFesetEnterFight>(), true);
}

bool CClientSendMessage::SendGetChapterInfo(std::int32_t chapterID)
{
    auto message = New<Proto::C2SChapterInfo>();
    message->set_chapterid(chapterID);
    return Send(MessageId::GameChapterInfo, message, true);
}

// Single and tenfold draws differ in message type and id, not in a count field, so a draw of
// another size would need a message of its own.
bool CClientSendMessage::SendRecruitOne(std::int32_t poolID)
{
    auto message = New<Proto::C2SPoolDrawOne>();
    message->set_poolid(poolID);
    return Send(MessageId::GamePoolDrawOne, message, true);
}

bool CClientSendMessage::SendRecruitTen(std::int32_t poolID)
{
    auto message = New<Proto::C2SPoolDrawTen>();
    message->set_poolid(poolID);
    return Send(MessageId::GamePoolDrawTen, message, true);
}

bool CClientSendMessage::SendGetRecruitPoolData()
{
    return Send(MessageId::GamePoolList, New<Proto::C2SPoolList>(), true);
}

// The position comes before the team id in the parameters. Both are integers, so swapped arguments
// would compile.
bool CClientSendMessage::SendSaveBattleTeam(std::int32_t teamPosition, std::int64_t uniqueTeamID,
                                            std::span<const std::int64_t> heroUniqueIDArray)
{
    if (heroUniqueIDArray.empty()) {
        Debug::LogError("传入的数据不正确，请检查代码！");
        return false;
    }
    auto message = New<Proto::C2SSaveCombatTeam>();
    message->set_combatteamid(uniqueTeamID);
    message->set_position(teamPosition);
    // The ids are appended in the order of the span, so {11, 12} is sent as 11, 12. Duplicates are
    // not filtered out.
    for (const std::int64_t hero : heroUniqueIDArray) {
        message->add_herouniqueids(hero);
    }
    return Send(MessageId::GameStageCombatteamSave, message, true);
}

// The chest id travels in the message's grade field.
bool CClientSendMessage::SendGetChapterStarReward(std::int32_t chapterID, std::int32_t chestID)
{
    auto message = New<Proto::C2SObtainAward>();
    message->set_chapterid(chapterID);
    message->set_grade(chestID);
    return Send(MessageId::GameChapterAwardObtain, message, true);
}

bool CClientSendMessage::SendSelectBattleTeam(std::int64_t teamUniqueID)
{
    auto message = New<Proto::C2SSelectCombatTeam>();
    message->set_combatteamid(teamUniqueID);
    return Send(MessageId::GameStageCombatteamSelect, message, true);
}

bool CClientSendMessage::SendGetStageList()
{
    return Send(MessageId::GameStageList, New<Proto::C2SStageList>(), true);
}

// The callback is given for this request alone, so a caller can act on the team list when its
// reply comes.
bool CClientSendMessage::SendGetBattleTeamConfig(OnHandleOneMessage callbackFunc)
{
    return Send(MessageId::GameStageCombatteamList, New<Proto::C2SCombatTeamList>(), true, std::move(callbackFunc));
}

// The timeline id goes into the plot field, as in SendWriteRealTimeComment, so both must be given
// the same id to speak of the same scene. The caller decides about waiting here, where the other
// requests fix it.
bool CClientSendMessage::SendGetRealTimeComment(std::int32_t stageID, std::int32_t timelineID, bool needWait)
{
    auto message = New<Proto::C2SBarrageGet>();
    message->set_stageid(stageID);
    message->set_plot(timelineID);
    return Send(MessageId::GameBarrageGet, message, needWait);
}

bool CClientSendMessage::SendWriteRealTimeComment(std::int32_t stageID, std::int32_t timelineID,
                                                  std::int32_t relativeTime, const std::string& content)
{
    auto message = New<Proto::C2SBarrageSent>();
    message->set_stageid(stageID);
    message->set_relativetime(relativeTime);
    // The text sent is what FitPlayerText returns, which may differ from the caller's, so code
    // that shows the comment locally should not assume that the two are equal.
    message->set_content(Protocol::FitPlayerText(content));
    message->set_plot(timelineID);
    return Send(MessageId::GameBarrageSend, message, false);
}

// Liking and unliking are two messages, not one with a flag, and neither waits. The id is the
// 64-bit one of the comment, not a chapter id.
bool CClientSendMessage::SendLikeChapterComment(std::int64_t uniqueID)
{
    auto message = New<Proto::C2SLikeComment>();
    message->set_uniqueid(uniqueID);
    return Send(MessageId::GameChapterCommentLike, message, false);
}

bool CClientSendMessage::SendUnLikeChapterComment(std::int64_t uniqueID)
{
    auto message = New<Proto::C2SUnlikeComment>();
    message->set_uniqueid(uniqueID);
    return Send(MessageId::GameChapterCommentUnlike, message, false);
}

// The text passes through FitPlayerText as in SendWriteRealTimeComment, but this request waits.
// The star value is sent as given, without a range check.
bool CClientSendMessage::SendWriteNewChapterComment(std::int32_t chapterID, const std::string& contentStr,
                                                    std::int32_t starValue)
{
    auto message = New<Proto::C2SCommitComment>();
    message->set_chapterid(chapterID);
    message->set_content(Protocol::FitPlayerText(contentStr));
    message->set_star(starValue);
    return Send(MessageId::GameChapterCommentCommit, message, true);
}

bool CClientSendMessage::SendGetChapterComment(std::int32_t chapterID)
{
    auto message = New<Proto::C2SOpenComment>();
    message->set_chapterid(chapterID);
    return Send(MessageId::GameChapterCommentOpen, message, true);
}

bool CClientSendMessage::SendSceneRefresh()
{
    const StateDefine current = StateManager::Instance().GetCurrentState();
    const bool transforming = StateTransform::IsTransform();
    // The next state is read only during a transition. Otherwise it is STATE_NONE, which matches
    // neither the update check nor the town in the tests below.
    const StateDefine next = transforming ? StateTransform::Instance().GetNextState() : StateDefine::STATE_NONE;
    // Both ends of a transition are tested, so the town is refused while the update check runs and
    // also while it is about to start.
    if (current == StateDefine::STATE_CHECK || next == StateDefine::STATE_CHECK) {
        Debug::LogWarning("SendSceneRefresh() ERROR, 正在资源更新中!!! nextState={},curState={}", StateName(next),
                          StateName(current));
        return false;
    }
    // Idle in another state, `next` is STATE_NONE and the transition starts. On the way to the
    // town from elsewhere both tests fail and the result is false. Already in the town, the first
    // test is enough and the town is entered again.
    if (current == StateDefine::STATE_WORLD || next != StateDefine::STATE_WORLD) {
        StateTransform::Instance().TransformState(StateDefine::STATE_WORLD, StateTransform::TransformType::FadeInOut,
                                                  true, nullptr);
        return true;
    }
    return false;
}
