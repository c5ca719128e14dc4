/*
 * Runs the client's single server connection. Network callbacks only cut frames into a locked
 * queue and set flags; Update, on the main thread, hands the frames to the logic, reports losses
 * and time-outs, and calls the connect callback. Each connection carries an attempt number, and
 * closing moves the number on, so late callbacks of an old socket are recognised and dropped. With
 * an offline transport set, outgoing messages go to it and no connection is needed.
 */
#include "net/service.h"

#include "core/debug.h"
#include "net/encrypt.h"
#include "net/msg_handler.h"
#include "net/net_thread.h"
#include "net/network_waiting.h"
#include "protocol/message_text.h"
#include "ui/message_manager.h"

#include <google/protobuf/message.h>

#include <exception>
#include <utility>

namespace {

// Update passes this one to MsgHandler when an open connection is lost; DispatchConnectionEvent
// stores one of the other two in mLastConnectError, depending on whether the attempt timed out.
constexpr std::int32_t DisconnectKey = 301010;
constexpr std::int32_t ConnectFailCheckNetwork = 301015;
constexpr std::int32_t ConnectTimeoutNetwork = 301016;

std::string_view StateName(Service::StateType state)
{
    switch (state) {
    case Service::StateType::None:
        return "None";
    case Service::StateType::Verified:
        return "Verified";
    case Service::StateType::Connected:
        return "Connected";
    case Service::StateType::Normal:
        return "Normal";
    case Service::StateType::Error:
        return "Error";
    }
    // Reached only for a value outside the enumeration, since every named state returns above.
    return "?";
}

} // namespace

Service::Service()
{
    // Made first, the network thread goes after this service: its connections' sockets live on the thread's context.
    NetThread::Instance();
}

Service::~Service()
{
    // Dropped before the network thread stops: a connection must never outlive the context its socket lives on.
    if (auto connection = std::move(mConnection)) {
        connection->Close();
    }
    // The connection's completions call back into this service: none may run once it is gone.
    NetThread::Instance().Shutdown();
}

std::int32_t Service::GetUniqueId()
{
    // Kept within 1..MaxUniqueId: a wrapped counter would give negative ids that match no callback.
    uniquePackId = uniquePackId >= MaxUniqueId || uniquePackId < 0 ? 1 : uniquePackId + 1;
    return uniquePackId;
}

// The id is drawn before any check, so a failed send still uses one up. False means that nothing
// was sent and that the callback was not registered.
bool Service::SendNetMessage(std::int32_t msgId, std::shared_ptr<google::protobuf::MessageLite> message,
                             OnHandleOneMessage callBack, bool isWaiting)
{
    const std::int32_t uniqueId = GetUniqueId();
    if (mOffline) {
        if (callBack && mLogic) {
            // Registered before the transport runs, so that an answer given within the call
            // already finds its callback.
            mLogic->AddMsgCallBack(msgId, uniqueId, std::move(callBack));
        }
        // The copy keeps the running function alive even if the call replaces or clears mOffline.
        // The cast gives null for a message that is not a full protobuf Message.
        const OfflineTransport transport = mOffline;
        transport(msgId, uniqueId, std::dynamic_pointer_cast<google::protobuf::Message>(std::move(message)));
        return true;
    }
    if (!mConnection) {
        return false;
    }
    if (mState == StateType::Error) {
        Debug::LogError("SendNetMessage, 网络异常了，发送消息失败，msgId:{},m_state = {}", msgId, StateName(mState));
        return false;
    }
    Debug::Log("[Service.SendMsg: {}:{}], msgID = {}", m_ip, m_port, msgId);
    if (!mConnection->Send(GameFrame::Build(mWriter, msgId, uniqueId, message.get()))) {
        return false;
    }
    // Registering after the send loses no answer: a received frame waits in mQueue until a later
    // Process delivers it. A refused send leaves no callback behind.
    if (callBack && mLogic) {
        mLogic->AddMsgCallBack(msgId, uniqueId, std::move(callBack));
    }
    if (isWaiting) {
        SetWaiting(msgId, uniqueId);
    }
    return true;
}

void Service::Connect(const std::string& ip, int port, ServerTypeEnum serverType, OnConectedCallback onConneced)
{
    m_port = port;
    m_ip = ip;
    // This closes the old connection and resets the waiting state, so it has to come before the
    // flags, the callback and the waiting display are set up for the new attempt.
    const std::uint64_t attempt = CreateNewConnection();
    {
        const std::lock_guard lock(mQueueMutex);
        isNeedDispacth = false;
        isConnectedSucceed = false;
        mIsTimeOut = false;
    }
    // Kept apart from mServerType, which changes only when the attempt succeeds. It is set before
    // Connect because the result may arrive from the network thread at once.
    mPendingServerType = serverType;
    mConnection->SetConnectedCallback([this, attempt](bool result) { OnConnected(attempt, result); });
    mConnection->SetDisconnectedCallback([this, attempt](Connection::State state) { OnDisconnect(attempt, state); });
    mConnetionCallBack = std::move(onConneced);
    mConnectHold.emplace(Engine::Clock::Main());
    mConnection->Connect(ip, port);
    NetworkWaiting::Instance().Open();
}

std::uint64_t Service::CreateNewConnection()
{
    Close();
    std::uint64_t attempt = 0;
    {
        const std::lock_guard lock(mQueueMutex);
        // Close has already raised the number once, so going from attempt 4 leads through 5 to 6.
        // Callbacks tagged 4 no longer match at any point in between.
        attempt = ++mAttempt;
    }
    // The frames are tagged with the attempt: a closed socket's last read may still be cut after the close.
    mConnection =
        Connection::Create([this, attempt](std::span<const std::uint8_t> data) { return OnParse(attempt, data); });
    return attempt;
}

void Service::Close(bool flush)
{
    if (mConnection) {
        mConnection->Close(flush);
        mConnection.reset();
    }
    {
        const std::lock_guard lock(mQueueMutex);
        // Raised before Reset empties the queue: a late frame of the old socket either lands
        // before the clearing and is removed, or fails the attempt test in OnParse. A connect
        // result not yet dispatched is dropped too, but mConnetionCallBack is kept.
        ++mAttempt;
        isNeedDispacth = false;
        mLostConnection = false;
    }
    mConnectHold.reset();
    mServerType = ServerTypeEnum::None;
    Reset();
}

void Service::Reset()
{
    Debug::Log("===================== Service::Reset ==============================");
    {
        const std::lock_guard lock(mQueueMutex);
        mQueue.clear();
    }
    // This state alone does not mean that a connection exists; after Close, IsNetError still
    // answers true because mConnection is null.
    mState = StateType::Verified;
    CloseWaiting();
}

bool Service::IsNetError() const
{
    if (mOffline) {
        return false;
    }
    return !mConnection || mState == StateType::Error;
}

void Service::SetWaiting(std::int32_t cmdCode, std::int32_t uniqueId)
{
    // A second waiting request takes over the code and id of the first, while the hold already
    // taken is kept instead of being taken twice.
    waitingCmdCode = cmdCode;
    waittingUniqueid = uniqueId;
    if (!mWaitingHold) {
        mWaitingHold.emplace(Engine::Clock::Main());
    }
    NetworkWaiting::Instance().Open();
}

void Service::CloseWaiting()
{
    waitingCmdCode = -1;
    waittingUniqueid = -1;
    mWaitingHold.reset();
    NetworkWaiting::Instance().Close();
}

void Service::Update()
{
    Process();
    bool lost = false;
    {
        const std::lock_guard lock(mQueueMutex);
        // Reading and clearing in one locked step reports each loss once, even if the network
        // thread sets the flag again right afterwards.
        lost = std::exchange(mLostConnection, false);
    }
    if (lost) {
        MsgHandler::Instance().AddNetErrorMessage(DisconnectKey);
    }
    if (mLogic) {
        mLogic->CheckCallBackValidate();
    }
    // Runs before the dispatch, so a time-out found here reaches the connect callback in the same
    // update.
    CheckConnTimeOut();
    DispatchConnectionEvent();
}

bool Service::Process()
{
    if (!mConnection) {
        return true;
    }
    if (mState == StateType::Error) {
        return false;
    }
    std::deque<std::shared_ptr<const BufferReader>> frames;
    {
        const std::lock_guard lock(mQueueMutex);
        // Swapping empties the queue in one short locked step. Handlers then run without the lock,
        // so they may send or close, and the network thread can go on queueing. Frames already
        // taken are still delivered if a handler closes the connection.
        frames.swap(mQueue);
    }
    for (const auto& frame : frames) {
        // One record per delivery: a handler that sends an answered request cannot wipe its own message.
        CNetRecvMsg message;
        message.MessageId = frame->CmdID();
        message.SetUniqueId(frame->UniqueId());
        message.MessageData = frame;
        // The local copy keeps the logic alive if its own handler replaces mLogic. The exception
        // is caught per frame, so one failing handler does not hold back the frames after it.
        const std::shared_ptr<ILogicHandleMessage> logic = mLogic;
        if (logic) {
            try {
                logic->ClientHandleMessage(message);
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
        }
    }
    return true;
}

// For callers without a tag: the data counts as belonging to the attempt current at this moment.
// The lock is released before the tagged overload takes it again.
std::size_t Service::OnParse(std::span<const std::uint8_t> data)
{
    std::uint64_t attempt = 0;
    {
        const std::lock_guard lock(mQueueMutex);
        attempt = mAttempt;
    }
    return OnParse(attempt, data);
}

std::size_t Service::OnParse(std::uint64_t attempt, std::span<const std::uint8_t> data)
{
    return GameFrame::Cut(data, [this, attempt](std::unique_ptr<BufferReader> frame) {
        const std::lock_guard lock(mQueueMutex);
        // The test and the push share one lock with the increment in Close, so no frame of an old
        // attempt can slip in after the queue was cleared. Stale data is still cut, but its frames
        // are discarded.
        if (attempt == mAttempt) {
            mQueue.push_back(std::move(frame));
        }
    });
}

void Service::OnConnected(std::uint64_t attempt, bool result)
{
    const std::lock_guard lock(mQueueMutex);
    // Only the first result of an attempt counts; once one awaits dispatch, later ones are
    // ignored. The user callback is not called from here but from DispatchConnectionEvent.
    if (attempt != mAttempt || isNeedDispacth) {
        return;
    }
    if (result) {
        mServerType = mPendingServerType;
    }
    isConnectedSucceed = result;
    isNeedDispacth = true;
}

void Service::OnDisconnect(std::uint64_t attempt, Connection::State state)
{
    {
        const std::lock_guard lock(mQueueMutex);
        if (attempt != mAttempt) {
            return;
        }
        mState = StateType::Error;
        mServerType = ServerTypeEnum::None;
        // Handed to the supervisor on the main thread, so the network thread touches nothing but this service.
        mLostConnection = true;
    }
    Debug::LogWarning("Service.OnDisconnect: state {}", static_cast<int>(state));
}

void Service::CheckConnTimeOut()
{
    if (!mConnection || !mConnection->TimeOutCheck()) {
        return;
    }
    Debug::LogError("连接超时");
    // The time-out is this attempt's result: closing moves on to a new attempt number, so whatever the abandoned
    // socket does later is ignored. The pending callback stays for the result.
    Close();
    // Set after Close, which clears isNeedDispacth and would otherwise erase this result.
    const std::lock_guard lock(mQueueMutex);
    isConnectedSucceed = false;
    isNeedDispacth = true;
    mIsTimeOut = true;
}

void Service::DispatchConnectionEvent()
{
    bool result = false;
    bool timedOut = false;
    {
        const std::lock_guard lock(mQueueMutex);
        if (!isNeedDispacth) {
            return;
        }
        // The attempt is over whether or not anyone waits for its result.
        mConnectHold.reset();
        if (!mConnetionCallBack) {
            return;
        }
        isNeedDispacth = false;
        result = isConnectedSucceed;
        timedOut = mIsTimeOut;
    }
    // Done before the callback, so a waiting display that the callback opens is not closed again.
    // The lock has been released by now, which lets the callback call Connect or Close, as both
    // take it.
    CloseWaiting();
    if (!result) {
        mState = StateType::Error;
        mServerType = ServerTypeEnum::None;
        mLastConnectError = timedOut ? ConnectTimeoutNetwork : ConnectFailCheckNetwork;
        MessageManager::Instance().ShowServerConnectError(m_ip, m_port, timedOut);
    }
    const OnConectedCallback callback = std::move(mConnetionCallBack);
    // The member is emptied before the call: a callback that starts another Connect stores a new
    // one there, and clearing it afterwards would lose it.
    mConnetionCallBack = nullptr;
    callback(result);
}

std::int32_t Service::ReverseInt(std::int32_t value)
{
    // Goes through the unsigned form so that right shifts bring in zeros, not copies of the sign
    // bit: -2 is 0xFFFFFFFE and becomes 0xFEFFFFFF, which is -16777217.
    return static_cast<std::int32_t>(ReverseUInt(static_cast<std::uint32_t>(value)));
}

std::uint32_t Service::ReverseUInt(std::uint32_t value)
{
    // Swaps the byte order. For 0x11223344 the four parts are 0x11, 0x2200, 0x330000 and
    // 0x44000000, together 0x44332211; applying it twice gives the input back.
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

void Service::SetEncryptCmds(const std::vector<std::int32_t>& cmds)
{
    // The new list replaces the old one and is not added to it, so an empty list leaves no command
    // marked.
    encryptCmdHash.clear();
    encryptCmdHash.insert(cmds.begin(), cmds.end());
}

void Service::SetEncryptKey(const std::string& key)
{
    encrypt_key = key;
    std::string_view used = key;
    if (key.empty()) {
        Debug::LogError("Service.SetEncryptKey: no key, the fallback key is used");
        used = Encrypt::default_key;
    }
    encryptBox = Encrypt::create_box(used);
}
