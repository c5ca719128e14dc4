#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <string_view>

namespace Engine {
class Text;
} // namespace Engine

/// The waiting box (screen type 10004) over a request in flight: its mask and spinner show after the network
/// client's delay, its time-out tips and cancel button after its time-out. The network client keeps the timing.
class UINetworkWaiting : public UIHandler {
public:
    /// The tags the screen's template gives its parts.
    struct TagClass {
        static constexpr std::string_view BTN = "BTN";
        static constexpr std::string_view Text_tips = "Text_tips";
        static constexpr std::string_view ImageLoading = "ImageLoading";
        static constexpr std::string_view Mask = "Mask";
    };

    void OnAutoInit() override;
    void OnUpdate() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    Engine::Handle<Engine::Text> tipsText;
    Engine::Handle<Engine::Node> imageLoading;
    Engine::Handle<Engine::Node> mask;
    Engine::Handle<Engine::Node> cancelBtn;
};
