#pragma once

#include <memory>

namespace Engine {
class NetworkReachability;
class WebView;
} // namespace Engine

namespace Hearth::HotUpdate {

/// The platform services the update reaches: how the device is connected now, and the browser that opens a new
/// application package. Unset, the desktop's forms serve; tests set fakes. Main thread.
class UpdatePlatform {
public:
    static Engine::NetworkReachability& Reachability();
    static Engine::WebView& Browser();

    /// None restores the desktop's form.
    static void SetReachability(std::shared_ptr<Engine::NetworkReachability> reachability);
    static void SetBrowser(std::shared_ptr<Engine::WebView> browser);
};

} // namespace Hearth::HotUpdate
