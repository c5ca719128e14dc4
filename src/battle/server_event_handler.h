#pragma once

#include "core/event/event_manager.h"

class StageManager;

/// The stage manager's listener for the battle events the network client raises. A stage result ends the stage
/// only when it belongs to the running stage's room.
class ServerEventHandler {
public:
    /// Stores the owner and registers the listeners.
    explicit ServerEventHandler(StageManager* owner);
    ~ServerEventHandler();
    ServerEventHandler(const ServerEventHandler&) = delete;
    ServerEventHandler& operator=(const ServerEventHandler&) = delete;

    void RegisterEvent();
    void UnRegisterEvent();
    /// Unregisters and forgets the owner.
    void DoClean();

    void DoInit() {}

    void DoStart() {}

    void OnBattleResult(const EventManager::EventArgs* args);
    void OnBattleStartNotify(const EventManager::EventArgs* args);
    void OnBattleResultSendResponse(const EventManager::EventArgs* args);

    void OnFightRoomLoadPercent(const EventManager::EventArgs*) {}

    void OnBattleResultReGet(const EventManager::EventArgs*) {}

    void OnBattleFrameDataReconnect(const EventManager::EventArgs*) {}

    StageManager* mOwnerStageManager = nullptr;

private:
    bool mRegistered = false;
};
