/*
 * Runs the client's network work once per frame and decides when a changed connection leads to a
 * reconnect, a probe or an error box. DoProcess serves the service, the error queue, the heartbeat
 * and the connection check in that order. Its heartbeat step also rereads the reachability, so it
 * notices a change only about every ten seconds. A difference between curConnType and lastConnType
 * is the signal to act, and the code that handles it first makes the two equal. StartConnCheck
 * opens a window that EndConnCheck must close before DoProcess gives up on the connection.
 */
#include "net/msg_handler.h"

#include "core/debug.h"
#include "core/state/state_manager.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "engine/platform/services.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/message_dispatch.h"
#include "net/network_waiting.h"
#include "net/offline/local_net.h"
#include "net/service.h"
#include "protocol/message_id.h"
#include "ui/message_manager.h"

using Hearth::StateDefine;
using Hearth::StateManager;

namespace {

double Now()
{
    return Engine::Clock::Main().RealTimeSinceStartup();
}

const char* ConnTypeName(int type)
{
    // The initial -1, held until the first reading, is caught here and not cast to an enum value.
    return type < 0 ? "Unknown" : Engine::ReachabilityName(static_cast<Engine::Reachability>(type));
}

} // namespace

MsgHandler::MsgHandler() : mReachability(std::make_shared<Engine::DesktopNetworkReachability>()) {}

void MsgHandler::Init()
{
    mDispatcher = std::make_shared<CClientHandleMessage>();
    Service::Instance().SetLogicHandleMessage(mDispatcher);
    // The offline transport gets the dispatcher whatever the mode, so FollowOfflineMode can switch
    // later without another Init.
    LocalNet::Instance().SetLogicHandleMessage(mDispatcher);
    FollowOfflineMode();
    keepAlive_time = Now();
}

void MsgHandler::FollowOfflineMode()
{
    // A transport left from offline play would keep every request, and the result of every connection, away from
    // the socket.
    if (UserPlayer::IsOfflineMode()) {
        Service::Instance().SetOffline(
            [](std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message) {
                LocalNet::Instance().SendMessage(msgId, uniqueId, std::move(message));
            });
    } else {
        Service::Instance().SetOffline(nullptr);
    }
}

void MsgHandler::SetReachability(std::shared_ptr<Engine::NetworkReachability> reachability)
{
    mReachability = std::move(reachability);
}

int MsgHandler::ReadReachability() const
{
    return mReachability ? static_cast<int>(mReachability->Current()) : 0;
}

void MsgHandler::DoProcess()
{
    Service& service = Service::Instance();
    // Nothing below runs offline, so this pass leaves queued errors waiting until the service is
    // online again.
    if (service.IsOffline()) {
        return;
    }
    service.Update();
    // The waiting box's screen reads this timer; it runs on unscaled time, so a paused game still times out.
    NetworkWaiting::Instance().Update(Engine::Clock::Main().UnscaledDeltaTime());
    // Comes after the service's update, so an error queued during that call is shown in the same
    // frame.
    ProcessNetError();
    // keepAlive_time stands still while logged off: with Init at 100 s and a logon at 130 s, the
    // first logged-on frame sends at once. A net error withholds the heartbeat, but the
    // reachability is still read and the interval restarts.
    if (service.isLogon() && Now() - keepAlive_time > INTERVAL_KEEP_ALIVE) {
        if (!service.IsNetError()) {
            CClientSendMessage::SendHeartbeat(service.ServerType());
        }
        UpdateCurConnType();
        keepAlive_time = Now();
    }
    // A pending check ends the frame here, so further changes wait. Started at 50.0 s, it holds
    // through 55.0 s, and the first later frame times out.
    if (isCheckConnect) {
        if (Now() - connCheck_time <= INTERVAL_CONN_CHECK_TIMEOUT) {
            return;
        }
        lastConnType = curConnType;
        // Cleared before the close and the error box, so code they run finds no check pending.
        isCheckConnect = false;
        connCheck_time = Now();
        if (StateManager::IsGameState()) {
            service.Close();
            ShowNetWorkError(NetworkError);
        }
        return;
    }
    if (curConnType != lastConnType) {
        lastConnType = curConnType;
        // Inside a stage, a change from 2 to 1 reconnects at once, while 2 to 0 has no network to
        // reconnect over and goes to the check.
        if (StateManager::Instance().GetCurrentState() == StateDefine::STATE_STAGE && curConnType != 0) {
            LoginManager::Instance().ReconnectGameServer();
        } else {
            StartConnCheck();
        }
    }
}

void MsgHandler::UpdateCurConnType()
{
    if (Service::Instance().IsOffline()) {
        return;
    }
    const int previous = curConnType;
    curConnType = ReadReachability();
    if (Service::Instance().IsNetError()) {
        // During a net error the new reading becomes the baseline too, so DoProcess sees no change
        // to act on.
        lastConnType = curConnType;
        Debug::Log("----> UpdateCurConnType():  {}", ConnTypeName(curConnType));
    } else if (previous == curConnType) {
        Debug::Log("----> UpdateCurConnType():  {}", ConnTypeName(curConnType));
    } else {
        Debug::Log("----> UpdateCurConnType(): 网络环境发生变化：{}-> {}", ConnTypeName(previous),
                   ConnTypeName(curConnType));
    }
}

void MsgHandler::InitConnType()
{
    UpdateCurConnType();
    // Without this baseline the first reading would differ from the initial -1 and count as a
    // change.
    lastConnType = curConnType;
    isCheckConnect = false;
}

void MsgHandler::StartConnCheck()
{
    if (!StateManager::IsGameState()) {
        return;
    }
    lastConnType = curConnType;
    // Set before the send, so an EndConnCheck reached from within that call would meet an open
    // check.
    isCheckConnect = true;
    connCheck_time = Now();
    Service::Instance().SendNetMessage(static_cast<std::int32_t>(Protocol::MessageId::GamePlayerHeartbeat), nullptr,
                                       nullptr, true);
}

void MsgHandler::EndConnCheck()
{
    // With no check pending, lastConnType stays as it is, so a change not yet acted on is not
    // swallowed.
    if (isCheckConnect) {
        lastConnType = curConnType;
        isCheckConnect = false;
    }
}

void MsgHandler::AddNetErrorMessage(std::int32_t messageKey)
{
    const std::lock_guard lock(mErrorMutex);
    netErrorKeyList.push_back(messageKey);
}

void MsgHandler::ProcessNetError()
{
    // Taken out before they are shown: showing one may reconnect or queue another, which this pass then shows.
    for (;;) {
        std::vector<std::int32_t> keys;
        {
            // The lock covers only the swap. Held while showing, it would deadlock as soon as a
            // box queued another error, because the mutex is not recursive.
            const std::lock_guard lock(mErrorMutex);
            keys.swap(netErrorKeyList);
        }
        if (keys.empty()) {
            return;
        }
        for (const std::int32_t key : keys) {
            ShowNetWorkError(key);
        }
    }
}

void MsgHandler::ShowNetWorkError(std::int32_t messageKey)
{
    mShownErrors.push_back(messageKey);
    MessageManager::Instance().ShowNetWorkError(messageKey);
}
