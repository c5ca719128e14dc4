#pragma once

#include "core/pools/object_pool.h"
#include "net/net_recv_msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Proto {
class FightData;
}

/// The callable of handlers and reply callbacks.
using OnHandleOneMessage = std::function<void(CNetRecvMsg&)>;

/// The dispatcher as the service, the login flow and scripts see it.
class ILogicHandleMessage {
public:
    virtual ~ILogicHandleMessage() = default;

    /// Dispatches one received message.
    virtual void ClientHandleMessage(CNetRecvMsg& message) = 0;
    /// Registers the reply callback of a request; a request id already waited for keeps its first callback.
    virtual void AddMsgCallBack(std::int32_t cmdId, std::int32_t uniqueId, OnHandleOneMessage callBack) = 0;
    virtual void RemoveMsgCallBack(std::int32_t uniqueId) = 0;
    /// Drops the callbacks older than two minutes, at most once per ten seconds of frame time.
    virtual void CheckCallBackValidate() = 0;
    /// Registers each pair in order, as `RegisterHandlerMessage`.
    virtual void RegisterHandlerMessages(const std::vector<std::pair<std::int32_t, OnHandleOneMessage>>& handles) = 0;
    /// One handler per id; a second registration replaces the first.
    virtual void RegisterHandlerMessage(std::int32_t cmdId, OnHandleOneMessage handle) = 0;
};

/// One pending reply callback, a record of the dispatcher's pool.
class MsgCallBackArgs {
public:
    static constexpr double LifeTime = 120.0;

    /// Stores the ids and the callback and stamps the registration time.
    void InitData(std::int32_t cmd, std::int32_t unique, OnHandleOneMessage handle);

    /// Calls the callback, if there is one.
    void Invoke(CNetRecvMsg& message) const;

    /// Forgets the message id and the callback, and with it whatever the callback holds.
    void Dispose();

    std::int32_t CMDId() const { return cmdId; }

    std::int32_t UniqueId() const { return uniqueId; }

    std::int32_t cmdId = 0;
    std::int32_t uniqueId = 0;
    /// Monotonic seconds of the main clock, which a test can drive.
    double RegisiterTime = 0.0;
    OnHandleOneMessage callBack;
};

/// The game's dispatcher: a reply goes to the callback its request registered, anything else to the handler of
/// its message id. Owns the built-in handlers that keep the player's profile and progress. Main thread only.
class CClientHandleMessage : public ILogicHandleMessage {
public:
    static constexpr float CheckCallBackTimeSpan = 10.0f;

    CClientHandleMessage();

    void ClientHandleMessage(CNetRecvMsg& message) override;
    void AddMsgCallBack(std::int32_t cmdId, std::int32_t uniqueId, OnHandleOneMessage callBack) override;
    void RemoveMsgCallBack(std::int32_t uniqueId) override;
    void CheckCallBackValidate() override;
    void RegisterHandlerMessages(const std::vector<std::pair<std::int32_t, OnHandleOneMessage>>& handles) override;
    void RegisterHandlerMessage(std::int32_t cmdId, OnHandleOneMessage handle) override;

    /// Whether a callback waits for the request id (tests and diagnostics).
    bool HasCallBack(std::int32_t uniqueId) const { return mHandlerCallBackMap.contains(uniqueId); }

    bool HasHandler(std::int32_t cmdId) const { return mHandleMap.contains(cmdId); }

    /// Records the pool keeps for reuse: those taken back from a refused registration or an expired wait.
    std::int32_t IdleCallBackRecords() const { return mMsgCallBackArgsObjectPool.CountInactive(); }

    /// Builds the running stage from a fight set-up record and enters the stage; no record logs and enters nothing.
    static void EnterBattleRoom(const Proto::FightData* fightData);

private:
    void RegisterBuiltInHandlers();

    // The built-in handlers, one for each message id of the table; each parses its own message class.
    static void OnHandleLoginHeartBeat(CNetRecvMsg& message);
    static void OnHandleHeartBeat(CNetRecvMsg& message);
    void OnHandleCommonMessage(CNetRecvMsg& message);
    static void OnHandlePlayerGM(CNetRecvMsg& message);
    static void HandleResUpdate(CNetRecvMsg& message);
    static void OnHandleGamePlayerLogout(CNetRecvMsg& message);
    static void OnHandlePlayerUpdate(CNetRecvMsg& message);
    static void OnHandleUpdatePhysical(CNetRecvMsg& message);
    static void OnHandlePlayerGuideUpdate(CNetRecvMsg& message);
    static void OnHandleUpdatePlayerExtraStatus(CNetRecvMsg& message);
    static void HandleFightRoomStartNotify(CNetRecvMsg& message);
    static void HandleBattleResultSend(CNetRecvMsg& message);
    static void HandleBattleEnd(CNetRecvMsg& message);
    static void HandleFightStageLeave(CNetRecvMsg& message);
    static void OnHandleGetStageList(CNetRecvMsg& message);
    static void OnHandleUpdateStage(CNetRecvMsg& message);
    static void OnHandlerChapterInfo(CNetRecvMsg& message);
    static void OnChapterUpdate(CNetRecvMsg& message);
    static void OnHandleGetChapterStarReward(CNetRecvMsg& message);
    static void OnHandleGameChapterCommentOpen(CNetRecvMsg& message);
    static void OnHandleGameChapterCommentCommit(CNetRecvMsg& message);
    static void OnHandleGameChapterCommentLike(CNetRecvMsg& message);
    static void OnHandleGameChapterCommentUnlike(CNetRecvMsg& message);
    static void OnHandleGetRealTimeComment(CNetRecvMsg& message);
    static void OnHandleRealTimeCommentSend(CNetRecvMsg& message);
    static void OnHandleGameEquipdupEventResult(CNetRecvMsg& message);
    static void OnHandleGameMailUpdate(CNetRecvMsg& message);
    static void OnHandleReadpointUpdate(CNetRecvMsg& message);

    std::unordered_map<std::int32_t, OnHandleOneMessage> mHandleMap;
    std::unordered_map<std::int32_t, std::shared_ptr<MsgCallBackArgs>> mHandlerCallBackMap;
    Hearth::ObjectPool<MsgCallBackArgs> mMsgCallBackArgsObjectPool{{}, [](MsgCallBackArgs& args) { args.Dispose(); }};
    float checkCallBackTimer = 0.0f;
};
