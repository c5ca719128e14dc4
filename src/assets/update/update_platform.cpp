/*
 * Keeps the update's network and browser services in one static record. A getter that finds its
 * slot empty creates the desktop form and keeps it there, so later calls return the same object
 * until a setter replaces it.
 */
#include "assets/update/update_platform.h"

#include "engine/platform/services.h"

namespace Hearth::HotUpdate {
namespace {

struct Services {
    std::shared_ptr<Engine::NetworkReachability> reachability;
    std::shared_ptr<Engine::WebView> browser;
};

Services& Current()
{
    static Services services;
    return services;
}

} // namespace

Engine::NetworkReachability& UpdatePlatform::Reachability()
{
    auto& reachability = Current().reachability;
    if (!reachability) {
        reachability = std::make_shared<Engine::DesktopNetworkReachability>();
    }
    return *reachability;
}

Engine::WebView& UpdatePlatform::Browser()
{
    auto& browser = Current().browser;
    if (!browser) {
        browser = std::make_shared<Engine::DesktopWebView>();
    }
    return *browser;
}

// The record lets go of its old object here, so a reference taken earlier from Reachability may no
// longer be valid; fetch it again after a change.
void UpdatePlatform::SetReachability(std::shared_ptr<Engine::NetworkReachability> reachability)
{
    Current().reachability = std::move(reachability);
}

void UpdatePlatform::SetBrowser(std::shared_ptr<Engine::WebView> browser)
{
    Current().browser = std::move(browser);
}

} // namespace Hearth::HotUpdate
