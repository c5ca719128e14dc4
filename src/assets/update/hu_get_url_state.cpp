#include "assets/update/hu_states.h"
#include "assets/update/hu_tool.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"

namespace Hearth::HotUpdate {
namespace {

void Signal(HUGetUrlState::OutState event, HUGetUrlState::Callback callback = {})
{
    if (HUGetUrlState::outState) {
        HUGetUrlState::outState(event, std::move(callback));
    }
}

template <typename Step, typename Body>
HUGetUrlState::Callback Answer(const std::shared_ptr<Step>& step, Body body)
{
    return [weak = std::weak_ptr<Step>(step), body](const Engine::Value& value) {
        if (auto self = weak.lock()) {
            body(*self, value);
        }
    };
}

} // namespace

void HUGetUrlState::Enter()
{
    HUTool::Log("---------步骤2：请求资源服地址和CDN地址");
    m_tryCount = 0;
    state = State::Connect;
    Signal(OutState::Enter);
}

bool HUGetUrlState::Excute()
{
    if (!GameSetting::hotUpdateMode) {
        Signal(OutState::Finish);
        return true;
    }
    // An answer that comes at once moves the step on within this call.
    bool goOn = true;
    while (goOn) {
        switch (state) {
        case State::None:
            return false;
        case State::Connect:
            HUTool::Log("连接服务器");
            goOn = Connection();
            break;
        case State::RequestNotice:
            HUTool::Log("请求资源服和CDN地址和公告信息");
            goOn = AddressRequest();
            break;
        case State::ShowAnnouncement:
            HUTool::Log("显示公告信息");
            goOn = Announcement();
            break;
        case State::Finish:
            Signal(OutState::Finish);
            return true;
        }
    }
    return false;
}

bool HUGetUrlState::Connection()
{
    state = State::None;
    if (m_tryCount >= TYR_COUNT) {
        HUTool::LogError("连接服务器失败");
        Signal(OutState::ConnectFail);
        return false;
    }
    m_tryCount += 1;
    HUTool::Log("尝试重新连接:" + std::to_string(m_tryCount));
    auto self = std::static_pointer_cast<HUGetUrlState>(shared_from_this());
    Signal(OutState::Connet, Answer(self, [](HUGetUrlState& step, const Engine::Value& value) {
               const std::optional<bool> connected = value.TryGet<bool>();
               if (!connected) {
                   HUTool::LogError("类型转换失败");
                   return;
               }
               step.state = *connected ? State::RequestNotice : State::Connect;
           }));
    return state == State::RequestNotice;
}

bool HUGetUrlState::AddressRequest()
{
    // Unanswered requests are spaced in time, so that a login server that answers within seconds is not reported
    // as failing; the stored answer is looked at every frame, so an answer that is in moves on at once.
    const double now = Engine::Clock::Main().UnscaledTime();
    const bool countsAsNew = tryRequestCount == 0 || now - lastRequestTime >= RequestSpacingSeconds;
    if (countsAsNew) {
        if (tryRequestCount >= TYR_COUNT) {
            state = State::None;
            HUTool::LogError("协议请求失败");
            Signal(OutState::RequestFail);
            return false;
        }
        tryRequestCount += 1;
        lastRequestTime = now;
    }
    state = State::None;
    auto self = std::static_pointer_cast<HUGetUrlState>(shared_from_this());
    HUManager* manager = &huMar;
    Signal(OutState::Request, Answer(self, [manager](HUGetUrlState& step, const Engine::Value& value) {
               const auto info = value.TryGet<std::shared_ptr<RequestBackInfo>>();
               if (!info || !*info) {
                   HUTool::LogError("类型转换失败");
                   return;
               }
               if (!(*info)->isSucess) {
                   step.state = State::RequestNotice;
                   return;
               }
               manager->res_url = (*info)->resUrl;
               manager->cdn_url = (*info)->cndUrl;
               HUTool::Log("资源列表地址={0} CDN地址={1}", manager->res_url, manager->cdn_url);
               step.state = State::ShowAnnouncement;
           }));
    return state == State::ShowAnnouncement;
}

bool HUGetUrlState::Announcement()
{
    state = State::None;
    auto self = std::static_pointer_cast<HUGetUrlState>(shared_from_this());
    Signal(OutState::showAnn,
           Answer(self, [](HUGetUrlState& step, const Engine::Value&) { step.state = State::Finish; }));
    return state == State::Finish;
}

} // namespace Hearth::HotUpdate
