#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

namespace Engine {
class Text;
} // namespace Engine

/// The waiting box (screen type 10004) over a request in flight: its mask and spinner show after the network
/// client's delay, its time-out tips and cancel button after its time-out. The network client keeps the timing.
class UIWaitingBox : public UIHandler {
public:
    void OnAutoInit() override;
    void OnUpdate() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    Engine::Handle<Engine::Node> mLoading;
    Engine::Handle<Engine::Node> mCancel;
    Engine::Handle<Engine::Text> mTips;
};
