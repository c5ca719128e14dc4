/*
 * Turns battle messages from the global event manager into calls on the stage manager that owns
 * this handler. The constructor subscribes one table of event and method pairs, and unsubscribing
 * walks the same table. Each handler checks its argument list before reading element 0 and logs
 * what it rejects. A result or start notice reaches the manager or its loading handler only when
 * its room id equals the running stage's `ServerRoomID`. After `DoClean` the owner is null and
 * those two handlers return at once.
 */
#include "battle/server_event_handler.h"

#include "battle/battle_loading_handler.h"
#include "battle/battle_result_data.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "net/funnel/morvel_log_record.h"
#include "protocol/FightRoom.pb.h"
#include "ui/message_manager.h"

#include <fmt/format.h>

#include <optional>

namespace {

using Handler = void (ServerEventHandler::*)(const EventManager::EventArgs*);

struct Listener {
    std::int32_t eventId;
    Handler method;
};

// Registering and removing both walk this table, so a new event needs one row here and cannot be
// added without also being removed. Rows whose method has an empty body in the header still
// subscribe, but do nothing.
constexpr Listener kListeners[] = {
    {EventDefine::BattleResult, &ServerEventHandler::OnBattleResult},
    {EventDefine::BattleResultSendResponse, &ServerEventHandler::OnBattleResultSendResponse},
    {EventDefine::BattleResultReGet, &ServerEventHandler::OnBattleResultReGet},
    {EventDefine::FightRoomLoadPercent, &ServerEventHandler::OnFightRoomLoadPercent},
    {EventDefine::BattleStart, &ServerEventHandler::OnBattleStartNotify},
    {EventDefine::BattleFrameDataReconnect, &ServerEventHandler::OnBattleFrameDataReconnect},
};

// Accepts a room id stored as either integer width and widens the 32-bit form, so an `int32` 5
// compares equal to a room id of 5. Another type gives no value, which the start notice treats as
// a mismatch.
std::optional<std::int64_t> RoomId(const Engine::Value& value)
{
    if (const auto id = value.TryGet<std::int64_t>()) {
        return id;
    }
    if (const auto id = value.TryGet<std::int32_t>()) {
        return *id;
    }
    return std::nullopt;
}

} // namespace

ServerEventHandler::ServerEventHandler(StageManager* owner) : mOwnerStageManager(owner)
{
    RegisterEvent();
}

// The event manager's delegates are bound to `this`, so they have to be gone before the object is.
// After `DoClean` this finds `mRegistered` false and does nothing.
ServerEventHandler::~ServerEventHandler()
{
    UnRegisterEvent();
}

void ServerEventHandler::RegisterEvent()
{
    // A second call must not add the listeners again, or one event would run its handler twice.
    if (mRegistered) {
        return;
    }
    for (const Listener& listener : kListeners) {
        EventManager::Instance().AddEventListener(listener.eventId,
                                                  EventManager::EventDelegate::Bind(this, listener.method));
    }
    mRegistered = true;
}

void ServerEventHandler::UnRegisterEvent()
{
    if (!mRegistered) {
        return;
    }
    for (const Listener& listener : kListeners) {
        EventManager::Instance().RemoveEventListener(listener.eventId,
                                                     EventManager::EventDelegate::Bind(this, listener.method));
    }
    mRegistered = false;
}

void ServerEventHandler::DoClean()
{
    // Unsubscribes before the owner is dropped. The null checks on the owner in the handlers still
    // matter, because `RegisterEvent` is public and could subscribe a cleaned handler again.
    UnRegisterEvent();
    mOwnerStageManager = nullptr;
}

void ServerEventHandler::OnBattleResult(const EventManager::EventArgs* args)
{
    if (mOwnerStageManager == nullptr) {
        return;
    }
    if (args == nullptr) {
        Debug::LogError("ServerEventHandler.OnBattleResult() ERROR, agrs is null!");
        return;
    }
    if (args->empty()) {
        Debug::LogError("ServerEventHandler.OnBattleResult() ERROR, agrs.Length={}", args->size());
        return;
    }
    const auto result = (*args)[0].TryGet<std::shared_ptr<BattleResultData>>();
    if (!result || *result == nullptr) {
        Debug::LogError("ServerEventHandler.OnBattleResult() ERROR, resultData is null!");
        return;
    }
    const std::shared_ptr<StageData>& stageData = mOwnerStageManager->CurrentStageData();
    if (stageData == nullptr) {
        Debug::LogError("ServerEventHandler.OnBattleResult() ERROR, battle.data is null!");
        return;
    }
    // `SetBattleEndResultData` ends the stage at once, so a late result from an earlier room has
    // to be stopped here.
    if ((*result)->roomId != stageData->ServerRoomID) {
        const std::string text = fmt::format("为什么收到不是这场战斗的结算，battleData.roomId={},serverRoomId={}",
                                             stageData->ServerRoomID, (*result)->roomId);
        Debug::LogError(text);
        MessageManager::Instance().ShowMessageBox("", text, "", {});
        return;
    }
    MorvelLogRecord::BattleEnd(stageData->StageId);
    mOwnerStageManager->SetBattleEndResultData(*result);
}

void ServerEventHandler::OnBattleStartNotify(const EventManager::EventArgs* args)
{
    // A notice that arrives before loading is set up, or after the manager has dropped its stage
    // data, is ignored without a log entry.
    if (mOwnerStageManager == nullptr || mOwnerStageManager->CurrentStageData() == nullptr ||
        mOwnerStageManager->GetLoadingHandler() == nullptr) {
        return;
    }
    if (args == nullptr) {
        Debug::LogError("OnBattleStartNotify.OnFightRoomLoadPercent() ERROR, agrs is null!");
        return;
    }
    if (args->empty()) {
        Debug::LogError("OnBattleStartNotify.OnFightRoomLoadPercent() ERROR, agrs.Length={}", args->size());
        return;
    }
    const std::int64_t stageRoom = mOwnerStageManager->CurrentStageData()->ServerRoomID;
    const std::optional<std::int64_t> roomId = RoomId((*args)[0]);
    if (roomId && *roomId == stageRoom) {
        mOwnerStageManager->GetLoadingHandler()->NotifyStartByServer();
        return;
    }
    Debug::LogError("OnBattleStartNotify() ERROR,为什么roomId不一致！battleData.roomId={},serverRoomId={}", stageRoom,
                    roomId ? *roomId : 0);
}

void ServerEventHandler::OnBattleResultSendResponse(const EventManager::EventArgs* args)
{
    if (args == nullptr) {
        Debug::LogError("ServerEventHandler.OnBattleResultSendResponse() ERROR, agrs is null!");
        return;
    }
    if (args->empty()) {
        Debug::LogError("ServerEventHandler.OnBattleResultSendResponse() ERROR, agrs.Length={}", args->size());
        return;
    }
    // The reply is only checked for presence. It changes no stage state, which is why this handler
    // needs no owner check.
    const auto reply = (*args)[0].TryGet<std::shared_ptr<Proto::S2CStageEndUpload>>();
    if (!reply || *reply == nullptr) {
        Debug::LogError("ServerEventHandler.OnBattleResultSendResponse() ERROR, data(S2CFightEndResponse) is null!");
    }
}
