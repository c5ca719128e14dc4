/*
 * Routes received network messages and turns the built-in ones into changes of player data,
 * events, screens or state transitions. A message first looks for the reply callback registered
 * under its request id, and only if none ran does it go to the handler of its message id.
 * Callbacks are used once and leave the map by a reply, a common result, an explicit removal or
 * the timed sweep, while handlers stay until replaced. The built-in handlers parse the payload,
 * act on the shared player, stage or service objects, and often announce an event once the data is
 * up to date.
 */
#include "net/message_dispatch.h"

#include "app/states/stage_state.h"
#include "assets/update/hu_manager.h"
#include "battle/battle_result_data.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/params/key_params.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/base/clock.h"
#include "net/client_send_message.h"
#include "net/funnel/morvel_log_record.h"
#include "net/msg_handler.h"
#include "net/service.h"
#include "protocol/Account.pb.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Common.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/RedPoint.pb.h"
#include "protocol/Stage.pb.h"
#include "protocol/message_id.h"
#include "timeline/stage_drama.h"
#include "ui/message_manager.h"
#include "ui/ui_helper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using Hearth::StateDefine;

using Hearth::StateTransform;
using Protocol::MessageId;

namespace {

// The maps and received messages use plain integers, so a scoped enum value has to be converted
// before it can be compared or used as a key.
constexpr std::int32_t Id(MessageId id)
{
    return static_cast<std::int32_t>(id);
}

// An id without a known name falls back to its decimal digits, so the log line for an unknown
// message still identifies it.
std::string IdName(std::int32_t id)
{
    const auto name = Protocol::MessageIdName(id);
    return name ? std::string(*name) : std::to_string(id);
}

// Wraps one value as the whole argument list. An event with two arguments, such as the sent
// barrage, builds its own list instead.
void Announce(std::int32_t eventId, Engine::Value argument)
{
    const EventManager::EventArgs args{std::move(argument)};
    EventManager::Instance().NotifyEvent(eventId, args);
}

// Shares the message rather than copying it: listeners receive a pointer to const that keeps the
// object alive after the handler returns, and they can't change it for one another.
template <typename T>
void AnnounceMessage(std::int32_t eventId, const std::shared_ptr<T>& message)
{
    Announce(eventId, Engine::Value::FromObject(std::shared_ptr<const T>(message)));
}

/// A message as scripts can read it: they reach a message's fields only through the message base type.
Engine::Value ScriptMessage(std::shared_ptr<google::protobuf::Message> message)
{
    return Engine::Value::FromObject(std::move(message));
}

/// Announces a message to the script module, which alone listens for it.
void AnnounceToScripts(std::int32_t eventId, std::shared_ptr<google::protobuf::Message> message)
{
    Announce(eventId, ScriptMessage(std::move(message)));
}

// Borrows the player without taking ownership. The result may be null, so handlers test it, and it
// is meant for use within the current handler, not for keeping.
UserPlayer* PlayerOrNull()
{
    return UserPlayer::MyUserPlayer().get();
}

} // namespace

// Overwrites all four fields, so nothing from a record's earlier use survives. The time stamp
// comes from the same clock that the expiry sweep reads; the two must stay on one clock for the
// age to mean anything.
void MsgCallBackArgs::InitData(std::int32_t cmd, std::int32_t unique, OnHandleOneMessage handle)
{
    cmdId = cmd;
    uniqueId = unique;
    RegisiterTime = Engine::Clock::Main().RealTimeSinceStartup();
    callBack = std::move(handle);
}

void MsgCallBackArgs::Invoke(CNetRecvMsg& message) const
{
    if (callBack) {
        callBack(message);
    }
}

// Runs as the pool's clean-up hook. The request id and time stamp may stay as they are because
// InitData sets them again before the record is used.
void MsgCallBackArgs::Dispose()
{
    cmdId = 0;
    callBack = nullptr;
}

// The built-in handlers go in first, so a later registration for the same id replaces the built-in
// one.
CClientHandleMessage::CClientHandleMessage()
{
    RegisterBuiltInHandlers();
}

// Order matters here: the waiting state is settled first, then negative ids are dropped, then a
// matching reply callback is tried, and last the handler. At most one of callback and handler runs
// for a message.
void CClientHandleMessage::ClientHandleMessage(CNetRecvMsg& message)
{
    Service& service = Service::Instance();
    // A common result closes the wait whatever its request id, since it can stand in for the
    // expected reply. Any other message must match both numbers: while waiting for command 30 of
    // request 7, a message 30 of request 8 leaves the wait open. This runs ahead of the negative
    // id test, so it applies to those messages too.
    if (message.MessageId == Id(MessageId::GameCommonResult) ||
        (message.MessageId == service.WaitingCmdCode() && message.UniqueId() == service.WaitingUniqueid())) {
        service.CloseWaiting();
    }
    if (message.MessageId < 0) {
        return;
    }
    Debug::LogWarning("收到协议 msgId :{},{}", message.MessageId, IdName(message.MessageId));

    // Copies, because a handler or callback may register, replace or remove handlers while it runs.
    const auto found = mHandleMap.find(message.MessageId);
    const OnHandleOneMessage handler = found != mHandleMap.end() ? found->second : OnHandleOneMessage{};

    bool handled = false;
    // Request ids start at 1; a lower value marks a message that answers no registered request,
    // and it goes straight to the handler.
    if (message.UniqueId() >= 1) {
        const auto pending = mHandlerCallBackMap.find(message.UniqueId());
        if (pending != mHandlerCallBackMap.end()) {
            // Taken out before it runs: the callback may send a request that reuses the map. The record is not
            // returned to the pool, since the callback may still hold it.
            const std::shared_ptr<MsgCallBackArgs> args = std::move(pending->second);
            mHandlerCallBackMap.erase(pending);
            // The request id alone uses up the entry, but the callback runs only if the message id
            // matches as well. With a callback for command 30 under request 7, a message 31 of
            // request 7 removes the entry, skips the callback and goes on to the handler of 31.
            if (args->CMDId() == message.MessageId) {
                handled = true;
                try {
                    args->Invoke(message);
                } catch (const std::exception& error) {
                    Debug::LogError("处理网络回调时报错 : 具体请看堆栈 msgId : {}", args->CMDId());
                    Debug::LogException(error);
                }
            }
        }
    }
    // A callback that threw still counts as having handled the message, so the handler does not
    // process the same reply a second time.
    if (handled) {
        return;
    }
    if (handler) {
        handler(message);
        return;
    }
    Debug::LogWarning(" ######### 收到未处理的消息: msgID = {}", message.MessageId);
}

void CClientHandleMessage::AddMsgCallBack(std::int32_t cmdId, std::int32_t uniqueId, OnHandleOneMessage callBack)
{
    // The record is filled before the duplicate test, so the refused path gives back a record that
    // holds the new callback, and the pool's hook has to clear it. The callback registered earlier
    // stays in the map untouched.
    std::shared_ptr<MsgCallBackArgs> args = mMsgCallBackArgsObjectPool.Get();
    args->InitData(cmdId, uniqueId, std::move(callBack));
    if (mHandlerCallBackMap.contains(uniqueId)) {
        Debug::LogError("添加协议回调失败，不可能存在统一个 uniqueId");
        mMsgCallBackArgsObjectPool.Release(std::move(args));
        return;
    }
    mHandlerCallBackMap.emplace(uniqueId, std::move(args));
}

// Does nothing for an unknown id, so it may be called after the reply has already used up the
// callback. The callback is dropped without being called.
void CClientHandleMessage::RemoveMsgCallBack(std::int32_t uniqueId)
{
    const auto found = mHandlerCallBackMap.find(uniqueId);
    if (found == mHandlerCallBackMap.end()) {
        return;
    }
    // Copied out first, because erasing the entry can destroy the record that holds it.
    const std::int32_t cmdId = found->second->CMDId();
    mHandlerCallBackMap.erase(found);
    Debug::LogWarning("移除回调 ,Cmd :{}: RequestUniqueId {}", cmdId, uniqueId);
}

// Expects to be called regularly, as it adds up frame time to pace itself. An expired callback is
// logged and dropped but not called, so the requester gets no notice from here.
void CClientHandleMessage::CheckCallBackValidate()
{
    checkCallBackTimer += Engine::Clock::Main().DeltaTime();
    // The comparison is inclusive: at exactly 10 seconds it still waits. The timer then restarts
    // from zero, without carrying over the excess.
    if (checkCallBackTimer <= CheckCallBackTimeSpan) {
        return;
    }
    checkCallBackTimer = 0.0f;
    const auto now = Engine::Clock::Main().RealTimeSinceStartup();
    std::vector<std::int32_t> removeCallBackList;
    for (const auto& [uniqueId, args] : mHandlerCallBackMap) {
        // Age is real time, while the pace above is frame time. A request registered at 100.0 is
        // kept at 220.0 and expires at the first sweep after that, so it can outlast its 120
        // seconds by the gap between sweeps.
        if (now - args->RegisiterTime > MsgCallBackArgs::LifeTime) {
            removeCallBackList.push_back(uniqueId);
        }
    }
    // The map has no order of its own; the log lists the expired requests by id.
    std::sort(removeCallBackList.begin(), removeCallBackList.end());
    // Erasing happens in a second pass because removing the current entry inside the loop over the
    // map would invalidate its iterator.
    for (const std::int32_t uniqueId : removeCallBackList) {
        const auto found = mHandlerCallBackMap.find(uniqueId);
        std::shared_ptr<MsgCallBackArgs> args = std::move(found->second);
        mHandlerCallBackMap.erase(found);
        // The message id must be read before the release, since Dispose sets it to zero. The
        // record may go back to the pool here because its callback is not running.
        Debug::LogErrorFormat("协议 {0},后长时间没有收到返回，自动移除CallBack, 请检查", args->CMDId());
        mMsgCallBackArgsObjectPool.Release(std::move(args));
    }
}

// If an id occurs twice in the list, the later pair wins and the replacement is logged.
void CClientHandleMessage::RegisterHandlerMessages(
    const std::vector<std::pair<std::int32_t, OnHandleOneMessage>>& handles)
{
    for (const auto& [cmdId, handle] : handles) {
        RegisterHandlerMessage(cmdId, handle);
    }
}

// Replacing a handler while a message is being dispatched affects the next message only, as the
// dispatcher works on its own copy.
void CClientHandleMessage::RegisterHandlerMessage(std::int32_t cmdId, OnHandleOneMessage handle)
{
    if (mHandleMap.contains(cmdId)) {
        Debug::LogWarning("重复注册协议 CmdId : {},覆盖原有CMDID", cmdId);
    }
    mHandleMap[cmdId] = std::move(handle);
}

// Publishes the new stage data first, then sets the player's selection, and only then starts the
// transition, so the stage state finds both in place.
void CClientHandleMessage::EnterBattleRoom(const Proto::FightData* fightData)
{
    const std::shared_ptr<StageData> built = StageData::CreateBattleData(fightData, false);
    if (built == nullptr) {
        Debug::LogError("HandleFightRoomStartNotify() ERROR, battleData is null!");
        return;
    }
    // The null test above must stay ahead of this line: a missing record ends there, and from here
    // on the record is dereferenced.
    const Proto::FightData& fight = *fightData;
    Hearth::StageState::SetStageData(built);
    const std::shared_ptr<StageData>& stageData = Hearth::StageState::StaticStageData();
    if (stageData == nullptr) {
        Debug::LogError("EnterBattleScene() ERROR, battleData还没有创建！");
        return;
    }
    UserPlayer* player = PlayerOrNull();
    if (player != nullptr) {
        StageDataManager& stages = player->GetStageDataManager();
        // The furthest stage is stored as -1 and leaves the selected chapter alone; any other
        // stage is stored by id along with its chapter. With 12 as the furthest stage, a fight in
        // 12 selects -1 and a fight in 7 selects 7.
        if (fight.stageid() == stages.GetFurthestStageID()) {
            stages.SetSelectStageID(-1);
        } else {
            player->GetChapterDataManager().SetSelectChapterID(stages.GetChapterIDByStageID(fight.stageid())[0]);
            stages.SetSelectStageID(fight.stageid());
        }
    }
    // Recorded before the transition is chosen, so the entry is logged even if the stage row turns
    // out to be missing below.
    MorvelLogRecord::EnterBattleRoom(fight.stageid());
    using Transform = Hearth::StateTransform::TransformType;
    // True for stage 1 while the player has not yet seen the opening animation. The choice counts
    // only for stages with a scene asset; the other path uses EnterBattle in every case.
    const bool opening = stageData->StageId == 1 && player != nullptr && !player->HasLookOpenAnim();
    const Transform type = opening ? Transform::OpenAnim : Transform::FadeInOut;
    // A positive scene asset id enters by that asset and needs no table row. Zero or less takes
    // the background image from the stage's row instead, and without a row no transition starts.
    if (stageData->SceneAssetID > 0) {
        Hearth::StateTransform::Instance().TransformStateWithID(Hearth::StateDefine::STATE_STAGE,
                                                                stageData->SceneAssetID, nullptr, type, true);
        return;
    }
    const std::shared_ptr<CSVStage> row = CSVStage::GetStage(stageData->StageId);
    if (!row) {
        Debug::LogError("错误的数据，请检查！");
        return;
    }
    auto params = KeyParams::Get();
    // The transition receives the image under this key, so the name must match what its reader
    // looks up.
    params->Set("FadeTextureId", Engine::Value(row->BackgroundImageID()));
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_STAGE, Transform::EnterBattle, true,
                                                      params);
}

// Fills the map directly, without the replacement warning of RegisterHandlerMessage. Should an id
// be listed twice, the later entry would win silently.
void CClientHandleMessage::RegisterBuiltInHandlers()
{
    // The common result handler needs the object's callback map and therefore captures this; the
    // static handlers need no object. That lambda ties the table to this dispatcher: a copied map
    // would still call back into the first one.
    const std::pair<MessageId, OnHandleOneMessage> handlers[] = {
        {MessageId::LoginHeartbeat, OnHandleLoginHeartBeat},
        {MessageId::GamePlayerHeartbeat, OnHandleHeartBeat},
        // The dispatcher owns its table, so a handler of the table may hold it.
        {MessageId::GameCommonResult, [this](CNetRecvMsg& message) { OnHandleCommonMessage(message); }},
        {MessageId::GameCommonGm, OnHandlePlayerGM},
        {MessageId::GameCommonPushResUpdate, HandleResUpdate},
        {MessageId::GamePlayerLogout, OnHandleGamePlayerLogout},
        {MessageId::GamePlayerUpdate, OnHandlePlayerUpdate},
        {MessageId::GamePlayerUpdatePhysical, OnHandleUpdatePhysical},
        {MessageId::GamePlayerGuide, OnHandlePlayerGuideUpdate},
        {MessageId::GamePlayerUpdateExtrastatus, OnHandleUpdatePlayerExtraStatus},
        {MessageId::FightStageNotice, HandleFightRoomStartNotify},
        {MessageId::FightStageEndClient, HandleBattleResultSend},
        {MessageId::FightStageResult, HandleBattleEnd},
        {MessageId::FightStageLeave, HandleFightStageLeave},
        {MessageId::GameStageList, OnHandleGetStageList},
        {MessageId::GameStageUpdate, OnHandleUpdateStage},
        {MessageId::GameChapterInfo, OnHandlerChapterInfo},
        {MessageId::GameChapterUpdate, OnChapterUpdate},
        {MessageId::GameChapterAwardObtain, OnHandleGetChapterStarReward},
        {MessageId::GameChapterCommentOpen, OnHandleGameChapterCommentOpen},
        {MessageId::GameChapterCommentCommit, OnHandleGameChapterCommentCommit},
        {MessageId::GameChapterCommentLike, OnHandleGameChapterCommentLike},
        {MessageId::GameChapterCommentUnlike, OnHandleGameChapterCommentUnlike},
        {MessageId::GameBarrageGet, OnHandleGetRealTimeComment},
        {MessageId::GameBarrageSend, OnHandleRealTimeCommentSend},
        {MessageId::GameEquipdupEventResult, OnHandleGameEquipdupEventResult},
        {MessageId::GameMailUpdate, OnHandleGameMailUpdate},
        {MessageId::GameRedpointUpdate, OnHandleReadpointUpdate},
    };
    for (const auto& [id, handler] : handlers) {
        mHandleMap[Id(id)] = handler;
    }
}

void CClientHandleMessage::OnHandleLoginHeartBeat(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CLoginHeartBeat>()) {
        JTime::UpdateServerTime(reply->time());
    }
}

// Besides setting the time it ends the running connection check, which the login heartbeat leaves
// alone. A reply that can't be parsed does neither.
void CClientHandleMessage::OnHandleHeartBeat(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CHeartBeat>()) {
        JTime::UpdateServerTime(reply->time());
        MsgHandler::Instance().EndConnCheck();
    }
}

void CClientHandleMessage::OnHandleCommonMessage(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CCommontMsg>();
    if (!reply) {
        return;
    }
    Debug::LogWarning("###收到消息 -通用结果 messageId = {}", reply->result());
    // An empty list still formats the row, so its escaped braces reach the player as single ones.
    MessageManager::Instance().ShowMessage(reply->result(), {}, {}, MessageManager::FormatParams{});
    // A common result can take the place of the typed reply, whose callback would otherwise wait
    // until the sweep expires it. The id comes from the payload and names the request that was
    // answered, so it may differ from the message's own request id.
    RemoveMsgCallBack(reply->requestuniqueid());
}

void CClientHandleMessage::OnHandlePlayerGM(CNetRecvMsg&) {}

void CClientHandleMessage::HandleResUpdate(CNetRecvMsg& message)
{
    const auto push = message.DeSerializeProtocol<Proto::S2CResUpdate>();
    if (!push) {
        return;
    }
    Debug::LogWarning("###收到消息 - 游戏中资源更新推送 status={},isForeground={}", push->status(),
                      push->isforeground());
    // Only status 0 together with the foreground flag goes on; any other combination is logged and
    // ignored.
    if (push->status() != 0 || !push->isforeground()) {
        return;
    }
    // The update check runs first, and its result decides whether the stage matters at all. The
    // leave request is sent only if the check returned true and a stage is running.
    if (Hearth::HotUpdate::HUManager::Instance().CheckAndStart(true) && Global::GlobalStageManager() != nullptr) {
        CClientSendMessage::SendLeaveStage();
    }
}

void CClientHandleMessage::OnHandleGamePlayerLogout(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CPlayerLogout>();
    if (!reply) {
        return;
    }
    // Closed before the message or the transition, so both exits below start with the service
    // already closed.
    Service::Instance().Close();
    // Captures nothing, so the message box may keep it and call it after this handler has
    // returned.
    const auto toLogin = [] {
        StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN, StateTransform::TransformType::FadeInOut,
                                                  true, nullptr);
    };
    // Ids below 1 mean there is no text to show: 0 goes to the login state at once, while 1 or
    // more shows the message and hands over the transition as its callback.
    if (reply->messagid() < 1) {
        toLogin();
    } else {
        MessageManager::Instance().ShowMessage(reply->messagid(), toLogin);
    }
    Debug::LogWarning("###收到消息 -玩家登出 messageId = {}", reply->messagid());
}

void CClientHandleMessage::OnHandlePlayerUpdate(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CUpdatePlayerAttr>();
    if (!reply) {
        return;
    }
    UserPlayer* player = PlayerOrNull();
    if (player == nullptr) {
        Debug::LogError("玩家信息更新 MyUserPlayer == null");
        return;
    }
    // The attributes pass through SortedAttributes first, so the player does not depend on the
    // order in which the message lists them.
    player->UpdateAttribute(UserPlayer::SortedAttributes(reply->updateattrs()));
}

void CClientHandleMessage::OnHandleUpdatePhysical(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CUpdatePhysical>();
    if (!reply) {
        return;
    }
    // Without a player the values are dropped, yet the line below still logs them. The guide and
    // extra status handlers work the same way.
    if (UserPlayer* player = PlayerOrNull()) {
        player->OnHandleEnergyUpdate(reply->physical(), reply->time());
    }
    Debug::LogWarning("###收到消息 - 更新体力刷新回调, Physical={}", reply->physical());
}

void CClientHandleMessage::OnHandlePlayerGuideUpdate(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CUpdateGuide>();
    if (!reply) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->UpdatePlayerGuideStatus(reply->guide());
    }
    Debug::LogWarning("###收到消息 - 更新新手引导, Guide={}", reply->guide());
}

void CClientHandleMessage::OnHandleUpdatePlayerExtraStatus(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CUpdatePlayerExtraStatus>();
    if (!reply) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->UpdateExtraStatus(reply->status());
    }
    Debug::LogWarning("###收到消息 - 更新玩家额外状态, Status={}", reply->status());
}

void CClientHandleMessage::HandleFightRoomStartNotify(CNetRecvMsg& message)
{
    const auto notice = message.DeSerializeProtocol<Proto::S2CStageStartNotice>();
    if (!notice) {
        Debug::LogError("收到进入战斗的消息，但是战斗数据为空！请检查！");
        return;
    }
    // An absent set-up reads as an empty one: only the presence test tells the two apart.
    EnterBattleRoom(notice->has_fightdata() ? &notice->fightdata() : nullptr);
}

// Announces the parsed reply itself, whereas the battle end handler converts its message to result
// data first.
void CClientHandleMessage::HandleBattleResultSend(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CStageEndUpload>()) {
        Debug::LogWarning("###收到消息 - 战斗结算请求回应");
        AnnounceMessage(EventDefine::BattleResultSendResponse, reply);
    }
}

void CClientHandleMessage::HandleBattleEnd(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CStageEnd>()) {
        Debug::LogWarning("###收到消息 -战斗结束 IsWin = {},roomId={}", reply->iswin(), reply->roomid());
        AnnounceMessage(EventDefine::BattleResult, BattleResultData::CreateBattleResultData(reply.get()));
    }
}

// The payload is not read; the arrival of the message alone triggers the scene refresh request.
void CClientHandleMessage::HandleFightStageLeave(CNetRecvMsg&)
{
    Debug::LogWarning("###收到消息 - 离开关卡");
    CClientSendMessage::SendSceneRefresh();
}

void CClientHandleMessage::OnHandleGetStageList(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CStageList>();
    if (!reply) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->GetStageDataManager().RefreshAllData(reply->stages());
    }
}

void CClientHandleMessage::OnHandleUpdateStage(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CStageUpdate>();
    if (!reply) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        // In protobuf, reading an absent sub-message yields a default instance, so the presence
        // test is what lets the manager receive null instead of a stage full of zeros.
        player->GetStageDataManager().RefreshSingleData(reply->has_stage() ? &reply->stage() : nullptr, true);
    }
}

void CClientHandleMessage::OnHandlerChapterInfo(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CChapterInfo>();
    if (!reply) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->GetChapterDataManager().RefreshAllData(reply->chapters());
    }
    // Sent after the refresh so that listeners read the new chapters. It is also sent when there
    // is no player to refresh.
    EventManager::Instance().NotifyEvent(EventDefine::OnAllChapterInfoRefresh);
}

void CClientHandleMessage::OnChapterUpdate(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CChapterUpdate>();
    if (!reply) {
        return;
    }
    // Unlike a stage update, a chapter update without its chapter changes nothing and says nothing.
    if (!reply->has_chapter()) {
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->GetChapterDataManager().RefreshSingleData(&reply->chapter(), true);
    }
}

void CClientHandleMessage::OnHandleGetChapterStarReward(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CObtainAward>();
    if (!reply) {
        return;
    }
    // Leaves before the event as well: the event carries the chapter id, and an absent chapter
    // would read as id 0.
    if (!reply->has_chapter()) {
        Debug::LogError("S2CObtainAward without chapter");
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        // Passes false where the plain chapter update passes true. The reward event follows the
        // refresh, so its listeners see the chapter already updated.
        player->GetChapterDataManager().RefreshSingleData(&reply->chapter(), false);
    }
    Announce(EventDefine::OnGetChapterStarRewardEnd, reply->chapter().chapterid());
}

void CClientHandleMessage::OnHandleGameChapterCommentOpen(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2COpenComment>();
    if (!reply) {
        return;
    }
    // Each comment is copied into an object of its own because the reply owns the originals and
    // may be destroyed when this handler returns, while scripts can hold their values longer.
    const auto script = [](const Proto::Comment& comment) {
        return ScriptMessage(std::make_shared<Proto::Comment>(comment));
    };
    const auto list = [&](const auto& comments) {
        Engine::ValueList values;
        for (const Proto::Comment& comment : comments) {
            values.push_back(script(comment));
        }
        return Engine::Value(std::move(values));
    };
    // An empty value tells the screen that the player has no comment; a default comment would look
    // like a real one with blank fields.
    const Engine::Value mine = reply->has_mycomment() ? script(reply->mycomment()) : Engine::Value();
    UIHelper::ShowUIChapterComment(mine, list(reply->newcomments()), list(reply->hotcomments()));
}

void CClientHandleMessage::OnHandleGameChapterCommentCommit(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CCommitComment>();
    if (!reply) {
        return;
    }
    Debug::Log("收到协议-OnHandleGameChapterCommentCommit");
    // The event goes out in either case, with an empty value if the reply carries no comment, so
    // listeners must accept both.
    Announce(EventDefine::OnPlayerChapterCommitReply,
             reply->has_mycomment() ? ScriptMessage(std::make_shared<Proto::Comment>(reply->mycomment()))
                                    : Engine::Value());
}

void CClientHandleMessage::OnHandleGameChapterCommentLike(CNetRecvMsg&)
{
    Debug::Log("收到消息 OnHandleGameChapterCommentLike");
}

void CClientHandleMessage::OnHandleGameChapterCommentUnlike(CNetRecvMsg&)
{
    Debug::Log("收到消息 OnHandleGameChapterCommentUnlike");
}

void CClientHandleMessage::OnHandleGetRealTimeComment(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CBarrageGet>();
    if (!reply) {
        return;
    }
    // A late reply for a stage that has been left is dropped.
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    StageDrama* drama = stage != nullptr ? stage->GetStageDrama() : nullptr;
    // The test for a missing drama also covers a missing stage, so the stage is dereferenced only
    // when it exists. Keep this order.
    if (drama == nullptr || stage->CurrentStageData() == nullptr ||
        stage->CurrentStageData()->StageId != reply->stageid()) {
        return;
    }
    // Set even if the reply lists no barrages, so an empty result still counts as loaded.
    drama->SetHasLoadRealTimeComment(true);
    // These pointers refer to entries inside the reply and are valid only until this handler
    // returns.
    std::vector<const Proto::BarrageInfo*> comments;
    comments.reserve(static_cast<std::size_t>(reply->barrages_size()));
    for (const Proto::BarrageInfo& comment : reply->barrages()) {
        comments.push_back(&comment);
    }
    drama->AddRealTimeCommentData(reply->plot(), comments);
}

void CClientHandleMessage::OnHandleRealTimeCommentSend(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CBarrageSend>();
    if (!reply) {
        return;
    }
    Debug::Log("收到消息 OnHandleRealTimeCommentSend!");
    if (!reply->has_barrage()) {
        Debug::LogError("S2CBarrageSend without barrage");
        return;
    }
    // Listeners read the arguments by position: relative time first, then the text.
    const EventManager::EventArgs args{reply->barrage().relativetime(), reply->barrage().content()};
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerSubmitRealTimeComment, args);
}

// Scripts get the parsed reply without a copy: the shared pointer converts to the message base
// type and keeps the reply alive for as long as a script holds it. The mail update does the same.
void CClientHandleMessage::OnHandleGameEquipdupEventResult(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CEventResult>()) {
        AnnounceToScripts(EventDefine::EquipGameUpdate, reply);
    }
}

void CClientHandleMessage::OnHandleGameMailUpdate(CNetRecvMsg& message)
{
    if (const auto reply = message.DeSerializeProtocol<Proto::S2CMailUpdate>()) {
        AnnounceToScripts(EventDefine::OnGameMailUpdate, reply);
    }
}

void CClientHandleMessage::OnHandleReadpointUpdate(CNetRecvMsg& message)
{
    const auto push = message.DeSerializeProtocol<Proto::S2CRedPointUpdate>();
    // Reports a failed parse as an error, while most handlers here return silently.
    if (!push) {
        Debug::LogError("错误：解析服务器发送的红点信息失败");
        return;
    }
    if (UserPlayer* player = PlayerOrNull()) {
        player->OnPushReadpointUpdate(push->redpointstatus());
    }
}
